#include "core/TopeIncidencias.h"

#include <QDir>

namespace TopeIncidencias {

QString Miles(qint64 n)
{
    const bool negativo = n < 0;
    QString digitos = QString::number(negativo ? -n : n);
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, u'.');
    return negativo ? u'-' + digitos : digitos;
}

QString LineasRechazadas(qint64 n)
{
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
    QString linea = QStringLiteral("… y ") + Miles(omitidas) +
                    (omitidas == 1 ? QStringLiteral(" incidencia más") : QStringLiteral(" incidencias más"));
    if (!rechazados.isEmpty())
        linea += QStringLiteral(" (") + rechazados + QStringLiteral(" en total)");
    if (rutaErrores.isEmpty())
        return linea + u'.';
    return linea + QStringLiteral(": véanse todas en ") + QDir::toNativeSeparators(rutaErrores);
}

} // namespace TopeIncidencias
