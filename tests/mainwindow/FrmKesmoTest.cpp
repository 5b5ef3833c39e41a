/*
 * Drives the logged-on main window through its menu actions, buttons, keys and timers, and checks
 * what it shows and what the process, connection and database files are left in. Dialogs and shell
 * calls go to the doubles in Dobles: a dialog's answer must be queued before the action that asks
 * it, and the shown dialogs are read back afterwards through mostrados and Ultimo. Windows opened
 * from the main window are handled by an EsperaVentana set up before the action that opens them,
 * whose callback works the window while it is up. Each test starts from a main window opened over
 * the base fixture's set-up, and any timer speed-up is undone afterwards.
 */
#include "core/FrmConfiguracion.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "core/frmAbout.h"
#include "core/frmLogon.h"
#include "mainwindow/frmKesmo.h"
#include "platform/PerfilIni.h"
#include "platform/Proceso.h"
#include "platform/Red.h"
#include "platform/Registro.h"
#include "platform/Temporizadores.h"
#include "support/Dobles.h"
#include "support/Acciones.h"
#include "support/Instalado.h"
#include "support/Capturas.h"
#include "support/TextosEnteros.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A user logged on to the main window.
class FrmKesmoTest : public PruebaInstalada {
protected:
    // The window under test; a test body only runs with it non-null, because a fatal assertion in
    // SetUp stops the test before its body.
    frmKesmo *principal = nullptr;

    // The base set-up runs first, so the main window opens over the environment it prepares.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
    }
    // The timer scale goes back to 1.0 before the base tear-down, because
    // InactivityClosesAndCompactsUnlessCancelled lowers it to 0.002 and the change would otherwise
    // reach later tests.
    void TearDown() override
    {
        Temporizadores::FijarEscala(1.0);
        PruebaInstalada::TearDown();
    }
    // Looks an action up by its object name; the names passed are plain ASCII, so fromLatin1
    // converts them unchanged.
    QAction *Menu(const char *n) { return principal->Accion(QString::fromLatin1(n)); }
};

TEST_F(FrmKesmoTest, LoadShowsTextsAndTheInitialCommandSet)
{
    // The title is resource text 11244 followed by " - " and a name.
    EXPECT_EQ(principal->windowTitle(), LoadResString(11244) + QStringLiteral(" - Pepe"));
    // The exit item's caption starts with a no-break space, and its ampersand marks the key
    // letter.
    EXPECT_EQ(Menu("mnuArchivo_Salir")->text(), QStringLiteral("\u00A0S&alir"));
    EXPECT_EQ(Menu("mnuArchivo")->text(), LoadResString(10500));
    EXPECT_EQ(Menu("mnuHerram_Compact")->text(), LoadResString(11255));
    EXPECT_EQ(Menu("mnuHerram_ImpUser")->text(), QStringLiteral("de &Usuarios"));
    EXPECT_EQ(principal->Boton(QStringLiteral("EXPORTAR"))->toolTip(), LoadResString(10571));

    // The first product, national transfers, has no remittances yet: set B.
    for (const char *activo : {"mnuArchivo_Importar_CSB", "mnuHerram_Mante_Beneficiarios", "mnuHerram_Mante_Ordenantes",
                               "mnuAyuda_Ayuda", "mnuArchivo_Cambio_Usuario", "mnuArchivo_Salir", "mnuHerram_Config",
                               "mnuEdicion_Alta"})
        EXPECT_TRUE(Menu(activo)->isEnabled()) << activo;
    // With nothing to send, find, report or activate, these commands are expected to be disabled.
    for (const char *inactivo : {"mnuArchivo_Generar_Fich_Envio", "mnuEdicion_Baja", "mnuEdicion_Buscar",
                                 "mnuEdicion_BuscarSig", "mnuHerram_Informes", "mnuEdicion_Activar"})
        EXPECT_FALSE(Menu(inactivo)->isEnabled()) << inactivo;
    EXPECT_TRUE(principal->Boton(QStringLiteral("NUEVO"))->isEnabled());
    EXPECT_TRUE(principal->Boton(QStringLiteral("IMPORTAR"))->isEnabled());
    // Both the currency-change item and the euro calculator button are expected to be hidden in
    // this state.
    EXPECT_FALSE(Menu("mnu_Cambio_Moneda")->isVisible());
    EXPECT_FALSE(principal->Boton(QStringLiteral("EUROCALCULADORA"))->isVisible());
    EXPECT_FALSE(principal->TmrInactividad()->isActive()); // no limit configured
}

