// The catalogue of the database as the template editor reads it: the tables in order of
// name ignoring case, the engine's own left out, the columns in declared order with the
// original engine's type codes and sizes.
#include "core/CatalogoBD.h"

#include "core/cConexion.h"
#include "support/BaseDatosPrueba.h"

#include <gtest/gtest.h>

namespace {

using CatalogoBD::Campo;

// Takes its setup from PruebaConBD; the tests below expect the application's tables, such as
// Ordenes and Remesas, to be present through gConexion().
class CatalogoAbierto : public PruebaConBD {};

// Keeps the names in the order Leer returned them, so that order itself can be checked.
QStringList Nombres(const CatalogoBD::Tablas &tablas)
{
    QStringList n;
    for (const auto &t : tablas)
        n << t.nombre;
    return n;
}

// Returns a pointer into tablas, valid only while that list lives. The name must match exactly,
// case included, and nullptr means no table matched.
const CatalogoBD::Tabla *Buscar(const CatalogoBD::Tablas &tablas, const char *nombre)
{
    for (const auto &t : tablas)
        if (t.nombre == QLatin1String(nombre))
            return &t;
    return nullptr;
}

TEST_F(CatalogoAbierto, ListsTheTablesByNameIgnoringCaseWithoutTheEnginesOwn)
{
    // Lower case sorts among the others, and the engine's sequence table is left out.
    gConexion().Execute(QStringLiteral("CREATE TABLE aaa_prueba (x TEXT)"));
    const CatalogoBD::Tablas tablas = CatalogoBD::Leer();
    const QStringList nombres = Nombres(tablas);
    EXPECT_FALSE(nombres.contains(QStringLiteral("sqlite_sequence")));
    // "aaa_prueba" comes first only if case is ignored; a plain comparison puts every upper-case
    // name before it.
    EXPECT_EQ(nombres.first(), QStringLiteral("aaa_prueba"));
    QStringList ordenados = nombres;
    std::sort(ordenados.begin(), ordenados.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Re-sorting a copy without case and finding it unchanged shows that the whole list is in that
    // order.
    EXPECT_EQ(nombres, ordenados);
    for (const char *t : {"Beneficiarios", "Cuentas_Beneficiario", "Cuentas_Ordenantes", "Ordenantes", "Ordenes",
                          "Remesas"})
        EXPECT_TRUE(nombres.contains(QLatin1String(t))) << t;
    // Both names share "Cuentas_", and the B of Beneficiario sorts before the O of Ordenantes.
    EXPECT_LT(nombres.indexOf(QStringLiteral("Cuentas_Beneficiario")), nombres.indexOf(QStringLiteral("Cuentas_Ordenantes")));
}

TEST_F(CatalogoAbierto, GivesColumnsInDeclaredOrderWithOriginalTypesAndSizes)
{
    const CatalogoBD::Tablas tablas = CatalogoBD::Leer();
    const auto *ordenes = Buscar(tablas, "Ordenes");
    ASSERT_NE(ordenes, nullptr);
    // Ordenes must have exactly 16 columns; at(i) picks a column by its declared position.
    ASSERT_EQ(ordenes->campos.size(), 16);
    EXPECT_EQ(ordenes->campos.at(0), (Campo{"IdOrden", 4, 4}));
    EXPECT_EQ(ordenes->campos.at(4), (Campo{"FechaTalon", 8, 8}));
    EXPECT_EQ(ordenes->campos.at(6), (Campo{"Importe", 7, 8}));
    EXPECT_EQ(ordenes->campos.at(7), (Campo{"Referencia12", 10, 12}));
    EXPECT_EQ(ordenes->campos.at(10), (Campo{"IndicadorEstado", 10, 255}));
    const auto *remesas = Buscar(tablas, "Remesas");
    ASSERT_NE(remesas, nullptr);
    EXPECT_EQ(remesas->campos.at(3), (Campo{"IdTipoProducto", 10, 10}));
    const auto *cuentas = Buscar(tablas, "Cuentas_Beneficiario");
    ASSERT_NE(cuentas, nullptr);
    EXPECT_EQ(cuentas->campos.at(2), (Campo{"Cuenta", 10, 34}));
}

// Original turns a table, a column and a declared type into a Campo. A column it knows keeps its
// own code and size whatever its declared type: importe in ORDENES, declared INTEGER, still gives
// 7 and 8, and table and column names match in any case. Other columns get their code and size
// from the declared type alone, and an empty type gives 12 and 0.
TEST(CatalogoOriginal, ColumnsNoDefinitionNamesTakeTheirDeclaredType)
{
    const struct {
        const char *tabla, *columna, *declarado;
        Campo esperado;
    } casos[] = {
        {"ORDENES", "importe", "INTEGER", {"importe", 7, 8}}, // names match in any case
        {"Ordenantes", "IdOrdenante", "TEXT", {"IdOrdenante", 10, 9}},
        {"Nueva", "Numero", "INTEGER", {"Numero", 4, 4}},
        {"Nueva", "Precio", "REAL", {"Precio", 7, 8}},
        {"Nueva", "Nota", "TEXT", {"Nota", 10, 255}},
        {"Nueva", "Foto", "BLOB", {"Foto", 11, 0}},
        {"Nueva", "Otro", "", {"Otro", 12, 0}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CatalogoBD::Original(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna),
                                       QString::fromLatin1(c.declarado)),
                  c.esperado)
            << c.columna;
}

// While the substitute object is installed, Leer answers with its single table "T".
// Instalar(nullptr) removes it before the object goes out of scope, so later tests read the
// database again.
TEST(CatalogoInstalado, AStandInAnswersUntilRemoved)
{
    struct Sustituto : CatalogoBD::ICatalogo {
        CatalogoBD::Tablas Leer() override { return {{QStringLiteral("T"), {{QStringLiteral("c"), 10, 3}}}}; }
    } sustituto;
    CatalogoBD::Instalar(&sustituto);
    EXPECT_EQ(Nombres(CatalogoBD::Leer()), QStringList{QStringLiteral("T")});
    CatalogoBD::Instalar(nullptr);
}

} // namespace
