/*
 * Converts order dates between QDate and three text forms: the record's fixed mm-dd-yyyy, the
 * stored yyyy-mm-dd, and the user's short date. Reading is done with regular expressions. The two
 * fixed patterns are compiled once. The user pattern is rebuilt at each call from the global
 * separator and format, so it follows any change to them.
 */
#include "orders/FechasOrden.h"

#include "core/Globals.h"

#include <QRegularExpression>

namespace FechasOrden {

QDate DeRegistro(const QString &texto)
{
    // Exactly two digits for month and day, captured in the order month, day, year. "02-30-2024"
    // matches, but QDate then yields an invalid date.
    static const QRegularExpression forma(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})$"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

QString ARegistro(const QDate &fecha) { return fecha.toString(QStringLiteral("MM-dd-yyyy")); }

QDate DeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    // A space and anything after it, such as a time, may follow the date.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?: .*)?$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());

    // Escaped because the separator may be a character with a regex meaning, such as ".".
    const QString sep = QRegularExpression::escape(Globals::g.gstrSeparadorFecha);
    const QRegularExpression usuario(QStringLiteral("^(\\d{1,2})%1(\\d{1,2})%1(\\d{4})$").arg(sep));
    const auto m = usuario.match(t);
    if (!m.hasMatch())
        return {};
    const int a = m.captured(1).toInt();
    const int b = m.captured(2).toInt();
    // Month comes first only when the format begins with "mm", in any case. With "dd/mm/yyyy",
    // "3/4/2024" gives a = 3 (day) and b = 4 (month), which is 3 April.
    const bool mesPrimero = Globals::g.gstrFormatoFecha.startsWith(QStringLiteral("mm"), Qt::CaseInsensitive);
    return mesPrimero ? QDate(m.captured(3).toInt(), a, b) : QDate(m.captured(3).toInt(), b, a);
}

QString ISO(const QDate &fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace FechasOrden
