// The main window opens the beneficiary window from its toolbar and from its menu:
// modal, loaded afresh at every opening, released when closed.
#include "beneficiaries/FrmMtoBeneficiarios.h"
#include "core/Ventanas.h"
#include "mainwindow/frmKesmo.h"
#include "platform/vaSpread.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/Instalado.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The bool parameter picks the opening route: true for the toolbar button, false for the menu
// action.
class AperturaBeneficiarios : public PruebaInstalada, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
        // Leaves the country list empty, so each load of the window is expected to show one
        // dialog.
        QuitarPaises();
    }
    void TearDown() override
    {
        // Unloads any beneficiary window still loaded and runs deferred deletions, so the next
        // test starts with none.
        Ventanas::Descargar<FrmMtoBeneficiarios>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaInstalada::TearDown();
    }
    frmKesmo *principal = nullptr;
};

TEST_P(AperturaBeneficiarios, ModalYCargadaEnCadaApertura)
{
    QAction *orden = GetParam() ? principal->Boton(QStringLiteral("BENEFICIARIOS"))
                                : principal->Accion(QStringLiteral("mnuHerram_Mante_Beneficiarios"));
    ASSERT_NE(orden, nullptr);
    // Two openings show that the window is loaded afresh each time and released after it closes.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        bool modal = false;
        QString titulo;
        int filas = -1;
        {
            // The callback runs while the modal window is open; Escape closes it so that trigger()
            // can return.
            EsperaVentana espera(QStringLiteral("FrmMtoBeneficiarios"), [&](QWidget *w) {
                modal = w->isModal();
                titulo = w->windowTitle();
                filas = w->findChild<vaSpread *>(QStringLiteral("sprBeneficiarios"))->MaxRows();
                QTest::keyClick(w, Qt::Key_Escape);
            });
            orden->trigger();
        }
        // Deferred deletions run before Cargada is checked, so a closed window is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(modal);
        EXPECT_EQ(titulo, QStringLiteral("Mantenimiento de Beneficiarios"));
        // The dialog count grows by one per opening, proving the load runs each time.
        EXPECT_EQ(filas, 0);
        // A fresh installation has no countries yet: said at each load.
        EXPECT_EQ(Dobles::Dialogos().mostrados.size(), vez);
        EXPECT_FALSE(Ventanas::Cargada<FrmMtoBeneficiarios>());
    }
}

INSTANTIATE_TEST_SUITE_P(Principal, AperturaBeneficiarios, ::testing::Values(false, true),
                         [](const auto &i) { return std::string(i.param ? "DesdeLaBarra" : "DesdeElMenu"); });

} // namespace
