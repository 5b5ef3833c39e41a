#pragma once
// Checks of the bank accounts, IBANs, tax identifiers, e-mail addresses and six-digit
// dates that windows and importers accept. They keep no state and show nothing: the
// caller decides what to tell the user.
#include <QChar>
#include <QString>
#include <QVariant>

namespace Globals {

// The two control digits of a Spanish account (CCC): the first from the 8 entity and
// office digits, the second from the 10 account-number digits. A non-digit or a missing
// position counts as 0, so any input gives two digits; the caller compares them.
QString strCalcularDC(const QString &strEntidadOficina, const QString &strCuenta);

// intModo -1 builds "ES" + check digits for an account; any other value validates an
// IBAN and gives its first four characters as passed, or "" when it is not valid.
// Separators inside the text (spaces, the display's middle dots) are skipped.
QString strIBAN(const QString &strCuenta, qint16 intModo);

// "10" to "35" for a letter A-Z of either case, "" for anything else.
QString strLetraANumero(QChar c);
// A to Z in either case; accented letters and Ñ are not letters here.
bool blnEsLetra(QChar c);

// The account in groups of four separated by "·": at most eight groups of four and one
// of two (34 characters, the longest IBAN). Null stays null.
QVariant FormatoIBAN(const QVariant &valor);
QString FormatoIBAN(const QString &texto);

// Number and control letter. Once the text passes the length test (10 characters before
// trimming) strNIF holds the trimmed text, whatever the answer: importers read it back.
bool blnValidarNIF(QString &strNIF);

// Nine characters: the first is not examined, positions 2 to 8 digits, the ninth the
// control digit or its letter.
bool blnValidarCIF(const QString &strCIF);

// The form of an address; an empty (or blank) text is valid.
bool blnValidarEmail(const QString &strEmail);

// DDMMYY; every two-digit year divisible by 4 (00 included) is a leap year.
bool blnValidarFechaDDMMAA(const QString &strFecha);

} // namespace Globals
