// The rules of the mass change and of the order search over plain values: the value
// box's key filter, the amount change read under Spanish settings and applied in cents,
// the composed due date, and the fields and texts of the search.
#include "orders/BusquedaOrdenes.h"
#include "orders/ValorMasivo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

using FiltrosTeclado::EstadoTexto;
using ValorMasivo::CambioImporte;

namespace {

// Comma for decimals and point for thousands, as the cases below are typed.
const QLocale kEspana(QLocale::Spanish, QLocale::Spain);

// Field 1 is the amount box and field 2 the date box. The expected key 0 means the key is
// swallowed. Key codes 8 and 13 are backspace and enter.
struct CasoTecla {
    const char *nombre;
    int campo;
    const char *texto;
    int caret;
    int tecla;
    const char *textoEsperado;
    int caretEsperado;
    int teclaEsperada;
};

// Signs and the percent sign are placed by rewriting the text and moving the caret, and they do
// not pass through as keys. The amount box takes up to 14 characters and the date box up to 10.
const CasoTecla kTeclas[] = {
    {"plus swaps a leading minus", 1, "-5", 2, '+', "+5", 2, 0},
    {"minus swaps a leading plus, caret before %", 1, "+5%", 3, '-', "-5%", 2, 0},
    {"plus goes in front", 1, "5", 1, '+', "+5", 2, 0},
    {"minus goes in front, caret before %", 1, "12%", 0, '-', "-12%", 3, 0},
    {"a second plus changes nothing", 1, "+5", 1, '+', "+5", 1, 0},
    {"percent is appended once", 1, "5", 1, '%', "5%", 1, 0},
    {"a second percent changes nothing", 1, "+5%", 2, '%', "+5%", 2, 0},
    {"point becomes the decimal comma", 1, "12", 2, '.', "12", 2, ','},
    {"one decimal comma only", 1, "1,2", 3, ',', "1,2", 3, 0},
    {"letters are dropped", 1, "12", 2, 'a', "12", 2, 0},
    {"the 14th character is typed", 1, "1234567890123", 13, '4', "1234567890123", 13, '4'},
    {"the 15th character is dropped", 1, "12345678901234", 14, '5', "12345678901234", 14, 0},
    {"backspace passes at 14", 1, "12345678901234", 14, 8, "12345678901234", 14, 8},
    {"enter passes", 1, "12", 2, 13, "12", 2, 13},
    {"a key before the minus lands after it", 1, "-5", 0, '3', "-5", 1, '3'},
    {"dates take any key", 2, "1", 1, 'x', "1", 1, 'x'},
    {"the 10th date character is typed", 2, "15/03/203", 9, '0', "15/03/203", 9, '0'},
    {"the 11th date character is dropped", 2, "15/03/2030", 10, '1', "15/03/2030", 10, 0},
    {"dates keep the minus rule", 2, "15-03", 0, '1', "15-03", 1, '1'},
};

class TeclaValor : public ::testing::TestWithParam<CasoTecla> {};

TEST_P(TeclaValor, FiltersAndRewritesTheBox)
{
    const CasoTecla &c = GetParam();
    EstadoTexto e{QString::fromUtf8(c.texto), c.caret, 0};
    // Tecla edits the state in place and answers the key to let through. The decimal comma is
    // passed in as the user's separator.
    EXPECT_EQ(ValorMasivo::Tecla(e, c.tecla, c.campo, u','), c.teclaEsperada);
    EXPECT_EQ(e.texto, QString::fromUtf8(c.textoEsperado));
    EXPECT_EQ(e.selStart, c.caretEsperado);
    EXPECT_EQ(e.selLength, 0);
}

// Test names may only hold letters, digits and underscores, so every other character in a case
// name becomes "_".
INSTANTIATE_TEST_SUITE_P(Casos, TeclaValor, ::testing::ValuesIn(kTeclas),
                         [](const auto &info) {
                             std::string n;
                             for (const char *p = info.param.nombre; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

struct CasoCambio {
    const char *texto;
    qint64 actual;
    qint64 esperado;
    const char *textoSQL;
};

// Traces in cents: "10,5%" takes 10000 to 11050. "0,05%" takes 100000 to 100050. "-5" takes 300 to
// -200. "-0,5" takes 300 to 250. " 12,345 " sets the amount to 1234.5, which the case expects as
// 1235 and writes as "12.35". The SQL text always uses a decimal point: unsigned percentages gain
// "+", and amounts get two decimals.
const CasoCambio kCambios[] = {
    {"+10%", 10000, 11000, "+10%"},
    {"+10%", 3333, 3666, "+10%"},
    {"10%", 3333, 3666, "+10%"},
    {"+5", 10000, 10500, "+5.00"},
    {"+5", 3333, 3833, "+5.00"},
    {"7", 10000, 700, "7.00"},
    {"7", 3333, 700, "7.00"},
    {"+1.234", 10000, 133400, "+1234.00"},
    {"+1.234", 3333, 126733, "+1234.00"},
    {"10%", 5, 6, "+10%"},
    {"-10%", 5, 4, "-10%"},
    {"-10%", -5, -4, "-10%"},
    {"-100%", 10000, 0, "-100%"},
    {"-100%", 3333, 0, "-100%"},
    {"10,5%", 10000, 11050, "+10.5%"},
    {"0,05%", 100000, 100050, "+0.05%"},
    {"-5", 300, -200, "-5.00"},
    {"-0,5", 300, 250, "-0.50"},
    {" 12,345 ", 1, 1235, "12.35"},
    {"+99999999999", 10000, 10000000009900, "+99999999999.00"},
};

class CambioDeImporte : public ::testing::TestWithParam<CasoCambio> {};

TEST_P(CambioDeImporte, ReadsUnderTheLocaleAndAppliesInCents)
{
    const CasoCambio &c = GetParam();
    const auto cambio = ValorMasivo::LeerCambio(QString::fromUtf8(c.texto), kEspana);
    ASSERT_TRUE(cambio.has_value());
    qint64 nuevo = 0;
    ASSERT_TRUE(ValorMasivo::Aplicar(*cambio, c.actual, nuevo));
    EXPECT_EQ(nuevo, c.esperado);

    // The text handed to the statements reads back to the same change.
    const QString sql = ValorMasivo::ATexto(*cambio);
    EXPECT_EQ(sql, QString::fromLatin1(c.textoSQL));
    // Under the C locale the SQL text must read back to a change that gives the same cents.
    const auto leido = ValorMasivo::LeerCambio(sql, QLocale::c());
    ASSERT_TRUE(leido.has_value());
    qint64 otra = 0;
    ASSERT_TRUE(ValorMasivo::Aplicar(*leido, c.actual, otra));
    EXPECT_EQ(otra, c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, CambioDeImporte, ::testing::ValuesIn(kCambios));

TEST(CambioDeImporte, RefusesWhatIsNoAmount)
{
    // Empty text, sign-only text, misplaced signs or percent signs, several decimal commas and
    // 20-digit numbers are all refused.
    for (const char *t : {"", "   ", "+", "-", "%", "+%", "-%", "abc", "1,2,3", "5-", "+-5", "5%%", "%5",
                          "99999999999999999999", "+99999999999999999999%"})
        EXPECT_FALSE(ValorMasivo::LeerCambio(QString::fromUtf8(t), kEspana).has_value()) << t;
    // A sign only leads: behind a grouping separator it would make a negative new amount
    // out of a text that is no change at all.
    for (const char *t : {".-333", ".-5%", "..-1"})
        EXPECT_FALSE(ValorMasivo::LeerCambio(QString::fromUtf8(t), kEspana).has_value()) << t;
    // Under the C locale the comma is the grouping separator, so the same leading-sign rule
    // applies to it.
    for (const char *t : {",-333", ",-5%"})
        EXPECT_FALSE(ValorMasivo::LeerCambio(QString::fromUtf8(t), QLocale::c()).has_value()) << t;
}

TEST(CambioDeImporte, AResultBeyondCentsIsRefused)
{
    // 9000000000000000000 + 900000000000000000 is beyond the largest qint64. Aplicar answers false
    // and leaves the output untouched.
    CambioImporte suma;
    suma.tipo = CambioImporte::Tipo::Sumar;
    suma.centimos = 9000000000000000000;
    qint64 nuevo = 42;
    EXPECT_FALSE(ValorMasivo::Aplicar(suma, 900000000000000000, nuevo));
    EXPECT_EQ(nuevo, 42);

    // 900000000000% of 100000000000000 cents overflows in the same way.
    const auto porcentaje = ValorMasivo::LeerCambio(QStringLiteral("900000000000%"), kEspana);
    ASSERT_TRUE(porcentaje.has_value());
    EXPECT_FALSE(ValorMasivo::Aplicar(*porcentaje, 100000000000000, nuevo));
}

// compuesta is empty when the text cannot be composed. valida tells whether the text names a real
// calendar day.
struct CasoFecha {
    const char *texto;
    std::optional<QDate> compuesta;
    bool valida;
};

// Day 32 and month 13 carry into the next year, and day 00 falls back to the month's eve. The year
// 0029 composes to 2029 but 0030 to 1930. Dashes and a trailing blank compose yet are not valid. A
// one-digit day, a leading blank or a non-digit compose nothing.
TEST(FechaMasiva, ComposesByCalendarArithmeticAndTellsRealDays)
{
    const CasoFecha casos[] = {
        {"15/03/2030", QDate(2030, 3, 15), true},
        {"31/04/2030", QDate(2030, 5, 1), false},
        {"32/12/2030", QDate(2031, 1, 1), false},
        {"01/13/2030", QDate(2031, 1, 1), false},
        {"00/03/2030", QDate(2030, 2, 28), false},
        {"29/02/2024", QDate(2024, 2, 29), true},
        {"29/02/2023", QDate(2023, 3, 1), false},
        {"15-03-2030", QDate(2030, 3, 15), false},
        {"15/03/0029", QDate(2029, 3, 15), true},
        {"15/03/0030", QDate(1930, 3, 15), true},
        {"aa/03/2030", std::nullopt, false},
        {"15/03/20x0", std::nullopt, false},
        {"1/03/2030", std::nullopt, false},
        {" 15/03/2030", std::nullopt, false},
        {"15/03/2030 ", QDate(2030, 3, 15), false},
    };
    for (const CasoFecha &c : casos) {
        EXPECT_EQ(ValorMasivo::ComponerFecha(QString::fromLatin1(c.texto)), c.compuesta) << c.texto;
        EXPECT_EQ(ValorMasivo::EsFechaValida(QString::fromLatin1(c.texto)), c.valida) << c.texto;
    }
}

TEST(BusquedaOrdenes, FieldsFollowTheProductType)
{
    const QStringList cuenta{"Beneficiario", "Cuenta", "Importe"};
    const QStringList direccion{"Beneficiario", QStringLiteral("Dirección"), "Importe"};
    const QStringList basicos{"Beneficiario", "Importe"};
    // Indexed by product type 0 to 8. Only the middle field differs: no middle field, Cuenta or
    // Dirección.
    const QStringList esperados[] = {basicos, cuenta, cuenta, cuenta, cuenta, direccion, basicos, basicos, direccion};
    for (int tipo = 0; tipo <= 8; ++tipo)
        EXPECT_EQ(BusquedaOrdenes::Campos(tipo), esperados[tipo]) << tipo;

    EXPECT_EQ(BusquedaOrdenes::Columna(QStringLiteral("Beneficiario")), 2);
    EXPECT_EQ(BusquedaOrdenes::Columna(QStringLiteral("Dirección")), 3);
    EXPECT_EQ(BusquedaOrdenes::Columna(QStringLiteral("Cuenta")), 4);
    EXPECT_EQ(BusquedaOrdenes::Columna(QStringLiteral("Importe")), 5);
    // The lookup of grid columns is case-sensitive, and an unknown name answers 0.
    EXPECT_EQ(BusquedaOrdenes::Columna(QStringLiteral("importe")), 0);
    EXPECT_EQ(BusquedaOrdenes::Columna(QString()), 0);
}

// Column 5 text is read under the locale and written as the grid shows amounts, rounded to cents,
// so "-3,456" becomes "-3,46". Unreadable amounts become "0". The other columns keep their text
// exactly, blanks included.
TEST(BusquedaOrdenes, AmountsAreSearchedAsTheGridShowsThem)
{
    const struct {
        int columna;
        const char *texto;
        const char *buscado;
    } casos[] = {
        {5, "1500", "1.500,00"},  {5, "1500,5", "1.500,50"}, {5, " 1.500 ", "1.500,00"}, {5, "-3,456", "-3,46"},
        {5, "abc", "0"},          {5, "12,3,4", "0"},        {2, "garcia", "garcia"},    {4, " 2100 ", " 2100 "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(BusquedaOrdenes::TextoBuscado(c.columna, QString::fromUtf8(c.texto), kEspana),
                  QString::fromUtf8(c.buscado))
            << c.texto;
}

} // namespace
