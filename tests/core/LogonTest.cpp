/*
 * Tests the logon window and the application start-up through the fixture's installed folders and
 * settings store. The dialog and shell doubles record messages, answers, file requests and opened
 * URLs instead of showing anything. A typical test places the reference files, then calls
 * Arrancar: this fetches the window from Ventanas, runs Cargar (which opens the database, reads
 * settings and lists users) and shows it. Tests then drive the combo, the password box and the
 * buttons, and check which windows are loaded and what was recorded. Other tests break the
 * start-up on purpose and check that every file is left byte for byte. The last two tests cover
 * the single-instance lock.
 */
#include "core/Arranque.h"
#include "core/ClassRegistry.h"
#include "core/Globals.h"
#include "core/Configuracion.h"
#include "core/Localizacion.h"
#include "core/Mantenimiento.h"
#include "core/Inactividad.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "core/frmLogon.h"
#include "mainwindow/frmKesmo.h"
#include "refimport/frmImportando.h"
#include "platform/Cambio.h"
#include "platform/InstanciaUnica.h"
#include "platform/Proceso.h"
#include "platform/Registro.h"
#include "support/Dobles.h"
#include "support/Acciones.h"
#include "support/Instalado.h"
#include "support/Matar.h"
#include "support/NoRegulares.h"
#include "support/SinLectura.h"
#include "support/TextosEnteros.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns a file's whole contents. If the file cannot be opened it returns a fixed marker text, so
// a missing file never equals expected content, not even empty content.
QByteArray Bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

class LogonTest : public PruebaInstalada {
protected:
    // Set by Arrancar, or assigned directly by the tests that expect Cargar to fail.
    frmLogon *logon = nullptr;

