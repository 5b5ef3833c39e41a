#include "reports/CLogDb.h"

#include "core/ErrorApp.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"
#include "platform/Reloj.h"

namespace {
// A soft link of a log line: 0 (or nothing) means none and is stored as Null.
QVariant EnlaceLog(const QVariant &v)
{
    const qint64 id = ValoresSQL::EsNulo(v) ? 0 : ValoresSQL::Id(v);
    return id == 0 ? QVariant() : QVariant(id);
}
} // namespace

bool CLogDb::InsertLog(const Coleccion &colImporLog)
{
    return ConOrigen("CLogDb.InsertLog", [&] {
        const QDate hoy = Reloj::Hoy();
        const int intOrden = int(ValoresSQL::Id(ValoresSQL::Campo(colImporLog, QStringLiteral("Orden"))));
        const long posicion = GetUltimaPosicion(hoy, intOrden);
        gConexion().Execute(
            QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, IdRemesa, IdOrden, Descripcion)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            false,
            {hoy.toString(QStringLiteral("yyyy-MM-dd")), qint64(intOrden), qint64(posicion),
             EnlaceLog(ValoresSQL::Campo(colImporLog, QStringLiteral("IdRemesa"))),
             EnlaceLog(ValoresSQL::Campo(colImporLog, QStringLiteral("IdOrden"))),
             ValoresSQL::Citado(ValoresSQL::Campo(colImporLog, QStringLiteral("Descripcion")))});
        return true;
    });
}

bool CLogDb::DeleteLogRemesa(qint64 lngidRemesa)
{
    return ConOrigen("CLogDb.DeleteLogRemesa", [&] {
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

int CLogDb::GetUltimoOrden(const QDate &fecha)
{
    return ConOrigen("CLogDb.GetUltimoOrden", [&] {
        const QVariant v = gConexion().Escalar(
            QStringLiteral("SELECT MAX(Orden) + 1 FROM LogImportaciones WHERE FechaImportacion = ?"),
            {fecha.toString(QStringLiteral("yyyy-MM-dd"))});
        return ValoresSQL::EsNulo(v) ? 1 : int(v.toLongLong());
    });
}

long CLogDb::GetUltimaPosicion(const QDate &fecha, int intOrden)
{
    return ConOrigen("CLogDb.GetUltimaPosicion", [&] {
        const QVariant v = gConexion().Escalar(
            QStringLiteral("SELECT MAX(Posicion) + 1 FROM LogImportaciones WHERE FechaImportacion = ? AND Orden = ?"),
            {fecha.toString(QStringLiteral("yyyy-MM-dd")), qint64(intOrden)});
        return ValoresSQL::EsNulo(v) ? 0L : long(v.toLongLong());
    });
}

bool CLogDb::DeleteLogOrdenBenef(const QString &strBenef)
{
    return ConOrigen("CLogDb.DeleteLogOrdenBenef", [&] {
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones WHERE IdOrden IN"
                                           " (SELECT IdOrden FROM Ordenes WHERE IdBeneficiario = ?)"),
                            false, {ValoresSQL::Id(strBenef)});
        return true;
    });
}
