#include "core/Coleccion.h"

#include <gtest/gtest.h>

TEST(ColeccionTest, KeysIgnoreCaseAndNullStaysApartFromEmpty)
{
    Coleccion c{{QStringLiteral("strNombre"), QStringLiteral("Ana")}, {QStringLiteral("strPlaza"), QVariant()}};
    c.Add(QStringLiteral("strVacio"), QString(""));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Texto(QStringLiteral("STRNOMBRE")), QStringLiteral("Ana"));
    EXPECT_TRUE(c.Exists(QStringLiteral("strplaza")));
    EXPECT_TRUE(c.Item(QStringLiteral("strPlaza")).isNull());
    EXPECT_FALSE(c.Item(QStringLiteral("strVacio")).isNull());
    EXPECT_FALSE(c.Exists(QStringLiteral("otra")));
    c.Add(QStringLiteral("STRNOMBRE"), QStringLiteral("Eva")); // replaces in place
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Clave(0), QStringLiteral("strNombre"));
    EXPECT_EQ(c.Texto(QStringLiteral("strNombre")), QStringLiteral("Eva"));
    EXPECT_TRUE(c.Remove(QStringLiteral("strplaza")));
    EXPECT_EQ(c.Count(), 2);
}
