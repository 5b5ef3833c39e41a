#pragma once
// Small conversions every data class and window shares: SQL quoting, decimal texts to
// numbers and back, web-address encoding, file names and two tests on texts and files.
// The locale is the user's unless a caller (a test) passes another.
#include <QLocale>
#include <QString>
#include <QVariant>

namespace Globals {
// 'text' with the value trimmed, "|" as "/" and apostrophes doubled; Null gives ''.
QString strFormatoSQL(const QVariant &valor, const QLocale &locale = QLocale());
// What strFormatoSQL puts between its apostrophes, undoubled: the value to bind in its
// place so that the stored text is the same.
QString strValorSQL(const QVariant &valor, const QLocale &locale = QLocale());
// Untrimmed, "|" as "/" and apostrophes doubled, without quotes; Null gives "".
QString strEscaparSQL(const QVariant &valor, const QLocale &locale = QLocale());
QString strQuitarEscape(const QString &texto);
QString strComaAPunto(const QString &texto);
QString strDecimalAPunto(const QString &texto, const QLocale &locale = QLocale());
// Letters and digits kept, every other 1252 byte as %XX.
QString strCodificarURL(const QString &texto);
// Removes \ / * ? " < > | : from the caller's text and returns it.
QString strNombreFicheroValido(QString &texto);
} // namespace Globals

namespace Tools {
// A decimal number written with the given separator, read whatever the locale; 0 for an
// empty, blank, non-numeric or Null value. ErrorApp 13 when a piece does not read
// under the locale (a text written with other separators than the one passed).
double dblValorNumerico(const QVariant &valor, const QString &separador, const QLocale &locale = QLocale());
// The part before the separator (truncated toward zero); a number is read as its text.
double dblParteEntera(const QVariant &valor, const QString &separador, const QLocale &locale = QLocale());
// The locale's grouping character; "" when it groups with a space or not at all.
QString strSeparadorMiles(const QLocale &locale = QLocale());
// Length in bytes; ErrorApp 53 when there is no such file.
qint64 lngTamanoFichero(const QString &ruta);
// True when every character is 0-9 (and for the empty text).
bool blnSoloDigitos(const QString &texto);
} // namespace Tools