    // Cargar has to succeed here. The window is shown so that focus and key tests work on it.
    void Arrancar()
    {
        logon = Ventanas::Obtener<frmLogon>();
        ASSERT_TRUE(logon->Cargar());
        logon->show();
    }
    QComboBox *Combo() { return logon->findChild<QComboBox *>(QStringLiteral("cboUsuario")); }
    QLineEdit *Password() { return logon->findChild<QLineEdit *>(QStringLiteral("txtPassword")); }
    // Picks the user whose code matches exactly, types the password and clicks Aceptar. If the
    // code is not in the list, findText gives -1 and the combo ends up with no selection.
    void Entrar(const QString &codigo, const QString &password)
    {
        Combo()->setCurrentIndex(Combo()->findText(codigo));
        Password()->setText(password);
        QTest::mouseClick(logon->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    }
    // Reads the Usuario value that a logon stores under the application's key. It comes back empty
    // when nothing was stored.
    static QString UltimoUsuario()
    {
        return ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Usuario")).toString();
    }
};

TEST_F(LogonTest, StartUpOpensTheDatabaseAndListsTheUsers)
{
    // With the reference files in place, the start-up makes no download offer, so no dialog is
    // expected.
    PonerFicherosReferencia();
    Arrancar();
    EXPECT_TRUE(gConexion().Abierta());
    EXPECT_EQ(logon->windowTitle(), QStringLiteral("Accesos a Lirvane v. 1.3.3"));
    EXPECT_EQ(logon->findChild<QPushButton *>(QStringLiteral("cmdImportar"))->text(), QStringLiteral("&Importar Usuarios"));
    ASSERT_EQ(Combo()->count(), 1);
    EXPECT_EQ(Combo()->currentText(), QStringLiteral("admin"));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    // inicio.mcr is the template that the failed start-up test removes. After this start it is
    // expected not to exist.
    EXPECT_FALSE(QFileInfo::exists(CarpetaDatos() + QStringLiteral("/BD/inicio.mcr")));
    // TextosCortados returning nothing means no control's text is cut off.
    EXPECT_EQ(TextosCortados(logon), QStringList());
    // The password shows as asterisks.
    QTest::keyClicks(Password(), QStringLiteral("abc"));
    EXPECT_EQ(Password()->displayText(), QStringLiteral("***"));
}

// A first start under sudo keeping the user's HOME places the new database in the user's
// folder as the user's (the folder's owner and group), not as root's owner-only file.
// (Root only: it gives the test's folders to another account.)
TEST_F(LogonTest, UnderRootTheFirstStartPlacesTheDatabaseAsTheFoldersOwners)
{
    // Giving folders to another account needs root rights. The account id 65534 then serves to
    // check who owns the new database.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the test's folders to another account";
    for (const QString &c : {dir.path(), CarpetaDatos(), CarpetaDatos() + QStringLiteral("/BD")})
        ASSERT_EQ(::chown(QFile::encodeName(c).constData(), 65534, 65534), 0) << c.toStdString();
    PonerFicherosReferencia();
    Arrancar();
    ASSERT_EQ(Globals::g.gstrRutaBD, CarpetaDatos() + QStringLiteral("/BD/Lirvane.mcr"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Globals::g.gstrRutaBD).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    // Only the permission bits are compared: read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogonTest, F1OpensTheHelpFileAtTheWindowsTopic)
{
    PonerFicherosReferencia();
    Arrancar();
    // Pressed, or asked for by a "?" button.
    logon->setProperty("HelpContextID", 8000);
    Tools::MostrarAyuda(Password());
    ASSERT_EQ(Dobles::ShellDoble().ayudas.size(), 1);
    EXPECT_TRUE(Dobles::ShellDoble().ayudas.first().endsWith(QStringLiteral("Lirvane.chm#8000")));
}

TEST_F(LogonTest, CredentialRules)
{
    PonerFicherosReferencia();
    Arrancar();
    AnadirUsuario(QStringLiteral("pepe"), QStringLiteral("Secreto 1"), QStringLiteral("Pepe"));
    // The trailing false gives this user a different refusal message, 10601 instead of 10602.
    AnadirUsuario(QStringLiteral("baja"), QStringLiteral("clave"), QStringLiteral("Baja"), QStringLiteral("0011111111111111"), false);
    AnadirUsuario(QStringLiteral("sinclave"), QString(), QStringLiteral("Sin clave"));
    logon->CargarUsuarios();
    // Both texts are joined by a newline into one message box text.
    const QString incorrecto = LoadResString(10602) + u'\n' + LoadResString(10616);
    struct Caso { const char *codigo, *password; QString mensaje; } casos[] = {
        {"pepe", "secreto 1", incorrecto},           // passwords keep their case
        {"pepe", "Secreto", incorrecto},
        {"sinclave", "", incorrecto},                // no password: no logon
        {"sinclave", "x", incorrecto},
        {"baja", "clave", LoadResString(10601) + u'\n' + LoadResString(10616)},
    };
    for (const auto &c : casos) {
        // The doubles are cleared before each attempt, so a count of one belongs to this attempt
        // alone.
        Dobles::Reiniciar();
        Entrar(QString::fromLatin1(c.codigo), QString::fromLatin1(c.password));
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1) << c.codigo;
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, c.mensaje) << c.codigo;
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Usuario/password incorrectos"));
        EXPECT_TRUE(Ventanas::Cargada<frmLogon>());
        EXPECT_FALSE(Ventanas::Cargada<frmKesmo>());
    }
    // The list is sorted by code whatever the users' names.
    EXPECT_EQ(Combo()->itemText(0), QStringLiteral("admin"));
    EXPECT_EQ(Combo()->itemText(1), QStringLiteral("baja"));
    // Sorted by code, the list is admin, baja, pepe, sinclave. Index 3 is therefore the last one.
    EXPECT_EQ(Combo()->itemText(3), QStringLiteral("sinclave"));
    // Choosing another user empties the password box.
    Password()->setText(QStringLiteral("algo"));
    Combo()->setCurrentIndex(Combo()->findText(QStringLiteral("admin")));
    EXPECT_TRUE(Password()->text().isEmpty());
}

TEST_F(LogonTest, OrdinaryUserOpensTheMainWindowAndIsRemembered)
{
    PonerFicherosReferencia();
    // The inactivity minutes are written before the start, so the hook check below has a known
    // setting behind it.
    ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("InactivityTimer"), QStringLiteral("10"));
    Arrancar();
    const long id = AnadirUsuario(QStringLiteral("pepe"), QStringLiteral("Secreto 1"), QStringLiteral("Pepe Pérez"));
    logon->CargarUsuarios();
    Dobles::Reiniciar();
    Entrar(QStringLiteral("pepe"), QStringLiteral("  Secreto 1  ")); // blanks around are ignored
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Globals::g.glngIdUsuario, id);
    EXPECT_EQ(UltimoUsuario(), QStringLiteral("pepe"));
    ASSERT_TRUE(Ventanas::Cargada<frmKesmo>());
    EXPECT_EQ(Ventanas::Obtener<frmKesmo>()->windowTitle(), LoadResString(11244) + QStringLiteral(" - Pepe Pérez"));
    // The logon window is deleted later. Delivering the pending deferred deletes is what lets
    // Cargada report it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Ventanas::Cargada<frmLogon>());
    // The inactivity hook is expected to be installed exactly when the minutes read are above
    // zero.
    EXPECT_EQ(modCapturar::HookInstalado(), Globals::g.glngMinutosInactividad > 0);

    // The next start preselects that user.
    Ventanas::Descargar<frmKesmo>();
    AnadirUsuario(QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("Ana"));
    Arrancar();
    EXPECT_EQ(Combo()->currentText(), QStringLiteral("pepe"));
}

