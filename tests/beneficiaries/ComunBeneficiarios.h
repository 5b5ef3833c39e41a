/*
 * Builds the shared database fixture for the beneficiary tests. SetUp calls static insert helpers
 * in a fixed order, because later rows point at ids returned by earlier ones, and each helper
 * returns its new row's id from UltimoId. Those ids are kept in protected fields that the tests
 * compare against. Contar, Fila and Ids are free helpers over gConexion for counting, reading a
 * single row and writing an id as text.
 */
#pragma once
// The beneficiary tests' one small fixture: countries, two beneficiaries with their
// accounts, remittances of products 1, 5 and 8 with orders, and import-log lines.
//
//   "O'NEIL" (idA, Spain):   a1 FR IBAN (EU, no direct-credit code), a2 ES national '1'
//   "B2"     (idB, France):  b1 US account '2' (other), b2 ES national '1'
//   orders: A in product 1 (a2, active), 5 (state 3), 8 (state 0); B in product 8 (b2,
//   deactivated). One log line per order of A.
#include "support/BaseDatosPrueba.h"

#include "core/Coleccion.h"
#include "core/cConexion.h"

#include <QVariantList>

// Runs a one-value query such as count(*) and converts the result to a 64-bit integer for direct
// comparison with expected counts.
inline qint64 Contar(const QString &sql, const QVariantList &p = {}) { return gConexion().Escalar(sql, p).toLongLong(); }

// The first row of a query, or an empty record.
inline Coleccion Fila(const QString &sql, const QVariantList &p = {})
{
    // All matching rows are fetched and only the first is kept, so callers query by a key that
    // matches at most one row.
    const QList<Coleccion> filas = gConexion().Consultar(sql, p);
    return filas.isEmpty() ? Coleccion{} : filas.first();
}

// Writes an id as decimal text, the form ObtieneIdBeneficiario returns and the form an imported
// beneficiary without a code gets as its CifBeneficiario.
inline QString Ids(qint64 id) { return QString::number(id); }

class PruebaBeneficiarios : public PruebaConBD {
protected:
    // The base SetUp must run first so the tables exist before any insert below.
    void SetUp() override
    {
        PruebaConBD::SetUp();
        // The third argument goes to UE: -1 for the two EU countries, 0 for the US.
        Pais("ES", "ESPAÑA", -1);
        Pais("FR", "FRANCIA", -1);
        Pais("US", "ESTADOS UNIDOS", 0);
        idA = Beneficiario("O'NEIL", "ANA O'NEIL", "C/ MAYOR 1", "ES");
        idB = Beneficiario("B2", "BETA SARL", "RUE DU SOL 2", "FR");
        a1 = Cuenta(idA, "FR7630006000011234567890189", "FR", QStringLiteral(" "), "BNPAFRPP");
        a2 = Cuenta(idA, "ES0012345678901234567890", "ES", QStringLiteral("1"), " ");
        b1 = Cuenta(idB, "123456789", "US", QStringLiteral("2"), "CHASUS33");
        b2 = Cuenta(idB, "ES9100490075412110505591", "ES", QStringLiteral("1"), " ");
        r1 = Remesa("1");
        r5 = Remesa("5");
        r8 = Remesa("8");
        // An account argument of 0 is bound as NULL, so oA5 and oA8 have no account and only oA1
        // and oB8 point at accounts.
        oA1 = Orden(r1, idA, a2, 1);
        oA5 = Orden(r5, idA, 0, 3);
        oA8 = Orden(r8, idA, 0, 0);
        oB8 = Orden(r8, idB, b2, 2);
        // All three log lines are filed under r1 although oA5 and oA8 belong to r5 and r8; the
        // deletion tests count them by IdOrden.
        for (qint64 o : {oA1, oA5, oA8})
            Log(r1, o);
    }

    static void Pais(const QString &swf, const QString &desc, int ue)
    {
        // PaisDGA is fixed to '0' for every country.
        gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES (?, ?, '0', ?)"),
                            false, {swf, desc, ue});
    }
    static qint64 Beneficiario(const QString &cif, const QString &nombre, const QString &plaza, const QVariant &pais)
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, Pais)"
                                           " VALUES (?, ?, ?, ?)"),
                            false, {cif, nombre, plaza, pais});
        return gConexion().UltimoId();
    }
    static qint64 Cuenta(qint64 benef, const QString &cuenta, const QVariant &pais, const QVariant &abono,
                         const QVariant &swift)
    {
        // Values are bound in column order, so swift goes before abono although the signature
        // lists them the other way round.
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Swift,"
                                           " AbonoDirecto, Pais) VALUES (?, ?, ?, ?, ?)"),
                            false, {benef, cuenta, swift, abono, pais});
        return gConexion().UltimoId();
    }
    static qint64 Remesa(const QString &producto)
    {
        // The product code is stored in IdTipoProducto and in the description, for example 'Remesa
        // 5'.
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto)"
                                           " VALUES (?, '2026-01-01', ?)"),
                            false, {QStringLiteral("Remesa ") + producto, producto});
        return gConexion().UltimoId();
    }
    static qint64 Orden(qint64 remesa, qint64 benef, qint64 cuenta, int estado)
    {
        // Importe is fixed at 1000; a cuenta of 0 becomes a null QVariant, giving an order with no
        // account.
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe, Estado)"
                                           " VALUES (?, ?, ?, 1000, ?)"),
                            false, {remesa, benef, cuenta ? QVariant(cuenta) : QVariant(), estado});
        return gConexion().UltimoId();
    }
    static void Log(qint64 remesa, qint64 orden)
    {
        // Every log line has the same date, Orden 1 and Posicion 0; only the remittance and order
        // ids differ.
        gConexion().Execute(QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, IdRemesa,"
                                           " IdOrden, Descripcion) VALUES ('2026-01-01', 1, 0, ?, ?, 'x')"),
                            false, {remesa, orden});
    }

    // Filled by SetUp: the two beneficiaries, their four accounts and one remittance per product
    // code.
    qint64 idA = 0, idB = 0, a1 = 0, a2 = 0, b1 = 0, b2 = 0, r1 = 0, r5 = 0, r8 = 0;
    qint64 oA1 = 0, oA5 = 0, oA8 = 0, oB8 = 0;
};
