// The main window's frame: banner, status bars, the pane beside the splitter and the
// delayed re-layout.
#include "support/Capturas.h"
#include "GifPrueba.h"
#include "mainwindow/frmKesmo.h"
#include "platform/CarpetaAplicacion.h"
#include "platform/Temporizadores.h"
#include "support/Instalado.h"
#include "support/TextosEnteros.h"

#include <QLabel>
#include <QMovie>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class MarcoPrincipal : public PruebaInstalada, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        CarpetaAplicacion::Fijar(aplicacion.path());
        if (GetParam()) {
            ASSERT_TRUE(GifPrueba::Escribir(aplicacion.filePath(QStringLiteral("qxend.gif"))));
        }
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
        principal->resize(1000, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
    }
    void TearDown() override
    {
        CarpetaAplicacion::Fijar(QString());
        Temporizadores::FijarEscala(1.0);
        PruebaInstalada::TearDown();
    }
    template <class W>
    W *Hijo(const char *nombre) const
    {
        return principal->findChild<W *>(QString::fromLatin1(nombre));
    }
    // A control's left and right edges in the window's coordinates.
    std::pair<int, int> Bordes(QWidget *w) const
    {
        const QPoint izquierda = w->mapTo(principal, QPoint(0, 0));
        return {izquierda.x(), izquierda.x() + w->width()};
    }

    QTemporaryDir aplicacion;
    frmKesmo *principal = nullptr;
};

TEST_P(MarcoPrincipal, BannerAtTheTopRightOnlyWhenItsPictureIsThere)
{
    auto *banner = Hijo<QLabel>("Gif89");
    auto *barra = Hijo<QToolBar>("tbrBarra");
    auto *panel = Hijo<QWidget>("picVarios");
    ASSERT_TRUE(banner && barra && panel);
    QCoreApplication::processEvents();
    EXPECT_EQ(banner->isVisible(), GetParam());
    if (GetParam()) {
        ASSERT_NE(banner->movie(), nullptr);
        EXPECT_EQ(banner->movie()->state(), QMovie::Running);
        // The toolbar ends where the banner begins; the banner ends where the pane ends.
        EXPECT_LE(Bordes(barra).second, Bordes(banner).first);
        EXPECT_EQ(Bordes(banner).second, Bordes(panel).second);
        Capturas::Guardar(principal, "Principal_ConBanner");
    } else {
        EXPECT_EQ(Bordes(barra).first, 0);
        EXPECT_EQ(Bordes(barra).second, principal->centralWidget()->width());
        Capturas::Guardar(principal, "Principal_SinBanner");
    }
    EXPECT_EQ(TextosCortados(principal), QStringList());
}

TEST_P(MarcoPrincipal, ThinRuleAboveTheStatusBarAndHiddenLabels)
{
    auto *regla = Hijo<QStatusBar>("StatusBar2");
    auto *estado = Hijo<QStatusBar>("stbCobros");
    ASSERT_TRUE(regla && estado);
    EXPECT_EQ(regla->height(), 2);
    EXPECT_LE(regla->mapTo(principal, QPoint(0, regla->height())).y(), estado->mapTo(principal, QPoint(0, 0)).y());
    for (const char *oculta : {"lblMemo", "lblMoneda"}) {
        auto *l = Hijo<QLabel>(oculta);
        ASSERT_NE(l, nullptr) << oculta;
        EXPECT_FALSE(l->isVisible()) << oculta;
    }
    EXPECT_EQ(Hijo<QLabel>("lblMemo")->text(), QStringLiteral("Remesas"));
}

TEST_P(MarcoPrincipal, ThePaneKeepsAThousandTwipsAndTheColumnsAreLaidOutAgainOnce)
{
    auto *panel = Hijo<QWidget>("picVarios");
    auto *separador = Hijo<QSplitter>("fraResize");
    auto *tmrResize = Hijo<QTimer>("tmrResize");
    ASSERT_TRUE(panel && separador && tmrResize);

    // The splitter dragged to the far right leaves the pane its minimum.
    separador->setSizes({5000, 0});
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->width(), 1000 / 15);
    // A window made narrower than that keeps room for it.
    principal->resize(40, 600);
    QCoreApplication::processEvents();
    EXPECT_GE(panel->width(), 1000 / 15);
    EXPECT_GT(principal->width(), 40);

    // Each resize starts the timer; its one tick stops it. Counted by its ticks, not by
    // looking at it right after the resize: on a busy machine the tick may come first.
    tmrResize->stop();
    QSignalSpy ticks(tmrResize, &QTimer::timeout);
    principal->resize(900, 650);
    QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 1, 2000);
    EXPECT_FALSE(tmrResize->isActive());
    QTest::qWait(3 * tmrResize->interval());
    EXPECT_EQ(ticks.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Banner, MarcoPrincipal, ::testing::Values(false, true),
                         [](const auto &i) { return std::string(i.param ? "ConGif" : "SinGif"); });

} // namespace