// ---------------------------------------------------------------- keys

TEST_F(LogonTest, OneEnterAfterTypingThePasswordLogsOn)
{
    PonerFicherosReferencia();
    Arrancar();
    AnadirUsuario(QStringLiteral("pepe"), QStringLiteral("Secreto 1"), QStringLiteral("Pepe"));
    logon->CargarUsuarios();
    Combo()->setCurrentIndex(Combo()->findText(QStringLiteral("pepe")));
    Password()->setFocus();
    QTest::keyClicks(Password(), QStringLiteral("Secreto 1"));
    // A single Return in the password box must complete the logon.
    QTest::keyClick(Password(), Qt::Key_Return);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_TRUE(Ventanas::Cargada<frmKesmo>());
}

TEST_F(LogonTest, EnterOnTheWrongPasswordBoxClosesItAndNothingElse)
{
    PonerFicherosReferencia();
    Arrancar();
    // Real message boxes are used here, so that the box's own handling of Return is what gets
    // tested. EsperaVentana records each QMessageBox's text and presses Return on it. A count of
    // one proves that the Return closed the box and did not start a second logon.
    const DialogosReales reales;
    QStringList textos;
    {
        EsperaVentana cajas(
            "QMessageBox",
            [&](QWidget *caja) {
                textos << static_cast<QMessageBox *>(caja)->text();
                PulsarTecla(caja, Qt::Key_Return);
            },
            3);
        // The password typed, the focus still in its box, the logon starts.
        Password()->setFocus();
        QTest::keyClicks(Password(), QStringLiteral("mala"));
        logon->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(cajas.Vistas(), 1);
    }
    EXPECT_EQ(textos, QStringList{QStringLiteral("Usuario ó Password incorrectos.\nNo se puede iniciar la sesión.")});
    EXPECT_TRUE(logon->isVisible());
    EXPECT_FALSE(Ventanas::Cargada<frmKesmo>());
}

TEST_F(LogonTest, EscOnTheOpenUserListClosesOnlyTheList)
{
    PonerFicherosReferencia();
    Arrancar();
    AnadirUsuario(QStringLiteral("pepe"), QStringLiteral("x"), QStringLiteral("Pepe"));
    logon->CargarUsuarios();
    Combo()->setFocus();
    Combo()->showPopup();
    QWidget *lista = Combo()->view();
    ASSERT_TRUE(lista->isVisible());
    // Esc goes to the popup's own window, where the open list catches it first.
    PulsarTecla(lista->window(), Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()); // no "¿Desea salir de la Aplicación?"
    EXPECT_TRUE(logon->isVisible());
    // With the list closed, Esc is the window's again.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    PulsarTecla(logon, Qt::Key_Escape);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("¿Desea salir de la Aplicación?"));
}

