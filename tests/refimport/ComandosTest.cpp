// The reference imports on demand: the four items of Herramientas › Importación de
// Ficheros and the logon window's button "&Importar Usuarios".
#include "ComunInstalada.h"
#include "support/Capturas.h"

#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/GifPrueba.h"
#include "mainwindow/Subsistemas.h"
#include "mainwindow/frmKesmo.h"
#include "platform/CarpetaAplicacion.h"

#include <sqlcipher/sqlite3.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace Referencia;

// Company tax code used in the users record by both the menu case and the logon-button tests, so
// the two paths import the same line.
const QString kCif = QStringLiteral("B12345674");
// Chooser filter that every menu item must pass: two "description|pattern" pairs, all files and
// then INI files.
const QString kFiltro = QStringLiteral("Todos los Archivos (*.*)|*.*|Archivos INI (*.ini)|*.ini");

// Fixture for the menu items: each test gets a freshly opened main window with the reference
// import commands registered, and TearDown removes them again.
class Menu : public PruebaArranque {
protected:
    void SetUp() override
    {
        PruebaArranque::SetUp();
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
        // Registers the commands that the four menu items dispatch to; TearDown clears the same
        // four names.
        Subsistemas::RegistrarImportacionReferencia();
    }
    void TearDown() override
    {
        // Each of the four command names gets a null factory, undoing SetUp's registration, before
        // the base TearDown flushes deferred deletes.
        for (const char *orden : {FabricasVentanas::kImpUsuarios, FabricasVentanas::kImpPaises,
                                  FabricasVentanas::kImpOficinasQX, FabricasVentanas::kImpFavoritos})
            FabricasVentanas::RegistrarOrden(QString::fromLatin1(orden), nullptr);
        PruebaArranque::TearDown();
    }
    // Chooses the file (a name in the import folder) in the item's chooser.
    QList<VistaImportando> Elegir(const char *item, const QString &fichero)
    {
        // An empty name queues a null string, which the cancel test expects to act as a cancelled
        // chooser; otherwise the full path in the import folder is queued, as if the user had
        // picked it.
        Dobles::Dialogos().ficheros.enqueue(fichero.isEmpty() ? QString() : Importacion(fichero));
        // The action is triggered inside Vistas, which polls for the modal progress window;
        // passing the inactivity timer lets each recorded view note whether that timer was running
        // while the window waited.
        return Vistas([&] { principal->Accion(QString::fromLatin1(item))->trigger(); }, principal->TmrInactividad());
    }
    // Opened in SetUp, which asserts it is not null; its actions and inactivity timer drive every
    // Menu test.
    frmKesmo *principal = nullptr;
};

// One row per menu item: its action name, the file it should offer (also the name written), the
// bytes written, the chooser title, the full incidents text, the table the import fills and that
// table's row count afterwards.
struct CasoMenu {
    const char *item;
    const char *fichero;
    QByteArray datos;
    QString titulo;
    QString incidencias;
    const char *tabla;
    qint64 filas;
};

