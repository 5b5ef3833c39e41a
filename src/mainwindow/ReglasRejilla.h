#pragma once
// The rules of the main window's in-grid edits and of the remittance find, as plain
// functions of values: the keys the order list takes, the amount cell's key rule, what a
// description or an amount commit may store, and the text an amount find looks for.
#include "core/FiltrosTeclado.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace ReglasRejilla {

// The order list in selection mode moves only with Up, Down, Page Up, Page Down, Home,
// End (and Ctrl held down); every other key is dropped. Tab still leaves the grid.
bool TeclaPasaEnSeleccion(int teclaQt);

// One character typed into the amount cell being edited (its text, caret and selection
// in `celda`): "-" puts a minus in front (once), "+" takes it away, the decimal separator
// ("." or "," too) moves the caret after the separator the text holds, or is typed as the
// user's separator when none stays once the selection is replaced; digits pass while
// that text has fewer than ten whole digits; Enter and Backspace always pass; anything
// else is dropped. Returns the character the cell still takes, 0 when the key was used up
// or refused.
int TeclaImporte(FiltrosTeclado::EstadoTexto &celda, int caracter,
                 QChar separador = FiltrosTeclado::SeparadorDecimal(), const QLocale &locale = QLocale());

// The length of the amount text as "#.00" shows it ("1234,5" is "1234,50", 7; "0,5" is
// ",50", 3); a text that is no number counts as itself.
int LongitudFormato(const QString &texto, const QLocale &locale = QLocale());

// The description a commit stores: trimmed, "|" as "/" (apostrophes as typed, the value
// is bound). An empty result is refused.
QString DescripcionAGuardar(const QString &texto);

// The sign rule of an amount commit: more than 0, or any amount for the national cheques
// and promissory notes (zero is refused later by the store).
bool SignoPermitido(qint64 centimos, const QString &producto, const QString &clase);

// The refusal of a new amount that breaks its beneficiary group: the two-line group
// message for cheques and national promissory notes, the sign message otherwise.
QString MensajeGrupoRoto(const QString &producto, const QString &clase);
QString MensajeNegativo();

// The text an amount find looks for: a number in the locale becomes "#,##0.00" in it,
// anything else "0".
QString TextoBusquedaImporte(const QString &texto, const QLocale &locale = QLocale());

} // namespace ReglasRejilla