TEST_F(LogonTest, AdministratorGoesToUserAdministrationAndIsNotRemembered)
{
    PonerFicherosReferencia();
    Arrancar();
    {
        // Closes the user administration window as soon as it appears. The admin logon then
        // returns here with no main window opened and no last user stored.
        EsperaVentana usuarios("frmUsuarios", [](QWidget *w) { w->close(); });
        Entrar(QStringLiteral("admin"), QStringLiteral("Gestionarista"));
        EXPECT_EQ(usuarios.Vistas(), 1);
    }
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_TRUE(UltimoUsuario().isEmpty());
    EXPECT_TRUE(Ventanas::Cargada<frmLogon>());
    EXPECT_FALSE(Ventanas::Cargada<frmKesmo>());
}

TEST_F(LogonTest, ExitPaths)
{
    PonerFicherosReferencia();
    Arrancar();
    // Esc asks; No keeps the window.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    QTest::keyClick(Password(), Qt::Key_Escape);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10676));
    EXPECT_TRUE(logon->isVisible());
    EXPECT_FALSE(Proceso::Terminado());

    // Cancelar ends without a question, closing and compacting the database.
    Dobles::Reiniciar();
    // Cancelar is expected to end the process and close the connection. The database file must
    // still exist afterwards, while the temporary copy must be gone.
    QTest::mouseClick(logon->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_TRUE(Proceso::Terminado());
    EXPECT_FALSE(gConexion().Abierta());
    EXPECT_TRUE(QFileInfo::exists(Globals::g.gstrRutaBD));
    EXPECT_FALSE(QFileInfo::exists(Globals::g.gstrRutaBDTemporal));
}

TEST_F(LogonTest, DownloadOfferIsMadeOnceWhenReferenceFilesAreMissing)
{
    // Without the countries file, Cargar opens the import window, which is closed at once. Activar
    // then makes the download offer.
    ASSERT_TRUE(QFile::remove(CarpetaDatos() + QStringLiteral("/Importacion/Paises.ini")));
    {
        EsperaVentana importando("frmImportando", [](QWidget *w) {
            EXPECT_EQ(TextosCortados(w), QStringList());
            w->close();
        });
        Arrancar();
        EXPECT_EQ(importando.Vistas(), 1);
    }
    // With Si, the import URL is opened through the shell double. A second Activar must not raise
    // the count of shown dialogs above one.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    logon->Activar();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.startsWith(LoadResString(11341) + QStringLiteral("\n\n\n")));
    EXPECT_EQ(Dobles::ShellDoble().urls, QStringList{Globals::g.gstrURLImportacion});
    logon->Activar();
    EXPECT_EQ(Dobles::Dialogos().mostrados.size(), 1);
}

// After the offer, whatever the answer, the keys go to the password box.
TEST_F(LogonTest, AfterTheDownloadOfferThePasswordBoxHasTheFocus)
{
    // Run once for each answer. The window is unloaded, the connection closed and the doubles
    // reset at the end, so the next pass starts afresh.
    for (const auto respuesta : {Dlg::Respuesta::No, Dlg::Respuesta::Si}) {
        // Without the shipped countries file the start-up asks nothing before the offer.
        QFile::remove(CarpetaDatos() + QStringLiteral("/Importacion/Paises.ini"));
        {
            EsperaVentana importando("frmImportando", [](QWidget *w) { w->close(); });
            Arrancar();
        }
        // Shown and activated, so that focusWidget reports where typed keys will go.
        logon->show();
        logon->activateWindow();
        Dobles::Dialogos().respuestas.enqueue(respuesta);
        logon->Activar();
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(logon->focusWidget(), logon->findChild<QWidget *>(QStringLiteral("txtPassword")));
        QTest::keyClicks(logon->focusWidget(), QStringLiteral("abc"));
        EXPECT_EQ(logon->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->text(), QStringLiteral("abc"));
        Ventanas::Descargar<frmLogon>();
        gConexion().closeConnection();
        Dobles::Reiniciar();
    }
}

// An export stopped after its entry was committed, before its files had their names:
// the start-up gives them their names before anything lists or cleans them.
TEST_F(LogonTest, StartUpFinishesAnExportStoppedAfterItWasRecorded)
{
    PonerFicherosReferencia();
    const QString bd = CarpetaDatos() + QStringLiteral("/BD/Lirvane.mcr");
    // The template is copied into place to serve as the database, and the history row is written
    // into it before the interrupted run.
    ASSERT_TRUE(QFile::copy(CarpetaDatos() + QStringLiteral("/BD/inicio.mcr"), bd));
    const QString carpeta = dir.filePath(QStringLiteral("Exp"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString pago = carpeta + QStringLiteral("/envio.txt");
    const QString copia = carpeta + QStringLiteral("/histenvio.txt");
    sqlite3 *db = cConexion::AbrirBD(bd, Tools::strClaveBD(), false, "prueba");
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO Historicos (FechaGeneracion, Descripcion) VALUES ('2008-06-20', ?)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    const QByteArray texto = copia.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bound text.
    sqlite3_bind_text(st, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    // The new row's id goes into the journal record, which ties the unfinished files to this
    // history entry.
    const qint64 id = cConexion::EnteroBD(db, "SELECT max(IdHistorico) FROM Historicos", "prueba");
    cConexion::CerrarBD(db);
    // The run's files, written whole and recorded beside the database (marks in their
    // folder), when it is killed.
    const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
        Cambio cambio;
        if (cambio.Anadir(copia, Cambio::Regla::Nuevo) == 0 && cambio.Anadir(pago, Cambio::Regla::Nuevo) == 0 &&
            cambio.Anotar(CarpetaDatos() + QStringLiteral("/BD"),
                          {{QStringLiteral("tipo"), QStringLiteral("exportacion")},
                           {QStringLiteral("bd"), QFileInfo(bd).canonicalFilePath()},
                           {QStringLiteral("historico"), copia},
                           {QStringLiteral("id"), QString::number(id)}}) == 0 &&
            cambio.Escribir(0, "0962 el fichero entero\r\n") == 0 &&
            cambio.Escribir(1, "0962 el fichero entero\r\n") == 0 && cambio.Cerrar() == 0)
            ::raise(SIGKILL);
    });
    ASSERT_TRUE(final.Matado());
    // The pending files are hidden names starting with a dot, which is why QDir::Hidden is needed
    // to list them. Two data files and one journal are expected.
    ASSERT_EQ(QDir(carpeta).entryList({QStringLiteral(".~lirvane-*.tmp")}, QDir::Files | QDir::Hidden).size(), 2);
    ASSERT_EQ(QDir(carpeta).entryList({QStringLiteral(".~lirvane-*.diario")}, QDir::Files | QDir::Hidden).size(), 1);
    // The start-up must rename the two files to their final names, leave the written bytes intact,
    // clear the journal records and show nothing.
    Arrancar();
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("envio.txt"), QStringLiteral("histenvio.txt")}));
    EXPECT_EQ(Bytes(pago), QByteArray("0962 el fichero entero\r\n"));
    EXPECT_TRUE(Diario::Registros(CarpetaDatos() + QStringLiteral("/BD")).isEmpty());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(LogonTest, FailedStartUpReportsAndAborts)
{
    // The main INI file names a database folder without database or template.
    QFile::remove(CarpetaDatos() + QStringLiteral("/BD/inicio.mcr"));
    logon = Ventanas::Obtener<frmLogon>();
    EXPECT_FALSE(logon->Cargar());
    EXPECT_TRUE(Globals::g.gblnAbortarInicio);
    ASSERT_FALSE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Dobles::Dialogos().mostrados.first().texto, LoadResString(11269));
    EXPECT_FALSE(gConexion().Abierta());
}

