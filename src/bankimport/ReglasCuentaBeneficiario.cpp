#include "bankimport/ReglasCuentaBeneficiario.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Validaciones.h"

namespace ReglasCuentaBeneficiario {
namespace {

bool EnBlanco(const QString &s) { return s.trimmed().isEmpty(); }

class Comprobacion {
public:
    Comprobacion(TipoBenef &b, const Opciones &o, qint16 &estado, const Consultas &c)
        : b(b), o(o), estado(estado), c(c), iso(b.strIsoCta.trimmed())
    {
    }

    // The three outcomes of a broken rule.
    void Rechaza(Fallo f)
    {
        r.fallos << f;
        r.guardar = false;
        estado = 0;
    }
    void Marca(Fallo f)
    {
        r.fallos << f;
        estado = 0;
    }
    void Avisa(Fallo f) { r.fallos << f; }

    // A Spanish account in the text of a cross-border or special transfer. A bad BIC
    // is dropped and the order marked, but the account is kept.
    void NacionalEnTexto()
    {
        const QString cuenta = b.strBbanCta.trimmed();
        const bool longitud = cuenta.size() == 20;
        if (!longitud)
            Rechaza(Fallo::Cuenta);
        else if (Globals::strIBAN(cuenta, -1) != b.strIbanCta.toUpper())
            Rechaza(Fallo::Iban);
        // The bank file compares them also after a wrong length (a short text's digits
        // 9-10 differ): one account, two reports.
        if ((longitud || !o.digitosTrasLongitud) &&
            cuenta.mid(8, 2) != Globals::strCalcularDC(cuenta.left(8), cuenta.right(10)))
            Rechaza(Fallo::Cuenta);
        if (cuenta.left(4).trimmed() == QLatin1String("0999") && !c.existeOficina(cuenta.mid(4, 4).trimmed()))
            Avisa(Fallo::OficinaExtranjera);
        const QString swift = b.strSwiftCta.trimmed();
        if (!swift.isEmpty()) {
            if (swift.size() < 8) {
                Marca(Fallo::SwiftCorto);
                b.strSwiftCta.clear();
            } else if (swift.mid(4, 2) != iso) {
                Marca(Fallo::SwiftPais);
                b.strSwiftCta.clear();
            } else if (swift.at(7) == u'1') {
                Avisa(Fallo::SwiftInactivo);
            }
        }
        b.strAbonoDirectoCta = o.abonoSi;
    }

    // A national transfer or payroll: the account in four parts, and the indicator.
    void NacionalEnPartes()
    {
        const QString entidad = b.strEntidadCta.trimmed();
        const QString oficina = b.strOficinaCta.trimmed();
        const QString dc = b.strDCCta.trimmed();
        const QString numero = b.strNumeroCta.trimmed();
        if ((entidad + oficina + dc + numero).isEmpty()) {
            Rechaza(Fallo::Cuenta);
        } else {
            // Each part on its own: in a bank file one account can bring four reports.
            const bool malas[] = {entidad.size() != 4, oficina.size() != 4, numero.size() != 10,
                                  dc.size() != 2 || dc != Globals::strCalcularDC(entidad + oficina, numero)};
            for (const bool mala : malas) {
                if (!mala)
                    continue;
                Rechaza(Fallo::Cuenta);
                if (o.soloPrimeraParte)
                    break;
            }
        }
        if (entidad == QLatin1String("0999") && !c.existeOficina(oficina))
            Avisa(Fallo::OficinaNacional);

        // A missing or unknown indicator counts as direct credit for the address rules,
        // and is left empty at the end, so that a new account gets the store's "1".
        QString &abono = b.strAbonoDirectoCta;
        bool reparado = false;
        if (abono.isEmpty()) {
            if (o.sinAbonoSoloAviso)
                Avisa(Fallo::SinAbono);
            else
                Marca(Fallo::SinAbono);
            reparado = true;
        } else if (abono != o.abonoNo && abono != o.abonoSi) {
            Marca(Fallo::AbonoErroneo);
            reparado = true;
        }
        if (reparado)
            abono = o.abonoSi;
        if (abono == o.abonoNo) {
            // Without direct credit the bank posts to the address: all four are needed.
            const bool faltan[] = {EnBlanco(b.strDomicilioBen), EnBlanco(b.strCodPostalBen),
                                   EnBlanco(b.strProvinciaBen), EnBlanco(b.strLocalidadBen)};
            const Fallo fallos[] = {Fallo::Domicilio, Fallo::CodPostal, Fallo::Provincia, Fallo::Localidad};
            for (int i = 0; i < 4; ++i) {
                if (faltan[i]) {
                    Marca(fallos[i]);
                    abono = o.abonoSi;
                }
            }
        }
        if (reparado)
            abono.clear();
    }

