#pragma once
// Date texts of the remittance and history stores. The tables keep 'yyyy-mm-dd'; callers
// hand dates as date values, as 'yyyy-mm-dd' or in a day-month order of their own (the
// user's gstrFormatoFecha, or the month first as the remittance window writes it).
#include <QDate>
#include <QString>
#include <QVariant>

namespace FechasRemesas {

// A date value, 'yyyy-mm-dd' (a time after it is ignored), or day, month and year in the
// given order with any separators (two-digit years: 00-29 are 20xx, 30-99 19xx).
// An invalid date for anything else, "31/02/2024" included.
QDate Leer(const QVariant &valor, bool mesPrimero);
// As Leer, in the order of the user's gstrFormatoFecha.
QDate LeerUsuario(const QVariant &valor);
// 'yyyy-mm-dd'.
QString ISO(const QDate &fecha);
// A stored or given date as the user sees it (gstrFormatoFecha with gstrSeparadorFecha);
// "" when it is no date.
QString Mostrar(const QVariant &valor);

} // namespace FechasRemesas
