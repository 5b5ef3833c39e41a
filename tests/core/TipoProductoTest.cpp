// The eight product types both ways, and the words that name none.
#include "core/TipoProducto.h"

#include <gtest/gtest.h>

namespace {

struct Tipo {
    // One row of the product table: the code, the product and scope words that select it, and the
    // description it maps to.
    const char16_t *codigo, *producto, *ambito, *descripcion;
};

void PrintTo(const Tipo &t, std::ostream *os) { *os << "tipo " << QString::fromUtf16(t.codigo).toStdString(); }

class TipoProductoTabla : public ::testing::TestWithParam<Tipo> {};

TEST_P(TipoProductoTabla, MapsBothWays)
{
    const Tipo &t = GetParam();
    const QString codigo = QString::fromUtf16(t.codigo);
    // Each row is checked both ways: the product word with the scope gives the code, and the code
    // gives back the scope and the description.
    EXPECT_EQ(Tools::strTipoProducto(QString::fromUtf16(t.producto), QString::fromUtf16(t.ambito)), codigo);
    EXPECT_EQ(Tools::strAmbitoTipoProducto(codigo), QString::fromUtf16(t.ambito));
    EXPECT_EQ(Tools::strDescripcionTipoProducto(codigo), QString::fromUtf16(t.descripcion));
}

// Transferencias and Cheques appear under all three scopes, while Nóminas and Pagarés appear only
// as NACIONALES.
INSTANTIATE_TEST_SUITE_P(
    Tipos, TipoProductoTabla,
    ::testing::Values(Tipo{u"1", u"Transferencias", u"NACIONALES", u"Transferencias nacionales"},
                      Tipo{u"2", u"Transferencias", u"TRANSFRONTERIZOS", u"Transferencias transfronterizos"},
                      Tipo{u"3", u"Transferencias", u"ESPECIALES", u"Transferencias especiales"},
                      Tipo{u"4", u"Nóminas", u"NACIONALES", u"Nóminas nacionales"},
                      Tipo{u"5", u"Cheques", u"NACIONALES", u"Cheques nacionales"},
                      Tipo{u"6", u"Cheques", u"TRANSFRONTERIZOS", u"Cheques transfronterizos"},
                      Tipo{u"7", u"Cheques", u"ESPECIALES", u"Cheques especiales"},
                      Tipo{u"8", u"Pagarés", u"NACIONALES", u"Pagarés nacionales"}),
    [](const auto &i) { return "Tipo" + QString::fromUtf16(i.param.codigo).toStdString(); });

TEST(TipoProducto, KindWordsInsideALongerText)
{
    // The scope word may sit inside a longer text. "ESPECIALES TRANSFRONTERIZOS" yields the
    // transfronterizo code 2, not the especial one.
    EXPECT_EQ(Tools::strTipoProducto(QStringLiteral("Cheques"), QStringLiteral("TIPO ESPECIALES 2")), QStringLiteral("7"));
    EXPECT_EQ(Tools::strTipoProducto(QStringLiteral("Transferencias"), QStringLiteral("ESPECIALES TRANSFRONTERIZOS")),
              QStringLiteral("2"));
}

TEST(TipoProducto, RefusedWords)
{
    // Matching is exact in case and accents: lowercase or unaccented words are refused, and so are
    // "NACIONALES " with a trailing space, a shortened "ESPECIAL", an empty word on either side,
    // and scopes a product does not have.
    const struct {
        const char16_t *producto, *ambito;
    } casos[] = {
        {u"Nóminas", u"TRANSFRONTERIZOS"}, {u"Nóminas", u"ESPECIALES"},
        {u"Pagarés", u"TRANSFRONTERIZOS"}, {u"Pagarés", u"ESPECIALES"},
        {u"transferencias", u"NACIONALES"}, {u"Nominas", u"NACIONALES"},
        {u"Transferencias", u"nacionales"}, {u"Transferencias", u"NACIONALES "},
        {u"Transferencias", u"ESPECIAL"},   {u"Transferencias", u""},
        {u"", u"NACIONALES"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Tools::strTipoProducto(QString::fromUtf16(c.producto), QString::fromUtf16(c.ambito)), QString())
            << QString::fromUtf16(c.producto).toStdString() << " / " << QString::fromUtf16(c.ambito).toStdString();
}

TEST(TipoProducto, RefusedCodes)
{
    // Codes are matched as exact text, so padding, a leading zero or a decimal form of a valid
    // code gives empty results, as do codes outside 1 to 8.
    for (const char16_t *codigo : {u"9", u"0", u"", u" 1", u"01", u"1.0", u"1 "}) {
        EXPECT_EQ(Tools::strAmbitoTipoProducto(QString::fromUtf16(codigo)), QString());
        EXPECT_EQ(Tools::strDescripcionTipoProducto(QString::fromUtf16(codigo)), QString());
    }
}

} // namespace