    // An account of the EU: an IBAN, and an optional BIC.
    void UE()
    {
        if (!b.strIbanCta.isEmpty() || !b.strBbanCta.isEmpty()) {
            if (Globals::strIBAN((b.strIbanCta + b.strBbanCta).trimmed(), 0) != b.strIbanCta.toUpper())
                Rechaza(Fallo::Iban);
        } else {
            Rechaza(Fallo::Cuenta);
        }
        SwiftExterior();
    }

    // An account elsewhere: any account text, and a BIC.
    void Otra()
    {
        if ((b.strIbanCta + b.strBbanCta).trimmed().isEmpty())
            Rechaza(Fallo::Cuenta);
        if (EnBlanco(b.strSwiftCta))
            Rechaza(Fallo::SinSwift);
        else
            SwiftExterior();
    }

    // A foreign account's BIC, when it has one: a bad one refuses the account.
    void SwiftExterior()
    {
        const QString swift = b.strSwiftCta.trimmed();
        if (swift.isEmpty())
            return;
        if (swift.size() < 8) {
            Rechaza(Fallo::SwiftCorto);
            return;
        }
        if (swift.mid(4, 2) != iso)
            Rechaza(Fallo::SwiftPais);
        if (swift.at(7) == u'1')
            Avisa(Fallo::SwiftInactivo);
    }

    TipoBenef &b;
    const Opciones &o;
    qint16 &estado;
    const Consultas &c;
    const QString iso;
    Resultado r;
};

} // namespace

Opciones Opciones::DeTipo(const QString &tipoProducto)
{
    Opciones o;
    o.cuentaEnPartes = tipoProducto == QLatin1String("1") || tipoProducto == QLatin1String("4") ||
                       tipoProducto == QLatin1String("5") || tipoProducto == QLatin1String("8");
    return o;
}

Resultado Comprobar(TipoBenef &b, const Opciones &o, qint16 &intEstado, const Consultas &c)
{
    Comprobacion k(b, o, intEstado, c);
    if (k.iso.isEmpty()) {
        if (!o.sinPaisConservaCuenta) {
            k.Rechaza(Fallo::SinPais);
        } else if (!(b.strEntidadCta + b.strOficinaCta + b.strDCCta + b.strNumeroCta).isEmpty() ||
                   !b.strBbanCta.trimmed().isEmpty()) {
            // Stored without a country.
            k.Marca(Fallo::SinPais);
        } else {
            k.Rechaza(Fallo::SinDatos);
        }
        return k.r;
    }
    k.r.tipoCuenta = c.tipoCuenta(k.iso.left(2));
    switch (k.r.tipoCuenta) {
    case TipoCuenta::Nacional:
        if (o.cuentaEnPartes)
            k.NacionalEnPartes();
        else
            k.NacionalEnTexto();
        break;
    case TipoCuenta::UE:
        k.UE();
        break;
    case TipoCuenta::NoUE:
        k.Otra();
        break;
    default:
        if (o.paisDesconocidoConservaCuenta) {
            b.strIsoCta.clear();
            k.Marca(Fallo::PaisDesconocido);
        } else {
            k.Rechaza(Fallo::PaisDesconocido);
        }
        break;
    }
    return k.r;
}

Resultado Comprobar(TipoBenef &b, const QString &tipoProducto, qint16 &intEstado, const Consultas &c)
{
    return Comprobar(b, Opciones::DeTipo(tipoProducto), intEstado, c);
}

} // namespace ReglasCuentaBeneficiario
