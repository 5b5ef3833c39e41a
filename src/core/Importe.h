#pragma once
// Amounts as integer cents, converted to and from text exactly: no amount is ever held,
// summed or rounded in binary floating point.
#include <QLocale>
#include <QString>

namespace Importe {

// Reads the texts Tools::dblValorNumerico accepts, with the same meaning (grouping
// separators of the locale ignored, "-,5" is -0.50), rounding halves away from zero
// beyond two decimals. False, with centimos 0, for a text dblValorNumerico rejects or
// cannot read, and for an amount beyond the range of qint64 cents.
bool DeTexto(const QString &texto, const QString &separadorDecimal, qint64 &centimos,
             const QLocale &locale = QLocale());

// "#,##0.00" in the locale: groups of three, two decimals ("-1.234,56" in Spanish).
QString ATexto(qint64 centimos, const QLocale &locale = QLocale());

// The amount for SQL text or a file: "1234.56", "-0.50"; no grouping.
QString ASQL(qint64 centimos);

// A double rounded to cents, halves away from zero on its shortest decimal form (so
// 1.005 gives 101). ErrorApp 6 for NaN, infinity or a value beyond qint64 cents.
qint64 DeDouble(double valor);

// An amount limit of the INI file ("Valor Maximo Transfronterizo", "Valor Maximo
// Nomina"): a "."-decimal text, whatever the user's locale. One that does not read
// raises ErrorApp 13 naming its key, so no check ever compares against a wrong value.
qint64 DeLimiteINI(const QString &valor, const char *clave);

} // namespace Importe
