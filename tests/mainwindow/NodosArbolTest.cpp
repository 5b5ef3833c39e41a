// The product tree's nodes: what a permission string shows, the keys of remittances, and
// how nodes are found again in the tree control by number and key.
#include "mainwindow/NodosArbol.h"

#include <QIcon>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace NodosArbol;

// Keeps only each branch's key, in the order given, so the table cases compare order and keys
// only.
QStringList Claves(const QList<Rama> &ramas)
{
    QStringList c;
    for (const Rama &r : ramas)
        c << r.clave;
    return c;
}

// One table row: the test name, the permission string, and the keys of the branches it should
// show, in order.
struct CasoPermisos {
    const char *nombre;
    const char *permisos;
    QStringList claves;
};

class RamasDePermisos : public ::testing::TestWithParam<CasoPermisos> {};

TEST_P(RamasDePermisos, ShowTheKindsAndProductsInOrder)
{
    // The permission string is converted as Latin-1 before Ramas reads it.
    EXPECT_EQ(Claves(Ramas(QString::fromLatin1(GetParam().permisos))), GetParam().claves);
}

// An empty string shows no branches, and the five-character Corta string still shows four, so
// strings shorter than sixteen characters are accepted.
const CasoPermisos kPermisos[] = {
    {"Vacio", "", {}},
    // Payroll's kind on, transfers granted with their kinds off: the kind stands alone.
    {"AmbitoSinProductos", "0010000100000000", {"N"}},
    {"SoloAmbitosSinConcesion", "1101110111011101", {}},
    {"UnaParte", "0011110000110000", {"N", "NT", "NC", "T", "TT", "E", "ET"}},
    {"Todo", "0011111111111111", {"N", "NT", "NN", "NC", "NP", "T", "TT", "TC", "E", "ET", "EC"}},
    {"SoloPagaresNacionales", "0000000000000011", {"N", "NP"}},
    {"ChequesEspeciales", "0000000000100100", {"E", "EC"}},
    {"Corta", "00111", {"N", "NT", "T", "TT"}},
};

// Each row's nombre becomes its test name, so names must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Tabla, RamasDePermisos, ::testing::ValuesIn(kPermisos),
                         [](const auto &i) { return std::string(i.param.nombre); });

// With every permission granted there are eleven branches: kind branches carry picture 11 and an
// empty parent, product branches carry picture 12, their kind's key as parent and the product
// word.
TEST(RamasArbol, CarryTextPictureParentAndWords)
{
    const QList<Rama> ramas = Ramas(QStringLiteral("0011111111111111"));
    ASSERT_EQ(ramas.size(), 11);
    EXPECT_EQ(ramas[0], (Rama{"N", "NACIONALES", 11, "", "", "NACIONALES"}));
    EXPECT_EQ(ramas[2], (Rama{"NN", "Nóminas", 12, "N", "Nóminas", "NACIONALES"}));
    EXPECT_EQ(ramas[4], (Rama{"NP", "Pagarés", 12, "N", "Pagarés", "NACIONALES"}));
    EXPECT_EQ(ramas[5], (Rama{"T", "TRANSFRONTERIZOS", 11, "", "", "TRANSFRONTERIZOS"}));
    EXPECT_EQ(ramas[7], (Rama{"TC", "Cheques", 12, "T", "Cheques", "TRANSFRONTERIZOS"}));
    EXPECT_EQ(ramas[9], (Rama{"ET", "Transferencias", 12, "E", "Transferencias", "ESPECIALES"}));
}

TEST(ClavesArbol, WordsAndRemittanceIdsComeFromTheKey)
{
    const struct {
        const char *clave;
        const char *ambito;
        const char *producto;
        qint64 id;
    } casos[] = {
        {"N", "NACIONALES", "", 0},
        {"NT17", "NACIONALES", "Transferencias", 17},
        {"TC17", "TRANSFRONTERIZOS", "Cheques", 17},
        {"NN9000000001", "NACIONALES", "Nóminas", Q_INT64_C(9000000001)},
        {"EC", "ESPECIALES", "Cheques", 0},
        {"NP3x", "NACIONALES", "Pagarés", 3},
        {"TN5", "TRANSFRONTERIZOS", "", 5},
        {"X1", "", "", 0},
        {"", "", "", 0},
    };
    for (const auto &c : casos) {
        const QString clave = QString::fromLatin1(c.clave);
        EXPECT_EQ(AmbitoDeClave(clave), QString::fromUtf8(c.ambito)) << c.clave;
        EXPECT_EQ(ProductoDeClave(clave), QString::fromUtf8(c.producto)) << c.clave;
        EXPECT_EQ(IdRemesaDeClave(clave), c.id) << c.clave;
    }
    // ClaveRemesa writes the product key followed by the id in decimal.
    EXPECT_EQ(ClaveRemesa(QStringLiteral("NT"), 17), QStringLiteral("NT17"));
    EXPECT_EQ(ClaveRemesa(QStringLiteral("TC"), Q_INT64_C(9000000001)), QStringLiteral("TC9000000001"));
}

