// The payment file's records from plain values, against lines laid out by hand from the
// bank format (positions 1-2 record, 3-4 operation, 5-13 party, 14-16 suffix, ...).
#include "core/ErrorApp.h"
#include "export/RegistrosAEB.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace RegistrosAEB;

// Fixed creation date, written as 200608 (ddMMyy) in the 001 record and also used when the payment
// date is invalid.
const QDate kHoy(2008, 6, 20);

// Payer whose fields all fit their widths; each test copies it and changes only the field under
// test.
TipoOrdenante Ordenante()
{
    TipoOrdenante o;
    o.strIdOrdenante = QStringLiteral("B12345678");
    o.strSufijo = QStringLiteral("000");
    o.strNombre = QStringLiteral("ACME SA");
    o.strPlaza = QStringLiteral("CALLE MAYOR");
    o.strNumero = QStringLiteral("12");
    o.strLocalidad = QStringLiteral("MADRID");
    o.strEntidad = QStringLiteral("0999");
    o.strOficina = QStringLiteral("0001");
    o.strDC = QStringLiteral("12");
    o.strCuenta = QStringLiteral("1234567890");
    return o;
}

// The description given here is what error messages and kCtx must name.
TipoRemesa Remesa(const char *tipo)
{
    TipoRemesa r;
    r.strDescripcion = QStringLiteral("Remesa junio");
    r.strTipoProducto = QString::fromLatin1(tipo);
    return r;
}

// Scope strings passed as the ambito argument; the 04 and 08 records take operation 56, 60 or 61
// from them, as the golden lines below show.
QString Nacional() { return QStringLiteral("NACIONALES"); }
QString Transfronteriza() { return QStringLiteral("TRANSFRONTERIZOS"); }
QString Especial() { return QStringLiteral("ESPECIALES"); }

// Context naming the remittance and order 41; every detail error must quote both, as in "orden
// 41".
const Contexto kCtx{QStringLiteral("Remesa junio"), 41};

// Widths of the expected lines are checked first, so a hand-typed golden line of the wrong length
// fails on its own instead of showing up as a content mismatch.
void Iguales(const QStringList &obtenidas, const QStringList &esperadas)
{
    for (const QString &l : esperadas)
        ASSERT_EQ(l.size(), 72) << "golden line of the wrong width: " << l.toStdString();
    ASSERT_EQ(obtenidas.size(), esperadas.size()) << obtenidas.join(u'\n').toStdString();
    for (qsizetype i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(obtenidas[i].toStdString(), esperadas[i].toStdString()) << "line " << i + 1;
}

// Runs f and returns the description of the bank-format error it raises.
std::string NoCabe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErrorApp &e) {
        // Every format violation must carry kErrorDatoAEB, whatever the field.
        EXPECT_EQ(e.numero, kErrorDatoAEB);
        return e.descripcion.toStdString();
    }
    // Reaching here means f returned without raising anything.
    ADD_FAILURE() << "no error raised";
    return {};
}

// ---------------------------------------------------------------- records 03

TEST(Cabecera, SeisRegistrosConRepresentante)
{
    TipoOrdenante o = Ordenante();
    // The suffix goes into positions 14-16 of every record, so all six lines show 007.
    o.strSufijo = QStringLiteral("007");
    o.strNombreRepresentante = QStringLiteral("JUAN PEREZ");
    o.strDomicilioRepresentante = QStringLiteral("CALLE MENOR 3");
    // The 001 line reads 200608 (today), 250608 (payment date), then entity, office, DC and
    // account, then charge "1" from the fourth argument.
    Iguales(Cabecera(o, kHoy, QDate(2008, 6, 25), QStringLiteral("1"), {}),
            {
                "0362B12345678007            001200608250608099900011212345678901        ",
                "0362B12345678007            002ACME SA                                  ",
                "0362B12345678007            003CALLE MAYOR                    12        ",
                "0362B12345678007            004MADRID                                   ",
                "0362B12345678007            007JUAN PEREZ                               ",
                "0362B12345678007            008CALLE MENOR 3                            ",
            });
}

