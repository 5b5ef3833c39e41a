/*
 * Checks vaSpread, a table widget addressed by 1-based column and row, where row 0 holds the
 * column headers. The fixture puts one grid in a Ventana under a Spanish locale, with three
 * columns typed as text, number and date. The cases write and read cells directly and through the
 * current cell, then check number formatting, sorting, row marks, locks, column widths in twips,
 * notes and tooltips, and the signals LeaveCell, LeaveRow, KeyDown, KeyPress, Click and DblClick.
 * Cases that click or type call Mostrar first, so that events reach a shown, focused grid.
 */
#include "core/Globals.h"
#include "platform/vaSpread.h"
#include "support/TextosEnteros.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window holding one grid, in a Spanish locale; it records the keys that reach it.
class Ventana : public QWidget {
public:
    QList<int> teclas;

protected:
    // Keys are only recorded, so the list shows exactly which presses the grid passed up to its
    // parent.
    void keyPressEvent(QKeyEvent *e) override { teclas << e->key(); }
};

class vaSpreadTest : public ::testing::Test {
protected:
    // Dobles and the globals are reset so each case starts from the default doubles and date
    // format. Columns 2 and 3 get their types before any data arrives.
    void SetUp() override
    {
        Dobles::Reiniciar();
        Globals::g = CGlobales{};
        ventana.setLayout(new QVBoxLayout);
        grid = new vaSpread(&ventana);
        ventana.layout()->addWidget(grid);
        ventana.resize(600, 400);
        grid->SetMaxCols(3);
        grid->SetText(1, 0, QStringLiteral("Nombre"));
        grid->SetText(2, 0, QStringLiteral("Importe"));
        grid->SetText(3, 0, QStringLiteral("Fecha"));
        grid->SetTipoColumna(2, vaSpread::TipoCelda::Numero);
        grid->SetTipoColumna(3, vaSpread::TipoCelda::Fecha);
    }

    // Empties the grid, then adds one row per list and fills it from column 1; cells past the end
    // of a list stay empty.
    void Llenar(const QList<QStringList> &filas)
    {
        grid->SetMaxRows(0);
        for (const QStringList &f : filas) {
            const int r = grid->AgregarFila();
            for (int c = 1; c <= f.size(); ++c)
                grid->SetText(c, r, f[c - 1]);
        }
    }
    // Returns the texts of column c as shown, from row 1 to MaxRows.
    QStringList Columna(int c) const
    {
        QStringList r;
        for (int f = 1; f <= grid->MaxRows(); ++f)
            r << grid->GetText(c, f);
        return r;
    }
    // Waits for the window to be exposed and gives the grid focus, so simulated clicks and keys
    // reach it.
    void Mostrar()
    {
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        ventana.activateWindow();
        grid->setFocus();
        QApplication::processEvents();
    }
    void Pulsar(int col, int row, Qt::KeyboardModifiers m = Qt::NoModifier) { ClicCelda(grid, col, row, m); }

    // Declared before ventana, so the locale is in place when the window and the grid are built.
    LocaleEspanol mLocale;
    Ventana ventana;
    // Parented to ventana, which deletes it.
    vaSpread *grid = nullptr;
};

// ---------------------------------------------------------------- cells and types

struct CasoNumero {
    const char *nombre;
    int decimales;
    bool miles;
    const char *escrito;
    bool valido;
    qint64 unidades;
    const char *mostrado;
};

// Each case gives decimals, grouping, the text written, whether GetNumero succeeds, the value in
// units of the last decimal, and the text shown. With 2 decimals 1234,5 is 123450 units. -0,005
// rounds away from zero to -1 unit and shows as -0,01. With 0 decimals 12345,5 becomes 12346.
// Invalid or overflowing text empties the cell and gives 0 units.
const CasoNumero kNumeros[] = {
    {"GroupsAndPadsDecimals", 2, true, "1234,5", true, 123450, "1.234,50"},
    {"ReadsGroupingOfTheLocale", 2, true, "1.234.567,891", true, 123456789, "1.234.567,89"},
    {"RoundsHalfAwayFromZero", 2, true, "-0,005", true, -1, "-0,01"},
    {"KeepsExactCentsOfLargeAmounts", 2, true, "999999999999,99", true, 99999999999999, "999.999.999.999,99"},
    {"LeadingSeparatorIsAFraction", 2, true, ",5", true, 50, "0,50"},
    {"WholeNumberWithoutGrouping", 0, false, "12345,5", true, 12346, "12346"},
    {"TextThatIsNoNumberLeavesItEmpty", 2, true, "12a", false, 0, ""},
    {"EmptyTextEmptiesIt", 2, true, "", false, 0, ""},
    {"OverflowLeavesItEmpty", 0, true, "99999999999999999999", false, 0, ""},
};

