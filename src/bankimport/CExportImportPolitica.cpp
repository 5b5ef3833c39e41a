// The bank file's policy of the shared pipelines: every incident is an error code queued
// for the import log, the product is the type "1" to "8", a remittance without name takes
// the import window's, and the run's own counters rise.
#include "export/CExportImport.h"

#include "core/Controles.h"
#include "core/Validaciones.h"
#include "reference/CPaisesDb.h"

namespace {

// Maps each refusal from the ordering-party rules to its number in the CodigosError table, where
// every number used here has form O or AO. The message is therefore numbered from the
// ordering-party counters. Ninguno, and any value outside the cases, gives 0, which matches no
// entry, so nothing is queued.
int CodigoDe(ReglasOrdenante::Fallo fallo)
{
    using F = ReglasOrdenante::Fallo;
    switch (fallo) {
    case F::Ninguno:
        break;
    case F::Cuenta:
        return 43;
    case F::TipoCuenta:
        return 71; // refuses, although its text reads "Aviso"
    case F::Id:
        return 42;
    case F::Nombre:
        return 41;
    case F::Domicilio:
        return 40;
    case F::Localidad:
        return 39;
    case F::Nif:
        return 38;
    }
    return 0;
}

// Maps each order check to its table number. All these entries have form D, so the message names
// document mlngOrdenesImp + 1. Codes 4, 57 and 58 also show a limit read from the settings through
// DatoError.
int CodigoDe(TuberiaOrden::Fallo fallo)
{
    using F = TuberiaOrden::Fallo;
    switch (fallo) {
    case F::FechaVtoVacia:
        return 1;
    case F::FechaVtoPasada:
        return 2;
    case F::FechaTalon:
        return 50;
    case F::ImporteGrande:
        break; // a bank file's amount has at most 10 whole digits
    case F::ImporteCero:
        return 3;
    case F::MaximoNomina:
        return 4;
    case F::GastosNomina:
    // Both charge failures share code 61, whose text says the charge was set to the ordering
    // party's account.
    case F::GastosTransferencia:
        return 61;
    case F::Concepto:
        return 53;
    case F::Negativo:
        return 5;
    case F::MaximoTransfronterizo:
        return 57;
    case F::MinimoEspecial:
        return 58;
    case F::ConceptoExterior:
        return 6;
    case F::CodigoEstadistico:
        return 7;
    case F::PaisMercanciaFalta:
        return 8;
    case F::PaisMercanciaDesconocido:
        return 59;
    case F::IndicadorFalta:
        return 9;
    case F::IndicadorInvalido:
        return 60;
    case F::GastosExterior:
        return 62;
    }
    // Reached by ImporteGrande and by any value outside the cases: 0 matches no entry, so nothing
    // is queued.
    return 0;
}

// Beneficiary checks. Nearly all their entries have form DB, numbered by beneficiary when
// mblnBenefImp is set and by document otherwise. Both postal-code failures share code 44, whose
// text covers both the length and the digits.
int CodigoDe(ReglasBeneficiario::Fallo fallo)
{
    using F = ReglasBeneficiario::Fallo;
    switch (fallo) {
    case F::Clave:
        return 20;
    case F::Nombre:
        return 21;
    case F::DomicilioCheque:
        return 22;
    case F::CodPostalCheque:
        return 23;
    case F::ProvinciaCheque:
        return 24;
    case F::LocalidadCheque:
        return 25;
    case F::PaisCheque:
        return 64;
    case F::PaisDesconocido:
        return 65;
    case F::CodPostal:
    case F::CodPostalNumero:
        return 44;
    case F::CambioPais:
        return 69;
    case F::Email:
        return 46;
    case F::Telefono:
        return 45;
    }
    return 0;
}

// Account checks of a beneficiary. A missing country and missing data both give 10. Code 52 has
// form D, so it always names the document. Codes 66 and 67 are warnings (ADAB, AD) that show the
// office through DatoError.
int CodigoDe(ReglasCuentaBeneficiario::Fallo fallo)
{
    using F = ReglasCuentaBeneficiario::Fallo;
    switch (fallo) {
    case F::SinPais:
    case F::SinDatos:
        return 10;
    case F::PaisDesconocido:
        return 11;
    case F::Cuenta:
        return 12;
    case F::Iban:
        return 18;
    case F::SinSwift:
        return 19;
    case F::SwiftCorto:
        return 47;
    case F::SwiftPais:
        return 48;
    case F::SwiftInactivo:
        return 54;
    case F::SinAbono:
        return 13;
    case F::AbonoErroneo:
        return 52;
    case F::Domicilio:
        return 14;
    case F::CodPostal:
        return 15;
    case F::Provincia:
        return 16;
    case F::Localidad:
        return 17;
    case F::OficinaNacional:
        return 66;
    case F::OficinaExtranjera:
        return 67;
    }
    return 0;
}

// True only for exactly one character found in tipos: UnoDe("3", "37") is true, while "37" and an
// empty type are false, although contains alone would accept them.
bool UnoDe(const QString &tipo, const char *tipos) { return tipo.size() == 1 && QLatin1String(tipos).contains(tipo); }

} // namespace

