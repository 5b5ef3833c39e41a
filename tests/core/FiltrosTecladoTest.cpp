// Key filters as functions of the box's state and the key: the simple character filters,
// the incremental combo search and the amount box.
#include "core/FiltroCaja.h"
#include "core/FiltrosTeclado.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using FiltrosTeclado::EstadoTexto;

// Q turns a null-terminated UTF-16 literal into a QString, so rows can hold characters such as Ñ
// or Ú whatever the source file's encoding.
QString Q(const char16_t *s) { return QString::fromUtf16(s); }

// ---------------------------------------------------------------------------
// Simple character filters
// ---------------------------------------------------------------------------

struct CasoTecla {
    // nombre becomes the test name's suffix through the instantiation lambdas and is what PrintTo
    // prints.
    const char *nombre;
    int tecla;
    // esperado is the key the filter returns; 0 means the key was rejected.
    int esperado;
};
// gtest prints a failing parameter with PrintTo, so a failure shows the row's name rather than the
// struct's bytes.
void PrintTo(const CasoTecla &c, std::ostream *os) { *os << c.nombre; }

// Only the digits pass; Enter (13) and Backspace (8) pass unchanged as control keys, while comma
// and minus are rejected like letters.
const CasoTecla kNumerica[] = {
    {"Digito7", '7', '7'}, {"Cero", '0', '0'}, {"LetraA", 'a', 0}, {"Menos", '-', 0},
    {"Intro", 13, 13},     {"Retroceso", 8, 8}, {"Coma", ',', 0},
};
class TeclaNumerica : public ::testing::TestWithParam<CasoTecla> {};
// The filter takes only the key and keeps no state, so each row stands alone.
TEST_P(TeclaNumerica, Filtra) { EXPECT_EQ(Globals::ValidarTeclaNumerica(GetParam().tecla), GetParam().esperado); }
INSTANTIATE_TEST_SUITE_P(Casos, TeclaNumerica, ::testing::ValuesIn(kNumerica),
                         [](const auto &i) { return std::string(i.param.nombre); });