TEST(Cabecera, DireccionSegunCalleYNumero)
{
    // Each case gives a street and number and the 003 line they must produce.
    struct Caso {
        const char *nombre, *calle, *numero, *linea;
    };
    // The street takes 31 characters and the number 5 after it; with no number the street may use
    // all 36, a blank street becomes "..", and longer values are cut, so a 33-character street
    // keeps its first 31 and "123456" keeps "12345".
    const Caso casos[] = {
        {"calle y numero", "CALLE MAYOR", "12", "0362B12345678000            003CALLE MAYOR                    12        "},
        {"calle sin numero ocupa 36", "CALLE MAYOR", "",
         "0362B12345678000            003CALLE MAYOR                              "},
        {"calle en blanco con numero", "   ", "12",
         "0362B12345678000            003..                             12        "},
        {"ni calle ni numero", "", "", "0362B12345678000            003..                                       "},
        {"calle de 31 pegada al numero", "AVENIDA DE LA CONSTITUCION 1234", "5B",
         "0362B12345678000            003AVENIDA DE LA CONSTITUCION 12345B        "},
        {"calle y numero largos se cortan", "PASEO DE LA CASTELLANA NUMERO 259", "123456",
         "0362B12345678000            003PASEO DE LA CASTELLANA NUMERO 212345     "},
    };
    for (const Caso &c : casos) {
        TipoOrdenante o = Ordenante();
        o.strPlaza = QString::fromLatin1(c.calle);
        o.strNumero = QString::fromLatin1(c.numero);
        const QStringList l = Cabecera(o, kHoy, kHoy, QStringLiteral("0"), {});
        // The fixture has no representative, so only the four fixed records appear and l[2] is the
        // 003.
        ASSERT_EQ(l.size(), 4) << c.nombre;
        EXPECT_EQ(l[2].toStdString(), c.linea) << c.nombre;
    }
}

TEST(Cabecera, VaciosFechaDeHoyYCargoDesconocido)
{
    // Payer with only id and suffix: the empty name leaves 002 blank, while blank address and
    // locality become "..".
    TipoOrdenante o;
    o.strIdOrdenante = QStringLiteral("B12345678");
    o.strSufijo = QStringLiteral("000");
    o.strLocalidad = QStringLiteral("  ");
    // With an empty representative domicile as well, neither 007 nor 008 is written.
    o.strNombreRepresentante = QStringLiteral("   "); // blank: no 007
    // The invalid payment date falls back to today (200608 twice), the missing account leaves 20
    // blanks, and the charge is written as "0".
    const QStringList esperadas{
        "0362B12345678000            001200608200608                    0        ",
        "0362B12345678000            002                                         ",
        "0362B12345678000            003..                                       ",
        "0362B12345678000            004..                                       ",
    };
    Iguales(Cabecera(o, kHoy, QDate(), QStringLiteral("2"), {}), esperadas);
    // An empty charge gives the same lines as the unknown "2".
    Iguales(Cabecera(o, kHoy, QDate(), QString(), {}), esperadas);
}

// Each value one character over its width (name 37, street 37 with no number, suffix 4,
// representative domicile 37) raises an error that names the field.
TEST(Cabecera, CamposDelOrdenanteQueNoCabenFallan)
{
    TipoOrdenante o = Ordenante();
    o.strNombre = QString(37, u'N');
    const std::string d = NoCabe([&] { Cabecera(o, kHoy, kHoy, QStringLiteral("0"), {}); });
    EXPECT_NE(d.find("Ordenante"), std::string::npos) << d;
    EXPECT_NE(d.find("Nombre"), std::string::npos) << d;
    o = Ordenante();
    // With the number cleared the street may hold 36 characters, so 37 is one too many; with a
    // number it would be cut instead.
    o.strNumero.clear();
    o.strPlaza = QString(37, u'P');
    EXPECT_NE(NoCabe([&] { Cabecera(o, kHoy, kHoy, QStringLiteral("0"), {}); }).find("Plaza"), std::string::npos);
    o = Ordenante();
    o.strSufijo = QStringLiteral("0007");
    EXPECT_NE(NoCabe([&] { Cabecera(o, kHoy, kHoy, QStringLiteral("0"), {}); }).find("Sufijo"), std::string::npos);
    o = Ordenante();
    o.strDomicilioRepresentante = QString(37, u'D');
    EXPECT_NE(NoCabe([&] { Cabecera(o, kHoy, kHoy, QStringLiteral("0"), {}); }).find("DomicilioRepresentante"),
              std::string::npos);
}

// ---------------------------------------------------------------- records 04, 08, 09

