// Account, IBAN, tax-identifier, e-mail and six-digit date checks, with the departures
// from the published rules that the rest of the application relies on.
#include "core/Validaciones.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Q wraps a UTF-16 literal, so cases with a middle dot, Ñ or É reach the code under test as those
// characters.
QString Q(const char16_t *s) { return QString::fromUtf16(s); }

// ---------------------------------------------------------------------------
// Control digits of a national account
// ---------------------------------------------------------------------------

struct CasoDC {
    const char *nombre;
    const char16_t *entidadOficina;
    const char16_t *cuenta;
    const char16_t *esperado;
};
// gtest calls this PrintTo when a case fails, so the report shows the case's name instead of the
// raw bytes of a struct made of pointers.
void PrintTo(const CasoDC &c, std::ostream *os) { *os << c.nombre; }

// Each case gives the bank-and-branch text, the account text and the two expected digits: the
// first is the control for the first text, the second the control for the account. The cases show
// that a letter counts as zero, that a short text is padded with zeros on the right, so "1" acts
// as "10000000", and that characters past the eighth or tenth are ignored.
const CasoDC kCasosDC[] = {
    {"TodoCeros_11PasaA0", u"00000000", u"0000000000", u"00"},
    {"TextosVacios", u"", u"", u"00"},
    {"CuentaConUno_10PasaA1", u"00000000", u"1000000000", u"01"},
    {"EntidadConUno", u"10000000", u"0000000000", u"70"},
    {"CuentaReal", u"21000418", u"0200051332", u"45"},
    {"LetrasCuentanComoCero", u"1000000A", u"B000000000", u"70"},
    {"SobranteIgnorado", u"100000009", u"00000000009", u"70"},
    {"TextoCortoCompletaConCeros", u"1", u"1", u"71"},
};

// TestWithParam runs each TEST_P of this class once for every entry that INSTANTIATE_TEST_SUITE_P
// passes to it.
class ControlCCC : public ::testing::TestWithParam<CasoDC> {};

