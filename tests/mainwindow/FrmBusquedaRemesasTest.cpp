// The remittance find window over a main window whose remittance list is filled by hand,
// offscreen, under Spanish regional settings.
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "support/Capturas.h"
#include "mainwindow/FrmBusquedaRemesas.h"
#include "mainwindow/frmKesmo.h"
#include "platform/vaSpread.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"
#include "support/TextosEnteros.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row put into the remittance list: its description and its amount in cents.
struct Remesa {
    const char *descripcion;
    qint64 centimos;
};

class BusquedaRemesas : public ::testing::Test {
protected:
    // Each test starts from reset doubles and default globals, then takes the main window and
    // shapes grid 0 with six columns. Column 4 holds a number with two decimals and column 6 a
    // whole number. The four rows hold 123450, 123400, 0 and 99 cents.
    void SetUp() override
    {
        Dobles::Reiniciar();
        Globals::g = CGlobales{};
        principal = Ventanas::Obtener<frmKesmo>();
        vaSpread *g = principal->sprGrid(0);
        g->SetMaxCols(6);
        g->SetTipoColumna(4, vaSpread::TipoCelda::Numero, 2);
        g->SetTipoColumna(6, vaSpread::TipoCelda::Numero, 0);
        Llenar({{"Enero", 123450}, {"Febrero", 123400}, {"Pago de enero", 0}, {"Marzo", 99}});
    }
    // The find window is unloaded before the main window whose grid it searches.
    void TearDown() override
    {
        Ventanas::Descargar<FrmBusquedaRemesas>();
        Ventanas::Descargar<frmKesmo>();
    }

    // Setting the row count to 0 empties the grid first. Each entry then becomes a row with its
    // description in column 2, its cents in column 4 and the row's own number in column 6.
    void Llenar(const QList<Remesa> &remesas)
    {
        vaSpread *g = principal->sprGrid(0);
        g->SetMaxRows(0);
        for (const Remesa &r : remesas) {
            const int fila = g->AgregarFila();
            g->SetText(2, fila, QString::fromUtf8(r.descripcion));
            g->SetNumero(4, fila, r.centimos);
            g->SetNumero(6, fila, fila);
        }
    }
    // The window comes from the single-instance registry and is shown. The wait until it is
    // exposed lets key clicks reach it.
    FrmBusquedaRemesas *Abrir()
    {
        auto *w = Ventanas::Obtener<FrmBusquedaRemesas>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    // Chooses the field by typing its first letter into the box reached with Tab, whose
    // text is then all highlighted, as the user does.
    static void Elegir(QComboBox *cbo, Qt::Key letra)
    {
        cbo->setFocus(Qt::TabFocusReason);
        cbo->lineEdit()->selectAll();
        QTest::keyClick(cbo, letra);
    }
    // Any letter other than 'I' chooses the description field.
    void Buscar(FrmBusquedaRemesas *w, char letraCampo, const QString &texto)
    {
        Elegir(w->CboCampos(), letraCampo == 'I' ? Qt::Key_I : Qt::Key_D);
        w->txtBuscar()->setText(texto);
        w->CmdBuscar()->click();
    }
    QList<int> Marcadas() const { return principal->sprGrid(0)->FilasMarcadas(); }

    frmKesmo *principal = nullptr;

private:
    // Held as a member so the Spanish regional settings are in force from fixture construction,
    // before SetUp, until after TearDown. The amounts are typed and kept with comma decimals.
    LocaleEspanol mLocale;
};

// One successful find: the field letter, the typed text, the grid row and column expected, and the
// text the main window keeps.
struct CasoBusqueda {
    const char *nombre;
    char campo;
    const char *texto;
    int fila;
    int columna;
    const char *buscado; // as the main window keeps it for find-next
};

class BusquedaEncontrada : public BusquedaRemesas, public ::testing::WithParamInterface<CasoBusqueda> {};

// A hit marks only the found row and records row, column and text in the main window. It also sets
// both find flags and unloads the find window.
TEST_P(BusquedaEncontrada, MarcaLaFilaDejaLaBusquedaYSeCierra)
{
    const CasoBusqueda &c = GetParam();
    QPointer<FrmBusquedaRemesas> w = Abrir();
    Buscar(w, c.campo, QString::fromUtf8(c.texto));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Marcadas(), QList<int>{c.fila});
    EXPECT_EQ(principal->lngRowSelRem(), c.fila);
    EXPECT_EQ(principal->ColElegida(), c.columna);
    EXPECT_EQ(principal->strBusqueda(), QString::fromUtf8(c.buscado));
    EXPECT_TRUE(principal->blnBusqueda());
    EXPECT_TRUE(Globals::g.gblnRemesaEncontrada);
    EXPECT_FALSE(Ventanas::Cargada<FrmBusquedaRemesas>());
}