TEST(CabeceraTipo, ReferenciasOPalabraYOficinaSegunTipo)
{
    // Type 1 writes Referencia12 in positions 32-43 and Referencia16 in 44-59; types 2 and 3 write
    // TRANSFERENCIAS plus the given office; types 6 and 7 write CHEQUES with no office.
    TipoRemesa r = Remesa("1");
    r.strReferencia12 = QStringLiteral("REF12");
    r.strReferencia16 = QStringLiteral("REFERENCIA16");
    const TipoOrdenante o = Ordenante();
    EXPECT_EQ(CabeceraTipo(o, r, Nacional(), {}, {}, kCtx).toStdString(),
              "0456B12345678000               REF12       REFERENCIA16                 ");
    EXPECT_EQ(CabeceraTipo(o, Remesa("2"), Transfronteriza(), QStringLiteral("1234"), {}, kCtx).toStdString(),
              "0460B12345678000               TRANSFERENCIAS1234                       ");
    EXPECT_EQ(CabeceraTipo(o, Remesa("6"), Transfronteriza(), {}, {}, kCtx).toStdString(),
              "0460B12345678000               CHEQUES                                  ");
    EXPECT_EQ(CabeceraTipo(o, Remesa("3"), Especial(), QStringLiteral("0001"), {}, kCtx).toStdString(),
              "0461B12345678000               TRANSFERENCIAS0001                       ");
    EXPECT_EQ(CabeceraTipo(o, Remesa("7"), Especial(), {}, {}, kCtx).toStdString(),
              "0461B12345678000               CHEQUES                                  ");
    r.strReferencia12 = QStringLiteral("REFERENCIA-13");
    // A zero order number in the context still lets the error name the remittance and the field.
    const std::string d = NoCabe([&] { CabeceraTipo(o, r, Nacional(), {}, {}, {r.strDescripcion, 0}); });
    EXPECT_NE(d.find("Remesa junio"), std::string::npos) << d;
    EXPECT_NE(d.find("Referencia12"), std::string::npos) << d;
}

TEST(Pies, ImportesYCuentasRellenosConCeros)
{
    const TipoOrdenante o = Ordenante();
    // The amount takes 12 zero-filled digits from position 32, the order count 8 from 44 and the
    // record count 10 from 52; 1234567 becomes 000001234567.
    EXPECT_EQ(Pie(o, Nacional(), 0, 0, 2, {}, kCtx).toStdString(),
              "0856B12345678000               000000000000000000000000000002           ");
    EXPECT_EQ(Pie(o, Transfronteriza(), 1234567, 3, 11, {}, kCtx).toStdString(),
              "0860B12345678000               000001234567000000030000000011           ");
    // The global footer uses record 09 with operation 62 but the same three numeric fields.
    EXPECT_EQ(PieGlobal(o, 1234567, 3, 17, {}).toStdString(),
              "0962B12345678000               000001234567000000030000000017           ");
}

TEST(Pies, ImporteOCuentaQueNoCabeONegativoFalla)
{
    const TipoOrdenante o = Ordenante();
    // Each field is rejected from the first value that needs one more digit (10^12, 10^8, 10^10),
    // and a negative amount is rejected on its own.
    EXPECT_NE(NoCabe([&] { Pie(o, Nacional(), 1000000000000, 2, 4, {}, kCtx); }).find("Importe"), std::string::npos);
    EXPECT_NE(NoCabe([&] { Pie(o, Nacional(), -500, 2, 4, {}, kCtx); }).find("negativo"), std::string::npos);
    EXPECT_NE(NoCabe([&] { Pie(o, Nacional(), 5, 100000000, 4, {}, kCtx); }).find("Ordenes"), std::string::npos);
    EXPECT_NE(NoCabe([&] { PieGlobal(o, 5, 1, 10000000000, {}); }).find("Registros"), std::string::npos);
    // The largest values that fit fill all three fields with nines.
    EXPECT_EQ(Pie(o, Nacional(), 999999999999, 99999999, 9999999999, {}, kCtx).toStdString(),
              "0856B12345678000               999999999999999999999999999999           ");
}

// ---------------------------------------------------------------- records 06

