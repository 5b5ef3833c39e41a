// The sequential import window: its load, the file choices and the enabling rule,
// Importar with its checks and the run, Cancelar, Salir and the closing.
#include "seqimport/frmImportar.h"

#include "bankimport/CierreImportacion.h"
#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/RelojArena.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "mainwindow/TemporizadorInactividad.h"
#include "platform/Dialogos.h"
#include "remittances/PrincipalRemesas.h"
#include "seqimport/FicheroPlantilla.h"
#include "seqimport/TuberiaSecuencialBD.h"
#include "users/CUsuariosCtrl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>

namespace {

// The text a box holds when no file was chosen; ImportarHabilitado refuses both patterns.
const QString kPatronDatos = QStringLiteral("*.*");
const QString kPatronPlantilla = QStringLiteral("*.sec");

// A function-local static, empty until FijarTuberia sets it; what it holds is used for every run
// after that.
frmImportar::FabricaTuberia &TuberiaFijada()
{
    static frmImportar::FabricaTuberia fabrica;
    return fabrica;
}

std::unique_ptr<ITuberiaSecuencial> NuevaTuberia()
{
    // An empty factory means the runs use the database pipeline.
    if (TuberiaFijada())
        return TuberiaFijada()();
    return std::make_unique<TuberiaSecuencialBD>();
}

void Informar(QWidget *ventana, const QString &texto, const QString &titulo)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, titulo, ventana);
}

} // namespace

frmImportar::frmImportar(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    // The window is modal, so the rest of the application waits while it is open.
    setModal(true);
    Disenar();
    // Any change in the three boxes resets the progress bar and applies the enabling rule again.
    for (QLineEdit *caja : {TxtFichero, txtPlantilla, txtRemesa})
        connect(caja, &QLineEdit::textChanged, this, &frmImportar::Cambio);
    connect(CmdBuscarFichero, &QPushButton::clicked, this, &frmImportar::CmdBuscarFichero_Click);
    connect(cmdElegirPlantilla, &QPushButton::clicked, this, &frmImportar::cmdElegirPlantilla_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmImportar::cmdAceptar_Click);
    // Cancelar only clears the global flag; the running engine reads it and stops.
    connect(cmdCancelar, &QPushButton::clicked, this, [] { Globals::g.gblnContinuar = false; });
    connect(cmdSalir, &QPushButton::clicked, this, &frmImportar::cmdSalir_Click);
    VentanaBase::VistaPreviaTeclas(this, [this](QKeyEvent *e) { return TeclaVentana(e); });
    // Cargar runs when the window is shown, not when it is built.
    VentanaBase::CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
}

frmImportar::~frmImportar() = default;

void frmImportar::FijarTuberia(FabricaTuberia fabrica) { TuberiaFijada() = std::move(fabrica); }

// For example, a data file "*.*", a template "*.sec" or a description of blanks only each leave
// Importar disabled; all three must be real values.
bool frmImportar::ImportarHabilitado(const QString &fichero, const QString &plantilla, const QString &remesa)
{
    return !fichero.isEmpty() && fichero != kPatronDatos && !plantilla.isEmpty() && plantilla != kPatronPlantilla &&
           !remesa.trimmed().isEmpty();
}

void frmImportar::Cargar()
{
    Globals::CargarTextosFormulario(this);
    Globals::CentrarFormulario(this);
    bool filtro = false;
    try {
        // A failure to load the filter is shown but does not stop the load; it leaves the flag
        // false.
        filtro = Tools::blnCargarFiltroCaracteres(this);
    } catch (const std::exception &e) {
        VentanaBase::MostrarError(this, e, {.icono = Dlg::Icono::Informacion,
                                            .tituloDe = VentanaBase::FormaError::TituloDe::Ventana});
    }
    // The window opens all the same, without a filter.
    if (!filtro)
        Informar(this, QStringLiteral("No se ha encontrado el fichero de filtro de caracteres, no se aplicará dicho filtro"),
                 windowTitle());
    // Each opening starts with an empty incidents box.
    txtIncidencias->clear();
}