const char *CExportImport::Motor() const { return "CExportImport"; }

// ---- Ordering parties.

void CExportImport::OrdenanteRechazado(ReglasOrdenante::Fallo fallo)
{
    // The messages number the party in hand among those counted: the counter first.
    ++mImp.mlngOrdenanteError;
    // Rellena_strErrores sets mintError to 0 before composing, so after this call mintError holds
    // 0 again; the code reaches the table through the argument.
    mImp.mintError = CodigoDe(fallo);
    Rellena_strErrores(mImp.mintError);
}

// A warning numbered like a refusal. The counter is raised only while the message is composed, so
// it names the party in hand, then lowered so the party is not counted as refused. With 2 imported
// and 0 refused, the text says ordenante nº 3 and the error count stays 0.
void CExportImport::AvisoOficinaOrdenante()
{
    ++mImp.mlngOrdenanteError;
    Rellena_strErrores(70);
    --mImp.mlngOrdenanteError;
}

void CExportImport::SufijoOrdenante(bool valido)
{
    // A valid suffix counts the party as imported and upper-cases its key, as
    // blnComprobarIdOrdenante also does.
    if (valido) {
        tOrdenante.strIdOrdenante = tOrdenante.strIdOrdenante.toUpper();
        ++mImp.mlngOrdenanteImp;
        return;
    }
    // Stored all the same, with suffix "000", and counted as refused.
    ++mImp.mlngOrdenanteError;
    Rellena_strErrores(51);
    tOrdenante.strSufijo.clear();
}

// ---- Remittances.

QString CExportImport::NombreRemesaVentana()
{
    // Without a window the remittance name is a null string; the text box's content passes through
    // Filtro before use.
    return mFrm ? Filtro().Aplicar(Controles(mFrm).Texto(QStringLiteral("txtRemesa"))) : QString();
}

void CExportImport::SinFechaEmision() { Rellena_strErrores(37); }

// ---- Orders.

unsigned CExportImport::ClaseOrden()
{
    using namespace TuberiaOrden;
    const QString &tipo = tRemesa.strTipoProducto;
    // Anything but a single digit from 1 to 8 gives 0, meaning no class at all.
    if (!UnoDe(tipo, "12345678"))
        return 0;
    unsigned c = Todas;
    if (tipo == QLatin1String("1"))
        c |= TransferenciaNacional | ConceptoNacional;
    else if (tipo == QLatin1String("4"))
        c |= Nomina | ConceptoNacional;
    else if (tipo == QLatin1String("5"))
        c |= ChequeNacional;
    else if (tipo == QLatin1String("8"))
        c |= Pagare;
    // These last three tests add to the first ones. "2" gives Todas | Transfronterizo |
    // TransferenciaExterior, and "3" gives Todas | Especial | TransferenciaExterior. "6" and "7"
    // add only Transfronterizo or Especial on top of Todas.
    if (UnoDe(tipo, "26"))
        c |= Transfronterizo;
    if (UnoDe(tipo, "37"))
        c |= Especial;
    if (UnoDe(tipo, "23"))
        c |= TransferenciaExterior;
    return c;
}

QString CExportImport::CodigoGastos(TuberiaOrden::Gastos gastos)
{
    // Compartidos, and any value outside the cases, falls through to "3".
    switch (gastos) {
    case TuberiaOrden::Gastos::Ordenante:
        return QStringLiteral("1");
    case TuberiaOrden::Gastos::Beneficiario:
        return QStringLiteral("2");
    case TuberiaOrden::Gastos::Compartidos:
        break;
    }
    return QStringLiteral("3");
}

bool CExportImport::IndicadorFalta(const QString &strIndicador) { return strIndicador.trimmed().isEmpty(); }