struct Orden {
    // Order and beneficiary data that Detalle receives together.
    TipoOrden o;
    TipoBenef b;
    // A negative amount is stored as its absolute value with sign "-", so Orden(-1250) gives
    // amount 1250 and sign "-"; the default key fills positions 17-28 of each 06 record.
    Orden(qint64 centimos, const char *clave = "12345678Z")
    {
        o.curImporte = centimos < 0 ? -centimos : centimos;
        o.strSigno = centimos < 0 ? QStringLiteral("-") : QStringLiteral("+");
        b.strClaveBen = QString::fromLatin1(clave);
    }
};

// Defaults to the entity 0999 payer and an empty filter table, so tests change only the order,
// type and scope.
QStringList Detalle06(const Orden &d, const char *tipo, const QString &ambito, const QString &descPais = {},
                      const TipoOrdenante &o = Ordenante(), const TablaFiltro &f = {})
{
    return Detalle(o, Remesa(tipo), d.o, d.b, ambito, descPais, f, kCtx);
}

void CuentaNacional(Orden &d, const QString &cuenta)
{
    // The split the loader makes of a 20-digit or 24-character account.
    const int desde = cuenta.size() == 24 ? 4 : 0;
    // Any other length leaves all four account fields empty.
    if (cuenta.size() == 20 || cuenta.size() == 24) {
        d.b.strEntidadCta = cuenta.mid(desde, 4);
        d.b.strOficinaCta = cuenta.mid(desde + 4, 4);
        d.b.strDCCta = cuenta.mid(desde + 8, 2);
        d.b.strNumeroCta = cuenta.mid(desde + 10, 10);
    }
}

TEST(Detalle, TransferenciaNacionalSoloNombreYCuenta)
{
    // Both account forms must produce the same lines, because the IBAN prefix is dropped before
    // the split.
    for (const char *cuenta : {"ES9100491500051234567891", "00491500051234567891"}) {
        Orden d(12345);
        CuentaNacional(d, QString::fromLatin1(cuenta));
        d.o.strGastos = QStringLiteral("1");
        d.b.strAbonoDirectoCta = QStringLiteral("1");
        d.b.strNombreBen = QStringLiteral("JUAN");
        Iguales(Detalle06(d, "1", Nacional()),
                {
                    "0656B1234567800012345678Z   01000000001234500491500051234567891191      ",
                    "0656B1234567800012345678Z   011JUAN                                     ",
                });
    }
    Orden d(12345);
    d.o.strGastos = QStringLiteral("1");
    d.b.strAbonoDirectoCta = QStringLiteral("1");
    // Without CuentaNacional no account field is set, so only blanks lie between the amount and
    // the trailing codes.
    EXPECT_EQ(Detalle06(d, "1", Nacional())[0].toStdString(),
              "0656B1234567800012345678Z   010000000012345                    191      ")
        << "an account of neither 20 nor 24 characters leaves 44-63 blank";
}

TEST(Detalle, ChequePagareYNomina)
{
    Orden cheque(10000);
    // Type 5 uses operation 57, cuts the 43-character name to 36, and puts the cheque date 150708
    // in the last six positions of 011.
    cheque.o.strGastos = QStringLiteral("2"); // cheques always say "1"
    cheque.o.datFechaTalon = QDate(2008, 7, 15);
    cheque.b.strNombreBen = QStringLiteral("NOMBRE LARGO DE UN BENEFICIARIO QUE NO CABE");
    Iguales(Detalle06(cheque, "5", Nacional()),
            {
                "0657B1234567800012345678Z   010000000010000                    19+      ",
                "0657B1234567800012345678Z   011NOMBRE LARGO DE UN BENEFICIARIO QUE150708",
            });

    // Type 8 uses operation 58, accepts the "-" sign, writes the due date 300708 at the end of
    // 010, and trims "  ANA " to ANA.
    Orden pagare(-1250);
    pagare.o.datFechaVto = QDate(2008, 7, 30);
    pagare.b.strNombreBen = QStringLiteral("  ANA ");
    Iguales(Detalle06(pagare, "8", Nacional()),
            {
                "0658B1234567800012345678Z   010000000001250                    19-300708",
                "0658B1234567800012345678Z   011ANA                                      ",
            });

    Orden nomina(200000);
    CuentaNacional(nomina, QStringLiteral("21000418450200051332"));
    nomina.b.strNombreBen = QStringLiteral("ANA");
    // A payroll order of type 4 shares operation 56 with type 1 transfers, but its trailing codes
    // differ because neither charges nor direct credit are set.
    Iguales(Detalle06(nomina, "4", Nacional()),
            {
                "0656B1234567800012345678Z   01000000020000021000418450200051332 1       ",
                "0656B1234567800012345678Z   011ANA                                      ",
            });
}

