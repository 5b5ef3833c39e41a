/*
 * Gives each order test a fresh database from PruebaConBD plus static helpers that insert rows
 * with plain SQL. They bypass COrdenesDB, so its tests start from known rows. Each insert returns
 * UltimoId read right after its Execute, so the id is that row's. Contar and Fila read results
 * back the same way.
 */
#pragma once
// What the order tests share: a fresh database with small helpers that put remittances,
// beneficiaries, accounts and orders straight into their tables.
#include "support/BaseDatosPrueba.h"

#include "core/Coleccion.h"
#include "core/cConexion.h"

#include <QVariant>
#include <QVariantList>

// Returns the first column of the first row as an integer; an empty result gives a Null QVariant,
// which converts to 0.
inline qint64 Contar(const QString &sql, const QVariantList &p = {}) { return gConexion().Escalar(sql, p).toLongLong(); }

// The first row of a query, or an empty record.
inline Coleccion Fila(const QString &sql, const QVariantList &p = {})
{
    const QList<Coleccion> filas = gConexion().Consultar(sql, p);
    // An empty record has Count 0, which callers test before reading columns.
    return filas.isEmpty() ? Coleccion{} : filas.first();
}

class PruebaOrdenes : public PruebaConBD {
protected:
    // tipo is stored as IdTipoProducto; the issue date is fixed.
    static qint64 Remesa(const QString &tipo, const QString &descripcion = QStringLiteral("Remesa"))
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto) VALUES (?, '2024-03-01', ?)"),
                            false, {descripcion, tipo});
        return gConexion().UltimoId();
    }
    // Plaza is always 'Mayor 1' and Pais 'ES'; cp is a QVariant so a test can store NULL.
    static qint64 Beneficiario(const QString &cif, const QVariant &cp = QStringLiteral("28004"),
                               const QString &nombre = QStringLiteral("ANA PEREZ"))
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, CodPostal, Pais)"
                                           " VALUES (?, ?, 'Mayor 1', ?, 'ES')"),
                            false, {cif, nombre, cp});
        return gConexion().UltimoId();
    }
    // Swift 'BSCHESMM' and AbonoDirecto '1' are fixed; pais feeds the export's strIso.
    static qint64 Cuenta(qint64 benef, const QString &cuenta, const QString &pais = QStringLiteral("ES"))
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Swift, AbonoDirecto, Pais)"
                                           " VALUES (?, ?, 'BSCHESMM', '1', ?)"),
                            false, {benef, cuenta, pais});
        return gConexion().UltimoId();
    }
    // An order of the remittance; benef Null for none.
    static qint64 Orden(qint64 remesa, const QVariant &benef, qint64 centimos, int estado = 1,
                        const QVariant &fechaVto = {}, const QVariant &cuenta = {})
    {
        // Default QVariants bind NULL for due date and account. benef is not checked against
        // Beneficiarios, so a missing id such as 777 can be stored.
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, FechaVto, Importe, Estado)"
                                           " VALUES (?, ?, ?, ?, ?, ?)"),
                            false, {remesa, benef, cuenta, fechaVto, centimos, estado});
        return gConexion().UltimoId();
    }
    static int Estado(qint64 idOrden)
    {
        // Gives 0 for an order that does not exist.
        return int(Contar(QStringLiteral("SELECT Estado FROM Ordenes WHERE IdOrden = ?"), {idOrden}));
    }
};
