// SQL quoting, decimal texts under a Spanish and an English locale, URL encoding, file
// names and the two small tests on texts and files.
#include "core/ErrorApp.h"
#include "core/TextoSQL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Both locales are passed explicitly, so results do not depend on the machine running the tests;
// kEs writes decimals with a comma and groups with a dot, and kEn does the reverse.
const QLocale kEs(QLocale::Spanish, QLocale::Spain);
const QLocale kEn(QLocale::English, QLocale::UnitedStates);

// One row of a table-driven check: a label printed on failure, an input of any QVariant kind, and
// the exact text expected back.
struct CasoTexto {
    const char *nombre;
    QVariant valor;
    QString esperado;
};

TEST(TextoSQL, FormatoSQLTrimsReplacesAndQuotes)
{
    // Traced: " a|b'c " is trimmed to "a|b'c", the bar becomes a slash, the apostrophe is doubled
    // and the result is wrapped, giving 'a/b''c'. Only spaces are trimmed, so a leading tab stays.
    // Numbers go through the locale passed, so 12.5 becomes 12,5 under kEs.
    const CasoTexto casos[] = {
        {"Null", QVariant(), QStringLiteral("''")},
        {"Vacio", QString(), QStringLiteral("''")},
        {"Blancos", QStringLiteral("   "), QStringLiteral("''")},
        {"Apostrofo", QStringLiteral("it's"), QStringLiteral("'it''s'")},
        {"BarraYApostrofo", QStringLiteral(" a|b'c "), QStringLiteral("'a/b''c'")},
        {"BlancosInterioresSeQuedan", QStringLiteral("  a  b  "), QStringLiteral("'a  b'")},
        {"TabuladorNoEsBlanco", QStringLiteral("\ta "), QStringLiteral("'\ta'")},
        {"NumeroConComaDelLocale", 12.5, QStringLiteral("'12,5'")},
        {"Entero", 7, QStringLiteral("'7'")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Globals::strFormatoSQL(c.valor, kEs), c.esperado) << c.nombre;
    // The same number under the English locale keeps its point.
    EXPECT_EQ(Globals::strFormatoSQL(12.5, kEn), QStringLiteral("'12.5'"));
}

TEST(TextoSQL, ValorSQLIsWhatTheQuotesHold)
{
    // The bound value in place of the quoted text: same change, no doubling.
    EXPECT_EQ(Globals::strValorSQL(QVariant(), kEs), QString());
    // Trimming and the bar-to-slash change still apply, but the apostrophe stays single.
    EXPECT_EQ(Globals::strValorSQL(QStringLiteral(" a|b'c "), kEs), QStringLiteral("a/b'c"));
}

TEST(TextoSQL, EscaparSQLKeepsBlanksAndAddsNoQuotes)
{
    // Unlike strFormatoSQL, blanks around the text survive, no outer quotes are added, and a null
    // gives an empty text rather than ''.
    const CasoTexto casos[] = {
        {"Null", QVariant(), QString()},
        {"BlancosSeQuedan", QStringLiteral(" it's "), QStringLiteral(" it''s ")},
        {"Barra", QStringLiteral("a|b"), QStringLiteral("a/b")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Globals::strEscaparSQL(c.valor, kEs), c.esperado) << c.nombre;
    // Quoting an escaped text doubles its apostrophes a second time.
    EXPECT_EQ(Globals::strFormatoSQL(Globals::strEscaparSQL(QStringLiteral("it's"))), QStringLiteral("'it''''s'"));
}

TEST(TextoSQL, QuitarEscapeReplacesPairsLeftToRight)
{
    EXPECT_EQ(Globals::strQuitarEscape(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(Globals::strQuitarEscape(QStringLiteral("it''s")), QStringLiteral("it's"));
    // "'''" is read as one pair, which becomes one apostrophe, plus a lone third one that is kept,
    // giving two; "''''" is two pairs, which also gives two.
    EXPECT_EQ(Globals::strQuitarEscape(QStringLiteral("'''")), QStringLiteral("''"));
    EXPECT_EQ(Globals::strQuitarEscape(QStringLiteral("''''")), QStringLiteral("''"));
}

TEST(TextoSQL, DecimalSeparatorsToPoint)
{
    // Every comma becomes a point whatever its role, so both commas in "1,234,5" change.
    EXPECT_EQ(Globals::strComaAPunto(QStringLiteral("1,234,5")), QStringLiteral("1.234.5"));
    EXPECT_EQ(Globals::strDecimalAPunto(QStringLiteral("1234,56"), kEs), QStringLiteral("1234.56"));
    // Only the locale's decimal comma changes; the grouping dot stays, leaving a text with two
    // points.
    EXPECT_EQ(Globals::strDecimalAPunto(QStringLiteral("1.234,56"), kEs), QStringLiteral("1.234.56"));
    // Under kEn the decimal is already a point, so the grouping comma passes through untouched.
    EXPECT_EQ(Globals::strDecimalAPunto(QStringLiteral("1,234.56"), kEn), QStringLiteral("1,234.56"));
}

// separador is the decimal separator handed to the function under test, which may differ from the
// locale's own.
struct CasoNumero {
    const char *nombre;
    QVariant valor;
    const char *separador;
    double esperado;
};

// Gives gtest a readable label for a failing parameter instead of a dump of its bytes.
void PrintTo(const CasoNumero &c, std::ostream *os) { *os << c.nombre; }

class ValorNumericoEs : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(ValorNumericoEs, Reads)
{
    const CasoNumero &c = GetParam();
    EXPECT_DOUBLE_EQ(Tools::dblValorNumerico(c.valor, QString::fromLatin1(c.separador), kEs), c.esperado);
}

// The last argument names each instance after nombre, so every nombre must be unique and usable as
// a test name. Empty, blank, null, letters, a lone sign, a lone separator and "1,5,5" all read as
// 0 and do not throw.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValorNumericoEs,
    ::testing::Values(
        CasoNumero{"Coma", QStringLiteral("12,50"), ",", 12.5},
        CasoNumero{"PuntoComoSeparador", QStringLiteral("12.50"), ".", 12.5},
        CasoNumero{"Negativo", QStringLiteral("-12,5"), ",", -12.5},
        CasoNumero{"NegativoSinEntero", QStringLiteral("-,5"), ",", -0.5},
        CasoNumero{"SinEntero", QStringLiteral(",5"), ",", 0.5},
        CasoNumero{"DecimalesConCero", QStringLiteral("3,05"), ",", 3.05},
        CasoNumero{"MenosCero", QStringLiteral("-0,25"), ",", -0.25},
        CasoNumero{"AgrupacionIgnorada", QStringLiteral("1.234,56"), ",", 1234.56},
        CasoNumero{"SinSeparadorEntero", QStringLiteral("1234"), ",", 1234},
        CasoNumero{"SinDecimales", QStringLiteral("12,"), ",", 12},
        CasoNumero{"Exponente", QStringLiteral("1E3"), ",", 1000},
        CasoNumero{"Blancos", QStringLiteral("  12,5  "), ",", 12.5},
        // Sound where the original split before trimming: -12 + 0.5 and an error.
        CasoNumero{"BlancoAntesDelSigno", QStringLiteral(" -12,5"), ",", -12.5},
        CasoNumero{"MasSinEntero", QStringLiteral("+,5"), ",", 0.5},
        CasoNumero{"NumeroComoTexto", 12.5, ",", 12.5},
        CasoNumero{"Letras", QStringLiteral("abc"), ",", 0},
        CasoNumero{"Vacio", QString(), ",", 0},
        CasoNumero{"SoloBlancos", QStringLiteral("   "), ",", 0},
        CasoNumero{"Null", QVariant(), ",", 0},
        CasoNumero{"SoloSeparadorDelLocale", QStringLiteral(","), ",", 0},
        CasoNumero{"SoloSigno", QStringLiteral("-"), ",", 0},
        CasoNumero{"DosComas", QStringLiteral("1,5,5"), ",", 0}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST(TextoSQL, ValorNumericoUnderEnglishLocale)
{
    EXPECT_DOUBLE_EQ(Tools::dblValorNumerico(QStringLiteral("12.50"), QStringLiteral("."), kEn), 12.5);
    // The separator passed wins over the locale: "12,50" reads as 12.5 under kEn when "," is
    // given.
    EXPECT_DOUBLE_EQ(Tools::dblValorNumerico(QStringLiteral("12,50"), QStringLiteral(","), kEn), 12.5);
    // The locale's grouping comma is dropped before reading, so "1,234.56" gives 1234.56.
    EXPECT_DOUBLE_EQ(Tools::dblValorNumerico(QStringLiteral("1,234.56"), QStringLiteral("."), kEn), 1234.56);
    EXPECT_DOUBLE_EQ(Tools::dblValorNumerico(QStringLiteral("."), QStringLiteral("."), kEn), 0);
}

TEST(TextoSQL, ValorNumericoFailsOnPiecesThatDoNotRead)
{
    // Grouping and decimal separators other than the one passed leave ".234.5" to read.
    try {
        Tools::dblValorNumerico(QStringLiteral("1,234.5"), QStringLiteral(","), kEn);
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        // The error carries a number and the function's name as origen, and both are checked
        // exactly.
        EXPECT_EQ(e.numero, 13);
        EXPECT_EQ(e.origen, QStringLiteral("Tools.dblValorNumerico"));
    }
    // A value beyond the range of a double also throws.
    EXPECT_THROW(Tools::dblValorNumerico(QStringLiteral("1E999"), QStringLiteral(","), kEs), ErrorApp);
}

TEST(TextoSQL, ParteEnteraTruncatesTowardZero)
{
    // Truncation goes toward zero: "-12,7" gives -12 and "-,7" gives 0, not -1.
    const CasoNumero casos[] = {
        {"Coma", QStringLiteral("12,7"), ",", 12},
        {"SinEntero", QStringLiteral(",7"), ",", 0},
        {"Negativo", QStringLiteral("-12,7"), ",", -12},
        {"NegativoSinEntero", QStringLiteral("-,7"), ",", 0},
        {"NumeroConSeparadorDelLocale", 12.7, ",", 12},
        {"SinSeparador", QStringLiteral("345"), ",", 345},
        {"Letras", QStringLiteral("x1"), ",", 0},
        {"Null", QVariant(), ",", 0},
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(Tools::dblParteEntera(c.valor, QString::fromLatin1(c.separador), kEs), c.esperado) << c.nombre;
    // Written with another separator than the one passed: the decimals remain.
    EXPECT_DOUBLE_EQ(Tools::dblParteEntera(12.7, QStringLiteral(","), kEn), 12.7);
    // The zero taken from "-0,7" has no negative sign bit, so it is a plain 0 and not -0.
    EXPECT_FALSE(std::signbit(Tools::dblParteEntera(QStringLiteral("-0,7"), QStringLiteral(","), kEs)));
}

TEST(TextoSQL, SeparadorMiles)
{
    EXPECT_EQ(Tools::strSeparadorMiles(kEs), QStringLiteral("."));
    EXPECT_EQ(Tools::strSeparadorMiles(kEn), QStringLiteral(","));
    EXPECT_EQ(Tools::strSeparadorMiles(QLocale(QLocale::French, QLocale::France)), QString()); // a space
    // With grouping turned off in the locale's number options, the result is empty even though kEs
    // otherwise groups with a dot.
    QLocale sinGrupos = kEs;
    sinGrupos.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(Tools::strSeparadorMiles(sinGrupos), QString());
}

TEST(TextoSQL, CodificarURLUsesSingle1252Bytes)
{
    // Only ASCII letters and digits pass unchanged. Every other character, including -._~, becomes
    // % plus two uppercase hex digits of its single Windows-1252 byte, so ñ and € each give one
    // escape instead of several. An empty text gives an empty result.
    const struct {
        QString texto, esperado;
    } casos[] = {
        {QStringLiteral("C:\\Export\\f.txt"), QStringLiteral("C%3A%5CExport%5Cf%2Etxt")},
        {QStringLiteral("C:\\Año\\f"), QStringLiteral("C%3A%5CA%F1o%5Cf")},
        {QStringLiteral(" "), QStringLiteral("%20")},
        {QStringLiteral("abcXYZ09"), QStringLiteral("abcXYZ09")},
        {QStringLiteral("-._~"), QStringLiteral("%2D%2E%5F%7E")},
        {QStringLiteral("\t"), QStringLiteral("%09")},
        {QStringLiteral("€"), QStringLiteral("%80")},
        {QString(), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Globals::strCodificarURL(c.texto), c.esperado) << c.texto.toStdString();
}

TEST(TextoSQL, NombreFicheroValidoChangesTheCallersText)
{
    QString nombre = QStringLiteral("Remesa: \"enero\" <1/2> a\\b*c?d|e.txt");
    EXPECT_EQ(Globals::strNombreFicheroValido(nombre), QStringLiteral("Remesa enero 12 abcde.txt"));
    EXPECT_EQ(nombre, QStringLiteral("Remesa enero 12 abcde.txt"));

    // A name made only of removed characters comes back empty, and the caller's text is emptied
    // too.
    QString solo = QStringLiteral("\\/*?\"<>|:");
    EXPECT_EQ(Globals::strNombreFicheroValido(solo), QString());
    EXPECT_TRUE(solo.isEmpty());
}

TEST(TextoSQL, TamanoFichero)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345\r\n");
    f.close();
    // The size counts bytes as written, with the CR LF pair counting as two, so "12345\r\n" gives
    // 7.
    EXPECT_EQ(Tools::lngTamanoFichero(ruta), 7);

    try {
        Tools::lngTamanoFichero(dir.filePath(QStringLiteral("no.txt")));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        // A missing file throws ErrorApp with this number; a directory path throws as well.
        EXPECT_EQ(e.numero, 53);
    }
    EXPECT_THROW(Tools::lngTamanoFichero(dir.path()), ErrorApp);
}

TEST(TextoSQL, SoloDigitos)
{
    // An empty text counts as all digits.
    EXPECT_TRUE(Tools::blnSoloDigitos(QString()));
    EXPECT_TRUE(Tools::blnSoloDigitos(QStringLiteral("0123456789")));
    // Signs, separators, spaces, fullwidth digits and Arabic-Indic digits are all refused, so only
    // the ASCII characters 0 to 9 pass.
    for (const QString &t : {QStringLiteral("12 3"), QStringLiteral("-1"), QStringLiteral("+1"), QStringLiteral("1,5"),
                             QStringLiteral("1.5"), QStringLiteral("１２"), QStringLiteral("٣")})
        EXPECT_FALSE(Tools::blnSoloDigitos(t)) << t.toStdString();
}

} // namespace