TEST(Detalle, TransfronterizosChequeYTransferencia)
{
    Orden cheque(50000, "X1234567");
    cheque.o.strGastos = QStringLiteral("2");
    cheque.b.strPaisBen = QStringLiteral("FR");
    cheque.b.strNombreBen = QStringLiteral("PIERRE");
    // A cross-border cheque leaves the account in 033 blank, writes amount, charges 2 and country
    // FR in 034, and adds a 039 with the country description.
    Iguales(Detalle06(cheque, "6", Transfronteriza(), QStringLiteral("FRANCIA")),
            {
                "0660B12345678000X1234567    033                                  7      ",
                "0660B12345678000X1234567    0340000000500002FR                          ",
                "0660B12345678000X1234567    035PIERRE                                   ",
                "0660B12345678000X1234567    039FRANCIA                                  ",
            });

    Orden t(50000, "X1234567");
    t.o.strGastos = QStringLiteral("3");
    t.b.strIbanCta = QStringLiteral("DE89");
    t.b.strBbanCta = QStringLiteral("370400440532013000");
    t.b.strIsoCta = QStringLiteral("DE");
    t.b.strSwiftCta = QStringLiteral("COBADEFFXXX");
    t.b.strNombreBen = QStringLiteral("HANS");
    // With no beneficiary country a transfer stops at 035; 033 holds IBAN prefix plus BBAN, and
    // 034 holds amount, charges 3, ISO code and BIC.
    Iguales(Detalle06(t, "2", Transfronteriza()),
            {
                "0660B12345678000X1234567    033DE89370400440532013000            7      ",
                "0660B12345678000X1234567    0340000000500003DE      COBADEFFXXX         ",
                "0660B12345678000X1234567    035HANS                                     ",
            });

    t.b.strPaisBen = QStringLiteral("QQ");
    EXPECT_EQ(Detalle06(t, "2", Transfronteriza(), QString()).last().toStdString(),
              "0660B12345678000X1234567    039                                         ")
        << "a country the table lacks still writes its 039";
}

TEST(Detalle, EspecialConConceptoYMercancias)
{
    Orden d(700000, "X1234567");
    d.o.strGastos = QStringLiteral("1");
    d.o.strConceptoPagoExterior = QStringLiteral("PAGO DE SERVICIOS DE JUNIO");
    d.o.strIndicadorEstado = QStringLiteral("01");
    d.o.strCodigoEstadistico = QStringLiteral("123456");
    d.o.strPaisMercancia = QStringLiteral("FR");
    d.b.strIbanCta = QStringLiteral("FR76");
    d.b.strBbanCta = QStringLiteral("30006000011234567890189");
    d.b.strIsoCta = QStringLiteral("FR");
    d.b.strSwiftCta = QStringLiteral("BNPAFRPPXXX");
    d.b.strNombreBen = QStringLiteral("SOCIETE");
    // Special payments use records 043-045 for account, amount and name, 053 and 054 for the
    // concept, and 055 for indicator 01, code 123456 and country FR joined without gaps.
    Iguales(Detalle06(d, "3", Especial()),
            {
                "0661B12345678000X1234567    043FR7630006000011234567890189       7      ",
                "0661B12345678000X1234567    0440000007000001FR      BNPAFRPPXXX         ",
                "0661B12345678000X1234567    045SOCIETE                                  ",
                "0661B12345678000X1234567    053PAGO DE SERVICIOS DE JUNIO               ",
                "0661B12345678000X1234567    054.                                        ",
                "0661B12345678000X1234567    05501123456FR                               ",
            });

    struct Caso {
        const char *concepto, *r054;
    };
    // Each concept length fixes what 054 must hold; only the 054 line is compared.
    const Caso casos[] = {
        {"PAGO DE SERVICIOS DE JUNIOX", "0661B12345678000X1234567    054                                         "},
        {"PAGO DE SERVICIOS DE JUNIO DE 2008X",
         "0661B12345678000X1234567    054                                         "},
        {"PAGO DE SERVICIOS DE JUNIO DE 2008X. FACTURA 12345",
         "0661B12345678000X1234567    054. FACTURA 12345                          "},
    };
    for (const Caso &c : casos) {
        d.o.strConceptoPagoExterior = QString::fromLatin1(c.concepto);
        EXPECT_EQ(Detalle06(d, "3", Especial())[4].toStdString(), c.r054) << c.concepto;
    }
}

