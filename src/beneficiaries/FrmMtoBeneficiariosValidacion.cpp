/*
 * Pre-save checks of the beneficiary window as pure functions. ValidarBeneficiario checks key and
 * name, asks the three order and account facts once, then demands the address each true fact
 * requires before the postal code, e-mail and country tests. ValidarCuenta picks the national, EU
 * or other-country rules from the account country, each ending in the SWIFT test. Refusals come
 * from Rechazo with a message and a control to focus, a failed lookup gives Silencio, and every
 * path returns at its first failure.
 */
#include "beneficiaries/FrmMtoBeneficiariosValidacion.h"

#include "core/Textos.h"
#include "core/TextoSQL.h"
#include "core/Validaciones.h"

namespace ReglasBeneficiarios {
namespace {

using Tipo = Resultado::Tipo;

// Two texts of a message joined by a carriage return alone, as the bank's staff know
// them.
QString Unir(const char *campo, const char *motivo)
{
    // Only a carriage return separates the pieces: Unir(kFDom, kRNac) gives the Domicilio sentence
    // ending in "porque", then \r, then the reason.
    return QString::fromUtf8(campo) + u'\r' + QString::fromUtf8(motivo);
}

// The kF texts end in "porque" and take a kR reason; the kG texts below are joined with kRSi by
// the no-direct-credit checks.
const char *const kFDom = "El campo Domicilio del Beneficiario no puede estar en blanco porque";
const char *const kFDir = "El campo Dirección del Beneficiario no puede estar en blanco porque";
const char *const kFCP = "El campo Código Postal del Beneficiario no puede estar en blanco porque";
const char *const kFProv = "El campo Provincia del Beneficiario no puede estar en blanco porque";
const char *const kFLoc = "El campo Localidad del Beneficiario no puede estar en blanco porque";
const char *const kFPais = "El campo País del Beneficiario no puede estar en blanco porque";
const char *const kGDom = "El campo Domicilio del Beneficiario no puede estar en blanco";
const char *const kGCP = "El campo Código Postal del Beneficiario no puede estar en blanco";
const char *const kGProv = "El campo Provincia del Beneficiario no puede estar en blanco";
const char *const kGLoc = "El campo Localidad del Beneficiario no puede estar en blanco";

const char *const kRNac = "tiene Pagos del tipo Cheques/Pagarés nacionales asignados.";
const char *const kRTE = "tiene Pagos del tipo Cheques Transfronterizos/Especiales asignados.";
const char *const kRCtas = "tiene asignadas Cuentas sin Orden de Abono Directo.";
const char *const kRSe = "se le va a asignar una Cuenta sin Orden de Abono Directo.";
const char *const kRSi = "si le va a asignar una Cuenta sin Orden de Abono Directo.";

// A field of blanks only counts as empty, so every required-field test trims first.
bool Vacio(const QString &s) { return s.trimmed().isEmpty(); }

// foco names the control the window focuses after the box; cursorAlFinal puts the caret after that
// box's last character.
Resultado Rechazo(const QString &mensaje, const char *foco, bool cursorAlFinal = false)
{
    Resultado r;
    r.tipo = Tipo::Rechazo;
    r.mensaje = mensaje;
    r.foco = QString::fromLatin1(foco);
    r.cursorAlFinal = cursorAlFinal;
    return r;
}

Resultado Rechazo(const char *mensaje, const char *foco, bool cursorAlFinal = false)
{
    return Rechazo(QString::fromUtf8(mensaje), foco, cursorAlFinal);
}

// No message or focus, because the failed lookup has already shown its own box.
Resultado Silencio()
{
    Resultado r;
    r.tipo = Tipo::Silencioso;
    return r;
}

bool Espanol(const Campos &c) { return c.codPaisBenef.trimmed().toUpper() == u"ES"; }

// The key for tipoCuenta is the first two characters of the trimmed account country with case
// kept, so "ESP" gives "ES".
QString Pais2(const QString &codPais) { return codPais.trimmed().left(2); }

// Test P: five characters as typed, digits once trimmed.
std::optional<Resultado> CodigoPostal(const Campos &c)
{
    // Length counts the text as typed; the digit test uses the trimmed text.
    if (c.cp.size() < 5 || !Tools::blnSoloDigitos(c.cp.trimmed()))
        return Rechazo("El Código Postal del Beneficiario debe ser numérico y tener una longitud de 5 caracteres.",
                       "txtCP");
    return std::nullopt;
}

// Test C: an empty country passes.
std::optional<Resultado> PaisBeneficiario(const Campos &c, const Consultas &q)
{
    // An empty code, or one of three or more characters, passes here; a one-character code is
    // refused outright, and a two-character code is looked up.
    const QString pais = c.codPaisBenef.trimmed();
    if (pais.size() == 1)
        return Rechazo("El campo País del Beneficiario no es válido.", "txtCodPaisBenef");
    if (pais.size() == 2 && !q.existePais(pais))
        return Rechazo("El País del Beneficiario especificado no es válido.", "txtCodPaisBenef");
    return std::nullopt;
}

// Block X: the address a reason requires, then the country test.
std::optional<Resultado> Direccion(const Campos &c, const Consultas &q, const char *motivo)
{
    // The order decides which field the message names: domicile, postal code (and its format for
    // Spain), province, locality, then the country test.
    if (Vacio(c.plaza))
        return Rechazo(Unir(kFDom, motivo), "txtPlaza");
    if (Vacio(c.cp))
        return Rechazo(Unir(kFCP, motivo), "txtCP");
    if (Espanol(c))
        if (auto r = CodigoPostal(c))
            return r;
    if (Vacio(c.provincia))
        return Rechazo(Unir(kFProv, motivo), "txtProvincia");
    if (Vacio(c.localidad))
        return Rechazo(Unir(kFLoc, motivo), "txtLocalidad");
    return PaisBeneficiario(c, q);
}

// Cross-border and special cheques: no province, but a country that exists.
std::optional<Resultado> DireccionTransfronteriza(const Campos &c, const Consultas &q)
{
    // Here the postal code is needed only for a Spanish beneficiary, no province is asked, and the
    // country must be given and exist.
    if (Vacio(c.plaza))
        return Rechazo(Unir(kFDir, kRTE), "txtPlaza");
    if (Vacio(c.localidad))
        return Rechazo(Unir(kFLoc, kRTE), "txtLocalidad");
    if (Espanol(c)) {
        if (Vacio(c.cp))
            return Rechazo(Unir(kFCP, kRTE), "txtCP");
        if (auto r = CodigoPostal(c))
            return r;
    }
    if (Vacio(c.codPaisBenef))
        return Rechazo(Unir(kFPais, kRTE), "txtCodPaisBenef");
    if (!q.existePais(c.codPaisBenef.trimmed()))
        return Rechazo("El campo País del Beneficiario especificado no es válido.", "txtCodPaisBenef");
    return std::nullopt;
}

// A national account without direct-credit order, seen from the beneficiary check.
std::optional<Resultado> DireccionSinAbono(const Campos &c)
{
    // Checks the same fields as Direccion, using the kG texts with kRSi and skipping the country
    // test.
    if (Vacio(c.plaza))
        return Rechazo(Unir(kGDom, kRSi), "txtPlaza");
    if (Vacio(c.cp))
        return Rechazo(Unir(kGCP, kRSi), "txtCP");
    if (Espanol(c))
        if (auto r = CodigoPostal(c))
            return r;
    if (Vacio(c.provincia))
        return Rechazo(Unir(kGProv, kRSi), "txtProvincia");
    if (Vacio(c.localidad))
        return Rechazo(Unir(kGLoc, kRSi), "txtLocalidad");
    return std::nullopt;
}

// Test S. An address whose eighth character is "1" is a passive one: said, then taken.
Resultado Swift(const Campos &c)
{
    // An empty address passes. Otherwise it needs eight characters whose fifth and sixth equal the
    // whole trimmed account country: "AAAAESB1" with country "es" passes, and since its eighth
    // character is "1" it carries the inactive warning.
    const QString swift = c.dirSwift.trimmed();
    if (swift.isEmpty())
        return {};
    if (swift.size() < 8 || swift.mid(4, 2).toUpper() != c.codPais.trimmed().toUpper())
        return Rechazo("La Dirección Swift no es correcta.", "txtDirSwift");
    Resultado r;
    if (swift.at(7) == u'1')
        r.aviso = QStringLiteral("La Dirección Swift introducida no está activa.");
    return r;
}

Resultado CuentaNacionalValida(const Campos &c)
{
    const QString entidad = c.entidad.trimmed(), oficina = c.oficina.trimmed(), dc = c.dc.trimmed(),
                  cuenta = c.cuenta.trimmed();
    const QString invalida = LoadResString(10108);
    if (entidad.isEmpty() && oficina.isEmpty() && dc.isEmpty() && cuenta.isEmpty())
        return Rechazo(invalida, "txtEntidad", true);
    if (entidad.size() != 4)
        return Rechazo(invalida, "txtEntidad", true);
    if (oficina.size() != 4)
        return Rechazo(invalida, "txtOficina", true);
    // The ten-digit account is measured before the check digits, so with both wrong the focus goes
    // to txtCuenta.
    if (cuenta.size() != 10)
        return Rechazo(invalida, "txtCuenta", true);
    if (dc.size() != 2)
        return Rechazo(invalida, "txtDC", true);
    // The digits computed from the eight bank and office digits and the ten account digits must
    // equal the typed pair; a mismatch sends the focus to txtEntidad.
    if (Globals::strCalcularDC(entidad + oficina, cuenta) != dc)
        return Rechazo(invalida, "txtEntidad", true);
    if (!c.optSi && !c.optNo)
        return Rechazo("Falta especificar Orden de Abono Directo.", "optSi");
    // With No chosen, the address is required in the same order but without the postal-code format
    // test.
    if (c.optNo) {
        if (Vacio(c.plaza))
            return Rechazo(Unir(kGDom, kRSi), "txtPlaza");
        if (Vacio(c.cp))
            return Rechazo(Unir(kGCP, kRSi), "txtCP");
        if (Vacio(c.provincia))
            return Rechazo(Unir(kGProv, kRSi), "txtProvincia");
        if (Vacio(c.localidad))
            return Rechazo(Unir(kGLoc, kRSi), "txtLocalidad");
    }
    return Swift(c);
}

Resultado CuentaUE(const Campos &c)
{
    const QString iban = c.descCuenta.trimmed();
    if (iban.isEmpty())
        return Rechazo("La Cuenta no es correcta.", "txtDescCuenta", true);
    // The check answers the head as typed, so small letters never equal their capitals.
    if (Globals::strIBAN(iban, 0) != iban.toUpper().left(4))
        return Rechazo("El Código IBAN no es correcto.", "txtDescCuenta", true);
    return Swift(c);
}

Resultado CuentaOtra(const Campos &c)
{
    // Focus goes to txtDescCuenta only when that layout is shown, and to txtEntidad otherwise.
    if (Vacio(c.descCuenta))
        return Rechazo("La Cuenta no es correcta.", c.descCuentaVisible ? "txtDescCuenta" : "txtEntidad");
    // Only this layout requires a SWIFT address; for national and EU accounts an empty one passes.
    if (Vacio(c.dirSwift))
        return Rechazo("Falta especificar Dirección Swift.", "txtDirSwift");
    return Swift(c);
}

} // namespace

// There are no separators: "ES00", "1234", "5678", "00" and "0123456789" give a 24-character text.
QString CuentaNacional(const Campos &c)
{
    return c.lblIBAN.trimmed() + c.entidad.trimmed() + c.oficina.trimmed() + c.dc.trimmed() + c.cuenta.trimmed();
}

Resultado ValidarBeneficiario(const Campos &c, const Consultas &q)
{
    const QString clave = c.codBen.trimmed();
    if (clave.isEmpty())
        return Rechazo("Falta especificar el Código del Beneficiario.", "txtCodBen");
    // A duplicate key is refused only while a new beneficiary is being entered.
    if (c.altaBeneficiario && q.existeBeneficiario(clave))
        return Rechazo("El Beneficiario especificado ya existe.", "txtCodBen");
    if (Vacio(c.nombre))
        return Rechazo(LoadResString(10111), "txtNombre");

    // The facts, once and in this order; an unanswered one refuses the save.
    const std::optional<bool> n = q.tieneCheques(clave);
    if (!n)
        return Silencio();
    const std::optional<bool> t = q.tieneChequesTransEsp(clave);
    if (!t)
        return Silencio();
    const int tipo = q.tipoCuenta(Pais2(c.codPais));
    // The account in the panel is not one of the "other" accounts.
    const std::optional<bool> s = q.tieneCtasConOADaNo(clave, tipo == 1 ? CuentaNacional(c) : QString());
    if (!s)
        return Silencio();

    // Each true fact demands the full address with its reason; the national and cross-border
    // blocks can both run, national first.
    if (*n)
        if (auto r = Direccion(c, q, kRNac))
            return *r;
    if (*t)
        if (auto r = DireccionTransfronteriza(c, q))
            return *r;
    // A held account takes precedence. Otherwise, an account with No chosen and an account country
    // of exactly ES (trimmed, any case) requires the address with kRSe.
    if (*s) {
        if (auto r = Direccion(c, q, kRCtas))
            return *r;
    } else if (c.optNo && c.codPais.trimmed().toUpper() == u"ES") {
        if (auto r = Direccion(c, q, kRSe))
            return *r;
    }
    // This runs only when all three facts are false. Where the branch above already passed, these
    // fields are filled, so it adds refusals only when the account country is not ES.
    if (c.optNo && c.optNoVisible && !*n && !*t && !*s)
        if (auto r = DireccionSinAbono(c))
            return *r;
    // A Spanish beneficiary's postal code is format-checked whenever it is given; a blank one
    // passes.
    if (!Vacio(c.cp) && Espanol(c))
        if (auto r = CodigoPostal(c))
            return *r;
    if (!Vacio(c.email) && !Globals::blnValidarEmail(c.email))
        return Rechazo("La dirección de Correo Electrónico no es correcta.", "txtEmail");
    if (auto r = PaisBeneficiario(c, q))
        return *r;
    return {};
}

Resultado ValidarCuenta(const Campos &c, const Consultas &q)
{
    // This applies only when both key and name are blank; the distinct type makes the window show
    // a warning under its own caption.
    if (Vacio(c.codBen) && Vacio(c.nombre)) {
        Resultado r;
        r.tipo = Tipo::FaltaBeneficiario;
        r.mensaje = QStringLiteral("Faltan información de Beneficiario.");
        r.foco = QStringLiteral("txtCodBen");
        return r;
    }
    if (Vacio(c.codPais))
        return Rechazo("Falta especificar el País.", "txtCodPais");
    // Any value other than 1, 2 and 3, including 0, refuses the country.
    switch (q.tipoCuenta(Pais2(c.codPais))) {
    case 1: return CuentaNacionalValida(c);
    case 2: return CuentaUE(c);
    case 3: return CuentaOtra(c);
    default: return Rechazo("El código de País no es válido.", "txtCodPais");
    }
}

} // namespace ReglasBeneficiarios