class NumeroCelda : public vaSpreadTest, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroCelda, ShowsAndKeepsTheExactValue)
{
    const CasoNumero &c = GetParam();
    grid->SetTipoColumna(2, vaSpread::TipoCelda::Numero, c.decimales, c.miles);
    grid->SetMaxRows(1);
    grid->SetText(2, 1, QStringLiteral("7")); // a previous value must not survive
    grid->SetText(2, 1, QString::fromUtf8(c.escrito));
    // u starts at -42, so even a failed read must set it; every failing case expects 0.
    qint64 u = -42;
    EXPECT_EQ(grid->GetNumero(2, 1, u), c.valido);
    EXPECT_EQ(u, c.unidades);
    EXPECT_EQ(grid->GetText(2, 1), QString::fromUtf8(c.mostrado));
}

INSTANTIATE_TEST_SUITE_P(vaSpread, NumeroCelda, ::testing::ValuesIn(kNumeros),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(vaSpreadTest, CurrentCellAndValueReadAndWriteThroughRowAndCol)
{
    grid->SetMaxRows(2);
    grid->SetRow(2);
    grid->SetCol(2);
    // SetValue takes a dot decimal. Text gives the locale form with grouping and two decimals, and
    // Value gives the dot form without grouping.
    grid->SetValue(QStringLiteral("1234.5"));
    EXPECT_EQ(grid->Text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(grid->Value(), QStringLiteral("1234.50"));
    grid->SetCol(1);
    grid->SetText(QStringLiteral("Ana"));
    EXPECT_EQ(grid->GetText(1, 2), QStringLiteral("Ana"));
    // Outside the grid nothing is written and nothing is read.
    grid->SetText(4, 1, QStringLiteral("x"));
    grid->SetText(1, 3, QStringLiteral("x"));
    EXPECT_EQ(grid->GetText(4, 1), QString());
    EXPECT_EQ(grid->MaxRows(), 2);
}

TEST_F(vaSpreadTest, HeaderRowIsTheTableHeaderThatLocalisationReads)
{
    // Qt header items are 0-based, so item 1 is grid column 2, and editing the item changes what
    // GetText gives for row 0.
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Importe"));
    grid->horizontalHeaderItem(1)->setText(QStringLiteral("0590"));
    EXPECT_EQ(grid->GetText(2, 0), QStringLiteral("0590"));
    // A column added later gets a header item that starts empty.
    grid->SetMaxCols(4);
    ASSERT_NE(grid->horizontalHeaderItem(3), nullptr);
    EXPECT_EQ(grid->GetText(4, 0), QString());

    // 14 points is 280 twips. At 15 twips per pixel that is 18.7, so the header's maximum height
    // is 19 pixels, and RowHeight(0) reads back about 14.
    grid->SetRowHeight(0, 14);
    EXPECT_EQ(grid->horizontalHeader()->maximumHeight(), 19); // 280 twips
    EXPECT_NEAR(grid->RowHeight(0), 14.0, 0.5);
}

TEST_F(vaSpreadTest, PictureCellsKeepTheirPictureNumberAndShowNoText)
{
    grid->SetMaxRows(1);
    grid->SetText(1, 1, QStringLiteral("texto"));
    // Once the column is Imagen, the picture number is kept, and text written afterwards is
    // neither kept nor shown.
    grid->SetTipoColumna(1, vaSpread::TipoCelda::Imagen);
    grid->SetImagen(1, 1, 7);
    grid->SetText(1, 1, QStringLiteral("otro"));
    EXPECT_EQ(grid->GetImagen(1, 1), 7);
    EXPECT_EQ(grid->GetText(1, 1), QString());
}

// ---------------------------------------------------------------- sorting

TEST_F(vaSpreadTest, NumberCellsSortByValueAndRowsMoveWhole)
{
    // Numbers show with two decimals and sort by value, with the empty cell first. b's 9 and f's
    // 9,00 tie and keep their order. Descending puts the empty cell last and still keeps b before
    // f.
    Llenar({{"a", "10"}, {"b", "9"}, {"c", "100"}, {"d", ""}, {"e", "-5"}, {"f", "9,00"}});
    grid->SetSortKey(2);
    grid->SetSortKeyOrder(vaSpread::Orden::Ascendente);
    grid->Ordenar();
    EXPECT_EQ(Columna(1), (QStringList{"d", "e", "b", "f", "a", "c"})); // ties keep their order
    EXPECT_EQ(Columna(2), (QStringList{"", "-5,00", "9,00", "9,00", "10,00", "100,00"}));
    grid->SetSortKeyOrder(vaSpread::Orden::Descendente);
    grid->Ordenar();
    EXPECT_EQ(Columna(1), (QStringList{"c", "a", "b", "f", "e", "d"}));
}

TEST_F(vaSpreadTest, DatesSortInTheUsersDateOrderAndTextsIgnoreCase)
{
    // Dates are parsed with gstrFormatoFecha, so 31/12/2023 sorts before 02/01/2024.
    Globals::g.gstrFormatoFecha = QStringLiteral("dd/mm/yyyy");
    Llenar({{"beta", "", "02/01/2024"}, {"Alfa", "", "31/12/2023"}, {"alfa", "", "01/02/2023"}});
    grid->SetSortKey(3);
    grid->Ordenar();
    EXPECT_EQ(Columna(3), (QStringList{"01/02/2023", "31/12/2023", "02/01/2024"}));
    // alfa sits above Alfa after the date sort, and a tie that ignores case keeps it there.
    grid->SetSortKey(1);
    grid->Ordenar();
    EXPECT_EQ(Columna(1), (QStringList{"alfa", "Alfa", "beta"}));

    // With the month first, 12/31/2023 is the earlier date, so descending gives y, then x.
    Globals::g.gstrFormatoFecha = QStringLiteral("mm/dd/yyyy");
    Llenar({{"x", "", "12/31/2023"}, {"y", "", "01/02/2024"}});
    grid->SetSortKey(3);
    grid->SetSortKeyOrder(vaSpread::Orden::Descendente);
    grid->Ordenar();
    EXPECT_EQ(Columna(1), (QStringList{"y", "x"}));
}

TEST_F(vaSpreadTest, MarksAndHiddenRowsStayWithTheirDataWhenSorting)
{
    // After the sort by column 2, c moves to row 3 and keeps its mark, and a moves to row 1 and
    // stays hidden.
    Llenar({{"c", "3"}, {"a", "1"}, {"b", "2"}});
    grid->SetSelModeSelected(1, true); // "c"
    grid->SetRowHidden(2, true);       // "a"
    grid->SetSortKey(2);
    grid->Ordenar();
    EXPECT_EQ(grid->FilasMarcadas(), (QList<int>{3}));
    EXPECT_TRUE(grid->RowHidden(1));
    EXPECT_FALSE(grid->RowHidden(3));
}

// ---------------------------------------------------------------- marks

TEST_F(vaSpreadTest, MarksAfterAReloadAreExactlyTheRowsAskedFor)
{
    Llenar({{"a"}, {"b"}, {"c"}, {"d"}});
    grid->SetSelModeSelected(2, true);
    grid->SetSelModeSelected(4, true);
    // A reload clears every mark.
    Llenar({{"e"}, {"f"}, {"g"}, {"h"}, {"i"}});
    EXPECT_EQ(grid->SelModeSelCount(), 0);
    grid->SetRow(1);
    // Marks the current row, set by SetRow(1).
    grid->SetSelModeSelected(true);
    grid->SetSelModeSelected(3, true);
    grid->SetSelModeSelected(5, true);
    grid->SetSelModeSelected(3, false);
    EXPECT_EQ(grid->FilasMarcadas(), (QList<int>{1, 5}));
    // GetMultiSelItem(i) gives the i-th marked row in order, or -1 past the last.
    EXPECT_EQ(grid->GetMultiSelItem(0), 1);
    EXPECT_EQ(grid->GetMultiSelItem(1), 5);
    EXPECT_EQ(grid->GetMultiSelItem(5), -1);
    // A filled grid has a cursor on row 1 that marks nothing.
    EXPECT_EQ(grid->ActiveRow(), 1);

    // Marks rows 2 to 4 and replaces the earlier marks on 1 and 5.
    grid->SetSelection(1, 2, 1, 4);
    EXPECT_EQ(grid->FilasMarcadas(), (QList<int>{2, 3, 4}));
    grid->ClearSelection();
    EXPECT_EQ(grid->SelModeSelCount(), 0);
}

TEST_F(vaSpreadTest, ClicksMarkRowsTheWayTheExtendedSelectionDoes)
{
    Llenar({{"a"}, {"b"}, {"c"}, {"d"}});
    Mostrar();
    QList<QPair<int, int>> clics;
    QObject::connect(grid, &vaSpread::Click, grid, [&](int c, int r) { clics << qMakePair(c, r); });
    // A plain click marks one row. Ctrl+click adds a row and moves the active row. A plain click
    // again replaces all marks. Each click emits Click once, with its column and row.
    Pulsar(1, 2);
    Pulsar(1, 4, Qt::ControlModifier);
    EXPECT_EQ(grid->FilasMarcadas(), (QList<int>{2, 4}));
    EXPECT_EQ(grid->ActiveRow(), 4);
    Pulsar(1, 3);
    EXPECT_EQ(grid->FilasMarcadas(), (QList<int>{3}));
    EXPECT_EQ(clics, (QList<QPair<int, int>>{{1, 2}, {1, 4}, {1, 3}}));
}

TEST_F(vaSpreadTest, HeaderClicksReportRowZeroOnceAndSelectNothing)
{
    Llenar({{"a"}, {"b"}});
    Mostrar();
    QList<QPair<int, int>> clics, dobles;
    QObject::connect(grid, &vaSpread::Click, grid, [&](int c, int r) { clics << qMakePair(c, r); });
    QObject::connect(grid, &vaSpread::DblClick, grid, [&](int c, int r) { dobles << qMakePair(c, r); });
    // A header click followed by a header double click must give Click for (2, 0) twice and
    // DblClick once, with no row marked.
    ClicCabecera(grid, 2);
    DobleClicCabecera(grid, 2);
    EXPECT_EQ(clics.count(qMakePair(2, 0)), 2); // the double click's first click only
    EXPECT_EQ(dobles, (QList<QPair<int, int>>{{2, 0}}));
    EXPECT_EQ(grid->SelModeSelCount(), 0);
    grid->SetOperationMode(vaSpread::ModoOperacion::Normal);
    ClicCabecera(grid, 2);
    EXPECT_TRUE(grid->selectionModel()->selection().isEmpty());
}

// ---------------------------------------------------------------- locks, hidden columns, widths

TEST_F(vaSpreadTest, LockedCellsAreNeverEdited)
{
    Llenar({{"a", "1"}, {"b", "2"}});
    grid->SetOperationMode(vaSpread::ModoOperacion::Normal);
    // Row -1 locks the whole of column 2, rows added later included, while (1, 2) locks a single
    // cell.
    grid->SetLock(2, -1, true);
    grid->SetLock(1, 2, true);
    Mostrar();
    EXPECT_TRUE(grid->Lock(2, 1));
    EXPECT_TRUE(grid->Lock(1, 2));
    EXPECT_FALSE(grid->Lock(1, 1));

    grid->SetActiveCell(2, 1);
    // Edit mode cannot start on a locked cell, and the typed 9 leaves 1,00 as it was.
    grid->SetEditMode(true);
    EXPECT_FALSE(grid->EditMode());
    QTest::keyClicks(grid, QStringLiteral("9"));
    EXPECT_EQ(grid->GetText(2, 1), QStringLiteral("1,00"));

    grid->SetActiveCell(1, 1);
    grid->SetEditMode(true);
    ASSERT_TRUE(grid->EditMode());
    grid->Editor()->setText(QStringLiteral("nuevo"));
    // Leaving edit mode writes the editor's text into the cell.
    grid->SetEditMode(false);
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("nuevo"));

    // Rows added later take the column's lock; selection modes never edit.
    const int r = grid->AgregarFila();
    EXPECT_TRUE(grid->Lock(2, r));
    // In extended selection no cell enters edit mode, locked or not.
    grid->SetOperationMode(vaSpread::ModoOperacion::SeleccionExtendida);
    grid->SetActiveCell(1, 1);
    grid->SetEditMode(true);
    EXPECT_FALSE(grid->EditMode());
}

TEST_F(vaSpreadTest, WidthZeroHidesAColumnAndAWidthShowsItAgain)
{
    // Width 0 hides the column and a width in twips shows it again. Hiding and then showing
    // restores the 1500 twips. Column 0 hides the same way.
    grid->SetColWidth(3, 0);
    EXPECT_TRUE(grid->ColHidden(3));
    EXPECT_EQ(grid->ColWidth(3), 0.0);
    grid->SetColWidthTwips(3, 1500);
    EXPECT_FALSE(grid->ColHidden(3));
    EXPECT_EQ(grid->ColWidthTwips(3), 1500);
    grid->SetColHidden(3, true);
    EXPECT_TRUE(grid->ColHidden(3));
    grid->SetColHidden(3, false);
    EXPECT_EQ(grid->ColWidthTwips(3), 1500);
    grid->SetColWidth(0, 0);
    EXPECT_TRUE(grid->ColHidden(0));
}

TEST_F(vaSpreadTest, ColumnsNeverCutTheirHeaders)
{
    QHeaderView *h = grid->horizontalHeader();
    // A column shows its whole header when its section is at least its size hint. Sections are
    // 0-based, hence col - 1.
    const auto entera = [&](int col) { return h->sectionSize(col - 1) >= h->sectionSizeHint(col - 1); };
    // 300 twips (20 pixels) asked for: the header text widens the column.
    grid->SetText(1, 0, QStringLiteral("Descripción de usuario"));
    grid->SetColWidthTwips(1, 300);
    EXPECT_TRUE(entera(1));
    EXPECT_GT(grid->ColWidthTwips(1), 300);
    // A sort mark widens it again; when the mark goes, the width stays for the data.
    grid->SetText(1, 0, QStringLiteral("Descripción de usuario - DESC"));
    EXPECT_TRUE(entera(1));
    const int conMarca = grid->ColWidthTwips(1);
    grid->SetText(1, 0, QStringLiteral("Descripción de usuario"));
    EXPECT_EQ(grid->ColWidthTwips(1), conMarca);
    // A width set anew starts from its header as it is now.
    grid->SetText(1, 0, QStringLiteral("Cód"));
    grid->SetColWidthTwips(1, 1500);
    EXPECT_EQ(grid->ColWidthTwips(1), 1500);
    // A header meant to be cut keeps the width asked for.
    grid->SetText(2, 0, QString(18, u' ') + QStringLiteral("Imagen"));
    // With header fitting off, the padded header is cut and the 600 twips asked for are kept.
    grid->SetAjusteCabecera(2, false);
    grid->SetColWidthTwips(2, 600);
    EXPECT_EQ(grid->ColWidthTwips(2), 600);
    EXPECT_FALSE(entera(2));
}

// A column of data to be read whole widens to its widest text, never narrows while the
// rows stay, goes back when the grid is emptied, and stays hidden at width 0.
TEST_F(vaSpreadTest, DataColumnsWidenToTheirWidestText)
{
    // Column 3 starts hidden at width 0, and all three columns fit their data.
    grid->SetMaxCols(3);
    grid->SetColWidthTwips(1, 900);
    grid->SetColWidthTwips(2, 900);
    grid->SetColWidthTwips(3, 0);
    grid->SetTipoColumna(2, vaSpread::TipoCelda::Numero);
    for (int c = 1; c <= 3; ++c)
        grid->SetAjusteDatos(c, true);
    EXPECT_TRUE(grid->AjusteDatos(1));
    grid->SetMaxRows(2);
    const QString ruta = QStringLiteral("/home/usuario/.local/share/lirvane/Historico/Transferencias/histACME SA_200608.txt");
    grid->SetText(1, 1, ruta);
    grid->SetNumero(2, 2, 123456789012);
    grid->SetText(3, 1, ruta);
    // DatosCortados lists the cells whose text is cut. None are: columns 1 and 2 widened past 900
    // twips and column 3 stayed hidden.
    EXPECT_EQ(DatosCortados(grid), QStringList());
    EXPECT_GT(grid->ColWidthTwips(1), 900);
    EXPECT_GT(grid->ColWidthTwips(2), 900);
    EXPECT_TRUE(grid->ColHidden(3));
    // A shorter text later keeps the width.
    const int ancho = grid->ColWidthTwips(1);
    grid->SetText(1, 2, QStringLiteral("corto"));
    EXPECT_EQ(grid->ColWidthTwips(1), ancho);
    // Emptied, the grid's columns are as designed again.
    grid->SetMaxRows(0);
    EXPECT_EQ(grid->ColWidthTwips(1), 900);
    EXPECT_EQ(grid->ColWidthTwips(2), 900);
    // Without the setting a long text is cut, as the column was designed.
    grid->SetAjusteDatos(1, false);
    grid->SetMaxRows(1);
    grid->SetText(1, 1, ruta);
    EXPECT_EQ(grid->ColWidthTwips(1), 900);
    EXPECT_EQ(DatosCortados(grid).size(), 1);
}

TEST_F(vaSpreadTest, ANoteShowsItsCellApartAndGoesWithItsRow)
{
    Llenar({{"b"}, {"a"}});
    // A note belongs to one cell; row 2 has none.
    grid->SetNotaCelda(1, 1, QStringLiteral("El fichero no existe."));
    EXPECT_EQ(grid->NotaCelda(1, 1), QStringLiteral("El fichero no existe."));
    EXPECT_EQ(grid->NotaCelda(1, 2), QString());
    grid->SetSortKey(1);
    // Sorting moves b to row 2, and its note goes with it. Setting an empty note clears it.
    grid->Ordenar();
    EXPECT_EQ(grid->GetText(1, 2), QStringLiteral("b"));
    EXPECT_EQ(grid->NotaCelda(1, 2), QStringLiteral("El fichero no existe."));
    grid->SetNotaCelda(1, 2, QString());
    EXPECT_EQ(grid->NotaCelda(1, 2), QString());
}

// Texts are laid out in fractions of a pixel: a data column fitted to its widest text
// shows each whole, without the last fraction cutting it.
TEST_F(vaSpreadTest, DataColumnsHoldTheLastFractionOfTheirTexts)
{
    // Texts of different widths, each shown alone in a one-row grid that starts narrower than any
    // of them.
    const QStringList claves = {"B12345674", "ESX1234567Z", "12345678Z", "X1234567L", "O'NEIL", "B2",
                                "TRANSFRONTERIZOS", "9.999.999.999,99", "Proveedores diciembre 2025"};
    grid->SetMaxCols(1);
    grid->SetColWidthTwips(1, 300);
    grid->SetAjusteDatos(1, true);
    Mostrar();
    for (const QString &clave : claves) {
        // Emptying the grid puts the column back at 300 twips, so each text is fitted on its own.
        grid->SetMaxRows(0);
        grid->SetMaxRows(1);
        grid->SetText(1, 1, clave);
        EXPECT_EQ(DatosCortados(grid), QStringList()) << clave.toStdString();
        // PistaDe gives the cell's tooltip, and a text shown whole has none.
        EXPECT_EQ(PistaDe(grid, grid->model()->index(0, 0)), QString()) << clave.toStdString();
    }
}

TEST_F(vaSpreadTest, ACutTextShowsWholeAsItsTooltipAndANoteKeepsItsOwn)
{
    const QString largo = QStringLiteral("/home/ana/Historico/Transferencias/ACME SOCIEDAD ANONIMA_100324.txt");
    // At 900 twips the long path and the large amount are cut while corto and 12,50 are not. Row 3
    // holds a cut path and a note.
    Llenar({{QStringLiteral("corto"), QStringLiteral("12,50")},
            {largo, QStringLiteral("99.999.999.999,99")},
            {largo}});
    grid->SetColWidthTwips(1, 900);
    grid->SetColWidthTwips(2, 900);
    grid->SetNotaCelda(1, 3, QStringLiteral("El fichero no existe."));
    Mostrar();
    const auto pista = [&](int col, int row) { return PistaDe(grid, grid->model()->index(row - 1, col - 1)); };
    EXPECT_EQ(pista(1, 1), QString());
    EXPECT_EQ(pista(1, 2), largo);
    EXPECT_EQ(pista(2, 1), QString());
    EXPECT_EQ(pista(2, 2), QStringLiteral("99.999.999.999,99"));
    // The note is shown in place of the cut text.
    EXPECT_EQ(pista(1, 3), QStringLiteral("El fichero no existe."));
}

// ---------------------------------------------------------------- cursor, edit, keys

TEST_F(vaSpreadTest, CancelledLeaveCellKeepsTheCellAndWhatWasTyped)
{
    Llenar({{"a"}, {"b"}, {"c"}});
    grid->SetOperationMode(vaSpread::ModoOperacion::Normal);
    Mostrar();
    QList<QList<int>> salidas;
    bool cancelar = true;
    // Records the cell left, the cell the cursor is going to, and 1 if the cell left already holds
    // the typed xyz. Setting cancel keeps the cursor where it is.
    QObject::connect(grid, &vaSpread::LeaveCell, grid, [&](int c, int r, int nc, int nr, bool &cancel) {
        salidas << QList<int>{c, r, nc, nr, int(grid->GetText(c, r) == u"xyz")};
        cancel = cancelar;
    });
    grid->SetActiveCell(1, 1);
    grid->SetEditMode(true);
    ASSERT_TRUE(grid->EditMode());
    grid->Editor()->selectAll();
    QTest::keyClicks(grid->Editor(), QStringLiteral("xyz"));

    // A cancelled click leaves the cursor on row 1 with editing still on.
    Pulsar(1, 3);
    EXPECT_EQ(grid->ActiveRow(), 1);
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("xyz"));
    ASSERT_TRUE(grid->EditMode()); // the edit goes on
    // Key_Down in the editor is cancelled the same way.
    QTest::keyClick(grid->Editor(), Qt::Key_Down);
    EXPECT_TRUE(grid->EditMode());
    EXPECT_EQ(grid->ActiveRow(), 1);
    // SetActiveCell also raises LeaveCell, and it is cancelled too.
    grid->SetActiveCell(1, 2);
    EXPECT_EQ(grid->ActiveRow(), 1);
    ASSERT_EQ(salidas.size(), 3);
    // The handler sees the cell as typed, and where the cursor was going.
    EXPECT_EQ(salidas[0], (QList<int>{1, 1, 1, 3, 1}));
    EXPECT_EQ(salidas[1], (QList<int>{1, 1, 1, 2, 1}));

    cancelar = false;
    // With cancel false the cursor reaches row 3, and the typed text stays in row 1.
    Pulsar(1, 3);
    EXPECT_EQ(grid->ActiveRow(), 3);
    EXPECT_EQ(grid->GetText(1, 1), QStringLiteral("xyz"));
}