TEST(Detalle, NacionalCompletoConTelefonoYCorreoDeLaEntidad0999)
{
    Orden d(12345);
    CuentaNacional(d, QStringLiteral("ES9100491500051234567891"));
    d.o.strGastos = QStringLiteral("3");
    d.o.strObservaciones = QStringLiteral("FACTURAS DE MAYO Y JUNIO DEL AÑO 2008, PAGO");
    d.o.strReferencia12 = QStringLiteral("REF-A");
    d.o.strReferencia16 = QStringLiteral("FRA-2008-1");
    d.b.strAbonoDirectoCta = QStringLiteral("2");
    d.b.strNombreBen = QStringLiteral("JUAN PEREZ GARCIA");
    d.b.strDomicilioBen = QStringLiteral("CALLE DE LOS PEREGRINOS DE SANTIAGO 7B");
    d.b.strCodPostalBen = QStringLiteral("28013");
    d.b.strLocalidadBen = QStringLiteral("MADRID");
    d.b.strProvinciaBen = QStringLiteral("Madrid");
    d.b.strIdentificacionBen = QStringLiteral("PASAPORTE X123");
    d.b.strTelefonoBen = QStringLiteral("612345678");
    d.b.strEmailBen = QStringLiteral("juan.perez.garcia@ejemplo.com.es");
    // For entity 0999 the address splits into 012 and 013 at 36 characters, the observations into
    // 016 and 017, and the e-mail into 020 (after a blank and the telephone) and 021.
    Iguales(Detalle06(d, "1", Nacional()),
            {
                "0656B1234567800012345678Z   01000000001234500491500051234567891392      ",
                "0656B1234567800012345678Z   011JUAN PEREZ GARCIA                        ",
                "0656B1234567800012345678Z   012CALLE DE LOS PEREGRINOS DE SANTIAGO      ",
                "0656B1234567800012345678Z   0137B                                       ",
                "0656B1234567800012345678Z   01428013MADRID                              ",
                "0656B1234567800012345678Z   015Madrid                                   ",
                "0656B1234567800012345678Z   016FACTURAS DE MAYO Y JUNIO DEL AÑO 200     ",
                "0656B1234567800012345678Z   0178, PAGO                                  ",
                "0656B1234567800012345678Z   018         FRA-2008-1   PASAPORTE X123     ",
                "0656B1234567800012345678Z   019REF-A       FRA-2008-1                   ",
                "0656B1234567800012345678Z   020 612345678juan.perez.garcia@ejemplo.     ",
                "0656B1234567800012345678Z   021com.es                                   ",
            });

    // Another entity: references, telephone and e-mail stay out.
    TipoOrdenante otra = Ordenante();
    otra.strEntidad = QStringLiteral("0049");
    // The same order gives three fewer records than the twelve above.
    EXPECT_EQ(Detalle06(d, "1", Nacional(), {}, otra).size(), 9);

    // A cross-border order keeps 36 e-mail characters in its 020.
    Orden t(100, "X1234567");
    t.b.strEmailBen = d.b.strEmailBen;
    EXPECT_EQ(Detalle06(t, "2", Transfronteriza()).last().toStdString(),
              "0660B12345678000X1234567    020juan.perez.garcia@ejemplo.com.es         ");
}

TEST(Detalle, Registro018YTelefonoSinCorreo)
{
    Orden d(100);
    // At 15 characters the reference is left out, so 018 exists only if an identification is
    // present.
    d.o.strReferencia16 = QStringLiteral("FACTURA-2008-01"); // 15: too long for 018
    const QStringList sin = Detalle06(d, "1", Nacional(), {}, [] {
        TipoOrdenante o = Ordenante();
        o.strEntidad = QStringLiteral("0049");
        return o;
    }());
    EXPECT_EQ(sin.size(), 2) << "no 018 without identification";
    d.b.strIdentificacionBen = QStringLiteral("DNI");
    // The entity 0999 payer and the identification bring back 018, with the reference area blank
    // and DNI written.
    EXPECT_EQ(Detalle06(d, "1", Nacional())[2].toStdString(),
              "0656B1234567800012345678Z   018                      DNI                ");

    Orden t(100);
    t.b.strTelefonoBen = QStringLiteral("612345678");
    // A telephone alone still produces a 020, with the e-mail area blank.
    EXPECT_EQ(Detalle06(t, "1", Nacional()).last().toStdString(),
              "0656B1234567800012345678Z   020 612345678                               ");
}

