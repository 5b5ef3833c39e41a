// What the options mean: product types of the file's codes, the split of a code shared
// by cross-border and special transfers, amounts in cents, and the template's dates.
#include "seqimport/FormatosSecuenciales.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "support/LocaleEspanol.h"

#include <gtest/gtest.h>

namespace {

using namespace OpcionesPlantilla;
using FormatosSecuenciales::FechaLeida;

// Builds an Opciones with only the listed options set, each from UTF-8 text; every other slot
// keeps whatever a default-constructed Opciones holds.
Opciones Con(std::initializer_list<std::pair<Opcion, const char *>> valores)
{
    Opciones o;
    for (const auto &[i, v] : valores)
        o[size_t(i)] = QString::fromUtf8(v);
    return o;
}

// Every product code and concept option distinct and filled, but those the case names.
Opciones Llenas(std::initializer_list<std::pair<Opcion, const char *>> cambios)
{
    // Gives each of the eleven product-code and concept options the text "op" plus its own enum
    // number, so no two match by accident. Only then does it apply the case's changes, which
    // overwrite those slots.
    Opciones o;
    for (Opcion i : {NacConceptoNomina, NacTipoCheque, NacTipoNomina, NacTipoPagare, NacTipoTransferencia,
                     TransTipoTransferencia, TransTipoCheque, TransConceptoCheque, EspTipoTransferencia, EspTipoCheque,
                     EspConceptoCheque})
        o[size_t(i)] = QStringLiteral("op%1").arg(int(i));
    for (const auto &[i, v] : cambios)
        o[size_t(i)] = QString::fromUtf8(v);
    return o;
}

// The limit is set in whole units while amounts arrive in cents, so 12500 compares against 1250000
// cents. The value is left set, so later tests in this process see it unless they reset it.
TEST(FormatosSecuenciales, ProductTypeOfACode)
{
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
    // Transfer and payroll share code "T". Only the concept "NOM" turns it into payroll type 4;
    // any other concept gives transfer type 1.
    const Opciones nomina = Llenas({{NacTipoTransferencia, "T"}, {NacTipoNomina, "T"}, {NacConceptoNomina, "NOM"}});
    const Opciones chequeX = Llenas({{TransTipoTransferencia, "X"}, {TransTipoCheque, "X"},
                                     {TransConceptoCheque, "CHQ"}, {EspTipoTransferencia, "E"}});
    // "X" is both the cross-border and the special transfer code. At or below the limit it
    // resolves to 2, or 6 with a cheques concept. One cent above, it resolves to 3, or 7. As the
    // cases expect, the concept matches regardless of case and surrounding spaces.
    const Opciones mismaX = Llenas({{TransTipoTransferencia, "X"}, {EspTipoTransferencia, "X"}});
    // Empty cross-border and special codes let an empty code take the shared-code path. It then
    // resolves by amount exactly like "X" does.
    const Opciones vacias = Llenas({{NacTipoTransferencia, "T"}, {NacTipoCheque, ""}, {TransTipoTransferencia, ""},
                                    {EspTipoTransferencia, ""}});
    const struct {
        const char *caso;
        const Opciones *o;
        const char *codigo;
        const char *concepto;
        qint64 centimos;
        const char *tipo;
    } casos[] = {
        {"transfer code, payroll concept", &nomina, "T", "NOM", 100, "4"},
        {"transfer code, other concept", &nomina, "T", "X", 100, "1"},
        {"cheque concept", &chequeX, "X", "CHQ", 100, "6"},
        {"other concept", &chequeX, "X", "Y", 100, "2"},
        {"special transfer", &chequeX, "E", "", 100, "3"},
        {"unknown code", &chequeX, "Q", "", 100, ""},
        {"codes compared as written", &chequeX, "x", "", 100, ""},
        {"shared code at the limit", &mismaX, "X", "", 1250000, "2"},
        {"shared code at the limit, cheques", &mismaX, "X", " cheques ", 1250000, "6"},
        {"shared code a cent more", &mismaX, "X", "", 1250001, "3"},
        {"shared code a cent more, cheques", &mismaX, "X", "CHEQUES", 1250001, "7"},
        {"empty code through empty options", &vacias, "", "", 1250000, "2"},
        {"empty code above the limit", &vacias, "", "", 1250001, "3"},
        {"national cheque", &nomina, "op9", "", 100, "5"},
        {"promissory note", &nomina, "op11", "", 100, "8"},
    };
    // The case name is streamed into each failure, so a failing row can be told apart without a
    // separate trace.
    for (const auto &c : casos)
        EXPECT_EQ(FormatosSecuenciales::TipoProducto(*c.o, QString::fromUtf8(c.codigo), QString::fromUtf8(c.concepto),
                                                     c.centimos),
                  QString::fromUtf8(c.tipo))
            << c.caso;
}

TEST(FormatosSecuenciales, PayrollCodeWithAnotherConceptHasNoType)
{
    // The payroll concept option carries spaces. Its match with "NOM" shows the option is trimmed
    // before comparing.
    const Opciones o = Llenas({{NacTipoNomina, "N"}, {NacConceptoNomina, " NOM "}});
    EXPECT_EQ(FormatosSecuenciales::GetTipoProd(o, QStringLiteral("N"), QStringLiteral("NOM")), QStringLiteral("4"));
    // A payroll code whose concept is not the payroll one falls to no other type, so the result is
    // empty.
    EXPECT_EQ(FormatosSecuenciales::GetTipoProd(o, QStringLiteral("N"), QStringLiteral("OTRO")), QString());
    // No options at all: every code equals the empty national transfer code.
    EXPECT_EQ(FormatosSecuenciales::GetTipoProd(Opciones{}, QString(), QString()), QStringLiteral("7"));
    EXPECT_EQ(FormatosSecuenciales::GetTipoProd(Opciones{}, QStringLiteral("T"), QString()), QString());
}

// A limit with a comma cannot be read as a number. The shared-code case needs that limit to
// decide, so it throws ErrorApp instead of guessing.
TEST(FormatosSecuenciales, UnreadableLimitIsRefused)
{
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12,500");
    const Opciones o = Llenas({{TransTipoTransferencia, "X"}, {EspTipoTransferencia, "X"}});
    EXPECT_THROW(FormatosSecuenciales::TipoProducto(o, QStringLiteral("X"), {}, 1), ErrorApp);
    // Clearing the limit keeps the unreadable value from reaching the tests that run after this
    // one.
    Globals::g.gstrValorMaximoTransfronterizo.clear();
}

TEST(FormatosSecuenciales, AmountsInCents)
{
    // Held for the whole test so that an empty separator option falls back to a Spanish locale's
    // decimal comma.
    const LocaleEspanol espanol;
    // With a space as separator there is no decimal point in the text. In that case,
    // NumeroDecimales says how many trailing digits are decimals. An empty or non-numeric count
    // means whole units, so "12345" becomes 1234500 cents. A count of 3 reads 12,345, which rounds
    // to 1235.
    const struct {
        const char *separador;
        const char *decimales;
        const char *texto;
        qint64 centimos;
    } casos[] = {
        {" ", "2", "12345", 12345},
        {" ", "2", "000000012345", 12345},
        {" ", "", "12345", 1234500},
        {" ", "ab", "12345", 1234500},
        {" ", "3", "12345", 1235}, // 12,345 rounds away from zero
        {" ", "2", "-12345", -12345},
        {",", "", "1234,56", 123456},
        {".", "", "1234.56", 123456}, // "." is no decimal point in Spanish, but it is the file's
        {".", "", "12.345", 1235},
        {".", "", "12.344", 1234},
        {"", "", "1234,56", 123456},  // no option: the locale's
        {",", "", "abc", 0},
        {",", "", "", 0},
        {".", "", "1.234,56", 0},     // written with other separators: unreadable
        {",", "", "0,004", 0},
        {",", "", "12345678901,00", 1234567890100},
    };
    for (const auto &c : casos) {
        // Sets only these two options, so each row tests them against defaults for everything
        // else.
        const Opciones o = Con({{SeparadorDecimal, c.separador}, {NumeroDecimales, c.decimales}});
        EXPECT_EQ(FormatosSecuenciales::LeerImporte(o, QString::fromUtf8(c.texto)), c.centimos)
            << "'" << c.separador << "' " << c.decimales << " " << c.texto;
    }
}

// Each type names where the day, month and year sit in the value. Two-digit years 00 to 29 land in
// the 2000s and 30 upward in the 1900s. A value that does not form a real date is Invalida, while
// a type that cannot place its fields is Error.
TEST(FormatosSecuenciales, DateFormats)
{
    const struct {
        const char *tipo;
        const char *valor;
        FechaLeida::Resultado resultado;
        QDate fecha;
    } casos[] = {
        {"FECHA_DDMMAA", "311208", FechaLeida::Valida, QDate(2008, 12, 31)},
        {"FECHA_DDMMAAAA", "31122008", FechaLeida::Valida, QDate(2008, 12, 31)},
        {"FECHA_MMDDAA", "123108", FechaLeida::Valida, QDate(2008, 12, 31)},
        {"FECHA_MMDDAAAA", "12312008", FechaLeida::Valida, QDate(2008, 12, 31)},
        {"FECHA_AAAAMMDD", "20081231", FechaLeida::Valida, QDate(2008, 12, 31)},
        {"FECHA_AAMMDD", "081231", FechaLeida::Valida, QDate(2008, 12, 31)},
        {"FECHA_DDMMAA", " 311208 ", FechaLeida::Valida, QDate(2008, 12, 31)},
        {"FECHA_DDMMAA", "010129", FechaLeida::Valida, QDate(2029, 1, 1)},
        {"FECHA_DDMMAA", "010130", FechaLeida::Valida, QDate(1930, 1, 1)},
        {"FECHA_DDMMAA", "290200", FechaLeida::Valida, QDate(2000, 2, 29)},
        {"FECHA_DDMMAA", "310208", FechaLeida::Invalida, {}}, // no 31 February
        {"FECHA_DDMMAA", "311308", FechaLeida::Invalida, {}},
        {"FECHA_DDMMAA", "31A208", FechaLeida::Invalida, {}}, // not a number
        {"FECHA_DDMMAA", "3112", FechaLeida::Invalida, {}},
        {"FECHA_DDMMAA", "", FechaLeida::Invalida, {}},
        {"FECHA_XXMMAA", "311208", FechaLeida::Error, {}},    // no day in the type
        {"FECHADDMMAA", "311208", FechaLeida::Error, {}},     // the day would start before the value
    };
    for (const auto &c : casos) {
        const FechaLeida f = FormatosSecuenciales::CambiaFormato(QString::fromUtf8(c.tipo), QString::fromUtf8(c.valor));
        EXPECT_EQ(f.resultado, c.resultado) << c.tipo << " " << c.valor;
        EXPECT_EQ(f.fecha, c.fecha) << c.tipo << " " << c.valor;
    }
}

TEST(FormatosSecuenciales, WhatTheWorkstationReadsAsADate)
{
    // Resetting the globals gives the default date format. Under that format, slashes, dashes and
    // ISO order read as dates, but bare digits and impossible days do not.
    Globals::g = CGlobales{};
    EXPECT_TRUE(FormatosSecuenciales::EsFecha(QStringLiteral("31/12/2008")));
    EXPECT_TRUE(FormatosSecuenciales::EsFecha(QStringLiteral("31-12-2008")));
    EXPECT_TRUE(FormatosSecuenciales::EsFecha(QStringLiteral("2008-12-31")));
    EXPECT_FALSE(FormatosSecuenciales::EsFecha(QStringLiteral("311208")));
    EXPECT_FALSE(FormatosSecuenciales::EsFecha(QStringLiteral("31/02/2008")));
    EXPECT_EQ(FormatosSecuenciales::TextoFecha(QDate(2008, 12, 31)), QStringLiteral("31/12/2008"));
    // Changing only the format reorders what TextoFecha writes, showing it follows the global
    // setting. The final reset hands later tests the defaults again.
    Globals::g.gstrFormatoFecha = QStringLiteral("mm/dd/yyyy");
    EXPECT_EQ(FormatosSecuenciales::TextoFecha(QDate(2008, 12, 31)), QStringLiteral("12/31/2008"));
    Globals::g = CGlobales{};
}

} // namespace
