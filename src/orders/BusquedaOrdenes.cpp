/*
 * Maps the fields offered in the order search to grid columns, and rewrites an amount in the same
 * "#,##0.00" form the grid shows so that the search can match it.
 */
#include "orders/BusquedaOrdenes.h"

#include "core/Importe.h"
#include "core/NumeroLocale.h"

namespace BusquedaOrdenes {

namespace {
constexpr int kColumnaImporte = 5;
}

QStringList Campos(int iIdOperacion)
{
    QStringList campos{QStringLiteral("Beneficiario"), QStringLiteral("Importe")};
    if (iIdOperacion >= 1 && iIdOperacion <= 4)
        campos << QStringLiteral("Cuenta");
    else if (iIdOperacion == 5 || iIdOperacion == 8)
        campos << QStringLiteral("Dirección");
    // Operation 5 gives Beneficiario, Dirección, Importe. Operations 6 and 7, or any id outside 1
    // to 8, get only the first two fields.
    campos.sort();
    return campos;
}

int Columna(const QString &campo)
{
    if (campo == u"Beneficiario")
        return 2;
    if (campo == u"Dirección")
        return 3;
    if (campo == u"Cuenta")
        return 4;
    if (campo == u"Importe")
        return kColumnaImporte;
    return 0;
}

QString TextoBuscado(int columna, const QString &texto, const QLocale &locale)
{
    if (columna != kColumnaImporte)
        return texto;
    const auto n = NumeroLocale::Leer(texto.trimmed(), locale);
    qint64 centimos = 0;
    // A text that does not read as a number, or one that does not convert to cents, is searched as
    // "0".
    if (!n || !NumeroLocale::ACentimos(*n, centimos))
        return QStringLiteral("0");
    return Importe::ATexto(centimos, locale);
}

} // namespace BusquedaOrdenes
