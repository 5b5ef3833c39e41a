// Imported beneficiaries: whether the buffer holds one, its record, and the store of the
// beneficiary by its key and of a transfer's account by its text, with the counters.
#include "export/CExportImport.h"

#include "bankimport/ReglasBeneficiario.h"
#include "beneficiaries/CBeneficiariosDB.h"
#include "core/Validaciones.h"

namespace {

// National transfers, payroll, national cheques and notes: the account comes in four
// parts and is Spanish. The others carry an IBAN head and the rest of the account.
bool ProductoNacional(const QString &tipo)
{
    return tipo == QLatin1String("1") || tipo == QLatin1String("4") || tipo == QLatin1String("5") ||
           tipo == QLatin1String("8");
}

// Cheques and promissory notes carry no account.
bool ProductoSinCuenta(const QString &tipo)
{
    return tipo == QLatin1String("5") || tipo == QLatin1String("6") || tipo == QLatin1String("7") ||
           tipo == QLatin1String("8");
}

// Sets strIbanCta of a national account and answers the account text.
QString CuentaNacional(TipoBenef &b)
{
    const QString digitos = b.strEntidadCta + b.strOficinaCta + b.strDCCta + b.strNumeroCta;
    b.strIbanCta = Globals::strIBAN(digitos, -1);
    return b.strIbanCta + digitos;
}

// A changed value goes to the end of the record.
void Reemplazar(Coleccion &c, const QString &clave, const QString &valor)
{
    c.Remove(clave);
    c.Add(clave, valor);
}

} // namespace

bool CExportImport::TypeBenefRelleno(bool blnpreview)
{
    return BenefRelleno(blnpreview, false);
}

bool CExportImport::TypeBenefRellenoImportBenef() { return BenefRelleno(false, true); }

bool CExportImport::BenefRelleno(bool blnpreview, bool blnImportBenef)
{
    // The readers set the two country codes for every payment of their kind: by
    // themselves they are no beneficiary.
    TipoBenef b = tBenef;
    b.strIsoPaisBen.clear();
    b.strIsoCta.clear();
    if (b == TipoBenef{})
        return false;
    if (!tBenef.strClaveBen.isEmpty() || blnpreview)
        return true;
    // Data without key: reported with whatever else is wrong, counted, and dropped.
    ComprobarTypeBenef(blnImportBenef);
    tOrden.lngIdBeneficiario = 0;
    ++mImp.mlngBeneficiariosErroneos;
    VaciaTypeBenef();
    return false;
}

Coleccion CExportImport::ConstruirColBeneficiario()
{
    return ConOrigen("CExportImport.ConstruirColBeneficiario", [&] {
        TipoBenef &b = tBenef;
        const TablaFiltro &f = Filtro();
        const QString tipoPersona = ReglasBeneficiario::TipoPersona(b.strClaveBen);
        const bool nacional = ProductoNacional(tRemesa.strTipoProducto);
        const QString cuenta = nacional ? CuentaNacional(b) : b.strIbanCta + b.strBbanCta;
        return Coleccion{
            {QStringLiteral("CifBeneficiario"), f.Aplicar(b.strClaveBen)},
            {QStringLiteral("TipoPersona"), tipoPersona},
            {QStringLiteral("Nombre"), f.Aplicar(b.strNombreBen)},
            {QStringLiteral("Plaza"), f.Aplicar(b.strDomicilioBen)},
            {QStringLiteral("CP"), b.strCodPostalBen},
            {QStringLiteral("Telefono"), b.strTelefonoBen},
            {QStringLiteral("Localidad"), f.Aplicar(b.strLocalidadBen)},
            {QStringLiteral("Iso"), nacional ? QStringLiteral("ES") : b.strIsoCta},
            {QStringLiteral("Cuenta"), cuenta},
            {QStringLiteral("Email"), f.Aplicar(b.strEmailBen)},
            {QStringLiteral("Pais"), f.Aplicar(b.strPaisBen)},
            {QStringLiteral("Identificacion"), f.Aplicar(b.strIdentificacionBen)},
            {QStringLiteral("Provincia"), b.strProvinciaBen},
            {QStringLiteral("Swift"), b.strSwiftCta.toUpper()},
        };
    });
}

Coleccion &CExportImport::ModificarColBeneficiarioCuenta(Coleccion &colbeneficiario)
{
    TipoBenef &b = tBenef;
    Coleccion &c = colbeneficiario;
    const bool nacional = ProductoNacional(tRemesa.strTipoProducto);
    const QString cuenta = nacional ? CuentaNacional(b) : b.strIbanCta + b.strBbanCta;
    if (c.Texto(QStringLiteral("Iso")) != b.strIsoCta)
        Reemplazar(c, QStringLiteral("Iso"), nacional ? QStringLiteral("ES") : b.strIsoCta);
    if (c.Texto(QStringLiteral("Cuenta")) != cuenta)
        Reemplazar(c, QStringLiteral("Cuenta"), cuenta);
    if (c.Texto(QStringLiteral("Provincia")) != b.strProvinciaBen)
        Reemplazar(c, QStringLiteral("Provincia"), b.strProvinciaBen);
    if (c.Texto(QStringLiteral("Swift")) != b.strSwiftCta)
        Reemplazar(c, QStringLiteral("Swift"), b.strSwiftCta.toUpper());
    return c;
}

void CExportImport::GrabarBeneficiario(bool blnImportBenef)
{
    if (!ComprobarTypeBenef(blnImportBenef)) {
        ++mImp.mlngBeneficiariosErroneos;
        tOrden.lngIdBeneficiario = 0;
        return;
    }
    Coleccion registro = ConstruirColBeneficiario();
    CBeneficiariosDB db;
    tBenef.lngIdBen = db.UpdateBeneficiarioImport(registro);
    tOrden.lngIdBeneficiario = tBenef.lngIdBen;
    if (tBenef.lngIdBen <= 0) {
        ++mImp.mlngBeneficiariosErroneos;
        return;
    }
    const QString &tipo = tRemesa.strTipoProducto;
    if (ProductoSinCuenta(tipo)) {
        ++mImp.mlngBeneficiariosImp;
        return;
    }
    // The beneficiary stays stored when its account is refused; the order gets none.
    if (!ComprobarTypeCuentaBenef(blnImportBenef)) {
        ++mImp.mlngBeneficiariosErroneos;
        tOrden.lngIdCuenta = 0;
        return;
    }
    ModificarColBeneficiarioCuenta(registro);
    // Null gives a new account the store's "1"; a special transfer never says.
    const QString &abono = tBenef.strAbonoDirectoCta;
    registro.Add(QStringLiteral("AbonoDirecto"),
                 tipo == QLatin1String("3") || abono.isEmpty() ? QVariant() : QVariant(abono));
    tBenef.lngIdCta = db.UpdateCuentaImport(registro, tBenef.lngIdBen);
    tOrden.lngIdCuenta = tBenef.lngIdCta;
    ++mImp.mlngBeneficiariosImp;
}
