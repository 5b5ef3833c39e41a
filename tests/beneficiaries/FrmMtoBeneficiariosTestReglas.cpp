// The beneficiary window's decisions over plain values: the account panel's type change,
// the IBAN display, the key filters, the province refresh, the buttons, the close
// question and the save's question table.
#include "beneficiaries/FrmMtoBeneficiariosReglas.h"

#include "support/ImprimirQt.h"

#include <gtest/gtest.h>

using namespace ReglasBeneficiarios;

namespace {

// ---------------------------------------------------------------- account panel

struct CasoCambio {
    const char *nombre;
    // Arguments to DecidirCambioTipo in call order: the account type before the change, the type
    // chosen, the account text box and the country code. Types are written as the words
    // PalabraTipoCuenta returns.
    const char *actual, *nuevo, *descCuenta, *codPais;
    // Expected flags: whether the account boxes are cleared, and whether the country is copied
    // across. In these rows copying happens only when clearing, the new type is UE and there was a
    // previous type.
    bool limpiar, copiar;
};
// Makes gtest print only the case name when a parameter fails, instead of the raw bytes of the
// struct.
void PrintTo(const CasoCambio &c, std::ostream *os) { *os << c.nombre; }

// Read row by row, the panel is kept only in three cases: NACIONAL to NACIONAL, NOUE to NOUE, and
// UE to UE when the account text starts with the country code. "UEMismoPais" keeps "FR14200" under
// FR, but DE clears it. With no previous type, any target clears the panel and copies nothing.
const CasoCambio kCambios[] = {
    {"NacionalANacional", "NACIONAL", "NACIONAL", "", "ES", false, false},
    {"NacionalAUE", "NACIONAL", "UE", "", "FR", true, true},
    {"NacionalAOtro", "NACIONAL", "NOUE", "", "US", true, false},
    {"OtroAOtroConservaLaCuenta", "NOUE", "NOUE", "123", "US", false, false},
    {"OtroAUE", "NOUE", "UE", "123", "FR", true, true},
    {"OtroANacional", "NOUE", "NACIONAL", "123", "ES", true, false},
    {"UEMismoPais", "UE", "UE", "FR14200", "FR", false, false},
    {"UEAOtroPaisUE", "UE", "UE", "FR14200", "DE", true, true},
    {"UEAOtro", "UE", "NOUE", "FR14200", "US", true, false},
    {"SinTipoSiempreLimpia", "", "UE", "", "FR", true, false},
    {"SinTipoAVacio", "", "", "", "", true, false},
};

class CambioDeTipo : public ::testing::TestWithParam<CasoCambio> {};

TEST_P(CambioDeTipo, LimpiaYCopiaSegunLaTabla)
{
    const CasoCambio &c = GetParam();
    const CambioTipo r = DecidirCambioTipo(c.actual, c.nuevo, c.descCuenta, c.codPais);
    EXPECT_EQ(r.limpiar, c.limpiar);
    EXPECT_EQ(r.copiarPais, c.copiar);
}
// The name generator turns each nombre into the test name. gtest requires these names to be unique
// and made only of letters, digits or underscores, so table names carry no blanks or signs.
INSTANTIATE_TEST_SUITE_P(Casos, CambioDeTipo, ::testing::ValuesIn(kCambios),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(PalabraTipo, UnaPorTipo)
{
    EXPECT_EQ(PalabraTipoCuenta(1), "NACIONAL");
    EXPECT_EQ(PalabraTipoCuenta(2), "UE");
    EXPECT_EQ(PalabraTipoCuenta(3), "NOUE");
    // Any number other than 1 and 2 falls to NOUE, as 0 does here.
    EXPECT_EQ(PalabraTipoCuenta(0), "NOUE");
}

struct CasoIBAN {
    const char *nombre;
    int tipo;
    // The national account in four pieces, plus the free IBAN text that other account types use.
    const char *entidad, *oficina, *dc, *cuenta, *descCuenta;
    // Expected header; an empty string means no header is shown.
    const char *cabecera;
    // Expected display groups. They come from the national pieces alone, whatever the type. dc
    // "01" and cuenta "0123456789" give "0101", "2345", "6789": the two control digits lead the
    // third group and the number fills the remaining groups four at a time.
    QStringList grupos;
};
void PrintTo(const CasoIBAN &c, std::ostream *os) { *os << c.nombre; }

// A header appears for type 1 only when all pieces are full length, and for other types only from
// a descCuenta given in the table; otherwise it is empty. Groups still split short input: a
// nine-digit number leaves "678" last, and an empty one leaves "01" followed by two empty groups.
const CasoIBAN kIBAN[] = {
    {"Completa", 1, "1234", "5678", "01", "0123456789", "", "ES58", {"1234", "5678", "0101", "2345", "6789"}},
    {"OtraCuentaReal", 1, "2100", "0418", "45", "0200051332", "", "ES91", {"2100", "0418", "4502", "0005", "1332"}},
    // The check digits are not judged here: the save refuses them.
    {"ControlErroneoTieneCabecera", 1, "1234", "5678", "99", "0123456789", "", "ES93",
     {"1234", "5678", "9901", "2345", "6789"}},
    {"FaltaUnDigito", 1, "1234", "5678", "01", "012345678", "", "", {"1234", "5678", "0101", "2345", "678"}},
    {"SinNumero", 1, "1234", "5678", "01", "", "", "", {"1234", "5678", "01", "", ""}},
    {"OtroTipoConIBANValido", 2, "1234", "5678", "01", "0123456789", "FR1420041010050500013M02606", "FR14",
     {"1234", "5678", "0101", "2345", "6789"}},
    {"OtroTipoSinIBAN", 0, "1234", "5678", "01", "0123456789", "", "", {"1234", "5678", "0101", "2345", "6789"}},
};

class PantallaIBAN : public ::testing::TestWithParam<CasoIBAN> {};

TEST_P(PantallaIBAN, CabeceraYGrupos)
{
    const CasoIBAN &c = GetParam();
    EXPECT_EQ(CabeceraIBAN(c.tipo, c.entidad, c.oficina, c.dc, c.cuenta, c.descCuenta), QString::fromLatin1(c.cabecera));
    EXPECT_EQ(GruposIBAN(c.entidad, c.oficina, c.dc, c.cuenta), c.grupos);
}
INSTANTIATE_TEST_SUITE_P(Casos, PantallaIBAN, ::testing::ValuesIn(kIBAN),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(ClaveDeCuenta, NacionalUneLasPiezasYSinBlancosLasQuita)
{
    // With the first argument true, every piece is trimmed and the pieces are joined after the
    // header, with no separators. The free text is ignored.
    EXPECT_EQ(ClaveCuenta(true, " ES58", "1234 ", "5678", "01", "0123456789", "ignorada"),
              "ES5812345678010123456789");
    // With false, only the free text counts. It is trimmed at the ends but keeps its inner blank,
    // unlike SinBlancos below, which removes every blank.
    EXPECT_EQ(ClaveCuenta(false, "ES58", "1234", "5678", "01", "0123456789", " FR14 2004 "), "FR14 2004");
    EXPECT_EQ(SinBlancos(" FR14 2004 1010 "), "FR1420041010");
}

// ---------------------------------------------------------------- province, fields, buttons

struct CasoProvincia {
    const char *nombre;
    const char *cp, *pais;
    Provincia esperado;
};
void PrintTo(const CasoProvincia &c, std::ostream *os) { *os << c.nombre; }

// Spain is matched on "ES" ignoring case but not blanks, and any other country gives SinCambio.
// For Spain, fewer than three characters clear the province. Three or more load it only if they
// are all digits, so "28A01" clears.
const CasoProvincia kProvincias[] = {
    {"UnDigito", "2", "ES", Provincia::Vaciar},
    {"DosDigitos", "28", "ES", Provincia::Vaciar},
    {"TercerDigito", "280", "ES", Provincia::Cargar},
    {"Completo", "28001", "ES", Provincia::Cargar},
    {"PaisEnMinusculas", "28001", "es", Provincia::Cargar},
    {"RestoConLetra", "28A01", "ES", Provincia::Vaciar},
    {"OtroPaisNoToca", "28001", "FR", Provincia::SinCambio},
    {"PaisConBlancoNoEsEspana", "28001", "ES ", Provincia::SinCambio},
    {"VacioOtroPais", "", "", Provincia::SinCambio},
};

class RefrescoDeProvincia : public ::testing::TestWithParam<CasoProvincia> {};

TEST_P(RefrescoDeProvincia, SegunCodigoYPais)
{
    EXPECT_EQ(RefrescoProvincia(GetParam().cp, GetParam().pais), GetParam().esperado);
}
INSTANTIATE_TEST_SUITE_P(Casos, RefrescoDeProvincia, ::testing::ValuesIn(kProvincias),
                         [](const auto &i) { return std::string(i.param.nombre); });

struct CasoBotones {
    const char *nombre;
    // habilitar gates every button. For the account buttons, a country list must exist and no new
    // account may already be open.
    bool habilitar, hayPaises, altaCuentaAbierta;
    // Row counts of the two grids.
    int filasBenef, filasCuentas;
    BotonesAltaBaja esperado;
};
void PrintTo(const CasoBotones &c, std::ostream *os) { *os << c.nombre; }

// From these rows, baja also needs beneficiary rows. altaCuenta needs rows, countries and no open
// alta. bajaCuenta needs all of that plus at least one account row.
const CasoBotones kBotones[] = {
    {"Deshabilitar", false, true, false, 3, 2, {false, false, false, false}},
    {"ConTodo", true, true, false, 3, 2, {true, true, true, true}},
    {"SinBeneficiarios", true, true, false, 0, 0, {true, false, false, false}},
    {"BeneficiarioSinCuentas", true, true, false, 3, 0, {true, true, true, false}},
    {"SinPaises", true, false, false, 3, 2, {true, true, false, false}},
    {"AltaDeCuentaAbierta", true, true, true, 3, 2, {true, true, false, false}},
};

class Botones : public ::testing::TestWithParam<CasoBotones> {};

TEST_P(Botones, AltaYBaja)
{
    const CasoBotones &c = GetParam();
    const BotonesAltaBaja b = GestionaBotones(c.habilitar, c.hayPaises, c.altaCuentaAbierta, c.filasBenef,
                                              c.filasCuentas);
    EXPECT_EQ(b.alta, c.esperado.alta);
    EXPECT_EQ(b.baja, c.esperado.baja);
    EXPECT_EQ(b.altaCuenta, c.esperado.altaCuenta);
    EXPECT_EQ(b.bajaCuenta, c.esperado.bajaCuenta);
}
INSTANTIATE_TEST_SUITE_P(Casos, Botones, ::testing::ValuesIn(kBotones),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(Cierre, PreguntaSoloConDatosPendientes)
{
    EXPECT_TRUE(PreguntarAlCerrar(true, 0, false));
    EXPECT_FALSE(PreguntarAlCerrar(false, 0, false));
    // A negative second argument stops the question even with the first flag true, and so does a
    // true third argument.
    EXPECT_FALSE(PreguntarAlCerrar(true, -1, false));
    EXPECT_FALSE(PreguntarAlCerrar(true, 3, true));
    // Boxes holding only blanks count as empty; a single visible character anywhere makes the data
    // not empty.
    EXPECT_TRUE(DatosVacios({"", "  ", ""}));
    EXPECT_FALSE(DatosVacios({"", " x", ""}));
}

// ---------------------------------------------------------------- saving

struct CasoDecision {
    const char *nombre;
    bool conBeneficiario, altaBeneficiario, altaCuenta;
    // Id of an account already holding the same key, 0 when none, and id of the account on screen,
    // 0 while it is new.
    qint64 idRetenida, idMostrada;
    DecisionCuenta esperado;
};
void PrintTo(const CasoDecision &c, std::ostream *os) { *os << c.nombre; }

// The two leading flags never change the outcome across these pairs. A held key on a different
// account is always Duplicada. An edit with no holder, or whose holder is itself, asks first. A
// new account with no holder, or a new beneficiary, saves directly.
const CasoDecision kDecisiones[] = {
    {"A1EdicionNoRetenida", true, false, false, 0, 7, DecisionCuenta::Preguntar},
    {"A1EdicionRetenidaEnLaMisma", true, false, false, 7, 7, DecisionCuenta::Preguntar},
    {"A1EdicionRetenidaEnOtra", true, false, false, 9, 7, DecisionCuenta::Duplicada},
    {"A1AltaCuentaNoRetenida", true, false, true, 0, 0, DecisionCuenta::Grabar},
    {"A1AltaCuentaRetenida", true, false, true, 9, 0, DecisionCuenta::Duplicada},
    {"A1AltaBeneficiario", true, true, false, 0, 0, DecisionCuenta::Grabar},
    {"BEdicionNoRetenida", false, false, false, 0, 7, DecisionCuenta::Preguntar},
    {"BEdicionRetenidaEnLaMisma", false, false, false, 7, 7, DecisionCuenta::Preguntar},
    {"BEdicionRetenidaEnOtra", false, false, false, 9, 7, DecisionCuenta::Duplicada},
    {"BAltaCuentaNoRetenida", false, false, true, 0, 0, DecisionCuenta::Grabar},
    {"BAltaCuentaRetenida", false, false, true, 9, 0, DecisionCuenta::Duplicada},
};

class TablaDeGrabacion : public ::testing::TestWithParam<CasoDecision> {};

TEST_P(TablaDeGrabacion, GrabarPreguntarODuplicada)
{
    const CasoDecision &c = GetParam();
    EXPECT_EQ(DecidirCuenta(c.conBeneficiario, c.altaBeneficiario, c.altaCuenta, c.idRetenida, c.idMostrada),
              c.esperado);
}
INSTANTIATE_TEST_SUITE_P(Casos, TablaDeGrabacion, ::testing::ValuesIn(kDecisiones),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(FilaTrasGrabar, PrimerCasoQueAplica)
{
    // alta beneficiary, alta account, account edited, rows, active row, noted row
    EXPECT_EQ(FilaCuentaTrasGrabar(true, false, true, 0, 0, 0), 1);
    // Same as the row above, but with three rows and active row 2 the result is 2.
    EXPECT_EQ(FilaCuentaTrasGrabar(true, false, true, 3, 2, 0), 2);
    EXPECT_EQ(FilaCuentaTrasGrabar(true, false, false, 3, 2, 0), 0);
    // A new account with three rows lands one past the end: 4.
    EXPECT_EQ(FilaCuentaTrasGrabar(false, true, true, 3, 2, 2), 4);
    EXPECT_EQ(FilaCuentaTrasGrabar(false, false, true, 3, 2, 1), 2);
    // An existing account left unedited returns the noted row, 1 here, instead of the active row
    // 2.
    EXPECT_EQ(FilaCuentaTrasGrabar(false, false, false, 3, 2, 1), 1);
}

TEST(Textos, ConstruidosConRetornoDeCarro)
{
    // The argument is inserted untrimmed, so its blanks appear inside the text.
    EXPECT_EQ(PreguntaModificarBeneficiario(" B1 "), QString::fromUtf8("¿Desea modificar el Beneficiario:  B1 ?"));
    // Line breaks in these messages are single carriage returns, with "\r\r" for a blank line; the
    // office text is kept untrimmed.
    EXPECT_EQ(AvisoOficina(" 1234 "),
              QString::fromUtf8("AVISO INFORMATIVO:\r\rLa oficina ( 1234 ) no se encuentra disponible en el\r"
                                "listado por defecto de Oficinas Morlanca.\r\rEl proceso del programa continuará "
                                "normalmente."));
    EXPECT_EQ(PreguntaBajaBeneficiario(false), QString::fromUtf8("¿Desea borrar este Beneficiario y sus Cuentas?"));
    EXPECT_EQ(PreguntaBajaBeneficiario(true),
              QString::fromUtf8("El Beneficiario seleccionado tiene Documentos de Pago\rasociados que serán "
                                "eliminados.\r\r¿Desea borrar este Beneficiario y sus Cuentas?"));
    EXPECT_EQ(PreguntaBajaCuenta(), QString::fromUtf8("Al borrar una Cuenta también se borraran sus respectivos\r"
                                                      "Documentos de Pago asociados.\r\r¿Desea borrar este Cuenta?"));
    EXPECT_EQ(AvisoSinPaises(),
              QString::fromUtf8("No existe ningún país definido en la Base de Datos, no se pueden\rdar de alta ni "
                                "modificar cuentas de Beneficiarios.\rImporte el fichero de paises."));
}

// ---------------------------------------------------------------- key filters

struct CasoFiltro {
    const char *nombre;
    // Each filter maps a key code to the code kept, with 0 meaning the key is refused.
    int (*filtro)(int);
    char16_t tecla;
    char16_t esperado;
};
void PrintTo(const CasoFiltro &c, std::ostream *os) { *os << c.nombre; }

// These wrappers fix the country so the postal-code filter fits the one-argument pointer the table
// needs.
int CPEspana(int t) { return FiltroCodigoPostal(t, QStringLiteral("es")); }
int CPFrancia(int t) { return FiltroCodigoPostal(t, QStringLiteral("FR")); }
int CPEspanaConBlanco(int t) { return FiltroCodigoPostal(t, QStringLiteral("ES ")); }

// Backspace (8) passes the filters that test it. Blanks are refused by the postal-code, country,
// account-text and SWIFT filters. Only the Spanish postal code refuses letters, and only for a
// country that is exactly "es" in any case. "_" lies between the ASCII capital and small letters
// and still passes the country filter. Accented letters are kept as they are by the key and SWIFT
// filters, upper-cased in a foreign postal code, and refused in account text.
const CasoFiltro kFiltros[] = {
    {"ClaveMayuscula", FiltroClave, u'b', u'B'},
    {"ClaveDigito", FiltroClave, u'7', u'7'},
    {"ClaveSinApostrofe", FiltroClave, u'\'', 0},
    {"ClaveSinAsterisco", FiltroClave, u'*', 0},
    {"ClaveAcentoSinCambio", FiltroClave, u'ñ', u'ñ'},
    {"NombreSinAsterisco", FiltroNombre, u'*', 0},
    {"NombreConApostrofe", FiltroNombre, u'\'', u'\''},
    {"NombreConDigito", FiltroNombre, u'3', u'3'},
    {"ProvinciaSinDigito", FiltroProvincia, u'3', 0},
    {"ProvinciaSinApostrofe", FiltroProvincia, u'\'', 0},
    {"ProvinciaLetra", FiltroProvincia, u'm', u'm'},
    {"CPEspanaLetra", CPEspana, u'a', 0},
    {"CPEspanaDigito", CPEspana, u'2', u'2'},
    {"CPEspanaRetroceso", CPEspana, 8, 8},
    {"CPBlanco", CPFrancia, u' ', 0},
    {"CPFranciaLetraMayuscula", CPFrancia, u'a', u'A'},
    {"CPFranciaEnie", CPFrancia, u'ñ', u'Ñ'},
    {"CPPaisConBlancoNoFiltraDigitos", CPEspanaConBlanco, u'x', u'X'},
    {"PaisMinuscula", FiltroPais, u'e', u'E'},
    {"PaisBlanco", FiltroPais, u' ', 0},
    {"PaisDigito", FiltroPais, u'4', 0},
    {"PaisSignoEntreAlfabetos", FiltroPais, u'_', u'_'},
    {"PaisRetroceso", FiltroPais, 8, 8},
    {"CuentaTextoMinuscula", FiltroCuentaTexto, u'q', u'Q'},
    {"CuentaTextoDigito", FiltroCuentaTexto, u'0', u'0'},
    {"CuentaTextoBlanco", FiltroCuentaTexto, u' ', 0},
    {"CuentaTextoAcento", FiltroCuentaTexto, u'é', 0},
    {"CuentaTextoGuion", FiltroCuentaTexto, u'-', 0},
    {"CuentaTextoRetroceso", FiltroCuentaTexto, 8, 8},
    {"SwiftMinuscula", FiltroSwift, u'x', u'X'},
    {"SwiftBlanco", FiltroSwift, u' ', 0},
    {"SwiftSigno", FiltroSwift, u'-', u'-'},
    {"SwiftAcentoSinCambio", FiltroSwift, u'é', u'é'},
};

class Filtros : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(Filtros, TeclaQueQueda)
{
    // The char16_t expectation is widened to int so that 0 compares as a refusal.
    EXPECT_EQ(GetParam().filtro(GetParam().tecla), int(GetParam().esperado));
}
INSTANTIATE_TEST_SUITE_P(Casos, Filtros, ::testing::ValuesIn(kFiltros),
                         [](const auto &i) { return std::string(i.param.nombre); });

struct CasoDigitos {
    const char *nombre;
    const char *texto;
    // Box text state: cursor or selection start, selection length, and the digit limit of the box.
    int selStart, selLength, digitos;
    char16_t tecla;
    char16_t esperado;
};
void PrintTo(const CasoDigitos &c, std::ostream *os) { *os << c.nombre; }

// A digit is accepted only while the current text is shorter than the limit. A selection does not
// make room: "1234" with two characters selected still refuses "9". Points, commas and letters are
// always refused, and backspace passes even in a full box.
const CasoDigitos kDigitos[] = {
    {"CuartoDigito", "123", 3, 0, 4, u'4', u'4'},
    {"QuintoDigitoRechazado", "1234", 4, 0, 4, u'5', 0},
    {"DigitoSobreSeleccionEnCajaLlena", "1234", 1, 2, 4, u'9', 0},
    {"Letra", "", 0, 0, 4, u'a', 0},
    {"Punto", "1", 1, 0, 10, u'.', 0},
    {"Coma", "1", 1, 0, 2, u',', 0},
    {"RetrocesoEnCajaLlena", "12", 2, 0, 2, 8, 8},
};

class FiltroCuentaNacional : public ::testing::TestWithParam<CasoDigitos> {};

TEST_P(FiltroCuentaNacional, SoloDigitosHastaElLimite)
{
    const CasoDigitos &c = GetParam();
    // Builds the state from the box's text and selection.
    FiltrosTeclado::EstadoTexto e{QString::fromLatin1(c.texto), c.selStart, c.selLength};
    EXPECT_EQ(FiltroDigitos(e, c.tecla, c.digitos), int(c.esperado));
}
INSTANTIATE_TEST_SUITE_P(Casos, FiltroCuentaNacional, ::testing::ValuesIn(kDigitos),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
