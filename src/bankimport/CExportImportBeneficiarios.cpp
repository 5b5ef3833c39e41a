// Imported beneficiaries: whether the buffer holds one, and the checks, record and store
// of TuberiaBeneficiario with this engine's policy.
#include "export/CExportImport.h"

#include "bankimport/TuberiaBeneficiario.h"

bool CExportImport::TypeBenefRelleno(bool blnpreview)
{
    return BenefRelleno(blnpreview, false);
}

bool CExportImport::TypeBenefRellenoImportBenef() { return BenefRelleno(false, true); }

bool CExportImport::BenefRelleno(bool blnpreview, bool blnImportBenef)
{
    // The readers set the two country codes for every payment of their kind: by
    // themselves they are no beneficiary.
    TipoBenef b = tBenef;
    b.strIsoPaisBen.clear();
    b.strIsoCta.clear();
    if (b == TipoBenef{})
        return false;
    if (!tBenef.strClaveBen.isEmpty() || blnpreview)
        return true;
    // Data without key: reported with whatever else is wrong, counted, and dropped.
    ComprobarTypeBenef(blnImportBenef);
    tOrden.lngIdBeneficiario = 0;
    ++mImp.mlngBeneficiariosErroneos;
    VaciaTypeBenef();
    return false;
}

bool CExportImport::ComprobarTypeBenef(bool blnImportBenef)
{
    mblnBenefImp = blnImportBenef;
    return TuberiaBeneficiario::Comprobar(*this);
}

bool CExportImport::ComprobarTypeCuentaBenef(bool blnImportBenef)
{
    mblnBenefImp = blnImportBenef;
    return TuberiaBeneficiario::ComprobarCuenta(*this);
}

Coleccion CExportImport::ConstruirColBeneficiario()
{
    return ConOrigen("CExportImport.ConstruirColBeneficiario", [&] { return TuberiaBeneficiario::Registro(*this); });
}

Coleccion &CExportImport::ModificarColBeneficiarioCuenta(Coleccion &colbeneficiario)
{
    return TuberiaBeneficiario::Refrescar(*this, colbeneficiario);
}

void CExportImport::GrabarBeneficiario(bool blnImportBenef)
{
    mblnBenefImp = blnImportBenef;
    TuberiaBeneficiario::Grabar(*this);
}
