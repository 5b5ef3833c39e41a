/*
 * Reads and writes the LogImportaciones table through the shared connection gConexion, binding
 * each ? placeholder in order. A day's import runs are numbered by GetUltimoOrden, and the lines
 * within a run by GetUltimaPosicion, which InsertLog calls itself before each insert. The viewer
 * lists the days, then a day's runs, then one run's lines through ConsultaLineas and
 * ParametrosLineas, which the import-log report uses as well. Every day is bound as text through
 * Dia, so the comparisons with FechaImportacion use one format.
 */
#include "reports/CLogDb.h"

#include "core/ErrorApp.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"
#include "platform/Reloj.h"

namespace {

// 'yyyy-MM-dd' text sorts in the same order as the dates, so ordering by FechaImportacion gives
// ascending days.
QString Dia(const QDate &fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd")); }

// A soft link of a log line: 0 (or nothing) means none and is stored as Null.
QVariant EnlaceLog(const QVariant &v)
{
    // A Null value and 0 both end as Null, while 57 stays 57.
    const qint64 id = ValoresSQL::EsNulo(v) ? 0 : ValoresSQL::Id(v);
    return id == 0 ? QVariant() : QVariant(id);
}
} // namespace

bool CLogDb::InsertLog(const Coleccion &colImporLog)
{
    return ConOrigen("CLogDb.InsertLog", [&] {
        // The day is taken once, so the position lookup and the insert use the same day even if
        // midnight passes between them.
        const QDate hoy = Reloj::Hoy();
        const int intOrden = int(ValoresSQL::Id(ValoresSQL::Campo(colImporLog, QStringLiteral("Orden"))));
        // A run whose lines hold positions 0, 1 and 2 gets 3; an empty run gets 0.
        const long posicion = GetUltimaPosicion(hoy, intOrden);
        gConexion().Execute(
            QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, IdRemesa, IdOrden, Descripcion)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            false,
            {Dia(hoy), qint64(intOrden), qint64(posicion),
             EnlaceLog(ValoresSQL::Campo(colImporLog, QStringLiteral("IdRemesa"))),
             EnlaceLog(ValoresSQL::Campo(colImporLog, QStringLiteral("IdOrden"))),
             ValoresSQL::Citado(ValoresSQL::Campo(colImporLog, QStringLiteral("Descripcion")))});
        return true;
    });
}

QList<QDate> CLogDb::GetDistintImportacionesFecha()
{
    return ConOrigen("CLogDb.GetDistintImportacionesFecha", [&] {
        QList<QDate> dias;
        for (const Coleccion &f : gConexion().Consultar(
                 QStringLiteral("SELECT DISTINCT FechaImportacion AS strFechaImportacion FROM LogImportaciones"
                                " ORDER BY FechaImportacion")))
            dias << QDate::fromString(f.Texto(QStringLiteral("strFechaImportacion")).left(10),
                                      QStringLiteral("yyyy-MM-dd"));
        return dias;
    });
}

QList<int> CLogDb::GetDistintImportacionesOrden(const QDate &fecha)
{
    return ConOrigen("CLogDb.GetDistintImportacionesOrden", [&] {
        QList<int> runs;
        for (const Coleccion &f :
             gConexion().Consultar(QStringLiteral("SELECT DISTINCT Orden AS intOrden FROM LogImportaciones"
                                                  " WHERE FechaImportacion = ? ORDER BY Orden"),
                                   {Dia(fecha)}))
            runs << f.Item(QStringLiteral("intOrden")).toInt();
        return runs;
    });
}

