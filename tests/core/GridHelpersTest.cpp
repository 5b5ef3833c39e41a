/*
 * These tests cover the grid helpers in Globals: header sorting, column search, find-next and
 * unmarking, on a three-column vaSpread in a Spanish locale. The sort direction is one flag in the
 * shared CGlobales, read and written by every grid, so each test starts from a fresh CGlobales and
 * reset dialog doubles. Header clicks reach OrdenarSpread through the grid's own Click signal,
 * which needs the grid shown. Messages are captured by the doubles and checked by text resource,
 * title, icon and buttons.
 */
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Textos.h"
#include "platform/vaSpread.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid with the columns Nombre, Importe (number) and Fecha, in a Spanish locale, whose
// header clicks sort as the windows' click handlers do.
class GridHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dialogs and the shared sort flag carry over from earlier tests unless they are reset
        // here.
        Dobles::Reiniciar();
        Globals::g = CGlobales{};
        grid.SetMaxCols(3);
        grid.SetText(1, 0, QStringLiteral("Nombre"));
        grid.SetText(2, 0, QStringLiteral("Importe"));
        grid.SetText(3, 0, QStringLiteral("Fecha"));
        // A number column sorts by value and shows its values with two decimals in the locale's
        // format, so "20" reads "20,00".
        grid.SetTipoColumna(2, vaSpread::TipoCelda::Numero);
        grid.SetTipoColumna(3, vaSpread::TipoCelda::Fecha);
        // Only a click on row 0, the header, sorts, and always without a reset.
        QObject::connect(&grid, &vaSpread::Click, &grid, [this](int c, int r) {
            if (r == 0)
                Globals::OrdenarSpread(&grid, c, false);
        });
    }

    // SetMaxRows(0) empties the grid first; a short row leaves its later columns blank.
    void Llenar(const QList<QStringList> &filas)
    {
        grid.SetMaxRows(0);
        for (const QStringList &f : filas) {
            const int r = grid.AgregarFila();
            for (int c = 1; c <= f.size(); ++c)
                grid.SetText(c, r, f[c - 1]);
        }
    }
    QStringList Columna(int c) const
    {
        QStringList r;
        for (int f = 1; f <= grid.MaxRows(); ++f)
            r << grid.GetText(c, f);
        return r;
    }
    QStringList Cabeceras() const { return {grid.GetText(1, 0), grid.GetText(2, 0), grid.GetText(3, 0)}; }
    // A click needs an exposed widget, so the grid is shown once and left visible for the next
    // clicks; a failed ASSERT returns only from this helper.
    void PulsarCabecera(int c)
    {
        if (!grid.isVisible()) {
            grid.resize(500, 300);
            grid.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        }
        ClicCabecera(&grid, c);
    }
    // Exactly one message is expected since the last reset; every message uses the title resource
    // 10752.
    static void EsperarMensaje(int texto)
    {
        const auto &m = Dobles::Dialogos().mostrados;
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].texto, LoadResString(texto));
        EXPECT_EQ(m[0].titulo, LoadResString(10752));
        EXPECT_EQ(m[0].icono, Dlg::Icono::Informacion);
        EXPECT_EQ(m[0].botones, Dlg::Botones::Aceptar);
    }

    // Declared before grid, so the locale exists before the grid is built and outlives it.
    LocaleEspanol mLocale;
    vaSpread grid;
};

// ---------------------------------------------------------------- header sort

TEST_F(GridHelpersTest, HeaderClicksAlternateTheMarkAndMoveItBetweenColumns)
{
    Llenar({{"b", "20", "02/01/2024"}, {"a", "100", "01/01/2024"}, {"c", "3", "03/01/2024"}});
    // Values sort by number: 3, 20, 100, not the text order "100", "20", "3".
    PulsarCabecera(2);
    EXPECT_EQ(Cabeceras(), (QStringList{"Nombre", "Importe - ASC", "Fecha"}));
    EXPECT_EQ(Columna(2), (QStringList{"3,00", "20,00", "100,00"}));
    PulsarCabecera(2);
    EXPECT_EQ(Cabeceras(), (QStringList{"Nombre", "Importe - DESC", "Fecha"}));
    EXPECT_EQ(Columna(2), (QStringList{"100,00", "20,00", "3,00"}));
    PulsarCabecera(2);
    EXPECT_EQ(Cabeceras(), (QStringList{"Nombre", "Importe - ASC", "Fecha"}));
    // Another column always starts ascending, whatever the shared flag holds.
    PulsarCabecera(3);
    EXPECT_EQ(Cabeceras(), (QStringList{"Nombre", "Importe", "Fecha - ASC"}));
    EXPECT_EQ(Columna(1), (QStringList{"a", "b", "c"}));
    // The flag holds the direction a click on the marked column gives next, so after column 3's
    // ascending sort it reads descending.
    EXPECT_TRUE(Globals::g.gblnOrdenDescendente);
}