TEST_F(Menu, EachItemAsksForItsFileRunsItsImportAndShowsTheFinishedWindow)
{
    // A non-zero inactivity setting and a started timer let the test check that the timer keeps
    // running while the finished window waits and after all four runs.
    Globals::g.glngMinutosInactividad = 5;
    principal->TmrInactividad()->start();
    const CasoMenu casos[] = {
        {"mnuHerram_ImpUser", "usuarios_empresa.ini", Lineas({Usuario("pepe", kCif, "EMPRESA", "2100")}),
         QStringLiteral("Selección de ficheros para importar usuarios"),
         QStringLiteral("Importando Usuarios y Cuentas Ordenante ...\r\n\r\n\r\n"
                        "Importación de Usuarios y Cuentas Ordenante finalizada\r\n\r\n"),
         "Ordenantes", 1},
        {"mnuHerram_ImpPaises", "Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1")}),
         QStringLiteral("Selección de ficheros para importar Países"),
         QStringLiteral("Importando Paises...\r\n\r\n\r\nImportación de Países Finalizada\r\n\r\n"), "Paises", 1},
        {"mnuHerram_ImpOficinasQX", "Oficinas-QX.ini", Lineas({Oficina("0001"), Oficina("0002")}),
         QStringLiteral("Selección de ficheros para importar Oficinas Morlanca"),
         QStringLiteral("Importando Oficinas QX...\r\n\r\n\r\nImportación de Oficinas QX Finalizada\r\n\r\n"),
         "OficinasQX", 2},
        {"mnuHerram_ImpFavoritos", "Favoritos.ini", Lineas({Cheque("ANA", "28001")}),
         QStringLiteral("Selección de ficheros para importar Favoritos"),
         QStringLiteral("Importando Favoritos ...\r\n\r\n\r\nImportación de Favoritos Finalizada\r\n\r\n"), "Beneficiarios",
         1},
    };
    for (const CasoMenu &c : casos) {
        // Clears the recorded chooser requests and message boxes between items, so the check for
        // exactly one request holds per item.
        Dobles::Reiniciar();
        // The table is emptied first so the count afterwards comes only from this file: the
        // offices file with two records must leave exactly 2 rows.
        gConexion().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.tabla)));
        Poner(c.fichero, c.datos);
        const QList<VistaImportando> vistas = Elegir(c.item, QString::fromLatin1(c.fichero));
        ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1) << c.item;
        // Copied before the next item's Reiniciar clears the queue.
        const Dlg::PeticionFichero p = Dobles::Dialogos().peticionesFichero.first();
        EXPECT_EQ(p.titulo, c.titulo) << c.item;
        // The chooser is pre-filled with the item's own file name and opens in the import folder,
        // which Importacion with an empty name gives as the folder path ending in its separator.
        EXPECT_EQ(p.nombreInicial, QString::fromLatin1(c.fichero)) << c.item;
        EXPECT_EQ(p.carpetaInicial, Importacion(QString())) << c.item;
        EXPECT_EQ(p.filtro, kFiltro) << c.item;
        // An open chooser, not a save chooser.
        EXPECT_FALSE(p.guardar) << c.item;
        // Exactly one wait of the progress window per import, and only after it reached the
        // finished state.
        ASSERT_EQ(vistas.size(), 1) << c.item;
        EXPECT_EQ(vistas[0].incidencias, c.incidencias) << c.item;
        EXPECT_TRUE(vistas[0].finalizada) << c.item;
        EXPECT_FALSE(vistas[0].interrumpida) << c.item;
        // No hourglass while the window waits, and the inactivity timer is running again.
        EXPECT_FALSE(vistas[0].relojArena) << c.item;
        EXPECT_TRUE(vistas[0].temporizador) << c.item;
        // A successful import shows no message box.
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << c.item;
        EXPECT_EQ(Contar(c.tabla), c.filas) << c.item;
        // Closing the finished window unloads it, so the next item starts without one.
        EXPECT_FALSE(Ventanas::Cargada<frmImportando>()) << c.item;
    }
    // Four imports in a row leave the inactivity timer active.
    EXPECT_TRUE(principal->TmrInactividad()->isActive());
}

TEST_F(Menu, ACancelledChooserShowsNothing)
{
    for (const char *item : {"mnuHerram_ImpUser", "mnuHerram_ImpPaises", "mnuHerram_ImpOficinasQX", "mnuHerram_ImpFavoritos"}) {
        Dobles::Reiniciar();
        // A cancelled chooser never shows the progress window modally, so no view is recorded,
        // though the chooser was still asked once.
        EXPECT_TRUE(Elegir(item, QString()).isEmpty()) << item;
        EXPECT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1) << item;
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << item;
        EXPECT_FALSE(Ventanas::Cargada<frmImportando>()) << item;
    }
}

// The offices window must start with its own header and carry no text from the countries run
// before it.
TEST_F(Menu, TwoImportsInARowShowOnlyTheirOwnText)
{
    Poner("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1")}));
    Poner("Oficinas-QX.ini", Lineas({Oficina("12A")}));
    Elegir("mnuHerram_ImpPaises", QStringLiteral("Paises.ini"));
    const QList<VistaImportando> vistas = Elegir("mnuHerram_ImpOficinasQX", QStringLiteral("Oficinas-QX.ini"));
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].incidencias,
              QStringLiteral("Importando Oficinas QX...\r\n\r\n"
                             "Error en la línea 1 : La clave  de la Oficina debe de ser numérica.\r\n"
                             "  La Oficina QX no se importará.\r\n"
                             "Error en la línea 1 : La clave de la Oficina debe ser de 4 dígitos.\r\n"
                             "  La Oficina QX no se importará.\r\n"
                             "\r\nImportación de Oficinas QX Finalizada\r\n\r\n"));
}

