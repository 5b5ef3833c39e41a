/*
 * Formats the counts in the lines that close a capped list of import incidents, always with
 * Spanish grouping.
 */
#include "core/TopeIncidencias.h"

#include "platform/CeldaSpread.h"

#include <QDir>
#include <QLocale>

namespace TopeIncidencias {

QString Miles(qint64 n)
{
    // The grids' own formatting, with the Spanish dot whatever the user's settings.
    static const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    // The locale is built once and shared, with no decimals.
    return CeldaSpread::Formatear(n, 0, true, espanol);
}

QString LineasRechazadas(qint64 n)
{
    // Zero gives "" so that LineaResto can leave out its bracketed total.
    if (n == 0)
        return {};
    return Miles(n) + (n == 1 ? QStringLiteral(" línea rechazada") : QStringLiteral(" líneas rechazadas"));
}

QString RegistrosRechazados(qint64 n)
{
    if (n == 0)
        return {};
    return Miles(n) + (n == 1 ? QStringLiteral(" registro rechazado") : QStringLiteral(" registros rechazados"));
}

QString LineaResto(qint64 omitidas, const QString &rechazados, const QString &rutaErrores)
{
    // For example, 5 left out, "6 líneas rechazadas" and no error file give "… y 5 incidencias más
    // (6 líneas rechazadas en total)."
    QString linea = QStringLiteral("… y ") + Miles(omitidas) +
                    (omitidas == 1 ? QStringLiteral(" incidencia más") : QStringLiteral(" incidencias más"));
    if (!rechazados.isEmpty())
        linea += QStringLiteral(" (") + rechazados + QStringLiteral(" en total)");
    if (rutaErrores.isEmpty())
        return linea + u'.';
    return linea + QStringLiteral(": véanse todas en ") + QDir::toNativeSeparators(rutaErrores);
}

} // namespace TopeIncidencias
