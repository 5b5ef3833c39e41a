// The checks of an imported beneficiary's account by its country and the payment's
// product type: the incidents, whether the account may be stored, the order's state and
// the BIC and direct-credit indicator they leave.
#include "ComunBeneficiarios.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using CuentaBeneficiarioComprobacionTest = PruebaBeneficiarios;

// The account as a cross-border or special transfer gives it: IBAN head and the rest.
void Texto(TipoBenef &b, const char *iso, const char *iban, const char *bban)
{
    // With the four parts and the indicator cleared, the ISO, IBAN head and BBAN are the only
    // account data, so the country alone decides which rules apply.
    SinPartes(b);
    b.strAbonoDirectoCta.clear();
    b.strIsoCta = QString::fromLatin1(iso);
    b.strIbanCta = QString::fromLatin1(iban);
    b.strBbanCta = QString::fromLatin1(bban);
}

// Each case starts from Completo with order state 1 and applies one change. It then checks the
// answer, the incidents in order, the order's state, and the indicator and BIC the checks leave.
TEST_F(CuentaBeneficiarioComprobacionTest, EachAccountKindWithItsRules)
{
    // ES72 is followed by the same account that Completo gives in parts; the tests treat ES72 as
    // its matching IBAN head.
    const auto espanola = [](TipoBenef &b) { Texto(b, "ES", "ES72", "12345678080000012345"); };
    // The tests treat this German account as valid, and DE22 with the same BBAN is the
    // wrong-check-digit case.
    const auto alemana = [](TipoBenef &b) { Texto(b, "DE", "DE21", "123456780000012345"); };
    const struct {
        const char *nombre;
        const char *tipo;
        std::function<void(TipoBenef &)> cambio;
        std::initializer_list<int> codigos;
        const char *oficina; // named by 66 and 67
        bool resultado;
        // This is the order's state after the check: 1 means it was left as set, and 0 means the
        // checks marked it erroneous.
        qint16 estado;
        const char *abono; // indicator after
        const char *swift; // BIC after
    } casos[] = {
        // National transfers and payroll: the account in four parts.
        {"national transfer", "1", [](TipoBenef &) {}, {}, "", true, 1, "1", ""},
        {"payroll with entity of 3 and office of 5", "4",
         [](TipoBenef &b) {
             // Both parts have the wrong length, so each raises its own 12, even though together
             // they still hold eight digits.
             b.strEntidadCta = QStringLiteral("123");
             b.strOficinaCta = QStringLiteral("45678");
         },
         {12, 12}, "", false, 0, "1", ""},
        {"wrong control digits", "1", [](TipoBenef &b) { b.strDCCta = QStringLiteral("09"); }, {12}, "", false, 0, "1",
         ""},
        {"every part wrong", "1",
         [](TipoBenef &b) {
             // Each of the four parts is wrong, the empty office included, so four 12s follow.
             b.strEntidadCta = QStringLiteral("12");
             b.strOficinaCta.clear();
             b.strDCCta = QStringLiteral("0");
             b.strNumeroCta = QStringLiteral("1");
         },
         {12, 12, 12, 12}, "", false, 0, "1", ""},
        {"no account at all", "1",
         [](TipoBenef &b) {
             // An entity that is only a space, with the rest empty, counts as no account: one 12,
             // not one per part.
             b.strEntidadCta = QStringLiteral(" ");
             b.strOficinaCta.clear();
             b.strDCCta.clear();
             b.strNumeroCta.clear();
         },
         {12}, "", false, 0, "1", ""},
        {"indicator blank", "1", [](TipoBenef &b) { b.strAbonoDirectoCta = QStringLiteral(" "); }, {52}, "", true, 0,
         "", ""},
        {"indicator missing", "1", [](TipoBenef &b) { b.strAbonoDirectoCta.clear(); }, {13}, "", true, 0, "", ""},
        {"indicator missing, no address: the indicator counts as direct credit", "1",
         [](TipoBenef &b) {
             // Without the indicator, the missing province raises no 16; 13 does not reject the
             // account, and the indicator stays empty.
             b.strAbonoDirectoCta.clear();
             b.strProvinciaBen.clear();
         },
         {13}, "", true, 0, "", ""},
        {"without direct credit, complete address", "1",
         [](TipoBenef &b) { b.strAbonoDirectoCta = QStringLiteral("2"); },
         {}, "", true, 1, "2", ""},
        {"without direct credit, no province and town", "1",
         [](TipoBenef &b) {
             // Indicator 2 with a blank province and no town raises 16 and 17. The account is
             // still accepted, but the indicator comes back as 1 and the order is marked.
             b.strAbonoDirectoCta = QStringLiteral("2");
             b.strProvinciaBen = QStringLiteral(" ");
             b.strLocalidadBen.clear();
         },
         {16, 17}, "", true, 0, "1", ""},
        {"without direct credit, no address at all", "4",
         [](TipoBenef &b) {
             // Payroll follows the same rule: with all four address fields empty, 14 to 17 come in
             // that order.
             b.strAbonoDirectoCta = QStringLiteral("2");
             b.strDomicilioBen.clear();
             b.strCodPostalBen.clear();
             b.strProvinciaBen.clear();
             b.strLocalidadBen.clear();
         },
         {14, 15, 16, 17}, "", true, 0, "1", ""},
        {"the bank's entity, office not in its list", "1",
         [](TipoBenef &b) {
             // Entity 0999 with office 1234, which Tablas does not list, gives only warning 66
             // naming the office, and the order keeps state 1. The tests treat 18 as the control
             // digits matching these parts.
             b.strEntidadCta = QStringLiteral("0999");
             b.strOficinaCta = QStringLiteral("1234");
             b.strDCCta = QStringLiteral("18");
         },
         {66}, "1234", true, 1, "1", ""},
        {"the bank's entity, listed office", "1",
         [](TipoBenef &b) {
             // Office 0001 is the one Tablas inserts, so there is no warning.
             b.strEntidadCta = QStringLiteral("0999");
             b.strOficinaCta = QStringLiteral("0001");
             b.strDCCta = QStringLiteral("78");
         },
         {}, "", true, 1, "1", ""},
        // Cross-border and special transfers to Spain: the 20 digits behind the IBAN head.
        {"cross-border transfer to Spain", "2", espanola, {}, "", true, 1, "1", ""},
        {"account of 19 digits", "2",
         [](TipoBenef &b) { Texto(b, "ES", "ES72", "1234567808000001234"); }, {12, 12}, "", false, 0, "1", ""},
        {"account of 5 digits", "3", [](TipoBenef &b) { Texto(b, "ES", "ES72", "12345"); }, {12, 12}, "", false, 0, "1",
         ""},
        {"IBAN head that does not match", "2", [](TipoBenef &b) { Texto(b, "ES", "ES00", "12345678080000012345"); },
         {18}, "", false, 0, "1", ""},
        {"IBAN head in lower case", "3", [](TipoBenef &b) { Texto(b, "ES", "es72", "12345678080000012345"); }, {}, "",
         true, 1, "1", ""},
        {"the bank's entity, office not in its list", "2",
         [](TipoBenef &b) { Texto(b, "ES", "ES39", "09991234180000012345"); }, {67}, "1234", true, 1, "1", ""},
        {"BIC of another country: dropped, account kept", "2",
         [&](TipoBenef &b) {
             // Characters 5 and 6 of this BIC are FR, which does not match ES: 48 follows, the BIC
             // is cleared and the order marked, but the account is kept.
             espanola(b);
             b.strSwiftCta = QStringLiteral("BNKAFRPP");
         },
         {48}, "", true, 0, "1", ""},
        {"BIC of 7: dropped, account kept", "3",
         [&](TipoBenef &b) {
             // Seven characters fail the length rule, so 47 follows and the BIC is cleared.
             espanola(b);
             b.strSwiftCta = QStringLiteral("BNKAESM");
         },
         {47}, "", true, 0, "1", ""},
        {"inactive BIC", "2",
         [&](TipoBenef &b) {
             // Eleven characters pass the length rule here. A 1 in position 8 raises 54, yet the
             // BIC is kept and the order stays at state 1.
             espanola(b);
             b.strSwiftCta = QStringLiteral("BNKAESM1XXX");
         },
         {54}, "", true, 1, "1", "BNKAESM1XXX"},
        // Accounts in the EU: a valid IBAN, the BIC optional.
        {"EU account without BIC", "2", alemana, {}, "", true, 1, "", ""},
        {"EU account with its BIC", "3",
         [&](TipoBenef &b) {
             // Characters 5 and 6 match DE, so the BIC is kept; unlike the Spanish cases, the
             // indicator stays empty.
             alemana(b);
             b.strSwiftCta = QStringLiteral("BNKADEFF");
         },
         {}, "", true, 1, "", "BNKADEFF"},
        {"EU account, wrong check digits", "2", [](TipoBenef &b) { Texto(b, "DE", "DE22", "123456780000012345"); },
         {18}, "", false, 0, "", ""},
        {"EU account without account text", "2", [](TipoBenef &b) { Texto(b, "FR", "", ""); }, {12}, "", false, 0, "",
         ""},
        {"EU account, BIC of 7", "2",
         [&](TipoBenef &b) {
             // For an EU account, a seven-character BIC rejects the account and is left in place,
             // unlike the Spanish case, which drops it.
             alemana(b);
             b.strSwiftCta = QStringLiteral("BNKADEF");
         },
         {47}, "", false, 0, "", "BNKADEF"},
        {"EU account, inactive BIC of another country", "2",
         [&](TipoBenef &b) {
             // Both rules fail, 48 comes before 54, and the account is rejected.
             alemana(b);
             b.strSwiftCta = QStringLiteral("BNKAFRP1");
         },
         {48, 54}, "", false, 0, "", "BNKAFRP1"},
        // Accounts elsewhere: any text, and a BIC.
        {"other country with its BIC", "2",
         [](TipoBenef &b) {
             // Outside the EU, any BBAN text is accepted when a BIC of the same country is given.
             Texto(b, "US", "US12", "3456789");
             b.strSwiftCta = QStringLiteral("BNKAUSNY");
         },
         {}, "", true, 1, "", "BNKAUSNY"},
        {"other country without BIC", "2", [](TipoBenef &b) { Texto(b, "US", "US12", "3456789"); }, {19}, "", false, 0,
         "", ""},
        {"other country without account or BIC", "3", [](TipoBenef &b) { Texto(b, "US", " ", ""); }, {12, 19}, "",
         false, 0, "", ""},
        {"other country, BIC of another", "2",
         [](TipoBenef &b) {
             // A German BIC on a US account raises 48 and rejects the account, with the BIC left
             // unchanged.
             Texto(b, "US", "US12", "3456789");
             b.strSwiftCta = QStringLiteral("BNKADEFF");
         },
         {48}, "", false, 0, "", "BNKADEFF"},
        // The account's country.
        {"country the table lacks", "2", [](TipoBenef &b) { Texto(b, "XX", "XX12", "3456789"); }, {11}, "", false, 0,
         "", ""},
        {"no country", "1", [](TipoBenef &b) { b.strIsoCta = QStringLiteral("  "); }, {10}, "", false, 0, "1", ""},
    };
    // A new engine per case keeps the incidents and state of one case from reaching the next.
    for (const auto &c : casos) {
        CExportImport e(&ventana);
        Completo(e.Benef());
        c.cambio(e.Benef());
        e.Remesa().strTipoProducto = QString::fromLatin1(c.tipo);
        // Starting at 1 makes any marking by the checks show as 0.
        e.Orden().intEstado = 1;
        // With false, incidents are numbered by document; the last value test shows the other
        // numbering.
        EXPECT_EQ(e.ComprobarTypeCuentaBenef(false), c.resultado) << c.nombre;
        EXPECT_EQ(e.Estado().mstrErrores.split(u'~', Qt::SkipEmptyParts),
                  Incidencias(c.codigos, QString::fromLatin1(c.oficina)))
            << c.nombre;
        EXPECT_EQ(e.Orden().intEstado, c.estado) << c.nombre;
        EXPECT_EQ(e.Benef().strAbonoDirectoCta, QString::fromLatin1(c.abono)) << c.nombre;
        EXPECT_EQ(e.Benef().strSwiftCta, QString::fromLatin1(c.swift)) << c.nombre;
    }
}

