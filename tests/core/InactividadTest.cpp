/*
 * Tests the inactivity control. Tick counts timer ticks against the limit in
 * glngMinutosInactividad, goes back to 0 when activity was seen, and shortens the interval before
 * the last tick. On reaching the limit it shows the FrmCerrarApp countdown. MostrarCuentaAtras
 * shows 00:30 down to 00:02 and returns true when the countdown runs out, or false on Cancelar.
 * The mouse hook marks activity only when it is installed with a non-zero limit. The fixture
 * resets the doubles and globals and scales time down; TearDown undoes the scale and the hook so
 * no state reaches the next test.
 */
#include "core/FrmCerrarApp.h"
#include "core/Globals.h"
#include "core/Inactividad.h"
#include "core/Ventanas.h"
#include "platform/Temporizadores.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/TextosEnteros.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class InactividadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dobles::Reiniciar();
        Globals::g = CGlobales{};
        // At this scale the thirty-second countdown runs in about 60 ms.
        Temporizadores::FijarEscala(0.002); // a second lasts 2 ms
    }
    void TearDown() override
    {
        Temporizadores::FijarEscala(1.0);
        // Removes the mouse hook even when a test failed before removing it.
        modCapturar::QuitarHookRaton(1);
    }
};

TEST_F(InactividadTest, CountdownShowsThirtyToTwoThenOrdersTheClose)
{
    QStringList vistos;
    {
        // Records the first text and then every TiempoCambiado text. Nothing is clicked, so the
        // countdown runs out on its own.
        EsperaVentana cuentaAtras(
            "FrmCerrarApp",
            [&](QWidget *w) {
                auto *cuenta = static_cast<FrmCerrarApp *>(w);
                EXPECT_EQ(TextosCortados(cuenta), QStringList());
                vistos << cuenta->TiempoMostrado();
                QObject::connect(cuenta, &FrmCerrarApp::TiempoCambiado, [&](const QString &t) { vistos << t; });
            },
            1, EsperaVentana::Tras::Dejar);
        EXPECT_TRUE(Inactividad::MostrarCuentaAtras());
    }
    // -1 marks that the close has been ordered.
    EXPECT_EQ(Globals::g.glngContadorInactividad, -1);
    // The 29 texts are 00:30 plus 28 changes down to 00:02.
    ASSERT_EQ(vistos.size(), 29);
    EXPECT_EQ(vistos.first(), QStringLiteral("00:30"));
    EXPECT_EQ(vistos[1], QStringLiteral("00:29"));
    EXPECT_EQ(vistos.last(), QStringLiteral("00:02"));
    EXPECT_FALSE(Ventanas::Cargada<FrmCerrarApp>());
}

TEST_F(InactividadTest, CancelKeepsTheApplicationOpen)
{
    Globals::g.glngContadorInactividad = 3;
    Globals::g.gblnActividad = true;
    EsperaVentana cuentaAtras("FrmCerrarApp", [](QWidget *w) {
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    // Cancelar returns false, sets the counter to 0 and clears the activity flag.
    EXPECT_FALSE(Inactividad::MostrarCuentaAtras());
    EXPECT_EQ(Globals::g.glngContadorInactividad, 0);
    EXPECT_FALSE(Globals::g.gblnActividad);
}

TEST_F(InactividadTest, TicksCountResetOnActivityAndShortenTheLastInterval)
{
    auto &g = Globals::g;
    QTimer t;
    t.setInterval(50000);

    // A limit of 0 turns the control off, so ticks leave the counter at 0.
    g.glngMinutosInactividad = 0; // no control: nothing counts
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Inactividad::Tick(&t, Inactividad::Ventana::Principal));
    EXPECT_EQ(g.glngContadorInactividad, 0);

    g.glngMinutosInactividad = 4;
    EXPECT_FALSE(Inactividad::Tick(&t, Inactividad::Ventana::Principal));
    EXPECT_EQ(g.glngContadorInactividad, 1);
    g.gblnActividad = true; // a key was pressed
    EXPECT_FALSE(Inactividad::Tick(&t, Inactividad::Ventana::Principal));
    EXPECT_EQ(g.glngContadorInactividad, 0);
    EXPECT_FALSE(g.gblnActividad);
    EXPECT_EQ(t.interval(), 50000);
    EXPECT_FALSE(Inactividad::Tick(&t, Inactividad::Ventana::Principal));
    EXPECT_FALSE(Inactividad::Tick(&t, Inactividad::Ventana::Principal));
    EXPECT_EQ(t.interval(), 50000);
    // With limit 4, the counter goes 0→1, 2, 3 across these ticks. At 3 only one tick is left, so
    // the interval becomes the scaled Intervalo(32700).
    EXPECT_FALSE(Inactividad::Tick(&t, Inactividad::Ventana::Principal));
    EXPECT_EQ(t.interval(), Temporizadores::Intervalo(32700)); // one tick left

    // Reaching the limit with activity seen resets instead of counting down.
    g.gblnActividad = true;
    // At the limit, activity resets the counter instead of showing FrmCerrarApp.
    EXPECT_FALSE(Inactividad::Tick(&t, Inactividad::Ventana::Principal));
    EXPECT_EQ(g.glngContadorInactividad, 0);
    EXPECT_FALSE(Ventanas::Cargada<FrmCerrarApp>());
}

TEST_F(InactividadTest, LimitReachedWithoutActivityShowsTheCountdown)
{
    auto &g = Globals::g;
    g.glngMinutosInactividad = 1;
    QTimer t;
    t.setInterval(60000);
    // The timer is running here, so the test can check that Tick leaves it active after Cancelar.
    t.start();
    {
        EsperaVentana cuentaAtras("FrmCerrarApp", [](QWidget *w) {
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        });
        EXPECT_FALSE(Inactividad::Tick(&t, Inactividad::Ventana::Logon));
    }
    EXPECT_TRUE(t.isActive()); // enabled again after a cancelled countdown
    EXPECT_EQ(g.glngContadorInactividad, 0);
    // Back at 0 with a limit of 1, one tick is left: the last step shortens the interval.
    EXPECT_EQ(t.interval(), Temporizadores::Intervalo(32700));

    // With no click, this countdown runs out: Tick returns true, sets the counter to -1 and stops
    // the timer.
    EXPECT_TRUE(Inactividad::Tick(&t, Inactividad::Ventana::Logon)); // runs out: close
    EXPECT_EQ(g.glngContadorInactividad, -1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(InactividadTest, AnyMouseEventMarksActivityOnlyWithALimit)
{
    auto &g = Globals::g;
    QWidget w;
    w.show();
    const auto mover = [&] {
        QMouseEvent ev(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &ev);
    };
    // Installing with 0 installs nothing, so the mouse move keeps the counter at 4.
    modCapturar::InstalarHookRaton(0);
    EXPECT_FALSE(modCapturar::HookInstalado());
    g.glngContadorInactividad = 4;
    mover();
    EXPECT_EQ(g.glngContadorInactividad, 4);

    // Once installed, a mouse move on any widget sets the counter to 0 and raises gblnActividad.
    modCapturar::InstalarHookRaton(5);
    EXPECT_TRUE(modCapturar::HookInstalado());
    mover();
    EXPECT_EQ(g.glngContadorInactividad, 0);
    EXPECT_TRUE(g.gblnActividad);
    modCapturar::QuitarHookRaton(5);
    EXPECT_FALSE(modCapturar::HookInstalado());
}

} // namespace