TEST_F(FrmKesmoTest, ExitCommandAsksThenClosesAndCompacts)
{
    // Queued first: the dialog double answers each question with the next queued reply, so
    // answering No must leave the process running and the connection open.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Menu("mnuArchivo_Salir")->trigger();
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10676));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(11202));
    EXPECT_FALSE(Proceso::Terminado());
    EXPECT_TRUE(gConexion().Abierta());

    // The toolbar's SALIR button leads to the same question; this time Si is queued, so the
    // process ends, the connection closes, the database file remains and the temporary path is
    // removed.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    principal->Boton(QStringLiteral("SALIR"))->trigger();
    EXPECT_TRUE(Proceso::Terminado());
    EXPECT_FALSE(gConexion().Abierta());
    EXPECT_TRUE(QFileInfo::exists(Globals::g.gstrRutaBD));
    EXPECT_FALSE(QFileInfo::exists(Globals::g.gstrRutaBDTemporal));
}

TEST_F(FrmKesmoTest, EscAsksTheClosingQuestion)
{
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    // Esc on the window itself asks the closing question, and answering No leaves the window
    // showing.
    QTest::keyClick(principal, Qt::Key_Escape);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("¿Desea salir de la Aplicación?"));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_FALSE(Proceso::Terminado());
}

TEST_F(FrmKesmoTest, EscOnAnOpenMenuClosesOnlyTheMenu)
{
    QMenu *archivo = principal->Accion(QStringLiteral("mnuArchivo"))->menu();
    ASSERT_NE(archivo, nullptr);
    // The menu is popped up by hand at a point near the window's top-left corner, mapped to screen
    // coordinates.
    archivo->popup(principal->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(archivo->isVisible());
    // Down gives the menu an active item, so the keys below are handled by the open menu.
    PulsarTecla(archivo, Qt::Key_Down);
    PulsarTecla(archivo, Qt::Key_Escape);
    EXPECT_FALSE(archivo->isVisible());
    // No dialog was shown, so the Esc never reached the main window's closing question.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_TRUE(principal->isVisible());
    EXPECT_FALSE(Proceso::Terminado());
}

TEST_F(FrmKesmoTest, EveryTextShowsWhole)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
    QCoreApplication::processEvents(); // the layouts have placed the totals
    // The cut texts are joined into one string and compared with "", so a failure prints every cut
    // text at once.
    EXPECT_EQ(TextosCortados(principal).join(u'\n').toStdString(), "");
    // Reused as the callback for each window opened below; the window's object name is added to
    // any failure message.
    const auto enteros = [](QWidget *w) { EXPECT_EQ(TextosCortados(w), QStringList()) << w->objectName().toStdString(); };
    {
        // Set up in its own block before the trigger, so it is in place when the about window
        // opens and its scope ends before the configuration window is waited for.
        EsperaVentana acercaDe("frmAbout", enteros);
        Menu("mnuAyuda_AcercaDe")->trigger();
    }
    {
        EsperaVentana configuracion("FrmConfiguracion", [&](QWidget *w) {
            enteros(w);
            // Its header's caption without the key mark of the menu item it shares.
            EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LblConfiguracion"))->text(),
                      QStringLiteral("\u00A0Configuración"));
        });
        Menu("mnuHerram_Config")->trigger();
    }
}

