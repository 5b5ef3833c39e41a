// The order search as a user runs it from the main window: the find dialog, the column
// and text it searches, the search state it leaves, and find-next (F3) in the order grid.
#include "ComunVentanasOrdenes.h"

#include "core/Textos.h"
#include "core/Ventanas.h"
#include "orders/FrmBusquedadeOrdenes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Four transfer orders in this order: ANA PEREZ 1.500,50; JOSE GARCIA 1.500,00;
// LUIS MARTIN 0,00; MARIA GARCIA 20,00.
class BuscadorOrdenes : public PruebaVentanasOrdenes {
protected:
    // Runs the base setup first, whose ASSERT on the main window only ends that SetUp, so this
    // returns on a fatal failure rather than insert rows and load a grid with no main window.
    void SetUp() override
    {
        PruebaVentanasOrdenes::SetUp();
        if (HasFatalFailure())
            return;
        // Kept in rem so the tests can select the same remittance again, as the product test does
        // for each case.
        rem = Remesa(QStringLiteral("1"));
        const struct {
            const char *nombre;
            qint64 centimos;
        } filas[] = {{"ANA PEREZ", 150050}, {"JOSE GARCIA", 150000}, {"LUIS MARTIN", 0}, {"MARIA GARCIA", 2000}};
        // Cents are stored as integers and the grid shows them under Spanish settings, e.g. 150050
        // as 1.500,50. The name is passed as both CIF and name by the fixture's Beneficiario.
        for (const auto &f : filas)
            Orden(rem, Beneficiario(QString::fromLatin1(f.nombre)), f.centimos);
        // Loads the grid only after all four orders exist, so they become rows 1 to 4 in insertion
        // order.
        Transferencias(rem);
    }
    // Opens the dialog from the menu; `accion` runs while it is shown.
    void Buscar(const std::function<void(FrmBusquedadeOrdenes *)> &accion)
    {
        // Set up before the menu action fires, so it is already waiting when the dialog appears;
        // it hands over the window as a QWidget, cast here to the dialog type.
        EsperaVentana buscador("FrmBusquedadeOrdenes",
                               [&](QWidget *w) { accion(static_cast<FrmBusquedadeOrdenes *>(w)); });
        Menu("mnuEdicion_Buscar")->trigger();
    }
    // Chooses the field by its shown text; if the text is absent, findText gives -1 and
    // setCurrentIndex(-1) leaves no field chosen.
    static void Elegir(QWidget *w, const QString &campo)
    {
        auto *cbo = w->findChild<QComboBox *>(QStringLiteral("CboCampos"));
        cbo->setCurrentIndex(cbo->findText(campo));
    }
    // Clears the box first so a second search in the same dialog does not append to the first
    // text; Return then starts the search.
    static void Teclear(QWidget *w, const QString &texto)
    {
        auto *caja = w->findChild<QLineEdit *>(QStringLiteral("txtBuscar"));
        caja->clear();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    void F3() { Menu("mnuEdicion_BuscarSig")->trigger(); }

    qint64 rem = 0;
};

// Rows 1 and 3 are marked beforehand, and only row 2 is expected afterwards, so a successful find
// drops earlier marks. "garcia" finds JOSE GARCIA in row 2 before MARIA GARCIA in row 4, so the
// match ignores case and stops at the first row.
TEST_F(BuscadorOrdenes, ABeneficiaryIsFoundAndOnlyItsRowStaysMarked)
{
    Marcar({1, 3});
    Buscar([&](FrmBusquedadeOrdenes *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Buscador"));
        // Column 2 is the field chosen when the dialog opens.
        EXPECT_EQ(w->COL_ELEGIDA(), 2);
        Teclear(w, QStringLiteral("garcia"));
        // A match hides the dialog at once, while the main window still holds blnBusqueda true.
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(principal->blnBusqueda());
    });
    // The main window's activation left the row found as it was, once.
    EXPECT_EQ(Rejilla()->FilasMarcadas(), QList<int>{2});
    EXPECT_EQ(principal->ColElegida(), 2);
    EXPECT_EQ(principal->strBusqueda(), QStringLiteral("garcia"));
    EXPECT_EQ(principal->lngRowSelOrd(), 2);
    EXPECT_FALSE(principal->blnBusqueda());
    EXPECT_FALSE(Ventanas::Cargada<FrmBusquedadeOrdenes>());
    // A successful find shows no message.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// The typed amount is rewritten in the grid's format before searching. For example, "1500" becomes
// "1.500,00" and is expected at row 2, JOSE GARCIA, not row 1 at 1.500,50. "abc" is not a number
// and is searched as "0", which is expected at row 3.
TEST_F(BuscadorOrdenes, AmountsAreSearchedAsTheGridShowsThem)
{
    const struct {
        const char *tecleado, *buscado;
        long fila;
    } casos[] = {{"1500", "1.500,00", 2}, {"1500,5", "1.500,50", 1}, {"abc", "0", 3}, {"20", "20,00", 4}};
    // Each case opens a fresh dialog and picks Importe again, column 5.
    for (const auto &c : casos) {
        Buscar([&](FrmBusquedadeOrdenes *w) {
            Elegir(w, QStringLiteral("Importe"));
            EXPECT_EQ(w->COL_ELEGIDA(), 5);
            Teclear(w, QString::fromLatin1(c.tecleado));
        });
        EXPECT_EQ(principal->strBusqueda(), QString::fromLatin1(c.buscado)) << c.tecleado;
        EXPECT_EQ(principal->lngRowSelOrd(), c.fila) << c.tecleado;
        EXPECT_EQ(Rejilla()->FilasMarcadas(), QList<int>{int(c.fila)}) << c.tecleado;
    }
}

// "   " counts as no text and gets its own titled message. "zzz" gets the no-match message from
// resources 10751 and 10752. In both cases the dialog stays up for another try. The earlier mark
// on row 4 is gone after the failed search.
TEST_F(BuscadorOrdenes, NoTextOrNoMatchKeepsTheDialogOpen)
{
    Marcar({4});
    Buscar([&](FrmBusquedadeOrdenes *w) {
        Teclear(w, QStringLiteral("   "));
        EXPECT_EQ(Mostrados(), QStringList{QStringLiteral("Indique texto a buscar.")});
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Buscador"));
        EXPECT_TRUE(w->isVisible());
        Teclear(w, QStringLiteral("zzz"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10751));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(10752));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(Rejilla()->FilasMarcadas().isEmpty());
        // Cancelling stores no search state: column, text and flag stay at their initial values.
        w->findChild<QPushButton *>(QStringLiteral("CmdCancelar"))->click();
    });
    EXPECT_EQ(principal->ColElegida(), 0);
    EXPECT_EQ(principal->strBusqueda(), QString());
    EXPECT_FALSE(principal->blnBusqueda());
}

// Find-next goes on from the last row found, 2 to 4. With no further match it resets the row to 0
// and shows message 10836. The next F3 starts again from the top and finds row 2.
TEST_F(BuscadorOrdenes, FindNextGoesOnThenStartsAgainFromTheTop)
{
    Buscar([&](FrmBusquedadeOrdenes *w) { Teclear(w, QStringLiteral("garcia")); });
    ASSERT_EQ(principal->lngRowSelOrd(), 2);
    F3();
    EXPECT_EQ(principal->lngRowSelOrd(), 4);
    EXPECT_EQ(Rejilla()->FilasMarcadas(), QList<int>{4});
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    F3();
    EXPECT_EQ(principal->lngRowSelOrd(), 0);
    EXPECT_EQ(Mostrados(), QStringList{LoadResString(10836)});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(10752));
    F3();
    EXPECT_EQ(principal->lngRowSelOrd(), 2);
    EXPECT_EQ(Rejilla()->FilasMarcadas(), QList<int>{2});
}

