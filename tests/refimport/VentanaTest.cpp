// The progress window of the reference imports: its two states, its animation, the
// character filter its load loads, and its closing, which unloads it.
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/TextosEnteros.h"

#include "support/Capturas.h"
#include "mainwindow/GifPrueba.h"

#include "core/Globals.h"
#include "core/Ventanas.h"
#include "platform/CarpetaAplicacion.h"
#include "refimport/CajaIncidencias.h"
#include "refimport/frmImportando.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test resets the globals and the test doubles, points the application folder at a fresh
// temporary folder, and writes a one-entry filter file there before any window is loaded, because
// loading the window reads that file.
class Ventana : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::g = CGlobales{};
        Dobles::Reiniciar();
        CarpetaAplicacion::Fijar(dir.path());
        Globals::g.gstrFicheroFiltroCaracteres = dir.filePath(QStringLiteral("Filtro.txt"));
        Escribir(Globals::g.gstrFicheroFiltroCaracteres, "FILTRO CARACTERES\r\n165=N\r\n");
    }
    // The window is unloaded and the pending deferred deletions are processed, so it is truly
    // destroyed before the globals and the application folder are reset for the next test.
    void TearDown() override
    {
        Ventanas::Descargar<frmImportando>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CarpetaAplicacion::Fijar(QString());
        Globals::g = CGlobales{};
    }
    // If opening fails, the ASSERT ends only this helper, not the test that called it.
    static void Escribir(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    // isVisibleTo judges visibility relative to the window, so it works while the window itself is
    // not shown. The control must exist, because findChild's result is used without a check.
    static bool Mostrado(const QWidget *v, const char *control)
    {
        return v->findChild<QWidget *>(QString::fromLatin1(control))->isVisibleTo(v);
    }
    // The temporary folder holds the filter file and any animation file, and it is removed
    // together with the fixture.
    QTemporaryDir dir;
};

// The first reference loads the window. Loading shows the progress frame, loads the filter and
// sets the loaded flag, and shows no dialog. The conversion controls stay hidden.
TEST_F(Ventana, ItsLoadShowsTheProgressStateAndLoadsTheFilter)
{
    auto *v = Ventanas::Obtener<frmImportando>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Importación de ficheros"));
    EXPECT_EQ(v->size(), QSize(396, 319));
    EXPECT_TRUE(v->windowFlags() & Qt::Tool);
    EXPECT_TRUE(Mostrado(v, "fraImportando"));
    EXPECT_FALSE(Mostrado(v, "fraImpFinalizada"));
    EXPECT_EQ(Hijo<QLabel>(v, "Label1")->text(), QStringLiteral("Importando Datos ..."));
    EXPECT_EQ(Hijo<QLabel>(v, "Label2")->text(), QStringLiteral("Importación finalizada "));
    EXPECT_TRUE(Hijo<CajaIncidencias>(v, "txtIncidencias")->isReadOnly());
    EXPECT_EQ(v->Incidencias(), QString());
    EXPECT_EQ(Hijo<QPushButton>(v, "cmdAceptar")->text(), QStringLiteral("&Aceptar"));
    EXPECT_TRUE(Globals::g.gblnFiltroCaracteresCargado);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    for (const char *oculto : {"cboCaracteres", "lblConversion", "lblInvalidos"})
        EXPECT_FALSE(Mostrado(v, oculto)) << oculto;
    // A second reference is the same window.
    EXPECT_EQ(Ventanas::Obtener<frmImportando>(), v);
}