bool CExportImport::IndicadorValido(const QString &strIndicador)
{
    // Exact match only: " 01" or "1" is invalid, unlike in IndicadorFalta, which trims.
    return strIndicador == QLatin1String("01") || strIndicador == QLatin1String("02");
}

void CExportImport::IncidenciaOrden(TuberiaOrden::Fallo fallo, bool)
{
    // This engine does not use the second argument.
    mImp.mintError = CodigoDe(fallo);
    Rellena_strErrores(mImp.mintError);
}

QVariant CExportImport::IndicadorRegistro()
{
    const QString &s = tOrden.strIndicadorEstado;
    // Only an empty field gives null; a field of blanks is trimmed and still passed through
    // Filtro.
    return s.isEmpty() ? QVariant() : QVariant(Filtro().Aplicar(s.trimmed()));
}

QVariant CExportImport::IdCuentaRegistro()
{
    return tOrden.lngIdCuenta == 0 ? QVariant() : QVariant(Filtro().Aplicar(QString::number(tOrden.lngIdCuenta)));
}

// ---- Beneficiaries.

ReglasBeneficiario::Producto CExportImport::ProductoBeneficiario()
{
    return ReglasBeneficiario::Producto::DeTipo(tRemesa.strTipoProducto);
}

void CExportImport::AjustarConsultas(ReglasBeneficiario::Consultas &consultas)
{
    // The countries table does not change during a run: each description is asked once.
    consultas.isoDePais = [this](const QString &descripcion) {
        // Whatever the lookup returns, an empty answer included, is stored under the description,
        // so a repeated description reaches CPaisesDb only once per run.
        auto it = mImp.mIsoPaises.constFind(descripcion);
        if (it == mImp.mIsoPaises.cend())
            it = mImp.mIsoPaises.insert(descripcion, CPaisesDb().strGetIsoPais(descripcion));
        return it.value();
    };
}

void CExportImport::IncidenciaBeneficiario(ReglasBeneficiario::Fallo fallo)
{
    mImp.mintError = CodigoDe(fallo);
    Rellena_strErrores(mImp.mintError, mblnBenefImp);
}

qint64 CExportImport::GuardarBeneficiario(const Coleccion &registro) { return mImp.mGuardados.Beneficiario(registro); }

qint64 CExportImport::GuardarCuenta(const Coleccion &registro, qint64 lngIdBen)
{
    return mImp.mGuardados.Cuenta(registro, lngIdBen);
}

void CExportImport::BeneficiarioContado(bool erroneo)
{
    // These two counters give the beneficiary number in messages: imported plus erroneous plus 1.
    if (erroneo)
        ++mImp.mlngBeneficiariosErroneos;
    else
        ++mImp.mlngBeneficiariosImp;
}

bool CExportImport::ProductoSinCuenta() { return UnoDe(tRemesa.strTipoProducto, "5678"); }

PoliticaImportacion::CuentaRegistro CExportImport::CuentaDelRegistro(bool)
{
    TipoBenef &b = tBenef;
    // National transfers, payroll, national cheques and notes: four parts of a Spanish
    // account, whose IBAN head is computed. The others: the IBAN head and the rest.
    if (UnoDe(tRemesa.strTipoProducto, "1458")) {
        const QString digitos = b.strEntidadCta + b.strOficinaCta + b.strDCCta + b.strNumeroCta;
        // The computed head is written back into the buffer, so anything that reads strIbanCta
        // afterwards sees it rather than the file's value.
        b.strIbanCta = Globals::strIBAN(digitos, -1);
        return {QStringLiteral("ES"), b.strIbanCta + digitos};
    }
    return {b.strIsoCta, b.strIbanCta + b.strBbanCta};
}

ReglasCuentaBeneficiario::Opciones CExportImport::OpcionesCuenta()
{
    return ReglasCuentaBeneficiario::Opciones::DeTipo(tRemesa.strTipoProducto);
}

void CExportImport::IncidenciaCuenta(ReglasCuentaBeneficiario::Fallo fallo, qint16)
{
    mImp.mintError = CodigoDe(fallo);
    Rellena_strErrores(mImp.mintError, mblnBenefImp);
}

QVariant CExportImport::AbonoDirectoRegistro()
{
    // Null gives a new account the store's "1"; a special transfer never says.
    const QString &abono = tBenef.strAbonoDirectoCta;
    return tRemesa.strTipoProducto == QLatin1String("3") || abono.isEmpty() ? QVariant() : QVariant(abono);
}
