// Operation groups: what happens when an order of the bank file ends (its ordering
// party, beneficiary, remittance and order saved in that order), the remittance of each
// product type within one operation group, and the family tests of the readers.
#include "export/CExportImport.h"

#include "bankimport/RegistrosBanco.h"
#include "core/Globals.h"
#include "users/CUsuariosCtrl.h"
#include "users/Permisos.h"

namespace {

// "1" to "8" as the index of its remittance in the group; -1 for anything else.
int Indice(const QString &strTipoProducto)
{
    if (strTipoProducto.size() != 1)
        return -1;
    const int n = strTipoProducto.at(0).unicode() - u'1';
    return n >= 0 && n < 8 ? n : -1;
}

} // namespace

void CExportImport::GrabarGrupoImportacion(const QString &strRemesa, const QString &strTipoProducto)
{
    // The ordering party's incidents concern no remittance or order.
    if (TypeOrdenanteRelleno()) {
        UpdateOrdenante();
        GrabarLogImportacion(0, 0, {});
    }

    if (PermisoTipo(strTipoProducto)) {
        // The beneficiary first: its save leaves its ids and the order's state in tOrden.
        if (TypeBenefRelleno(false))
            GrabarBeneficiario(false);
        if (TypeOrdenRelleno()) {
            GetIdRemesaTipo(strTipoProducto, strRemesa);
            // The order's lines carry its own remittance: the one last stored may be of
            // another type.
            const qint64 idRemesa = tOrden.lngIdRemesa;
            if (!mImp.strAvisoRem.isEmpty()) {
                GrabarLogImportacion(idRemesa, 0, mImp.strAvisoRem);
                mImp.strAvisoRem.clear();
            }
            VaciaTypeRemesa();
            if (idRemesa == 0) {
                // Turned away; its incidents are written below and its data emptied, so
                // that none of it reaches the next order.
                Incidencia(QStringLiteral("No se pudieron importar las ordenes porque la remesa es erronea"));
            } else {
                mImp.mlngIdOrden = GrabarOrden(strTipoProducto);
                GrabarLogImportacion(idRemesa, mImp.mlngIdOrden, {});
            }
        }
    } else {
        const bool beneficiario = TypeBenefRelleno(false);
        const bool orden = TypeOrdenRelleno();
        if (!strTipoProducto.isEmpty() && (beneficiario || orden)) {
            Rellena_strErrores(36);
            GrabarLogImportacion(0, 0, {});
            VaciaTypeRemesa();
        }
    }
    GrabarLogImportacion(0, 0, {});
    VaciaTypeOrdenante();
    VaciaTypeBenef();
    VaciaTypeOrden();
}

void CExportImport::GetIdRemesaTipo(const QString &strTipoProducto, const QString &strRemesa)
{
    const int i = Indice(strTipoProducto);
    if (i < 0)
        return;
    qint64 &id = mImp.tRemesaTipo[size_t(i)];
    if (id == 0)
        id = CrearRemesaTipo(strTipoProducto, strRemesa);
    tOrden.lngIdRemesa = id;
}

qint64 CExportImport::CrearRemesaTipo(const QString &strTipoProducto, const QString &strRemesa)
{
    if (TypeRemesaRelleno())
        Rellena_tRemesa_Generales(strRemesa, strTipoProducto);
    else
        tRemesa.strTipoProducto = strTipoProducto;
    const qint64 id = GrabarRemesa();
    if (id != 0 && !mImp.mRemesasImportadas.contains(id))
        mImp.mRemesasImportadas << id;
    return id;
}

void CExportImport::VaciaTypeRemesaTipo() { mImp.tRemesaTipo = {}; }

bool CExportImport::blnHayDatosNacionales(const QString &strDatos) { return RegistrosBanco::HayNacionales(strDatos); }

bool CExportImport::blnHayDatosTransfronterizos(const QString &strDatos)
{
    return RegistrosBanco::HayTransfronterizos(strDatos);
}

bool CExportImport::blnHayDatosEspeciales(const QString &strDatos) { return RegistrosBanco::HayEspeciales(strDatos); }

bool CExportImport::PermisoTipo(const QString &strTipoProducto)
{
    if (strTipoProducto.isEmpty())
        return false;
    // Asked for every record of a file: the grants are read once a run.
    if (!mImp.mstrPermisos)
        mImp.mstrPermisos = CUsuariosCtrl().getPermisos(Globals::g.glngIdUsuario);
    return Permisos::blnPermisoTipo(*mImp.mstrPermisos, strTipoProducto);
}
