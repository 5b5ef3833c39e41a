// The template file: its line definitions and role counts, the field sections, how a
// data line is recognised, and where a malformed template is refused.
#include "seqimport/PlantillaSecuencial.h"

#include "Fixturas.h"
#include "core/ErrorApp.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using PlantillaSecuencial::LineaPlantilla;
using PlantillaSecuencial::Plantilla;

QStringList Fila(const LineaPlantilla &f)
{
    return {f.rol, f.nombre, f.valor, f.inicio, f.largo, f.valor2, f.inicio2, f.largo2};
}

// A template from its lines; "[CAMPOS]" ends the line section unless the test leaves it out.
Plantilla Leida(const QStringList &lineas)
{
    Plantilla p(lineas);
    p.LeerPlantilla();
    return p;
}

TEST(PlantillaSecuencial, OneDefinitionSplit)
{
    const struct {
        const char *definicion;
        QStringList fila;
    } casos[] = {
        {"Ordenante=03,1,2@001,28,3#/Cabecera<5>0(0\\",
         {"Cabecera", "Ordenante", "03", "1", "2", "001", "28", "3"}},
        {"Pie=99,1,2@X,80,1#/Remesas<0>0(2\\", {"Remesas", "Pie", "99", "1", "2", "X", "80", "1"}},
        {"Detalle=06,1,2/Linea<0>4(0\\", {"Linea", "Detalle", "06", "1", "2", "", "", ""}},
        // Only the three role words as written are roles; anything else imports nothing.
        {"A=1,1,1/Remesa<0>0(0\\", {"Nula", "A", "1", "1", "1", "", "", ""}},
        {"A=1,1,1/linea<0>0(0\\", {"Nula", "A", "1", "1", "1", "", "", ""}},
        {"A=1,1,1/<0>0(0\\", {"Nula", "A", "1", "1", "1", "", "", ""}},
        // Blanks are part of the values: nothing is trimmed.
        {"Sp = x , 3,1/Linea<0>0(0\\", {"Linea", "Sp ", " x ", " 3", "1", "", "", ""}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Fila(PlantillaSecuencial::LeerDefinicion(QString::fromUtf8(c.definicion), 2)), c.fila)
            << c.definicion;
}

TEST(PlantillaSecuencial, ExampleTemplate)
{
    Plantilla p(PlantillaSecuencial::Lineas(Fixturas::Leer(Fixturas::Ruta("ejemplo.sec"))));
    p.LeerPlantilla();
    ASSERT_EQ(p.mastrLineas().size(), 3);
    EXPECT_EQ(Fila(p.mastrLineas()[0]), (QStringList{"Cabecera", "Cabecera", "01", "1", "2", "", "", ""}));
    EXPECT_EQ(Fila(p.mastrLineas()[1]), (QStringList{"Linea", "Detalle", "02", "1", "2", "T", "40", "1"}));
    EXPECT_EQ(Fila(p.mastrLineas()[2]), (QStringList{"Nula", "Pie", "99", "1", "2", "", "", ""}));
    EXPECT_EQ(p.mlngPlantillaCabecera(), 1);
    EXPECT_EQ(p.mlngPlantillaLinea(), 1);
    EXPECT_EQ(p.mlngPlantillaRemesas(), 0);

    const auto campos = p.Campos(QStringLiteral("Detalle"));
    ASSERT_EQ(campos.size(), 2); // Referencia has no association
    EXPECT_EQ(campos[0].asociacion, QStringLiteral("[0-Beneficiarios].Nombre"));
    EXPECT_EQ(campos[0].inicio, QStringLiteral("3"));
    EXPECT_EQ(campos[0].largo, QStringLiteral("36"));
    EXPECT_EQ(campos[1].asociacion, QStringLiteral("[3-Ordenes].Importe"));
    EXPECT_EQ(campos[1].tipo, QStringLiteral("NUMERICO"));
    EXPECT_EQ(p.Campos(QStringLiteral("Cabecera")).size(), 1);
    EXPECT_TRUE(p.Campos(QStringLiteral("Pie")).isEmpty()); // its header is the last line
    EXPECT_TRUE(p.Campos(QStringLiteral("Otra")).isEmpty());

    // A Detalle line: name from 3 to 38, amount from 41 to 52, reference after it.
    const QString linea = QStringLiteral("02%1 T%2REF0000001")
                              .arg(QStringLiteral("JUAN ESPAÑOL").leftJustified(36), QStringLiteral("000000012345"));
    ASSERT_EQ(p.ReconocerLinea(linea), 1);
    EXPECT_EQ(PlantillaSecuencial::Corte(linea, campos[0].inicio, campos[0].largo, 0, {}, ""),
              QStringLiteral("JUAN ESPAÑOL").leftJustified(36));
    EXPECT_EQ(PlantillaSecuencial::Corte(linea, campos[1].inicio, campos[1].largo, 0, {}, ""),
              QStringLiteral("000000012345"));
}

TEST(PlantillaSecuencial, Recognition)
{
    const Plantilla p = Leida({"[LINEAS]", "Cab=01,1,2/Cabecera<0>0(0\\", "Det=02,1,2@T,5,1#/Linea<0>0(0\\",
                               "Det2=02,1,2/Linea<0>0(0\\", "Vacio=,3,2/Nula<0>0(0\\", "[CAMPOS]"});
    ASSERT_EQ(p.mastrLineas().size(), 4);
    const struct {
        const char *linea;
        int fila;
    } casos[] = {
        {"01xxxx", 0},
        {"02xxTx", 1}, // both keys
        {"02xxUx", 2}, // the second key fails: the next definition
        {"02xx", 2},   // too short for the second key
        {"9", 3},      // the empty key value matches the empty piece beyond the line's end
        {"", 3},
        {"99abc", -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(p.ReconocerLinea(QString::fromUtf8(c.linea)), c.fila) << c.linea;
}

TEST(PlantillaSecuencial, LineSectionEdges)
{
    // A "[LINEAS]" after the last definition leaves an empty last row; two in a row
    // before a definition leave none.
    Plantilla p = Leida({"[LINEAS]", "[LINEAS]", "A=1,1,1/Linea<0>0(0\\", "[LINEAS]", "[CAMPOS]"});
    ASSERT_EQ(p.mastrLineas().size(), 2);
    EXPECT_EQ(p.mastrLineas()[0].nombre, QStringLiteral("A"));
    EXPECT_EQ(Fila(p.mastrLineas()[1]), (QStringList{"", "", "", "", "", "", "", ""}));
    // No definition at all: one empty row.
    p = Leida({"[LINEAS]", "[CAMPOS]"});
    EXPECT_EQ(p.mastrLineas().size(), 1);
    p = Leida({});
    EXPECT_EQ(p.mastrLineas().size(), 1);
    // Without "[CAMPOS]" the file's last line is never a definition.
    p = Leida({"[LINEAS]", "A=1,1,1/Remesas<0>0(0\\", "B=2,1,1/Remesas<0>0(0\\"});
    ASSERT_EQ(p.mastrLineas().size(), 1);
    EXPECT_EQ(p.mastrLineas()[0].nombre, QStringLiteral("A"));
    EXPECT_EQ(p.mlngPlantillaRemesas(), 1);
    // A trailing empty row: a line no earlier row matches meets its empty start.
    p = Leida({"[LINEAS]", "A=1,1,1/Linea<0>0(0\\", "[LINEAS]", "[CAMPOS]"});
    EXPECT_EQ(p.ReconocerLinea(QStringLiteral("1")), 0);
    try {
        p.ReconocerLinea(QStringLiteral("2"));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 13);
        EXPECT_TRUE(e.descripcion.startsWith(QStringLiteral("La línea 3 de la plantilla")))
            << e.descripcion.toStdString();
    }
}

TEST(PlantillaSecuencial, FieldSections)
{
    const Plantilla p = Leida({"[LINEAS]", "A=1,1,1/Linea<0>0(0\\", "[CAMPOS]", "[A]",
                               "Uno=1,2,ALFANUMERICO,[3-Ordenes].Importe,sobra",
                               "Filler=60,13,ALFANUMERICO",     // no association
                               "D.x=1,2,NUMERICO",              // a "." but two commas
                               "Sin=1,2,FECHA_DDMMAA,[2-Remesas].FEmision", "[B]",
                               "Otro=1,2,ALFANUMERICO,[1-X].Y", "[A]", "Segundo=1,1,X,[1-X].Z"});
    const auto a = p.Campos(QStringLiteral("A"));
    ASSERT_EQ(a.size(), 2); // the first "[A]" only
    EXPECT_EQ(a[0].asociacion, QStringLiteral("[3-Ordenes].Importe"));
    EXPECT_EQ(a[0].numLinea, 5);
    EXPECT_EQ(a[1].tipo, QStringLiteral("FECHA_DDMMAA"));
    EXPECT_EQ(p.Campos(QStringLiteral("B")).size(), 1);
}

TEST(PlantillaSecuencial, PositionsThatAreRefused)
{
    const struct {
        const char *inicio;
        const char *largo;
        long numero; // 0: a piece
        const char *pieza;
    } casos[] = {
        {"3", "2", 0, "cd"},
        {" 3 ", "2", 0, "cd"},
        {"5", "9", 0, "ef"},  // shorter at the line's end
        {"7", "2", 0, ""},    // beyond it
        {"1", "0", 0, ""},
        {"x", "2", 13, ""},
        {"", "2", 13, ""},
        {"1,5", "2", 13, ""},
        {"0", "2", 5, ""},
        {"-1", "2", 5, ""},
        {"1", "-1", 5, ""},
        {"99999999999", "1", 6, ""},
    };
    for (const auto &c : casos) {
        try {
            const QString pieza = PlantillaSecuencial::Corte(QStringLiteral("abcdef"), QString::fromUtf8(c.inicio),
                                                             QString::fromUtf8(c.largo), 7, QStringLiteral("L"), "o");
            EXPECT_EQ(c.numero, 0) << c.inicio << "," << c.largo;
            EXPECT_EQ(pieza, QString::fromUtf8(c.pieza)) << c.inicio << "," << c.largo;
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, c.numero) << c.inicio << "," << c.largo;
            EXPECT_TRUE(e.descripcion.startsWith(QStringLiteral("La línea 7 de la plantilla"))) << c.inicio;
            EXPECT_TRUE(e.descripcion.endsWith(QStringLiteral(": L"))) << c.inicio;
        }
    }
}

TEST(PlantillaSecuencial, MalformedDefinitionsNameTheirLine)
{
    const struct {
        const char *caso;
        const char *linea;
    } casos[] = {
        {"no =", "Cabecera01,1,2/Cabecera<1>0(0\\"},
        {"one comma", "Cabecera=01,1/Cabecera<1>0(0\\"},
        {"no /", "Cabecera=01,1,2Cabecera<1>0(0\\"},
        {"no <", "Cabecera=01,1,2/Cabecera\\"},
        {"@ without #", "Detalle=02,1,2@T,40,1/Linea<0>2(0\\"},
        {"# before @", "Detalle=02,1,2#T,40,1@/Linea<0>2(0\\"},
        {"second key of one comma", "Detalle=02,1,2@T,40#/Linea<0>2(0\\"},
        {"blank line", ""},
        {"nothing after =", "A=/<"},
    };
    for (const auto &c : casos) {
        Plantilla p({"[LINEAS]", "Pie=99,1,2/Nula<0>0(0\\", QString::fromUtf8(c.linea), "[CAMPOS]"});
        try {
            p.LeerPlantilla();
            ADD_FAILURE() << c.caso << ": no error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 5) << c.caso;
            EXPECT_EQ(e.descripcion, QStringLiteral("La línea 3 de la plantilla no es una definición de línea válida: ") +
                                         QString::fromUtf8(c.linea))
                << c.caso;
        }
    }
}

} // namespace
