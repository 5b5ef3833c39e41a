// The main window reaches the windows of the reports once they are registered: its menu
// items and tool bar button open them, modally, instead of the "not available" notice.
#include "core/Ventanas.h"
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/NodosArbol.h"
#include "mainwindow/Subsistemas.h"
#include "mainwindow/frmKesmo.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/GeneradorRemesas.h"
#include "support/Instalado.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The fixture registers the report windows, opens the main window and resets the test doubles.
// TearDown passes nullptr for each of the four window names it registered, so later tests do not
// inherit those factories.
class RegistroInformes : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        Subsistemas::RegistrarInformes();
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
        // Resetting after the main window has opened keeps anything recorded during start-up out
        // of the later check that no dialog was shown.
        Dobles::Reiniciar();
    }
    void TearDown() override
    {
        // The four names match the four windows the cases below open.
        for (const char *n : {FabricasVentanas::kFrmConsultaLog, FabricasVentanas::kFrmInfOrdenes,
                              FabricasVentanas::kFrmInfBeneficiarios, FabricasVentanas::kFrmElegirInforme})
            FabricasVentanas::Registrar(QString::fromLatin1(n), nullptr);
        PruebaInstalada::TearDown();
    }
    frmKesmo *principal = nullptr;
};

TEST_F(RegistroInformes, TheMenuItemsAndTheToolBarButtonOpenTheirWindows)
{
    // The tool bar's Informes button needs a list with rows: a product with a remittance.
    Generador::Remesa r;
    r.descripcion = QStringLiteral("Enero");
    r.tipo = QStringLiteral("1");
    Generador::InsertarRemesa(r);
    // Clicking the node keyed NT at the centre of its visual rect selects it through the viewport,
    // as a user would, so its list holds the inserted remittance.
    QTreeWidget *arbol = principal->tvwDatos();
    QTreeWidgetItem *nodo = NodosArbol::NodoDeClave(arbol, QStringLiteral("NT"));
    ASSERT_NE(nodo, nullptr);
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(nodo).center());

    // Each case pairs the object name of the expected window with the action that should open it.
    const struct {
        const char *ventana;
        std::function<void()> orden;
    } casos[] = {
        {"FrmConsultaLog", [this] { principal->Accion(QStringLiteral("mnuHerram_ConsultaLog"))->trigger(); }},
        {"FrmInfOrdenes", [this] { principal->Accion(QStringLiteral("mnuHerram_Informes_Ordenes"))->trigger(); }},
        {"FrmInfBeneficiarios", [this] { principal->Accion(QStringLiteral("mnuHerram_Informes_Benef"))->trigger(); }},
        {"frmElegirInforme", [this] { principal->Boton(QStringLiteral("INFORMES"))->trigger(); }},
    };
    for (const auto &c : casos) {
        bool modal = false;
        {
            // The callback gets the window that appeared, records whether it is modal and closes
            // it; the inner block ends espera's lifetime before the checks.
            EsperaVentana espera(QString::fromLatin1(c.ventana), [&](QWidget *w) {
                modal = w->isModal();
                // Closing it from the callback lets the triggering call return when the window
                // runs modally.
                static_cast<QDialog *>(w)->close();
            });
            c.orden();
        }
        EXPECT_TRUE(modal) << c.ventana;
        // An empty dialog record means the action opened its window rather than showing a message.
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << c.ventana;
    }
}

} // namespace
