/*
 * The logon window that starts the program. Cargar loads the configuration, derives the database
 * key, prepares and opens the database, and finishes interrupted exports. It then checks the
 * import files, fills and preselects the user list, and starts the inactivity timer. Logon checks
 * the user through CUsuariosCtrl: an administrator gets the user window and comes back here, while
 * any other user has their id stored, their code saved, and the main window shown as this one
 * unloads. Cancel, a confirmed close and inactivity all end in SalirConCompactacion, and mSaliendo
 * tells closeEvent that an exit is already under way. mblnOfrecerDescarga is set by the
 * import-file check and used up by the first activation.
 */
#include "core/frmLogon.h"

#include "core/AyudaF1.h"
#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Inactividad.h"
#include "core/Localizacion.h"
#include "core/Mantenimiento.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "core/frmAbout.h"
#include "export/CExportImport.h"
#include "mainwindow/frmKesmo.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"
#include "platform/Proceso.h"
#include "platform/Registro.h"
#include "platform/Shell.h"
#include "platform/Temporizadores.h"
#include "refimport/ComandosReferencia.h"
#include "refimport/ComprobacionFicheros.h"
#include "refimport/frmImportando.h"
#include "users/CUsuariosCtrl.h"
#include "users/frmMantUsuarios.h"
#include "users/frmUsuarios.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

using namespace VentanaBase;

namespace {
QString T(long id) { return LoadResString(id); }
// Both refusals (a wrong password or an inactive user) share this title.
const QString kTituloIncorrecto = QStringLiteral("Usuario/password incorrectos");
} // namespace

frmLogon::frmLogon(QWidget *padre)
    : QDialog(padre, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    VentanaBase::Preparar(this, "frmLogon", "0832", 5085, 3720);
    setModal(false);

    auto *banner = Etiqueta(this, "Picture1", Fijo("Lirvane"), {90, 90, 4920, 1770}, Qt::AlignCenter);
    QFont grande = banner->font();
    grande.setPointSize(22);
    grande.setBold(true);
    banner->setFont(grande);
    banner->setStyleSheet(QStringLiteral("QLabel { background: #1f3b73; color: white; }"));

    mFraImportar = Panel(this, "fraImportar", {105, 1860, 4920, 570});
    mCmdImportar = Boton(mFraImportar, "cmdImportar", Codigo("0060"), {1440, 120, 2205, 375});
    mCmdImportar->setStyleSheet(QStringLiteral("QPushButton { color: #000080; }"));
    mTmrInactividad = new QTimer(this);
    mTmrInactividad->setObjectName(QStringLiteral("TmrInactividad"));
    mTmrInactividad->setInterval(Temporizadores::Intervalo(60000));

    mFraInicial = Panel(this, "fraInicial", {90, 2340, 3300, 1320});
    mFraInicial->setFrameShape(QFrame::StyledPanel);
    // Labels end where their boxes begin: the platform's font is wider than the design's.
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    Etiqueta(mFraInicial, "Label1", Codigo("0061"), {60, 300, 990, 315}, derecha);
    mCboUsuario = Combo(mFraInicial, "cboUsuario", {1095, 300, 2115, 315});
    Etiqueta(mFraInicial, "Label2", Codigo("0093"), {60, 765, 990, 315}, derecha);
    mTxtPassword = CajaClave(mFraInicial, "txtPassword", {1080, 765, 2115, 315}, 20);

    mFraBotones = Panel(this, "fraBotones", {3465, 2370, 1635, 1365});
    auto *aceptar = Boton(mFraBotones, "cmdAceptar", Codigo("0001"), {240, 270, 1215, 360});
    auto *cancelar = Boton(mFraBotones, "cmdCancelar", Codigo("0002"), {240, 795, 1215, 360});

    connect(aceptar, &QPushButton::clicked, this, &frmLogon::Logon);
    connect(cancelar, &QPushButton::clicked, this, &frmLogon::Cancelar);
    connect(mCmdImportar, &QPushButton::clicked, this, [this] {
        ImportarUsuarios();
        CargarUsuarios();
    });
    // Choosing another user clears the password, so a password typed for one user is never checked
    // against another.
    connect(mCboUsuario, &QComboBox::currentIndexChanged, mTxtPassword, &QLineEdit::clear);
    connect(mTmrInactividad, &QTimer::timeout, this, &frmLogon::TickInactividad);

    // Every key marks activity; Esc asks the question of the close box; Enter in the user
    // list or the password box logs on.
    VistaPreviaTeclas(this, [this](QKeyEvent *e) {
        Globals::TeclaFormulario(e->key(), this);
        if (e->key() == Qt::Key_Escape)
            return true;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            (mCboUsuario->hasFocus() || mTxtPassword->hasFocus() || focusWidget() == mCboUsuario ||
             focusWidget() == mTxtPassword)) {
            Logon();
            return true;
        }
        return false;
    });
    // Without tracking, MouseMove only arrives while a button is held; event() counts every move
    // as activity.
    setMouseTracking(true);
}

