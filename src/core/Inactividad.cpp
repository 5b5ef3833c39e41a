#include "core/Inactividad.h"

#include "core/FrmCerrarApp.h"
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "platform/FiltroActividad.h"
#include "platform/Temporizadores.h"

#include <QPointer>
#include <QTimer>

namespace modCapturar {

void InstalarHookRaton(long limite)
{
    if (limite <= 0)
        return;
    FiltroActividad::Poner([] {
        Globals::g.glngContadorInactividad = 0;
        Globals::g.gblnActividad = true;
    });
}

void QuitarHookRaton(long limite)
{
    if (limite <= 0)
        return;
    FiltroActividad::Quitar();
}

bool HookInstalado() { return FiltroActividad::Puesto(); }

} // namespace modCapturar

namespace Inactividad {

bool MostrarCuentaAtras()
{
    Ventanas::Descargar<FrmCerrarApp>();
    QPointer<FrmCerrarApp> cuenta = Ventanas::Obtener<FrmCerrarApp>();
    cuenta->exec();
    Ventanas::Descargar<FrmCerrarApp>();
    return Globals::g.glngContadorInactividad == -1;
}

bool Tick(QTimer *temporizador, Ventana ventana)
{
    auto &g = Globals::g;
    if (g.glngMinutosInactividad <= 0)
        return false;
    const auto bajarSiQuedaUno = [&] {
        if (g.glngMinutosInactividad - g.glngContadorInactividad == 1)
            temporizador->setInterval(Temporizadores::Intervalo(32700));
    };
    ++g.glngContadorInactividad;
    if (ventana == Ventana::Principal)
        bajarSiQuedaUno();
    if (g.glngContadorInactividad < g.glngMinutosInactividad || g.gblnActividad) {
        if (g.gblnActividad) {
            g.gblnActividad = false;
            g.glngContadorInactividad = 0;
        }
        if (ventana == Ventana::Logon)
            bajarSiQuedaUno();
        return false;
    }
    // The timer waits while the countdown is open, so no second countdown starts.
    temporizador->stop();
    if (MostrarCuentaAtras())
        return true;
    temporizador->start();
    // The logon window's last step runs after a cancelled countdown too: with a limit of
    // 1 the counter is back at 0, one tick from the limit.
    if (ventana == Ventana::Logon)
        bajarSiQuedaUno();
    return false;
}

} // namespace Inactividad
