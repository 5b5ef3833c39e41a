/*
 * Keeps the record buffers of a sequential import: a remittance, an ordering party, an order and a
 * beneficiary. Each buffer has a Relleno test for content and a Vacia function that empties it.
 * The AnadirDato functions take one file value with the uppercased name of its associated column
 * and write it into the matching field. The rules differ per field: most keep the first non-blank
 * value, some append, and the beneficiary's account numbers keep the last one. Remittance values
 * and a changed order concept also clear the shared remittance id.
 */
#include "seqimport/BuferesSecuenciales.h"

#include "core/LectorLineas.h"
#include "remittances/FechasRemesas.h"
#include "seqimport/FormatosSecuenciales.h"

namespace BuferesSecuenciales {
namespace {

using LectorLineasTexto::RecortarBlancos;

// A text counts as blank when nothing is left of it after RecortarBlancos.
bool Blanco(const QString &t) { return RecortarBlancos(t).isEmpty(); }

// First value wins: a field is written only while its trimmed text is empty.
void Primero(QString &campo, const QString &valor)
{
    if (Blanco(campo))
        campo = valor;
}

// Only the space character is removed; other blanks stay.
QString SinBlancos(QString t) { return t.remove(u' '); }

QDate Fecha(const QString &valor) { return FechasRemesas::LeerUsuario(valor); }

} // namespace

bool TypeRemesaRelleno(const TipoRemesa &r)
{
    // Only the id and the three texts count, so an issue date or product type alone leaves the
    // buffer reading as empty.
    return r.lngIdRemesa != 0 || !r.strDescripcion.isEmpty() || !r.strReferencia16.isEmpty() ||
           !r.strReferencia12.isEmpty();
}

void VaciaTypeRemesa(TipoRemesa &r)
{
    // The issue date and product type are not cleared here.
    r.strDescripcion.clear();
    r.lngIdRemesa = 0;
    r.strReferencia12.clear();
    r.strReferencia16.clear();
}

bool TypeOrdenanteRelleno(const TipoOrdenante &o)
{
    return !o.strIdOrdenante.isEmpty() || !o.strNombre.isEmpty() || !o.strPlaza.isEmpty() ||
           !o.strNumero.isEmpty() || !o.strLocalidad.isEmpty() || !o.strNombreRepresentante.isEmpty() ||
           !o.strDomicilioRepresentante.isEmpty() || o.blnImportada || !o.strSufijo.isEmpty() ||
           o.lngIdCuenta != 0 || !o.strEntidad.isEmpty() || !o.strOficina.isEmpty() || !o.strDC.isEmpty() ||
           !o.strCuenta.isEmpty() || !o.strDescCuenta.isEmpty() || !o.strAliasCuenta.isEmpty();
}

void VaciaTypeOrdenante(TipoOrdenante &o) { o = TipoOrdenante{}; }

bool TypeOrdenRelleno(const TipoOrdenSecuencial &o)
{
    // The concept and DGA country survive VaciaTypeOrdenes and are not looked at, so an emptied
    // order reads as not filled.
    return o.lngIdRemesa != 0 || o.lngIdBeneficiario != 0 || !o.datFechaVto.isNull() || o.curImporte != 0 ||
           !o.strReferencia12.isEmpty() || !o.strReferencia16.isEmpty() || !o.strGastos.isEmpty() ||
           !o.strObservaciones.isEmpty() || o.intEstado != 0 || !o.datFechaTalon.isNull() ||
           !o.strIndicadorEstado.isEmpty() || !o.strCodigoEstadistico.isEmpty() || !o.strPaisMercancia.isEmpty() ||
           !o.strSigno.isEmpty() || !o.strConceptoPagoExterior.isEmpty() || o.lngIdCuenta != 0;
}

void VaciaTypeOrdenes(TipoOrdenSecuencial &o)
{
    // Concept and DGA country carry over to the next order. CONCEPTO_ORDEN compares each new
    // concept with the kept one to decide whether to clear the remittance id.
    TipoOrdenSecuencial vacio;
    vacio.strConcepto = o.strConcepto;
    vacio.strPaisDGA = o.strPaisDGA;
    o = vacio;
}

bool TypeBenefRelleno(const TipoBenefSecuencial &b)
{
    return b.lngIdBen != 0 || !b.strClaveBen.isEmpty() || !b.strProvinciaBen.isEmpty() ||
           !b.strTipoPersonaBen.isEmpty() || !b.strNombreBen.isEmpty() || !b.strDomicilioBen.isEmpty() ||
           !b.strCodPostalBen.isEmpty() || !b.strTelefonoBen.isEmpty() || !b.strEmailBen.isEmpty() ||
           !b.strLocalidadBen.isEmpty() || !b.strIdentificacionBen.isEmpty() || !b.strPaisBen.isEmpty() ||
           !b.strIsoPaisBen.isEmpty() || b.lngIdCta != 0 || !b.strEntidadCta.isEmpty() ||
           !b.strOficinaCta.isEmpty() || !b.strDCCta.isEmpty() || !b.strNumeroCta.isEmpty() ||
           !b.strBbanCta.isEmpty() || !b.strAbonoDirectoCta.isEmpty() || !b.strSwiftCta.isEmpty() ||
           !b.strIbanCta.isEmpty();
}

void VaciaTypeBenef(TipoBenefSecuencial &b) { b = TipoBenefSecuencial{}; }

void AnadirDatoRemesas(EstadoSecuencial &e, const QString &strCampo, const QString &strValor)
{
    // The string overloads wrap the name in a Columna and apply the same rules.
    AnadirDatoRemesas(e, Columna(strCampo), strValor);
}

void AnadirDatoRemesas(EstadoSecuencial &e, const Columna &columna, const QString &strValor)
{
    TipoRemesa &r = e.tRemesa;
    const QString &campo = columna.Mayusculas();
    if (campo == QLatin1String("DESCRIPCION")) {
        if (Blanco(r.strDescripcion))
            r.strDescripcion = strValor;
    } else if (campo == QLatin1String("FECHA EMISION") || campo == QLatin1String("FEMISION")) {
        // The issue date is written only while it is still null.
        if (r.datFEmision.isNull())
            r.datFEmision = Fecha(strValor);
    } else if (campo == QLatin1String("IDTIPOPRODUCTO") || campo == QLatin1String("IDTIPO")) {
        // Codes are compared as written, blanks included: only a blank value is empty.
        const QString valor = Blanco(strValor) ? QString() : strValor;
        // The stored code is uppercased, so a value differing only in case still counts as a
        // change. Stored "ABC" with value "abc" rewrites "ABC" and clears the remittance id, while
        // value "ABC" returns here and keeps it.
        if (valor == r.strTipoProducto)
            return;
        r.strTipoProducto = valor.toUpper();
    } else if (campo == QLatin1String("REFERENCIA12")) {
        // This uses isEmpty, not Blanco, so a value of only blanks already counts as written.
        if (r.strReferencia12.isEmpty())
            r.strReferencia12 = strValor;
    } else if (campo == QLatin1String("REFERENCIA16")) {
        if (r.strReferencia16.isEmpty())
            r.strReferencia16 = strValor;
    } else {
        // An unknown column changes nothing, not even the remittance id.
        return;
    }
    // Any recognised remittance column clears the remembered remittance id, whether or not its
    // field was written, just as a changed concept does in AnadirDatoOrdenes.
    e.mlngIdRemesa = 0;
}

void AnadirDatoordenante(TipoOrdenante &o, const QString &strCampo, const QString &strValor)
{
    AnadirDatoordenante(o, Columna(strCampo), strValor);
}

void AnadirDatoordenante(TipoOrdenante &o, const Columna &columna, const QString &strValor)
{
    const QString &campo = columna.Mayusculas();
    QString *destino = nullptr;
    // Some fields accept two spellings, such as "CLAVE ORDENANTE" and "IDORDENANTE". A name not
    // listed leaves destino null and is ignored.
    if (campo == QLatin1String("CLAVE ORDENANTE") || campo == QLatin1String("IDORDENANTE"))
        destino = &o.strIdOrdenante;
    else if (campo == QLatin1String("NOMBRE"))
        destino = &o.strNombre;
    else if (campo == QLatin1String("PLAZA"))
        destino = &o.strPlaza;
    else if (campo == QLatin1String("NUMERO"))
        destino = &o.strNumero;
    else if (campo == QLatin1String("LOCALIDAD"))
        destino = &o.strLocalidad;
    else if (campo == QLatin1String("NOMBREREPRESENTANTE"))
        destino = &o.strNombreRepresentante;
    else if (campo == QLatin1String("DOMICILIOREPRESENTANTE"))
        destino = &o.strDomicilioRepresentante;
    else if (campo == QLatin1String("SUFIJO"))
        destino = &o.strSufijo;
    else if (campo == QLatin1String("ENTIDAD"))
        destino = &o.strEntidad;
    else if (campo == QLatin1String("OFICINA"))
        destino = &o.strOficina;
    else if (campo == QLatin1String("DC"))
        destino = &o.strDC;
    else if (campo == QLatin1String("CUENTA"))
        destino = &o.strCuenta;
    else if (campo == QLatin1String("DESCRIPCION CUENTA") || campo == QLatin1String("DESCCUENTA"))
        destino = &o.strDescCuenta;
    else if (campo == QLatin1String("ALIAS CUENTA") || campo == QLatin1String("ALIASCUENTA"))
        destino = &o.strAliasCuenta;
    // Every ordering-party field keeps its first non-blank value.
    if (destino)
        Primero(*destino, strValor);
}

void AnadirDatoOrdenes(EstadoSecuencial &e, const OpcionesPlantilla::Opciones &opciones, const QString &strCampo,
                       const QString &strValor, const QLocale &locale)
{
    AnadirDatoOrdenes(e, opciones, Columna(strCampo), strValor, locale);
}

void AnadirDatoOrdenes(EstadoSecuencial &e, const OpcionesPlantilla::Opciones &opciones, const Columna &columna,
                       const QString &strValor, const QLocale &locale)
{
    TipoOrdenSecuencial &o = e.tOrden;
    const QString &campo = columna.Mayusculas();
    // 1 January 1900 counts as no date, like a null one, so a date read later replaces it.
    const auto fechaVacia = [](const QDate &f) { return f.isNull() || f == QDate(1900, 1, 1); };
    if (campo == QLatin1String("SIGNO_IMPORTE")) {
        Primero(o.strSigno, strValor);
    } else if (campo == QLatin1String("CONCEPTO_ORDEN")) {
        const QString valor = RecortarBlancos(strValor);
        // The first concept is taken without touching the remittance id; only a later, different
        // one clears it. Values are compared trimmed, so surrounding blanks never count as a
        // change.
        if (o.strConcepto.isEmpty()) {
            o.strConcepto = valor;
        } else if (valor != o.strConcepto) {
            // Another concept opens another remittance at the next order saved.
            o.strConcepto = valor;
            e.mlngIdRemesa = 0;
        }
    } else if (campo == QLatin1String("FECHA VENCIMIENTO") || campo == QLatin1String("FECHAVTO")) {
        if (fechaVacia(o.datFechaVto))
            o.datFechaVto = Fecha(strValor);
    } else if (campo == QLatin1String("FECHA TALON") || campo == QLatin1String("FECHATALON")) {
        if (fechaVacia(o.datFechaTalon))
            o.datFechaTalon = Fecha(strValor);
    } else if (campo == QLatin1String("IMPORTE")) {
        // An amount of 0 counts as unset, so a later IMPORTE replaces a zero.
        if (o.curImporte == 0)
            o.curImporte = FormatosSecuenciales::LeerImporte(opciones, strValor, locale);
    } else if (campo == QLatin1String("REFERENCIA16")) {
        Primero(o.strReferencia16, strValor);
    } else if (campo == QLatin1String("REFERENCIA12")) {
        Primero(o.strReferencia12, strValor);
    } else if (campo == QLatin1String("GASTOS")) {
        Primero(o.strGastos, strValor);
    } else if (campo == QLatin1String("OBSERVACIONES")) {
        // Observations are appended with no separator: "abc" then "def" give "abcdef". A blank
        // buffer is replaced.
        o.strObservaciones = Blanco(o.strObservaciones) ? strValor : o.strObservaciones + strValor;
    } else if (campo == QLatin1String("INDICADORESTADO")) {
        Primero(o.strIndicadorEstado, strValor);
    } else if (campo == QLatin1String("CODIGOESTADISTICO")) {
        Primero(o.strCodigoEstadistico, strValor);
    } else if (campo == QLatin1String("PAISMERCANCIA")) {
        // Written only while blank, with every space removed.
        if (Blanco(o.strPaisMercancia))
            o.strPaisMercancia = SinBlancos(strValor);
    } else if (campo == QLatin1String("CONCEPTOPAGOEXTERIOR")) {
        // Appended like the observations, but each piece is trimmed first.
        o.strConceptoPagoExterior = Blanco(o.strConceptoPagoExterior)
                                        ? RecortarBlancos(strValor)
                                        : o.strConceptoPagoExterior + RecortarBlancos(strValor);
    } else if (campo == QLatin1String("DGA_MERCANCIA")) {
        // strPaisDGA survives VaciaTypeOrdenes, so once set it is kept for the following orders.
        Primero(o.strPaisDGA, strValor);
    }
}

void AnadirDatoBeneficiario(TipoBenefSecuencial &b, const QString &strCampo, const QString &strValor)
{
    AnadirDatoBeneficiario(b, Columna(strCampo), strValor);
}

void AnadirDatoBeneficiario(TipoBenefSecuencial &b, const Columna &columna, const QString &strValor)
{
    const QString &campo = columna.Mayusculas();
    // The last non-blank value of an account part wins, trimmed.
    const auto ultimo = [&](QString &destino) {
        if (!Blanco(strValor))
            destino = RecortarBlancos(strValor);
    };
    // Names not listed are ignored, and PLAZA is stored in the address field. IBAN, SWIFT and ISO
    // are uppercased with spaces removed, while BBAN, ABONODIRECTO and DGA are only uppercased.
    if (campo == QLatin1String("CLAVE BENEFICIARIO") || campo == QLatin1String("CIFBENEFICIARIO"))
        Primero(b.strClaveBen, RecortarBlancos(strValor));
    else if (campo == QLatin1String("PROVINCIA"))
        Primero(b.strProvinciaBen, strValor);
    else if (campo == QLatin1String("PLAZA"))
        Primero(b.strDomicilioBen, strValor);
    else if (campo == QLatin1String("CODPOSTAL") || campo == QLatin1String("CODIGO POSTAL"))
        Primero(b.strCodPostalBen, strValor);
    else if (campo == QLatin1String("LOCALIDAD"))
        Primero(b.strLocalidadBen, strValor);
    else if (campo == QLatin1String("DESCRIPCION_PAIS") || campo == QLatin1String("DGA_PAIS"))
        Primero(b.strPaisBen, strValor);
    else if (campo == QLatin1String("IDENTIFICACION"))
        Primero(b.strIdentificacionBen, strValor);
    else if (campo == QLatin1String("NOMBRE"))
        Primero(b.strNombreBen, strValor);
    else if (campo == QLatin1String("TELEFONO")) {
        // Written only while blank; a blank value leaves it empty rather than storing the blanks.
        if (Blanco(b.strTelefonoBen))
            b.strTelefonoBen = Blanco(strValor) ? QString() : strValor;
    } else if (campo == QLatin1String("EMAIL")) {
        // Every non-blank value is appended trimmed, so several EMAIL values join with no
        // separator.
        if (!Blanco(strValor))
            b.strEmailBen += RecortarBlancos(strValor);
    } else if (campo == QLatin1String("ENTIDAD"))
        ultimo(b.strEntidadCta);
    else if (campo == QLatin1String("OFICINA"))
        ultimo(b.strOficinaCta);
    else if (campo == QLatin1String("DC"))
        ultimo(b.strDCCta);
    else if (campo == QLatin1String("CUENTA"))
        ultimo(b.strNumeroCta);
    else if (campo == QLatin1String("IBAN"))
        Primero(b.strIbanCta, SinBlancos(strValor.toUpper()));
    else if (campo == QLatin1String("BBAN"))
        Primero(b.strBbanCta, strValor.toUpper());
    else if (campo == QLatin1String("SWIFT"))
        Primero(b.strSwiftCta, SinBlancos(strValor.toUpper()));
    else if (campo == QLatin1String("ABONODIRECTO"))
        Primero(b.strAbonoDirectoCta, strValor.toUpper());
    else if (campo == QLatin1String("ISO"))
        Primero(b.strIsoCta, SinBlancos(strValor.toUpper()));
    else if (campo == QLatin1String("DGA"))
        Primero(b.strDgaCta, strValor.toUpper());
}

} // namespace BuferesSecuenciales
