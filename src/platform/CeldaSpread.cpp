/*
 * Keeps each grid cell's display text together with the key its type sorts by, so that a sort
 * compares stored values instead of parsing text. The type must be set before the content, because
 * FijarTexto reads it to decide whether to derive a date key. operator< uses these keys, and falls
 * back to collated text when they tie. Formatear and Leer convert between the integer units a
 * numeric cell stores and the locale's text.
 */
#include "platform/CeldaSpread.h"

#include "core/Globals.h"

#include <QCollator>

#include <limits>

namespace {

// The date of a "dd/mm/yyyy" or "mm/dd/yyyy" text (the user's order, any separator),
// as yyyymmdd; -1 for a text that does not start with three numbers.
int ClaveFecha(const QString &texto)
{
    // Example, day first: "31/12/2023 10:00" gives parts {31,12,2023}, so the key is 20231231. A
    // non-digit after the third number stops the scan, so the time is never read.
    int partes[3] = {0, 0, 0};
    int n = 0;
    bool enNumero = false;
    for (const QChar c : texto.trimmed()) {
        if (c.isDigit()) {
            if (!enNumero && n == 3)
                break;
            if (!enNumero)
                ++n;
            enNumero = true;
            // Clamping each part keeps the key within int: the largest is 99999*10000+9999.
            partes[n - 1] = qMin(partes[n - 1] * 10 + c.digitValue(), 99999);
        } else {
            if (n == 3)
                break;
            enNumero = false;
        }
    }
    if (n < 3)
        return -1;
    // A format starting with 'm', such as "mm/dd/yyyy", puts the month first.
    const bool mesPrimero = Globals::g.gstrFormatoFecha.startsWith(u'm', Qt::CaseInsensitive);
    const int dia = mesPrimero ? partes[1] : partes[0];
    const int mes = mesPrimero ? partes[0] : partes[1];
    return partes[2] * 10000 + qMin(mes, 99) * 100 + qMin(dia, 99);
}

const QCollator &Colacion()
{
    // The collator is rebuilt only when the default locale differs from the one of the last call,
    // so sorting follows a locale switch without building a collator for each comparison.
    static QCollator colacion;
    static QLocale locale = QLocale::c();
    if (locale != QLocale()) {
        locale = QLocale();
        colacion = QCollator(locale);
        colacion.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return colacion;
}

} // namespace

CeldaSpread::CeldaSpread(Tipo tipo) : QTableWidgetItem(UserType), mTipo(tipo)
{
    FijarTipo(tipo);
}

void CeldaSpread::FijarTipo(Tipo tipo)
{
    mTipo = tipo;
    // A new cell has no picture to take away (a grid of thousands of rows makes them).
    if (tipo != Tipo::Imagen && (mImagen != 0 || data(Qt::DecorationRole).isValid()))
        FijarImagen(0, {});
    // A type's alignment replaces one set on the cell.
    if (QTableWidgetItem::data(Qt::TextAlignmentRole).isValid())
        setData(Qt::TextAlignmentRole, QVariant());
}

QVariant CeldaSpread::data(int role) const
{
    QVariant v = QTableWidgetItem::data(role);
    if (role != Qt::TextAlignmentRole || v.isValid())
        return v;
    switch (mTipo) {
    case Tipo::Numero: return int(Qt::AlignRight | Qt::AlignVCenter);
    case Tipo::Imagen: return int(Qt::AlignCenter);
    default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void CeldaSpread::FijarTexto(const QString &texto)
{
    mConNumero = false;
    // The key is computed only here, from the current type; it is not refreshed when the date
    // format changes later.
    mClaveFecha = mTipo == Tipo::Fecha ? ClaveFecha(texto) : -1;
    setText(texto);
}

void CeldaSpread::FijarNumero(qint64 unidades, const QString &mostrado)
{
    mConNumero = true;
    mUnidades = unidades;
    setText(mostrado);
}

void CeldaSpread::FijarImagen(int indice, const QIcon &icono)
{
    mImagen = indice;
    setIcon(icono);
}

void CeldaSpread::Vaciar()
{
    mConNumero = false;
    mUnidades = 0;
    mClaveFecha = -1;
    setText(QString());
}

bool CeldaSpread::operator<(const QTableWidgetItem &otra) const
{
    const auto *o = dynamic_cast<const CeldaSpread *>(&otra);
    if (!o)
        return QTableWidgetItem::operator<(otra);
    switch (mTipo) {
    case Tipo::Numero:
        // Cells without a number sort before numbered ones; two empty cells are equal.
        if (mConNumero != o->mConNumero)
            return !mConNumero;
        return mConNumero && mUnidades < o->mUnidades;
    case Tipo::Imagen:
        return mImagen < o->mImagen;
    case Tipo::Fecha:
        // Texts that are not dates carry -1, so they come before every date; equal keys fall
        // through to the text.
        if (mClaveFecha != o->mClaveFecha)
            return mClaveFecha < o->mClaveFecha;
        break;
    case Tipo::Texto:
        break;
    }
    return Colacion().compare(text(), o->text()) < 0;
}

// Example: -123450 with 2 decimals gives the digits "123450", the integer part "1234", and
// "-1.234,50". Padding makes 5 give "0,05".
QString CeldaSpread::Formatear(qint64 unidades, int decimales, bool miles, const QLocale &locale)
{
    // Through the unsigned magnitude so that the most negative value works too.
    const quint64 m = unidades < 0 ? quint64(0) - quint64(unidades) : quint64(unidades);
    const QString digitos = QString::number(m).rightJustified(decimales + 1, u'0');
    const QString entera = digitos.left(digitos.size() - decimales);
    QString r;
    for (qsizetype i = 0; i < entera.size(); ++i) {
        if (miles && i > 0 && (entera.size() - i) % 3 == 0)
            r += locale.groupSeparator();
        r += entera[i];
    }
    if (decimales > 0)
        r += locale.decimalPoint() + digitos.right(decimales);
    return unidades < 0 ? u'-' + r : r;
}

// Fails on no digits, trailing text or overflow, leaving unidades at 0. Group separators are
// removed anywhere in the text.
bool CeldaSpread::Leer(const QString &texto, int decimales, qint64 &unidades, const QLocale &locale)
{
    unidades = 0;
    QString t = texto.trimmed();
    const QString grupo = locale.groupSeparator();
    const QString coma = locale.decimalPoint();
    if (!grupo.isEmpty() && grupo != coma)
        t.remove(grupo);

    bool negativo = false;
    qsizetype i = 0;
    for (const QString &signo : {QStringLiteral("-"), locale.negativeSign(), QStringLiteral("+"), locale.positiveSign()}) {
        if (!signo.isEmpty() && t.startsWith(signo)) {
            negativo = signo == u"-" || signo == locale.negativeSign();
            i = signo.size();
            break;
        }
    }

    const quint64 tope = quint64(std::numeric_limits<qint64>::max());
    quint64 v = 0;
    const auto sumar = [&](int d) {
        // Integer division keeps v*10+d no greater than tope.
        if (v > (tope - quint64(d)) / 10)
            return false;
        v = v * 10 + quint64(d);
        return true;
    };
    const auto esDigito = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };

    int digitos = 0;
    for (; esDigito(i); ++i, ++digitos) {
        if (!sumar(t[i].unicode() - u'0'))
            return false;
    }
    int tomados = 0;
    bool subir = false;
    // Only the first digit past decimales decides rounding; later ones must still be digits.
    // Example: "1,235" with 2 decimals gives 123, then 124.
    if (!coma.isEmpty() && QStringView(t).mid(i).startsWith(coma)) {
        i += coma.size();
        for (; esDigito(i); ++i, ++digitos) {
            const int d = t[i].unicode() - u'0';
            if (tomados < decimales) {
                if (!sumar(d))
                    return false;
                ++tomados;
            } else if (tomados == decimales) {
                subir = d >= 5; // halves away from zero
                ++tomados;
            }
        }
    }
    // Fractional digits count too, so ",5" is accepted.
    if (digitos == 0 || i != t.size())
        return false;
    // Missing decimals are padded: "1,5" with 2 decimals gives 150.
    for (; tomados < decimales; ++tomados) {
        if (!sumar(0))
            return false;
    }
    if (subir) {
        // Rounding tope up would exceed qint64.
        if (v == tope)
            return false;
        ++v;
    }
    // v never exceeds tope, so negating it fits.
    unidades = negativo ? -qint64(v) : qint64(v);
    return true;
}
