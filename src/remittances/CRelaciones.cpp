/*
 * Lists the remittances of the chosen product codes, each with the sum of its orders whose Estado
 * is 1. Each code is checked against the eight allowed texts and then bound as a parameter, never
 * spliced into the SQL.
 */
#include "remittances/CRelaciones.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"

#include <QVariantList>

QList<Coleccion> CRelaciones::GetRemesaOpcion(const QStringList &strOperacion)
{
    return ConOrigen(" CRelaciones.GetRemesaOpcion ", [&] {
        static const QStringList kCodigos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                             QStringLiteral("7"), QStringLiteral("8")};
        QVariantList codigos;
        for (const QString &c : strOperacion) {
            // The match is exact: " 1" or "01" raises ErrorApp 5, and nothing is queried.
            if (!kCodigos.contains(c))
                throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida (tipo de producto '%1').")
                                      .arg(c));
            codigos << c;
        }
        // An empty list would produce "IN ()", so it is refused before the query is built.
        if (codigos.isEmpty())
            throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida (ningún tipo de producto)."));

        QString marcas = QStringLiteral("?");
        // One placeholder per code: three codes give "?" plus ", ?" twice, which is "?, ?, ?". The
        // empty check above keeps the repeat count at zero or more.
        marcas += QStringLiteral(", ?").repeated(int(codigos.size()) - 1);
        // The subquery's sum is Null when a remittance has no active order; ordering casts the
        // code so it sorts as a number.
        return gConexion().Consultar(
            QStringLiteral("SELECT R.IdTipoProducto AS TipoProd, R.IdRemesa AS IdRemesa, R.Descripcion AS Descripcion,"
                           " (SELECT sum(O.Importe) FROM Ordenes O WHERE O.IdRemesa = R.IdRemesa AND O.Estado = 1)"
                           " AS sumimporte FROM Remesas R WHERE R.IdTipoProducto IN (") +
                marcas +
                QStringLiteral(") ORDER BY CAST(R.IdTipoProducto AS INTEGER), R.Descripcion, R.IdRemesa"),
            codigos);
    });
}