// Two kinds, products, remittances: numbered in the order they were added.
class ArbolControl : public ::testing::Test {
protected:
    // Seven items: two top-level kinds with their products and remittances; NT4 is added before
    // NT2, so the numbering checked below follows insertion order, not key order.
    void SetUp() override
    {
        auto *n = Agregar(&arbol, nullptr, QStringLiteral("N"), QStringLiteral("NACIONALES"), kImagenAmbito, {});
        auto *nt = Agregar(&arbol, n, QStringLiteral("NT"), QStringLiteral("Transferencias"), kImagenProducto, {});
        Agregar(&arbol, nt, QStringLiteral("NT4"), QStringLiteral("Nóminas"), kImagenRemesa, {});
        Agregar(&arbol, nt, QStringLiteral("NT2"), QStringLiteral("Zeta"), kImagenRemesa, {});
        Agregar(&arbol, n, QStringLiteral("NC"), QStringLiteral("Cheques"), kImagenProducto, {});
        auto *t = Agregar(&arbol, nullptr, QStringLiteral("T"), QStringLiteral("TRANSFRONTERIZOS"), kImagenAmbito, {});
        Agregar(&arbol, t, QStringLiteral("TT"), QStringLiteral("Transferencias"), kImagenProducto, {});
    }
    QTreeWidget arbol;
};

TEST_F(ArbolControl, NumbersNodesInBuildOrderWhateverIsCollapsed)
{
    // No item is expanded here, so the count of 7 includes the collapsed children.
    EXPECT_EQ(Cuenta(&arbol), 7);
    const char *orden[] = {"N", "NT", "NT4", "NT2", "NC", "T", "TT"};
    for (long i = 1; i <= 7; ++i) {
        QTreeWidgetItem *nodo = NodoDeIndice(&arbol, i);
        ASSERT_NE(nodo, nullptr);
        EXPECT_EQ(Clave(nodo), QString::fromLatin1(orden[i - 1]));
        EXPECT_EQ(IndiceDe(&arbol, nodo), i);
    }
    // Indices run from 1 to the count; 0 and 8 find nothing, and a null node gets index 0.
    EXPECT_EQ(NodoDeIndice(&arbol, 0), nullptr);
    EXPECT_EQ(NodoDeIndice(&arbol, 8), nullptr);
    EXPECT_EQ(IndiceDe(&arbol, nullptr), 0);
}

TEST_F(ArbolControl, TellsLevelsByPictureAndFindsByKey)
{
    // The remittance called "Nóminas" is a remittance, not a product.
    QTreeWidgetItem *remesa = NodoDeClave(&arbol, QStringLiteral("NT4"));
    ASSERT_NE(remesa, nullptr);
    EXPECT_EQ(remesa->text(0), QStringLiteral("Nóminas"));
    // The level comes from the node's picture, not from its text, so a remittance named like a
    // product is still a remittance.
    EXPECT_EQ(NivelDe(remesa), Nivel::Remesa);
    EXPECT_EQ(Imagen(remesa), kImagenRemesa);
    EXPECT_EQ(NivelDe(NodoDeClave(&arbol, QStringLiteral("NC"))), Nivel::Producto);
    EXPECT_EQ(NivelDe(NodoDeClave(&arbol, QStringLiteral("T"))), Nivel::Ambito);
    EXPECT_EQ(NivelDe(nullptr), Nivel::Ninguno);
    // Unknown and empty keys both find nothing.
    EXPECT_EQ(NodoDeClave(&arbol, QStringLiteral("NT9")), nullptr);
    EXPECT_EQ(NodoDeClave(&arbol, QString()), nullptr);
}

} // namespace
