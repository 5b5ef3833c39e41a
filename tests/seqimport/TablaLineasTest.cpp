// The line table's bookkeeping and the template file's pieces apart from the editor: the
// roles and counts of ties, a line entry read back, the sections written, and the names
// of the files beside a template.
#include "core/ErrorApp.h"
#include "seqimport/FicheroPlantilla.h"
#include "seqimport/TablaLineas.h"

#include <gtest/gtest.h>

namespace {

using TablaLineas::Fila;
using TablaLineas::Grupo;

// GrupoDeTabla compares table names exactly, case included. The two ordering-party tables give
// Ordenante and Remesas gives Remesa. Any other name, including "ORDENANTES" and the empty one,
// falls to Linea.
TEST(TablaLineas, GroupsByTheTablesStoredName)
{
    const struct {
        const char *tabla;
        Grupo grupo;
    } casos[] = {{"Ordenantes", Grupo::Ordenante},     {"Cuentas_Ordenantes", Grupo::Ordenante},
                 {"Remesas", Grupo::Remesa},           {"Ordenes", Grupo::Linea},
                 {"Beneficiarios", Grupo::Linea},      {"Cuentas_Beneficiario", Grupo::Linea},
                 {"ORDENANTES", Grupo::Linea},         {"", Grupo::Linea}};
    for (const auto &c : casos)
        EXPECT_EQ(TablaLineas::GrupoDeTabla(QString::fromLatin1(c.tabla)), c.grupo) << c.tabla;
    // TablaDeReferencia takes the table name between the "-" and the "]" of a bracketed reference,
    // and gives an empty string when the text has no such reference.
    EXPECT_EQ(TablaLineas::TablaDeReferencia(QStringLiteral("[4-Ordenantes].IdOrdenante")), QStringLiteral("Ordenantes"));
    EXPECT_EQ(TablaLineas::TablaDeReferencia(QStringLiteral("[12-Cuentas_Ordenantes].Entidad")),
              QStringLiteral("Cuentas_Ordenantes"));
    EXPECT_EQ(TablaLineas::TablaDeReferencia(QStringLiteral("sin referencia")), QString());
}

// A Fila holds the description, the role and three counts: Ordenante ties in the first, Linea in
// the second, Remesa in the third. Tying adds one to its group's count in every row of that
// description, an empty count counting as zero while the other counts keep their text. It raises
// the role to the higher of the old one and the group's, in the order Cabecera, Remesas, Linea. A
// description with no row gets one appended.
TEST(TablaLineas, TyingRaisesEveryRowOfTheDescriptionToTheHigherRole)
{
    const struct {
        const char *caso;
        QList<Fila> antes;
        Grupo grupo;
        QList<Fila> despues;
    } casos[] = {
        {"a new row", {Fila{}}, Grupo::Linea, {Fila{}, {"D", "Linea", "", "1", ""}}},
        {"Linea, then an ordering party", {{"D", "Linea", "", "1", ""}}, Grupo::Ordenante,
         {{"D", "Cabecera", "1", "1", ""}}},
        {"Remesas keeps its role for a line tie", {{"D", "Remesas", "0", "0", "1"}}, Grupo::Linea,
         {{"D", "Remesas", "0", "1", "1"}}},
        {"Nula read from a file", {{"D", "Nula", "0", "0", "0"}}, Grupo::Remesa, {{"D", "Remesas", "0", "0", "1"}}},
        {"every row of the description", {{"D", "Linea", "", "1", ""}, {"E", "Linea", "", "1", ""}, {"D", "", "", "", ""}},
         Grupo::Remesa,
         {{"D", "Remesas", "", "1", "1"}, {"E", "Linea", "", "1", ""}, {"D", "Remesas", "", "", "1"}}},
    };
    for (const auto &c : casos) {
        QList<Fila> filas = c.antes;
        TablaLineas::Asociar(filas, QStringLiteral("D"), c.grupo);
        EXPECT_EQ(filas, c.despues) << c.caso;
    }
}

// Untying subtracts one from the group's count in the first row of the description only, stopping
// at zero and writing an empty count as "0". The role is then taken from what is left: Cabecera
// while the first count is above zero, else Remesas while the third is, else Linea. When no tie is
// left at all, every field but the description is emptied.
TEST(TablaLineas, UntyingTakesTheRoleOfTheHighestGroupLeft)
{
    const struct {
        const char *caso;
        Fila antes;
        Grupo grupo;
        Fila despues;
    } casos[] = {
        {"ordering parties left: role kept", {"D", "Cabecera", "2", "1", ""}, Grupo::Ordenante,
         {"D", "Cabecera", "1", "1", ""}},
        {"the last ordering party", {"D", "Cabecera", "1", "1", ""}, Grupo::Ordenante, {"D", "Linea", "0", "1", ""}},
        {"remittances before lines", {"D", "Cabecera", "1", "1", "1"}, Grupo::Ordenante,
         {"D", "Remesas", "0", "1", "1"}},
        {"the last tie", {"D", "Linea", "", "1", ""}, Grupo::Linea, {"D", "", "", "", ""}},
        {"never below zero", {"D", "Linea", "", "1", ""}, Grupo::Ordenante, {"D", "Linea", "0", "1", ""}},
    };
    for (const auto &c : casos) {
        // Two copies of the same row behind an empty one show that the search passes over other
        // descriptions and that only the first match changes.
        QList<Fila> filas{Fila{}, c.antes, c.antes};
        TablaLineas::Desasociar(filas, QStringLiteral("D"), c.grupo);
        // Only the first row of the description.
        EXPECT_EQ(filas, (QList<Fila>{Fila{}, c.despues, c.antes})) << c.caso;
    }
    // With no row of that description the call changes nothing and adds no row.
    QList<Fila> sinFila{{"E", "Linea", "", "1", ""}};
    TablaLineas::Desasociar(sinFila, QStringLiteral("D"), Grupo::Linea);
    EXPECT_EQ(sinFila, (QList<Fila>{{"E", "Linea", "", "1", ""}}));
}

// ParteRol builds the "role<a>b(c" text of a line entry. When a row of the description has a role,
// the first such row is used, empty counts written as 0: D gives "Linea<0>2(0" and the Cabecera
// row after it is ignored. Otherwise the references are counted by their tables' groups. For
// Empresa, Ordenantes gives 1, Ordenes and Beneficiarios give 2, Remesas gives 1, so
// "Cabecera<1>2(1". No references give "Nula<0>0(0".
TEST(TablaLineas, RolePartOfALineEntry)
{
    const QList<Fila> filas{Fila{}, {"Vacia", "", "", "", ""}, {"D", "Linea", "", "2", ""}, {"D", "Cabecera", "1", "", ""}};
    const struct {
        const char *caso;
        const char *descripcion;
        QStringList referencias;
        const char *parte;
    } casos[] = {
        {"the first row with a role", "D", {}, "Linea<0>2(0"},
        {"no row, no ties", "Pie", {}, "Nula<0>0(0"},
        {"a row whose ties are gone", "Vacia", {}, "Nula<0>0(0"},
        {"no row: counted from its ties", "Empresa",
         {"[4-Ordenantes].IdOrdenante", "[3-Ordenes].Importe", "[2-Remesas].IdTipoProducto", "[0-Beneficiarios].Nombre"},
         "Cabecera<1>2(1"},
        {"no row, remittance and line ties", "R", {"[2-Remesas].Descripcion", "[1-Cuentas_Beneficiario].Entidad"},
         "Remesas<0>1(1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TablaLineas::ParteRol(filas, QString::fromLatin1(c.descripcion), c.referencias),
                  QString::fromLatin1(c.parte))
            << c.caso;
}

// NombreElegido appends ".sec" unless the file name's last suffix already is .sec in any case; a
// ".sec" in a folder name or before another suffix does not count. RutaOpciones and RutaCopia swap
// that last .sec for .opc and .bak.
TEST(FicheroPlantilla, NamesBesideATemplate)
{
    const struct {
        const char *elegido;
        const char *plantilla;
        const char *opciones;
        const char *copia;
    } casos[] = {
        {"/d/P.sec", "/d/P.sec", "/d/P.opc", "/d/P.bak"},
        {"/d/P.SEC", "/d/P.SEC", "/d/P.opc", "/d/P.bak"},
        {"/d/plantilla", "/d/plantilla.sec", "/d/plantilla.opc", "/d/plantilla.bak"},
        {"/d/x.sec/t", "/d/x.sec/t.sec", "/d/x.sec/t.opc", "/d/x.sec/t.bak"},
        {"/d/a.sec.txt", "/d/a.sec.txt.sec", "/d/a.sec.txt.opc", "/d/a.sec.txt.bak"},
    };
    for (const auto &c : casos) {
        const QString plantilla = FicheroPlantilla::NombreElegido(QString::fromLatin1(c.elegido));
        EXPECT_EQ(plantilla, QString::fromLatin1(c.plantilla)) << c.elegido;
        EXPECT_EQ(FicheroPlantilla::RutaOpciones(plantilla), QString::fromLatin1(c.opciones)) << c.elegido;
        EXPECT_EQ(FicheroPlantilla::RutaCopia(plantilla), QString::fromLatin1(c.copia)) << c.elegido;
    }
    // A template opened under another name still has its own options file.
    EXPECT_EQ(FicheroPlantilla::RutaOpciones(QStringLiteral("/d/p.txt")), QStringLiteral("/d/p.txt.opc"));
}

// The key is the text before the "/", the description is the key's text before "=", and the text
// between "/" and the closing "\" gives the Fila, each count kept as its own text.
TEST(FicheroPlantilla, LineEntriesReadBack)
{
    const FicheroPlantilla::EntradaLinea e =
        FicheroPlantilla::LeerEntradaLinea(QStringLiteral("Detalle=02,1,2@T,40,1#/Linea<0>2(0\\"));
    EXPECT_EQ(e.clave, QStringLiteral("Detalle=02,1,2@T,40,1#"));
    EXPECT_EQ(e.descripcion, QStringLiteral("Detalle"));
    EXPECT_EQ(e.fila, (Fila{"Detalle", "Linea", "0", "2", "0"}));
    // Whatever follows the "\" stays with the key.
    EXPECT_EQ(FicheroPlantilla::LeerEntradaLinea(QStringLiteral("A=1,1,1/Nula<><(\\x")).clave, QStringLiteral("A=1,1,1x"));

    // A line with no "/" gives an empty role text, and the string passed in is left as it was.
    QString sinBarra = QStringLiteral("Pie=99,1,2");
    EXPECT_EQ(FicheroPlantilla::GetTipoLinea(sinBarra), QString());
    EXPECT_EQ(sinBarra, QStringLiteral("Pie=99,1,2"));

    // Each bad line lacks one of "=", "/", "<", ">", "(" or the closing "\", or has them out of
    // order; the empty line lacks all. Every one must throw ErrorApp number 5, and one that reads
    // fails the test.
    for (const char *mala : {"Pie=99,1,2", "Pie=99,1,2/Nula<0>0(0", "Pie=99,1,2\\Nula<0>0(0/", "Pie=99,1,2/Nula0>0(0\\",
                             "Pie=99,1,2/Nula<00(0\\", "Pie=99,1,2/Nula<0>00\\", "Pie=99,1,2/Nula>0<0(0\\",
                             "Pie99,1,2/Nula<0>0(0\\", ""}) {
        try {
            FicheroPlantilla::LeerEntradaLinea(QString::fromLatin1(mala));
            ADD_FAILURE() << "read: " << mala;
        } catch (const ErrorApp &err) {
            EXPECT_EQ(err.numero, 5) << mala;
        }
    }
}

// Contenido writes [LINEAS] with one "key/role\" line per entry, then [CAMPOS] with a header named
// by each entry's description and its fields below. Consecutive entries of one description share a
// header, so the first two A entries give one [A] holding X and Y, while the later A gets its own.
// Entries without fields still get a header. Lines end in CR LF and Ñ is written as the single
// Latin-1 byte.
TEST(FicheroPlantilla, SectionsWithAHeaderPerLine)
{
    const QList<FicheroPlantilla::LineaEscrita> lineas{
        {QStringLiteral("A=1,1,1"), QStringLiteral("Linea<0>1(0"), {QStringLiteral("X=1,2,NUMERICO,[3-Ordenes].Importe")}},
        {QStringLiteral("A=2,1,1"), QStringLiteral("Linea<0>1(0"), {QStringLiteral("Y=3,4,ALFANUMERICO")}},
        {QStringLiteral("Vacia=9,1,1"), QStringLiteral("Nula<0>0(0"), {}},
        {QStringLiteral("A=3,1,1"), QStringLiteral("Nula<0>0(0"), {}},
        {QStringLiteral("Ñu=4,1,1"), QStringLiteral("Nula<0>0(0"), {}},
    };
    EXPECT_EQ(FicheroPlantilla::Contenido(lineas), QByteArray("[LINEAS]\r\n"
                                                              "A=1,1,1/Linea<0>1(0\\\r\n"
                                                              "A=2,1,1/Linea<0>1(0\\\r\n"
                                                              "Vacia=9,1,1/Nula<0>0(0\\\r\n"
                                                              "A=3,1,1/Nula<0>0(0\\\r\n"
                                                              "\xD1u=4,1,1/Nula<0>0(0\\\r\n"
                                                              "[CAMPOS]\r\n"
                                                              "[A]\r\n"
                                                              "X=1,2,NUMERICO,[3-Ordenes].Importe\r\n"
                                                              "Y=3,4,ALFANUMERICO\r\n"
                                                              "[Vacia]\r\n"
                                                              "[A]\r\n"
                                                              "[\xD1u]\r\n"));
}

} // namespace
