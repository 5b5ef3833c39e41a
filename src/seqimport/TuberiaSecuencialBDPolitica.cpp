// The sequential import's policy where it tells products, codes and record values: the
// file's product code against the template's options, the charges, direct-credit and
// goods codes of the file, and the buffers of the engine in hand.
#include "seqimport/TuberiaSecuencialBD.h"

#include "core/Globals.h"
#include "core/Importe.h"
#include "core/LectorLineas.h"
#include "core/Validaciones.h"
#include "reference/CPaisesDb.h"
#include "seqimport/FormatosSecuenciales.h"
#include "seqimport/cImportSecuencial.h"

using namespace OpcionesPlantilla;
using LectorLineasTexto::RecortarBlancos;

const char *TuberiaSecuencialBD::Motor() const { return "cImportSecuencial"; }

// Each Bufer accessor returns a reference into E()'s current record buffers, so a caller that
// fills one of them changes the engine's own buffer.
TipoRemesa &TuberiaSecuencialBD::BuferRemesa() { return E().tRemesa; }
TipoOrdenante &TuberiaSecuencialBD::BuferOrdenante() { return E().tOrdenante; }
TipoOrden &TuberiaSecuencialBD::BuferOrden() { return E().tOrden; }
TipoBenef &TuberiaSecuencialBD::BuferBenef() { return E().tBenef; }
const TablaFiltro &TuberiaSecuencialBD::FiltroTextos() { return M().Filtro(); }
QString TuberiaSecuencialBD::CuentasValidas() { return E().mstrCuentasValidas; }

// Op gives the option exactly as it was read, blanks included. Comparisons that must ignore
// padding go through OpRecortada, which trims only the option side.
const QString &TuberiaSecuencialBD::Op(int opcion) const { return M().mstrOpciones()[size_t(opcion)]; }
QString TuberiaSecuencialBD::OpRecortada(int opcion) const { return RecortarBlancos(Op(opcion)); }
// The product code is compared as it is held, against the untrimmed option. CodigoRecortado trims
// the option but not the product code.
bool TuberiaSecuencialBD::Codigo(int opcion) const { return E().tRemesa.strTipoProducto == Op(opcion); }
bool TuberiaSecuencialBD::CodigoRecortado(int opcion) const
{
    return E().tRemesa.strTipoProducto == OpRecortada(opcion);
}

// True when the product code equals, untrimmed, any one of the four national type options.
bool TuberiaSecuencialBD::Nacional() const
{
    return Codigo(NacTipoTransferencia) || Codigo(NacTipoNomina) || Codigo(NacTipoCheque) || Codigo(NacTipoPagare);
}

// Only the foreign and special transfer codes count here; the cheque codes of those kinds do not.
bool TuberiaSecuencialBD::TransferenciaExterior() const
{
    return Codigo(TransTipoTransferencia) || Codigo(EspTipoTransferencia);
}

// ---- Remittances.

QString TuberiaSecuencialBD::NombreRemesaVentana() { return M().Filtrar(M().TxtRemesa()); }
QString TuberiaSecuencialBD::TipoProductoRemesa() { return E().mstrTipoRemesa; }
qint64 TuberiaSecuencialBD::NumRemesa() { return E().mlngNumRemesa; }
void TuberiaSecuencialBD::AvisoRemesa(const QString &aviso) { M().TextoDelRun(aviso); }

// ---- Orders.

unsigned TuberiaSecuencialBD::Clase() const
{
    using namespace TuberiaOrden;
    // Clase builds a bit mask: it starts from Todas | ImporteAcotado and ORs in one flag for each
    // matching code. Payroll also needs its concept to match the option exactly.
    const TipoOrdenSecuencial &o = E().tOrden;
    // Trimmed options, but payroll's concept as written.
    unsigned c = Todas | ImporteAcotado;
    if (CodigoRecortado(NacTipoPagare))
        c |= Pagare;
    if (CodigoRecortado(NacTipoCheque))
        c |= ChequeNacional;
    if (CodigoRecortado(NacTipoNomina) && Op(NacConceptoNomina) == o.strConcepto)
        c |= Nomina;
    const bool nacional = CodigoRecortado(NacTipoTransferencia);
    if (nacional)
        c |= TransferenciaNacional;
    const bool transTransferencia = CodigoRecortado(TransTipoTransferencia);
    const bool transCheque = CodigoRecortado(TransTipoCheque);
    const bool espTransferencia = CodigoRecortado(EspTipoTransferencia);
    // When both transfer options trim to the same code, the amount decides: an amount of 60000
    // against a limit of 50000 gives Especial, and 40000 gives Transfronterizo. With different
    // codes, Especial holds only when neither foreign code matched.
    if (transTransferencia || transCheque || espTransferencia || CodigoRecortado(EspTipoCheque)) {
        // One code for both transfers: the amount tells them apart.
        const bool especial =
            OpRecortada(TransTipoTransferencia) == OpRecortada(EspTipoTransferencia)
                ? o.curImporte > Importe::DeLimiteINI(Globals::g.gstrValorMaximoTransfronterizo,
                                                      "Valor Maximo Transfronterizo")
                : !transTransferencia && !transCheque;
        c |= especial ? Especial : Transfronterizo;
    }
    // A national transfer code takes precedence, so TransferenciaExterior is left unset whenever
    // that option also matched.
    if (!nacional && (transTransferencia || espTransferencia))
        c |= TuberiaOrden::TransferenciaExterior;
    return c;
}

