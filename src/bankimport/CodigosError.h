#pragma once
// The incidents of the bank-file import as data: every error code with the form of its
// message, its text and the value it shows. The one place where those messages are
// written; the checks raise a code and the engine composes the text from here.
#include <QString>
#include <QtGlobal>

namespace CodigosError {

// How a message begins. N is the document number, M the beneficiary number and K the
// ordering party's number (see Numeros).
enum class Forma {
    D,      // "Error en el documento nº " N T
    DB,     // as D; in the beneficiaries-only import "Error en el Beneficiario nº " M T
    O,      // "Error en el ordenante nº " K " - " T
    AO,     // "Aviso en el ordenante nº " K " - " T
    ADAB,   // "Aviso en el documento nº " N T; beneficiaries-only "Aviso en el Beneficiario nº " M T
    AD,     // "Aviso en el documento nº " N T, in either import
    Simple, // T alone
};

// The value a text shows between its two parts.
enum class Dato {
    Ninguno,
    MaximoNomina,          // "Valor Maximo Nomina" as "#,##0.00"
    MaximoTransfronterizo, // "Valor Maximo Transfronterizo" as "#,##0.00"
    Linea,                 // the line number in the file
    Pago,                  // the payment number in the file
    OficinaCuenta,         // the beneficiary's national account office, trimmed
    OficinaBban,           // the four characters of the foreign account text from the 5th, trimmed
    OficinaOrdenante,      // the ordering account's office, trimmed
};

struct Codigo {
    int numero;
    Forma forma;
    const char16_t *texto; // T up to the value (all of T when there is none)
    Dato dato;
    const char16_t *tras;  // T after the value
    int textoNumerado;     // 4-digit code of a numbered text ending T; 0: none
};

// The code's row; nullptr for a number no row gives a text (0, 26 to 29, 49, 68, above 71).
const Codigo *Buscar(int numero);

struct Numeros {
    qint64 documento = 1;    // orders stored in the run + 1
    qint64 beneficiario = 1; // beneficiaries imported + erroneous + 1
    qint64 ordenante = 0;    // ordering parties imported + refused
};

// The whole message; valor is the text of the row's Dato (ignored when it has none).
QString Componer(const Codigo &codigo, bool blnBenefImp, const Numeros &n, const QString &valor);

// Whether mensaje is the message of a code that tells of the run itself rather than of a
// line or a record of the file: the totals that do not match (30), the groups at or
// below 0 (56) and the user's cancel (63). They carry no number, so their messages are
// fixed texts. A run shows and logs them whatever the bound of its incidents.
bool DelRun(const QString &mensaje);
// Whether mensaje is that of totals that do not match (30): the one text of the run that
// a file repeats, once for each totals record it holds.
bool Totales(const QString &mensaje);

} // namespace CodigosError
