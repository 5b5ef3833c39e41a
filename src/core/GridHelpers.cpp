/*
 * Sorts and searches the list grids. A sort strips the " - ASC" / " - DESC" mark from every
 * header, marks the chosen column, sets the grid's sort key and order from the shared direction
 * flag, then flips that flag so the next sort of the same column reverses. Both searches first
 * clear the row marks. They then visit cells one by one, making each the grid's current cell, and
 * mark the row found and scroll it into view. When no row is found, a message is shown whose text
 * depends on whether the search began at row 1.
 */
#include "core/GridHelpers.h"

#include "core/Globals.h"
#include "core/Importe.h"
#include "core/Textos.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"

#include <QLocale>

namespace {

const QString kAsc = QStringLiteral(" - ASC");
const QString kDesc = QStringLiteral(" - DESC");

void NoEncontrado(vaSpread *grid, int filaInicio)
{
    Dlg::MsgBox(Globals::Texto(filaInicio == 1 ? 751 : 836), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                Globals::Texto(752), grid);
}

// A number cell's value in hundredths, rounded as formatting it with "#.00" does.
bool CentesimasDeCelda(const vaSpread *grid, int col, int row, qint64 &centesimas)
{
    qint64 u = 0;
    if (!grid->GetNumero(col, row, u))
        return false;
    // The cell's integer is scaled to two decimals. With 0 decimals, 7 becomes 700. With 3
    // decimals, 12495 leaves remainder 5, giving 1249+1 = 1250. A negative -12495 leaves remainder
    // -5, giving -1249-1 = -1250, so halves round away from zero on both sides.
    int d = grid->Decimales(col);
    for (; d < 2; ++d)
        u *= 10;
    for (; d > 2; --d) {
        const qint64 resto = u % 10;
        u = u / 10 + (resto >= 5 ? 1 : resto <= -5 ? -1 : 0);
    }
    centesimas = u;
    return true;
}

bool Contiene(const QString &celda, const QString &buscado)
{
    return celda.toUpper().contains(buscado.toUpper());
}

} // namespace

namespace Globals {

void OrdenarSpread(vaSpread *grid, long columna, bool reiniciar)
{
    if (grid->MaxRows() <= 0)
        return;
    if (columna >= 0) {
        const int col = int(qMin<long>(columna, grid->MaxCols() + 1));
        if (reiniciar)
            g.gblnOrdenDescendente = false;
        // A column that is not the sorted one always starts ascending.
        const QString cabecera = grid->GetText(col, 0);
        if (!cabecera.contains(kDesc) && !cabecera.contains(kAsc))
            g.gblnOrdenDescendente = false;
        // Marks are removed from every header before one is added back, so at most one header
        // carries a mark.
        for (int c = 1; c <= grid->MaxCols(); ++c) {
            QString t = grid->GetText(c, 0);
            t.remove(kAsc);
            t.remove(kDesc);
            grid->SetText(c, 0, t);
        }
        // Example: a first click on an unmarked column sorts ascending and leaves the flag true. A
        // second click finds " - ASC" on its header and keeps the flag, so it sorts descending.
        grid->SetText(col, 0, grid->GetText(col, 0) + (g.gblnOrdenDescendente ? kDesc : kAsc));
        grid->SetSortKey(col);
        grid->SetSortKeyOrder(g.gblnOrdenDescendente ? vaSpread::Orden::Descendente : vaSpread::Orden::Ascendente);
        g.gblnOrdenDescendente = !g.gblnOrdenDescendente;
    }
    // Runs for a negative column too, re-sorting by whatever key and order the grid already holds.
    grid->Ordenar();
}

long lngBuscarEnSpread(vaSpread *grid, const QString &texto, int columna, int filaInicio)
{
    long encontrada = 0;
    if (columna != 0 && !texto.trimmed().isEmpty()) {
        DesmarcarFilasSpread(grid);
        const bool numerica = grid->TipoColumna(columna) == vaSpread::TipoCelda::Numero;
        // A text that is no number searches for 0, as the number conversion gives.
        qint64 buscado = 0;
        // Example: "12,5" with a comma decimal point gives 1250, which matches a 2-decimal cell of
        // 12.50 and a 3-decimal cell of 12.495 alike.
        if (numerica && !Importe::DeTexto(texto, QLocale().decimalPoint(), buscado))
            buscado = 0;
        // The loop ends at the first match because encontrada is no longer 0. A filaInicio of 0 or
        // below starts at row 1.
        for (int fila = qMax(1, filaInicio); fila <= grid->MaxRows() && encontrada == 0; ++fila) {
            grid->SetRow(fila);
            grid->SetCol(columna);
            qint64 valor = 0;
            const bool coincide = numerica ? CentesimasDeCelda(grid, columna, fila, valor) && valor == buscado
                                           : Contiene(grid->GetText(columna, fila), texto);
            if (coincide) {
                grid->SetSelModeSelected(fila, true);
                grid->SetCol(1);
                grid->ShowCell(1, fila);
                encontrada = fila;
            }
        }
    }
    if (encontrada == 0)
        NoEncontrado(grid, filaInicio);
    return encontrada;
}

void BuscarSiguienteSpread(vaSpread *grid, const QString &texto, int &columna, int &fila)
{
    DesmarcarFilasSpread(grid);
    const int filaInicio = fila;
    // Hidden columns never match, even when their text contains the search.
    const auto coincide = [&](int i, int j) {
        if (grid->ColHidden(j))
            return false;
        grid->SetRow(i);
        grid->SetCol(j);
        return Contiene(grid->GetText(j, i), texto);
    };

    int encontrada = 0;
    // The first pass begins at the cursor's column only in the cursor's row. After each row
    // without a match, columna is reset to 1, so later rows are searched whole.
    for (int i = qMax(1, fila); i <= grid->MaxRows() && encontrada == 0; ++i) {
        for (int j = qMax(1, columna); j <= grid->MaxCols() && encontrada == 0; ++j) {
            if (coincide(i, j))
                encontrada = i;
        }
        if (encontrada == 0)
            columna = 1;
    }
    // The second pass wraps to row 1, so rows above the cursor are searched as well.
    for (int i = 1; i <= grid->MaxRows() && encontrada == 0; ++i) {
        for (int j = 1; j <= grid->MaxCols() && encontrada == 0; ++j) {
            if (coincide(i, j))
                encontrada = i;
        }
    }

    if (encontrada == 0) {
        NoEncontrado(grid, filaInicio);
        return;
    }
    grid->SetActiveCell(1, encontrada);
    grid->SetSelModeSelected(encontrada, true);
    grid->ShowCell(1, encontrada);
    columna = 1;
    // Example: with 10 rows, a match in row 4 moves the cursor to row 5, and a match in row 10
    // moves it to row 1.
    fila = encontrada == grid->MaxRows() ? 1 : encontrada + 1;
}

void DesmarcarFilasSpread(vaSpread *grid)
{
    grid->ClearSelection();
    // Skipped on an empty grid, so SetRow never receives row 0.
    if (grid->MaxRows() > 0)
        grid->SetRow(grid->MaxRows());
}

} // namespace Globals
