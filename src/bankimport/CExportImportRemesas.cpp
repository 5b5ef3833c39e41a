// Imported remittances: the buffer completed and checked, named after the run's count,
// the question when one of that name and product exists, and the store (the pipeline of
// TuberiaRemesa, with this engine's policy).
#include "export/CExportImport.h"

#include "bankimport/TuberiaRemesa.h"
#include "remittances/CHistoricosCtrl.h"

void CExportImport::Rellena_tRemesa_Generales(const QString &strRemesa, const QString &strTipoProducto)
{
    tRemesa.strDescripcion = strRemesa;
    tRemesa.strIdDivisa = QStringLiteral("001");
    tRemesa.strTipoProducto = strTipoProducto;
}

bool CExportImport::ComprobarTypeRemesa() { return TuberiaRemesa::Comprobar(*this); }

Coleccion CExportImport::ConstruirColRemesa() { return TuberiaRemesa::Registro(*this); }

qint64 CExportImport::GrabarRemesa()
{
    // Counted also when nothing is stored: the end of the run looks up every name given.
    ++mImp.mlngNumRemesa;
    if (!ComprobarTypeRemesa()) {
        mImp.mlngIdRemesa = 0;
        return 0;
    }
    const qint64 id = TuberiaRemesa::Guardar(*this);
    mImp.mlngIdRemesa = id;
    if (id != 0) {
        tOrden.lngIdRemesa = id;
        VaciaTypeRemesa();
    }
    return mImp.mlngIdRemesa;
}

void CExportImport::BorrarArchivosPendientes()
{
    if (mImp.marchivosPendientes.isEmpty())
        return;
    CHistoricosCtrl().BorrarArchivos(mImp.marchivosPendientes);
    mImp.marchivosPendientes.clear();
}
