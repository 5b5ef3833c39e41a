#pragma once
// Rules of the mass change of marked orders, over plain values: the key filter of the
// value box, the reading of an amount change (a new amount, an amount added or taken off,
// a percentage) and its exact application to an amount in cents, and the due date as the
// value window composes it.
#include "core/FiltrosTeclado.h"
#include "core/NumeroLocale.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace ValorMasivo {

// Field codes of the value windows.
constexpr int kImportes = 1;
constexpr int kFechas = 2;
constexpr int kObservaciones = 3;

// Keys typed into the value box of field 1 (amounts) or 2 (due dates). Returns the key
// the box takes (0: dropped) and may rewrite the text and the caret: the sign keys set
// or swap the one leading sign, "%" is appended once, the rest are decimal keys; at most
// 14 characters for amounts and 10 for dates are typed. Enter is returned unchanged.
int Tecla(FiltrosTeclado::EstadoTexto &estado, int tecla, int intCampo,
          QChar separador = FiltrosTeclado::SeparadorDecimal());

// An amount change as typed: N replaces the amount, +N/-N adds or takes off N, N% and
// +N%/-N% add or take off N per cent of the amount.
struct CambioImporte {
    enum class Tipo { Fijar, Sumar, Porcentaje };
    Tipo tipo = Tipo::Fijar;
    // Fijar: the new amount; Sumar: what is added (negative takes off). Cents.
    qint64 centimos = 0;
    // Porcentaje: the signed percentage, exact.
    NumeroLocale::Decimal porcentaje;
};

// The change written in the box, read under the locale's rules (grouping accepted, a
// leading sign, an optional final "%"). Nothing for an empty text, a lone sign or "%",
// anything that is no number, and an amount or percentage beyond the range of cents.
std::optional<CambioImporte> LeerCambio(const QString &texto, const QLocale &locale = QLocale());

// The change as the statement layer takes it: a leading sign when it adds or takes
// off, digits with "." as decimal point and no grouping, "%" for a percentage
// ("+1234.00", "7.00", "-10.5%"). LeerCambio(..., QLocale::c()) reads it back.
QString ATexto(const CambioImporte &cambio);

// The new amount: a percentage adds N per cent of the amount rounded to the cent, halves
// away from zero. False when the result does not fit in cents.
bool Aplicar(const CambioImporte &cambio, qint64 actual, qint64 &nuevo);

// The date composed from characters 1-2 (day), 4-5 (month) and 7-10 (year) by calendar
// arithmetic: a day or month beyond its range carries into the next month or year, and
// years 0 to 99 are two-digit years (up to 29 this century). Nothing when a part is no
// whole number or the result lies outside the calendar.
std::optional<QDate> ComponerFecha(const QString &texto);

// Exactly "dd/mm/yyyy" (no blanks around it) naming a day that exists (no carrying); a
// year below 100 is read by ComponerFecha's two-digit rule.
bool EsFechaValida(const QString &texto);

} // namespace ValorMasivo
