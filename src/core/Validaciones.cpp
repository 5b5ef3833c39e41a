#include "core/Validaciones.h"

#include "core/NumeroLocale.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using NumeroLocale::RecortarEspacios;

namespace {

const QChar kPuntoMedio(0x00B7);

bool EsDigitoAscii(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of a text read under the user's regional settings (sign, decimal and
// grouping separators, exponent, surrounding spaces); nothing when it is not a number.
std::optional<double> NumeroDeLocale(const QString &t)
{
    const QString r = RecortarEspacios(t);
    if (r.isEmpty())
        return std::nullopt;
    // Asked for every key of an import: a text of plain digits reads the same in every
    // locale, and one that begins with a letter is none (infinity and NaN are refused).
    const QChar primero = r.front();
    if ((primero >= u'a' && primero <= u'z') || (primero >= u'A' && primero <= u'Z'))
        return std::nullopt;
    if (r.size() <= 15 && std::all_of(r.cbegin(), r.cend(), EsDigitoAscii))
        return double(r.toLongLong());
    bool ok = false;
    const double v = QLocale().toDouble(r, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool EsNumerico(const QString &t) { return NumeroDeLocale(t).has_value(); }

// The leading number of a text with "." as the only decimal point, blanks ignored; 0 when
// the text does not start with one. Used where the reading must not depend on the locale.
double ValorPunto(const QString &t)
{
    QString s;
    for (const QChar c : t)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;
    qsizetype i = 0;
    QString num;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        num += s[i++];
    bool digitos = false;
    while (i < s.size() && EsDigitoAscii(s[i])) {
        num += s[i++];
        digitos = true;
    }
    if (i < s.size() && s[i] == u'.') {
        num += s[i++];
        while (i < s.size() && EsDigitoAscii(s[i])) {
            num += s[i++];
            digitos = true;
        }
    }
    if (!digitos)
        return 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QString exp = QStringLiteral("e");
        qsizetype k = i + 1;
        if (k < s.size() && (s[k] == u'+' || s[k] == u'-'))
            exp += s[k++];
        bool hay = false;
        while (k < s.size() && EsDigitoAscii(s[k])) {
            exp += s[k++];
            hay = true;
        }
        if (hay)
            num += exp;
    }
    return QLocale::c().toDouble(num);
}

int ValorDigito(const QString &t, int posicion)
{
    if (posicion >= t.size())
        return 0;
    const QChar c = t[posicion];
    return EsDigitoAscii(c) ? c.unicode() - u'0' : 0;
}

int DigitoControl(int suma)
{
    // The quotient is truncated before the remainder is taken, as the bank's rule says.
    const int resto = suma - 11 * (suma / 11);
    const int d = 11 - resto;
    return d == 10 ? 1 : (d == 11 ? 0 : d);
}

// Remainder modulo 97 digit by digit, going on from the remainder of the text before it;
// letters count as their two-digit IBAN number and any other character is skipped, so
// grouped and printed forms give the same value. Asked for every account of an import.
int Modulo97(QStringView t, int resto = 0)
{
    for (const QChar c : t) {
        if (EsDigitoAscii(c))
            resto = (resto * 10 + (c.unicode() - u'0')) % 97;
        else if (Globals::blnEsLetra(c))
            resto = (resto * 100 + (c.toUpper().unicode() - u'A' + 10)) % 97; // 10 to 35
    }
    return resto;
}

const char kLetrasNIF[] = "TRWAGMYFPDXBNJZSQVHLCKE";
const char kLetrasCIF[] = "JABCDEFGHI";

} // namespace

namespace Globals {

QString strCalcularDC(const QString &strEntidadOficina, const QString &strCuenta)
{
    static const int kPesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma1 = 0;
    for (int i = 0; i < 8; ++i)
        suma1 += ValorDigito(strEntidadOficina, i) * kPesos[i + 2];
    int suma2 = 0;
    for (int i = 0; i < 10; ++i)
        suma2 += ValorDigito(strCuenta, i) * kPesos[i];
    return QString::number(DigitoControl(suma1)) + QString::number(DigitoControl(suma2));
}

QString strIBAN(const QString &strCuenta, qint16 intModo)
{
    if (intModo == -1) {
        // The account followed by "ES" as digits and "00"; the check digits are 02 to 98.
        const int d = 98 - Modulo97(u"142800", Modulo97(strCuenta));
        QString iban(4, Qt::Uninitialized);
        QChar *p = iban.data();
        p[0] = u'E';
        p[1] = u'S';
        p[2] = QChar(u'0' + d / 10);
        p[3] = QChar(u'0' + d % 10);
        return iban;
    }
    if (strCuenta.size() < 4)
        return {};
    const QString cabecera = strCuenta.left(4);
    if (!blnEsLetra(cabecera[0]) || !blnEsLetra(cabecera[1]) || !EsNumerico(cabecera.mid(2, 2)))
        return {};
    // The account after the head, then the head's letters as numbers and its digits.
    const QStringView cuenta(strCuenta);
    return Modulo97(cuenta.mid(2, 2), Modulo97(cuenta.left(2), Modulo97(cuenta.mid(4)))) == 1 ? cabecera : QString();
}

QString strLetraANumero(QChar c)
{
    if (!blnEsLetra(c))
        return {};
    return QString::number(c.toUpper().unicode() - u'A' + 10);
}

bool blnEsLetra(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

QString FormatoIBAN(const QString &texto)
{
    const QString t = RecortarEspacios(texto);
    QString r;
    // Written once per row of the order grid: one allocation, no temporaries.
    r.reserve(t.size() + t.size() / 4 + 1);
    r += QStringView(t).left(4);
    qsizetype pos = 4;
    for (int grupo = 0; grupo < 7 && pos < t.size(); ++grupo, pos += 4) {
        r += kPuntoMedio;
        r += QStringView(t).mid(pos, 4);
    }
    if (pos < t.size()) {
        r += kPuntoMedio;
        r += QStringView(t).mid(pos, 2);
    }
    return r;
}

QVariant FormatoIBAN(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    return FormatoIBAN(valor.toString());
}

bool blnValidarNIF(QString &strNIF)
{
    if (strNIF.size() > 10)
        return false;
    strNIF = RecortarEspacios(strNIF);
    if (strNIF.isEmpty())
        return false;
    const QStringView cifras = QStringView(strNIF).first(strNIF.size() - 1);
    qint32 valor = 0;
    // Digits alone (every real NIF) read the same under any regional settings, and keys
    // are checked for every record of an import: read them without the locale.
    if (!cifras.isEmpty() && std::all_of(cifras.begin(), cifras.end(), EsDigitoAscii)) {
        for (const QChar c : cifras)
            valor = valor * 10 + (c.unicode() - u'0');
    } else {
        const std::optional<double> numero = NumeroDeLocale(cifras.toString());
        if (!numero)
            return false;
        // Halves to even, as the conversion to a whole number always did.
        const double entero = std::nearbyint(*numero);
        if (entero < double(std::numeric_limits<qint32>::min()) ||
            entero > double(std::numeric_limits<qint32>::max()))
            return false;
        valor = qint32(entero);
    }
    const int indice = std::abs(valor % 23);
    return strNIF.back().toUpper() == QLatin1Char(kLetrasNIF[indice]);
}

bool blnValidarCIF(const QString &strCIF)
{
    if (RecortarEspacios(strCIF).size() != 9)
        return false;
    // Positions are counted on the text as passed: a leading space shifts them.
    for (int i = 1; i <= 7; ++i)
        if (!EsDigitoAscii(strCIF[i]))
            return false;
    int a = 0;
    for (int i : {2, 4, 6})
        a += ValorDigito(strCIF, i);
    int b = 0;
    for (int i : {1, 3, 5, 7}) {
        const int doble = 2 * ValorDigito(strCIF, i);
        b += doble < 10 ? doble : doble / 10 + doble % 10;
    }
    const int d = (10 - (a + b) % 10) % 10;
    const QChar control = strCIF[8];
    if (EsDigitoAscii(control))
        return control.unicode() - u'0' == d;
    return control.toUpper() == QLatin1Char(kLetrasCIF[d]);
}

bool blnValidarEmail(const QString &strEmail)
{
    if (RecortarEspacios(strEmail).isEmpty())
        return true;
    const qsizetype arroba = strEmail.indexOf(u'@');
    if (arroba < 0)
        return false;
    if (strEmail.indexOf(u'@', arroba + 1) >= 0)
        return false;
    if (strEmail.front() == u'@' || strEmail.back() == u'@')
        return false;
    if (!strEmail.contains(u'.'))
        return false;
    if (strEmail.front() == u'.' || strEmail.back() == u'.')
        return false;
    if (strEmail[arroba - 1] == u'.' || strEmail[arroba + 1] == u'.')
        return false;
    for (const QChar c : {QChar(u'*'), QChar(u'/'), QChar(u'\\'), QChar(u' ')})
        if (strEmail.contains(c))
            return false;
    return true;
}

bool blnValidarFechaDDMMAA(const QString &strFecha)
{
    if (strFecha.size() != 6)
        return false;
    const QString dd = strFecha.mid(0, 2), mm = strFecha.mid(2, 2), aa = strFecha.mid(4, 2);
    if (!EsNumerico(dd) || !EsNumerico(mm) || !EsNumerico(aa))
        return false;
    const double dia = ValorPunto(dd), mes = ValorPunto(mm), anio = ValorPunto(aa);
    if (mes <= 0 || mes > 12 || mes != std::floor(mes))
        return false;
    int diasMes = 31;
    switch (int(mes)) {
    case 4: case 6: case 9: case 11:
        diasMes = 30;
        break;
    case 2:
        // Counted from 1972, so every two-digit year divisible by 4 is a leap year.
        diasMes = (qint64(std::nearbyint(anio)) - 1972) % 4 == 0 ? 29 : 28;
        break;
    default:
        break;
    }
    return dia >= 1 && dia <= diasMes;
}

} // namespace Globals
