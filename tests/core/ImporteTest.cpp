// Amounts in cents: exact reading of typed and imported texts, and the texts shown and
// written back.
#include "core/ErrorApp.h"
#include "core/Importe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Under kEs the decimal mark is "," and the grouping mark is "."; kEn uses the opposite marks. The
// tests pair each locale with an explicit separator to show which of the two decides the reading.
const QLocale kEs(QLocale::Spanish, QLocale::Spain);
const QLocale kEn(QLocale::English, QLocale::UnitedStates);
// kMax cents is 92.233.720.368.547.758,07. Both kMax and -kMax must read back. One cent more, or a
// rounding that lands one cent above, is refused.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// One reading case: the text, the decimal separator handed to DeTexto, whether it is accepted, and
// the cents expected. Every refused case expects 0, so a refusal must still overwrite the output.
struct CasoTexto {
    const char *nombre;
    const char16_t *texto;
    const char *separador;
    bool valido;
    qint64 centimos;
};

// Lets gtest report a case by its nombre instead of dumping the struct's bytes.
void PrintTo(const CasoTexto &c, std::ostream *os) { *os << c.nombre; }

class ImporteDeTextoEs : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(ImporteDeTextoEs, Reads)
{
    const CasoTexto &c = GetParam();
    // The sentinel -999 shows that a refused read writes 0 rather than leaving the output as it
    // was.
    qint64 centimos = -999;
    EXPECT_EQ(Importe::DeTexto(QString::fromUtf16(c.texto), QString::fromLatin1(c.separador), centimos, kEs), c.valido);
    EXPECT_EQ(centimos, c.centimos);
}

// Worked example for "9,995": the third decimal is 5, so the value rounds away from zero to 10,00,
// which is 1000 cents. "…758,075" would round to …758,08, which is past kMax, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImporteDeTextoEs,
    ::testing::Values(
        CasoTexto{"Coma", u"12,50", ",", true, 1250},
        CasoTexto{"PuntoComoSeparador", u"12.50", ".", true, 1250},
        CasoTexto{"Negativo", u"-12,5", ",", true, -1250},
        CasoTexto{"SinEntero", u",5", ",", true, 50},
        CasoTexto{"NegativoSinEntero", u"-,5", ",", true, -50},
        CasoTexto{"Agrupado", u"1.234,56", ",", true, 123456},
        CasoTexto{"Entero", u"1234", ",", true, 123400},
        CasoTexto{"SinDecimales", u"12,", ",", true, 1200},
        CasoTexto{"DecimaExacta", u"0,1", ",", true, 10},
        // Halves away from zero on the decimal text, which a double would miss.
        CasoTexto{"MitadArriba", u"1,005", ",", true, 101},
        CasoTexto{"MitadNegativa", u"-1,005", ",", true, -101},
        CasoTexto{"BajoLaMitad", u"1,00499999", ",", true, 100},
        CasoTexto{"MediaCentesima", u"0,005", ",", true, 1},
        CasoTexto{"MenosDeMedia", u"0,004", ",", true, 0},
        CasoTexto{"AcarreoHastaLasUnidades", u"9,995", ",", true, 1000},
        CasoTexto{"Exponente", u"1E2", ",", true, 10000},
        CasoTexto{"MayorPosible", u"92.233.720.368.547.758,07", ",", true, kMax},
        CasoTexto{"MenorPosible", u"-92233720368547758,07", ",", true, -kMax},
        CasoTexto{"Desborda", u"92233720368547758,08", ",", false, 0},
        CasoTexto{"DesbordaAlRedondear", u"92233720368547758,075", ",", false, 0},
        CasoTexto{"Letras", u"abc", ",", false, 0},
        CasoTexto{"Vacio", u"", ",", false, 0},
        CasoTexto{"SoloSeparador", u",", ",", false, 0}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST(Importe, DeTextoUnderEnglishLocale)
{
    qint64 c = 0;
    // The separator argument, not the locale, picks the decimal mark; the locale's "," is then
    // taken as grouping.
    EXPECT_TRUE(Importe::DeTexto(QStringLiteral("1,234.56"), QStringLiteral("."), c, kEn));
    EXPECT_EQ(c, 123456);
    // The piece after the "," would be ".234.5": refused, not misread.
    EXPECT_FALSE(Importe::DeTexto(QStringLiteral("1,234.5"), QStringLiteral(","), c, kEn));
    // The earlier 123456 is overwritten, so a refusal never leaves a stale amount behind.
    EXPECT_EQ(c, 0);
}

// ATexto always writes two decimals and groups in threes with the locale's marks. The qint64
// minimum still prints in full, even though its negation does not fit in a qint64.
TEST(Importe, ATextoGroupsInThreesUnderTheLocale)
{
    const struct {
        qint64 centimos;
        QString es, en;
    } casos[] = {
        {0, QStringLiteral("0,00"), QStringLiteral("0.00")},
        {5, QStringLiteral("0,05"), QStringLiteral("0.05")},
        {-5, QStringLiteral("-0,05"), QStringLiteral("-0.05")},
        {123456, QStringLiteral("1.234,56"), QStringLiteral("1,234.56")},
        {100000000, QStringLiteral("1.000.000,00"), QStringLiteral("1,000,000.00")},
        {-12345678, QStringLiteral("-123.456,78"), QStringLiteral("-123,456.78")},
        {std::numeric_limits<qint64>::min(), QStringLiteral("-92.233.720.368.547.758,08"),
         QStringLiteral("-92,233,720,368,547,758.08")},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Importe::ATexto(c.centimos, kEs), c.es);
        EXPECT_EQ(Importe::ATexto(c.centimos, kEn), c.en);
    }
}

