#pragma once
// The rules of an imported beneficiary, apart from how an engine reports them: the checks
// by the payment's product type in their fixed order, the fields they repair in the
// buffer and whether the payment's order becomes erroneous. The bank-file import turns
// each failure into its error code.
#include "export/TiposAEB.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ReglasBeneficiario {

// What failed, in the order the checks found it.
enum class Fallo {
    Clave,           // no key
    Nombre,          // no name
    DomicilioCheque, // a cheque or promissory note without street address
    CodPostalCheque, // a national cheque or note without postal code
    ProvinciaCheque, // the same without province
    LocalidadCheque, // a cheque or note without town
    PaisCheque,      // a foreign cheque without country
    PaisDesconocido, // a foreign cheque's country the countries table does not know
    CodPostal,       // a Spanish postal code that is not 5 digits (or a cheque's, not digits): emptied
    CambioPais,      // and the stored beneficiary's is bad too while it has live foreign cheques: country emptied
    Email,           // not an address: emptied
    Telefono,        // not digits: emptied
};

// The lookups the checks ask; their failures reach the caller.
struct Consultas {
    // The ISO code of a country description ("" when none), whether an ISO code is listed.
    std::function<QString(const QString &)> isoDePais;
    std::function<bool(const QString &)> existePais;
    // False when the stored beneficiary of the key has a bad postal code and live
    // cross-border or special cheques: then its country must not change.
    std::function<bool(const QString &)> cambioPaisPermitido;
    // The stored beneficiary of the key has live national cheques or notes, accounts
    // without direct credit, live cross-border or special cheques.
    std::function<bool(const QString &)> tieneCheques;
    std::function<bool(const QString &)> tieneCuentasSinAbono;
    std::function<bool(const QString &)> tieneChequesExterior;
};

struct Resultado {
    // False: the beneficiary must not be stored (no key, no name, or a product type that
    // is not a number, which stops the checks after the cheque rules).
    bool guardar = true;
    QList<Fallo> fallos;
};

// The checks of b for a payment of product type tipoProducto ("1" to "8"). intEstado
// becomes 1 first, and 0 with every failure that makes the payment erroneous.
Resultado Comprobar(TipoBenef &b, const QString &tipoProducto, qint16 &intEstado, const Consultas &c);

// "N" for a valid NIF, "C" for a valid CIF, "O" for any other key; a valid key is
// upper-cased (and left trimmed, as the NIF test leaves it).
QString TipoPersona(QString &clave);

// Digits only once trimmed, at least one.
bool Numerico(const QString &texto);
// The postal code a Spanish address needs: 5 digits once trimmed.
bool CodPostalEspanol(const QString &cp);

} // namespace ReglasBeneficiario
