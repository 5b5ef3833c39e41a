/*
 * Turns a QDate, a QDateTime or a text into a QDate, and formats dates as ISO text or in the
 * user's order. Leer tries 'yyyy-mm-dd' first, then three numeric parts read month first or day
 * first; LeerUsuario and Mostrar take that order from the global date format.
 */
#include "remittances/FechasRemesas.h"

#include "core/Globals.h"

#include <QDateTime>
#include <QRegularExpression>

namespace FechasRemesas {
namespace {

// A format starting with m or M means month first; any other format, the empty one included, means
// day first.
bool MesPrimeroUsuario() { return Globals::g.gstrFormatoFecha.startsWith(u'm', Qt::CaseInsensitive); }

int Anio(const QString &t)
{
    const int a = t.toInt();
    // Years of one or two digits pivot at 30. Example: "29" gives 2029 and "30" gives 1930.
    if (t.size() <= 2)
        return a < 30 ? 2000 + a : 1900 + a;
    return a;
}

} // namespace

QDate Leer(const QVariant &valor, bool mesPrimero)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();

    const QString t = valor.toString().trimmed();
    // ISO text is accepted first, whatever mesPrimero says, and any time after a space or T is
    // ignored. Out-of-range numbers give an invalid QDate.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());

    // Any single non-digit serves as separator. Example: "5/3/24" read month first gives
    // 2024-05-03.
    static const QRegularExpression partes(QStringLiteral("^(\\d{1,2})[^\\d](\\d{1,2})[^\\d](\\d{4}|\\d{1,2})$"));
    const auto m = partes.match(t);
    if (!m.hasMatch())
        return {};
    const int primero = m.captured(1).toInt();
    const int segundo = m.captured(2).toInt();
    const int anio = Anio(m.captured(3));
    return mesPrimero ? QDate(anio, primero, segundo) : QDate(anio, segundo, primero);
}

QDate LeerUsuario(const QVariant &valor) { return Leer(valor, MesPrimeroUsuario()); }

QString ISO(const QDate &fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd")); }

QString Mostrar(const QVariant &valor)
{
    const QDate f = Leer(valor, MesPrimeroUsuario());
    if (!f.isValid())
        return {};
    // An empty separator setting falls back to "/".
    const QString s = Globals::g.gstrSeparadorFecha.isEmpty() ? QStringLiteral("/") : Globals::g.gstrSeparadorFecha;
    const QString dia = f.toString(QStringLiteral("dd"));
    const QString mes = f.toString(QStringLiteral("MM"));
    const QString anio = f.toString(QStringLiteral("yyyy"));
    return MesPrimeroUsuario() ? mes + s + dia + s + anio : dia + s + mes + s + anio;
}

} // namespace FechasRemesas
