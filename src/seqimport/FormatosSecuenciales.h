#pragma once
// What the template's options and field types mean: the product type of a file's product
// code (GetTipoProd), the split of a code shared by cross-border and special transfers by
// amount, amounts read in cents by the options' decimal convention, and the six date
// formats of template fields (CambiaFormato).
#include "seqimport/OpcionesPlantilla.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace FormatosSecuenciales {

using OpcionesPlantilla::Opciones;

// Product type "1".."8" of the file's product code (upper case, as the remittance holds
// it) and the order's concept (trimmed); "" when the options give none. Options are
// compared as written, an empty option equalling an empty code; the concepts of options
// 7, 18 and 22 trimmed.
QString GetTipoProd(const Opciones &o, const QString &strtipoProd, const QString &strConcepto);

// Whether the product type of the code depends on the order's concept: the payroll code
// and the codes of the foreign cheques give a type only with their concept.
bool TipoPorConcepto(const Opciones &o, const QString &strtipoProd);

// The split applies to a code equal to the trimmed cross-border or special transfer or
// cheque code when both transfer codes are the same (trimmed).
bool AplicaReparto(const Opciones &o, const QString &strtipoProd);
// By amount against the cross-border limit (both in cents): up to the limit "2", or "6"
// for the concept "CHEQUES" (any case, trimmed); above it "3" or "7".
QString Reparto(qint64 centimos, const QString &strConcepto, qint64 limiteTransfronterizo);

// GetTipoProd, then, when it gives a type and the split applies, the split of the amount
// against the configured "Valor Maximo Transfronterizo" (an unreadable limit raises
// ErrorApp 13).
QString TipoProducto(const Opciones &o, const QString &strtipoProd, const QString &strConcepto, qint64 centimos);

// An amount field's text in cents. Option 0 a single blank: read as the locale reads it,
// then option 1 (a number above 0) implied decimals; any other non-empty option 0 is the
// decimal separator whatever the locale; an empty one the locale's. Halves beyond the
// cent round away from zero; a text that does not read is 0.
qint64 LeerImporte(const Opciones &o, const QString &texto, const QLocale &locale = QLocale());

// A value the workstation reads as a date: the user's day-month order with any
// separators, or "yyyy-mm-dd".
bool EsFecha(const QString &valor);
// A date as the workstation writes it short (the user's order and separator).
QString TextoFecha(const QDate &fecha);

struct FechaLeida {
    enum Resultado {
        Valida,   // fecha holds it
        Invalida, // no such date: today with a message, or no date, by the field's column
        Error,    // a type the positions cannot be taken from: today, silently
    };
    Resultado resultado = Invalida;
    QDate fecha;
};
// The value (trimmed) of a date-typed field that is not a date already, by the positions
// of its type ("FECHA_DDMMAA" ... "FECHA_AAMMDD"): day at the type's first "D" less 6,
// month at its first "M" less 6, year at its first "A" from the 6th character on less 6,
// two characters each, the year four when the type has 14 characters. Two-digit years
// 00-29 are 20xx, 30-99 19xx.
FechaLeida CambiaFormato(const QString &strTipo, const QString &strValor, const QLocale &locale = QLocale());

} // namespace FormatosSecuenciales