QString CLogDb::ConsultaLineas(bool blnIds)
{
    // Two selections: the lines naming an order of their own remittance, and the lines
    // without an order or without a remittance. A line whose order is gone or sits in
    // another remittance is in neither. Both take only the given day's run.
    const QString idsOrden = blnIds ? QStringLiteral(" LogImportaciones.IdRemesa AS strIdRemesa,"
                                                     " LogImportaciones.IdOrden AS strIdOrden,")
                                    : QString();
    // The selection of lines without an order supplies '' for strIdOrden, because UNION needs the
    // same columns in both selections.
    const QString idsSinOrden =
        blnIds ? QStringLiteral(" LogImportaciones.IdRemesa AS strIdRemesa, '' AS strIdOrden,") : QString();
    // The inner joins need the order to exist and to belong to the line's own remittance. The
    // second selection's left join keeps a line whose remittance is missing and gives it a Null
    // description and product. ORDER BY posicion sorts the combined rows.
    return QStringLiteral("SELECT Remesas.Descripcion AS strDescripcionRem, Beneficiarios.Nombre AS strNombreBen,"
                          " Ordenes.FechaTalon AS strFechaTalon, Ordenes.Importe AS dblImporteOrd,"
                          " LogImportaciones.Descripcion AS strDescripcionLog,") +
           idsOrden +
           QStringLiteral(" LogImportaciones.Posicion AS posicion, Remesas.IdTipoProducto AS IdTipoProducto"
                          " FROM LogImportaciones"
                          " INNER JOIN Ordenes ON LogImportaciones.IdOrden = Ordenes.IdOrden"
                          " AND LogImportaciones.IdRemesa = Ordenes.IdRemesa"
                          " INNER JOIN Remesas ON Remesas.IdRemesa = Ordenes.IdRemesa"
                          " LEFT JOIN Beneficiarios ON Ordenes.IdBeneficiario = Beneficiarios.IdBeneficiario"
                          " WHERE LogImportaciones.FechaImportacion = ? AND LogImportaciones.Orden = ?"
                          " UNION"
                          " SELECT Remesas.Descripcion AS strDescripcionRem, '' AS strNombreBen,"
                          " '' AS strFechaTalon, 0 AS dblImporteOrd,"
                          " LogImportaciones.Descripcion AS strDescripcionLog,") +
           idsSinOrden +
           QStringLiteral(" LogImportaciones.Posicion AS posicion, Remesas.IdTipoProducto AS IdTipoProducto"
                          " FROM LogImportaciones"
                          " LEFT JOIN Remesas ON Remesas.IdRemesa = LogImportaciones.IdRemesa"
                          " WHERE (LogImportaciones.IdOrden IS NULL OR LogImportaciones.IdRemesa IS NULL)"
                          " AND LogImportaciones.FechaImportacion = ? AND LogImportaciones.Orden = ?"
                          " ORDER BY posicion");
}

QVariantList CLogDb::ParametrosLineas(const QDate &fecha, int intOrden)
{
    // The order matches the placeholders: the day and run of the first selection, then those of
    // the second.
    return {Dia(fecha), qint64(intOrden), Dia(fecha), qint64(intOrden)};
}

QList<Coleccion> CLogDb::GetLog(const QDate &fecha, int intOrden)
{
    return ConOrigen("CLogDb.GetLog",
                     [&] { return gConexion().Consultar(ConsultaLineas(false), ParametrosLineas(fecha, intOrden)); });
}

bool CLogDb::DeleteLogRemesa(qint64 lngidRemesa)
{
    return ConOrigen("CLogDb.DeleteLogRemesa", [&] {
        // Matching no line is not an error, so the result is true as long as the statement ran.
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones WHERE IdRemesa = ?"), false, {lngidRemesa});
        return true;
    });
}

bool CLogDb::DeleteLogOrden(qint64 lngOrden)
{
    return ConOrigen("CLogDb.DeleteLogOrden", [&] {
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones WHERE IdOrden = ?"), false, {lngOrden});
        return true;
    });
}

bool CLogDb::DeleteLog(const QDate &fecha, int lngOrden)
{
    return ConOrigen("CLogDb.DeleteLog", [&] {
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones WHERE FechaImportacion = ? AND Orden = ?"),
                            false, {Dia(fecha), qint64(lngOrden)});
        return true;
    });
}

int CLogDb::GetUltimoOrden(const QDate &fecha)
{
    return ConOrigen("CLogDb.GetUltimoOrden", [&] {
        // MAX over no rows gives Null, hence the fallback to 1; a day with runs 1 and 2 gets 3.
        const QVariant v = gConexion().Escalar(
            QStringLiteral("SELECT MAX(Orden) + 1 FROM LogImportaciones WHERE FechaImportacion = ?"),
            {Dia(fecha)});
        return ValoresSQL::EsNulo(v) ? 1 : int(v.toLongLong());
    });
}

long CLogDb::GetUltimaPosicion(const QDate &fecha, int intOrden)
{
    return ConOrigen("CLogDb.GetUltimaPosicion", [&] {
        const QVariant v = gConexion().Escalar(
            QStringLiteral("SELECT MAX(Posicion) + 1 FROM LogImportaciones WHERE FechaImportacion = ? AND Orden = ?"),
            {Dia(fecha), qint64(intOrden)});
        // Same scheme as GetUltimoOrden, but an empty run starts at position 0.
        return ValoresSQL::EsNulo(v) ? 0L : long(v.toLongLong());
    });
}

bool CLogDb::DeleteLogOrdenBenef(const QString &strBenef)
{
    return ConOrigen("CLogDb.DeleteLogOrdenBenef", [&] {
        // Only lines whose order still exists in Ordenes under that beneficiary match; lines
        // without an order are left alone.
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones WHERE IdOrden IN"
                                           " (SELECT IdOrden FROM Ordenes WHERE IdBeneficiario = ?)"),
                            false, {ValoresSQL::Id(strBenef)});
        return true;
    });
}
