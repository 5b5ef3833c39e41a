// The width table of the two grids by product, and its fitting to a grid's width.
#include "mainwindow/AnchosColumnas.h"

#include <gtest/gtest.h>

namespace {

using namespace AnchosColumnas;
using Anchos = QList<std::pair<int, int>>;

TEST(TablaAnchos, OrderGridColumnFollowsTheProduct)
{
    const struct {
        const char *producto;
        Fila ordenes;
    } casos[] = {
        {"Transferencias", {820, 240, 2945, 0, 2705, 2000, 0, 0}},
        {"Nóminas", {820, 240, 2945, 0, 2705, 2000, 0, 0}},
        {"Cheques", {820, 240, 2945, 2705, 0, 2000, 0, 0}},
        {"Pagarés", {820, 240, 2625, 2425, 0, 2125, 1385, 0}},
        // A product node's parent is a kind: the default column.
        {"NACIONALES", {820, 240, 2155, 1970, 2000, 1500, 0, 0}},
        {"", {820, 240, 2155, 1970, 2000, 1500, 0, 0}},
    };
    for (const auto &c : casos) {
        const Tabla t = CargaAnchos(QString::fromUtf8(c.producto));
        EXPECT_EQ(t.grid[1], c.ordenes) << c.producto;
        // "F. Proceso" (column 3) never shows in the remittance grid.
        EXPECT_EQ(t.grid[0], (Fila{820, 240, 4635, 0, 3360, 0, 0, 0})) << c.producto;
    }
}

struct CasoAjuste {
    const char *nombre;
    const char *producto;
    int grid;
    int ancho;
    Anchos esperado;
};

class Ajuste : public ::testing::TestWithParam<CasoAjuste> {};

TEST_P(Ajuste, FitsTheColumnsToTheGridWidth)
{
    const CasoAjuste &c = GetParam();
    EXPECT_EQ(Ajustar(CargaAnchos(QString::fromUtf8(c.producto)), c.grid, c.ancho), c.esperado);
}

const CasoAjuste kAjustes[] = {
    // Design width: the table's widths; a transfer list wider than the grid is left so.
    {"TransferenciasADiseno", "Transferencias", 1, 8330, {{2, 2945}, {3, 0}, {4, 2705}, {5, 2000}, {6, 0}}},
    {"ChequesADiseno", "Cheques", 1, 8330, {{2, 2945}, {3, 2705}, {4, 0}, {5, 2000}, {6, 0}}},
    // Twice as wide: every column twice as wide.
    {"TransferenciasDoble", "Transferencias", 1, 16660, {{2, 5890}, {3, 0}, {4, 5410}, {5, 4000}, {6, 0}}},
    {"PorDefectoDoble", "", 1, 16660, {{2, 4310}, {3, 3940}, {4, 4000}, {5, 3000}, {6, 0}}},
    // Promissory notes: 820 + 8560 exceed 8330 by 1050; 525 off columns 2 and 5.
    {"PagaresADiseno", "Pagarés", 1, 8330, {{2, 2100}, {3, 2425}, {4, 0}, {5, 1600}, {6, 1385}}},
    {"PagaresAmplio", "Pagarés", 1, 12495, {{2, 3355}, {3, 3638}, {4, 0}, {5, 2605}, {6, 2078}}},
    // Remittances: 820 + 7995 exceed 8025 by 790; 395 off columns 4 and 2.
    {"RemesasADiseno", "", 0, 8025, {{2, 4240}, {3, 0}, {4, 2965}}},
    {"RemesasDoble", "Cheques", 0, 16050, {{2, 8890}, {3, 0}, {4, 6340}}},
    // A narrow grid: the correction stops at zero.
    {"RemesasEstrecho", "", 0, 600, {{2, 0}, {3, 0}, {4, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Tabla, Ajuste, ::testing::ValuesIn(kAjustes),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