TEST_F(FrmKesmoTest, ChangeOfUserReturnsToTheLogonWithoutCompacting)
{
    // Taken before the change of user; an unchanged modification time shows the database file was
    // not rewritten.
    const QDateTime antes = QFileInfo(Globals::g.gstrRutaBD).lastModified();
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Menu("mnuArchivo_Cambio_Usuario")->trigger();
    // The question is resource text 10674 and resource text 10051 joined by a single space.
    EXPECT_EQ(Dobles::Dialogos().mostrados.first().texto, LoadResString(10674) + u' ' + LoadResString(10051));
    EXPECT_FALSE(Proceso::Terminado());
    // Delivers pending deferred deletions, so a window scheduled for deletion is gone before
    // Ventanas::Cargada is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Ventanas::Cargada<frmKesmo>());
    ASSERT_TRUE(Ventanas::Cargada<frmLogon>());
    EXPECT_TRUE(Ventanas::Obtener<frmLogon>()->isVisible());
    EXPECT_TRUE(gConexion().Abierta());
    EXPECT_EQ(QFileInfo(Globals::g.gstrRutaBD).lastModified(), antes);
}

TEST_F(FrmKesmoTest, ChangeOfUserWhoseStartUpFailsEnds)
{
    // An empty BBDD value in the Datos Kesmo section of the data folder's Lirvane.ini makes the
    // start-up after the change of user fail: message 11268 is shown, the process ends and the
    // connection closes.
    PerfilIni::Escribir(CarpetaDatos() + QStringLiteral("/Lirvane.ini"), QStringLiteral("Datos Kesmo"),
                        QStringLiteral("BBDD"), QString());
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Menu("mnuArchivo_Cambio_Usuario")->trigger();
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(11268));
    EXPECT_TRUE(Proceso::Terminado());
    EXPECT_FALSE(gConexion().Abierta());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Ventanas::Cargada<frmLogon>());
}