TEST_F(GridHelpersTest, ResetSortsAscendingWhateverTheHeaderShows)
{
    Llenar({{"b"}, {"a"}});
    // A reset strips every mark the header carries and writes a single " - ASC".
    grid.SetText(1, 0, QStringLiteral("Nombre - DESC - DESC"));
    Globals::g.gblnOrdenDescendente = true;
    Globals::OrdenarSpread(&grid, 1, true);
    EXPECT_EQ(grid.GetText(1, 0), QStringLiteral("Nombre - ASC"));
    EXPECT_EQ(Columna(1), (QStringList{"a", "b"}));
}

TEST_F(GridHelpersTest, MarkedColumnSortsInTheDirectionAnotherGridLeft)
{
    // A second grid shares the same global direction flag.
    vaSpread otra;
    otra.SetMaxCols(1);
    otra.SetText(1, 0, QStringLiteral("Otra"));
    otra.SetMaxRows(2);
    Llenar({{"a"}, {"b"}});
    Globals::OrdenarSpread(&grid, 1, true); // Nombre - ASC, the flag now says descending
    Globals::OrdenarSpread(&otra, 1, true); // the other grid's sort leaves it descending too
    // The flag left by the other grid decides this sort, so the marked column goes descending.
    Globals::OrdenarSpread(&grid, 1, false);
    EXPECT_EQ(grid.GetText(1, 0), QStringLiteral("Nombre - DESC"));
    EXPECT_EQ(Columna(1), (QStringList{"b", "a"}));
}

TEST_F(GridHelpersTest, EmptyGridIsNeitherSortedNorMarked)
{
    // With no rows nothing is sorted, no header is marked and the grid's sort key stays 0.
    Globals::OrdenarSpread(&grid, 2, true);
    EXPECT_EQ(Cabeceras(), (QStringList{"Nombre", "Importe", "Fecha"}));
    EXPECT_EQ(grid.SortKey(), 0);
}

TEST_F(GridHelpersTest, NegativeColumnSortsAgainWithTheGridsKeyAndLeavesHeaders)
{
    Llenar({{"a", "1"}, {"b", "2"}});
    Globals::OrdenarSpread(&grid, 2, true);
    Globals::OrdenarSpread(&grid, 2, false); // descending
    const bool bandera = Globals::g.gblnOrdenDescendente;
    Llenar({{"x", "5"}, {"y", "50"}, {"z", "7"}});
    // A negative column sorts again by the grid's own key and direction: values 5, 50, 7 in
    // descending order give y, z, x, while the headers and the flag stay.
    Globals::OrdenarSpread(&grid, -1, false);
    EXPECT_EQ(Columna(1), (QStringList{"y", "z", "x"}));
    EXPECT_EQ(Cabeceras(), (QStringList{"Nombre", "Importe - DESC", "Fecha"}));
    EXPECT_EQ(Globals::g.gblnOrdenDescendente, bandera);
}

// ---------------------------------------------------------------- column search

struct CasoBusqueda {
    const char *nombre;
    const char *texto;
    int columna;
    // desde is the row the search starts from.
    int desde;
    // fila is the row found, or 0 when nothing is found.
    long fila;      // 0: not found
    // mensaje is the text resource of the message expected when nothing is found.
    int mensaje;    // text shown when not found
};

// Text matches any part of a cell without case ("ana" finds "Mariana" and "ANA"); a number column
// compares values, so "12,3" finds "12,30" and "1.234,5" finds "1234,50", while "12" matches
// nothing. The message when nothing is found depends on the start row: 10751 from row 1, 10836
// from a later row. Blank text or column 0 searches nothing.
const CasoBusqueda kBusquedas[] = {
    {"TextIgnoresCase", "ana", 1, 1, 2, 0},
    {"TextFromALaterRow", "ana", 1, 3, 4, 0},
    {"NumberByItsValue", "12,3", 2, 1, 3, 0},
    {"NumberWithGrouping", "1.234,5", 2, 1, 1, 0},
    {"NumberMatchesNoPartOfAValue", "12", 2, 1, 0, 10751},
    {"NothingFromRowOne", "zz", 1, 1, 0, 10751},
    {"NothingFromALaterRow", "ana", 1, 5, 0, 10836},
    {"BlankTextSearchesNothing", "  ", 1, 1, 0, 10751},
    {"ColumnZeroSearchesNothing", "ana", 0, 2, 0, 10836},
};

class BuscarEnColumna : public GridHelpersTest, public ::testing::WithParamInterface<CasoBusqueda> {};

