// FrmImportacion: the load, the modes, the file and name boxes, Importar with its run
// state, Cancelar, the preview, the import log and the closing.
#include "bankimport/FrmImportacion.h"

#include "bankimport/CierreImportacion.h"
#include "bankimport/ImportacionGlobal.h"
#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/RelojArena.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/TemporizadorInactividad.h"
#include "platform/Dialogos.h"
#include "remittances/FrmDetalleHistorico.h"
#include "remittances/PrincipalRemesas.h"
#include "reports/FrmConsultaLog.h"
#include "users/CUsuariosCtrl.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kImportacion = QStringLiteral("Importación");
const QString kNoEncontrado =
    QStringLiteral("No se importará porque el fichero no se ha encontrado en la ubicación indicada");

FrmImportacion::Ejecucion &EjecucionFijada()
{
    static FrmImportacion::Ejecucion e;
    return e;
}

long Numero(const std::exception &e)
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    return app ? app->numero : -1;
}

// "Error " number ": " description, OK button.
void MostrarFallo(QWidget *ventana, const std::exception &e, Dlg::Icono icono = Dlg::Icono::Ninguno,
                  const QString &titulo = {})
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    const QString descripcion = app ? app->descripcion : QString::fromLocal8Bit(e.what());
    Dlg::MsgBox(QStringLiteral("Error ") + QString::number(Numero(e)) + QStringLiteral(": ") + descripcion,
                Dlg::Botones::Aceptar, icono, titulo, ventana);
}

} // namespace

void FrmImportacion::FijarEjecucion(Ejecucion ejecucion) { EjecucionFijada() = std::move(ejecucion); }

void FrmImportacion::Cargar()
{
    Globals::CargarTextosFormulario(this);
    Globals::CentrarFormulario(this);
    intOrdenLog = 0;
    bool filtro = false;
    try {
        filtro = Tools::blnCargarFiltroCaracteres(this);
    } catch (const std::exception &e) {
        MostrarFallo(this, e);
    }
    if (!filtro)
        Dlg::MsgBox(
            QStringLiteral("No se ha encontrado el fichero de filtro de caracteres, no se aplicará dicho filtro"),
            Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(), this);
    txtIncidencias->clear();
    AplicarModo();
}

bool FrmImportacion::ModoGlobal() const { return optImportacion[0]->isChecked(); }

// Beneficiaries only: no remittance to name, no ordering-party or order counters.
void FrmImportacion::AplicarModo()
{
    const bool global = ModoGlobal();
    FraRemesa->setVisible(global);
    for (QLabel *l : {LblOrdenantes, LblOrdenes})
        l->setVisible(global);
    for (int c = 0; c < 3; ++c) {
        mContadores[0][c]->setVisible(global);
        mContadores[2][c]->setVisible(global);
    }
    setProperty("HelpContextID", global ? 5000 : 6000);
}

void FrmImportacion::CambioEntrada()
{
    const bool listo =
        !TxtFichero->text().trimmed().isEmpty() && (!ModoGlobal() || !txtRemesa->text().trimmed().isEmpty());
    CmdAceptar->setEnabled(listo && !mblnEjecutando);
    cmdPreview->setEnabled(listo && !mblnEjecutando);
    cmdLog->setEnabled(false);
    txtIncidencias->setPlainText(QStringLiteral("Incidencias"));
    for (auto &fila : mContadores)
        for (QLabel *l : fila)
            l->setText(QStringLiteral("0"));
    prbProgreso->setValue(0);
}

void FrmImportacion::CmdBuscarFichero_Click()
{
    Dlg::PeticionFichero peticion;
    peticion.titulo = QStringLiteral("Seleccione el fichero a importar");
    peticion.filtro = Globals::Texto(784) + QStringLiteral(" (*.*)|*.*|TXT (*.txt)|*.txt|");
    peticion.nombreInicial = QStringLiteral("*.*");
    peticion.carpetaInicial = Globals::g.gstrRutaFicherosImportacion;
    peticion.clase = Dlg::ClaseFichero::Banco;
    try {
        // A cancelled dialog leaves the box as it was.
        const QString elegido = Dlg::ElegirFichero(peticion, this);
        if (!elegido.isEmpty())
            TxtFichero->setText(elegido);
    } catch (const std::exception &e) {
        MostrarFallo(this, e, Dlg::Icono::Critico, Globals::Texto(1067));
    }
}

