// The checks of an imported beneficiary and of its account, with their error codes. A
// lookup that fails ends the run (it is rolled back whole), never a check's answer.
#include "export/CExportImport.h"

#include "bankimport/FalloConsulta.h"
#include "bankimport/ReglasBeneficiario.h"
#include "bankimport/ReglasCuentaBeneficiario.h"
#include "beneficiaries/CBeneficiariosCtrl.h"
#include "orders/COrdenesDB.h"
#include "reference/CPaisesDb.h"

namespace {

// Turns each beneficiary rule failure into the numeric code reported to Rellena_strErrores. The
// codes are not consecutive: PaisCheque gives 64, Email gives 46.
int CodigoDe(ReglasBeneficiario::Fallo fallo)
{
    using F = ReglasBeneficiario::Fallo;
    switch (fallo) {
    case F::Clave:
        return 20;
    case F::Nombre:
        return 21;
    case F::DomicilioCheque:
        return 22;
    case F::CodPostalCheque:
        return 23;
    case F::ProvinciaCheque:
        return 24;
    case F::LocalidadCheque:
        return 25;
    case F::PaisCheque:
        return 64;
    case F::PaisDesconocido:
        return 65;
    case F::CodPostal:
        return 44;
    case F::CambioPais:
        return 69;
    case F::Email:
        return 46;
    case F::Telefono:
        return 45;
    }
    // A value matching no enumerator leaves the switch and yields 0.
    return 0;
}

// Same mapping for the account rules' failures, with their own codes.
int CodigoDe(ReglasCuentaBeneficiario::Fallo fallo)
{
    using F = ReglasCuentaBeneficiario::Fallo;
    switch (fallo) {
    case F::SinPais:
        return 10;
    case F::PaisDesconocido:
        return 11;
    case F::Cuenta:
        return 12;
    case F::Iban:
        return 18;
    case F::SinSwift:
        return 19;
    case F::SwiftCorto:
        return 47;
    case F::SwiftPais:
        return 48;
    case F::SwiftInactivo:
        return 54;
    case F::SinAbono:
        return 13;
    case F::AbonoErroneo:
        return 52;
    case F::Domicilio:
        return 14;
    case F::CodPostal:
        return 15;
    case F::Provincia:
        return 16;
    case F::Localidad:
        return 17;
    case F::OficinaNacional:
        return 66;
    case F::OficinaExtranjera:
        return 67;
    }
    return 0;
}

// Origin handed to FalloConsulta::Comprobar by every beneficiary lookup that reports a failure
// flag.
constexpr const char *kOrigen = "CExportImport.ComprobarTypeBenef";

// A lookup of CBeneficiariosCtrl that has shown its own failure: the run ends.
auto ConsultaCtrl(bool (CBeneficiariosCtrl::*consulta)(const QString &, bool *), const char *origen)
{
    // Captures the member pointer and origin by value. Each call builds a new CBeneficiariosCtrl,
    // asks it, and passes the flag on before returning the answer.
    return [consulta, origen](const QString &clave) {
        // Starts false, so a lookup that never sets it counts as having succeeded.
        bool fallo = false;
        CBeneficiariosCtrl ctrl;
        const bool si = (ctrl.*consulta)(clave, &fallo);
        FalloConsulta::Comprobar(fallo, origen);
        return si;
    };
}

} // namespace

bool CExportImport::ComprobarTypeBenef(bool blnImportBenef)
{
    ReglasBeneficiario::Consultas consultas;
    // The countries table does not change during a run: each description is asked once.
    consultas.isoDePais = [this](const QString &descripcion) {
        // On a miss the table is queried and its answer, even an empty one, is stored. A second
        // beneficiary with the same description is then answered from mImp.mIsoPaises.
        auto it = mImp.mIsoPaises.constFind(descripcion);
        if (it == mImp.mIsoPaises.cend())
            it = mImp.mIsoPaises.insert(descripcion, CPaisesDb().strGetIsoPais(descripcion));
        return it.value();
    };
    // These two lookups carry no failure flag and return the database answer directly.
    consultas.existePais = [](const QString &iso) { return CPaisesDb().blnExistePais(iso); };
    consultas.cambioPaisPermitido = [](const QString &clave) { return COrdenesDB().blnComprobarCambioPais(clave); };
    consultas.tieneCheques = ConsultaCtrl(&CBeneficiariosCtrl::blnTieneCheques, kOrigen);
    consultas.tieneChequesExterior = ConsultaCtrl(&CBeneficiariosCtrl::blnTieneChequesTransEsp, kOrigen);
    // Written out instead of using ConsultaCtrl because this query takes an extra argument, passed
    // here as an empty string.
    consultas.tieneCuentasSinAbono = [](const QString &clave) {
        bool fallo = false;
        const bool si = CBeneficiariosCtrl().blnTieneCtasConOADaNo(clave, QString(), &fallo);
        FalloConsulta::Comprobar(fallo, kOrigen);
        return si;
    };

    // The rules may change tBenef and tOrden.intEstado in place.
    const ReglasBeneficiario::Resultado r =
        ReglasBeneficiario::Comprobar(tBenef, tRemesa.strTipoProducto, tOrden.intEstado, consultas);
    // Each failure overwrites mImp.mintError and is reported in the rules' order. Afterwards
    // mintError holds the last code, or its earlier value when nothing failed.
    for (const ReglasBeneficiario::Fallo f : r.fallos) {
        mImp.mintError = CodigoDe(f);
        Rellena_strErrores(mImp.mintError, blnImportBenef);
    }
    // The caller stores the beneficiary only when this is true.
    return r.guardar;
}

bool CExportImport::ComprobarTypeCuentaBenef(bool blnImportBenef)
{
    ReglasCuentaBeneficiario::Consultas consultas;
    // A failed account-type lookup goes through the same failure path, under this check's own
    // origin.
    consultas.tipoCuenta = [](const QString &iso) {
        bool fallo = false;
        const qint16 tipo = CBeneficiariosCtrl().ObtenerTipoCuenta(iso, &fallo);
        FalloConsulta::Comprobar(fallo, "CExportImport.ComprobarTypeCuentaBenef");
        return tipo;
    };
    // The office lookup reports no failure flag.
    consultas.existeOficina = [](const QString &oficina) { return CBeneficiariosCtrl().blnExisteOficinaQX(oficina); };

    const ReglasCuentaBeneficiario::Resultado r =
        ReglasCuentaBeneficiario::Comprobar(tBenef, tRemesa.strTipoProducto, tOrden.intEstado, consultas);
    // Reported the same way as the beneficiary failures, with the account codes.
    for (const ReglasCuentaBeneficiario::Fallo f : r.fallos) {
        mImp.mintError = CodigoDe(f);
        Rellena_strErrores(mImp.mintError, blnImportBenef);
    }
    return r.guardar;
}