// Description finds ignore case and keep a leading blank, so " enero" passes Enero, which does not
// contain it, and hits row 3. Amounts are rewritten before the search: "1234,5" becomes 1.234,50
// and hits row 1. "1234" becomes 1.234,00 and hits row 2, not row 1. "abc" becomes 0 and hits row
// 3.
INSTANTIATE_TEST_SUITE_P(
    Casos, BusquedaEncontrada,
    ::testing::Values(CasoBusqueda{"ContieneSinMirarMayusculas", 'D', "ene", 1, 2, "ene"},
                      CasoBusqueda{"ElBlancoDelanteEsParteDelTexto", 'D', " enero", 3, 2, " enero"},
                      CasoBusqueda{"ImporteConUnDecimal", 'I', "1234,5", 1, 4, "1.234,50"},
                      CasoBusqueda{"ImporteEnteroNoEncuentraLosCentimos", 'I', "1234", 2, 4, "1.234,00"},
                      CasoBusqueda{"TextoQueNoEsNumeroBuscaCero", 'I', "abc", 3, 4, "0"},
                      CasoBusqueda{"CentimosSueltos", 'I', "0,99", 4, 4, "0,99"}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(BusquedaRemesas, CadaAperturaEmpiezaEnDescripcionConLaCajaVacia)
{
    Globals::g.gblnRemesaEncontrada = true; // left by an earlier find
    QPointer<FrmBusquedaRemesas> w = Abrir();
    // Opening the window clears the found flag left from before.
    EXPECT_FALSE(Globals::g.gblnRemesaEncontrada);
    EXPECT_EQ(w->windowTitle(), LoadResString(10125));
    EXPECT_EQ(w->CboCampos()->currentText(), QStringLiteral("Descripción"));
    EXPECT_EQ(w->COL_ELEGIDA(), 2);
    EXPECT_EQ(w->txtBuscar()->maxLength(), 50);
    // "7" searched as an amount matches none of the four rows, so the window stays open with
    // column 4 still chosen.
    Buscar(w, 'I', QStringLiteral("7"));
    ASSERT_TRUE(w); // nothing found: still open
    EXPECT_EQ(w->COL_ELEGIDA(), 4);
    w->CmdCancelar()->click();
    EXPECT_FALSE(Ventanas::Cargada<FrmBusquedaRemesas>());

    // A second opening starts over, with description, column 2 and an empty box.
    QPointer<FrmBusquedaRemesas> otra = Abrir();
    EXPECT_EQ(otra->CboCampos()->currentText(), QStringLiteral("Descripción"));
    EXPECT_EQ(otra->COL_ELEGIDA(), 2);
    EXPECT_EQ(otra->txtBuscar()->text(), QString());
}

TEST_F(BusquedaRemesas, TextoEnBlancoPideTextoYSeQuedaAbierta)
{
    QPointer<FrmBusquedaRemesas> w = Abrir();
    // A text of blanks only counts as no text. The window asks for some, stays open, and no find
    // is recorded in the main window.
    Buscar(w, 'D', QStringLiteral("   "));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Indique texto a buscar."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(10125));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    ASSERT_TRUE(w);
    EXPECT_FALSE(principal->blnBusqueda());
}

TEST_F(BusquedaRemesas, SinCoincidenciaAvisaNoDejaFilaMarcadaYSeQuedaAbiertaConElTexto)
{
    // Row 2 is marked before the find. A miss unmarks it, shows the not-found message, keeps the
    // typed text, and leaves the chosen column at 0.
    principal->sprGrid(0)->SetSelModeSelected(2, true);
    QPointer<FrmBusquedaRemesas> w = Abrir();
    Buscar(w, 'D', QStringLiteral("abril"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10751));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(10752));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtBuscar()->text(), QStringLiteral("abril"));
    EXPECT_EQ(Marcadas(), QList<int>());
    EXPECT_FALSE(principal->blnBusqueda());
    EXPECT_EQ(principal->ColElegida(), 0);
}