// One syntax error in the settings store: the start-up stops naming the file, and the
// store and both INI files are left byte for byte.
TEST_F(LogonTest, UnreadableSettingsStoreStopsTheStartUpAndChangesNothing)
{
    // Both INI paths are read from the store before it is broken, for the byte comparisons at the
    // end.
    const QString ini = ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    const QString config =
        ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathConfigINI")).toString();
    QByteArray texto = Bytes(Registro::Fichero());
    // A comma just before the last closing brace is enough to make the store unreadable.
    texto.insert(texto.lastIndexOf('}'), ",");
    {
        QFile f(Registro::Fichero());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    // Snapshots taken before Cargar, so that the checks can prove no INI file was rewritten.
    const QByteArray iniAntes = Bytes(ini), configAntes = Bytes(config);
    logon = Ventanas::Obtener<frmLogon>();
    EXPECT_FALSE(logon->Cargar());
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(Registro::Fichero()));
    EXPECT_FALSE(gConexion().Abierta());
    EXPECT_EQ(Bytes(Registro::Fichero()), texto);
    EXPECT_EQ(Bytes(ini), iniAntes);
    EXPECT_EQ(Bytes(config), configAntes);
}

// An INI file that cannot be read (another account's, or a pipe in its place) would read
// as one without values: the start-up stops at once naming it, and leaves it as it is.
TEST_F(LogonTest, AnIniThatCannotBeReadStopsTheStartUpNamingIt)
{
    const QString ini = ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    const QString config =
        ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathConfigINI")).toString();
    const QByteArray iniAntes = Bytes(ini);
    {
        // The file is unreadable only inside this scope. Leaving the scope ends it before the
        // checks.
        SinLectura sin(ini);
        logon = Ventanas::Obtener<frmLogon>();
        EXPECT_FALSE(logon->Cargar());
    }
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("No se pudo leer el fichero %1: permiso denegado.\n").arg(ini) +
                                                      LoadResString(11267));
    EXPECT_FALSE(gConexion().Abierta());
    EXPECT_EQ(Bytes(ini), iniAntes);
    Ventanas::Descargar<frmLogon>();
    Dobles::Dialogos().Limpiar();

    QFile::remove(config);
    // Opening a FIFO for reading blocks until a writer appears. The watcher wraps the start-up
    // while it meets the pipe, and the start-up must refuse it as not a normal file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(config).constData(), 0600), 0);
    {
        Vigilante vigilante("the start-up's reading of a pipe");
        logon = Ventanas::Obtener<frmLogon>();
        EXPECT_FALSE(logon->Cargar());
    }
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("No se pudo leer el fichero %1: no es un fichero normal.\n").arg(config) + LoadResString(11267));
    EXPECT_FALSE(gConexion().Abierta());
}

