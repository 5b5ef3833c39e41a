#pragma once
// Sorting and searching the list grids of every window: the header sort with its
// " - ASC" / " - DESC" marks and the one direction flag shared by all grids
// (gblnOrdenDescendente), the search of one column, and the find-next over all cells with
// the find cursor that the windows keep in gintColumnaBusqueda / gintFilaBusqueda.
// Errors are not trapped here: they reach the calling window.
class QString;
class vaSpread;

namespace Globals {

// Sorts rows 1 to MaxRows by `columna` and marks its header; nothing on a grid without
// rows. reiniciar starts ascending; so does a column whose header carries no mark; a
// marked column sorts in the direction the shared flag holds. A negative column sorts
// again by the grid's current key and order without touching any header.
void OrdenarSpread(vaSpread *grid, long columna, bool reiniciar);

// The first row from filaInicio on whose cell in `columna` matches the text (a number
// cell by its value to two decimals, any other cell containing it, case ignored); the row
// is marked and scrolled into view. 0, after the not-found message, when none matches or
// when the column is 0 or the text blank.
long lngBuscarEnSpread(vaSpread *grid, const QString &texto, int columna, int filaInicio);

// The next visible cell containing the text (case ignored) from the cursor (columna,
// fila), then from the top. The found row becomes the active and only marked row and the
// cursor moves to column 1 of the row below it (row 1 after the last row). Not found:
// the message, with the cursor left where the search ended.
void BuscarSiguienteSpread(vaSpread *grid, const QString &texto, int &columna, int &fila);

// Clears the mark of every row; the current Row ends on the last row.
void DesmarcarFilasSpread(vaSpread *grid);

} // namespace Globals