void FrmImportacion::CmdAceptar_Click()
{
    if (mblnEjecutando)
        return;
    QPointer<FrmImportacion> yo(this);
    try {
        Importar();
    } catch (const std::exception &e) {
        if (yo)
            FalloImportacion(e);
    }
    if (!yo)
        return;
    // Closed while the run went on: the window goes now that the run has stopped.
    if (mblnCerrarAlTerminar) {
        mblnCerrarAlTerminar = false;
        close();
    }
}

void FrmImportacion::Importar()
{
    if (ModoGlobal()) {
        QString nombre = txtRemesa->text();
        if (Tools::strFiltrarCaracteres(nombre, this).trimmed().isEmpty()) {
            Dlg::MsgBox(
                QStringLiteral("La descripción de la remesa no es válida, al pasarle el filtro de caracteres, sería vacía."),
                Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kImportacion, this);
            txtRemesa->setFocus();
            return;
        }
    }
    // Asked once, before the file is looked at: the run skips the payments of the types
    // the user may not see.
    for (const char *tipo : {"7", "6", "8", "5", "4", "3", "2", "1"}) {
        if (Globals::blnPermisoTipoProducto(QString::fromLatin1(tipo)))
            continue;
        if (Dlg::MsgBox(QStringLiteral("No se importarán los pagos para los que no tenga permisos de visualización\r\n"
                                       "¿Desea continuar con la importación?"),
                        Dlg::Botones::SiNo, Dlg::Icono::Pregunta, kImportacion, this) != Dlg::Respuesta::Si)
            return;
        break;
    }
    const QString ruta = TxtFichero->text().trimmed();
    if (ruta.isEmpty())
        return;
    if (ImportacionGlobal::ProbarFichero(ruta) == ImportacionGlobal::Apertura::NoExiste) {
        Dlg::MsgBox(kNoEncontrado, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(1069), this);
        return;
    }

    const Peticion p{ModoGlobal(), ruta, txtRemesa->text()};
    EstadoEjecucion(true);
    txtIncidencias->clear();
    QPointer<FrmImportacion> yo(this);
    {
        RelojArena reloj;
        Ejecutar(p);
    }
    if (!yo)
        return;
    EstadoEjecucion(false);
    // The run's lines are in the import log now; a failed run leaves none to see.
    if (p.global)
        cmdLog->setEnabled(true);
}

void FrmImportacion::Ejecutar(const Peticion &p)
{
    if (EjecucionFijada()) {
        EjecucionFijada()(this, p);
        return;
    }
    CExportImport motor(this);
    if (p.global)
        motor.Importacion_global(p.fichero, p.remesa, this, false, false);
    else
        motor.Importacion_Benef(p.fichero, this);
}

// While the run goes on, Cancelar is the window's only control: nothing the run reads
// (path, name) can change under it, and Salir cannot leave it running.
void FrmImportacion::EstadoEjecucion(bool ejecutando)
{
    mblnEjecutando = ejecutando;
    cmdCancelar->setVisible(ejecutando);
    for (QWidget *c : std::initializer_list<QWidget *>{TxtFichero, txtRemesa, CmdBuscarFichero, CmdAceptar,
                                                       cmdPreview, CmdSalir})
        c->setEnabled(!ejecutando);
    if (ejecutando) {
        cmdLog->setEnabled(false);
        cmdCancelar->setFocus();
        TemporizadorInactividad::Parar();
    } else {
        TemporizadorInactividad::Reanudar();
    }
}