// A database file without the schema's tables (zero bytes) is refused at start-up and
// left as it is by every exit.
TEST_F(LogonTest, ZeroByteDatabaseIsRefusedAndStaysEmpty)
{
    const QString bd = CarpetaDatos() + QStringLiteral("/BD/Lirvane.mcr");
    // Opening for writing creates or empties the file, so the database is zero bytes long. The
    // temporary QFile closes it when destroyed.
    QFile(bd).open(QIODevice::WriteOnly);
    PonerFicherosReferencia();
    logon = Ventanas::Obtener<frmLogon>();
    EXPECT_FALSE(logon->Cargar());
    EXPECT_TRUE(Globals::g.gblnAbortarInicio);
    Ventanas::Descargar<frmLogon>(); // what the entry procedure does then
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(QStringLiteral("no es una base de datos de Lirvane")));
    EXPECT_FALSE(gConexion().Abierta());
    EXPECT_EQ(QFileInfo(bd).size(), 0);
    // Even an exit path that compacts leaves it alone.
    Tools::CompactarAlSalir();
    EXPECT_EQ(QFileInfo(bd).size(), 0);
    EXPECT_EQ(QDir(CarpetaDatos() + QStringLiteral("/BD")).entryList(QDir::Files), QStringList{QStringLiteral("Lirvane.mcr")});
}