TEST_F(vaSpreadTest, LeaveRowFollowsTheCursorButNotAReload)
{
    Llenar({{"a"}, {"b"}, {"c"}});
    Mostrar();
    QList<QPair<int, int>> filas;
    QObject::connect(grid, &vaSpread::LeaveRow, grid, [&](int r, int nr) { filas << qMakePair(r, nr); });
    // Key_Down and a click each emit LeaveRow with the old and new row; the reload in Llenar emits
    // none.
    QTest::keyClick(grid, Qt::Key_Down);
    Pulsar(1, 3);
    Llenar({{"d"}, {"e"}});
    EXPECT_EQ(filas, (QList<QPair<int, int>>{{1, 2}, {2, 3}}));
}

TEST_F(vaSpreadTest, EnterAndEscReachTheWindowUnlessAKeyDownHandlerTakesThem)
{
    Llenar({{"a"}, {"b"}});
    Mostrar();
    QList<int> abajo, caracteres;
    // KeyDown sees every key, and setting t to 0 swallows Delete.
    QObject::connect(grid, &vaSpread::KeyDown, grid, [&](int &t, Qt::KeyboardModifiers) {
        abajo << t;
        if (t == Qt::Key_Delete)
            t = 0;
    });
    QObject::connect(grid, &vaSpread::KeyPress, grid, [&](int &c) { caracteres << c; });
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_Delete);
    // Return and Escape go on to the window and Delete does not. KeyPress gets only characters, 13
    // and 27 for Return and Escape.
    EXPECT_EQ(ventana.teclas, (QList<int>{Qt::Key_Return, Qt::Key_Escape}));
    EXPECT_EQ(abajo, (QList<int>{Qt::Key_Return, Qt::Key_Escape, Qt::Key_Delete}));
    EXPECT_EQ(caracteres, (QList<int>{13, 27}));
}

