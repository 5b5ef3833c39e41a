// Leaving the main window (exit, close box, Esc, inactivity, change of user) and the
// frame's own commands: help, the bank's page, configuration, About.
#include "mainwindow/frmKesmo.h"

#include "beneficiaries/FrmMtoBeneficiarios.h"
#include "core/AyudaF1.h"
#include "core/ErrorApp.h"
#include "core/FrmConfiguracion.h"
#include "core/Globals.h"
#include "core/Inactividad.h"
#include "core/Mantenimiento.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "core/frmAbout.h"
#include "core/frmLogon.h"
#include "export/FrmExportacion.h"
#include "platform/Dialogos.h"
#include "platform/Proceso.h"
#include "platform/Shell.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/frmMantenimientoOrdenantes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>

namespace {

QString T(long id) { return LoadResString(id); }

// Every secondary window of the main window, in the order they are unloaded.
const char *const kSecundarias[] = {
    "FrmBusquedas", "frmAbout", "FrmConfiguracion", "frmMantenimientoOrdenantes", "FrmMtoBeneficiarios",
    "FrmHistorico", "FrmDetalleHistorico", "FrmMantenimientoRemesas", "FrmActualizarObservacionesOrden",
    "FrmBusquedadeOrdenes", "frmModMasDato", "frmModifMasivas", "FrmExportacion", "frmEnvioBanco", "FrmConfigArbol",
    "FrmBusquedaRemesas", "FrmMantenimientoOrdenes", "FrmImportacion", "FrmElecRemImport", "frmImportar",
    "frmCrearPlantilla", "frmLineas", "frmCampo", "frmOpcImport", "frmImportando", "FrmConsultaLog",
    "frmElegirInforme", "FrmInfOrdenes", "FrmInfBeneficiarios", "ActiveReport1", "ActRptOrdenes",
    "ActRptBeneficiarios", "FrmCerrarApp",
};

void CerrarConexion()
{
    try {
        gConexion().closeConnection();
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion);
    }
}

} // namespace

void frmKesmo::DescargaFormularios()
{
    for (const char *nombre : kSecundarias)
        Ventanas::Descargar(nombre);
}

void frmKesmo::SalirConCompactacion()
{
    CerrarConexion();
    Tools::CompactarAlSalir();
}

void frmKesmo::Salir()
{
    if (!VentanaBase::ConfirmarSalida(this, 11202))
        return;
    mSaliendo = true;
    SalirConCompactacion();
    Ventanas::Descargar<frmKesmo>();
    modCapturar::QuitarHookRaton(Globals::g.glngMinutosInactividad);
    Proceso::Terminar();
}

void frmKesmo::closeEvent(QCloseEvent *e)
{
    // The user's close (box, Esc) stores a pending grid edit first, like every command;
    // a refused commit keeps the window open with the refusal shown.
    const bool delUsuario = !mSaliendo && !Ventanas::CierrePorCodigo(this) && !Proceso::Terminado();
    if (delUsuario && !ConfirmarEdicionPendiente()) {
        e->ignore();
        return;
    }
    switch (VentanaBase::ReglaCierre(this, mSaliendo, 11202)) {
    case VentanaBase::Cierre::Rechazado:
        e->ignore();
        return;
    case VentanaBase::Cierre::SinPregunta:
        // Closing by code (or a closing already decided) only removes the activity filter.
        modCapturar::QuitarHookRaton(Globals::g.glngMinutosInactividad);
        e->accept();
        return;
    case VentanaBase::Cierre::Confirmado:
        break;
    }
    mSaliendo = true;
    SalirConCompactacion();
    DescargaFormularios();
    modCapturar::QuitarHookRaton(Globals::g.glngMinutosInactividad);
    e->accept();
    Proceso::Terminar();
}

void frmKesmo::CerrarPorInactividad()
{
    mSaliendo = true;
    DescargaFormularios();
    SalirConCompactacion();
    if (!Globals::g.gblnOrdenEnEdicion)
        Ventanas::Descargar<frmKesmo>();
    modCapturar::QuitarHookRaton(Globals::g.glngMinutosInactividad);
    Proceso::Terminar();
}

void frmKesmo::CambioUsuario()
{
    if (Dlg::MsgBox(T(10674) + u' ' + T(10051), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, T(10675), this) !=
        Dlg::Respuesta::Si)
        return;
    mSaliendo = true;
    Ventanas::Descargar<frmKesmo>();
    auto *logon = Ventanas::Obtener<frmLogon>();
    logon->setProperty("HelpContextID", 8000);
    if (!logon->Cargar()) {
        // The start-up has said why; a logon window without a database would be useless.
        Ventanas::Descargar<frmLogon>();
        CerrarConexion();
        Proceso::Terminar();
        return;
    }
    logon->show();
}

void frmKesmo::Ayuda()
{
    Shell::AbrirAyuda(AyudaF1::Fichero().isEmpty()
                          ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Lirvane.chm"))
                          : AyudaF1::Fichero());
}

void frmKesmo::PaginaBanco()
{
    const QString url = Globals::g.gstrURL.trimmed();
    if (url.isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Falta información, revise el fichero INI."), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, windowTitle(), this);
    } else if (Globals::blnConexionInternet()) {
        Shell::AbrirURL(url);
    } else {
        Dlg::MsgBox(QStringLiteral("No se ha podido mostrar la página."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    T(11344), this);
    }
}

void frmKesmo::Configuracion()
{
    MostrarModal([] { Ventanas::Obtener<FrmConfiguracion>()->exec(); });
    Ventanas::Descargar<FrmConfiguracion>();
}

void frmKesmo::AcercaDe()
{
    MostrarModal([] { Ventanas::Obtener<frmAbout>()->exec(); });
    Ventanas::Descargar<frmAbout>();
}

void frmKesmo::Exportar()
{
    if (!Globals::g.gblnFiltroCaracteresCargado) {
        Dlg::MsgBox(QStringLiteral("No se puede exportar, ya que no se puede aplicar el filtro de caracteres"),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QStringLiteral("Exportación"), this);
        return;
    }
    MostrarModal([] { FrmExportacion::Mostrar(); });
}

void frmKesmo::MantenimientoBeneficiarios()
{
    // Nothing is passed in: what the window changes is in the database.
    if (MostrarModal([] { FrmMtoBeneficiarios::Mostrar(); }))
        RefrescaNodoSeleccionado();
}

void frmKesmo::MantenimientoOrdenantes()
{
    try {
        // Without the valid-accounts list (its absence has been reported) nothing opens.
        const QString cuentas = COrdenantesCtrl().Rellenar_strcuentas();
        if (cuentas.isEmpty())
            return;
        MostrarModal([&cuentas] { frmMantenimientoOrdenantes::Mostrar(cuentas); });
    } catch (const ErrorApp &e) {
        // An unreadable list file: said, not left to end the application.
        VentanaBase::MostrarError(this, e,
                                  {.detalle = VentanaBase::FormaError::Detalle::NumeroYDescripcion,
                                   .icono = Dlg::Icono::Critico,
                                   .tituloDe = VentanaBase::FormaError::TituloDe::Aplicacion});
    }
}
