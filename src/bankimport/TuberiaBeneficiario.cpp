/*
 * Runs an imported beneficiary through its checks, builds its record and stores it with its
 * account, the engine's PoliticaImportacion supplying the buffers, product, options and how each
 * failure is reported. Grabar drives the order: check the beneficiary, build the record, save it,
 * then, unless the product carries no account, check the account, refresh the same record with
 * what those checks repaired, add the direct-credit value and save the account. The lookups reach
 * the rule modules as std::function; those on CBeneficiariosCtrl hand their own failure to
 * FalloConsulta with an origin naming the engine.
 */
#include "bankimport/TuberiaBeneficiario.h"

#include "bankimport/FalloConsulta.h"
#include "bankimport/PoliticaImportacion.h"
#include "beneficiaries/CBeneficiariosCtrl.h"
#include "beneficiaries/CBeneficiariosDB.h"
#include "export/TablaFiltro.h"
#include "orders/COrdenesDB.h"
#include "reference/CPaisesDb.h"

namespace TuberiaBeneficiario {
namespace {

// A lookup of CBeneficiariosCtrl that has shown its own failure: the run ends.
std::function<bool(const QString &)> ConsultaCtrl(bool (CBeneficiariosCtrl::*consulta)(const QString &, bool *),
                                                  const QByteArray &origen)
{
    // The member pointer and origin are captured by value, so the lambda outlives this call; each
    // call builds its own CBeneficiariosCtrl.
    return [consulta, origen](const QString &clave) {
        bool fallo = false;
        CBeneficiariosCtrl ctrl;
        const bool si = (ctrl.*consulta)(clave, &fallo);
        FalloConsulta::Comprobar(fallo, origen.constData());
        return si;
    };
}

// A changed value goes to the end of the record.
void Reemplazar(Coleccion &c, const QString &clave, const QString &valor)
{
    c.Remove(clave);
    c.Add(clave, valor);
}

} // namespace

bool Comprobar(PoliticaImportacion &p)
{
    // The origin joins the engine's name and the check, e.g. engine "X" gives
    // "X.ComprobarTypeBenef".
    const QByteArray origen = QByteArray(p.Motor()) + ".ComprobarTypeBenef";
    ReglasBeneficiario::Consultas consultas;
    consultas.isoDePais = [](const QString &descripcion) { return CPaisesDb().strGetIsoPais(descripcion); };
    consultas.existePais = [](const QString &iso) { return CPaisesDb().blnExistePais(iso); };
    consultas.cambioPaisPermitido = [](const QString &clave) { return COrdenesDB().blnComprobarCambioPais(clave); };
    consultas.tieneCheques = ConsultaCtrl(&CBeneficiariosCtrl::blnTieneCheques, origen);
    consultas.tieneChequesExterior = ConsultaCtrl(&CBeneficiariosCtrl::blnTieneChequesTransEsp, origen);
    consultas.tieneCuentasSinAbono = [origen](const QString &clave) {
        bool fallo = false;
        // This lookup takes a second, empty argument, so it cannot go through ConsultaCtrl's
        // one-key form.
        const bool si = CBeneficiariosCtrl().blnTieneCtasConOADaNo(clave, QString(), &fallo);
        FalloConsulta::Comprobar(fallo, origen.constData());
        return si;
    };
    consultas.clavePorNombre = [](const QString &nombre, const QString &domicilio) {
        return CBeneficiariosDB().GetCIFBeneficiarioNombrePlaza(nombre, domicilio);
    };
    // The policy gets the filled set before the rules run.
    p.AjustarConsultas(consultas);

    // The rules write the order buffer's intEstado themselves; each failure is then reported in
    // the order it was found.
    const ReglasBeneficiario::Resultado r = ReglasBeneficiario::Comprobar(
        p.BuferBenef(), p.ProductoBeneficiario(), p.BuferOrden().intEstado, consultas, p.VarianteBeneficiario());
    for (const ReglasBeneficiario::Fallo f : r.fallos)
        p.IncidenciaBeneficiario(f);
    return r.guardar;
}

bool ComprobarCuenta(PoliticaImportacion &p)
{
    // The policy prepares the buffer before the account rules read it.
    p.PrepararCuenta();
    const QByteArray origen = QByteArray(p.Motor()) + ".ComprobarTypeCuentaBenef";
    ReglasCuentaBeneficiario::Consultas consultas;
    consultas.tipoCuenta = [origen](const QString &iso) {
        bool fallo = false;
        const qint16 tipo = CBeneficiariosCtrl().ObtenerTipoCuenta(iso, &fallo);
        FalloConsulta::Comprobar(fallo, origen.constData());
        return tipo;
    };
    consultas.existeOficina = [](const QString &oficina) { return CBeneficiariosCtrl().blnExisteOficinaQX(oficina); };

    const ReglasCuentaBeneficiario::Resultado r =
        ReglasCuentaBeneficiario::Comprobar(p.BuferBenef(), p.OpcionesCuenta(), p.BuferOrden().intEstado, consultas);
    for (const ReglasCuentaBeneficiario::Fallo f : r.fallos)
        p.IncidenciaCuenta(f, r.tipoCuenta);
    return r.guardar;
}

Coleccion Registro(PoliticaImportacion &p)
{
    TipoBenef &b = p.BuferBenef();
    const TablaFiltro &f = p.FiltroTextos();
    const QString tipoPersona = ReglasBeneficiario::TipoPersona(b.strClaveBen);
    const PoliticaImportacion::CuentaRegistro cuenta = p.CuentaDelRegistro(false);
    Coleccion c{
        {QStringLiteral("CifBeneficiario"), f.Aplicar(b.strClaveBen)},
        {QStringLiteral("TipoPersona"), tipoPersona},
        {QStringLiteral("Nombre"), f.Aplicar(b.strNombreBen)},
        {QStringLiteral("Plaza"), f.Aplicar(b.strDomicilioBen)},
        {QStringLiteral("CP"), b.strCodPostalBen},
        {QStringLiteral("Telefono"), b.strTelefonoBen},
        {QStringLiteral("Localidad"), f.Aplicar(b.strLocalidadBen)},
    };
    // "Iso" is added only when the policy gives one, so the record may lack it.
    if (cuenta.iso)
        c.Add(QStringLiteral("Iso"), *cuenta.iso);
    c.Add(QStringLiteral("Cuenta"), cuenta.cuenta);
    c.Add(QStringLiteral("Email"), f.Aplicar(b.strEmailBen));
    c.Add(QStringLiteral("Pais"), f.Aplicar(b.strPaisBen));
    c.Add(QStringLiteral("Identificacion"), f.Aplicar(b.strIdentificacionBen));
    c.Add(QStringLiteral("Provincia"), b.strProvinciaBen);
    // The BIC is stored upper-cased; postal code, phone and province go in as read, the other
    // texts through the filter.
    c.Add(QStringLiteral("Swift"), b.strSwiftCta.toUpper());
    return c;
}

Coleccion &Refrescar(PoliticaImportacion &p, Coleccion &colbeneficiario)
{
    TipoBenef &b = p.BuferBenef();
    Coleccion &c = colbeneficiario;
    const PoliticaImportacion::CuentaRegistro cuenta = p.CuentaDelRegistro(true);
    // Iso is replaced only when the policy gives one and the record's value differs from the
    // buffer's strIsoCta.
    if (cuenta.iso && c.Texto(QStringLiteral("Iso")) != b.strIsoCta)
        Reemplazar(c, QStringLiteral("Iso"), *cuenta.iso);
    if (c.Texto(QStringLiteral("Cuenta")) != cuenta.cuenta)
        Reemplazar(c, QStringLiteral("Cuenta"), cuenta.cuenta);
    if (c.Texto(QStringLiteral("Provincia")) != b.strProvinciaBen)
        Reemplazar(c, QStringLiteral("Provincia"), b.strProvinciaBen);
    if (c.Texto(QStringLiteral("Swift")) != b.strSwiftCta)
        Reemplazar(c, QStringLiteral("Swift"), b.strSwiftCta.toUpper());
    return c;
}

void Grabar(PoliticaImportacion &p)
{
    TipoBenef &b = p.BuferBenef();
    TipoOrden &orden = p.BuferOrden();
    // A refused beneficiary is counted with true and leaves the order without one; nothing is
    // stored.
    if (!Comprobar(p)) {
        p.BeneficiarioContado(true);
        orden.lngIdBeneficiario = 0;
        return;
    }
    Coleccion registro = Registro(p);
    b.lngIdBen = p.GuardarBeneficiario(registro);
    p.BeneficiarioGuardado(b.lngIdBen);
    orden.lngIdBeneficiario = b.lngIdBen;
    // A save answering 0 or less is still written to both buffers before the run counts it as
    // refused.
    if (b.lngIdBen <= 0) {
        p.BeneficiarioContado(true);
        return;
    }
    // Products without an account end here, the beneficiary counted as stored.
    if (p.ProductoSinCuenta()) {
        p.BeneficiarioContado(false);
        return;
    }
    // The beneficiary stays stored when its account is refused; the order gets none.
    if (!ComprobarCuenta(p)) {
        p.BeneficiarioContado(true);
        orden.lngIdCuenta = 0;
        return;
    }
    // Must follow ComprobarCuenta, whose rules may repair the BIC and the direct-credit indicator
    // in the buffer.
    Refrescar(p, registro);
    registro.Add(QStringLiteral("AbonoDirecto"), p.AbonoDirectoRegistro());
    // The account is saved under the new beneficiary's id; its answer goes to both buffers as
    // given.
    b.lngIdCta = p.GuardarCuenta(registro, b.lngIdBen);
    orden.lngIdCuenta = b.lngIdCta;
    p.BeneficiarioContado(false);
}

} // namespace TuberiaBeneficiario