TEST_F(vaSpreadTest, EditorKeysAreTheGridsAndCanBeSwallowedOrChanged)
{
    Llenar({{"a", "5"}});
    grid->SetOperationMode(vaSpread::ModoOperacion::Normal);
    Mostrar();
    // KeyPress can drop a character by setting it to 0, or replace it: x is dropped and . becomes
    // a comma, so 1x2.5 is typed as 12,5.
    QObject::connect(grid, &vaSpread::KeyPress, grid, [&](int &c) {
        if (c == 'x')
            c = 0;
        else if (c == '.')
            c = ',';
    });
    int focos = 0;
    QObject::connect(grid, &vaSpread::GotFocus, grid, [&] { ++focos; });
    grid->SetActiveCell(2, 1);
    grid->SetEditMode(true);
    ASSERT_TRUE(grid->EditMode());
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("5,00")); // no grouping while typed
    grid->Editor()->clear();
    QTest::keyClicks(grid->Editor(), QStringLiteral("1x2.5"));
    EXPECT_EQ(grid->GetText(2, 1), QStringLiteral("12,5")); // the text being typed
    // Return ends the edit, stores the value formatted as 12,50, and does not reach the window.
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(grid->EditMode());
    EXPECT_EQ(grid->GetText(2, 1), QStringLiteral("12,50"));
    EXPECT_EQ(focos, 0); // the focus came back from the grid's own editor
    EXPECT_TRUE(ventana.teclas.isEmpty());
}

TEST_F(vaSpreadTest, DoubleClickOnTheEditorIsADoubleClickOnItsCell)
{
    Llenar({{"a"}, {"b"}});
    grid->SetOperationMode(vaSpread::ModoOperacion::Normal);
    Mostrar();
    QList<QPair<int, int>> dobles;
    // The second DblClick switches to extended selection, and that must end the edit.
    QObject::connect(grid, &vaSpread::DblClick, grid, [&](int c, int r) {
        dobles << qMakePair(c, r);
        if (dobles.size() == 2)
            grid->SetOperationMode(vaSpread::ModoOperacion::SeleccionExtendida);
    });
    // A double click on a cell in Normal mode opens its editor.
    DobleClicCelda(grid, 1, 2);
    ASSERT_TRUE(grid->EditMode());
    // A double click inside the editor is reported for the editor's cell, (1, 2).
    DobleClic(grid->Editor(), grid->Editor()->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(dobles, (QList<QPair<int, int>>{{1, 2}, {1, 2}}));
    EXPECT_FALSE(grid->EditMode());
}

} // namespace