TEST_F(CuentaBeneficiarioComprobacionTest, AnErroneousOrderStaysErroneous)
{
    Completo(imp->Benef());
    imp->Remesa().strTipoProducto = QStringLiteral("1");
    // Completo passes every check, yet the order's state 0 is not raised back to 1.
    imp->Orden().intEstado = 0;
    EXPECT_TRUE(imp->ComprobarTypeCuentaBenef(false));
    EXPECT_EQ(imp->Orden().intEstado, 0);
}

TEST_F(CuentaBeneficiarioComprobacionTest, TheBeneficiariesOnlyImportNumbersBeneficiariesButNotEveryCode)
{
    // With true, incident 12 is numbered by beneficiary, one past mlngBeneficiariosImp, so 1 gives
    // "Beneficiario nº 2"; code 52 keeps the document numbering.
    imp->Estado().mlngBeneficiariosImp = 1;
    Completo(imp->Benef());
    // 09 instead of 08 raises 12, and indicator 3 raises 52.
    imp->Benef().strDCCta = QStringLiteral("09");
    imp->Benef().strAbonoDirectoCta = QStringLiteral("3");
    imp->Remesa().strTipoProducto = QStringLiteral("1");
    EXPECT_FALSE(imp->ComprobarTypeCuentaBenef(true));
    EXPECT_EQ(Pendientes(),
              QStringList({QStringLiteral("Error en el Beneficiario nº 2 - La Cuenta del Beneficiario no es válida."),
                           QStringLiteral("Error en el documento nº 1 - Abono Directo de la cuenta del Beneficiario"
                                          " erróneo.")}));
}