// Each load without the filter file shows the same information dialog again, so after the second
// load two dialogs have been shown.
TEST_F(Ventana, WithoutTheFilterFileItSaysSoAtEachLoad)
{
    QFile::remove(Globals::g.gstrFicheroFiltroCaracteres);
    for (int vez = 1; vez <= 2; ++vez) {
        Ventanas::Obtener<frmImportando>();
        EXPECT_FALSE(Globals::g.gblnFiltroCaracteresCargado);
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), vez);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
                  QStringLiteral("No se ha encontrado el fichero de filtro de caracteres, no se aplicará dicho filtro"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Importación de ficheros"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
        Ventanas::Descargar<frmImportando>();
    }
    // The flag stays after the window is gone, until a load finds the file.
    EXPECT_FALSE(Globals::g.gblnFiltroCaracteresCargado);
    Escribir(Globals::g.gstrFicheroFiltroCaracteres, "FILTRO CARACTERES\r\n165=N\r\n");
    Ventanas::Obtener<frmImportando>();
    EXPECT_TRUE(Globals::g.gblnFiltroCaracteresCargado);
}

// Without Importando.gif in the application folder, the label holds no movie. With a 272×44 test
// image written there, the next load plays it.
TEST_F(Ventana, TheAnimationBesideTheProgramPlaysAndItsAbsenceLeavesThePlaceEmpty)
{
    {
        auto *v = Ventanas::Obtener<frmImportando>();
        EXPECT_EQ(Hijo<QLabel>(v, "Gif89a1")->movie(), nullptr);
        Ventanas::Descargar<frmImportando>();
    }
    Escribir(dir.filePath(QStringLiteral("Importando.gif")), GifPrueba::Imagen(272, 44));
    auto *v = Ventanas::Obtener<frmImportando>();
    QMovie *pelicula = Hijo<QLabel>(v, "Gif89a1")->movie();
    ASSERT_NE(pelicula, nullptr);
    EXPECT_TRUE(pelicula->isValid());
    EXPECT_EQ(pelicula->state(), QMovie::Running);
}

// Incidencias returns the text exactly as appended, with "\r\n", while the box itself holds "\n"
// line breaks.
TEST_F(Ventana, TheBoxReadsBackWhatWasAppended)
{
    auto *v = Ventanas::Obtener<frmImportando>();
    v->Anadir(QStringLiteral("Importando Paises...\r\n\r\n"));
    v->Anadir(QStringLiteral("Error en la línea1 : x\r\n  y\r\n"));
    EXPECT_EQ(v->Incidencias(), QStringLiteral("Importando Paises...\r\n\r\nError en la línea1 : x\r\n  y\r\n"));
    EXPECT_EQ(v->txtIncidencias()->toPlainText(), QStringLiteral("Importando Paises...\n\nError en la línea1 : x\n  y\n"));
}

// Finalizar hides the progress frame and shows the finished frame in exactly the same place.
TEST_F(Ventana, TheFinishedStateShowsItsFrameInPlaceOfTheProgressOne)
{
    auto *v = Ventanas::Obtener<frmImportando>();
    v->Finalizar();
    EXPECT_TRUE(v->Finalizada());
    EXPECT_FALSE(Mostrado(v, "fraImportando"));
    EXPECT_TRUE(Mostrado(v, "fraImpFinalizada"));
    EXPECT_EQ(Hijo<QGroupBox>(v, "fraImpFinalizada")->geometry(), Hijo<QGroupBox>(v, "fraImportando")->geometry());
}

// Each way of closing it unloads it: the next reference starts with an empty box in the
// progress state.
TEST_F(Ventana, AceptarEscAndTheCloseBoxUnloadIt)
{
    // The three ways of closing tried here are a click on Aceptar, Esc in the incidents box, and a
    // plain close().
    const std::function<void(QWidget *)> formas[] = {
        [](QWidget *w) { QTest::mouseClick(Hijo<QPushButton>(w, "cmdAceptar"), Qt::LeftButton); },
        [](QWidget *w) { QTest::keyClick(Hijo<CajaIncidencias>(w, "txtIncidencias"), Qt::Key_Escape); },
        [](QWidget *w) { w->close(); },
    };
    for (const auto &cerrar : formas) {
        auto *v = Ventanas::Obtener<frmImportando>();
        v->Anadir(QStringLiteral("algo\r\n"));
        v->Finalizar();
        {
            // The callback acts on the window while it is shown; closing it lets exec() return.
            EsperaVentana espera(QStringLiteral("frmImportando"), [&](QWidget *w) {
                // The space bar presses no button.
                QTest::keyClick(Hijo<QPushButton>(w, "cmdAceptar"), Qt::Key_Space);
                EXPECT_TRUE(w->isVisible());
                cerrar(w);
                EXPECT_FALSE(w->isVisible());
            });
            v->exec();
        }
        // Unloading deletes the window through a deferred delete, so posted deletions must run
        // before Cargada can report it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Ventanas::Cargada<frmImportando>());
        auto *nueva = Ventanas::Obtener<frmImportando>();
        EXPECT_EQ(nueva->Incidencias(), QString());
        EXPECT_FALSE(nueva->Finalizada());
        Ventanas::Descargar<frmImportando>();
    }
}

