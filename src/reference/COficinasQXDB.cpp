/*
 * Reads and writes the OficinasQX table through the shared connection, each public call wrapped by
 * ConOrigen under its own name. The existence checks count rows, either by office number alone or
 * by all four fields. The insert checks the number first and skips a repeat. The refill empties
 * the table and inserts a list inside one transaction, calling the delete and insert methods of
 * this same class.
 */
#include "reference/COficinasQXDB.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "core/ValoresSQL.h"

using ValoresSQL::Campo;
using ValoresSQL::Citado;

long COficinasQXDB::lngCount_OficinasQX()
{
    return ConOrigen("COficinasQXDB.lngCount_OficinasQX", [&] {
        cConexion &cn = gConexion();
        // The count comes back as a 64-bit value and is narrowed to long.
        return long(cn.Escalar(QStringLiteral("SELECT count(ClaveOficina) AS Cuenta FROM OficinasQX")).toLongLong());
    });
}

bool COficinasQXDB::blnExisteOficinaQX(const QString &strClaveOficina)
{
    return ConOrigen("COficinasQXDB.blnExisteOficinaQX", [&] {
        cConexion &cn = gConexion();
        // Any count above zero gives true, so a number stored more than once still reads as
        // present.
        return cn.Escalar(QStringLiteral("SELECT count(ClaveOficina) AS Cuenta FROM OficinasQX WHERE ClaveOficina = ?"),
                          {Citado(strClaveOficina)})
                   .toLongLong() > 0;
    });
}

bool COficinasQXDB::blnExiste_OficinasQX(const Coleccion &c)
{
    return ConOrigen("COficinasQXDB.blnExiste_OficinasQX", [&] {
        cConexion &cn = gConexion();
        // All four fields must match exactly. An office whose number is stored under another
        // address or town is therefore not found by this check.
        return cn.Escalar(QStringLiteral("SELECT count(ClaveOficina) AS Cuenta FROM OficinasQX"
                                         " WHERE ClaveOficina = ? AND Domicilio = ? AND Plaza = ? AND Provincia = ?"),
                          {Citado(Campo(c, QStringLiteral("ClaveOficina"))), Citado(Campo(c, QStringLiteral("Domicilio"))),
                           Citado(Campo(c, QStringLiteral("Plaza"))), Citado(Campo(c, QStringLiteral("Provincia")))})
                   .toLongLong() > 0;
    });
}

bool COficinasQXDB::blnInsert_OficinasQX(const Coleccion &c)
{
    return ConOrigen("COficinasQXDB.blnInsert_OficinasQX", [&] {
        // Built once, in the column order of the INSERT. The first value doubles as the office
        // number for the duplicate check.
        const QVariantList valores{Citado(Campo(c, QStringLiteral("ClaveOficina"))),
                                   Citado(Campo(c, QStringLiteral("Domicilio"))), Citado(Campo(c, QStringLiteral("Plaza"))),
                                   Citado(Campo(c, QStringLiteral("Provincia")))};
        // A number already stored returns false without writing anything. The refill counts such
        // an office as not stored.
        if (blnExisteOficinaQX(valores[0].toString()))
            return false;
        cConexion &cn = gConexion();
        return cn.Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina, Domicilio, Plaza, Provincia)"
                                         " VALUES (?, ?, ?, ?)"),
                          false, valores);
    });
}

bool COficinasQXDB::blnDelete_All_OficinasQX()
{
    return ConOrigen("COficinasQXDB.blnDelete_All_OficinasQX", [&] {
        cConexion &cn = gConexion();
        // Deletes every row with no condition. Inside the refill, this delete is confirmed
        // together with the inserts.
        return cn.Execute(QStringLiteral("DELETE FROM OficinasQX"));
    });
}

QList<Coleccion> COficinasQXDB::GetOficinasQXExistentes()
{
    // No ConOrigen wraps this read. The columns are renamed with the Ofi suffix that the header
    // lists.
    return gConexion().Consultar(
        QStringLiteral("SELECT Q.ClaveOficina AS ClaveOfi, Q.Domicilio AS DomicilioOfi, Q.Plaza AS PlazaOfi,"
                       " Q.Provincia AS ProvinciaOfi FROM OficinasQX Q ORDER BY Q.Plaza"));
}

long COficinasQXDB::lngRellenar_OficinasQX(const QList<Coleccion> &oficinas)
{
    return ConOrigen("COficinasQXDB.lngRellenar_OficinasQX", [&] {
        // The delete's result is not checked. The inserts run on the same connection inside this
        // transaction, and the transaction is confirmed only if the loop finishes without
        // throwing.
        Transaccion t(gConexion());
        blnDelete_All_OficinasQX();
        long guardadas = 0;
        // Each insert checks against rows already written in this transaction. A number repeated
        // in the list is therefore kept only the first time: offices numbered 1, 2, 1 store two.
        for (const Coleccion &o : oficinas)
            if (blnInsert_OficinasQX(o))
                ++guardadas;
        t.Confirmar();
        return guardadas;
    });
}