TEST_F(FrmKesmoTest, InactivityClosesAndCompactsUnlessCancelled)
{
    // The lower scale shortens the timers this test waits on, so the countdowns finish inside the
    // 5000 ms waits.
    Temporizadores::FijarEscala(0.002);
    Globals::g.glngMinutosInactividad = 1;
    {
        bool cancelada = false;
        // The callback clicks Cancelar on the countdown window and records that it did, which the
        // QTRY below waits for.
        EsperaVentana cuentaAtras("FrmCerrarApp", [&](QWidget *w) {
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
            cancelada = true;
        });
        // The timer was left stopped at start-up with no limit set, so it gets a scaled interval
        // and is started by hand once the one-minute limit is in place.
        principal->TmrInactividad()->setInterval(Temporizadores::Intervalo(50000));
        principal->TmrInactividad()->start();
        QTRY_VERIFY_WITH_TIMEOUT(cancelada, 5000);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(Proceso::Terminado()); // cancelled: still open
    EXPECT_TRUE(principal->TmrInactividad()->isActive());
    // Cancelling puts the inactivity counter back to 0, and the timer keeps running, so a new
    // countdown starts.
    EXPECT_EQ(Globals::g.glngContadorInactividad, 0);

    // Left alone, the next countdown runs out.
    QTRY_VERIFY_WITH_TIMEOUT(Proceso::Terminado(), 5000);
    EXPECT_FALSE(gConexion().Abierta());
    EXPECT_TRUE(QFileInfo::exists(Globals::g.gstrRutaBD));
}

TEST_F(FrmKesmoTest, BankPageHelpAndExportChecks)
{
    // Cases: an empty URL gives the INI message and opens nothing; a URL with the network flag at
    // 0 gives the page error; a URL with the flag at 1 opens one URL and shows no dialog.
    struct Caso { QString url; int red; QString mensaje; int urls; } casos[] = {
        {QString(), 1, QStringLiteral("Falta información, revise el fichero INI."), 0},
        {QStringLiteral("https://banco.example/"), 0, QStringLiteral("No se ha podido mostrar la página."), 0},
        {QStringLiteral("https://banco.example/"), 1, QString(), 1},
    };
    for (const auto &c : casos) {
        // Clears the doubles between cases, so the URL count and Ultimo refer to the current case
        // only.
        Dobles::Reiniciar();
        Globals::g.gstrURL = c.url;
        Red::Fijar(c.red);
        principal->PaginaBanco();
        EXPECT_EQ(Dobles::ShellDoble().urls.size(), c.urls);
        if (c.mensaje.isEmpty())
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        else
            EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, c.mensaje);
    }
    // The last case showed no dialog and opened no help, so the single help entry here comes from
    // this trigger; its path names Lirvane.chm.
    Menu("mnuAyuda_Ayuda")->trigger();
    ASSERT_EQ(Dobles::ShellDoble().ayudas.size(), 1);
    EXPECT_TRUE(Dobles::ShellDoble().ayudas.first().contains(QStringLiteral("Lirvane.chm")));

    Dobles::Reiniciar();
    // With the character filter marked as not loaded, Exportar refuses and shows a message titled
    // Exportación.
    Globals::g.gblnFiltroCaracteresCargado = false;
    principal->Exportar();
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("No se puede exportar, ya que no se puede aplicar el filtro de caracteres"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Exportación"));
}

TEST_F(FrmKesmoTest, AboutWindowAndSystemInformation)
{
    EsperaVentana acercaDe("frmAbout", [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Acerca de..."));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Lirvane"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("v. 1.3.3"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCerrar")), Qt::LeftButton);
    });
    Menu("mnuAyuda_AcercaDe")->trigger();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    // The system information button shows the only dialog, saying the information is not
    // available.
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("La información del sistema no está disponible en este momento"));
}

TEST_F(FrmKesmoTest, AboutWindowShowsThePicture)
{
    QImage imagen;
    {
        EsperaVentana acercaDe("frmAbout", [&](QWidget *w) {
            imagen = w->findChild<QLabel *>(QStringLiteral("picIcon"))->pixmap().toImage();
            Capturas::Guardar(w, "frmAbout");
        });
        Menu("mnuAyuda_AcercaDe")->trigger();
    }
    ASSERT_FALSE(imagen.isNull());
    // Not a blank: the picture has its dark ground and its light letters.
    QSet<QRgb> colores;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            colores.insert(imagen.pixel(x, y) & 0xF0F0F0);
    EXPECT_GE(colores.size(), 2);
}

TEST_F(FrmKesmoTest, ConfigurationWindowChangesTheInactivityLimit)
{
    Globals::g.glngMinutosInactividad = 5;
    Globals::g.glngContadorInactividad = 3;
    // Typing then Esc asks 11142; No keeps it open; Aceptar with a new value stores it.
    EsperaVentana configuracion("FrmConfiguracion", [](QWidget *w) {
        auto *caja = w->findChild<QLineEdit *>(QStringLiteral("txtInactividad"));
        EXPECT_EQ(caja->text(), QStringLiteral("5"));
        // Selects the 5 first, so the typed keys replace it.
        caja->selectAll();
        QTest::keyClicks(caja, QStringLiteral("1x2"));
        // The x is refused, so typing 1x2 leaves 12.
        EXPECT_EQ(caja->text(), QStringLiteral("12"));
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
        QTest::keyClick(caja, Qt::Key_Escape);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(11142));
        EXPECT_TRUE(w->isVisible());
        // An empty box makes Aceptar show the numeric message and keep the window open, and only
        // the later 12 is accepted.
        caja->clear();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("El valor del control de inactividad debe ser numerico"));
        EXPECT_TRUE(w->isVisible());
        caja->setText(QStringLiteral("12"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    Menu("mnuHerram_Config")->trigger();
    EXPECT_EQ(Globals::g.glngMinutosInactividad, 12);
    // Accepting a new limit sets the minutes to 12 and puts the counter back from 3 to 0.
    EXPECT_EQ(Globals::g.glngContadorInactividad, 0);
}

// A limit that cannot be stored still applies to this run, and the user is told.
TEST_F(FrmKesmoTest, ConfigurationWindowReportsALimitItCouldNotStore)
{
    {
        QFile f(Registro::Fichero());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Filling the file with broken content makes storing the limit fail.
        f.write("{roto");
    }
    EsperaVentana espera("FrmConfiguracion", [](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("txtInactividad"))->setText(QStringLiteral("7"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    Menu("mnuHerram_Config")->trigger();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    // The single dialog names the file that could not be written, yet the limit of 7 applies and
    // the window closes.
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(Registro::Fichero()));
    EXPECT_EQ(Globals::g.glngMinutosInactividad, 7);
    EXPECT_FALSE(Ventanas::Cargada<FrmConfiguracion>());
}

} // namespace