TEST(Detalle, LoQueNoCabeOLlevariaSignoFalla)
{
    struct Caso {
        const char *nombre, *tipo, *campo;
        std::function<void(Orden &)> preparar;
    };
    // Each case breaks one limit (too long, or a sign the type does not allow), and the error must
    // name the remittance, order 41 and the field.
    const Caso casos[] = {
        {"e-mail de 70 en nacional", "1", "Email", [](Orden &d) { d.b.strEmailBen = QString(70, u'e'); }},
        {"e-mail de 73 en transfronteriza", "2", "Email", [](Orden &d) { d.b.strEmailBen = QString(73, u'e'); }},
        {"clave de 13", "1", "CifBeneficiario", [](Orden &d) { d.b.strClaveBen = QStringLiteral("1234567890123"); }},
        {"transferencia negativa", "1", "Importe", [](Orden &d) { d.o.strSigno = QStringLiteral("-"); }},
        {"cheque transfronterizo negativo", "6", "Importe", [](Orden &d) { d.o.strSigno = QStringLiteral("-"); }},
        {"importe de 13 cifras", "5", "Importe", [](Orden &d) { d.o.curImporte = 1000000000000; }},
        {"BIC de 12", "2", "Swift", [](Orden &d) { d.b.strSwiftCta = QStringLiteral("COBADEFFXXXX"); }},
        {"codigo postal de 6", "1", "CodPostal", [](Orden &d) { d.b.strCodPostalBen = QStringLiteral("280130"); }},
        {"telefono de 11", "1", "Telefono", [](Orden &d) { d.b.strTelefonoBen = QStringLiteral("61234567890"); }},
        {"codigo estadistico de 7", "3", "CodigoEstadistico",
         [](Orden &d) { d.o.strCodigoEstadistico = QStringLiteral("1234567"); }},
        {"cuenta de 35", "2", "Cuenta", [](Orden &d) { d.b.strBbanCta = QString(31, u'1'); }},
        {"nombre de 37", "1", "Nombre", [](Orden &d) { d.b.strNombreBen = QString(37, u'N'); }},
        {"direccion de 73", "1", "Direccion", [](Orden &d) { d.b.strDomicilioBen = QString(73, u'D'); }},
        {"observaciones de 73", "2", "Observaciones",
         [](Orden &d) { d.o.strObservaciones = QString(73, u'O'); }},
        {"identificacion de 19", "4", "Identificacion",
         [](Orden &d) { d.b.strIdentificacionBen = QString(19, u'I'); }},
        {"gastos de 2", "1", "Gastos", [](Orden &d) { d.o.strGastos = QStringLiteral("12"); }},
        {"referencia 12 de 13", "1", "Referencia12", [](Orden &d) { d.o.strReferencia12 = QString(13, u'R'); }},
    };
    for (const Caso &c : casos) {
        Orden d(100);
        c.preparar(d);
        const QString tipo = QString::fromLatin1(c.tipo);
        // Picks the scope from the type with the same grouping as the export order: 1, 4, 5 and 8,
        // then 2 and 6, then the rest.
        const QString ambito = tipo == "1" || tipo == "4" || tipo == "5" || tipo == "8" ? Nacional()
                             : tipo == "2" || tipo == "6"                              ? Transfronteriza()
                                                                                       : Especial();
        const std::string desc = NoCabe([&] { Detalle06(d, c.tipo, ambito); });
        EXPECT_NE(desc.find("Remesa junio"), std::string::npos) << c.nombre << ": " << desc;
        EXPECT_NE(desc.find("orden 41"), std::string::npos) << c.nombre << ": " << desc;
        EXPECT_NE(desc.find(c.campo), std::string::npos) << c.nombre << ": " << desc;
    }
    // A negative cheque or promissory note carries its sign.
    Orden pagare(-100);
    // A negative type 8 order gives its two usual records instead of an error, unlike the transfer
    // and cross-border cheque cases above.
    EXPECT_EQ(Detalle06(pagare, "8", Nacional()).size(), 2);
}

} // namespace
