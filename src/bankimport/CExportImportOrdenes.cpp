// Imported orders: the checks and record of TuberiaOrden with this engine's policy, the
// insert, the run's order counters and the first order of the run.
#include "export/CExportImport.h"

#include "core/Globals.h"
#include "orders/COrdenesDB.h"

Coleccion CExportImport::ConstruirColOrden() { return TuberiaOrden::Registro(*this); }

bool CExportImport::ComprobarTypeOrden()
{
    TuberiaOrden::Comprobar(*this);
    return true;
}

qint64 CExportImport::GrabarOrden(const QString &strTipoProducto)
{
    // The checks read the order's product in the remittance buffer.
    tRemesa.strTipoProducto = strTipoProducto;
    if (!ComprobarTypeOrden()) {
        ++mImp.mlngOrdenesErroneas;
        return 0;
    }
    const Coleccion registro = ConstruirColOrden();
    const qint64 id = COrdenesDB().UpdateOrdenImport(registro);
    if (id <= 0) {
        ++mImp.mlngOrdenesErroneas;
        return id;
    }
    // The group rule at the end of the run marks only this run's orders.
    if (Globals::g.glngPrimeraOrdenImportada == 0)
        Globals::g.glngPrimeraOrdenImportada = id;
    ++mImp.mlngOrdenesImp;
    // Stored erroneous: counted in both.
    if (tOrden.intEstado == 0)
        ++mImp.mlngOrdenesErroneas;
    return id;
}
