// The report chooser and the beneficiaries report window: each button opens its window
// modally over the chooser, Esc closes only the window it is pressed in, the hover
// highlight, and the beneficiaries window's request and error message.
#include "ComunInformes.h"

#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "support/Capturas.h"
#include "reports/FrmInfBeneficiarios.h"
#include "reports/FrmInfOrdenes.h"
#include "reports/frmElegirInforme.h"
#include "support/Acciones.h"
#include "support/TextosEnteros.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The fixture makes a newly inserted user the current one. TearDown unloads the chooser and both
// report windows, so each test starts without them.
class Elegir : public PruebaInformes {
protected:
    void SetUp() override
    {
        PruebaInformes::SetUp();
        // The inserted user's id becomes the global current-user id seen by the windows under
        // test.
        Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("pepe"));
    }
    void TearDown() override
    {
        for (const char *n : {"frmElegirInforme", "FrmInfOrdenes", "FrmInfBeneficiarios"})
            Ventanas::Descargar(n);
        PruebaInformes::TearDown();
    }
    void Abrir()
    {
        w = Ventanas::Obtener<frmElegirInforme>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QPushButton *Boton(const char *n) const { return Hijo<QPushButton>(w, n); }
    // A QPointer becomes null once the window is destroyed, so the checks can accept either a
    // destroyed or a hidden chooser.
    QPointer<frmElegirInforme> w;
};

TEST_F(Elegir, EachButtonOpensItsWindowModallyAndEscClosesOnlyThatWindow)
{
    Abrir();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Informes"));
    // Sizes are given in twips at 15 per pixel: 4680/15 = 312 and 1500/15 = 100.
    EXPECT_EQ(w->size(), QSize(4680 / 15, 1500 / 15));
    EXPECT_EQ(Boton("cmdInformeOrdenes")->text(), QStringLiteral("Ver informe de Documentos"));
    EXPECT_EQ(Boton("cmdInformeBene")->text(), QStringLiteral("Ver informe de Beneficiarios"));
    EXPECT_EQ(TextosCortados(w), QStringList());
    Capturas::Guardar(w, "frmElegirInforme");
    const struct {
        const char *boton, *ventana;
    } casos[] = {{"cmdInformeOrdenes", "FrmInfOrdenes"}, {"cmdInformeBene", "FrmInfBeneficiarios"}};
    // Two passes check that each button opens its window again after that window was closed with
    // Esc.
    for (int vez = 0; vez < 2; ++vez)
        for (const auto &c : casos) {
            bool modal = false;
            {
                // Esc is pressed inside the opened window, so only that window should close while
                // the chooser stays.
                EsperaVentana espera(QString::fromLatin1(c.ventana), [&](QWidget *v) {
                    modal = v->isModal();
                    PulsarTecla(v, Qt::Key_Escape);
                });
                QTest::mouseClick(Boton(c.boton), Qt::LeftButton);
            }
            EXPECT_TRUE(modal) << c.ventana;
            // Back at the chooser, which stays open for another choice.
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(w->isVisible()) << c.ventana;
        }
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    // Esc on the chooser itself closes it at the end.
    PulsarTecla(w, Qt::Key_Escape);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(Elegir, AButtonShowsItsBorderWhileThePointerIsOverIt)
{
    Abrir();
    for (const char *n : {"cmdInformeOrdenes", "cmdInformeBene"}) {
        QPushButton *b = Boton(n);
        // On a real display the pointer may already stand over a button: it leaves first.
        QEvent antes(QEvent::Leave);
        QCoreApplication::sendEvent(b, &antes);
        EXPECT_TRUE(b->isFlat()) << n;
        // Enter turns the button non-flat, so its border shows; Leave makes it flat again.
        QEvent entra(QEvent::Enter);
        QCoreApplication::sendEvent(b, &entra);
        EXPECT_FALSE(b->isFlat()) << n;
        QEvent sale(QEvent::Leave);
        QCoreApplication::sendEvent(b, &sale);
        EXPECT_TRUE(b->isFlat()) << n;
    }
}

// The fixture for the beneficiaries window unloads that window on TearDown.
class VentanaBeneficiarios : public PruebaInformes {
protected:
    void TearDown() override
    {
        Ventanas::Descargar("FrmInfBeneficiarios");
        PruebaInformes::TearDown();
    }
    void Abrir()
    {
        w = Ventanas::Obtener<FrmInfBeneficiarios>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QPointer<FrmInfBeneficiarios> w;
};

TEST_F(VentanaBeneficiarios, AceptarAsksForTheChosenOrderAndStaysOpen)
{
    // The two rows sort in opposite orders: A1, B2 follows the CIFs, while B2, A1 follows the
    // names ANA, ZOE. Each choice therefore gives a distinct result.
    gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre) VALUES ('B2', 'ANA'),"
                                       " ('A1', 'ZOE')"));
    Abrir();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Beneficiarios"));
    // 4740/15 = 316 and 2220/15 = 148 pixels.
    EXPECT_EQ(w->size(), QSize(4740 / 15, 2220 / 15));
    EXPECT_TRUE(Hijo<QRadioButton>(w, "OptOrdenacion", 0)->isChecked());
    EXPECT_EQ(TextosCortados(w), QStringList());
    Capturas::Guardar(w, "FrmInfBeneficiarios");

    QTest::mouseClick(Hijo<QPushButton>(w, "CmdAceptar"), Qt::LeftButton);
    // The first option is checked on opening, and it yields A1 before B2.
    EXPECT_EQ(Textos(Mostrado(), "Field11"), (QStringList{"A1", "B2"}));
    Hijo<QRadioButton>(w, "OptOrdenacion", 1)->click();
    QTest::mouseClick(Hijo<QPushButton>(w, "CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(Textos(Mostrado(), "Field11"), (QStringList{"B2", "A1"}));
    // After two requests the window is still shown, ready for another.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(VentanaBeneficiarios, AReportThatFailsIsToldWithItsSource)
{
    Abrir();
    // The table is renamed after the window has opened, so only the report's query fails.
    gConexion().Execute(QStringLiteral("ALTER TABLE Beneficiarios RENAME TO Fuera"));
    QTest::mouseClick(Hijo<QPushButton>(w, "CmdAceptar"), Qt::LeftButton);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("Error de Impresión.\nNº: 3001. no such table: Beneficiarios.  CInformes.InfBeneficiariosActRpt "));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Critico);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Beneficiarios"));
    // Cancelar closes the window, leaving it either destroyed or hidden.
    QTest::mouseClick(Hijo<QPushButton>(w, "CmdCancelar"), Qt::LeftButton);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

} // namespace
