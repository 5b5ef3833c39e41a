#pragma once
// The rules of an imported beneficiary's account, apart from how an engine reports them:
// by the account's country (national, EU, other) and the payment's product type, each
// rule refuses the account, marks the order erroneous or only warns, and a few repair the
// BIC or the direct-credit indicator in the buffer. The bank-file import turns each
// failure into its error code.
#include "export/TiposAEB.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ReglasCuentaBeneficiario {

// What failed, in the order the checks found it.
enum class Fallo {
    SinPais,           // no account country
    PaisDesconocido,   // an account country the countries table does not know
    Cuenta,            // no account, a part of the wrong length or wrong control digits
    Iban,              // the IBAN head does not match the account
    SinSwift,          // no BIC for an account outside Spain and the EU
    SwiftCorto,        // a BIC shorter than 8
    SwiftPais,         // a BIC whose characters 5-6 are not the account country
    SwiftInactivo,     // a BIC with "1" in position 8 (a warning)
    SinAbono,          // no direct-credit indicator
    AbonoErroneo,      // an indicator other than "1" or "2"
    Domicilio,         // indicator "2" (no direct credit) without street address
    CodPostal,         // the same without postal code
    Provincia,         // the same without province
    Localidad,         // the same without town
    OficinaNacional,   // the bank's entity 0999 with an office its list lacks (a warning)
    OficinaExtranjera, // the same in the account text of a cross-border or special transfer
};

// The lookups the checks ask; their failures reach the caller.
struct Consultas {
    // The account type of a country code (TipoCuenta in CBeneficiariosCtrl.h).
    std::function<qint16(const QString &)> tipoCuenta;
    // The bank's offices list holds the office.
    std::function<bool(const QString &)> existeOficina;
};

struct Resultado {
    bool guardar = true; // false: the account must not be stored
    QList<Fallo> fallos;
};

// The checks of the account in b for a payment of product type tipoProducto ("1" to
// "4"). Every refusal and every mark sets intEstado to 0; nothing sets it back to 1.
Resultado Comprobar(TipoBenef &b, const QString &tipoProducto, qint16 &intEstado, const Consultas &c);

} // namespace ReglasCuentaBeneficiario
