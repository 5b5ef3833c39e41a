#pragma once
// Column widths of the main window's two grids: the table of widths by product and its
// fitting to a grid's width. Values in twips; 0 hides a column.
//
// The table has a row per grid (0 remittances, 1 orders) and columns 0 to 7: column 0
// is where the running sum of the fitting starts, column 1 (the picture) is never
// fitted, columns beyond the fitted range are not used.
#include <QList>
#include <QString>

#include <array>

namespace AnchosColumnas {

using Fila = std::array<int, 8>;
struct Tabla {
    std::array<Fila, 2> grid{};
    bool operator==(const Tabla &) const = default;
};

// Design widths D of the grids, to which the table's values belong.
inline constexpr int kAnchoDiseno[2] = {8025, 8330};

// The table for the order grid of a product word ("Transferencias", "Nóminas",
// "Cheques", "Pagarés"); any other text keeps the order grid's default column.
Tabla CargaAnchos(const QString &strProducto);

// Widths of the fitted columns of grid `indice` (0: columns 2 to 4, 1: columns 2 to 6)
// for a grid `ancho` twips wide, as (column, width) pairs; width 0 hides the column.
// Every shown column gets its table width times ancho / D; when the sum, started at
// column 0 of the table, exceeds the grid's width once the last fitted column is added,
// half the excess is taken from each of two columns (4 and 2 of the remittance grid, 2
// and 5 of the order grid). Nothing is corrected when the last column is hidden, so in
// the order grid only promissory notes are. No width becomes negative.
QList<std::pair<int, int>> Ajustar(const Tabla &tabla, int indice, int ancho);

} // namespace AnchosColumnas