TEST_P(BuscarEnColumna, FindsTheFirstMatchingRowAndMarksOnlyIt)
{
    const CasoBusqueda &c = GetParam();
    Llenar({{"Pedro", "1234,50"}, {"Mariana", "123,00"}, {"Luis", "12,30"}, {"ANA", "0,5"}});
    // Row 1 is marked first, so the test can tell a search that ran, which clears it, from one
    // that never ran.
    grid.SetSelModeSelected(1, true);
    EXPECT_EQ(Globals::lngBuscarEnSpread(&grid, QString::fromUtf8(c.texto), c.columna, c.desde), c.fila);
    if (c.fila) {
        EXPECT_EQ(grid.FilasMarcadas(), (QList<int>{int(c.fila)}));
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    } else {
        EsperarMensaje(c.mensaje);
    }
    // A search that runs clears the marks it does not set; one that does not run, none.
    if (c.columna == 0 || QString::fromUtf8(c.texto).trimmed().isEmpty()) {
        EXPECT_EQ(grid.FilasMarcadas(), (QList<int>{1}));
    } else if (!c.fila) {
        EXPECT_EQ(grid.SelModeSelCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(GridHelpers, BuscarEnColumna, ::testing::ValuesIn(kBusquedas),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------- find-next

TEST_F(GridHelpersTest, FindNextMovesTheCursorBelowEachMatchAndWrapsAfterTheLastRow)
{
    Llenar({{"Ana", "1"}, {"Luis", "2"}, {"Mariana", "3"}});
    int col = 1, fila = 1;
    // On a match the cursor moves onto it, and col and fila point to the row below for the next
    // call.
    Globals::BuscarSiguienteSpread(&grid, QStringLiteral("ana"), col, fila);
    EXPECT_EQ(grid.ActiveRow(), 1);
    EXPECT_EQ(grid.ActiveCol(), 1);
    EXPECT_EQ(std::pair(col, fila), std::pair(1, 2));
    Globals::BuscarSiguienteSpread(&grid, QStringLiteral("ana"), col, fila);
    EXPECT_EQ(grid.ActiveRow(), 3);
    EXPECT_EQ(grid.FilasMarcadas(), (QList<int>{3}));
    // A match in the last row sets fila back to 1, so the next call starts again from the top.
    EXPECT_EQ(std::pair(col, fila), std::pair(1, 1)); // the match was in the last row
    Globals::BuscarSiguienteSpread(&grid, QStringLiteral("ana"), col, fila);
    EXPECT_EQ(grid.ActiveRow(), 1);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(GridHelpersTest, FindNextStartsAtTheCursorColumnOnlyOnItsFirstRow)
{
    Llenar({{"x", "1"}, {"x", "2"}});
    // The cursor's column counts only on its first row: row 1 is searched from column 2, missing
    // its "x", and the next rows from column 1.
    int col = 2, fila = 1;
    Globals::BuscarSiguienteSpread(&grid, QStringLiteral("x"), col, fila);
    EXPECT_EQ(grid.ActiveRow(), 2);
    EXPECT_EQ(std::pair(col, fila), std::pair(1, 1));
}

TEST_F(GridHelpersTest, FindNextWrapsToTheTopWhenNothingIsBelow)
{
    Llenar({{"Ana"}, {"Luis"}, {"Pedro"}});
    // Nothing below row 2 matches, so the search wraps to row 1 and leaves fila on row 2.
    int col = 1, fila = 2;
    Globals::BuscarSiguienteSpread(&grid, QStringLiteral("ANA"), col, fila);
    EXPECT_EQ(grid.ActiveRow(), 1);
    EXPECT_EQ(std::pair(col, fila), std::pair(1, 2));
}

TEST_F(GridHelpersTest, FindNextNeverMatchesAHiddenColumn)
{
    Llenar({{"a", "", "01/01/2024"}, {"b", "", "clave"}});
    // A column of width 0 is hidden and is not searched, so "clave" in column 3 is never found.
    grid.SetColWidth(3, 0);
    int col = 1, fila = 1;
    Globals::BuscarSiguienteSpread(&grid, QStringLiteral("clave"), col, fila);
    EsperarMensaje(10751);
    EXPECT_EQ(grid.SelModeSelCount(), 0);
}

TEST_F(GridHelpersTest, FindNextNotFoundMessageDependsOnTheCursorRow)
{
    // Each pass resets the doubles and refills the grid, so one message is expected per pass.
    for (const int desde : {1, 2}) {
        Dobles::Reiniciar();
        Llenar({{"a"}, {"b"}});
        grid.SetSelModeSelected(1, true);
        int col = 1, fila = desde;
        Globals::BuscarSiguienteSpread(&grid, QStringLiteral("zz"), col, fila);
        EsperarMensaje(desde == 1 ? 10751 : 10836);
        EXPECT_EQ(fila, desde);
        EXPECT_EQ(grid.SelModeSelCount(), 0);
    }
}

TEST_F(GridHelpersTest, UnmarkingClearsEveryRowAndLeavesTheCurrentRowOnTheLast)
{
    Llenar({{"a"}, {"b"}, {"c"}});
    // Selects column 1 across rows 1 to 3, so there are three rows to clear.
    grid.SetSelection(1, 1, 1, 3);
    Globals::DesmarcarFilasSpread(&grid);
    EXPECT_EQ(grid.SelModeSelCount(), 0);
    EXPECT_EQ(grid.Row(), 3);
}

} // namespace
