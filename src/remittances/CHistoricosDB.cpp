/*
 * Writes and reads the file-history entries (Historicos) and their links to remittances
 * (Remesas_Historico). UpdateHistorico checks the remittance keys and the date first, and only
 * then inserts the entry and one link per distinct remittance in one transaction.
 * DeshacerHistorico removes the newest entry for a path, together with its links. The three
 * readers return the rows the history grid consumes, a yes/no for the grid mark, and an entry's
 * path. Every method runs under ConOrigen with an origin label.
 */
#include "remittances/CHistoricosDB.h"

#include "core/ErrorApp.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"
#include "remittances/FechasRemesas.h"

#include <QSet>

using ValoresSQL::Campo;
using ValoresSQL::EsNulo;
using ValoresSQL::Id;

bool CHistoricosDB::UpdateHistorico(const Coleccion &colHistorico, const QStringList &strArrayRemesas)
{
    return ConOrigen("CHistoricosDB.UpdateHistorico", [&] {
        // Every key is read before anything is written: an entry is never left without
        // its links.
        QList<qint64> remesas;
        QSet<qint64> vistas;
        for (const QString &s : strArrayRemesas) {
            if (s.trimmed().isEmpty()) // what splitting an empty key list leaves
                continue;
            // Keys are deduplicated while keeping their first order, so "12", "15", "12" becomes
            // 12, 15.
            const qint64 id = Id(s);
            if (!vistas.contains(id)) {
                vistas.insert(id);
                remesas << id;
            }
        }
        // Without any key, nothing is written and no transaction is opened.
        if (remesas.isEmpty())
            return false;

        const QVariant valorFecha = Campo(colHistorico, QStringLiteral("FechaGeneracion"));
        // The date is validated before the transaction starts, so a bad date stores nothing; a
        // Null date is quoted as an empty text in the error.
        const QDate fecha = FechasRemesas::LeerUsuario(valorFecha);
        if (!fecha.isValid())
            throw ErrorApp(13, QStringLiteral("No coinciden los tipos: '%1' no es una fecha.")
                                   .arg(EsNulo(valorFecha) ? QString() : valorFecha.toString()));
        const QVariant ruta = Campo(colHistorico, QStringLiteral("Descripcion"));

        cConexion &cn = gConexion();
        Transaccion t(cn);
        // The date is stored as an ISO date only, and a Null path is stored as NULL.
        cn.Execute(QStringLiteral("INSERT INTO Historicos (FechaGeneracion, Descripcion) VALUES (?, ?)"), false,
                   {FechasRemesas::ISO(fecha), EsNulo(ruta) ? QVariant() : QVariant(ruta.toString())});
        // The new key is read right after its own insert on the same connection, before any link
        // insert runs.
        const qint64 idHistorico = cn.UltimoId();
        for (const qint64 id : remesas)
            cn.Execute(QStringLiteral("INSERT INTO Remesas_Historico (IdRemesa, IdHistorico) VALUES (?, ?)"), false,
                       {id, idHistorico});
        t.Confirmar();
        return true;
    });
}

void CHistoricosDB::DeshacerHistorico(const QString &strDescripcion)
{
    ConOrigen("CHistoricosDB.DeshacerHistorico", [&] {
        cConexion &cn = gConexion();
        Transaccion t(cn);
        // max picks the newest entry when several share the path; when none does, nothing is
        // removed but the empty transaction still commits.
        const QVariant id =
            cn.Escalar(QStringLiteral("SELECT max(IdHistorico) FROM Historicos WHERE Descripcion = ?"), {strDescripcion});
        if (!id.isNull()) {
            // The links are removed before the entry they point to.
            cn.Execute(QStringLiteral("DELETE FROM Remesas_Historico WHERE IdHistorico = ?"), false, {id});
            cn.Execute(QStringLiteral("DELETE FROM Historicos WHERE IdHistorico = ?"), false, {id});
        }
        t.Confirmar();
    });
}

QList<Coleccion> CHistoricosDB::GetHistoricosRemesa(qint64 IdRemesa)
{
    return ConOrigen("CHistoricosDB.GetHistoricosRemesa", [&] {
        // The aliases are the names LoadSpreadHistorico reads. The inner join keeps only entries
        // that still exist.
        return gConexion().Consultar(
            QStringLiteral("SELECT H.IdHistorico AS lngIdHistorico, H.FechaGeneracion AS strFechaGeneracion,"
                           " H.Descripcion AS strDescripcion"
                           " FROM Historicos H INNER JOIN Remesas_Historico RH ON H.IdHistorico = RH.IdHistorico"
                           " WHERE RH.IdRemesa = ? ORDER BY H.IdHistorico"),
            {IdRemesa});
    });
}

bool CHistoricosDB::blnTieneHistoricos(qint64 IdRemesa)
{
    // This shares GetHistoricosRemesa's label, so its errors report under that name.
    return ConOrigen("CHistoricosDB.GetHistoricosRemesa", [&] {
        // LIMIT 1 stops at the first link; the scalar is Null when the remittance has none.
        return !gConexion()
                    .Escalar(QStringLiteral("SELECT 1 FROM Remesas_Historico RH"
                                            " INNER JOIN Historicos H ON H.IdHistorico = RH.IdHistorico"
                                            " WHERE RH.IdRemesa = ? LIMIT 1"),
                             {IdRemesa})
                    .isNull();
    });
}

QString CHistoricosDB::GetArchivoHistorico(qint64 IdHistorico)
{
    return ConOrigen("CHistoricosDB.GetArchivoHistorico", [&] {
        const QVariant v = gConexion().Escalar(
            QStringLiteral("SELECT H.Descripcion AS strDescripcion FROM Historicos H WHERE H.IdHistorico = ?"),
            {IdHistorico});
        // Both a missing entry and a Null path answer "".
        return EsNulo(v) ? QString() : v.toString();
    });
}
