#pragma once
// Rules of the order search, over plain values: the fields offered for a product type,
// the grid column of each, and the text searched in that column.
#include <QLocale>
#include <QString>
#include <QStringList>

namespace BusquedaOrdenes {

// The fields of the list, sorted: "Beneficiario" and "Importe", with "Cuenta" for
// transfers and payroll (1 to 4) and "Dirección" for national cheques and promissory
// notes (5 and 8).
QStringList Campos(int iIdOperacion);

// The order grid's column of a field: 2 "Beneficiario", 3 "Dirección", 4 "Cuenta",
// 5 "Importe"; 0 for any other text.
int Columna(const QString &campo);

// What is searched: in the amount column a number by the locale's rules as "#,##0.00"
// and anything else as "0"; in the other columns the text as typed.
QString TextoBuscado(int columna, const QString &texto, const QLocale &locale = QLocale());

} // namespace BusquedaOrdenes