bool frmImportar::TeclaVentana(QKeyEvent *e)
{
    // Every key the window sees sets the global activity flag, whatever is done with the key
    // afterwards.
    Globals::g.gblnActividad = true;
    // The space bar never presses a button.
    if (e->key() == Qt::Key_Space && qobject_cast<QPushButton *>(QApplication::focusWidget()))
        return true;
    if (e->key() != Qt::Key_Escape)
        return false;
    // Esc closes as code does: the main window's tree is not rebuilt.
    mCierreCodigo = true;
    close();
    mCierreCodigo = false;
    return true;
}

// ------------------------------------------------------------------------------ choices

QString frmImportar::ElegirFichero(const QString &filtro, const QString &patron, Dlg::ClaseFichero clase)
{
    Dlg::PeticionFichero peticion;
    peticion.filtro = filtro;
    peticion.nombreInicial = patron;
    peticion.clase = clase;
    // The dialog's answer is taken as given; only an empty one is replaced.
    const QString ruta = Dlg::ElegirFichero(peticion, this);
    // A cancelled dialog leaves its pattern, which disables Importar.
    return ruta.isEmpty() ? patron : ruta;
}

void frmImportar::CmdBuscarFichero_Click()
{
    TxtFichero->setText(ElegirFichero(LoadResString(10784) + QStringLiteral(" (*.*)|*.*|TXT (*.txt)|*.txt|"),
                                      kPatronDatos, Dlg::ClaseFichero::Datos));
    Cambio();
}

void frmImportar::cmdElegirPlantilla_Click()
{
    txtPlantilla->setText(
        ElegirFichero(QStringLiteral("SEC (*.sec)|*.sec|"), kPatronPlantilla, Dlg::ClaseFichero::Plantilla));
    Cambio();
}

void frmImportar::Cambio()
{
    // A changed choice resets the progress bar, so the bar never shows a run made with other
    // values.
    prbProgreso->setValue(0);
    HabilitarImportar();
}

void frmImportar::HabilitarImportar()
{
    // While a run goes on Importar stays disabled whatever the boxes hold.
    cmdAceptar->setEnabled(!mEjecutando &&
                           ImportarHabilitado(TxtFichero->text(), txtPlantilla->text(), txtRemesa->text()));
}

// ------------------------------------------------------------------------------ Importar

void frmImportar::cmdAceptar_Click()
{
    // A second click during a run does nothing.
    if (mEjecutando)
        return;
    QPointer<frmImportar> yo(this);
    try {
        Importar();
    } catch (const std::exception &e) {
        if (yo)
            ErrorImportar(e);
    }
    // mCerrarAlTerminar is set by closeEvent when a close was asked for while the run went on.
    if (!yo || !mCerrarAlTerminar)
        return;
    // Closed while the run went on: the window goes now that the run has stopped.
    mCerrarAlTerminar = false;
    // The tree is rebuilt only when the user, not code, asked for that close.
    if (mReconstruirAlCerrar)
        ReconstruirArbol();
    mCierreCodigo = true;
    close();
}