TEST_F(BusquedaRemesas, IntroEnLaCajaBusca)
{
    QPointer<FrmBusquedaRemesas> w = Abrir();
    w->txtBuscar()->setFocus();
    QTest::keyClicks(w->txtBuscar(), QStringLiteral("marzo"));
    QTest::keyClick(w->txtBuscar(), Qt::Key_Return);
    EXPECT_FALSE(Ventanas::Cargada<FrmBusquedaRemesas>());
    EXPECT_EQ(principal->lngRowSelRem(), 4);
}

TEST_F(BusquedaRemesas, ElCampoSoloSeEligePorSuPrimeraLetraOConElRaton)
{
    QPointer<FrmBusquedaRemesas> w = Abrir();
    QComboBox *cbo = w->CboCampos();
    Elegir(cbo, Qt::Key_I);
    EXPECT_EQ(cbo->currentText(), QStringLiteral("Importe"));
    EXPECT_EQ(w->COL_ELEGIDA(), 4);
    // No other key moves the choice or edits the text.
    for (Qt::Key tecla : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_X, Qt::Key_Home}) {
        QTest::keyClick(cbo, tecla);
        EXPECT_EQ(cbo->currentText(), QStringLiteral("Importe")) << tecla;
        EXPECT_EQ(w->COL_ELEGIDA(), 4) << tecla;
    }
    Elegir(cbo, Qt::Key_D);
    EXPECT_EQ(cbo->currentText(), QStringLiteral("Descripción"));
    EXPECT_EQ(w->COL_ELEGIDA(), 2);
    cbo->setCurrentIndex(1); // the mouse
    EXPECT_EQ(w->COL_ELEGIDA(), 4);
}

TEST_F(BusquedaRemesas, EscYCancelarCierranSinTocarNada)
{
    // Esc and Cancel both close the window, leave the main window with no find, and show nothing.
    // processEvents lets the close finish before the checks.
    for (bool esc : {true, false}) {
        QPointer<FrmBusquedaRemesas> w = Abrir();
        w->txtBuscar()->setText(QStringLiteral("Enero"));
        if (esc)
            QTest::keyClick(w->txtBuscar(), Qt::Key_Escape);
        else
            w->CmdCancelar()->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Ventanas::Cargada<FrmBusquedaRemesas>()) << esc;
        EXPECT_FALSE(principal->blnBusqueda()) << esc;
        EXPECT_EQ(principal->strBusqueda(), QString()) << esc;
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << esc;
    }
}

TEST_F(BusquedaRemesas, TodosLosTextosSeLeenEnteros)
{
    QPointer<FrmBusquedaRemesas> w = Abrir();
    EXPECT_EQ(TextosCortados(w), QStringList());
    // Integer division gives 367 by 105 for the expected size.
    EXPECT_EQ(w->size(), QSize(5505 / 15, 1575 / 15));
    // A long description is typed before the saved picture so the box shows real content.
    w->txtBuscar()->setText(QStringLiteral("Pago de enero"));
    Capturas::Guardar(w, "FrmBusquedaRemesas");
}

} // namespace
