#include "core/Arranque.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Mantenimiento.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"
#include "platform/InstanciaUnica.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace Arranque {

bool blnIniciarAplicacion(QString &strUsuario)
{
    auto &g = Globals::g;
    g.gintIdioma = 1;
    if (!Tools::blnCargarConfiguracion(strUsuario))
        return false;
    g.gstrPasswordBD = Tools::strClaveBD();
    g.gstrRutaBDTemporal.clear();
    Tools::PrepararBDInicial();
    try {
        const QString ruta = QFileInfo(g.gstrRutaBD).isFile() ? g.gstrRutaBD : Tools::strRutaMcr(g.gstrRutaBD);
        gConexion().openConnection(ruta);
        g.gstrRutaBD = ruta;
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Critico, e.origen);
        return false;
    }
    Tools::DetectarFormatoFecha();
    return true;
}

int Main(QApplication &app)
{
    Q_UNUSED(app);
    InstanciaUnica instancia;
    if (!instancia.Adquirir()) {
        Dlg::MsgBox(QStringLiteral("La aplicación ya está abierta"));
        return 0;
    }
    QString usuario;
    if (!blnIniciarAplicacion(usuario))
        return 1;
    std::printf("Lirvane: configuración cargada, base de datos abierta (%s)\n", Globals::g.gstrRutaBD.toUtf8().constData());
    gConexion().closeConnection();
    return 0;
}

} // namespace Arranque
