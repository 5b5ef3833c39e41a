#include "reports/CLogDb.h"

#include "core/ErrorApp.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"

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