// The activity filter is removed when the window closes, not when it is destroyed: by then
// a logon may have installed it again for the main window.
frmLogon::~frmLogon() = default;

bool frmLogon::Cargar()
{
    // The language is fixed before any text is loaded.
    Globals::g.gintIdioma = 1;
    mCmdImportar->setEnabled(true);
    mFraInicial->setVisible(true);
    // The caller sees gblnAbortarInicio; blnIniciarAplicacion has already hidden the window.
    if (!blnIniciarAplicacion()) {
        Globals::g.gblnAbortarInicio = true;
        return false;
    }
    // With 0 or fewer minutes the timer never runs, but the mouse hook is still installed with
    // that value.
    if (Globals::g.glngMinutosInactividad > 0)
        mTmrInactividad->start();
    modCapturar::InstalarHookRaton(Globals::g.glngMinutosInactividad);
    Tools::DetectarFormatoFecha();
    return true;
}

bool frmLogon::blnPrepararBaseDatos()
{
    Globals::g.gstrRutaBDTemporal.clear();
    // A database configured with an .mdb name lives under its .mcr name after its first
    // exit: either name counts.
    const QString mcr = Tools::strRutaMcr(Globals::g.gstrRutaBD);
    // This is taken before PrepararBDInicial, which may create the file, so habia tells whether
    // this start created it.
    const bool habia = QFileInfo(Globals::g.gstrRutaBD).isFile() || QFileInfo(mcr).isFile();
    Tools::PrepararBDInicial();
    // The .mcr name is taken only when the configured name is absent and the .mcr file exists.
    if (!QFileInfo(Globals::g.gstrRutaBD).isFile() && QFileInfo(mcr).isFile())
        Globals::g.gstrRutaBD = mcr;
    // A first start under sudo places the database in the user's folder as root's: it is
    // the user's.
    if (!habia && QFileInfo(Globals::g.gstrRutaBD).isFile())
        Ficheros::DarDuenoDeCarpeta(QFileInfo(Globals::g.gstrRutaBD).canonicalFilePath());
    return QFileInfo(Globals::g.gstrRutaBD).isFile();
}

bool frmLogon::blnIniciarAplicacion()
{
    QString ultimo;
    // ultimo receives the last user's code, which is used for the preselection below.
    if (!Tools::blnCargarConfiguracion(ultimo)) {
        hide();
        return false;
    }
    try {
        // The key must be set before openConnection, which opens the file with gstrPasswordBD.
        Globals::g.gstrPasswordBD = Tools::strClaveBD();
        if (!blnPrepararBaseDatos()) {
            hide();
            return false;
        }
        // A failed open raises ErrorApp; the catch below shows it, hides the window and aborts the
        // start.
        gConexion().openConnection(Globals::g.gstrRutaBD);
        // An export stopped while its files took their names is finished before anything
        // lists or cleans those files.
        CExportImport::TerminarInterrumpidas(this);
        CExportImport::CompartirCarpetasTipo();
        ComprobarFicherosImportacion();
        CargarUsuarios();
        // The last user is preselected only if they still exist; the search is case-insensitive on
        // the trimmed code. Example: a saved "ana " selects "ANA". If the user is not in the list,
        // CargarUsuarios's first entry stays selected. A user who no longer exists gets the first
        // entry.
        if (!ultimo.trimmed().isEmpty()) {
            if (CUsuariosCtrl().ExisteUsuario(ultimo)) {
                const int i = mCboUsuario->findText(ultimo.trimmed(), Qt::MatchFixedString);
                if (i >= 0)
                    mCboUsuario->setCurrentIndex(i);
            } else if (mCboUsuario->count() > 0) {
                mCboUsuario->setCurrentIndex(0);
            }
        }
        Globals::CargarTextosFormulario(this);
        AyudaF1::Instalar(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Lirvane.chm")));
        // The base title is kept after the texts are loaded, so the suffix added next is not part
        // of it.
        mCaptionBase = windowTitle();
        setWindowTitle(mCaptionBase + u' ' + T(11141));
        return true;
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion);
        hide();
        return false;
    }
}