// '[' and '_' pass although they are not letters, while '@' (64) and '{' (123), the codes just
// outside the ASCII letters, are rejected; ñ (241), Ñ (209) and á (0xE1) are rejected too, so this
// filter does not accept the Spanish letters.
const CasoTecla kLetra[] = {
    {"Minuscula", 'a', 'a'},  {"Mayuscula", 'Z', 'Z'},   {"Subrayado", '_', '_'},
    {"Corchete", '[', '['},   {"Arroba64", '@', 0},       {"Llave123", '{', 0},
    {"EnyeMinuscula", 241, 0}, {"EnyeMayuscula", 209, 0}, {"Acentuada", 0xE1, 0},
    {"Digito", '1', 0},       {"Intro", 13, 13},         {"Retroceso", 8, 8},
};
class TeclaLetra : public ::testing::TestWithParam<CasoTecla> {};
TEST_P(TeclaLetra, Filtra) { EXPECT_EQ(Globals::ValidarTeclaLetra(GetParam().tecla), GetParam().esperado); }
INSTANTIATE_TEST_SUITE_P(Casos, TeclaLetra, ::testing::ValuesIn(kLetra),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Each flag rejects one kind of key: the first rejects '5', the second the apostrophe, the third
// '*'. With all three on, ñ (241) and Enter still pass.
TEST(TeclaTexto, CadaMarcaRechazaLoSuyo)
{
    EXPECT_EQ(Globals::ValidarTeclaTexto('5', false, false, false), '5');
    EXPECT_EQ(Globals::ValidarTeclaTexto('5', true, false, false), 0);
    EXPECT_EQ(Globals::ValidarTeclaTexto('\'', false, false, false), '\'');
    EXPECT_EQ(Globals::ValidarTeclaTexto('\'', false, true, false), 0);
    EXPECT_EQ(Globals::ValidarTeclaTexto('*', false, false, false), '*');
    EXPECT_EQ(Globals::ValidarTeclaTexto('*', false, false, true), 0);
    EXPECT_EQ(Globals::ValidarTeclaTexto(241, true, true, true), 241);
    EXPECT_EQ(Globals::ValidarTeclaTexto(13, true, true, true), 13);
}

struct CasoDecimal {
    const char *nombre;
    // texto is what the box already holds; the filter looks at it to refuse a second separator.
    const char16_t *texto;
    int tecla;
    // separador is the decimal separator the key is turned into.
    char16_t separador;
    int esperado;
};
void PrintTo(const CasoDecimal &c, std::ostream *os) { *os << c.nombre; }

// Both '.' and ',' are rewritten to the given separator, so "125" with '.' and separator ','
// returns ','. A separator key is rejected once the text holds the separator, as in "12,5" and
// "1.5"; letters and minus are rejected.
const CasoDecimal kDecimal[] = {
    {"PuntoConSeparadorYaPuesto", u"12,5", '.', u',', 0},
    {"PuntoPasaASeparador", u"125", '.', u',', ','},
    {"ComaPasaASeparador", u"125", ',', u',', ','},
    {"ComaConSeparadorPunto", u"125", ',', u'.', '.'},
    {"SegundoSeparadorPunto", u"1.5", ',', u'.', 0},
    {"Digito", u"12,5", '7', u',', '7'},
    {"Intro", u"1", 13, u',', 13},
    {"Retroceso", u"1,", 8, u',', 8},
    {"Letra", u"1", 'e', u',', 0},
    {"Menos", u"1", '-', u',', 0},
};
class TeclaDecimal : public ::testing::TestWithParam<CasoDecimal> {};
TEST_P(TeclaDecimal, Filtra)
{
    const CasoDecimal &c = GetParam();
    // The separator goes in as a QChar, the same type the box passes.
    EXPECT_EQ(Globals::ValidarTeclaDecimal(c.tecla, Q(c.texto), QChar(c.separador)), c.esperado);
}
INSTANTIATE_TEST_SUITE_P(Casos, TeclaDecimal, ::testing::ValuesIn(kDecimal),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Only the ASCII codes 48 to 57 count as digits: '/' (47), ':' (58) and a non-ASCII digit return
// false.
TEST(EsDigito, SoloDel48Al57)
{
    EXPECT_TRUE(Tools::blnEsDigito('0'));
    EXPECT_TRUE(Tools::blnEsDigito('9'));
    EXPECT_FALSE(Tools::blnEsDigito('/'));
    EXPECT_FALSE(Tools::blnEsDigito(':'));
    EXPECT_FALSE(Tools::blnEsDigito(0x0663)); // Arabic-Indic three
}

// ---------------------------------------------------------------------------
// Incremental combo search
// ---------------------------------------------------------------------------

TEST(AutoCompletar, CompletaYResaltaElResto)
{
    // The return value is the matching item's index in lista. 'e' matches ESPAÑA (index 1) before
    // ESTONIA, and the lower-case keys match upper-case items. The state then holds the whole
    // item, the caret after the typed prefix and the rest selected: "E" typed gives selStart 1,
    // length 5, so the next key replaces the highlighted tail.
    const QStringList lista = {QStringLiteral("ALEMANIA"), Q(u"ESPAÑA"), QStringLiteral("ESTONIA")};
    // A default EstadoTexto is an empty box with the caret at 0 and no selection.
    EstadoTexto e;
    EXPECT_EQ(FiltrosTeclado::AutoCompletar(lista, e, 'e'), 1);
    EXPECT_EQ(e, (EstadoTexto{Q(u"ESPAÑA"), 1, 5}));
    EXPECT_EQ(FiltrosTeclado::AutoCompletar(lista, e, 's'), 1);
    EXPECT_EQ(e, (EstadoTexto{Q(u"ESPAÑA"), 2, 4}));
    // "ES" plus 't' gives the prefix "EST", which ESPAÑA no longer matches, so the search moves to
    // ESTONIA at index 2 with 3 characters typed and 4 selected.
    EXPECT_EQ(FiltrosTeclado::AutoCompletar(lista, e, 't'), 2);
    EXPECT_EQ(e, (EstadoTexto{QStringLiteral("ESTONIA"), 3, 4}));

    // No match, Backspace and codes outside the searched range leave the state.
    const EstadoTexto antes = e;
    // A key that no item continues returns -1.
    EXPECT_EQ(FiltrosTeclado::AutoCompletar(lista, e, 'x'), -1);
    // Backspace is not searched here; it returns -1 and the state stays as it was.
    EXPECT_EQ(FiltrosTeclado::AutoCompletar(lista, e, 8), -1);
    // é (0xE9) falls outside the searched codes, unlike ñ in the next test.
    EXPECT_EQ(FiltrosTeclado::AutoCompletar(lista, e, 0xE9), -1);
    EXPECT_EQ(e, antes);
}

TEST(AutoCompletar, EnyeBuscaSinDistinguirCaso)
{
    const QStringList lista = {QStringLiteral("NORUEGA"), Q(u"ÑANDÚ")};
    EstadoTexto e;
    // The key ñ (241) finds ÑANDÚ, so ñ is compared without case against Ñ; the caret lands after
    // one character and the remaining four are selected.
    EXPECT_EQ(FiltrosTeclado::AutoCompletar(lista, e, 241), 1);
    EXPECT_EQ(e, (EstadoTexto{Q(u"ÑANDÚ"), 1, 4}));
}

TEST(AutoCompletar, SinSeleccionBuscaConTodoElTexto)
{
    const QStringList lista = {QStringLiteral("ES"), QStringLiteral("ESTONIA")};
    // With no selection the whole text "ES" is the prefix, so 't' searches for "EST" and skips the
    // item "ES" itself, picking ESTONIA at index 1.
    EstadoTexto e{QStringLiteral("ES"), 2, 0};
    EXPECT_EQ(FiltrosTeclado::AutoCompletar(lista, e, 't'), 1);
    EXPECT_EQ(e, (EstadoTexto{QStringLiteral("ESTONIA"), 3, 4}));
}

// ---------------------------------------------------------------------------
// The amount box. Each row: the box before the key, the settings, then what the
// filter leaves (text, caret, key, result) and the box once it took the key.
// ---------------------------------------------------------------------------

struct CasoImporte {
    // Each row is labelled by nombre when gtest prints it.
    const char *nombre;
    const char16_t *texto;
    // selStart is the caret and selLength the length of the selected run starting there; a
    // selection is replaced by the key.
    int selStart, selLength;
    // The filter takes the key by reference: it may rewrite it (a '.' becomes the separator) or
    // set it to 0, which cancels the key.
    int tecla;
    // enteros and decimales are the most digits allowed before and after the separator; a leading
    // minus counts against enteros.
    int enteros, decimales;
    // signo lets '-' and '+' toggle the sign; suprimir is the delete mode, in which the result
    // tells the caller that the filter removed the decimals.
    bool signo, suprimir;
    char16_t separador;
    // After the filter:
    const char16_t *textoFiltro;
    int caretFiltro;
    int teclaFiltro;
    bool resultado;
    // After the box took the key:
    const char16_t *final;
};
void PrintTo(const CasoImporte &c, std::ostream *os) { *os << c.nombre; }

// Example: "ParteEnteraConSitio" has caret 1 in "12,34" with room for 10 integer digits, so '5'
// passes and the box becomes "152,34". A separator at caret 3 of "12345" leaves two decimals and
// passes, while at caret 1 it would leave four and is rejected. A separator typed at the start is
// written by the filter itself as "0," with caret 2 and the key cancelled. Sign keys edit the text
// directly, move the caret to 0 and cancel the key.
const CasoImporte kImporte[] = {
    // Integer digits
    {"OnceDigitosRechazado", u"1234567890", 10, 0, '1', 10, 2, false, false, u',', u"1234567890", 10, 0, false, u"1234567890"},
    {"ComaTrasDiezDigitos", u"1234567890", 10, 0, ',', 10, 2, false, false, u',', u"1234567890", 10, ',', false, u"1234567890,"},
    {"PuntoEsSeparador", u"1234567890", 10, 0, '.', 10, 2, false, false, u',', u"1234567890", 10, ',', false, u"1234567890,"},
    {"SeparadorPuntoDelLocale", u"12", 2, 0, ',', 10, 2, false, false, u'.', u"12", 2, '.', false, u"12."},
    {"DigitoNormal", u"12", 2, 0, '3', 10, 2, false, false, u',', u"12", 2, '3', false, u"123"},
    {"ParteEnteraLlenaCaretDelante", u"123,4", 1, 0, '5', 3, 2, false, false, u',', u"123,4", 1, 0, false, u"123,4"},
    {"ParteEnteraLlenaCaretDetras", u"123,4", 5, 0, '5', 3, 2, false, false, u',', u"123,4", 5, '5', false, u"123,45"},
    {"ParteEnteraConSitio", u"12,34", 1, 0, '5', 10, 2, false, false, u',', u"12,34", 1, '5', false, u"152,34"},
    {"TodoLleno", u"12,34", 0, 0, '1', 2, 2, false, false, u',', u"12,34", 0, 0, false, u"12,34"},
    // Decimals
    {"TercerDecimalAlFinal", u"12,34", 5, 0, '5', 10, 2, false, false, u',', u"12,34", 5, 0, false, u"12,34"},
    {"SegundoDecimal", u"12,3", 4, 0, '4', 10, 2, false, false, u',', u"12,3", 4, '4', false, u"12,34"},
    {"SegundoSeparador", u"12,3", 2, 0, ',', 10, 2, false, false, u',', u"12,3", 2, 0, false, u"12,3"},
    {"SeparadorDemasiadoADerecha", u"123", 3, 0, ',', 2, 2, false, false, u',', u"123", 3, 0, false, u"123"},
    {"SeparadorDejaDemasiadosDecimales", u"12345", 1, 0, ',', 10, 2, false, false, u',', u"12345", 1, 0, false, u"12345"},
    {"SeparadorDejaDosDecimales", u"12345", 3, 0, ',', 10, 2, false, false, u',', u"12345", 3, ',', false, u"123,45"},
    // Separator at the start
    {"ComaEnCajaVacia", u"", 0, 0, ',', 10, 2, false, false, u',', u"0,", 2, 0, false, u"0,"},
    {"ComaDelanteDeTexto", u"5", 0, 0, ',', 10, 2, false, false, u',', u"0,5", 2, 0, false, u"0,5"},
    {"ComaSobreSeleccion", u"12", 0, 2, ',', 10, 2, false, false, u',', u"0,", 2, 0, false, u"0,"},
    // Deleting
    {"RetrocesoTrasComaQuitaDecimales", u"12,34", 3, 0, 8, 10, 2, false, false, u',', u"12", 0, 8, false, u"12"},
    {"RetrocesoNormal", u"12,34", 5, 0, 8, 10, 2, false, false, u',', u"12,34", 5, 8, false, u"12,3"},
    {"SuprimirAntesDeComa", u"12,34", 2, 0, 8, 10, 2, false, true, u',', u"12", 0, 8, true, u"12"},
    {"SuprimirEnOtroSitio", u"12,34", 0, 0, 8, 10, 2, false, true, u',', u"12,34", 0, 8, false, u""},
    {"SeleccionConComaSeCorta", u"12,34", 1, 2, '5', 10, 2, false, false, u',', u"1", 1, '5', false, u"15"},
    {"SuprimirSeleccionConComa", u"12,34", 2, 3, 8, 10, 2, false, true, u',', u"12", 2, 8, true, u""},
    // Sign
    {"MenosPoneSigno", u"15,00", 5, 0, '-', 10, 2, true, false, u',', u"-15,00", 0, 0, false, u"-15,00"},
    {"MenosQuitaSigno", u"-15,00", 6, 0, '-', 10, 2, true, false, u',', u"15,00", 0, 0, false, u"15,00"},
    {"MasQuitaSigno", u"-15,00", 6, 0, '+', 10, 2, true, false, u',', u"15,00", 0, 0, false, u"15,00"},
    {"MasSinSigno", u"15,00", 5, 0, '+', 10, 2, true, false, u',', u"15,00", 5, 0, false, u"15,00"},
    {"MenosSinTeclasDeSigno", u"15", 2, 0, '-', 10, 2, false, false, u',', u"15", 2, 0, false, u"15"},
    {"SignoCuentaComoEntero", u"-12", 3, 0, '3', 2, 0, false, false, u',', u"-12", 3, 0, false, u"-12"},
    {"NegativoConSitio", u"-1", 2, 0, '2', 2, 0, false, false, u',', u"-1", 2, '2', false, u"-12"},
    {"ElSignoSigueDelante", u"-12", 0, 0, '3', 10, 2, false, false, u',', u"-12", 1, '3', false, u"-312"},
    // Other keys
    {"IntroRechazado", u"12", 2, 0, 13, 10, 2, false, false, u',', u"12", 2, 0, false, u"12"},
    {"LetraRechazada", u"12", 2, 0, 'a', 10, 2, false, false, u',', u"12", 2, 0, false, u"12"},
    // Account fields: whole digits, no sign
    {"CuentaQuintoDigito", u"0123", 4, 0, '4', 4, 0, false, false, u',', u"0123", 4, 0, false, u"0123"},
    {"CuentaQuintoDigitoTodoSeleccionado", u"0123", 0, 4, '4', 4, 0, false, false, u',', u"0123", 0, 0, false, u"0123"},
    {"CuentaCuartoDigito", u"012", 3, 0, '3', 4, 0, false, false, u',', u"012", 3, '3', false, u"0123"},
    {"CuentaComa", u"01", 2, 0, ',', 4, 0, false, false, u',', u"01", 2, 0, false, u"01"},
    {"CuentaPunto", u"01", 2, 0, '.', 4, 0, false, false, u',', u"01", 2, 0, false, u"01"},
    {"CuentaMenos", u"01", 2, 0, '-', 4, 0, false, false, u',', u"01", 2, 0, false, u"01"},
    {"CuentaRetroceso", u"0123", 4, 0, 8, 4, 0, false, false, u',', u"0123", 4, 8, false, u"012"},
};

class CajaImporte : public ::testing::TestWithParam<CasoImporte> {};

TEST_P(CajaImporte, SigueLasReglas)
{
    const CasoImporte &c = GetParam();
    // The filter edits this state in place, so e holds what it left when the checks below run.
    EstadoTexto e{Q(c.texto), c.selStart, c.selLength};
    int tecla = c.tecla;
    // The key goes in as a variable because the filter may rewrite it.
    const bool r = Globals::blnValidarTeclaImporte(e, tecla, c.enteros, c.decimales, c.signo, c.suprimir,
                                                   QChar(c.separador));
    EXPECT_EQ(e.texto, Q(c.textoFiltro));
    EXPECT_EQ(e.selStart, c.caretFiltro);
    EXPECT_EQ(tecla, c.teclaFiltro);
    EXPECT_EQ(r, c.resultado);
    // In delete mode the key is the caller's business; the box result is only checked
    // for the ordinary keys.
    if (!c.suprimir) {
        // AplicarTecla plays the box taking the filtered key: 0 inserts nothing, 8 deletes before
        // the caret ("12,34" at 5 becomes "12,3"), and any other key replaces the selection, so
        // "1" with caret 1 plus '5' gives "15".
        FiltrosTeclado::AplicarTecla(e, tecla);
        EXPECT_EQ(e.texto, Q(c.final));
    }
}
INSTANTIATE_TEST_SUITE_P(Casos, CajaImporte, ::testing::ValuesIn(kImporte),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------
// Pasting: the same filter, character by character, all or nothing
// ---------------------------------------------------------------------------

FiltroCaja::Filtro Importe(int enteros, int decimales, bool signo)
{
    // Runs the amount filter with delete mode off and ',' as separator, drops its bool result and
    // returns the possibly rewritten key; the rows show that a key turned into 0, such as a
    // letter, makes the whole paste fail.
    return [=](EstadoTexto &e, int k) {
        Globals::blnValidarTeclaImporte(e, k, enteros, decimales, signo, false, QChar(u','));
        return k;
    };
}

struct CasoPegar {
    const char *nombre;
    const char16_t *texto;
    int selStart, selLength;
    // pegado is the clipboard text; tomado says whether the paste was taken.
    const char16_t *pegado;
    bool tomado;
    const char16_t *final;
};
void PrintTo(const CasoPegar &c, std::ostream *os) { *os << c.nombre; }

// The characters go through the filter one at a time, so "12.5" is stored as "12,5". "1.234,56"
// fails because its '.' becomes the separator and the later ',' is a second one. "1,234" pasted
// after "7" would leave three decimals and is refused, leaving "7". A trailing CR LF is dropped,
// although Enter on its own is rejected.
const CasoPegar kPegar[] = {
    {"ImporteEntero", u"", 0, 0, u"1234,56", true, u"1234,56"},
    {"PuntoComoSeparador", u"", 0, 0, u"12.5", true, u"12,5"},
    {"ConMilesSeRechazaEntero", u"", 0, 0, u"1.234,56", false, u""},
    {"DemasiadosDecimales", u"7", 1, 0, u"1,234", false, u"7"},
    {"NegativoConSigno", u"", 0, 0, u"-15", true, u"-15"},
    {"SustituyeLaSeleccion", u"99,99", 0, 5, u"12,34", true, u"12,34"},
    {"SaltoDeLineaFinalIgnorado", u"", 0, 0, u"12\r\n", true, u"12"},
    {"LetraRechazaTodo", u"1", 1, 0, u"2a3", false, u"1"},
};

class PegarImporte : public ::testing::TestWithParam<CasoPegar> {};

TEST_P(PegarImporte, TodoONada)
{
    const CasoPegar &c = GetParam();
    EstadoTexto e{Q(c.texto), c.selStart, c.selLength};
    // Every row uses 10 integer digits, 2 decimals and the sign keys.
    EXPECT_EQ(FiltroCaja::blnPegar(e, Q(c.pegado), Importe(10, 2, true)), c.tomado);
    EXPECT_EQ(e.texto, Q(c.final));
}
INSTANTIATE_TEST_SUITE_P(Casos, PegarImporte, ::testing::ValuesIn(kPegar),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(Pegar, CuentaDeCuatroDigitos)
{
    EstadoTexto e;
    // With 4 integer digits and no decimals, "0049" fits exactly; the fifth digit in "00491" fails
    // the whole paste, so the box stays empty.
    EXPECT_TRUE(FiltroCaja::blnPegar(e, QStringLiteral("0049"), Importe(4, 0, false)));
    EXPECT_EQ(e.texto, QStringLiteral("0049"));
    EstadoTexto f;
    EXPECT_FALSE(FiltroCaja::blnPegar(f, QStringLiteral("00491"), Importe(4, 0, false)));
    EXPECT_EQ(f.texto, QString());
}

} // namespace
