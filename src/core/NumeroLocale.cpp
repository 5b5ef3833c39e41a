/*
 * Reads numbers written under a locale into exact Decimal values and turns them into doubles or
 * cents. Leer trims spaces, drops the grouping separator, takes one sign, digits with the locale's
 * decimal point and an optional exponent, then Normalizar strips zeros and bounds the order of
 * magnitude. ValorNumerico and ParteEntera first write the QVariant as text with TextoDeValor,
 * refuse what Leer refuses, and split at the caller's separator. Each piece is read on its own and
 * pieces are added as digit strings, so no binary rounding happens before ADouble or ACentimos.
 */
#include "core/NumeroLocale.h"

#include "core/ErrorApp.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace NumeroLocale {
namespace {

// Beyond these orders of magnitude a value is zero or an overflow for every use here,
// so the digits kept (and the padding of a sum) stay bounded by the text's length.
constexpr int kOrdenMaximo = 400;
// Caps the exponent while its digits accumulate, so a long exponent cannot overflow qint64.
constexpr int kExponenteMaximo = 1000000;

[[noreturn]] void NoCoinciden()
{
    throw ErrorApp(13, QStringLiteral("No coinciden los tipos"));
}

// Example: "00120" with exp -3 becomes "12" with exp -2, still 0.12. The order is the digit count
// plus exp. Above 400 the value becomes 1e400, which still overflows a double, and below -400 it
// becomes zero.
void Normalizar(Decimal &d)
{
    qsizetype inicio = 0;
    while (inicio < d.digitos.size() && d.digitos[inicio] == '0')
        ++inicio;
    d.digitos.remove(0, inicio);
    qsizetype ceros = 0;
    while (ceros < d.digitos.size() && d.digitos[d.digitos.size() - 1 - ceros] == '0')
        ++ceros;
    d.digitos.chop(ceros);
    // Each dropped trailing zero raises exp by one so the value is unchanged.
    d.exp += int(ceros);
    if (d.digitos.isEmpty()) {
        d = Decimal{};
        return;
    }
    const qint64 orden = qint64(d.digitos.size()) + d.exp;
    if (orden > kOrdenMaximo) {
        d.digitos = "1";
        d.exp = kOrdenMaximo;
    } else if (orden < -kOrdenMaximo) {
        d = Decimal{};
    }
}

// Sum of two magnitudes (signs ignored); the result is positive.
Decimal SumarMagnitudes(const Decimal &a, const Decimal &b)
{
    if (a.EsCero() || b.EsCero()) {
        Decimal r = a.EsCero() ? b : a;
        r.negativo = false;
        return r;
    }
    // Both operands are padded down to the smaller exponent. For 12e1 + 5e-1 this gives "1200" and
    // "5" at exp -1, which sum to 1205e-1 = 120.5. The extra digit in suma holds a final carry,
    // and Normalizar removes it when it stays '0'.
    const int emin = std::min(a.exp, b.exp);
    const QByteArray x = a.digitos + QByteArray(a.exp - emin, '0');
    const QByteArray y = b.digitos + QByteArray(b.exp - emin, '0');
    QByteArray suma(std::max(x.size(), y.size()) + 1, '0');
    int acarreo = 0;
    for (qsizetype i = 0; i < suma.size(); ++i) {
        int s = acarreo;
        if (i < x.size()) s += x[x.size() - 1 - i] - '0';
        if (i < y.size()) s += y[y.size() - 1 - i] - '0';
        suma[suma.size() - 1 - i] = char('0' + s % 10);
        acarreo = s / 10;
    }
    Decimal r{false, suma, emin};
    Normalizar(r);
    return r;
}

// Accepts the ASCII signs as well as the locale's. *negativo is written only when the text matches
// a sign.
bool EsSigno(const QString &s, const QLocale &locale, bool *negativo)
{
    if (s == u"-" || s == locale.negativeSign()) {
        *negativo = true;
        return true;
    }
    if (s == u"+" || s == locale.positiveSign()) {
        *negativo = false;
        return true;
    }
    return false;
}

bool EmpiezaPorMenos(const QString &t, const QLocale &locale)
{
    // The emptiness test is needed because startsWith of an empty string is true, which would make
    // every text negative.
    return t.startsWith(u'-') || (!locale.negativeSign().isEmpty() && t.startsWith(locale.negativeSign()));
}

// A piece of a split text: empty or a lone sign counts as 0; anything else must read.
Decimal LeerPieza(const QString &pieza, const QLocale &locale)
{
    bool negativo = false;
    if (pieza.isEmpty() || EsSigno(pieza, locale, &negativo))
        return {};
    const std::optional<Decimal> d = Leer(pieza, locale);
    if (!d)
        NoCoinciden();
    return *d;
}

// Rejects an empty text, a lone decimal point, and anything Leer cannot read.
bool Rechazado(const QString &t, const QLocale &locale)
{
    return t.isEmpty() || t == locale.decimalPoint() || !Leer(t, locale);
}

QString FormatoFechaCorto(const QLocale &locale)
{
    // A short format with a two-digit year is widened to four digits. A format that already has
    // yyyy is left as it is.
    QString f = locale.dateFormat(QLocale::ShortFormat);
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

} // namespace

QString RecortarEspacios(const QString &texto)
{
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] == u' ')
        ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