void FrmImportacion::FalloImportacion(const std::exception &e)
{
    const long numero = Numero(e);
    if (numero == 70 || numero == 52)
        Dlg::MsgBox(kNoEncontrado, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(1069), this);
    else if (CierreImportacion::DiscoLleno(numero))
        // The engine's own words for it are English; the run was rolled back whole.
        Dlg::MsgBox(CierreImportacion::MensajeDiscoLleno(), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    Globals::Texto(1069), this);
    else if (numero == kErrorBDEnUso)
        Dlg::MsgBox(TextoBDEnUso(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, Globals::Texto(1069), this);
    else if (CierreImportacion::ErrorDeDisco(numero))
        Dlg::MsgBox(CierreImportacion::MensajeErrorDeDisco(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                    Globals::Texto(1069), this);
    else
        MostrarFallo(this, e);
    if (mblnEjecutando)
        EstadoEjecucion(false);
}

void FrmImportacion::cmdCancelar_Click() { Globals::g.gblnContinuar = false; }

void FrmImportacion::cmdPreview_Click()
{
    const QString ruta = TxtFichero->text().trimmed();
    if (ruta.isEmpty() || ImportacionGlobal::ProbarFichero(ruta) == ImportacionGlobal::Apertura::NoExiste)
        return;
    RelojArena reloj;
    // A viewer an earlier failed preview left loaded and hidden starts afresh.
    if (QWidget *anterior = Ventanas::Buscar("FrmDetalleHistorico"); anterior && !anterior->isVisible())
        Ventanas::Descargar<FrmDetalleHistorico>();
    QPointer<FrmDetalleHistorico> visor = Ventanas::Obtener<FrmDetalleHistorico>();
    bool mostrar = false;
    try {
        mostrar = CExportImport().Importacion_global(ruta, QStringLiteral("True"), visor, true, !ModoGlobal());
    } catch (const std::exception &e) {
        reloj.Quitar();
        if (Numero(e) == 52)
            Dlg::MsgBox(QStringLiteral("El fichero no se ha encontrado en la ubicación indicada."),
                        Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(1069), this);
        else
            MostrarFallo(this, e);
        mostrar = false;
    }
    reloj.Quitar();
    // The viewer opens only on a file it could read: its message has told the user otherwise.
    if (!mostrar) {
        if (visor)
            Ventanas::Descargar<FrmDetalleHistorico>();
        return;
    }
    if (!visor)
        return;
    visor->FijarArchivo(ruta);
    visor->exec();
}

void FrmImportacion::cmdLog_Click()
{
    try {
        FrmConsultaLog::intOrdenLog = intOrdenLog;
        QPointer<QDialog> log = FabricasVentanas::Crear(QString::fromLatin1(FabricasVentanas::kFrmConsultaLog), this);
        if (log)
            log->exec();
    } catch (const std::exception &e) {
        MostrarFallo(this, e);
    }
}

void FrmImportacion::ReconstruirArbol()
{
    try {
        PrincipalRemesas::IPrincipal &principal = PrincipalRemesas::Actual();
        principal.LoadArbolRemesas(principal.tvwDatos());
    } catch (const std::exception &e) {
        MostrarFallo(this, e);
    }
}

void FrmImportacion::closeEvent(QCloseEvent *e)
{
    // Closing while a file is imported stops the run; the window goes when it has.
    if (mblnEjecutando) {
        Globals::g.gblnContinuar = false;
        mblnCerrarAlTerminar = true;
        e->ignore();
        return;
    }
    // The user's close shows the imported remittances in the main window's tree; the
    // application's own unloading does not.
    if (!Ventanas::CierrePorCodigo(this))
        ReconstruirArbol();
    QDialog::closeEvent(e);
}

void FrmImportacion::keyPressEvent(QKeyEvent *e)
{
    // In the boxes Esc is the box's own key.
    const QWidget *foco = focusWidget();
    if (e->key() == Qt::Key_Escape && (foco == TxtFichero || foco == txtRemesa || foco == txtIncidencias)) {
        Globals::g.gblnActividad = true;
        return;
    }
    Globals::TeclaFormulario(e->key(), this);
}