TEST_F(Menu, AFileThatIsNotThereIsSaidInTheFinishedWindow)
{
    // "Escrito.ini" is never written, so the chosen path does not exist; the window still ends
    // finished, with the notice between its header and its closing line.
    const QList<VistaImportando> vistas = Elegir("mnuHerram_ImpPaises", QStringLiteral("Escrito.ini"));
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].incidencias, QStringLiteral("Importando Paises...\r\n\r\nEl fichero elegido no existe.\r\n"
                                                    "No se realizará la importación.\r\n\r\n"
                                                    "Importación de Países Finalizada\r\n\r\n"));
    EXPECT_TRUE(vistas[0].finalizada);
}

// A database another connection holds: the window's notice is in Spanish, not in the
// engine's English, and nothing is stored.
TEST_F(Menu, ABusyDatabaseIsToldInSpanish)
{
    Poner("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1")}));
    // Row count before the import, to show that a blocked import adds nothing.
    const qint64 antes = Contar("Paises");
    // A short busy timeout makes the import's connection give up on the lock within about 50 ms
    // instead of waiting.
    sqlite3_busy_timeout(Globals::gBaseDatos, 50);
    sqlite3 *otra = cConexion::AbrirBD(gConexion().Ruta(), Globals::g.gstrPasswordBD, false, "prueba");
    // A second connection to the same file takes an exclusive lock, so the import meets a busy
    // database.
    cConexion::EjecutarScript(otra, QStringLiteral("BEGIN EXCLUSIVE;"), "prueba");
    const QList<VistaImportando> vistas = Elegir("mnuHerram_ImpPaises", QStringLiteral("Paises.ini"));
    // Closed only after Elegir returns, that is after the window was closed, so the lock is held
    // for the whole import and released before the count below.
    cConexion::CerrarBD(otra);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].incidencias, QStringLiteral("Importando Paises...\r\n\r\n\r\nAviso: No se pudo realizar la "
                                                    "operación.\nLa BBDD se encuentra abierta por otro usuario.\r\n"));
    // Besides the Spanish notice, the window is in the interrupted finished state and one message
    // box names the failed import.
    EXPECT_TRUE(vistas[0].interrumpida);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error en la importación de Paises."));
    EXPECT_EQ(Contar("Paises"), antes);
}

TEST_F(Menu, AnImporterErrorIsToldAndTheWindowShownInterrupted)
{
    Globals::g.glngMinutosInactividad = 5;
    principal->TmrInactividad()->start();
    // The progress window's animation beside the program.
    QTemporaryDir aplicacion;
    // Points the application folder at a temporary directory holding Importando.gif, so the window
    // has an animation to load; the test then checks that it is not playing in the finished state.
    CarpetaAplicacion::Fijar(aplicacion.path());
    {
        // The file is in its own block so QFile closes it before the import runs.
        QFile gif(aplicacion.filePath(QStringLiteral("Importando.gif")));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(GifPrueba::Imagen(272, 44));
    }
    // Countries are emptied and the stored CRC read first, so the checks at the end show that a
    // failed run leaves both as they were.
    gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
    const QString crcAntes = CRC("CRC Paises");
    Poner("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"), Pais("FR", "FRANCIA", "250", "X")}));
    const QList<VistaImportando> vistas = Elegir("mnuHerram_ImpPaises", QStringLiteral("Paises.ini"));
    // Reset before the assertions, so an ASSERT returning early cannot leave the folder pointing
    // at a directory about to be deleted.
    CarpetaAplicacion::Fijar(QString());
    ASSERT_EQ(vistas.size(), 1);
    // The line is named, and nothing of the file is kept: the error's own description
    // would add nothing.
    EXPECT_EQ(vistas[0].incidencias,
              QStringLiteral("Importando Paises...\r\n\r\nError en la línea2 : La marca UE debe de ser numérica.\r\n"
                             "  No se ha importado ningún País.\r\n"));
    EXPECT_TRUE(vistas[0].finalizada);
    EXPECT_TRUE(vistas[0].interrumpida);
    // The animation is loaded but not playing once the window is finished.
    EXPECT_FALSE(vistas[0].animada);
    EXPECT_FALSE(vistas[0].relojArena);
    EXPECT_TRUE(vistas[0].temporizador);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error en la importación de Paises."));
    // The message box uses the information icon and the application title, unlike the users import
    // box in BotonLogon, which is an exclamation.
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane"));
    EXPECT_EQ(Contar("Paises"), 0);
    EXPECT_EQ(CRC("CRC Paises"), crcAntes);
}