TEST_F(LogonTest, UnreadableFilterFileStillReachesTheLogonWindow)
{
    PonerFicherosReferencia();
    QString usuario;
    // Loads the configuration first, only to learn the filter file's path from Globals.
    ASSERT_TRUE(Tools::blnCargarConfiguracion(usuario));
    const QString filtro = Globals::g.gstrFicheroFiltroCaracteres;
    {
        SinLectura sin(filtro);
        QFile prueba(filtro);
        // The remaining expectations mean nothing if the file can still be opened, so the test
        // stops here in that case.
        ASSERT_FALSE(prueba.open(QIODevice::ReadOnly)) << "the file must be unreadable for this test";
        logon = Ventanas::Obtener<frmLogon>();
        EXPECT_TRUE(logon->Cargar());
    }
    EXPECT_TRUE(gConexion().Abierta());
    EXPECT_FALSE(Globals::g.gblnFiltroCaracteresCargado);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.startsWith(QStringLiteral("Error en la importación de ficheros.")));
    EXPECT_EQ(Combo()->currentText(), QStringLiteral("admin"));
}

TEST_F(LogonTest, ImportButtonAsksForTheUsersFileAndACancelShowsNothing)
{
    PonerFicherosReferencia();
    Arrancar();
    // The users file is requested through the dialog double. With no file queued the request comes
    // back empty, and no message and no import window may follow.
    QTest::mouseClick(logon->findChild<QPushButton *>(QStringLiteral("cmdImportar")), Qt::LeftButton);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero.first().titulo,
              QStringLiteral("Selección de ficheros para importar usuarios"));
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero.first().nombreInicial, QStringLiteral("usuarios_empresa.ini"));
    EXPECT_FALSE(Ventanas::Cargada<frmImportando>());
}

// The last user cannot be stored (the store was broken meanwhile): the logon goes on and
// says so.
TEST_F(LogonTest, FailedWriteOfTheLastUserIsReported)
{
    PonerFicherosReferencia();
    Arrancar();
    AnadirUsuario(QStringLiteral("pepe"), QStringLiteral("x"), QStringLiteral("Pepe"));
    logon->CargarUsuarios();
    {
        QFile f(Registro::Fichero());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The store is broken after the start, so the only step that fails is writing the last
        // user. The main window must still open, the message must name the store, and the broken
        // bytes must stay unchanged.
        f.write("{roto");
    }
    Dobles::Reiniciar();
    Entrar(QStringLiteral("pepe"), QStringLiteral("x"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(Registro::Fichero()));
    EXPECT_TRUE(Ventanas::Cargada<frmKesmo>());
    EXPECT_EQ(Bytes(Registro::Fichero()), QByteArray("{roto"));
}

TEST(InstanciaUnicaTest, SecondInstanceShowsItsMessageAndEnds)
{
    // Holds the lock as if another instance were running. Main must then show its information
    // message and return 0 without loading the logon window.
    InstanciaUnica otra; // the instance already running
    ASSERT_TRUE(otra.Adquirir());
    Dobles::Reiniciar();
    EXPECT_EQ(Globals::Main(*qApp), 0);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("La aplicación ya está abierta"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    EXPECT_FALSE(Ventanas::Cargada<frmLogon>());
}

TEST(InstanciaUnicaTest, SecondInstanceIsRefused)
{
    QTemporaryDir dir;
    // Both instances use the same folder, so the second cannot acquire the lock while the first
    // holds it.
    InstanciaUnica primera(dir.path());
    InstanciaUnica segunda(dir.path());
    EXPECT_TRUE(primera.Adquirir());
    EXPECT_FALSE(segunda.Adquirir());
}

} // namespace
