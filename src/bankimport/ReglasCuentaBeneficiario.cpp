#include "bankimport/ReglasCuentaBeneficiario.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Validaciones.h"

namespace ReglasCuentaBeneficiario {
namespace {

bool EnBlanco(const QString &s) { return s.trimmed().isEmpty(); }

class Comprobacion {
public:
    Comprobacion(TipoBenef &b, qint16 &estado, const Consultas &c)
        : b(b), estado(estado), c(c), iso(b.strIsoCta.trimmed())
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
        if (cuenta.size() != 20)
            Rechaza(Fallo::Cuenta);
        else if (Globals::strIBAN(cuenta, -1) != b.strIbanCta.toUpper())
            Rechaza(Fallo::Iban);
        // Compared also after a wrong length: a short text's digits 9-10 differ.
        if (cuenta.mid(8, 2) != Globals::strCalcularDC(cuenta.left(8), cuenta.right(10)))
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
        b.strAbonoDirectoCta = QStringLiteral("1");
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
            // Each part on its own: one account can bring four reports.
            if (entidad.size() != 4)
                Rechaza(Fallo::Cuenta);
            if (oficina.size() != 4)
                Rechaza(Fallo::Cuenta);
            if (numero.size() != 10)
                Rechaza(Fallo::Cuenta);
            if (dc.size() != 2 || dc != Globals::strCalcularDC(entidad + oficina, numero))
                Rechaza(Fallo::Cuenta);
        }
        if (entidad == QLatin1String("0999") && !c.existeOficina(oficina))
            Avisa(Fallo::OficinaNacional);

        // A missing or unknown indicator counts as direct credit for the address rules,
        // and is left empty at the end, so that a new account gets the store's "1".
        QString &abono = b.strAbonoDirectoCta;
        bool reparado = false;
        if (abono.isEmpty()) {
            Marca(Fallo::SinAbono);
            reparado = true;
        } else if (abono != QLatin1String("2") && abono != QLatin1String("1")) {
            Marca(Fallo::AbonoErroneo);
            reparado = true;
        }
        if (reparado)
            abono = QStringLiteral("1");
        if (abono == QLatin1String("2")) {
            // Without direct credit the bank posts to the address: all four are needed.
            const bool faltan[] = {EnBlanco(b.strDomicilioBen), EnBlanco(b.strCodPostalBen),
                                   EnBlanco(b.strProvinciaBen), EnBlanco(b.strLocalidadBen)};
            const Fallo fallos[] = {Fallo::Domicilio, Fallo::CodPostal, Fallo::Provincia, Fallo::Localidad};
            for (int i = 0; i < 4; ++i) {
                if (faltan[i]) {
                    Marca(fallos[i]);
                    abono = QStringLiteral("1");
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
    qint16 &estado;
    const Consultas &c;
    const QString iso;
    Resultado r;
};

} // namespace

Resultado Comprobar(TipoBenef &b, const QString &tipoProducto, qint16 &intEstado, const Consultas &c)
{
    Comprobacion k(b, intEstado, c);
    if (k.iso.isEmpty()) {
        k.Rechaza(Fallo::SinPais);
        return k.r;
    }
    switch (c.tipoCuenta(k.iso.left(2))) {
    case TipoCuenta::Nacional:
        // National transfers and payroll give the account in parts; the others as text.
        if (tipoProducto == QLatin1String("1") || tipoProducto == QLatin1String("4") ||
            tipoProducto == QLatin1String("5") || tipoProducto == QLatin1String("8"))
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
        k.Rechaza(Fallo::PaisDesconocido);
        break;
    }
    return k.r;
}

} // namespace ReglasCuentaBeneficiario