// A countries import that fails leaves the window finished, as a successful one does:
// not "Importando Paises..." over a bar stopped mid-step, but the finished frame saying
// the import was interrupted; the importer's own lines say why, with no technical line
// after them; "&Aceptar" is the default button, and Enter and the space bar press it
// wherever the focus is.
TEST_F(Menu, AFailedCountriesImportShowsTheWindowFinished)
{
    // The progress window's animation beside the program.
    QTemporaryDir aplicacion;
    // Same animation setup as the previous test, so the checks below find a movie attached to the
    // hidden label.
    CarpetaAplicacion::Fijar(aplicacion.path());
    {
        QFile gif(aplicacion.filePath(QStringLiteral("Importando.gif")));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(GifPrueba::Imagen(272, 44));
    }
    Poner("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"), Pais("FR", "FRANCIA", "250", "X")}));
    // Four runs that pair the focused control with a key: Return and Space on the button, Enter
    // and Space on the incidents box; each must close the window.
    const struct {
        const char *control; // that has the focus when the key is pressed
        Qt::Key tecla;
    } casos[] = {{"cmdAceptar", Qt::Key_Return},
                 {"txtIncidencias", Qt::Key_Enter},
                 {"cmdAceptar", Qt::Key_Space},
                 {"txtIncidencias", Qt::Key_Space}};
    // The screenshot is saved on the first run only.
    bool capturada = false;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.tecla));
        Dobles::Reiniciar();
        // Queued directly because this test polls with its own timer instead of Vistas, to press a
        // key rather than close the window.
        Dobles::Dialogos().ficheros.enqueue(Importacion(QStringLiteral("Paises.ini")));
        // esperas counts the ticks that found the window visible and modal; cerrada records
        // whether the key alone closed it.
        int esperas = 0;
        bool cerrada = false;
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            auto *v = qobject_cast<frmImportando *>(Ventanas::Buscar("frmImportando"));
            // esperas++ runs only when a modal, visible window is found; checks happen on the
            // first such tick only, and a final count of 1 shows the window was found once and
            // gone afterwards.
            if (!v || !v->isVisible() || !v->isModal() || esperas++ > 0)
                return;
            EXPECT_EQ(v->windowTitle(), QStringLiteral("Importación de ficheros"));
            EXPECT_FALSE(v->findChild<QWidget *>(QStringLiteral("fraImportando"))->isVisible());
            EXPECT_FALSE(v->findChild<QLabel *>(QStringLiteral("Label1"))->isVisible());
            EXPECT_TRUE(v->findChild<QWidget *>(QStringLiteral("fraImpFinalizada"))->isVisible());
            const auto *label2 = v->findChild<QLabel *>(QStringLiteral("Label2"));
            EXPECT_TRUE(label2->isVisible());
            EXPECT_EQ(label2->text(), QStringLiteral("Importación interrumpida"));
            const auto *animacion = v->findChild<QLabel *>(QStringLiteral("Gif89a1"));
            EXPECT_FALSE(animacion->isVisible());
            // A movie must be attached, so the not-running check below is about a loaded animation
            // that is stopped.
            ASSERT_NE(animacion->movie(), nullptr);
            EXPECT_NE(animacion->movie()->state(), QMovie::Running);
            EXPECT_EQ(v->Incidencias(),
                      QStringLiteral("Importando Paises...\r\n\r\nError en la línea2 : La marca UE debe de ser "
                                     "numérica.\r\n  No se ha importado ningún País.\r\n"));
            auto *aceptar = v->findChild<QPushButton *>(QStringLiteral("cmdAceptar"));
            EXPECT_TRUE(aceptar->isDefault());
            if (!capturada) {
                Capturas::Guardar(v, "importando_paises_fallida");
                capturada = true;
            }
            // Focus goes to the case's control before the key is sent, so both the default-button
            // path and the incidents box path are covered.
            auto *foco = v->findChild<QWidget *>(QString::fromLatin1(c.control));
            foco->setFocus();
            QTest::keyClick(foco, c.tecla);
            cerrada = !v->isVisible();
            // Never left waiting, whatever the key did.
            if (v->isVisible())
                v->close();
        });
        // Started before trigger, because trigger blocks in the window's modal loop and the timer
        // fires inside it.
        reloj.start(10);
        principal->Accion(QStringLiteral("mnuHerram_ImpPaises"))->trigger();
        reloj.stop();
        EXPECT_EQ(esperas, 1);
        EXPECT_TRUE(cerrada);
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error en la importación de Paises."));
        // The closed window is deleted later, so deferred deletes are flushed before checking that
        // it is unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Ventanas::Cargada<frmImportando>());
    }
    // Clears the application folder before the temporary directory is destroyed at scope end.
    CarpetaAplicacion::Fijar(QString());
}