void frmLogon::CargarUsuarios()
{
    try {
        // On error the combo keeps whatever entries were added before the failure.
        CUsuariosCtrl().CargarCombo(mCboUsuario);
    } catch (const ErrorApp &) {
        // The list stays as far as it was filled.
    }
    // The list is sorted by code, without regard to case, and starts at its first entry.
    QStringList codigos;
    for (int i = 0; i < mCboUsuario->count(); ++i)
        codigos << mCboUsuario->itemText(i);
    // A stable sort keeps codes that differ only in case in their loaded order: "ana", "Bob",
    // "ANA" becomes "ana", "ANA", "Bob".
    std::stable_sort(codigos.begin(), codigos.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // With signals blocked, the clear and refill do not reach the currentIndexChanged connection,
    // so the password box is left as it is.
    const QSignalBlocker bloqueo(mCboUsuario);
    mCboUsuario->clear();
    mCboUsuario->addItems(codigos);
    if (!codigos.isEmpty())
        mCboUsuario->setCurrentIndex(0);
}

bool frmLogon::event(QEvent *e)
{
    // Each activation runs Activar, including the one that follows a closed message box or user
    // window.
    if (e->type() == QEvent::WindowActivate)
        Activar();
    if (e->type() == QEvent::MouseMove)
        Globals::g.gblnActividad = true;
    return QDialog::event(e);
}

void frmLogon::Activar()
{
    mCmdImportar->setEnabled(true);
    mFraInicial->setVisible(true);
    if (!mblnOfrecerDescarga)
        return;
    // The flag is cleared before any dialog is shown, because closing that dialog activates this
    // window again and runs Activar once more.
    mblnOfrecerDescarga = false; // the offer is made once per start-up
    // After the offer (and the browser it may open) the keys go to the logon again.
    const auto foco = qScopeGuard([this] {
        activateWindow();
        (mCboUsuario->count() == 0 ? static_cast<QWidget *>(mCboUsuario) : mTxtPassword)->setFocus();
    });
    const QString pregunta = T(11341) + QStringLiteral("\n\n\n") + T(11347) + QStringLiteral("\n\n") +
                             Globals::g.gstrRutaFicherosImportacion;
    if (Dlg::MsgBox(pregunta, Dlg::Botones::SiNo, Dlg::Icono::Pregunta, windowTitle(), this) != Dlg::Respuesta::Si)
        return;
    // With no address configured the user is told so; with an address, the browser opens only when
    // a connection exists, otherwise a no-connection message is shown.
    if (Globals::g.gstrURLImportacion.trimmed().isEmpty()) {
        Dlg::MsgBox(T(11345), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QStringLiteral("Lirvane"), this);
    } else if (Globals::blnConexionInternet()) {
        Shell::AbrirURL(Globals::g.gstrURLImportacion);
    } else {
        Dlg::MsgBox(T(11342) + u'\n' + T(11343), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, T(11344), this);
    }
}

void frmLogon::Logon()
{
    // The buttons stay disabled while the check runs, so a second click or Enter cannot start
    // another logon.
    mFraBotones->setEnabled(false);
    mFraImportar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaurar = [this] {
        // The loop undoes every stacked override cursor, not just the one set above.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        mFraBotones->setEnabled(true);
        mFraImportar->setEnabled(true);
    };
    // This becomes true only for an active user who is not an administrator; every other path
    // returns earlier.
    bool sigue = false;
    const QString codigo = mCboUsuario->currentText();
    try {
        CUsuariosCtrl ctrl;
        // Only the password is trimmed; the code goes as shown in the combo.
        if (!ctrl.blnLogonCtrl(codigo, mTxtPassword->text().trimmed())) {
            restaurar();
            Dlg::MsgBox(T(10602) + u'\n' + T(10616), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kTituloIncorrecto, this);
            return;
        }
        const long id = ctrl.getIdUsuario(codigo);
        if (!ctrl.blnActivo(id)) {
            restaurar();
            Dlg::MsgBox(T(10601) + u'\n' + T(10616), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kTituloIncorrecto, this);
            return;
        }
        // An administrator never reaches the main window: exec blocks until the user window
        // closes, and its RecargarUsuarios signal refreshes the list here.
        if (ctrl.blnAdministrador(id)) {
            restaurar();
            auto *usuarios = Ventanas::Obtener<frmUsuarios>();
            usuarios->FijarAdministrador(id);
            connect(usuarios, &frmUsuarios::RecargarUsuarios, this, &frmLogon::CargarUsuarios);
            usuarios->exec(); // the window releases itself when it closes
            Activar();
            return;
        }
        Globals::g.glngIdUsuario = id;
        sigue = true;
    } catch (const ErrorApp &e) {
        restaurar();
        Dlg::MsgBox(T(10835) + u'\n' + e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Ninguno, {}, this);
        return;
    }
    // The cursor and buttons are restored before the main window loads.
    restaurar();
    if (!sigue)
        return;
    GuardarUltimoUsuario(codigo);
    auto *principal = Ventanas::Obtener<frmKesmo>();
    principal->Cargar();
    principal->showMaximized();
    // The hook is installed after this window is unloaded, because its close removes the activity
    // filter, which the main window needs.
    Ventanas::Descargar<frmLogon>();
    modCapturar::InstalarHookRaton(Globals::g.glngMinutosInactividad);
}

void frmLogon::GuardarUltimoUsuario(const QString &codigo)
{
    // The logon goes on either way; the user learns why he is not preselected next time.
    if (!ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Usuario"), codigo))
        Dlg::MsgBox(QStringLiteral("No se pudo guardar el último usuario en %1.").arg(Registro::Fichero()),
                    Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, QStringLiteral("Lirvane"), this);
}

void frmLogon::ImportarUsuarios() { ComandosReferencia::ImportarUsuariosLogon(this, mTmrInactividad); }

void frmLogon::ComprobarFicherosImportacion()
{
    // A true result makes the next activation offer the download.
    if (ComprobacionFicheros::Comprobar(mTmrInactividad))
        mblnOfrecerDescarga = true;
}

void frmLogon::DescargarVentanas()
{
    Ventanas::Descargar<frmImportando>();
    Ventanas::Descargar<frmMantUsuarios>();
    Ventanas::Descargar<frmUsuarios>();
    Ventanas::Descargar("FrmCerrarApp");
}

void frmLogon::SalirConCompactacion()
{
    // The flag is set first, so a closeEvent reached during the exit passes it to ReglaCierre and
    // no question is asked again.
    mSaliendo = true;
    try {
        // A close error is shown and the exit goes on; compaction runs only after the connection
        // is closed.
        gConexion().closeConnection();
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion);
    }
    Tools::CompactarAlSalir();
    modCapturar::QuitarHookRaton(Globals::g.glngMinutosInactividad);
    Proceso::Terminar();
}

void frmLogon::Cancelar()
{
    // With the flag set, unloading this window does not ask the close question.
    mSaliendo = true;
    Ventanas::Descargar<frmLogon>();
    SalirConCompactacion();
}

void frmLogon::CerrarPorInactividad()
{
    // The dependent windows are unloaded first, then the logon and the main window, and then the
    // process exits.
    DescargarVentanas();
    mSaliendo = true;
    Ventanas::Descargar<frmLogon>();
    Ventanas::Descargar<frmKesmo>();
    SalirConCompactacion();
}

void frmLogon::TickInactividad()
{
    // Tick returns true once the inactivity limit is reached, which closes everything.
    if (Inactividad::Tick(mTmrInactividad, Inactividad::Ventana::Logon))
        CerrarPorInactividad();
}

void frmLogon::closeEvent(QCloseEvent *e)
{
    // ReglaCierre uses mSaliendo and the message with id 10675 to choose one of the three
    // outcomes.
    switch (ReglaCierre(this, mSaliendo, 10675)) {
    case Cierre::Rechazado:
        e->ignore();
        return;
    case Cierre::SinPregunta:
        // A close without a question only removes the hook, and the process keeps running, as
        // after a logon.
        modCapturar::QuitarHookRaton(Globals::g.glngMinutosInactividad);
        e->accept();
        return;
    case Cierre::Confirmado:
        e->accept();
        // Only a confirmed close ends the program from here.
        SalirConCompactacion();
        return;
    }
}
