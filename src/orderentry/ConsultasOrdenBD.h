#pragma once
// The questions of the order checks answered by the beneficiary controller and the
// countries table of the working database.
#include "orderentry/ValidacionOrden.h"

class ConsultasOrdenBD : public ConsultasOrden {
public:
    bool blnTieneCheques(const QString &strCodigo) override;
    bool blnTieneChequesTransEsp(const QString &strCodigo) override;
    bool blnTieneCtasConOADaNo(const QString &strCodigo, const QString &strCuenta) override;
    qint16 ObtenerTipoCuenta(const QString &strPais) override;
    bool blnExistePais(const QString &strPais) override;
    long lngCount_Paises() override;
    bool blnExisteOficinaQX(const QString &strOficina) override;
};
