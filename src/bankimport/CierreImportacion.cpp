#include "bankimport/CierreImportacion.h"

#include "orders/COrdenesDB.h"

namespace CierreImportacion {

bool GruposNoPositivos(const QList<qint64> &remesas, int intOrdenLog)
{
    COrdenesDB ordenes;
    bool alguno = false;
    for (const qint64 id : remesas)
        if (!ordenes.ComprobarGrupoImp(intOrdenLog, QString::number(id)))
            alguno = true;
    return alguno;
}

} // namespace CierreImportacion
