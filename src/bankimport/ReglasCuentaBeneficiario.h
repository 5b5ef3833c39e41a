#pragma once
// The rules of an imported beneficiary's account, apart from how an engine reports them:
// by the account's country (national, EU, other) and the payment's product, each rule
// refuses the account, marks the order erroneous or only warns, and a few repair the BIC
// or the direct-credit indicator in the buffer. The bank-file import turns each failure
// into its error code, the sequential import into its own message; where the sequential
// import checks differently, Opciones says so.
#include "export/TiposAEB.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ReglasCuentaBeneficiario {

// What failed, in the order the checks found it.
enum class Fallo {
    SinPais,           // no account country
    SinDatos,          // no account country and no account either
    PaisDesconocido,   // an account country the countries table does not know
    Cuenta,            // no account, a part of the wrong length or wrong control digits
    Iban,              // the IBAN head does not match the account
    SinSwift,          // no BIC for an account outside Spain and the EU
    SwiftCorto,        // a BIC shorter than 8
    SwiftPais,         // a BIC whose characters 5-6 are not the account country
    SwiftInactivo,     // a BIC with "1" in position 8 (a warning)
    SinAbono,          // no direct-credit indicator
    AbonoErroneo,      // an indicator that is neither code
    Domicilio,         // indicator "no direct credit" without street address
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

// The product and the engine's ways. The defaults are the bank file's.
struct Opciones {
    // National transfers, payroll, national cheques and notes give a Spanish account in
    // four parts; the others as an IBAN head and the rest.
    bool cuentaEnPartes = false;
    // The direct-credit indicator's codes: with direct credit, and without.
    QString abonoSi = QStringLiteral("1");
    QString abonoNo = QStringLiteral("2");
    // The sequential import's ways:
    // without country, an account given is kept (country empty, order marked) and one not
    // given is refused (SinDatos);
    bool sinPaisConservaCuenta = false;
    // an unknown country is emptied and the account kept, the order marked;
    bool paisDesconocidoConservaCuenta = false;
    // the control digits of an account text are compared only when its length is right;
    bool digitosTrasLongitud = false;
    // of an account in parts only the first wrong part is reported;
    bool soloPrimeraParte = false;
    // a missing indicator is reported without marking the order.
    bool sinAbonoSoloAviso = false;

    // The bank file's product types "1" to "8".
    static Opciones DeTipo(const QString &tipoProducto);
};

struct Resultado {
    bool guardar = true; // false: the account must not be stored
    QList<Fallo> fallos;
    // The account's type by its country (TipoCuenta), once known; the BIC's country
    // message reads differently outside Spain and the EU.
    qint16 tipoCuenta = 0;
};

// The checks of the account in b. Every refusal and every mark sets intEstado to 0;
// nothing sets it back to 1.
Resultado Comprobar(TipoBenef &b, const Opciones &o, qint16 &intEstado, const Consultas &c);
// The same for a payment of the bank file's product type ("1" to "4").
Resultado Comprobar(TipoBenef &b, const QString &tipoProducto, qint16 &intEstado, const Consultas &c);

} // namespace ReglasCuentaBeneficiario