TEST_P(ControlCCC, DaLosDosDigitos)
{
    const CasoDC &c = GetParam();
    EXPECT_EQ(Globals::strCalcularDC(Q(c.entidadOficina), Q(c.cuenta)), Q(c.esperado));
}
// The lambda turns each case's nombre into the test's name. gtest accepts only letters, digits and
// underscores there, so every nombre is written that way.
INSTANTIATE_TEST_SUITE_P(Casos, ControlCCC, ::testing::ValuesIn(kCasosDC),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------
// IBAN
// ---------------------------------------------------------------------------

struct CasoIBAN {
    const char *nombre;
    const char16_t *texto;
    const char16_t *esperado;
};
void PrintTo(const CasoIBAN &c, std::ostream *os) { *os << c.nombre; }

// With -1 as the second argument, strIBAN builds the country prefix ES and the two control digits
// for a 20-digit account. Spaces, middle dots and hyphens are skipped, and an empty text gives the
// same result as twenty zeros. A single-digit result keeps its leading zero, as in ES04.
const CasoIBAN kConstruir[] = {
    {"VeinteCeros", u"00000000000000000000", u"ES82"},
    {"TextoVacio", u"", u"ES82"},
    {"CuentaReal", u"21000418450200051332", u"ES91"},
    {"SeparadoresSeSaltan", u"2100 0418·45-0200051332", u"ES91"},
    {"DigitosDeUnaCifraConCero", u"21000418450000000001", u"ES04"},
};

class ConstruirIBAN : public ::testing::TestWithParam<CasoIBAN> {};

TEST_P(ConstruirIBAN, DaPrefijoYDigitos)
{
    EXPECT_EQ(Globals::strIBAN(Q(GetParam().texto), -1), Q(GetParam().esperado));
}
INSTANTIATE_TEST_SUITE_P(Casos, ConstruirIBAN, ::testing::ValuesIn(kConstruir),
                         [](const auto &i) { return std::string(i.param.nombre); });

// With 0, strIBAN checks a whole IBAN and returns its first four characters as they came,
// lowercase included, or an empty text when the check fails. Groups split by spaces or middle dots
// pass, but a leading space fails. A country other than ES is checked without a length rule. The
// country must be two ASCII letters and the control two digits.
const CasoIBAN kValidar[] = {
    {"Valido", u"ES8200000000000000000000", u"ES82"},
    {"MinusculasDevuelveComoVino", u"es8200000000000000000000", u"es82"},
    {"AgrupadoConPuntoMedio", u"ES82·0000·0000·0000·0000·0000", u"ES82"},
    {"AgrupadoConEspacios", u"ES82 0000 0000 0000 0000 0000", u"ES82"},
    {"EspacioDelanteNoVale", u" ES8200000000000000000000", u""},
    {"UltimoDigitoCambiado", u"ES8200000000000000000001", u""},
    {"TresCaracteres", u"ES8", u""},
    {"CuentaReal", u"ES9121000418450200051332", u"ES91"},
    {"OtroPaisSinLongitud", u"GB29NWBK60161331926819", u"GB29"},
    {"OtroPaisMalo", u"GB29NWBK60161331926818", u""},
    {"DigitosDeControlNoNumericos", u"ESAB00000000000000000000", u""},
    {"PaisNoLetras", u"1S8200000000000000000000", u""},
    {"EnyeNoEsLetra", u"ÑS8200000000000000000000", u""},
};

class ValidarIBAN : public ::testing::TestWithParam<CasoIBAN> {};

TEST_P(ValidarIBAN, DaLosCuatroPrimerosOVacio)
{
    EXPECT_EQ(Globals::strIBAN(Q(GetParam().texto), 0), Q(GetParam().esperado));
}
INSTANTIATE_TEST_SUITE_P(Casos, ValidarIBAN, ::testing::ValuesIn(kValidar),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Building and checking must agree: the prefix built for an account, placed in front of it, must
// validate to that same prefix. It must still do so after FormatoIBAN has grouped it with middle
// dots.
TEST(IBAN, ConstruidoYValidadoCasan)
{
    const QString cuenta = QStringLiteral("00491500051234567892");
    const QString iban = Globals::strIBAN(cuenta, -1) + cuenta;
    EXPECT_EQ(Globals::strIBAN(iban, 0), iban.left(4));
    EXPECT_EQ(Globals::strIBAN(Globals::FormatoIBAN(iban), 0), iban.left(4));
}

// strLetraANumero maps A to Z, in either case, to 10 to 35. It returns a null text for a digit or
// a non-ASCII letter. blnEsLetra likewise accepts only ASCII letters, so É is rejected.
TEST(IBAN, LetrasYSuNumero)
{
    EXPECT_EQ(Globals::strLetraANumero(u'A'), QStringLiteral("10"));
    EXPECT_EQ(Globals::strLetraANumero(u'z'), QStringLiteral("35"));
    EXPECT_EQ(Globals::strLetraANumero(u'5'), QString());
    EXPECT_EQ(Globals::strLetraANumero(u'Ñ'), QString());
    EXPECT_TRUE(Globals::blnEsLetra(u'q'));
    EXPECT_FALSE(Globals::blnEsLetra(u'É'));
}

// ---------------------------------------------------------------------------
// Grouped display
// ---------------------------------------------------------------------------

struct CasoFormato {
    const char *nombre;
    const char16_t *texto;
    const char16_t *esperado;
};
void PrintTo(const CasoFormato &c, std::ostream *os) { *os << c.nombre; }

// FormatoIBAN trims the text and puts a middle dot after every four characters. A text of four
// characters or fewer is left as it is. The text is first cut to 34 characters, so 40 characters
// give nine groups, the last of them two characters long.
const CasoFormato kFormato[] = {
    {"Vacio", u"", u""},
    {"Corto", u"ES8", u"ES8"},
    {"CincoCaracteres", u"12345", u"1234·5"},
    {"SeRecorta", u"  ES82 ", u"ES82"},
    {"CCCEnCincoGrupos", u"21000418450200051332", u"2100·0418·4502·0005·1332"},
    {"IBANEnSeisGrupos", u"ES9121000418450200051332", u"ES91·2100·0418·4502·0005·1332"},
    {"CuarentaCaracteresSeQuedaEn34",
     u"0123456789012345678901234567890123456789",
     u"0123·4567·8901·2345·6789·0123·4567·8901·23"},
};

class FormatoIBAN : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormatoIBAN, AgrupaDeCuatroEnCuatro)
{
    EXPECT_EQ(Globals::FormatoIBAN(Q(GetParam().texto)), Q(GetParam().esperado));
}
INSTANTIATE_TEST_SUITE_P(Casos, FormatoIBAN, ::testing::ValuesIn(kFormato),
                         [](const auto &i) { return std::string(i.param.nombre); });

// The QVariant overload keeps a null value null and groups any other value as its text.
TEST(FormatoIBANValor, NullSigueNullYTextoSeAgrupa)
{
    EXPECT_TRUE(Globals::FormatoIBAN(QVariant()).isNull());
    EXPECT_EQ(Globals::FormatoIBAN(QVariant(QStringLiteral("12345"))).toString(), Q(u"1234·5"));
    // Forty nines are cut to 34 and grouped, so 34 / 4 gives eight full groups plus a ninth of
    // two, with eight dots between them.
    const QString largo = Globals::FormatoIBAN(QString(40, u'9'));
    EXPECT_EQ(largo.count(u'·'), 8);
    EXPECT_EQ(QString(largo).remove(u'·').size(), 34);
}

// ---------------------------------------------------------------------------
// NIF: the caller's variable is left trimmed once the length test passed
// ---------------------------------------------------------------------------

struct CasoNIF {
    const char *nombre;
    const char16_t *texto;
    bool valido;
    const char16_t *despues;
};
void PrintTo(const CasoNIF &c, std::ostream *os) { *os << c.nombre; }

// The letter must match the remainder of the number modulo 23: 1 gives R, 23 gives remainder 0 and
// T, 22 gives E. A sign is ignored. Ten characters pass, but eleven fail before any trimming. A
// ten-character text with a leading blank is trimmed in the caller's variable and then passes, and
// an all-blank text is left empty. An X prefix and a number written as 1E10, beyond the integer
// range, both fail.
const CasoNIF kNIF[] = {
    {"Uno_R", u"1R", true, u"1R"},
    {"MinusculaVale", u"1r", true, u"1r"},
    {"Resto0_T", u"23T", true, u"23T"},
    {"Resto22_E", u"22E", true, u"22E"},
    {"LetraEquivocada", u"1T", false, u"1T"},
    {"SignoIgnorado", u"-5M", true, u"-5M"},
    {"OchoDigitos", u"12345678Z", true, u"12345678Z"},
    {"DiezCaracteres", u"000000001R", true, u"000000001R"},
    {"OnceCaracteresNiSeRecorta", u" 000000001R", false, u" 000000001R"},
    {"DiezConEspacioSeRecorta", u" 00000001R", true, u"00000001R"},
    {"ExtranjeroNoSeReconoce", u"X0000001R", false, u"X0000001R"},
    {"SoloLetra", u"R", false, u"R"},
    {"Vacio", u"", false, u""},
    {"BlancoQuedaVacio", u"   ", false, u""},
    {"FueraDeRangoEntero", u"1E10R", false, u"1E10R"},
};

class ValidarNIF : public ::testing::TestWithParam<CasoNIF> {};

TEST_P(ValidarNIF, ComprobarYDejarRecortado)
{
    const CasoNIF &c = GetParam();
    // The NIF is held in a variable because blnValidarNIF may trim it in place; the second check
    // compares what the call left there.
    QString nif = Q(c.texto);
    EXPECT_EQ(Globals::blnValidarNIF(nif), c.valido);
    EXPECT_EQ(nif, Q(c.despues));
}
INSTANTIATE_TEST_SUITE_P(Casos, ValidarNIF, ::testing::ValuesIn(kNIF),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------
// CIF
// ---------------------------------------------------------------------------

struct CasoSiNo {
    const char *nombre;
    const char16_t *texto;
    bool valido;
};
void PrintTo(const CasoSiNo &c, std::ostream *os) { *os << c.nombre; }

// blnValidarCIF never looks at the first character. The last one may be a digit or a letter in
// either case, as long as it matches the control of the seven digits between; with 0000001 that is
// 8 or H. A trailing space is ignored, but a leading space shifts the positions and fails. A text
// shorter than nine characters, or a non-digit in the middle, also fails.
const CasoSiNo kCIF[] = {
    {"Ceros", u"A00000000", true},
    {"CerosConLetraJ", u"A0000000J", true},
    {"Digito8", u"A00000018", true},
    {"Letra8_H", u"A0000001H", true},
    {"LetraMinuscula", u"A0000001h", true},
    {"DigitoEquivocado", u"A00000019", false},
    {"LetraEquivocada", u"A0000001J", false},
    {"PrimerCaracterNoSeMira", u"000000000", true},
    {"CompletoDigito", u"B12345674", true},
    {"CompletoLetra", u"B1234567D", true},
    {"EspacioDetrasNoMolesta", u"A00000018 ", true},
    {"EspacioDelanteFalla", u" A00000018", false},
    {"Corto", u"A0000001", false},
    {"NoDigitoEnMedio", u"A0000X018", false},
};

class ValidarCIF : public ::testing::TestWithParam<CasoSiNo> {};

TEST_P(ValidarCIF, Comprobar)
{
    EXPECT_EQ(Globals::blnValidarCIF(Q(GetParam().texto)), GetParam().valido);
}
INSTANTIATE_TEST_SUITE_P(Casos, ValidarCIF, ::testing::ValuesIn(kCIF),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------
// E-mail
// ---------------------------------------------------------------------------

const CasoSiNo kEmail[] = {
    {"Vacio", u"", true},
    {"Blancos", u"   ", true},
    {"Normal", u"ana@example.com", true},
    {"PuntoSoloAntesDeArroba", u"ana.perez@example", true},
    {"SinArroba", u"ana.example.com", false},
    {"DosArrobas", u"ana@ex@ample.com", false},
    {"SinPunto", u"ana@example", false},
    {"PuntoTrasArroba", u"ana@.example.com", false},
    {"PuntoAntesDeArroba", u"ana.@example.com", false},
    {"EspacioDetras", u"ana@example.com ", false},
    {"EmpiezaPorArroba", u"@example.com", false},
    {"AcabaEnArroba", u"ana.perez@", false},
    {"EmpiezaPorPunto", u".ana@example.com", false},
    {"AcabaEnPunto", u"ana@example.com.", false},
    {"Asterisco", u"an*a@example.com", false},
    {"Barra", u"an/a@example.com", false},
    {"BarraInversa", u"an\\a@example.com", false},
};

class ValidarEmail : public ::testing::TestWithParam<CasoSiNo> {};

TEST_P(ValidarEmail, Comprobar)
{
    EXPECT_EQ(Globals::blnValidarEmail(Q(GetParam().texto)), GetParam().valido);
}
INSTANTIATE_TEST_SUITE_P(Casos, ValidarEmail, ::testing::ValuesIn(kEmail),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------
// Six-digit dates
// ---------------------------------------------------------------------------

const CasoSiNo kFechas[] = {
    {"Normal", u"150603", true},
    {"Bisiesto00", u"290200", true},
    {"Bisiesto96", u"290296", true},
    {"NoBisiesto01", u"290201", false},
    {"Febrero28", u"280201", true},
    {"Treinta1DeAbril", u"310400", false},
    {"Treinta1DeEnero", u"310199", true},
    {"Treinta1DeJunio", u"310600", false},
    {"Dia00", u"000100", false},
    {"Mes00", u"150000", false},
    {"Mes13", u"011300", false},
    {"SieteCaracteres", u"0101000", false},
    {"Vacio", u"", false},
    {"ConLetra", u"01a100", false},
};

// blnValidarFechaDDMMAA needs exactly six digits, read as day, month and two-digit year. Day 00,
// month 00 and month 13 fail, and 31 fails in April and June. The 29th of February passes for
// years 00 and 96 but fails for 01.
class ValidarFecha : public ::testing::TestWithParam<CasoSiNo> {};

TEST_P(ValidarFecha, Comprobar)
{
    EXPECT_EQ(Globals::blnValidarFechaDDMMAA(Q(GetParam().texto)), GetParam().valido);
}
INSTANTIATE_TEST_SUITE_P(Casos, ValidarFecha, ::testing::ValuesIn(kFechas),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