QString TextoDeValor(const QVariant &valor, const QLocale &locale)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valor.toDouble();
        // Fifteen significant digits, as the platform writes a double.
        QString s = QString::number(d == 0 ? 0.0 : d, 'g', 15);
        s.replace(u'e', u'E');
        s.replace(u'.', locale.decimalPoint());
        return s;
    }
    case QMetaType::QDate:
        return locale.toString(valor.toDate(), FormatoFechaCorto(locale));
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        QString s = locale.toString(dt.date(), FormatoFechaCorto(locale));
        // A midnight time is left out, so such a value reads like a plain date.
        if (dt.time() != QTime(0, 0))
            s += u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
        return s;
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return valor.toString();
    }
}

std::optional<Decimal> Leer(const QString &texto, const QLocale &locale)
{
    QString t = RecortarEspacios(texto);
    const QString grupo = locale.groupSeparator();
    const QString coma = locale.decimalPoint();
    // The grouping separator is kept when it equals the decimal point, so the decimal point is not
    // erased.
    if (!grupo.isEmpty() && grupo != coma)
        t.remove(grupo);

    qsizetype i = 0;
    Decimal d;
    // The first sign that matches wins, with ASCII minus tried first. EsSigno is called only to
    // set d.negativo.
    for (const QString &signo : {QStringLiteral("-"), locale.negativeSign(), QStringLiteral("+"), locale.positiveSign()}) {
        if (!signo.isEmpty() && t.startsWith(signo)) {
            EsSigno(signo, locale, &d.negativo);
            i = signo.size();
            break;
        }
    }
    const auto esDigito = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    qsizetype decimales = 0;
    while (esDigito(i))
        d.digitos.append(char(t[i++].unicode()));
    // Digits after the decimal point are counted so they can lower the exponent later. With a
    // comma, "12,5E2" gives digits "125", one decimal and exponent 2, so exp is 1 and the value is
    // 1250.
    if (!coma.isEmpty() && QStringView(t).mid(i).startsWith(coma)) {
        i += coma.size();
        while (esDigito(i)) {
            d.digitos.append(char(t[i++].unicode()));
            ++decimales;
        }
    }
    // A text with no digit on either side of the point is not a number. A trailing point, as in
    // "5,", is accepted.
    if (d.digitos.isEmpty())
        return std::nullopt;

    qint64 exponente = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool expNegativo = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            expNegativo = t[i++] == u'-';
        // An exponent marker must be followed by at least one digit.
        if (!esDigito(i))
            return std::nullopt;
        while (esDigito(i))
            exponente = std::min<qint64>(exponente * 10 + (t[i++].unicode() - u'0'), kExponenteMaximo);
        if (expNegativo)
            exponente = -exponente;
    }
    if (i != t.size())
        return std::nullopt;

    const qint64 exp = exponente - decimales;
    // Clamping to half the int range keeps the later sums of exp with digit counts or zero counts
    // inside int.
    d.exp = int(std::clamp<qint64>(exp, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
    Normalizar(d);
    return d;
}

double ADouble(const Decimal &d)
{
    if (d.EsCero())
        return 0.0;
    // Builds text such as "-125e-1" with no decimal point, so strtod's own locale does not matter.
    const QByteArray s = (d.negativo ? "-" : "") + d.digitos + 'e' + QByteArray::number(d.exp);
    const double v = std::strtod(s.constData(), nullptr);
    if (!std::isfinite(v))
        throw ErrorApp(6, QStringLiteral("Desbordamiento"));
    return v;
}

bool ACentimos(const Decimal &d, qint64 &centimos)
{
    centimos = 0;
    if (d.EsCero())
        return true;
    const qsizetype n = d.digitos.size();
    // The value is shifted two places into cents. For 12.345 (digits "12345", exp -3) the shift is
    // -1, which leaves "1234" with a dropped '5', so the result is 1235. Only the first dropped
    // digit decides the rounding, and the sign is applied afterwards, so halves round away from
    // zero.
    const qint64 desplazamiento = qint64(d.exp) + 2;
    QByteArray cabeza;
    bool subir = false;
    if (desplazamiento >= 0) {
        // This check also avoids building a huge run of padding zeros.
        if (n + desplazamiento > 19)
            return false;
        cabeza = d.digitos + QByteArray(desplazamiento, '0');
    } else if (-desplazamiento <= n) {
        const qsizetype quitados = -desplazamiento;
        cabeza = d.digitos.left(n - quitados);
        subir = d.digitos[n - quitados] >= '5';
    } // else: less than a tenth of a cent, which rounds to 0
    if (cabeza.size() > 19)
        return false;
    quint64 v = 0;
    for (const char c : cabeza)
        v = v * 10 + quint64(c - '0');
    v += subir ? 1 : 0;
    // Nineteen digits can exceed the qint64 maximum, so the limit is checked while the value is
    // still unsigned.
    if (v > quint64(std::numeric_limits<qint64>::max()))
        return false;
    centimos = d.negativo ? -qint64(v) : qint64(v);
    return true;
}

namespace {

// The value's text, trimmed, and where its first separator stands (-1: none); nothing
// for a text the number readers reject.
struct Partes {
    QString texto;
    qsizetype separador;
};
std::optional<Partes> Partir(const QVariant &valor, const QString &separador, const QLocale &locale)
{
    const QString t = RecortarEspacios(TextoDeValor(valor, locale));
    if (Rechazado(t, locale))
        return std::nullopt;
    // An empty separator means no split, the same as a separator that is not found.
    return Partes{t, separador.isEmpty() ? -1 : t.indexOf(separador)};
}

} // namespace

std::optional<Decimal> ValorNumerico(const QVariant &valor, const QString &separador, const QLocale &locale)
{
    const std::optional<Partes> p = Partir(valor, separador, locale);
    if (!p)
        return std::nullopt;
    if (p->separador < 0)
        return Leer(p->texto, locale);
    const QString entera = p->texto.left(p->separador);
    const QString decimales = p->texto.mid(p->separador + separador.size());
    // A separator with nothing after it reads only the integer piece, so "12." gives 12.
    if (decimales.isEmpty())
        return LeerPieza(entera, locale);
    // The decimals are read as a fraction of the locale, so "5" is 0.5 and "05" 0.05.
    const std::optional<Decimal> fraccion = Leer(locale.decimalPoint() + decimales, locale);
    if (!fraccion)
        NoCoinciden();
    Decimal r = SumarMagnitudes(LeerPieza(entera, locale), *fraccion);
    // The sign comes from the integer text, not from the value read. For "-0.5" the integer piece
    // "-0" reads as zero, but the result must be -0.5. A zero result stays positive to keep the
    // normalised form.
    r.negativo = EmpiezaPorMenos(entera, locale) && !r.EsCero();
    return r;
}

std::optional<Decimal> ParteEntera(const QVariant &valor, const QString &separador, const QLocale &locale)
{
    const std::optional<Partes> p = Partir(valor, separador, locale);
    if (!p)
        return std::nullopt;
    // Without a separator the whole number is returned, decimals included.
    if (p->separador < 0)
        return Leer(p->texto, locale);
    return LeerPieza(p->texto.left(p->separador), locale);
}

} // namespace NumeroLocale