TEST(Importe, ATextoReadsBackUnchanged)
{
    for (const qint64 c : {qint64(0), qint64(-1), qint64(99), qint64(-123456), qint64(100000000), kMax, -kMax}) {
        for (const QLocale &l : {kEs, kEn}) {
            qint64 leido = 0;
            // Each shown text fed back with the same locale's decimal point must give the same
            // cents, up to ±kMax.
            EXPECT_TRUE(Importe::DeTexto(Importe::ATexto(c, l), l.decimalPoint(), leido, l));
            EXPECT_EQ(leido, c) << Importe::ATexto(c, l).toStdString();
        }
    }
}

TEST(Importe, ASQLWritesAPointWithoutGrouping)
{
    // ASQL uses "." with no grouping whatever the locale, and keeps the sign on amounts under one
    // unit, as in "-0.50".
    EXPECT_EQ(Importe::ASQL(0), QStringLiteral("0.00"));
    EXPECT_EQ(Importe::ASQL(7), QStringLiteral("0.07"));
    EXPECT_EQ(Importe::ASQL(-50), QStringLiteral("-0.50"));
    EXPECT_EQ(Importe::ASQL(123456), QStringLiteral("1234.56"));
    EXPECT_EQ(Importe::ASQL(kMax), QStringLiteral("92233720368547758.07"));
}

TEST(Importe, DeDoubleRoundsTheShortestDecimal)
{
    // DeDouble rounds the shortest decimal text of the double, not its binary value. 1.005 gives
    // 101 and 0.1+0.2 gives 30, not 100 and 30.000…04.
    EXPECT_EQ(Importe::DeDouble(12.5), 1250);
    EXPECT_EQ(Importe::DeDouble(1.005), 101);
    EXPECT_EQ(Importe::DeDouble(-2.675), -268);
    EXPECT_EQ(Importe::DeDouble(0.1 + 0.2), 30);
    EXPECT_EQ(Importe::DeDouble(-0.0), 0);
    EXPECT_EQ(Importe::DeDouble(1e15), 100000000000000000);
    // 1e20 units is 1e22 cents, beyond qint64, so it throws ErrorApp; so do NaN and infinity.
    EXPECT_THROW(Importe::DeDouble(1e20), ErrorApp);
    EXPECT_THROW(Importe::DeDouble(std::nan("")), ErrorApp);
    EXPECT_THROW(Importe::DeDouble(INFINITY), ErrorApp);
}

} // namespace

// The INI limits read with "." whatever the user's locale; anything else names its key.
TEST(ImporteLimiteINI, ReadsDotDecimalsAndNamesTheKeyOfABadOne)
{
    // DeLimiteINI takes "." as the only decimal mark. It trims blanks, allows a sign, and allows a
    // third decimal only if it is 0. Every bad text throws ErrorApp numero 13, naming the key.
    EXPECT_EQ(Importe::DeLimiteINI(QStringLiteral("50000.00"), "Valor Maximo Nomina"), 5000000);
    EXPECT_EQ(Importe::DeLimiteINI(QStringLiteral(" 12500 "), "Valor Maximo Nomina"), 1250000);
    EXPECT_EQ(Importe::DeLimiteINI(QStringLiteral("0.5"), "Valor Maximo Nomina"), 50);
    EXPECT_EQ(Importe::DeLimiteINI(QStringLiteral("+3000"), "Valor Maximo Nomina"), 300000);
    EXPECT_EQ(Importe::DeLimiteINI(QStringLiteral(".5"), "Valor Maximo Nomina"), 50);
    EXPECT_EQ(Importe::DeLimiteINI(QStringLiteral("3000.500"), "Valor Maximo Nomina"), 300050);
    EXPECT_EQ(Importe::DeLimiteINI(QStringLiteral("-2.5"), "Valor Maximo Nomina"), -250);
    for (const char *malo : {"", "abc", "12,50", "1.234", "1.2.3", "3000.505", "1e5", "0.001", ".", "+", "- 5"}) {
        try {
            Importe::DeLimiteINI(QString::fromUtf8(malo), "Valor Maximo Transfronterizo");
            ADD_FAILURE() << malo;
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 13);
            EXPECT_TRUE(e.descripcion.contains(QStringLiteral("Valor Maximo Transfronterizo"))) << malo;
        }
    }
}
