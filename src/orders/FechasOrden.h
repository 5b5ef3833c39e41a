#pragma once
// The date forms an order passes through: the order record carries "mm-dd-yyyy", the
// table holds "yyyy-mm-dd", windows and the main window's grid show the user's short
// date.
#include <QDate>
#include <QString>

namespace FechasOrden {

// "mm-dd-yyyy" (two-digit month and day, four-digit year); a null date when the text is
// not such a date.
QDate DeRegistro(const QString &texto);
QString ARegistro(const QDate &fecha);

// A date as stored ("yyyy-mm-dd", a time after it ignored) or as the user writes it
// (gstrFormatoFecha's order with gstrSeparadorFecha, one- or two-digit day and month);
// a null date for anything else.
QDate DeTexto(const QString &texto);

// The stored form "yyyy-mm-dd".
QString ISO(const QDate &fecha);

} // namespace FechasOrden
