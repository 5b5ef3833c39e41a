#pragma once
// Reading numbers written under the user's regional settings, exactly: the text is kept
// as decimal digits and a power of ten, so an amount never passes through binary
// floating point before it becomes cents. Shared by the number helpers and Importe.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace NumeroLocale {

// An exact decimal: (negativo ? -1 : 1) * digitos * 10^exp. Kept normalised: no leading
// or trailing zeros in digitos, and zero is empty digitos, positive, exp 0. Magnitudes
// far beyond any double are clamped to a value that still overflows.
struct Decimal {
    bool negativo = false;
    QByteArray digitos;
    int exp = 0;

    bool EsCero() const { return digitos.isEmpty(); }
};

// Leading and trailing blanks (spaces only) removed.
QString RecortarEspacios(const QString &texto);

// A value as its text under the locale: texts as they are, numbers with the locale's
// decimal separator and no grouping, dates in the locale's short order with a 4-digit
// year; Null as the empty text.
QString TextoDeValor(const QVariant &valor, const QLocale &locale);

// The text read under the locale rules: surrounding spaces, an optional sign, digits with
// the locale's decimal separator, an optional exponent; the grouping separator is
// ignored wherever it stands. Nothing when the text is not a number.
std::optional<Decimal> Leer(const QString &texto, const QLocale &locale);

// The decimal as the nearest double; ErrorApp 6 when it is out of range.
double ADouble(const Decimal &d);
// The decimal in cents, halves rounded away from zero; false when it does not fit.
bool ACentimos(const Decimal &d, qint64 &centimos);

// A decimal number written with a known separator, read whatever the locale (the rules of
// Tools::dblValorNumerico). Nothing for a rejected text; ErrorApp 13 when a piece of it
// does not read under the locale.
std::optional<Decimal> ValorNumerico(const QVariant &valor, const QString &separador,
                                     const QLocale &locale);
// The same reading keeping only the part before the separator (Tools::dblParteEntera).
std::optional<Decimal> ParteEntera(const QVariant &valor, const QString &separador,
                                   const QLocale &locale);

} // namespace NumeroLocale