// Compartidos breaks out to the return after the switch. Any value outside the three cases also
// gets the shared-charges code.
QString TuberiaSecuencialBD::CodigoGastos(TuberiaOrden::Gastos gastos)
{
    switch (gastos) {
    case TuberiaOrden::Gastos::Ordenante:
        return OpRecortada(GastosOrdenante);
    case TuberiaOrden::Gastos::Beneficiario:
        return OpRecortada(GastosBeneficiario);
    case TuberiaOrden::Gastos::Compartidos:
        break;
    }
    return OpRecortada(GastosCompartidos);
}

// The file's charges code is trimmed so that it compares against the trimmed options CodigoGastos
// returns.
QString TuberiaSecuencialBD::GastosComparados(const QString &strGastos) { return RecortarBlancos(strGastos); }

// Neither side is trimmed, so a padded indicator fails here even though IndicadorRegistro would
// accept it.
bool TuberiaSecuencialBD::IndicadorValido(const QString &strIndicador)
{
    // The goods codes as written.
    return strIndicador == Op(EspIndicadorMercancia) || strIndicador == Op(EspIndicadorNoMercancia);
}

qint64 TuberiaSecuencialBD::ImporteRegistro()
{
    const TipoOrdenSecuencial &o = E().tOrden;
    // Cheques and notes may carry their sign apart from the amount.
    const bool negar = (Codigo(NacTipoPagare) || Codigo(NacTipoCheque)) && o.strSigno == u'-';
    return negar ? -o.curImporte : o.curImporte;
}

QVariant TuberiaSecuencialBD::GastosRegistro()
{
    // Compared trimmed on both sides, as the checks compare and repair them.
    const QString gastos = RecortarBlancos(E().tOrden.strGastos);
    // The three options are tried in order, so if two trim to the same code the first mapping
    // wins. No match stores an empty string rather than a null value.
    if (gastos == OpRecortada(GastosOrdenante))
        return QStringLiteral("1");
    if (gastos == OpRecortada(GastosBeneficiario))
        return QStringLiteral("2");
    if (gastos == OpRecortada(GastosCompartidos))
        return QStringLiteral("3");
    return QStringLiteral("");
}

QVariant TuberiaSecuencialBD::IndicadorRegistro()
{
    // Only the record's indicator is trimmed here; the options are compared as written. No match
    // gives a null value.
    const QString indicador = RecortarBlancos(E().tOrden.strIndicadorEstado);
    if (indicador == Op(EspIndicadorMercancia))
        return QStringLiteral("01");
    if (indicador == Op(EspIndicadorNoMercancia))
        return QStringLiteral("02");
    return {};
}

QVariant TuberiaSecuencialBD::IdCuentaRegistro()
{
    const qint64 id = E().tOrden.lngIdCuenta;
    // An id of 0 is stored as null instead of as a number.
    return id == 0 ? QVariant() : QVariant(id);
}

// ---- Beneficiaries.

ReglasBeneficiario::Producto TuberiaSecuencialBD::ProductoBeneficiario()
{
    const QString &concepto = E().tOrden.strConcepto;
    ReglasBeneficiario::Producto p;
    // A national cheque or note is known by its code alone. Foreign cheques and transfers also
    // need the concept to equal the matching option.
    p.chequeNacional = Codigo(NacTipoCheque) || Codigo(NacTipoPagare);
    p.chequeExterior = (Codigo(TransTipoCheque) && concepto == Op(TransConceptoCheque)) ||
                       (Codigo(EspTipoCheque) && concepto == Op(EspConceptoCheque));
    // A foreign transfer by both its code and its concept.
    p.transferenciaExterior = (Codigo(TransTipoTransferencia) && concepto == Op(TransConceptoTransferencia)) ||
                              (Codigo(EspTipoTransferencia) && concepto == Op(EspConceptoTransferencia));
    return p;
}

