// The sequential buffers: which values a field keeps when the template gives it twice,
// which names reach which field, and what the filled tests and empty operations look at.
#include "seqimport/BuferesSecuenciales.h"

#include "core/Globals.h"
#include "support/LocaleEspanol.h"

#include <gtest/gtest.h>

namespace {

using namespace BuferesSecuenciales;

// Builds the template options AnadirDatoOrdenes reads in OrderValues: a single space as the
// decimal separator and two decimals.
OpcionesPlantilla::Opciones Implicitos()
{
    OpcionesPlantilla::Opciones o;
    o[OpcionesPlantilla::SeparadorDecimal] = QStringLiteral(" ");
    o[OpcionesPlantilla::NumeroDecimales] = QStringLiteral("2");
    return o;
}

TEST(BuferesSecuenciales, RemittanceValues)
{
    // Starts from default-constructed globals, so no value set by an earlier test affects how the
    // remittance values are read.
    Globals::g = CGlobales{};
    EstadoSecuencial e;
    // The helper sets the remittance id to a nonzero value before each call (7 unless told
    // otherwise) and returns it afterwards: 0 shows the call started a new remittance, and 7 shows
    // the current one goes on.
    const auto dato = [&](const char *campo, const char *valor, qint64 idAntes = 7) {
        e.mlngIdRemesa = idAntes;
        AnadirDatoRemesas(e, QString::fromUtf8(campo), QString::fromUtf8(valor));
        return e.mlngIdRemesa;
    };
    EXPECT_EQ(dato("Descripcion", "Nómina enero"), 0);
    EXPECT_EQ(dato("DESCRIPCION", "otra"), 0); // ignored, but a new remittance all the same
    EXPECT_EQ(e.tRemesa.strDescripcion, QStringLiteral("Nómina enero"));
    // "FEmision" and "Fecha Emision" reach the same date field, and the first date given stays:
    // 31/12/2008, not 01/01/2009.
    EXPECT_EQ(dato("FEmision", "31/12/2008"), 0);
    EXPECT_EQ(dato("Fecha Emision", "01/01/2009"), 0);
    EXPECT_EQ(e.tRemesa.datFEmision, QDate(2008, 12, 31));
    // The product code is stored in capitals, so "tr" becomes "TR".
    EXPECT_EQ(dato("IdTipoProducto", "tr"), 0);
    EXPECT_EQ(e.tRemesa.strTipoProducto, QStringLiteral("TR"));
    EXPECT_EQ(dato("IdTipo", "TR"), 7); // the same code: the remittance goes on
    EXPECT_EQ(dato("IdTipo", "  "), 0); // a blank code is empty
    EXPECT_EQ(e.tRemesa.strTipoProducto, QString());
    EXPECT_EQ(dato("IdTipo", " x "), 0);
    EXPECT_EQ(e.tRemesa.strTipoProducto, QStringLiteral(" X ")); // kept as written
    // Referencia12 keeps its first value and Referencia16 has a field of its own, so the later
    // "otra" changes neither.
    EXPECT_EQ(dato("Referencia12", "R12"), 0);
    dato("Referencia12", "otra");
    dato("Referencia16", "R16");
    EXPECT_EQ(e.tRemesa.strReferencia12, QStringLiteral("R12"));
    EXPECT_EQ(e.tRemesa.strReferencia16, QStringLiteral("R16"));
    EXPECT_EQ(dato("IdDivisa", "001"), 7); // no such column here

    // After these values the remittance counts as filled. VaciaTypeRemesa empties it so that the
    // check fails.
    EXPECT_TRUE(TypeRemesaRelleno(e.tRemesa));
    VaciaTypeRemesa(e.tRemesa);
    EXPECT_FALSE(TypeRemesaRelleno(e.tRemesa));
    // The date and the product code serve the next remittance.
    EXPECT_EQ(e.tRemesa.datFEmision, QDate(2008, 12, 31));
    EXPECT_EQ(e.tRemesa.strTipoProducto, QStringLiteral(" X "));
}

TEST(BuferesSecuenciales, OrderingPartyFirstValueWins)
{
    // Each case pairs a name with the member it should reach. The spaced and the joined spellings
    // ("Clave Ordenante" and "IDORDENANTE", "Alias Cuenta" and "AliasCuenta") land in the same
    // member.
    TipoOrdenante o;
    const struct {
        const char *campo;
        QString TipoOrdenante::*destino;
    } casos[] = {
        {"Clave Ordenante", &TipoOrdenante::strIdOrdenante}, {"IDORDENANTE", &TipoOrdenante::strIdOrdenante},
        {"Nombre", &TipoOrdenante::strNombre}, {"Plaza", &TipoOrdenante::strPlaza},
        {"Numero", &TipoOrdenante::strNumero}, {"Localidad", &TipoOrdenante::strLocalidad},
        {"NombreRepresentante", &TipoOrdenante::strNombreRepresentante},
        {"DomicilioRepresentante", &TipoOrdenante::strDomicilioRepresentante},
        {"Sufijo", &TipoOrdenante::strSufijo}, {"Entidad", &TipoOrdenante::strEntidad},
        {"Oficina", &TipoOrdenante::strOficina}, {"DC", &TipoOrdenante::strDC}, {"Cuenta", &TipoOrdenante::strCuenta},
        {"Descripcion Cuenta", &TipoOrdenante::strDescCuenta}, {"DescCuenta", &TipoOrdenante::strDescCuenta},
        {"Alias Cuenta", &TipoOrdenante::strAliasCuenta}, {"AliasCuenta", &TipoOrdenante::strAliasCuenta},
    };
    // Each name starts from an empty record. The all-blank value does not fill the field, " uno "
    // does, and "dos" is then ignored.
    for (const auto &c : casos) {
        o = TipoOrdenante{};
        AnadirDatoordenante(o, QString::fromUtf8(c.campo), QStringLiteral("   "));
        AnadirDatoordenante(o, QString::fromUtf8(c.campo), QStringLiteral(" uno "));
        AnadirDatoordenante(o, QString::fromUtf8(c.campo), QStringLiteral("dos"));
        EXPECT_EQ(o.*c.destino, QStringLiteral(" uno ")) << c.campo; // as cut, blanks kept
        EXPECT_TRUE(TypeOrdenanteRelleno(o)) << c.campo;
    }
    o = TipoOrdenante{};
    // A name that matches no field sets nothing, so the record stays unfilled.
    AnadirDatoordenante(o, QStringLiteral("Otro"), QStringLiteral("x"));
    EXPECT_FALSE(TypeOrdenanteRelleno(o));
    // VaciaTypeOrdenante clears even a field set directly rather than through AnadirDatoordenante.
    o.strNombre = QStringLiteral("x");
    VaciaTypeOrdenante(o);
    EXPECT_FALSE(TypeOrdenanteRelleno(o));
}

TEST(BuferesSecuenciales, OrderValues)
{
    // Keeps the Spanish regional settings in force for the whole test while the values are read.
    const LocaleEspanol espanol;
    Globals::g = CGlobales{};
    EstadoSecuencial e;
    const auto o = Implicitos();
    const auto dato = [&](const char *campo, const char *valor) {
        AnadirDatoOrdenes(e, o, QString::fromUtf8(campo), QString::fromUtf8(valor));
    };
    // An all-zero amount leaves the field open for the next value.
    dato("Importe", "0000000");
    dato("Importe", "12345"); // the first amount that is not zero
    // The capitalised name reaches the same field but is ignored, because an amount is already
    // set.
    dato("IMPORTE", "99999");
    EXPECT_EQ(e.tOrden.curImporte, 12345);
    // Observations are not first-wins: each value is appended, giving "ABCDEF".
    dato("Observaciones", "ABC");
    dato("Observaciones", "DEF");
    EXPECT_EQ(e.tOrden.strObservaciones, QStringLiteral("ABCDEF"));
    // The blank inside "E S" is removed, giving "ES". "FR" then finds the field already set.
    dato("PaisMercancia", "E S");
    dato("PaisMercancia", "FR");
    EXPECT_EQ(e.tOrden.strPaisMercancia, QStringLiteral("ES"));
    // Each piece of the foreign-payment concept is trimmed and appended: " uno " then " dos "
    // gives "unodos".
    dato("ConceptoPagoExterior", " uno ");
    dato("ConceptoPagoExterior", " dos ");
    EXPECT_EQ(e.tOrden.strConceptoPagoExterior, QStringLiteral("unodos"));
    dato("Fecha Vencimiento", "01/01/1900"); // counts as no date
    // After the 1900 date the field is still open, so the first real date, 31/12/2008, is kept.
    dato("FechaVto", "31/12/2008");
    dato("FechaVto", "01/01/2009");
    EXPECT_EQ(e.tOrden.datFechaVto, QDate(2008, 12, 31));
    // Text that is not a date leaves the cheque date open, and the ISO form "2009-01-31" is then
    // accepted.
    dato("Fecha Talon", "no es fecha");
    dato("FechaTalon", "2009-01-31");
    EXPECT_EQ(e.tOrden.datFechaTalon, QDate(2009, 1, 31));
    // Each name gets a blank, then "1", then "2". The checks below show that sign, expenses and
    // DGA country keep "1", the first value that is not blank.
    for (const char *c : {"Signo_Importe", "Referencia16", "Referencia12", "Gastos", "IndicadorEstado",
                          "CodigoEstadistico", "DGA_Mercancia"}) {
        dato(c, " ");
        dato(c, "1");
        dato(c, "2");
    }
    EXPECT_EQ(e.tOrden.strSigno, QStringLiteral("1"));
    EXPECT_EQ(e.tOrden.strGastos, QStringLiteral("1"));
    EXPECT_EQ(e.tOrden.strPaisDGA, QStringLiteral("1"));

    // The concept: a first value does not open a remittance, a different one does.
    e.mlngIdRemesa = 5;
    // The concept is trimmed to "NOM". Being the first concept, it leaves remittance id 5 alone.
    dato("Concepto_Orden", " NOM ");
    EXPECT_EQ(e.tOrden.strConcepto, QStringLiteral("NOM"));
    EXPECT_EQ(e.mlngIdRemesa, 5);
    // Repeating the same concept keeps the remittance.
    dato("Concepto_Orden", "NOM");
    EXPECT_EQ(e.mlngIdRemesa, 5);
    // A different concept replaces the stored one and sets the id to 0, starting a new remittance.
    dato("Concepto_Orden", "OTR");
    EXPECT_EQ(e.tOrden.strConcepto, QStringLiteral("OTR"));
    EXPECT_EQ(e.mlngIdRemesa, 0);

    // Emptying keeps the concept and the goods' customs country for the next order.
    EXPECT_TRUE(TypeOrdenRelleno(e.tOrden));
    // Emptying the order clears the amount and whatever made it count as filled, but keeps the
    // concept and the DGA country.
    VaciaTypeOrdenes(e.tOrden);
    EXPECT_FALSE(TypeOrdenRelleno(e.tOrden));
    EXPECT_EQ(e.tOrden.strConcepto, QStringLiteral("OTR"));
    EXPECT_EQ(e.tOrden.strPaisDGA, QStringLiteral("1"));
    EXPECT_EQ(e.tOrden.curImporte, 0);
    // The ids and state the beneficiary save writes count as data.
    e.tOrden.intEstado = 1;
    // The state field alone is enough to make the order count as filled.
    EXPECT_TRUE(TypeOrdenRelleno(e.tOrden));
}

TEST(BuferesSecuenciales, BeneficiaryValues)
{
    TipoBenefSecuencial b;
    const auto dato = [&](const char *campo, const char *valor) {
        AnadirDatoBeneficiario(b, QString::fromUtf8(campo), QString::fromUtf8(valor));
    };
    // The beneficiary key is trimmed. "CifBeneficiario" reaches the same field and is ignored once
    // the key is set.
    dato("Clave Beneficiario", "  B123  ");
    dato("CifBeneficiario", "otro");
    EXPECT_EQ(b.strClaveBen, QStringLiteral("B123"));
    // The name is first-wins and kept untrimmed, so "Juan " stays.
    dato("Nombre", "Juan ");
    dato("Nombre", "Pedro");
    EXPECT_EQ(b.strNombreBen, QStringLiteral("Juan "));
    dato("Email", " juan ");
    dato("Email", "   ");
    dato("EMAIL", "@x.es");
    EXPECT_EQ(b.strEmailBen, QStringLiteral("juan@x.es"));
    // A blank phone leaves the field null. The first non-blank value, " 91 ", is then kept as
    // written.
    dato("Telefono", "   ");
    EXPECT_EQ(b.strTelefonoBen, QString());
    dato("Telefono", " 91 ");
    dato("Telefono", "93");
    EXPECT_EQ(b.strTelefonoBen, QStringLiteral(" 91 "));
    // The bank code is replaced by each non-blank value, trimmed: "0049", then "2100". The blank
    // third value changes nothing.
    dato("Entidad", "0049");
    dato("Entidad", " 2100 ");
    dato("Entidad", "  ");
    EXPECT_EQ(b.strEntidadCta, QStringLiteral("2100")); // the last value that is not blank
    // IBAN and SWIFT are put in capitals with their blanks removed. BBAN is put in capitals but
    // keeps its space. The ISO code " e s" becomes "ES".
    dato("Iban", "es 12");
    dato("Swift", "bsch es mm");
    dato("Bban", "abc 1");
    dato("AbonoDirecto", "s");
    dato("Iso", " e s");
    dato("Dga", "011");
    EXPECT_EQ(b.strIbanCta, QStringLiteral("ES12"));
    EXPECT_EQ(b.strSwiftCta, QStringLiteral("BSCHESMM"));
    EXPECT_EQ(b.strBbanCta, QStringLiteral("ABC 1"));
    EXPECT_EQ(b.strAbonoDirectoCta, QStringLiteral("S"));
    EXPECT_EQ(b.strIsoCta, QStringLiteral("ES"));
    EXPECT_EQ(b.strDgaCta, QStringLiteral("011"));
    // Every name gets "v". Only the postal-code and country fields are checked afterwards.
    for (const char *c : {"Provincia", "Plaza", "CodPostal", "Codigo Postal", "Localidad", "Descripcion_Pais",
                          "DGA_Pais", "Identificacion"})
        dato(c, "v");
    EXPECT_EQ(b.strCodPostalBen, QStringLiteral("v"));
    EXPECT_EQ(b.strPaisBen, QStringLiteral("v"));

    // The account's ISO and customs codes alone are no beneficiary.
    TipoBenefSecuencial soloPais;
    soloPais.strIsoCta = QStringLiteral("ES");
    soloPais.strDgaCta = QStringLiteral("011");
    EXPECT_FALSE(TypeBenefRelleno(soloPais));
    EXPECT_TRUE(TypeBenefRelleno(b));
    // Emptying also clears the account's customs code, not just the beneficiary's own fields.
    VaciaTypeBenef(b);
    EXPECT_FALSE(TypeBenefRelleno(b));
    EXPECT_TRUE(b.strDgaCta.isEmpty());
}

} // namespace