void frmImportar::Importar()
{
    QString nombre = txtRemesa->text();
    // The check uses the filtered text: a description made only of characters the filter drops is
    // refused.
    if (Tools::strFiltrarCaracteres(nombre, this).trimmed().isEmpty()) {
        Informar(this,
                 QStringLiteral("La descripción de la remesa no es válida, al pasarle el filtro de caracteres, sería "
                                "vacía."),
                 QStringLiteral("Importación secuencial"));
        txtRemesa->setFocus();
        return;
    }
    // Product types 1 to 8 are checked in order; the first one without permission asks once and
    // the loop ends, and with all eight permitted nothing is asked.
    for (int tipo = 1; tipo <= 8; ++tipo) {
        if (Globals::blnPermisoTipoProducto(QString::number(tipo)))
            continue;
        if (Dlg::MsgBox(QStringLiteral("No se importarán los pagos para los que no tenga permisos de visualización\r\n"
                                       "¿Desea continuar con la importación?"),
                        Dlg::Botones::SiNo, Dlg::Icono::Pregunta, QStringLiteral("Importación"),
                        this) != Dlg::Respuesta::Si)
            return;
        break;
    }
    if (!QFileInfo(TxtFichero->text()).isFile()) {
        Informar(this, QStringLiteral("No se importará porque el fichero no se ha encontrado en la ubicación indicada"),
                 windowTitle());
        return;
    }
    // A template box still holding the pattern returns without a message.
    if (txtPlantilla->text() == kPatronPlantilla)
        return;
    if (!QFileInfo(txtPlantilla->text()).isFile()) {
        Informar(this, QStringLiteral("No se importará porque la plantilla no se ha encontrado en la ubicación indicada"),
                 windowTitle());
        return;
    }

    QPointer<frmImportar> yo(this);
    // The inactivity pause is held for the whole run and ends when Importar returns, thrown out of
    // or not.
    const TemporizadorInactividad::Pausa pausa;
    EstadoEjecucion(true);
    txtIncidencias->setPlainText(LoadResString(10705) + u'\n');
    const cImportSecuencial::Fin fin = ComenzarImportacion(txtPlantilla->text());
    // The run serves the event loop, so the window may be gone when it returns.
    if (!yo)
        return;
    // Only a file read to its end: not after a cancel, an engine error or no reading.
    if (fin == cImportSecuencial::Fin::Completa)
        Anadir(QStringLiteral("\r\n") + LoadResString(10723) + QStringLiteral("\r\n"));
    EstadoEjecucion(false);
}