// Once finished, Enter presses "&Aceptar" wherever the focus is: the window is unloaded.
TEST_F(Ventana, EnterInTheFinishedWindowIsAceptar)
{
    // Return and Enter are both tried, with focus in the box and on the button.
    const struct {
        const char *control;
        Qt::Key tecla;
    } casos[] = {{"txtIncidencias", Qt::Key_Return},
                 {"txtIncidencias", Qt::Key_Enter},
                 {"cmdAceptar", Qt::Key_Return},
                 {"cmdAceptar", Qt::Key_Enter}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.control);
        auto *v = Ventanas::Obtener<frmImportando>();
        v->Anadir(QStringLiteral("algo\r\n"));
        v->Finalizar();
        bool cerrada = false;
        {
            EsperaVentana espera(QStringLiteral("frmImportando"), [&](QWidget *w) {
                QTest::keyClick(w->findChild<QWidget *>(QString::fromLatin1(c.control)), c.tecla);
                cerrada = !w->isVisible();
            });
            v->exec();
        }
        EXPECT_TRUE(cerrada) << c.tecla;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Ventanas::Cargada<frmImportando>());
    }
}

// While an import runs Enter presses nothing.
TEST_F(Ventana, EnterDuringTheImportPressesNothing)
{
    // Finalizar is never called, so the window stays in its progress state, where neither key
    // closes it.
    auto *v = Ventanas::Obtener<frmImportando>();
    v->show();
    QTest::keyClick(Hijo<CajaIncidencias>(v, "txtIncidencias"), Qt::Key_Return);
    QTest::keyClick(Hijo<QPushButton>(v, "cmdAceptar"), Qt::Key_Enter);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(Ventanas::Cargada<frmImportando>());
}

// Hiding the window is not unloading it: the next reference returns the same window with its text.
TEST_F(Ventana, HidingItKeepsItsIncidents)
{
    auto *v = Ventanas::Obtener<frmImportando>();
    v->show();
    v->Anadir(QStringLiteral("uno\r\n"));
    v->hide();
    EXPECT_TRUE(Ventanas::Cargada<frmImportando>());
    EXPECT_EQ(Ventanas::Obtener<frmImportando>()->Incidencias(), QStringLiteral("uno\r\n"));
}

// No caption is cut off in any state. Each import's caption fits Label1 at its current width once
// wrapped. A screenshot is saved of the progress state.
TEST_F(Ventana, EveryTextShowsWhole)
{
    auto *v = Ventanas::Obtener<frmImportando>();
    v->show();
    EXPECT_EQ(TextosCortados(v), QStringList());
    // The longest captions wrap within the label.
    auto *label1 = Hijo<QLabel>(v, "Label1");
    for (const char *rotulo : {"Importando Usuarios y Cuentas Ordenante ...", "Importando Países...",
                               "Importando Oficinas QX...", "Importando Favoritos ..."}) {
        v->FijarRotulo(QString::fromUtf8(rotulo));
        EXPECT_LE(label1->heightForWidth(label1->width()), label1->height()) << rotulo;
    }
    Capturas::Guardar(v, "importando_en_curso");
    v->Finalizar();
    EXPECT_EQ(TextosCortados(v), QStringList());
    v->Interrumpir();
    EXPECT_EQ(TextosCortados(v), QStringList());
}

} // namespace
