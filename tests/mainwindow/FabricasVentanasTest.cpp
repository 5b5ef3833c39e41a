// The registry through which the main window reaches windows of later subsystems, and the
// inactivity timer helper of the long operations.
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/TemporizadorInactividad.h"
#include "mainwindow/frmKesmo.h"
#include "support/Dobles.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts from reset doubles and globals; the owner's caption is what the "not available"
// message must carry.
class Fabricas : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dobles::Reiniciar();
        Globals::g = CGlobales{};
        dueno.setWindowTitle(QStringLiteral("Lirvane - Pepe"));
    }
    // The registry lives beyond each test, so both names are unregistered by passing an empty
    // function.
    void TearDown() override
    {
        FabricasVentanas::Registrar(QStringLiteral("FrmPrueba"), nullptr);
        FabricasVentanas::RegistrarOrden(QStringLiteral("mnuPrueba"), nullptr);
    }
    QWidget dueno;
};

// With nothing registered, Crear returns null and Ejecutar false, and each shows one informational
// message with only an Aceptar button, two in all.
TEST_F(Fabricas, SinFabricaDiceQueNoEstaDisponibleConElTituloDeLaVentana)
{
    EXPECT_FALSE(FabricasVentanas::Registrada(QStringLiteral("FrmPrueba")));
    EXPECT_EQ(FabricasVentanas::Crear(QStringLiteral("FrmPrueba"), &dueno), nullptr);
    EXPECT_FALSE(FabricasVentanas::Ejecutar(QStringLiteral("mnuPrueba"), &dueno));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 2);
    for (const auto &m : Dobles::Dialogos().mostrados) {
        EXPECT_EQ(m.texto, QStringLiteral("Esta función no está disponible todavía."));
        EXPECT_EQ(m.titulo, QStringLiteral("Lirvane - Pepe"));
        EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
        EXPECT_EQ(m.botones, Dlg::Botones::Aceptar);
    }
}

// A registered factory's own dialog is returned, and the order function receives the owner passed
// to Ejecutar; neither shows a message.
TEST_F(Fabricas, LaFabricaRegistradaHaceLaVentanaYLaOrdenSeEjecuta)
{
    QPointer<QDialog> hecha;
    FabricasVentanas::Registrar(QStringLiteral("FrmPrueba"), [&] { return hecha = new QDialog(&dueno); });
    QWidget *recibida = nullptr;
    FabricasVentanas::RegistrarOrden(QStringLiteral("mnuPrueba"), [&](QWidget *p) { recibida = p; });

    EXPECT_TRUE(FabricasVentanas::Registrada(QStringLiteral("FrmPrueba")));
    QDialog *d = FabricasVentanas::Crear(QStringLiteral("FrmPrueba"), &dueno);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(d, hecha.data());
    EXPECT_TRUE(FabricasVentanas::Ejecutar(QStringLiteral("mnuPrueba"), &dueno));
    EXPECT_EQ(recibida, &dueno);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    // An empty function takes the registration away again.
    FabricasVentanas::Registrar(QStringLiteral("FrmPrueba"), nullptr);
    EXPECT_EQ(FabricasVentanas::Crear(QStringLiteral("FrmPrueba"), &dueno), nullptr);
}

// Works on the inactivity timer owned by the main window, which is unloaded and the globals reset
// afterwards.
class Temporizador : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::g = CGlobales{};
        principal = Ventanas::Obtener<frmKesmo>();
        tmr = principal->TmrInactividad();
    }
    void TearDown() override
    {
        Ventanas::Descargar<frmKesmo>();
        Globals::g = CGlobales{};
    }
    frmKesmo *principal = nullptr;
    QTimer *tmr = nullptr;
};

// Parar always stops the timer and zeroes the count; Reanudar zeroes it again but restarts the
// timer only when a limit above zero is set.
TEST_F(Temporizador, ParaConLaCuentaACeroYVuelveSoloConLimite)
{
    const struct {
        long limite;
        bool corriendoTras;
    } casos[] = {{0, false}, {1, true}, {30, true}};
    for (const auto &c : casos) {
        Globals::g.glngMinutosInactividad = c.limite;
        Globals::g.glngContadorInactividad = 3;
        tmr->start();
        TemporizadorInactividad::Parar();
        EXPECT_FALSE(tmr->isActive()) << c.limite;
        EXPECT_EQ(Globals::g.glngContadorInactividad, 0) << c.limite;
        Globals::g.glngContadorInactividad = 2; // ticks are not counted meanwhile, but be sure
        TemporizadorInactividad::Reanudar();
        EXPECT_EQ(tmr->isActive(), c.corriendoTras) << c.limite;
        EXPECT_EQ(Globals::g.glngContadorInactividad, 0) << c.limite;
    }
}

// A Pausa stops the timer for the block it lives in and restarts it on leaving, here with a
// five-minute limit.
TEST_F(Temporizador, LaPausaCubreSuAmbito)
{
    Globals::g.glngMinutosInactividad = 5;
    tmr->start();
    {
        TemporizadorInactividad::Pausa pausa;
        EXPECT_FALSE(tmr->isActive());
    }
    EXPECT_TRUE(tmr->isActive());
}

// With no main window loaded, both calls still zero the count.
TEST(TemporizadorSinPrincipal, SoloPoneLaCuentaACero)
{
    Globals::g = CGlobales{};
    Globals::g.glngMinutosInactividad = 5;
    Globals::g.glngContadorInactividad = 4;
    TemporizadorInactividad::Parar();
    EXPECT_EQ(Globals::g.glngContadorInactividad, 0);
    Globals::g.glngContadorInactividad = 4;
    TemporizadorInactividad::Reanudar();
    EXPECT_EQ(Globals::g.glngContadorInactividad, 0);
    Globals::g = CGlobales{};
}

} // namespace
