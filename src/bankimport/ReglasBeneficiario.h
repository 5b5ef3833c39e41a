#pragma once
// The rules of an imported beneficiary, apart from how an engine reports them: the checks
// by the payment's product in their fixed order, the fields they repair in the buffer and
// whether the payment's order becomes erroneous. The bank-file import turns each failure
// into its error code, the sequential import into its own message; where the sequential
// import checks differently, Variante says so.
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
    CodPostalNumero, // the same with a postal code that is not digits
    ProvinciaCheque, // the same without province
    LocalidadCheque, // a cheque or note without town
    PaisCheque,      // a foreign cheque without country
    PaisDesconocido, // a foreign cheque's country the countries table does not know
    CodPostal,       // a Spanish postal code that is not 5 digits: emptied
    CambioPais,      // and the stored beneficiary's is bad too while it has live foreign cheques: country emptied
    Email,           // not an address: emptied
    Telefono,        // not digits (after an optional leading "+"): emptied
};

// What the checks need to know of the payment's product.
struct Producto {
    // False for a product the checks cannot tell (a bank file's type that is no number):
    // they stop after the cheque rules and the beneficiary is not stored.
    bool conocido = true;
    bool chequeNacional = false; // national cheques and promissory notes: posted, so a full address
    bool chequeExterior = false; // cross-border and special cheques: a country the table knows
    // Cross-border and special transfers: a Spanish beneficiary keeps a postal code that
    // is not Spanish unless it has something stored that is posted to its address.
    bool transferenciaExterior = false;

    // The bank file's product types "1" to "8".
    static Producto DeTipo(const QString &tipoProducto);
};

// The lookups the checks ask; their failures reach the caller.
struct Consultas {
    // The ISO code of a country as read ("" when none), whether an ISO code is listed.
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
    // The key of a stored beneficiary of that name and street address ("" when none);
    // asked only by the Variante that looks a blank key up.
    std::function<QString(const QString &nombre, const QString &domicilio)> clavePorNombre;
};

// How the sequential import checks apart from the bank file's.
struct Variante {
    // A blank key is no failure: it becomes the key of a stored beneficiary of the same
    // name and address, or stays blank.
    bool claveDesdeNombre = false;
    // A cheque's town is checked right after its street address.
    bool localidadTrasDomicilio = false;
    // A national cheque's postal code that is not digits stays as read.
    bool conservaCodPostalCheque = false;
};

struct Resultado {
    // False: the beneficiary must not be stored (no key, no name, or a product the checks
    // cannot tell).
    bool guardar = true;
    QList<Fallo> fallos;
};

// The checks of b for a payment of the product p. intEstado becomes 1 first, and 0 with
// every failure that makes the payment erroneous.
Resultado Comprobar(TipoBenef &b, const Producto &p, qint16 &intEstado, const Consultas &c,
                    const Variante &v = {});
// The same for the bank file's product type ("1" to "8").
Resultado Comprobar(TipoBenef &b, const QString &tipoProducto, qint16 &intEstado, const Consultas &c);

// "N" for a valid NIF, "C" for a valid CIF, "O" for any other key; a valid key is
// upper-cased (and left trimmed, as the NIF test leaves it).
QString TipoPersona(QString &clave);

// Digits only once trimmed, at least one.
bool Numerico(const QString &texto);
// The postal code a Spanish address needs: 5 digits once trimmed.
bool CodPostalEspanol(const QString &cp);
// A telephone: digits once trimmed, at least one, after an optional leading "+" (the
// international form "+34...").
bool Telefono(const QString &texto);

} // namespace ReglasBeneficiario
