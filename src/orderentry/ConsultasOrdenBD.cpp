/*
 * Answers the order checks' questions by passing each one to a controller built only for that
 * call: CPaisesDb for the country checks, CBeneficiariosCtrl for the rest. Answers are returned as
 * the controller gives them, and nothing is kept between calls.
 */
#include "orderentry/ConsultasOrdenBD.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "reference/CPaisesDb.h"

bool ConsultasOrdenBD::blnTieneCheques(const QString &strCodigo)
{
    return CBeneficiariosCtrl().blnTieneCheques(strCodigo);
}

bool ConsultasOrdenBD::blnTieneChequesTransEsp(const QString &strCodigo)
{
    return CBeneficiariosCtrl().blnTieneChequesTransEsp(strCodigo);
}

bool ConsultasOrdenBD::blnTieneCtasConOADaNo(const QString &strCodigo, const QString &strCuenta)
{
    return CBeneficiariosCtrl().blnTieneCtasConOADaNo(strCodigo, strCuenta);
}

qint16 ConsultasOrdenBD::ObtenerTipoCuenta(const QString &strPais)
{
    return CBeneficiariosCtrl().ObtenerTipoCuenta(strPais);
}

bool ConsultasOrdenBD::blnExistePais(const QString &strPais) { return CPaisesDb().blnExistePais(strPais); }

long ConsultasOrdenBD::lngCount_Paises() { return CPaisesDb().lngCount_Paises(); }

// The office check also goes to the beneficiary controller, not to the countries table.
bool ConsultasOrdenBD::blnExisteOficinaQX(const QString &strOficina)
{
    return CBeneficiariosCtrl().blnExisteOficinaQX(strOficina);
}
