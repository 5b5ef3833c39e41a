#include "bankimport/ReglasBeneficiario.h"

#include "core/TextoSQL.h"
#include "core/Validaciones.h"

namespace ReglasBeneficiario {
namespace {

bool EnBlanco(const QString &s) { return s.trimmed().isEmpty(); }

class Comprobacion {
public:
    Comprobacion(TipoBenef &b, qint16 &estado, const Consultas &c) : b(b), estado(estado), c(c) {}

    void Falla(Fallo f, bool bloquea)
    {
        r.fallos << f;
        if (bloquea)
            estado = 0;
    }

    // A cross-border or special cheque needs a country the table knows; its ISO code
    // replaces what was read. A Spanish one also needs a Spanish postal code.
    void PaisCheque()
    {
        if (EnBlanco(b.strIsoPaisBen)) {
            if (EnBlanco(b.strPaisBen)) {
                Falla(Fallo::PaisCheque, true);
                return;
            }
            b.strPaisBen = c.isoDePais(b.strPaisBen);
        } else {
            b.strPaisBen = c.existePais(b.strIsoPaisBen) ? b.strIsoPaisBen : c.isoDePais(b.strPaisBen);
        }
        if (b.strPaisBen.isEmpty()) {
            Falla(Fallo::PaisDesconocido, true);
            return;
        }
        if (b.strPaisBen == QLatin1String("ES") && !CodPostalEspanol(b.strCodPostalBen))
            CodPostalEspana(true);
    }

    // A national cheque or promissory note is posted: it needs postal code and province.
    void DireccionCheque(bool conservaCodPostal)
    {
        if (EnBlanco(b.strCodPostalBen)) {
            Falla(Fallo::CodPostalCheque, true);
        } else if (!Numerico(b.strCodPostalBen)) {
            if (!conservaCodPostal)
                b.strCodPostalBen.clear();
            Falla(Fallo::CodPostalNumero, true);
        }
        if (EnBlanco(b.strProvinciaBen))
            Falla(Fallo::ProvinciaCheque, true);
    }

    void Localidad()
    {
        if (EnBlanco(b.strLocalidadBen))
            Falla(Fallo::LocalidadCheque, true);
    }

    // Any other payment: the country read as a description becomes its ISO code. A
    // Spanish beneficiary loses a postal code that is not Spanish, unless it is paid by
    // a foreign transfer and has nothing stored that is posted to its address.
    void PaisResto(bool transferenciaExterior)
    {
        b.strPaisBen = c.isoDePais(b.strPaisBen);
        if (b.strPaisBen != QLatin1String("ES") || CodPostalEspanol(b.strCodPostalBen))
            return;
        if (!transferenciaExterior || c.tieneCheques(b.strClaveBen) || c.tieneCuentasSinAbono(b.strClaveBen) ||
            c.tieneChequesExterior(b.strClaveBen))
            CodPostalEspana(false);
    }

    // The postal code goes; so does the country when the stored beneficiary's postal
    // code is bad too and live foreign cheques rely on it.
    void CodPostalEspana(bool bloquea)
    {
        b.strCodPostalBen.clear();
        Falla(Fallo::CodPostal, bloquea);
        if (!c.cambioPaisPermitido(b.strClaveBen)) {
            b.strPaisBen.clear();
            Falla(Fallo::CambioPais, bloquea);
        }
    }

    TipoBenef &b;
    qint16 &estado;
    const Consultas &c;
    Resultado r;
};

} // namespace

Producto Producto::DeTipo(const QString &tipoProducto)
{
    Producto p;
    // A type that is not a number (the beneficiaries-only import before a payment gives
    // one) is none the checks can tell.
    bool numero = false;
    const int tipo = tipoProducto.trimmed().toInt(&numero);
    p.conocido = numero;
    p.chequeNacional = tipoProducto == QLatin1String("5") || tipoProducto == QLatin1String("8");
    p.chequeExterior = tipoProducto == QLatin1String("6") || tipoProducto == QLatin1String("7");
    p.transferenciaExterior = numero && (tipo == 2 || tipo == 3);
    return p;
}

Resultado Comprobar(TipoBenef &b, const Producto &p, qint16 &intEstado, const Consultas &c, const Variante &v)
{
    Comprobacion k(b, intEstado, c);
    intEstado = 1;
    // Both tests run: the NIF test leaves the key trimmed.
    const bool cif = Globals::blnValidarCIF(b.strClaveBen);
    const bool nif = Globals::blnValidarNIF(b.strClaveBen);
    if (cif || nif)
        b.strClaveBen = b.strClaveBen.toUpper();
    if (EnBlanco(b.strClaveBen)) {
        if (v.claveDesdeNombre) {
            b.strClaveBen = c.clavePorNombre(b.strNombreBen, b.strDomicilioBen);
        } else {
            k.Falla(Fallo::Clave, true);
            k.r.guardar = false;
        }
    }
    if (EnBlanco(b.strNombreBen)) {
        k.Falla(Fallo::Nombre, true);
        k.r.guardar = false;
    }

    if (p.chequeExterior || p.chequeNacional) {
        if (EnBlanco(b.strDomicilioBen))
            k.Falla(Fallo::DomicilioCheque, true);
        if (v.localidadTrasDomicilio)
            k.Localidad();
        if (p.chequeExterior)
            k.PaisCheque();
        else
            k.DireccionCheque(v.conservaCodPostalCheque);
        if (!v.localidadTrasDomicilio)
            k.Localidad();
    }

    if (!p.conocido) {
        k.r.guardar = false;
        return k.r;
    }
    if (!p.chequeExterior)
        k.PaisResto(p.transferenciaExterior);

    if (!EnBlanco(b.strEmailBen) && !Globals::blnValidarEmail(b.strEmailBen.trimmed())) {
        b.strEmailBen.clear();
        k.Falla(Fallo::Email, false);
    }
    if (!EnBlanco(b.strTelefonoBen) && !Telefono(b.strTelefonoBen)) {
        b.strTelefonoBen.clear();
        k.Falla(Fallo::Telefono, false);
    }
    return k.r;
}

Resultado Comprobar(TipoBenef &b, const QString &tipoProducto, qint16 &intEstado, const Consultas &c)
{
    return Comprobar(b, Producto::DeTipo(tipoProducto), intEstado, c);
}

QString TipoPersona(QString &clave)
{
    if (Globals::blnValidarNIF(clave)) {
        clave = clave.toUpper();
        return QStringLiteral("N");
    }
    if (Globals::blnValidarCIF(clave)) {
        clave = clave.toUpper();
        return QStringLiteral("C");
    }
    return QStringLiteral("O");
}

bool Numerico(const QString &texto)
{
    const QString t = texto.trimmed();
    return !t.isEmpty() && Tools::blnSoloDigitos(t);
}

bool CodPostalEspanol(const QString &cp) { return cp.trimmed().size() == 5 && Numerico(cp); }

bool Telefono(const QString &texto)
{
    const QString t = texto.trimmed();
    const QString cifras = t.startsWith(u'+') ? t.mid(1) : t;
    return !cifras.isEmpty() && Tools::blnSoloDigitos(cifras);
}

} // namespace ReglasBeneficiario
