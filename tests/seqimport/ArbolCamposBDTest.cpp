// The rules of the database-field tree apart from the window: which tables and columns are
// offered, the added nodes, the account split, captions and marks, the type texts, the
// size and type shown for a node and how a reference names a node.
#include "seqimport/ArbolCamposBD.h"

#include <gtest/gtest.h>

namespace {

using namespace ArbolCamposBD;
using C = CatalogoBD::Campo;

// Joins each node's key and text with a space, so one expected string checks both.
QStringList Rotulos(const QList<Nodo> &nodos)
{
    QStringList r;
    for (const Nodo &n : nodos)
        r << n.clave + QStringLiteral(" ") + n.texto;
    return r;
}

TEST(ArbolCamposBD, OffersOnlyTheSixTablesInAnyCase)
{
    // Tables outside the six give no nodes at all, not even a table node.
    EXPECT_TRUE(Nodos({{QStringLiteral("Historicos"), {C{"Descripcion", 10, 255}}},
                       {QStringLiteral("Usuarios"), {C{"Nombre", 10, 30}}}})
                    .isEmpty());
    // REMESAS is accepted whatever its case. Bancos is not offered but takes position 0, so
    // REMESAS gets 1.
    const QList<Nodo> nodos = Nodos({{QStringLiteral("Bancos"), {C{"Nombre", 10, 50}}},
                                     {QStringLiteral("REMESAS"), {C{"Descripcion", 10, 50}}}});
    // The table keeps its stored name; its position counts every table of the catalogue.
    EXPECT_EQ(nodos, (QList<Nodo>{{"1-REMESAS", "REMESAS", "", 1}, {"1-REMESAS/0*Descripcion", "Descripción", "1-REMESAS", 2}}));
}

TEST(ArbolCamposBD, LeavesOutLongIntegersKeysAndLinksTheImportFillsItself)
{
    // Codigo of type 4, Importada, TipoPersona, Estado, the second IdOrdenante, Oficina, FEmision
    // and IdRemesa are all dropped. The numbers after the slash still count them, so Descripcion
    // keeps index 2.
    const QList<Nodo> nodos = Nodos({
        {QStringLiteral("Ordenantes"),
         {C{"Codigo", 4, 4}, C{"Importada", 10, 1}, C{"TipoPersona", 10, 1}, C{"IdOrdenante", 10, 9}, C{"Estado", 10, 1}}},
        {QStringLiteral("Cuentas_Ordenantes"), {C{"IdOrdenante", 10, 9}, C{"Pais", 10, 2}}},
        {QStringLiteral("Beneficiarios"), {C{"Oficina", 10, 4}, C{"Pais", 10, 2}}},
        {QStringLiteral("Remesas"), {C{"FEmision", 8, 8}, C{"IdRemesa", 10, 9}, C{"Descripcion", 10, 50}}},
    });
    // IdOrdenante is captioned Clave Ordenante and Pais is captioned Iso Pais. Beneficiarios gets
    // Descripcion_Pais and DGA_Pais before its own columns.
    EXPECT_EQ(Rotulos(nodos), (QStringList{
                                  "0-Ordenantes Ordenantes",
                                  "0-Ordenantes/3*IdOrdenante Clave Ordenante",
                                  "1-Cuentas_Ordenantes Cuentas_Ordenantes",
                                  "1-Cuentas_Ordenantes/1*Pais Iso Pais",
                                  "2-Beneficiarios Beneficiarios",
                                  // Added nodes carry the table's column count.
                                  "2-Beneficiarios/2*Descripcion_Pais Descripción Pais",
                                  "2-Beneficiarios/2*DGA_Pais DGA Pais",
                                  "2-Beneficiarios/1*Pais Iso Pais",
                                  "3-Remesas Remesas",
                                  "3-Remesas/2*Descripcion Descripción",
                              }));
}

TEST(ArbolCamposBD, SplitsAccountsTheFirstAsTheBeneficiarysTheRestAsOrderingParties)
{
    // Each Cuenta column of text type, here of sizes 34 and 20, is replaced by parts. The first
    // account in the catalogue gets the beneficiary's six parts, numbered 24 to 29, after the
    // table's own DGA and Iso. Later accounts get an ordering party's four parts, numbered 20 to
    // 23. The Cuenta column itself never appears.
    const QList<Nodo> nodos = Nodos({
        {QStringLiteral("Cuentas_Beneficiario"), {C{"Cuenta", 10, 34}}},
        {QStringLiteral("Cuentas_Ordenantes"),
         {C{"Cuenta", 10, 20}, C{"AliasCuenta", 10, 30}, C{"cuentaCorta", 10, 20}, C{"CuentaLarga", 10, 35}}},
        {QStringLiteral("Ordenes"), {C{"Cuenta", 10, 20}}},
    });
    EXPECT_EQ(Rotulos(nodos), (QStringList{
                                  "0-Cuentas_Beneficiario Cuentas_Beneficiario",
                                  "0-Cuentas_Beneficiario/1*DGA DGA",
                                  "0-Cuentas_Beneficiario/1*Iso Iso Pais",
                                  "0-Cuentas_Beneficiario/24*Entidad Entidad_Beneficiario",
                                  "0-Cuentas_Beneficiario/25*Oficina Oficina_Beneficiario",
                                  "0-Cuentas_Beneficiario/26*DC DC_Beneficiario",
                                  "0-Cuentas_Beneficiario/27*Cuenta Cuenta_Beneficiario",
                                  "0-Cuentas_Beneficiario/28*IBAN IBAN_Beneficiario",
                                  "0-Cuentas_Beneficiario/29*BBAN BBAN_Beneficiario",
                                  "1-Cuentas_Ordenantes Cuentas_Ordenantes",
                                  "1-Cuentas_Ordenantes/20*Entidad Entidad_Ordenante",
                                  "1-Cuentas_Ordenantes/21*Oficina Oficina_Ordenante",
                                  "1-Cuentas_Ordenantes/22*DC DC_Ordenante",
                                  "1-Cuentas_Ordenantes/23*Cuenta Cuenta_Ordenante",
                                  // Size 30, lower-case "cuenta" and size 35 are no accounts.
                                  "1-Cuentas_Ordenantes/1*AliasCuenta Alias Cuenta",
                                  "1-Cuentas_Ordenantes/2*cuentaCorta cuentaCorta",
                                  "1-Cuentas_Ordenantes/3*CuentaLarga CuentaLarga",
                                  "2-Ordenes Ordenes",
                                  "2-Ordenes/1*Signo_Importe Signo_Importe",
                                  "2-Ordenes/1*Concepto_Orden Concepto_Orden",
                                  "2-Ordenes/1*DGA_Mercancia DGA Mercancia",
                                  // A third account is an ordering party's again.
                                  "2-Ordenes/20*Entidad Entidad_Ordenante",
                                  "2-Ordenes/21*Oficina Oficina_Ordenante",
                                  "2-Ordenes/22*DC DC_Ordenante",
                                  "2-Ordenes/23*Cuenta Cuenta_Ordenante",
                              }));
}

TEST(ArbolCamposBD, MarksTheColumnsATemplateIsExpectedToAssociate)
{
    // Nombre is marked in Beneficiarios but not in Ordenantes. importe is marked in both tables
    // where it appears, whatever its case or type, and is captioned * IMPORTE.
    const QList<Nodo> nodos = Nodos({
        {QStringLiteral("Beneficiarios"), {C{"NOMBRE", 10, 36}}},
        {QStringLiteral("Ordenantes"), {C{"nombre", 10, 36}, C{"importe", 10, 12}}},
        {QStringLiteral("Remesas"), {C{"IdTipoProducto", 10, 10}, C{"Importe", 7, 8}}},
    });
    EXPECT_EQ(Rotulos(nodos), (QStringList{
                                  "0-Beneficiarios Beneficiarios",
                                  "0-Beneficiarios/1*Descripcion_Pais Descripción Pais",
                                  "0-Beneficiarios/1*DGA_Pais DGA Pais",
                                  "0-Beneficiarios/0*NOMBRE * NOMBRE",
                                  "1-Ordenantes Ordenantes",
                                  "1-Ordenantes/0*nombre nombre",
                                  "1-Ordenantes/1*importe * IMPORTE",
                                  "2-Remesas Remesas",
                                  "2-Remesas/0*IdTipoProducto * TIPO PRODUCTO",
                                  "2-Remesas/1*Importe * IMPORTE",
                              }));
}

TEST(ArbolCamposBD, TypeTexts)
{
    const struct {
        int tipo;
        const char *texto;
    } casos[] = {
        {1, ""},         {2, "NUMERICO"},     {3, "NUMERICO"},     {4, "NUMERICO"},    {5, ""},
        {6, ""},         {7, "NUMERICO"},     {8, "FECHA"},        {9, ""},            {10, "ALFANUMERICO"},
        {11, "Desconocido"}, {12, "Desconocido"}, {0, "Desconocido"}, {-1, "Desconocido"}, {20, "Desconocido"},
    };
    // Types 1, 5, 6 and 9 give an empty text; 2, 3, 4 and 7 give NUMERICO; 8 gives FECHA; 10 gives
    // ALFANUMERICO. Anything else, including 0, negatives and numbers above 10, gives Desconocido.
    for (const auto &c : casos)
        EXPECT_EQ(BuscaTipos(c.tipo), QString::fromLatin1(c.texto)) << c.tipo;
}

TEST(ArbolCamposBD, SizeAndTypeOfANodeByItsNumber)
{
    // Only Ordenes is in the catalogue. Nodes of other tables are answered by their added-node or
    // part names.
    const CatalogoBD::Tablas tablas = {
        {QStringLiteral("Ordenes"), {C{"IdOrden", 4, 4}, C{"Importe", 7, 8}, C{"FechaVto", 8, 8}, C{"Obs", 10, 72}}},
    };
    const struct {
        const char *clave;
        Muestra muestra;
        std::optional<TamanoTipo> esperado;
    } casos[] = {
        {"0-Ordenes/1*Importe", Muestra::Clic, TamanoTipo{"13", "NUMERICO"}},
        {"0-Ordenes/1*Importe", Muestra::Busqueda, TamanoTipo{"12", "NUMERICO"}},
        {"0-Ordenes/2*FechaVto", Muestra::Clic, TamanoTipo{"8", "FECHA"}},
        {"0-Ordenes/3*Obs", Muestra::Busqueda, TamanoTipo{"72", "ALFANUMERICO"}},
        {"0-Ordenes/4*Signo_Importe", Muestra::Clic, TamanoTipo{"1", "ALFANUMERICO"}},
        {"0-Ordenes/4*Concepto_Orden", Muestra::Clic, TamanoTipo{"14", "ALFANUMERICO"}},
        {"0-Ordenes/4*DGA_Mercancia", Muestra::Clic, TamanoTipo{"3", "ALFANUMERICO"}},
        {"0-Beneficiarios/4*Descripcion_Pais", Muestra::Clic, TamanoTipo{"36", "ALFANUMERICO"}},
        {"0-Cuentas_Beneficiario/4*Iso", Muestra::Clic, TamanoTipo{"2", "ALFANUMERICO"}},
        {"0-Ordenes/20*Entidad", Muestra::Clic, TamanoTipo{"4", "Numerico"}},
        {"0-Ordenes/22*DC", Muestra::Clic, TamanoTipo{"2", "Numerico"}},
        {"0-Ordenes/23*Cuenta", Muestra::Clic, TamanoTipo{"10", "Numerico"}},
        {"0-Ordenes/27*Cuenta", Muestra::Busqueda, TamanoTipo{"10", "Numerico"}},
        {"0-Ordenes/28*IBAN", Muestra::Clic, TamanoTipo{"4", "Alfanumerico"}},
        {"0-Ordenes/29*BBAN", Muestra::Clic, TamanoTipo{"30", "Alfanumerico"}},
        {"0-Ordenes/30*Otro", Muestra::Clic, std::nullopt},
    };
    // Importe, of type 7, shows 13 on a click but 12 in a search. Added nodes have fixed sizes.
    // Parts 20 to 29 give sizes with mixed-case type texts, so 27*Cuenta in Ordenes gets the
    // beneficiary account's 10. Number 30 gives nothing.
    for (const auto &c : casos)
        EXPECT_EQ(TamanoYTipo(tablas, QString::fromLatin1(c.clave), c.muestra), c.esperado) << c.clave;
    // 19 is below the part range and gives nothing. 25, the beneficiary's Oficina part, gives 4.
    EXPECT_EQ(GetTamanoyTipo(19), std::nullopt);
    EXPECT_EQ(GetTamanoyTipo(25), (TamanoTipo{"4", "Numerico"}));
}

TEST(ArbolCamposBD, AReferenceNamesNodesByTableNameAndColumnWhateverThePosition)
{
    // The table part keeps its dash but drops the position, so it matches a node key whatever
    // position either one carries.
    const auto ref = PartesReferencia(QStringLiteral("[3-Ordenes].Importe"));
    ASSERT_TRUE(ref.has_value());
    EXPECT_EQ(ref->tabla, QStringLiteral("-Ordenes"));
    EXPECT_EQ(ref->nombre, QStringLiteral("Importe"));
    // Matching is case-sensitive for both the table name and the column name.
    EXPECT_TRUE(Nombra(*ref, QStringLiteral("9-Ordenes/6*Importe")));
    EXPECT_FALSE(Nombra(*ref, QStringLiteral("9-ordenes/6*Importe")));
    EXPECT_FALSE(Nombra(*ref, QStringLiteral("9-Ordenes/6*importe")));
    EXPECT_FALSE(Nombra(*ref, QStringLiteral("9-Remesas/6*Importe")));
    // A missing dash, brackets or dot, an empty table or name, or an empty text gives no
    // reference.
    for (const char *mala : {"[x]y", "[3Ordenes].Importe", "", ".", "[].x", "x.y"})
        EXPECT_FALSE(PartesReferencia(QString::fromLatin1(mala)).has_value()) << mala;
}

} // namespace
