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

bool CLogDb::DeleteLogOrdenBenef(const QString &strBenef)
{
    return ConOrigen("CLogDb.DeleteLogOrdenBenef", [&] {
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones WHERE IdOrden IN"
                                           " (SELECT IdOrden FROM Ordenes WHERE IdBeneficiario = ?)"),
                            false, {ValoresSQL::Id(strBenef)});
        return true;
    });
}