ReglasBeneficiario::Variante TuberiaSecuencialBD::VarianteBeneficiario()
{
    ReglasBeneficiario::Variante v;
    v.claveDesdeNombre = true;
    v.localidadTrasDomicilio = true;
    v.conservaCodPostalCheque = true;
    return v;
}

void TuberiaSecuencialBD::AjustarConsultas(ReglasBeneficiario::Consultas &consultas)
{
    // A country as its description or as its customs code, asked once per text and run.
    consultas.isoDePais = [this](const QString &pais) {
        // Results are cached in mIsoPaises by the text as given. The lookup tries the description
        // first and then the customs code, and an empty result is cached too, so an unknown text
        // is looked up only once. The lambda holds this, so it must not outlive the object.
        auto it = mIsoPaises.constFind(pais);
        if (it == mIsoPaises.cend()) {
            CPaisesDb paises;
            QString iso = paises.strGetIsoPais(pais);
            if (iso.isEmpty())
                iso = paises.GetISOPais(pais);
            it = mIsoPaises.insert(pais, iso);
        }
        return it.value();
    };
}

void TuberiaSecuencialBD::BeneficiarioContado(bool erroneo)
{
    if (erroneo)
        ++E().mlngBeneficiariosErroneos;
    else
        ++E().mlngBeneficiariosImp;
}

bool TuberiaSecuencialBD::ProductoSinCuenta()
{
    const QString tipo =
        FormatosSecuenciales::GetTipoProd(M().mstrOpciones(), E().tRemesa.strTipoProducto, E().tOrden.strConcepto);
    // Any product type outside the four codes '5' to '8', empty included, means the record is
    // expected to carry an account.
    return tipo == u'5' || tipo == u'6' || tipo == u'7' || tipo == u'8';
}

PoliticaImportacion::CuentaRegistro TuberiaSecuencialBD::CuentaDelRegistro(bool refresco)
{
    TipoBenef &b = E().tBenef;
    const QString partes = b.strEntidadCta + b.strOficinaCta + b.strDCCta + b.strNumeroCta;
    // The four account parts are joined as written. For parts "1111", "2222", "33" and
    // "4444444444" the joined text has 20 characters.
    if (Nacional()) {
        // The record takes the account text when no parts were given; the refresh only
        // the parts, which the checks judged.
        const QString digitos = !refresco && partes.trimmed().isEmpty() ? b.strBbanCta : partes;
        b.strIbanCta = Globals::strIBAN(digitos, -1);
        b.strIsoCta = QStringLiteral("ES");
        return {b.strIsoCta, b.strIbanCta + digitos};
    }
    if (TransferenciaExterior()) {
        // A Spanish account given in parts.
        if (!refresco && b.strBbanCta.trimmed().isEmpty()) {
            b.strBbanCta = partes;
            b.strIbanCta = Globals::strIBAN(partes, -1);
            b.strIsoCta = QStringLiteral("ES");
        }
        return {b.strIsoCta, b.strIbanCta + b.strBbanCta};
    }
    // Products that are neither national nor foreign transfers carry no country and an empty
    // account.
    return {std::nullopt, QString()};
}

ReglasCuentaBeneficiario::Opciones TuberiaSecuencialBD::OpcionesCuenta()
{
    ReglasCuentaBeneficiario::Opciones o;
    // Accounts are given in parts only for national products. The direct-credit options are passed
    // untrimmed.
    o.cuentaEnPartes = Nacional();
    o.abonoSi = Op(NacAbonoDirectoSi);
    o.abonoNo = Op(NacAbonoDirectoNo);
    o.sinPaisConservaCuenta = true;
    o.paisDesconocidoConservaCuenta = true;
    o.digitosTrasLongitud = true;
    o.soloPrimeraParte = true;
    o.sinAbonoSoloAviso = true;
    return o;
}

void TuberiaSecuencialBD::PrepararCuenta()
{
    TipoBenefSecuencial &b = E().tBenef;
    // The account's country given as a customs code.
    if (!b.strDgaCta.trimmed().isEmpty() && b.strIsoCta.isEmpty())
        b.strIsoCta = CPaisesDb().GetISOPais(b.strDgaCta);
}

QVariant TuberiaSecuencialBD::AbonoDirectoRegistro()
{
    const QString &abono = E().tBenef.strAbonoDirectoCta;
    // A special transfer never says: a new account gets the store's "1".
    if (Codigo(EspTipoTransferencia))
        return {};
    // The account's answer must equal the option exactly; anything else, blanks included, stores
    // null.
    if (abono == Op(NacAbonoDirectoSi))
        return QStringLiteral("1");
    if (abono == Op(NacAbonoDirectoNo))
        return QStringLiteral("2");
    return {};
}
