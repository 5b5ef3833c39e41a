// The order entry window's field rules without a window: the key rule of every box, the
// amount and statistical-code formats, the account type of a country code, what a change
// of account type empties, and the IBAN display.
#include "orderentry/PantallasOrdenes.h"
#include "orderentry/ReglasCampos.h"

#include "support/ImprimirQt.h"
#include "support/LocaleEspanol.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

using FiltrosTeclado::EstadoTexto;
using ReglasCampos::Reaccion;

namespace {

// One-letter aliases keep each key-rule row on a single line: N for no reaction, H to enable, M to
// mark.
const Reaccion N = Reaccion::Ninguna, H = Reaccion::Habilitar, M = Reaccion::Marcar;

// Spanish settings: "," is the decimal symbol and "." groups thousands.
class ConLocale : public ::testing::Test {
    // Held as a member so the Spanish settings last for each whole test of the fixture.
    LocaleEspanol mAnterior;
};

// ---------------------------------------------------------------- key rules

struct CasoTecla {
    const char *nombre;
    const char *caja;
    // Screen number passed in the context; some rules, such as the amount's minus sign, depend on
    // it.
    int pantalla;
    // Beneficiary country passed in the context; the postal-code rule depends on it.
    const char16_t *paisBeneficiario;
    const char16_t *texto;   // the box before the key, caret at its end
    // Key code typed; 8 is Backspace.
    int tecla;
    int esperada;            // the key the box takes (0: refused)
    const char16_t *textoDespues;
    Reaccion reaccion;
};

void PrintTo(const CasoTecla &c, std::ostream *os) { *os << c.nombre; }

class Teclas : public ConLocale, public ::testing::WithParamInterface<CasoTecla> {};

// Puts the row's text in the box with the caret at its end, filters the key, then checks the key
// taken, the reaction and the text afterwards. For example, "12,5" with '-' on screen 2 takes key
// 0 and leaves "-12,5".
TEST_P(Teclas, CadaCajaFiltraYMarcaSegunSuRegla)
{
    const CasoTecla &c = GetParam();
    EstadoTexto e;
    e.texto = QString::fromUtf16(c.texto);
    // Caret at the end: its position equals the text length.
    e.selStart = int(e.texto.size());
    const ReglasCampos::Contexto ctx{c.pantalla, QString::fromUtf16(c.paisBeneficiario)};
    const ReglasCampos::Tecla r = ReglasCampos::Filtrar(QString::fromLatin1(c.caja), e, c.tecla, ctx);
    EXPECT_EQ(r.tecla, c.esperada);
    EXPECT_EQ(r.reaccion, c.reaccion);
    EXPECT_EQ(e.texto, QString::fromUtf16(c.textoDespues));
}

// Each row lists name, box, screen, beneficiary country, text before, key, key taken (0 for
// refused), text after and reaction.
const CasoTecla kTeclas[] = {
    // Country codes: letters in upper case, everything from "A" to "z" passes, the rest
    // is refused; every key marks, but a blank in the account's country does not.
    {"Pais_e_Mayuscula", "txtCodPais", 4, u"", u"", 'e', 'E', u"", M},
    {"Pais_s_Mayuscula", "txtCodPais", 4, u"", u"E", 's', 'S', u"E", M},
    {"Pais_EspacioSinMarca", "txtCodPais", 4, u"", u"", ' ', 0, u"", N},
    {"Pais_DigitoRechazadoMarca", "txtCodPais", 4, u"", u"", '1', 0, u"", M},
    {"Pais_CorcheteEntreAlfabetos", "txtCodPais", 4, u"", u"", '[', '[', u"", M},
    {"Pais_EnyeRechazada", "txtCodPais", 4, u"", u"", u'ñ', 0, u"", M},
    {"PaisBenef_DigitoMarca", "txtCodPaisBenef", 5, u"", u"", '1', 0, u"", M},
    {"PaisBenef_EspacioMarca", "txtCodPaisBenef", 5, u"", u"", ' ', 0, u"", M},
    {"PaisIE_f_Mayuscula", "txtPaisIE", 6, u"", u"", 'f', 'F', u"", M},
    // Postal code: digits only while the beneficiary's country is Spain.
    {"CP_ES_LetraRechazada", "txtCP", 1, u"ES", u"", 'a', 0, u"", N},
    {"CP_es_LetraRechazada", "txtCP", 1, u"es", u"", 'a', 0, u"", N},
    {"CP_ES_DigitoMarca", "txtCP", 1, u"ES", u"2", '8', '8', u"2", M},
    {"CP_EspacioNadaMas", "txtCP", 5, u"FR", u"", ' ', 0, u"", N},
    {"CP_OtroPais_LetraMayuscula", "txtCP", 5, u"FR", u"", 'a', 'A', u"", M},
    {"CP_SinPais_LetraMayuscula", "txtCP", 1, u"", u"", 'b', 'B', u"", M},
    // Account text: letters in upper case and digits; nothing else.
    {"DescCuenta_f", "txtDescCuenta", 4, u"", u"", 'f', 'F', u"", H},
    {"DescCuenta_r", "txtDescCuenta", 4, u"", u"F", 'r', 'R', u"F", H},
    {"DescCuenta_7", "txtDescCuenta", 4, u"", u"FR", '7', '7', u"FR", H},
    {"DescCuenta_Menos", "txtDescCuenta", 4, u"", u"FR76", '-', 0, u"FR76", H},
    {"DescCuenta_Barra", "txtDescCuenta", 4, u"", u"FR76", '/', 0, u"FR76", H},
    {"DescCuenta_Espacio", "txtDescCuenta", 4, u"", u"FR76", ' ', 0, u"FR76", H},
    {"DescCuenta_Enye", "txtDescCuenta", 4, u"", u"FR76", u'ñ', 0, u"FR76", H},
    {"DescCuenta_Retroceso", "txtDescCuenta", 4, u"", u"FR76", 8, 8, u"FR76", H},
    // Beneficiary code and SWIFT address: A to Z in upper case, the rest as typed.
    {"CodBen_a", "txtCodBen", 1, u"", u"", 'a', 'A', u"", M},
    {"CodBen_EnyeSeQueda", "txtCodBen", 1, u"", u"AB", u'ñ', u'ñ', u"AB", M},
    {"CodBen_Acento", "txtCodBen", 1, u"", u"AB", u'é', u'é', u"AB", M},
    {"Swift_a", "txtDirSwift", 4, u"", u"", 'a', 'A', u"", H},
    {"Swift_Espacio", "txtDirSwift", 4, u"", u"AB", ' ', 0, u"AB", N},
    // National account parts: digits up to the part's length; entity and office mark,
    // control digits and number only enable Aceptar, refused or not.
    {"Entidad_Digito", "txtEntidad", 1, u"", u"210", '0', '0', u"210", M},
    {"Entidad_QuintoDigito", "txtEntidad", 1, u"", u"2100", '5', 0, u"2100", M},
    {"Entidad_Letra", "txtEntidad", 1, u"", u"21", 'a', 0, u"21", M},
    {"Oficina_Coma", "txtOficina", 1, u"", u"04", ',', 0, u"04", M},
    {"DC_TercerDigito", "txtDC", 1, u"", u"45", '1', 0, u"45", H},
    {"Cuenta_Punto", "txtCuenta", 1, u"", u"0200", '.', 0, u"0200", H},
    {"Cuenta_Digito", "txtCuenta", 1, u"", u"0200", '0', '0', u"0200", H},
    // Telephone: digits; only a key that passes marks.
    {"Telefono_Digito", "txtTelefono", 1, u"", u"", '6', '6', u"", M},
    {"Telefono_Letra", "txtTelefono", 1, u"", u"6", 'x', 0, u"6", N},
    {"Telefono_Retroceso", "txtTelefono", 1, u"", u"6", 8, 8, u"6", M},
    // Amount: the minus toggles on the cheque and promissory-note screens without
    // marking; elsewhere it is refused.
    {"Importe_MenosCheque", "txtImporte", 2, u"", u"12,5", '-', 0, u"-12,5", H},
    {"Importe_MenosQuita", "txtImporte", 3, u"", u"-12,5", '-', 0, u"12,5", H},
    {"Importe_MenosTransferencia", "txtImporte", 1, u"", u"12,5", '-', 0, u"12,5", N},
    {"Importe_MenosTransfronterizo", "txtImporte", 4, u"", u"12", '-', 0, u"12", N},
    {"Importe_PuntoEsSeparador", "txtImporte", 1, u"", u"12", '.', ',', u"12", M},
    {"Importe_SegundoSeparador", "txtImporte", 1, u"", u"12,5", ',', 0, u"12,5", N},
    {"Importe_TercerDecimal", "txtImporte", 1, u"", u"12,50", '1', 0, u"12,50", N},
    {"Importe_UndecimoEntero", "txtImporte", 1, u"", u"1234567890", '1', 0, u"1234567890", N},
    {"Importe_Digito", "txtImporte", 5, u"", u"7", '5', '5', u"7", M},
    // Statistical code: six digits, then only Enter and Backspace.
    {"CodEstad_SextoDigito", "txtCodEstadistico", 6, u"", u"12345", '6', '6', u"12345", M},
    {"CodEstad_SeptimoDigito", "txtCodEstadistico", 6, u"", u"123456", '7', 0, u"123456", N},
    {"CodEstad_RetrocesoLleno", "txtCodEstadistico", 6, u"", u"123456", 8, 8, u"123456", M},
    {"CodEstad_Letra", "txtCodEstadistico", 7, u"", u"12", 'a', 0, u"12", N},
    {"CodEstad_MasDeSeisSinFiltro", "txtCodEstadistico", 7, u"", u"12.34.56", 'x', 'x', u"12.34.56", M},
    // Plain boxes take every key and mark.
    {"Nombre_Enye", "txtNombre", 1, u"", u"Pe", u'ñ', u'ñ', u"Pe", M},
    {"Observaciones_Espacio", "txtObservaciones", 2, u"", u"", ' ', ' ', u"", M},
    {"Referencia16_Retroceso", "txtReferencia16", 3, u"", u"A", 8, 8, u"A", M},
};

INSTANTIATE_TEST_SUITE_P(ReglasCampos, Teclas, ::testing::ValuesIn(kTeclas),
                         [](const auto &info) { return std::string(info.param.nombre); });

// In "12,50" the second value 2 indexes the comma: deleting there drops the separator and the
// decimals and returns true. From index 0 it returns false and the text stays as it was.
TEST_F(ConLocale, SuprimirEnElImporteCortaLosDecimalesDesdeElSeparador)
{
    EstadoTexto e{QStringLiteral("12,50"), 2, 0};
    EXPECT_TRUE(ReglasCampos::SuprimirImporte(e, 1));
    EXPECT_EQ(e.texto, QStringLiteral("12"));

    EstadoTexto lejos{QStringLiteral("12,50"), 0, 0};
    EXPECT_FALSE(ReglasCampos::SuprimirImporte(lejos, 1));
    EXPECT_EQ(lejos.texto, QStringLiteral("12,50"));
}

// ---------------------------------------------------------------- amount formats

struct CasoImporte {
    const char *nombre;
    QLocale::Language idioma;
    QLocale::Territory pais;
    const char16_t *texto;
    // Expected text when the box gains focus: no group separators and two decimals.
    const char16_t *alEntrar;
    // Expected text when the box loses focus: grouped thousands and two decimals.
    const char16_t *alSalir;
};

void PrintTo(const CasoImporte &c, std::ostream *os) { *os << c.nombre; }

class FormatoImporte : public ::testing::TestWithParam<CasoImporte> {};

// Both conversions run on the same text with a locale built from the row, not the fixture's. For
// example, "1234,5" gives "1234,50" on entry and "1.234,50" on exit. Empty text stays empty on
// entry but becomes "0,00" on exit, and unreadable text becomes "0,00" both ways.
TEST_P(FormatoImporte, SinSeparadoresAlEntrarYAgrupadoAlSalir)
{
    const CasoImporte &c = GetParam();
    const QLocale l(c.idioma, c.pais);
    EXPECT_EQ(ReglasCampos::ImporteAlEntrar(QString::fromUtf16(c.texto), l), QString::fromUtf16(c.alEntrar));
    EXPECT_EQ(ReglasCampos::ImporteAlSalir(QString::fromUtf16(c.texto), l), QString::fromUtf16(c.alSalir));
}

const CasoImporte kImportes[] = {
    {"Es_Agrupado", QLocale::Spanish, QLocale::Spain, u"1.234,50", u"1234,50", u"1.234,50"},
    {"Es_SinAgrupar", QLocale::Spanish, QLocale::Spain, u"1234,5", u"1234,50", u"1.234,50"},
    {"Es_Vacio", QLocale::Spanish, QLocale::Spain, u"", u"", u"0,00"},
    {"Es_Negativo", QLocale::Spanish, QLocale::Spain, u"-12,5", u"-12,50", u"-12,50"},
    {"Es_Ilegible", QLocale::Spanish, QLocale::Spain, u"abc", u"0,00", u"0,00"},
    {"Es_Maximo", QLocale::Spanish, QLocale::Spain, u"9999999999,99", u"9999999999,99", u"9.999.999.999,99"},
    {"Es_Centimo", QLocale::Spanish, QLocale::Spain, u",01", u"0,01", u"0,01"},
    {"En_Agrupado", QLocale::English, QLocale::UnitedStates, u"1,234.50", u"1234.50", u"1,234.50"},
    {"En_Vacio", QLocale::English, QLocale::UnitedStates, u"", u"", u"0.00"},
    {"En_Negativo", QLocale::English, QLocale::UnitedStates, u"-1234567.8", u"-1234567.80", u"-1,234,567.80"},
};

INSTANTIATE_TEST_SUITE_P(ReglasCampos, FormatoImporte, ::testing::ValuesIn(kImportes),
                         [](const auto &info) { return std::string(info.param.nombre); });

// Each case is checked both ways: ConPuntos adds the dots and SinPuntos must give back the plain
// text. A dot follows the second and the fourth character once they exist, so "1234" gives
// "12.34." and "123" gives "12.3".
TEST(CodigoEstadistico, UnPuntoTrasElSegundoYElCuartoCaracter)
{
    const struct {
        const char *texto;
        const char *conPuntos;
    } casos[] = {
        {"123456", "12.34.56"}, {"1234", "12.34."}, {"12", "12."}, {"1", "1"},
        {"", ""},               {"123", "12.3"},    {"1234567", "12.34.567"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ReglasCampos::ConPuntos(QString::fromLatin1(c.texto)), QString::fromLatin1(c.conPuntos)) << c.texto;
        EXPECT_EQ(ReglasCampos::SinPuntos(QString::fromLatin1(c.conPuntos)), QString::fromLatin1(c.texto)) << c.texto;
    }
}

// ---------------------------------------------------------------- account type

TEST(TipoCuenta, VacioPorPantallaAusenteComoOtroYSiNoLaRegla)
{
    // A small countries table: Spain, France (EU), United States; the rule fails on "XX".
    const QSet<QString> paises{QStringLiteral("ES"), QStringLiteral("FR"), QStringLiteral("US"),
                               QStringLiteral("XX")};
    // Every code the rule is asked about, for the check below that unknown codes never reach it.
    QStringList preguntados;
    const auto existe = [&](const QString &c) { return paises.contains(c); };
    // ES in any case gives 1, FR exactly gives 2, XX gives 0, anything else 3.
    const auto regla = [&](const QString &c) {
        preguntados << c;
        if (c.toUpper() == u"ES")
            return 1;
        if (c == u"FR")
            return 2;
        return c == u"XX" ? 0 : 3;
    };
    const struct {
        const char *codigo;
        int pantalla;
        int esperado;
    } casos[] = {
        {"", 1, 1}, {"", 4, 3}, {"  ", 6, 3}, {"", 2, 3},
        {"ES", 1, 1}, {"ES", 4, 1}, {"FR", 6, 2}, {"US", 4, 3}, {" FR ", 4, 2},
        {"DE", 1, 3}, {"E", 4, 3}, {"XX", 6, 0},
    };
    // Empty code: 1 on screen 1, otherwise 3, and blanks count as empty. " FR " is trimmed and
    // gives 2. Codes missing from the table ("DE", "E") give 3 without consulting the rule. "XX"
    // gives 0, straight from the rule.
    for (const auto &c : casos)
        EXPECT_EQ(ReglasCampos::TipoCuenta(QString::fromLatin1(c.codigo), c.pantalla, existe, regla), c.esperado)
            << "'" << c.codigo << "' en pantalla " << c.pantalla;
    // Only codes the table holds reach the rule.
    EXPECT_FALSE(preguntados.contains(QStringLiteral("DE")));
    EXPECT_FALSE(preguntados.contains(QStringLiteral("E")));

    // "ES" missing from the table: other, on kind 1 too.
    const auto sinEspana = [](const QString &c) { return c == u"FR"; };
    EXPECT_EQ(ReglasCampos::TipoCuenta(QStringLiteral("ES"), 1, sinEspana, regla), 3);
}

TEST(CambioTipo, LasNueveFilas)
{
    const struct {
        const char *nombre;
        const char *anterior;
        const char *nuevo;
        const char *descCuenta;
        const char *pais;
        // vaciar: empty the account fields; prerrellenar: prefill them.
        ReglasCampos::CambioTipo esperado;
    } casos[] = {
        {"NacionalANacional", "NACIONAL", "NACIONAL", "", "ES", {false, false}},
        {"NacionalAUE", "NACIONAL", "UE", "", "FR", {true, true}},
        {"NacionalANOUE", "NACIONAL", "NOUE", "", "US", {true, false}},
        {"UEAUE_EmpiezaPorPais", "UE", "UE", "DE89370400440532013000", "DE", {false, false}},
        {"UEAUE_OtroPais", "UE", "UE", "FR7630006000011234567890189", "DE", {true, true}},
        {"UEAUE_MinusculasNoEmpiezan", "UE", "UE", "fr76", "FR", {true, true}},
        {"UEANacional", "UE", "NACIONAL", "FR76", "ES", {true, false}},
        {"UEANOUE", "UE", "NOUE", "FR76", "US", {true, false}},
        {"NOUEAUE_EmpiezaPorPais", "NOUE", "UE", "FR76", "FR", {false, false}},
        {"NOUEAUE_OtroTexto", "NOUE", "UE", "12345", "FR", {true, false}},
        {"NOUEANacional", "NOUE", "NACIONAL", "12345", "ES", {true, false}},
        {"NOUEANOUE", "NOUE", "NOUE", "12345", "US", {false, false}},
        {"SinTipoANacional", "", "NACIONAL", "", "ES", {true, false}},
        {"SinTipoAUE", "", "UE", "", "FR", {true, false}},
        {"OtroTextoANOUE", "?", "NOUE", "", "US", {true, false}},
    };
    // Moving between types empties the fields unless the type stays the same or, for a move into
    // UE, the account text already begins with the country code. Lower-case "fr76" does not count
    // as beginning with FR. Only a move into UE from NACIONAL or from a different UE country
    // prefills.
    for (const auto &c : casos) {
        const auto r = ReglasCampos::DecidirCambioTipo(QString::fromLatin1(c.anterior), QString::fromLatin1(c.nuevo),
                                                       QString::fromLatin1(c.descCuenta), QString::fromLatin1(c.pais));
        EXPECT_EQ(r.vaciar, c.esperado.vaciar) << c.nombre;
        EXPECT_EQ(r.prerrellenar, c.esperado.prerrellenar) << c.nombre;
    }
}

// ---------------------------------------------------------------- IBAN display

TEST(DatosIBAN, CuentaCompletaYPartes)
{
    // Counts calls to the country question, to show it is asked only when the whole national
    // account is present.
    int preguntas = 0;
    const auto nacional = [&] {
        ++preguntas;
        return true;
    };
    // Entity 2100, office 0418, control 45 and account 0200051332 give the head "ES91", and the 20
    // digits split into groups of four. The third group "4502" joins the control digits with the
    // account's first two digits.
    const auto d = ReglasCampos::CalcularDatosIBAN(QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("45"),
                                                   QStringLiteral("0200051332"), {}, nacional);
    EXPECT_EQ(d.iban, QStringLiteral("ES91"));
    const std::array<QString, 5> grupos{QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("4502"),
                                        QStringLiteral("0005"), QStringLiteral("1332")};
    EXPECT_EQ(d.grupos, grupos);

    // Partial parts fill their groups; the head waits for all four.
    const auto p = ReglasCampos::CalcularDatosIBAN(QStringLiteral("2100"), QStringLiteral("0418"), {}, {}, {}, nacional);
    EXPECT_EQ(p.iban, QString());
    const std::array<QString, 5> parciales{QStringLiteral("2100"), QStringLiteral("0418"), {}, {}, {}};
    EXPECT_EQ(p.grupos, parciales);
    // Control digits alone fill group 2 as typed; the account group stays empty.
    const auto dc = ReglasCampos::CalcularDatosIBAN({}, {}, QStringLiteral("45"), {}, {}, nacional);
    EXPECT_EQ(dc.grupos[2], QStringLiteral("45"));
    EXPECT_EQ(dc.grupos[3], QString());
    EXPECT_EQ(preguntas, 1) << "the country is asked only for a complete account";

    // Blanks count only for the head; the groups show the texts as they stand.
    const auto b = ReglasCampos::CalcularDatosIBAN(QStringLiteral(" 210"), QStringLiteral("0418"), QStringLiteral("45"),
                                                   QStringLiteral("0200051332"), {}, nacional);
    EXPECT_EQ(b.iban, QString());
    EXPECT_EQ(b.grupos[0], QStringLiteral(" 210"));
}

TEST(DatosIBAN, OtroPaisTomaLaCabezaDelIBANEscrito)
{
    // Answers that the account is not national, so the head comes from the typed IBAN: "FR76" from
    // the first text, nothing from the second.
    const auto extranjero = [] { return false; };
    const auto valido = ReglasCampos::CalcularDatosIBAN(QStringLiteral("2100"), QStringLiteral("0418"),
                                                        QStringLiteral("45"), QStringLiteral("0200051332"),
                                                        QStringLiteral("FR7630006000011234567890189"), extranjero);
    EXPECT_EQ(valido.iban, QStringLiteral("FR76"));
    const auto invalido = ReglasCampos::CalcularDatosIBAN(QStringLiteral("2100"), QStringLiteral("0418"),
                                                          QStringLiteral("45"), QStringLiteral("0200051332"),
                                                          QStringLiteral("FR7730006000011234567890189"), extranjero);
    EXPECT_EQ(invalido.iban, QString());
}

// ---------------------------------------------------------------- product types

TEST(Productos, PestanaPantallaYTransferenciaONomina)
{
    // For each product type 1 to 8: tab caption, screen number and transfer/payroll letter. Types
    // 0 and 9 have no product.
    const struct {
        int tipo;
        const char *pestana;
        int pantalla;
        const char *transNom;
    } casos[] = {
        {1, "Transferencia Nacional", 1, "T"},        {2, "Transferencia Transfronteriza", 4, ""},
        {3, "Transferencia Especial", 6, ""},         {4, "Nómina Nacional", 1, "N"},
        {5, "Cheque Nacional", 2, ""},                {6, "Cheque Transfronterizo", 5, ""},
        {7, "Cheque Especial", 7, ""},                {8, "Pagaré Nacional", 3, ""},
    };
    for (const auto &c : casos) {
        const PantallasOrdenes::Producto *p = PantallasOrdenes::DeTipoProducto(c.tipo);
        ASSERT_NE(p, nullptr) << c.tipo;
        EXPECT_EQ(QString::fromUtf8(p->pestana), QString::fromUtf8(c.pestana));
        EXPECT_EQ(p->pantalla, c.pantalla);
        EXPECT_EQ(QString::fromLatin1(p->transNom), QString::fromLatin1(c.transNom));
    }
    EXPECT_EQ(PantallasOrdenes::DeTipoProducto(0), nullptr);
    EXPECT_EQ(PantallasOrdenes::DeTipoProducto(9), nullptr);
    // Screen 0 with an empty second argument yields no steps.
    EXPECT_TRUE(PantallasOrdenes::Pasos(0, {}).isEmpty());
}

} // namespace
