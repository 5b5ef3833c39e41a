// The checks of an imported beneficiary by the payment's product type: the incidents, the
// answer, the order's state and the fields they repair.
#include "ComunBeneficiarios.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using BeneficiarioComprobacionTest = PruebaBeneficiarios;

// Each row of casos starts its own set-up: preparar stores data, cambio edits a complete
// beneficiary, the product type goes into the remittance, and then ComprobarTypeBenef(false) runs.
// The row then compares the answer, the incident codes, the state and five fields. The row's name
// goes into each failure message.
TEST_F(BeneficiarioComprobacionTest, EachProductTypeWithItsRules)
{
    // For the rows that store nothing.
    const auto nada = [] {};
    // The stored beneficiary of the key with a postal code that is not Spanish.
    const auto guardadoConChequeExterior = [] {
        // The rows using this expect 44 and 69 and an emptied country, where the same edit without
        // it gives only 44 and "ES".
        Orden(Guardado(QStringLiteral("12345678Z"), QStringLiteral("2801")), QStringLiteral("6"), 1);
    };
    // The codes are compared in order, repeats included ("the same in Spain" expects 44 twice);
    // the key is compared trimmed, the other fields exactly.
    const struct {
        const char *nombre;
        const char *tipo;
        // Applied after Completo, so each row states only how it differs from the complete
        // beneficiary.
        std::function<void(TipoBenef &)> cambio;
        // Runs after Tablas() and before the CExportImport is built.
        std::function<void()> preparar;
        std::initializer_list<int> codigos;
        // False only in the blank-key row and the two rows without a product type.
        bool respuesta;
        qint16 estado;
        // Fields after the checks.
        const char *clave;
        const char *cp;
        const char *pais;
        const char *email;
        const char *telefono;
    } casos[] = {
        {"complete national transfer", "1", [](TipoBenef &) {}, nada, {}, true, 1, "12345678Z", "28001", "",
         "ana@example.es", "915550000"},
        {"NIF in lower case", "1", [](TipoBenef &b) { b.strClaveBen = QStringLiteral("12345678z"); }, nada, {}, true, 1,
         "12345678Z", "28001", "", "ana@example.es", "915550000"},
        {"CIF in lower case", "1", [](TipoBenef &b) { b.strClaveBen = QStringLiteral("b12345674"); }, nada, {}, true,
         1, "B12345674", "28001", "", "ana@example.es", "915550000"},
        {"other key as read", "1", [](TipoBenef &b) { b.strClaveBen = QStringLiteral("abc-1"); }, nada, {}, true, 1,
         "abc-1", "28001", "", "ana@example.es", "915550000"},
        {"blank key and name", "1",
         [](TipoBenef &b) {
             // A key of two blanks is compared as "" after trimming; the row expects 20, 21 and
             // state 0.
             b.strClaveBen = QStringLiteral("  ");
             b.strNombreBen.clear();
         },
         nada, {20, 21}, false, 0, "", "28001", "", "ana@example.es", "915550000"},
        {"national cheque, postal code with a letter", "5",
         [](TipoBenef &b) { b.strCodPostalBen = QStringLiteral("28A01"); }, nada, {44}, true, 0, "12345678Z", "", "",
         "ana@example.es", "915550000"},
        // The cheque rule, then the Spanish one, each on its own.
        {"the same in Spain", "5",
         [](TipoBenef &b) {
             // Compared with the previous row, "España" adds a second 44 and becomes "ES".
             b.strCodPostalBen = QStringLiteral("28A01");
             b.strPaisBen = QStringLiteral("España");
         },
         nada, {44, 44}, true, 0, "12345678Z", "", "ES", "ana@example.es", "915550000"},
        {"national cheque without address", "5", [](TipoBenef &b) { b.strDomicilioBen = QStringLiteral(" "); }, nada,
         {22}, true, 0, "12345678Z", "28001", "", "ana@example.es", "915550000"},
        {"promissory note without postal code, province and town", "8",
         [](TipoBenef &b) {
             // Three blank fields give three codes in field order and state 0, while the answer
             // stays true.
             b.strCodPostalBen.clear();
             b.strProvinciaBen.clear();
             b.strLocalidadBen = QStringLiteral(" ");
         },
         nada, {23, 24, 25}, true, 0, "12345678Z", "", "", "ana@example.es", "915550000"},
        {"cross-border cheque, listed ISO code wins over the description", "6",
         [](TipoBenef &b) {
             // The listed code "FR" ends up in strPaisBen and the description is dropped.
             b.strIsoPaisBen = QStringLiteral("FR");
             b.strPaisBen = QStringLiteral("Alemania");
         },
         nada, {}, true, 1, "12345678Z", "28001", "FR", "ana@example.es", "915550000"},
        {"cross-border cheque, unlisted ISO code: the description", "6",
         [](TipoBenef &b) {
             // With the unlisted "XX", the description is looked up instead and becomes "DE".
             b.strIsoPaisBen = QStringLiteral("XX");
             b.strPaisBen = QStringLiteral("Alemania");
         },
         nada, {}, true, 1, "12345678Z", "28001", "DE", "ana@example.es", "915550000"},
        {"cross-border cheque without any country: no later country step", "6",
         [](TipoBenef &b) {
             // The blank country stays " ", the short postal code "2801" is kept, and the row gets
             // 64 and state 0.
             b.strPaisBen = QStringLiteral(" ");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         nada, {64}, true, 0, "12345678Z", "2801", " ", "ana@example.es", "915550000"},
        {"special cheque, country the table lacks", "7",
         [](TipoBenef &b) { b.strPaisBen = QStringLiteral("ESPAÑA"); },
         [] { gConexion().Execute(QStringLiteral("DELETE FROM Paises WHERE PaisSwf = 'ES'")); }, {65}, true, 0,
         "12345678Z", "28001", "", "ana@example.es", "915550000"},
        // Descriptions compare without regard to case, as the countries file gives them.
        {"special cheque, description in upper case", "7",
         [](TipoBenef &b) { b.strPaisBen = QStringLiteral("ESPAÑA"); },
         nada, {}, true, 1, "12345678Z", "28001", "ES", "ana@example.es", "915550000"},
        {"cross-border cheque in Spain, short postal code", "6",
         [](TipoBenef &b) {
             // A cheque with the short postal code gets 44, an emptied postal code and state 0.
             b.strIsoPaisBen = QStringLiteral("ES");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         nada, {44}, true, 0, "12345678Z", "", "ES", "ana@example.es", "915550000"},
        {"the same, stored with a bad postal code and a live cross-border cheque", "6",
         [](TipoBenef &b) {
             b.strIsoPaisBen = QStringLiteral("ES");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         guardadoConChequeExterior, {44, 69}, true, 0, "12345678Z", "", "", "ana@example.es", "915550000"},
        {"national transfer in Spain, short postal code", "1",
         [](TipoBenef &b) {
             // The transfer gets the same 44 and emptied postal code as the cheque above, but
             // keeps state 1.
             b.strPaisBen = QStringLiteral("España");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         nada, {44}, true, 1, "12345678Z", "", "ES", "ana@example.es", "915550000"},
        {"the same, stored with a bad postal code and a live cross-border cheque", "1",
         [](TipoBenef &b) {
             b.strPaisBen = QStringLiteral("España");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         guardadoConChequeExterior, {44, 69}, true, 1, "12345678Z", "", "", "ana@example.es", "915550000"},
        {"cross-border transfer, nothing stored posted to the address", "2",
         [](TipoBenef &b) {
             // With nothing stored, the cross-border transfer keeps "2801" and raises no code.
             b.strPaisBen = QStringLiteral("España");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         nada, {}, true, 1, "12345678Z", "2801", "ES", "ana@example.es", "915550000"},
        {"cross-border transfer, stored with live national cheques", "2",
         [](TipoBenef &b) {
             // A stored order of type "5" empties the postal code and raises 44.
             b.strPaisBen = QStringLiteral("España");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         [] { Orden(Guardado(QStringLiteral("12345678Z"), QStringLiteral("28001")), QStringLiteral("5"), 1); }, {44},
         true, 1, "12345678Z", "", "ES", "ana@example.es", "915550000"},
        {"special transfer, nothing stored posted to the address", "3",
         [](TipoBenef &b) {
             b.strPaisBen = QStringLiteral("España");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         nada, {}, true, 1, "12345678Z", "2801", "ES", "ana@example.es", "915550000"},
        {"special transfer, stored with an account without direct credit", "3",
         [](TipoBenef &b) {
             // Here a stored account given "2" empties the postal code and raises 44, where
             // nothing stored keeps it.
             b.strPaisBen = QStringLiteral("España");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         [] {
             CuentaGuardada(Guardado(QStringLiteral("12345678Z"), QStringLiteral("28001")),
                            QStringLiteral("ES7212345678080000012345"), QStringLiteral("2"));
         },
         {44}, true, 1, "12345678Z", "", "ES", "ana@example.es", "915550000"},
        {"cross-border transfer, stored with erroneous cheques only", "2",
         [](TipoBenef &b) {
             // The same stored order with 3 instead of 1 as Orden's last argument changes nothing:
             // no code, and "2801" is kept.
             b.strPaisBen = QStringLiteral("España");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         [] { Orden(Guardado(QStringLiteral("12345678Z"), QStringLiteral("28001")), QStringLiteral("5"), 3); }, {},
         true, 1, "12345678Z", "2801", "ES", "ana@example.es", "915550000"},
        {"country given by code, not by description", "1", [](TipoBenef &b) { b.strPaisBen = QStringLiteral("ES"); },
         nada, {}, true, 1, "12345678Z", "28001", "", "ana@example.es", "915550000"},
        {"e-mail without a dot", "1", [](TipoBenef &b) { b.strEmailBen = QStringLiteral("ana@example"); }, nada, {46},
         true, 1, "12345678Z", "28001", "", "", "915550000"},
        {"telephone with a dash", "1", [](TipoBenef &b) { b.strTelefonoBen = QStringLiteral("91-555"); }, nada, {45},
         true, 1, "12345678Z", "28001", "", "ana@example.es", ""},
        {"telephone with blanks around", "1", [](TipoBenef &b) { b.strTelefonoBen = QStringLiteral(" 915 "); }, nada,
         {}, true, 1, "12345678Z", "28001", "", "ana@example.es", " 915 "},
        // The international form keeps its leading "+"; a "+" anywhere else is no number.
        {"telephone in the international form", "1",
         [](TipoBenef &b) { b.strTelefonoBen = QStringLiteral("+341234567"); }, nada, {}, true, 1, "12345678Z",
         "28001", "", "ana@example.es", "+341234567"},
        {"telephone of a plus sign alone", "1", [](TipoBenef &b) { b.strTelefonoBen = QStringLiteral("+"); }, nada,
         {45}, true, 1, "12345678Z", "28001", "", "ana@example.es", ""},
        {"telephone with a plus inside", "1", [](TipoBenef &b) { b.strTelefonoBen = QStringLiteral("34+1234567"); },
         nada, {45}, true, 1, "12345678Z", "28001", "", "ana@example.es", ""},
        {"telephone with two plus signs", "1", [](TipoBenef &b) { b.strTelefonoBen = QStringLiteral("++34123"); },
         nada, {45}, true, 1, "12345678Z", "28001", "", "ana@example.es", ""},
        {"no product type: steps up to the cheques, then not stored", "",
         [](TipoBenef &b) {
             // Without a type, the answer is false with state 1 and no code: "España", the e-mail
             // without a dot and "2801" all stay as read.
             b.strPaisBen = QStringLiteral("España");
             b.strEmailBen = QStringLiteral("ana@example");
             b.strCodPostalBen = QStringLiteral("2801");
         },
         nada, {}, false, 1, "12345678Z", "2801", "España", "ana@example", "915550000"},
        {"no product type and no name", "", [](TipoBenef &b) { b.strNombreBen.clear(); }, nada, {21}, false, 0,
         "12345678Z", "28001", "", "ana@example.es", "915550000"},
    };
    for (const auto &c : casos) {
        // Runs first in every row, before preparar's stores and deletions.
        Tablas();
        c.preparar();
        // A new object per row, so no incidents carry over from one row to the next.
        CExportImport e(&ventana);
        Completo(e.Benef());
        c.cambio(e.Benef());
        e.Remesa().strTipoProducto = QString::fromLatin1(c.tipo);
        // Every row expects 0 or 1, so each case shows the state the checks wrote over this 7.
        e.Orden().intEstado = 7;
        EXPECT_EQ(e.ComprobarTypeBenef(false), c.respuesta) << c.nombre;
        // Codes are separated by "~"; SkipEmptyParts ignores a leading or trailing separator.
        EXPECT_EQ(e.Estado().mstrErrores.split(u'~', Qt::SkipEmptyParts), Incidencias(c.codigos)) << c.nombre;
        EXPECT_EQ(e.Orden().intEstado, c.estado) << c.nombre;
        // No row sets the run's error; incidents only repair a field or refuse the beneficiary.
        EXPECT_EQ(e.Estado().mintError, 0) << c.nombre;
        const TipoBenef &b = e.Benef();
        // Only the key is trimmed, so " 915 " and a country of " " are checked with their blanks.
        EXPECT_EQ(b.strClaveBen.trimmed(), QString::fromUtf8(c.clave)) << c.nombre;
        EXPECT_EQ(b.strCodPostalBen, QString::fromUtf8(c.cp)) << c.nombre;
        EXPECT_EQ(b.strPaisBen, QString::fromUtf8(c.pais)) << c.nombre;
        EXPECT_EQ(b.strEmailBen, QString::fromUtf8(c.email)) << c.nombre;
        EXPECT_EQ(b.strTelefonoBen, QString::fromUtf8(c.telefono)) << c.nombre;
    }
}

TEST_F(BeneficiarioComprobacionTest, TheBeneficiariesOnlyImportNumbersBeneficiaries)
{
    // With both counters at 1, the messages carry number 3.
    imp->Estado().mlngBeneficiariosImp = 1;
    imp->Estado().mlngBeneficiariosErroneos = 1;
    Completo(imp->Benef());
    imp->Benef().strNombreBen.clear();
    imp->Benef().strTelefonoBen = QStringLiteral("91-555");
    imp->Remesa().strTipoProducto = QStringLiteral("1");
    // False because the name is missing; both messages are recorded, the name first, then the
    // telephone.
    EXPECT_FALSE(imp->ComprobarTypeBenef(true));
    EXPECT_EQ(Pendientes(),
              QStringList({QStringLiteral("Error en el Beneficiario nº 3 - Falta el nombre del Beneficiario"),
                           QStringLiteral("Error en el Beneficiario nº 3 - Telefono del Beneficiario incorrecto, no se"
                                          " actualizará este campo ")}));
}

TEST_F(BeneficiarioComprobacionTest, AFailingLookupEndsTheRunInsteadOfAnswering)
{
    const struct {
        const char *nombre;
        const char *tipo;
        const char *tabla; // missing while the checks run
        bool caja;         // the lookup shows its failure in a box, and the run ends with 3146
    } casos[] = {
        {"countries of a cross-border cheque", "6", "Paises", false},
        {"stored cheques of a Spanish beneficiary", "2", "Ordenes", true},
    };
    for (const auto &c : casos) {
        CExportImport e(&ventana);
        Completo(e.Benef());
        // "FR" with "España" and "2801" reaches both lookups: type "6" reaches the countries and
        // type "2" reaches the stored orders.
        e.Benef().strIsoPaisBen = QStringLiteral("FR");
        e.Benef().strPaisBen = QStringLiteral("España");
        e.Benef().strCodPostalBen = QStringLiteral("2801");
        e.Remesa().strTipoProducto = QString::fromLatin1(c.tipo);
        // The answer is not checked here; SinTabla checks how the run ends.
        SinTabla(c.tabla, c.caja, [&] { e.ComprobarTypeBenef(false); }, c.nombre);
    }
}

} // namespace