TEST_F(CuentaBeneficiarioComprobacionTest, AFailingLookupEndsTheRunInsteadOfAnswering)
{
    const struct {
        const char *nombre;
        const char *tipo;
        std::function<void(TipoBenef &)> cambio;
        const char *tabla; // missing while the checks run
        bool caja;         // the lookup shows its failure in a box, and the run ends with 3146
    } casos[] = {
        {"account type of an EU country", "2", [](TipoBenef &b) { Texto(b, "DE", "DE21", "123456780000012345"); },
         "Paises", true},
        {"the bank's offices", "1",
         [](TipoBenef &b) {
             // Entity 0999 makes the check consult the office list, which is the table removed in
             // this case.
             b.strEntidadCta = QStringLiteral("0999");
             b.strOficinaCta = QStringLiteral("1234");
             b.strDCCta = QStringLiteral("18");
         },
         "OficinasQX", false},
    };
    for (const auto &c : casos) {
        CExportImport e(&ventana);
        Completo(e.Benef());
        c.cambio(e.Benef());
        e.Remesa().strTipoProducto = QString::fromLatin1(c.tipo);
        // The engine's answer is ignored. SinTabla checks only that the call throws, and for
        // Paises also that it shows one box and ends with 3146.
        SinTabla(c.tabla, c.caja, [&] { e.ComprobarTypeCuentaBenef(false); }, c.nombre);
    }
}

} // namespace
