// The main window's command for the ordering-party window: opened modally with the
// valid-accounts list, or not at all without one.
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/frmLogon.h"
#include "mainwindow/frmKesmo.h"
#include "reference/frmMantenimientoOrdenantes.h"
#include "support/Dobles.h"
#include "support/Acciones.h"
#include "support/Instalado.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// One way of triggering the command: the case name, whether the toolbar key or the menu item is
// used, and whether the valid-accounts file name is cleared first.
struct CasoApertura {
    const char *nombre;
    bool desdeBarra;      // the toolbar key "ORDENANTES", else the menu item
    bool sinFichero;      // no valid-accounts file configured
};

class AperturaOrdenantes : public PruebaInstalada, public ::testing::WithParamInterface<CasoApertura> {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
    }
    void TearDown() override
    {
        // Unloads any frmMantenimientoOrdenantes and flushes deferred deletes before the base
        // teardown, so the next case starts with no instance loaded.
        Ventanas::Descargar<frmMantenimientoOrdenantes>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaInstalada::TearDown();
    }
    frmKesmo *principal = nullptr;
};

TEST_P(AperturaOrdenantes, OpensModallyOnlyWithTheValidAccountsList)
{
    const CasoApertura &c = GetParam();
    if (c.sinFichero)
        Globals::g.gstrFicheroCuentasValidas.clear();
    QString lista;
    bool modal = false;
    // The window waiter is only set up when the window is expected to open. Its callback records
    // the accounts list and the modality, then Escape closes the window.
    std::optional<EsperaVentana> ventana;
    if (!c.sinFichero)
        ventana.emplace("frmMantenimientoOrdenantes", [&](QWidget *w) {
            lista = static_cast<frmMantenimientoOrdenantes *>(w)->strAuxCuentas();
            modal = w->isModal();
            QTest::keyClick(w, Qt::Key_Escape);
        });
    QAction *orden = c.desdeBarra ? principal->Boton(QStringLiteral("ORDENANTES"))
                                  : principal->Accion(QStringLiteral("mnuHerram_Mante_Ordenantes"));
    orden->trigger();
    // Flushing deferred deletes lets the Cargada check at the end see the closed window as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (c.sinFichero) {
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
                  QStringLiteral("No se ha definido un ini para la comprobación de cuentas Validas"));
        EXPECT_TRUE(lista.isEmpty());
    } else {
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        // Each account is followed by "~", including the last one.
        EXPECT_EQ(lista, QStringLiteral("100~200~300~"));
        EXPECT_TRUE(modal);
    }
    // Closed or never opened, no instance is left behind.
    EXPECT_FALSE(Ventanas::Cargada<frmMantenimientoOrdenantes>());
}

INSTANTIATE_TEST_SUITE_P(Principal, AperturaOrdenantes,
                         ::testing::Values(CasoApertura{"DesdeElMenu", false, false},
                                           CasoApertura{"DesdeLaBarra", true, false},
                                           CasoApertura{"SinFicheroNoSeAbre", false, true}),
                         [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