// With no search done, F3 leaves the marks as they were and shows nothing.
TEST_F(BuscadorOrdenes, FindNextWithoutAFindDoesNothing)
{
    Marcar({3});
    F3();
    EXPECT_EQ(Rejilla()->FilasMarcadas(), QList<int>{3});
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// The field list depends on the product key. NT offers Cuenta and NC offers Dirección, while TC
// has only Beneficiario and Importe. Beneficiario is the default each time, and Importe maps to
// column 5 for every product.
TEST_F(BuscadorOrdenes, TheFieldsFollowTheRemittancesProduct)
{
    const struct {
        const char *ambito, *claveAmbito, *producto, *claveProducto;
        QStringList campos;
    } casos[] = {
        {"NACIONALES", "N", "Transferencias", "NT", {"Beneficiario", "Cuenta", "Importe"}},
        {"NACIONALES", "N", "Cheques", "NC", {"Beneficiario", QStringLiteral("Dirección"), "Importe"}},
        {"TRANSFRONTERIZOS", "T", "Cheques", "TC", {"Beneficiario", "Importe"}},
    };
    for (const auto &c : casos) {
        // Rebuilds the tree for the same remittance with another kind and product before each
        // dialog.
        Seleccionar(rem, QString::fromLatin1(c.ambito), QString::fromLatin1(c.claveAmbito),
                    QString::fromLatin1(c.producto), QString::fromLatin1(c.claveProducto));
        Buscar([&](FrmBusquedadeOrdenes *w) {
            auto *cbo = w->findChild<QComboBox *>(QStringLiteral("CboCampos"));
            QStringList campos;
            for (int i = 0; i < cbo->count(); ++i)
                campos << cbo->itemText(i);
            EXPECT_EQ(campos, c.campos) << c.producto;
            EXPECT_EQ(cbo->currentText(), QStringLiteral("Beneficiario"));
            // Typing the first letter chooses the field (the text is selected, as when the
            // focus comes in with Tab).
            cbo->lineEdit()->selectAll();
            // The combo is editable; with its text selected, one letter replaces it and picks the
            // first item starting with that letter.
            QTest::keyClick(cbo, Qt::Key_I);
            EXPECT_EQ(cbo->currentText(), QStringLiteral("Importe"));
            EXPECT_EQ(w->COL_ELEGIDA(), 5);
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible());
        });
    }
}

} // namespace
