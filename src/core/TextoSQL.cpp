/*
 * Text and number conversions shared across the program, built on NumeroLocale and CodePage.
 * strFormatoSQL wraps strValorSQL in quotes, so a literal and a bound value hold the same stored
 * text. The Tools readers run NumeroLocale under ConOrigen with their own name and turn an
 * unreadable value into 0.
 */
#include "core/TextoSQL.h"

#include "core/ErrorApp.h"
#include "core/NumeroLocale.h"
#include "platform/CodePage.h"

#include <QFileInfo>

namespace Globals {

QString strValorSQL(const QVariant &valor, const QLocale &locale)
{
    // The value is trimmed and every "|" becomes "/": "a|b " gives "a/b".
    QString t = NumeroLocale::RecortarEspacios(NumeroLocale::TextoDeValor(valor, locale));
    t.replace(u'|', u'/');
    return t;
}

QString strFormatoSQL(const QVariant &valor, const QLocale &locale)
{
    QString t = strValorSQL(valor, locale);
    // Apostrophes are doubled inside the quotes: O'Brien gives 'O''Brien'.
    t.replace(QStringLiteral("'"), QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString strEscaparSQL(const QVariant &valor, const QLocale &locale)
{
    // Unlike strValorSQL, this is not trimmed: " a'b " gives " a''b ".
    QString t = NumeroLocale::TextoDeValor(valor, locale);
    t.replace(u'|', u'/');
    t.replace(QStringLiteral("'"), QStringLiteral("''"));
    return t;
}

QString strQuitarEscape(const QString &texto)
{
    return QString(texto).replace(QStringLiteral("''"), QStringLiteral("'"));
}

QString strComaAPunto(const QString &texto)
{
    return QString(texto).replace(u',', u'.');
}

QString strDecimalAPunto(const QString &texto, const QLocale &locale)
{
    return QString(texto).replace(locale.decimalPoint(), QStringLiteral("."));
}

QString strCodificarURL(const QString &texto)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString r;
    // Each byte of the 1252 text is kept only if it is an ASCII letter or digit. "a b" gives
    // "a%20b", the high nibble first.
    for (const char c : CodePage::A1252(texto)) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            r += QChar(b);
        } else {
            r += u'%';
            r += QChar(kHex[b >> 4]);
            r += QChar(kHex[b & 0x0F]);
        }
    }
    return r;
}

QString strNombreFicheroValido(QString &texto)
{
    // Every occurrence is removed from the caller's own string, which is also returned.
    for (const QChar c : QStringLiteral("\\/*?\"<>|:"))
        texto.remove(c);
    return texto;
}

} // namespace Globals

namespace Tools {

double dblValorNumerico(const QVariant &valor, const QString &separador, const QLocale &locale)
{
    return ConOrigen("Tools.dblValorNumerico", [&] {
        const auto d = NumeroLocale::ValorNumerico(valor, separador, locale);
        // An empty optional, meaning nothing to read, gives 0.0.
        return d ? NumeroLocale::ADouble(*d) : 0.0;
    });
}

double dblParteEntera(const QVariant &valor, const QString &separador, const QLocale &locale)
{
    return ConOrigen("Tools.dblParteEntera", [&] {
        const auto d = NumeroLocale::ParteEntera(valor, separador, locale);
        return d ? NumeroLocale::ADouble(*d) : 0.0;
    });
}

QString strSeparadorMiles(const QLocale &locale)
{
    if (locale.numberOptions().testFlag(QLocale::OmitGroupSeparator))
        return {};
    const QString g = locale.groupSeparator();
    // A separator made only of whitespace counts as none, which is why a space-grouping locale
    // gives "".
    for (const QChar c : g)
        if (!c.isSpace())
            return g;
    return {};
}

qint64 lngTamanoFichero(const QString &ruta)
{
    const QFileInfo fi(ruta);
    // An empty path or a directory raises the same error as a missing file.
    if (ruta.isEmpty() || !fi.isFile())
        throw ErrorApp(53, QStringLiteral("No se encontró el archivo"), QStringLiteral("Tools.lngTamanoFichero"));
    return fi.size();
}

bool blnSoloDigitos(const QString &texto)
{
    // The empty text passes, since no character fails the test.
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace Tools
