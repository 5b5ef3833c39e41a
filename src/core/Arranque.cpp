#include "core/Arranque.h"

#include "core/Configuracion.h"
#include "core/EntradaTexto.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/Ventanas.h"
#include "core/frmLogon.h"
#include "platform/Dialogos.h"
#include "platform/InstanciaUnica.h"

#include <QApplication>

int Globals::Main(QApplication &app)
{
    // Amounts and dates in the user's regional formats (Spanish under C or POSIX).
    Tools::FijarLocaleDeFormatos();
    // The standard dialogs speak Spanish; without the catalogues they stay in English.
    CargarTraduccionesQt();
    InstanciaUnica instancia;
    if (!instancia.Adquirir()) {
        Dlg::MsgBox(QStringLiteral("La aplicación ya está abierta"), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    QStringLiteral("Lirvane"));
        return 0;
    }
    g.gblnAbortarInicio = false;
    app.setQuitOnLastWindowClosed(false);
    // Every text box takes only what code page 1252 holds.
    EntradaTexto::Instalar();
    auto *logon = Ventanas::Obtener<frmLogon>();
    if (!logon->Cargar() || g.gblnAbortarInicio) {
        // A failed start-up neither closes nor compacts anything.
        Ventanas::Descargar<frmLogon>();
        return 1;
    }
    logon->show();
    return app.exec();
}
