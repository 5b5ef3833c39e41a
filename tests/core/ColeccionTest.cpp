/*
 * Checks Coleccion, a keyed list of QVariant values. Keys match whatever the case of their letters
 * but differ on any other character. A null value stays apart from an empty string. Adding under
 * an existing key replaces the value in place and keeps the first spelling and position of the
 * key. A parameterised suite passes pairs of stored and looked-up keys through Exists.
 */
#include "core/Coleccion.h"

#include <gtest/gtest.h>

#include <ostream>

TEST(ColeccionTest, KeysIgnoreCaseAndNullStaysApartFromEmpty)
{
    Coleccion c{{QStringLiteral("strNombre"), QStringLiteral("Ana")}, {QStringLiteral("strPlaza"), QVariant()}};
    // QString("") is empty but not null, so this item holds a non-null QVariant, unlike strPlaza's
    // QVariant().
    c.Add(QStringLiteral("strVacio"), QString(""));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Texto(QStringLiteral("STRNOMBRE")), QStringLiteral("Ana"));
    EXPECT_TRUE(c.Exists(QStringLiteral("strplaza")));
    EXPECT_TRUE(c.Item(QStringLiteral("strPlaza")).isNull());
    EXPECT_FALSE(c.Item(QStringLiteral("strVacio")).isNull());
    EXPECT_FALSE(c.Exists(QStringLiteral("otra")));
    c.Add(QStringLiteral("STRNOMBRE"), QStringLiteral("Eva")); // replaces in place
    EXPECT_EQ(c.Count(), 3);
    // The key keeps its first spelling "strNombre", not the "STRNOMBRE" of the later Add.
    EXPECT_EQ(c.Clave(0), QStringLiteral("strNombre"));
    EXPECT_EQ(c.Texto(QStringLiteral("strNombre")), QStringLiteral("Eva"));
    EXPECT_TRUE(c.Remove(QStringLiteral("strplaza")));
    EXPECT_EQ(c.Count(), 2);
}

// Which keys name the same field: letters of either case, and nothing else.
struct CasoClave {
    const char *nombre;
    const char16_t *guardada;
    const char16_t *buscada;
    bool misma;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const CasoClave &c, std::ostream *os) { *os << c.nombre; }

class ClavesColeccion : public ::testing::TestWithParam<CasoClave> {};

TEST_P(ClavesColeccion, SameFieldOrNot)
{
    // Stores one key with the value 1, then looks up the other spelling.
    const Coleccion c{{QString::fromUtf16(GetParam().guardada), 1}};
    EXPECT_EQ(c.Exists(QString::fromUtf16(GetParam().buscada)), GetParam().misma);
}

// Each instance is named after its case. The @ and `, [ and {, and 1 and \x11 pairs differ only in
// the 0x20 bit, as an upper-case and a lower-case ASCII letter do, so a comparison that just
// ignored that bit would wrongly match them. The Kelvin sign U+212A must match k.
INSTANTIATE_TEST_SUITE_P(Casos, ClavesColeccion,
                         ::testing::Values(CasoClave{"Igual", u"Importe", u"Importe", true},
                                           CasoClave{"OtraCaja", u"IdBenef", u"IDBENEF", true},
                                           CasoClave{"OtraLetra", u"IdBenef", u"IdBenes", false},
                                           CasoClave{"ArrobaNoEsAcentoGrave", u"a@b", u"a`b", false},
                                           CasoClave{"CorcheteNoEsLlave", u"a[b", u"a{b", false},
                                           CasoClave{"CifraNoEsSimbolo", u"a1", u"a\x11", false},
                                           CasoClave{"EnyeDeOtraCaja", u"Año", u"AÑO", true},
                                           CasoClave{"VocalAcentuadaNoEsLaLetra", u"Pais", u"País", false},
                                           CasoClave{"SignoKelvinEsLaK", u"k1", u"\u212A1", true},
                                           CasoClave{"OtraLongitud", u"Nombre", u"Nombres", false}),
                         [](const auto &i) { return std::string(i.param.nombre); });
