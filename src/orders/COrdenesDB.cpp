#include "orders/COrdenesDB.h"

#include "core/ErrorApp.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"

bool COrdenesDB::DeleteOrdenesRemesa(qint64 IdRemesa)
{
    return ConOrigen("COrdenesDB.DeleteOrdenesRemesa", [&] {
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes WHERE IdRemesa = ?"), false, {IdRemesa});
        return true;
    });
}

long COrdenesDB::CountOrdenes_remesa(const QString &strIdRemesa, bool blnActivas)
{
    return ConOrigen("COrdenesDB.CountOrdenes_remesa", [&] {
        const qint64 id = ValoresSQL::Id(strIdRemesa);
        const QString sql = blnActivas ? QStringLiteral("SELECT count(IdOrden) FROM Ordenes WHERE IdRemesa = ? AND Estado = 1")
                                       : QStringLiteral("SELECT count(IdOrden) FROM Ordenes WHERE IdRemesa = ?");
        return long(gConexion().Escalar(sql, {id}).toLongLong());
    });
}