// Fixture for the logon window's import button: the reference files are put in place, a new logon
// window is started, and the recorded dialogs are cleared so start-up leaves nothing in them.
class BotonLogon : public PruebaArranque {
protected:
    void SetUp() override
    {
        PruebaArranque::SetUp();
        PonerFicherosReferencia();
        logon = Arrancar();
        Dobles::Reiniciar();
    }
    QList<VistaImportando> Pulsar(const QString &fichero)
    {
        // Queued as given: a full path, or an empty string for a cancelled chooser.
        Dobles::Dialogos().ficheros.enqueue(fichero);
        // No timer is passed, so the timer flag in these views is always false.
        return Vistas([&] {
            QTest::mouseClick(logon->findChild<QPushButton *>(QStringLiteral("cmdImportar")), Qt::LeftButton);
        });
    }
    QStringList Lista() const
    {
        QStringList l;
        auto *combo = logon->findChild<QComboBox *>(QStringLiteral("cboUsuario"));
        for (int i = 0; i < combo->count(); ++i)
            l << combo->itemText(i);
        return l;
    }
    frmLogon *logon = nullptr;
};

TEST_F(BotonLogon, ImportsTheChosenUsersFileAndRefillsTheList)
{
    Poner("usuarios_empresa.ini", Lineas({Usuario("pepe", kCif, "EMPRESA", "2100")}));
    const QList<VistaImportando> vistas = Pulsar(Importacion(QStringLiteral("usuarios_empresa.ini")));
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].incidencias, QStringLiteral("Importando Usuarios y Cuentas Ordenante ...\r\n\r\n\r\n"
                                                    "Importación de Usuarios y Cuentas Ordenante finalizada\r\n\r\n"));
    EXPECT_TRUE(vistas[0].finalizada);
    EXPECT_FALSE(vistas[0].relojArena);
    // The list is refilled after the import and holds the imported user after "admin".
    EXPECT_EQ(Lista(), (QStringList{"admin", "pepe"}));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(BotonLogon, ACancelledChooserShowsNothingAndTheListIsRefilled)
{
    // "ana" is added after the window loaded; the test expects it in the list after a cancel, so
    // the list is read again even when nothing is imported.
    AnadirUsuario(QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("Ana"));
    EXPECT_TRUE(Pulsar(QString()).isEmpty());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Lista(), (QStringList{"admin", "ana"}));
}

TEST_F(BotonLogon, AnErrorIsToldWithItsNumber)
{
    Poner("usuarios_empresa.ini", Lineas({Usuario("pepe", kCif, "EMPRESA", "2100")}));
    // A temporary trigger aborts every insert into Usuarios with the message "disco lleno".
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER Lleno BEFORE INSERT ON main.Usuarios BEGIN"
                                       " SELECT RAISE(ABORT, 'disco lleno'); END"));
    const QList<VistaImportando> vistas = Pulsar(Importacion(QStringLiteral("usuarios_empresa.ini")));
    ASSERT_EQ(vistas.size(), 1);
    // The window shows "Aviso: " plus the engine's message and ends interrupted.
    EXPECT_EQ(vistas[0].incidencias,
              QStringLiteral("Importando Usuarios y Cuentas Ordenante ...\r\n\r\n\r\nAviso: disco lleno\r\n"));
    EXPECT_TRUE(vistas[0].finalizada);
    EXPECT_TRUE(vistas[0].interrumpida);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    // The box text joins a fixed prefix, a number and the engine's message; no user is added.
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error importando usuarios.3022 disco lleno"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Importación de usuarios"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Lista(), QStringList{"admin"});
}

} // namespace