cImportSecuencial::Fin frmImportar::ComenzarImportacion(const QString &strPlantilla)
{
    // Widgets are touched after the run only while the window still exists.
    QPointer<frmImportar> yo(this);
    RelojArena reloj;
    cmdAceptar->setEnabled(false);
    cmdSalir->setEnabled(false);
    // Closing waits for the engine, which writes into this window.
    const bool ejecutando = mEjecutando;
    mEjecutando = true;
    cImportSecuencial::Fin fin = cImportSecuencial::Fin::SinLectura;
    try {
        // The file and the description are checked again here, each with its own message, and the
        // hourglass is removed before a message is shown.
        if (TxtFichero->text().trimmed().isEmpty() || !QFileInfo(TxtFichero->text()).isFile()) {
            reloj.Quitar();
            Dlg::MsgBox(LoadResString(11070), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, LoadResString(11069), this);
        } else if (txtRemesa->text().isEmpty()) {
            reloj.Quitar();
            Dlg::MsgBox(LoadResString(11068), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, LoadResString(11069), this);
        } else {
            // The pipeline lives only for this run and is destroyed on return or on a throw.
            const std::unique_ptr<ITuberiaSecuencial> tuberia = NuevaTuberia();
            cImportSecuencial motor(this, *tuberia);
            motor.ImportacionSecuencial(strPlantilla, TxtFichero->text(), FicheroPlantilla::RutaOpciones(strPlantilla));
            fin = motor.ComoTermino();
        }
    } catch (const std::exception &e) {
        reloj.Quitar();
        // Only an ErrorApp carries a number; any other exception is shown as error -1 with its own
        // text.
        const auto *app = dynamic_cast<const ErrorApp *>(&e);
        if (yo && app && CierreImportacion::DiscoLleno(app->numero))
            // The engine's own words for it are English; the run was rolled back whole.
            Informar(this, CierreImportacion::MensajeDiscoLleno(), windowTitle());
        else if (yo && app && CierreImportacion::ErrorDeDisco(app->numero))
            Dlg::MsgBox(CierreImportacion::MensajeErrorDeDisco(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                        windowTitle(), this);
        else if (yo && app && app->numero == kErrorBDEnUso)
            Dlg::MsgBox(TextoBDEnUso(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, windowTitle(), this);
        else if (yo)
            Dlg::MsgBox(QStringLiteral("Error ") + QString::number(app ? app->numero : -1) + QStringLiteral(": ") +
                            (app ? app->descripcion : QString::fromLocal8Bit(e.what())),
                        Dlg::Botones::Aceptar, Dlg::Icono::Ninguno, QString(), this);
        // Any error counts as no reading, so no end-of-file message follows.
        fin = cImportSecuencial::Fin::SinLectura;
    }
    if (yo) {
        mEjecutando = ejecutando;
        cmdAceptar->setEnabled(true);
        cmdSalir->setEnabled(true);
    }
    return fin;
}

void frmImportar::ErrorImportar(const std::exception &e)
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    // Exceptions that are not ErrorApp get -1, which falls to the last message.
    const long numero = app ? app->numero : -1;
    // Numbers 70 and 52 are reported as a file not found; 0 and 32755 show nothing at all.
    if (numero == 70 || numero == 52)
        Informar(this, QStringLiteral("No se importará porque el fichero no se ha encontrado en la ubicación indicada"),
                 windowTitle());
    // The checks before the run read the database: a busy or failing one is said in
    // Spanish, as the run says it.
    else if (numero == kErrorBDEnUso)
        Dlg::MsgBox(TextoBDEnUso(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, windowTitle(), this);
    else if (CierreImportacion::ErrorDeDisco(numero))
        Dlg::MsgBox(CierreImportacion::MensajeErrorDeDisco(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                    windowTitle(), this);
    else if (numero != 0 && numero != 32755)
        Informar(this,
                 LoadResString(11066) + QString::number(numero) + u' ' + LoadResString(11007) + u' ' +
                     (app ? app->descripcion : QString::fromLocal8Bit(e.what())),
                 LoadResString(11000));
    // An error thrown during the run leaves the controls locked, so they are freed here.
    if (mEjecutando)
        EstadoEjecucion(false);
}

void frmImportar::Anadir(const QString &texto)
{
    QString t = texto;
    // CRLF is turned into LF so each break shows as one line in the document.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A cursor of its own on the document appends at the end without moving the cursor the user
    // sees in the box.
    QTextCursor cursor(txtIncidencias->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(t);
}

// While a run goes on nothing it was given can change and no second run can start.
void frmImportar::EstadoEjecucion(bool ejecutando)
{
    mEjecutando = ejecutando;
    // Cancelar is shown only while a run goes on and takes the focus then.
    cmdCancelar->setVisible(ejecutando);
    for (QWidget *c : std::initializer_list<QWidget *>{TxtFichero, txtPlantilla, txtRemesa, CmdBuscarFichero,
                                                       cmdElegirPlantilla, cmdSalir})
        c->setEnabled(!ejecutando);
    if (ejecutando)
        cmdCancelar->setFocus();
    // The enabling rule runs last, after mEjecutando has its new value.
    HabilitarImportar();
}

// ------------------------------------------------------------------------------ leaving

void frmImportar::ReconstruirArbol()
{
    // An error while rebuilding is shown and not passed on, so Salir and the close still go ahead.
    try {
        PrincipalRemesas::IPrincipal &principal = PrincipalRemesas::Actual();
        principal.LoadArbolRemesas(principal.tvwDatos());
    } catch (const std::exception &e) {
        VentanaBase::MostrarError(this, e, {.detalle = VentanaBase::FormaError::Detalle::NumeroYDescripcion,
                                            .tituloDe = VentanaBase::FormaError::TituloDe::Ventana});
    }
}

void frmImportar::cmdSalir_Click()
{
    QPointer<frmImportar> yo(this);
    // The rebuild may serve the event loop, in which the window can be destroyed.
    ReconstruirArbol();
    if (!yo)
        return;
    mCierreCodigo = true;
    close();
}

void frmImportar::closeEvent(QCloseEvent *e)
{
    // A close is the user's only when neither this window nor Ventanas marked it as closed by
    // code.
    const bool porUsuario = !mCierreCodigo && !Ventanas::CierrePorCodigo(this);
    if (mEjecutando) {
        // As Cancelar: the engine stops after its line and the window closes after it.
        Globals::g.gblnContinuar = false;
        mCerrarAlTerminar = true;
        // A close by the user during the run is remembered, so the tree is rebuilt when the window
        // finally goes.
        mReconstruirAlCerrar = mReconstruirAlCerrar || porUsuario;
        e->ignore();
        return;
    }
    // Closes by code, Salir and Esc included, do not rebuild here: Salir has already done so and
    // Esc skips it.
    if (porUsuario)
        ReconstruirArbol();
    QDialog::closeEvent(e);
}
