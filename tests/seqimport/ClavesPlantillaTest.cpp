// The node keys of the template editor: how a line's and a field's key are built and read
// back, the association reference in a key, and the characters a description may not hold.
#include "seqimport/ClavesPlantilla.h"

#include "core/ErrorApp.h"
#include "seqimport/PlantillaSecuencial.h"

#include <gtest/gtest.h>

namespace {

using namespace ClavesPlantilla;

TEST(ClavesPlantilla, LineKeyTakesItsSecondKeyByTheAddingOrTheChangingRule)
{
    const struct {
        const char *nombre;
        Linea linea;
        const char *nueva;
        const char *modificada;
    } casos[] = {
        {"DosClaves", {"Detalle", "06", "1", "2", "010", "27", "3"}, "Detalle=06,1,2@010,27,3#",
         "Detalle=06,1,2@010,27,3#"},
        {"SinSegunda", {"Pie", "99", "1", "2", "", "", ""}, "Pie=99,1,2", "Pie=99,1,2"},
        // A second key with a blank part is dropped when added, kept (as typed) when changed.
        {"SegundaSinTamano", {"L", "01", "1", "2", "X", "40", " "}, "L=01,1,2", "L=01,1,2@X,40, #"},
        {"SegundaSinDesde", {"L", "01", "1", "2", "X", "", "1"}, "L=01,1,2", "L=01,1,2@X,,1#"},
        {"SegundaEnBlanco", {"L", "01", "1", "2", " ", "40", "1"}, "L=01,1,2", "L=01,1,2@ ,40,1#"},
        {"SoloPosicionSegunda", {"L", "01", "1", "2", "", "40", "1"}, "L=01,1,2", "L=01,1,2"},
        {"PartesTalCual", {" A ", " 1", "1 ", "2", " x", "3", "1"}, " A = 1,1 ,2@ x,3,1#", " A = 1,1 ,2@ x,3,1#"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ClaveLineaNueva(c.linea), QString::fromLatin1(c.nueva)) << c.nombre;
        EXPECT_EQ(ClaveLineaModificada(c.linea), QString::fromLatin1(c.modificada)) << c.nombre;
    }
}

TEST(ClavesPlantilla, LineKeyReadsBackIntoItsParts)
{
    EXPECT_EQ(PartesLinea(QStringLiteral("Detalle=06,1,2@010,27,3#")),
              (Linea{"Detalle", "06", "1", "2", "010", "27", "3"}));
    EXPECT_EQ(PartesLinea(QStringLiteral("Pie=99,1,2")), (Linea{"Pie", "99", "1", "2", "", "", ""}));
    EXPECT_EQ(PartesLinea(QStringLiteral("L=01,1,2@X,40, #")), (Linea{"L", "01", "1", "2", "X", "40", " "}));
    // A key missing its parts leaves them empty.
    EXPECT_EQ(PartesLinea(QStringLiteral("Solo")), (Linea{"Solo", "", "", "", "", "", ""}));
    EXPECT_EQ(PartesLinea(QString()), Linea{});
}

TEST(ClavesPlantilla, FieldKeyHoldsLineRowEntryAndAssociation)
{
    const Campo importe{"Detalle", "4", "Importe", "30", "12", "NUMERICO", ""};
    EXPECT_EQ(ClaveCampo(importe), QStringLiteral("Detalle|4/Importe=30,12,NUMERICO"));
    Campo asociado = importe;
    asociado.asociado = QStringLiteral("[3-Ordenes].Importe");
    EXPECT_EQ(ClaveCampo(asociado), QStringLiteral("Detalle|4/Importe=30,12,NUMERICO,[3-Ordenes].Importe"));
    EXPECT_EQ(PartesCampo(ClaveCampo(asociado)), asociado);
    // A field read from a template file has no row.
    EXPECT_EQ(PartesCampo(QStringLiteral("Detalle|/Nombre=3,36,ALFANUMERICO")),
              (Campo{"Detalle", "", "Nombre", "3", "36", "ALFANUMERICO", ""}));
}

TEST(ClavesPlantilla, AssociationHelpers)
{
    const struct {
        const char *clave;
        const char *asociado;
    } casos[] = {
        {"Detalle|4/Importe=30,12,NUMERICO", ""},
        {"Detalle|4/Importe=30,12,NUMERICO,[3-Ordenes].Importe", "[3-Ordenes].Importe"},
        {"", ""},
        {"L|/x=1,2", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConseguircampoAsociado(QString::fromLatin1(c.clave)), QString::fromLatin1(c.asociado)) << c.clave;

    EXPECT_EQ(ConsigueCampo(QStringLiteral("3-Ordenes/7*Importe")), QStringLiteral("[3-Ordenes].Importe"));
    EXPECT_EQ(ConsigueCampo(QStringLiteral("1-Cuentas_Beneficiario/24*Entidad")),
              QStringLiteral("[1-Cuentas_Beneficiario].Entidad"));

    EXPECT_EQ(QuitaCampo(QStringLiteral("D|4/I=30,12,NUMERICO,[3-Ordenes].Importe")), QStringLiteral("D|4/I=30,12,NUMERICO"));
    EXPECT_TRUE(QuitaCampo(QStringLiteral("D|4/I=30,12,NUMERICO")).isNull());
    EXPECT_EQ(QuitaCampo(QStringLiteral("[x]")), QString());

    int dosPuntos = -1;
    CuentaDosPuntos(QStringLiteral("Importe : IMP1 : IMP2"), dosPuntos);
    EXPECT_EQ(dosPuntos, 2);
    CuentaDosPuntos(QStringLiteral("Importe"), dosPuntos);
    EXPECT_EQ(dosPuntos, 0);
}

TEST(ClavesPlantilla, DescriptionsAndValuesKeepClearOfTheSeparators)
{
    for (const char *malo : {"a=b", "a,b", "a/b", "a\\b", "a@b", "a#b", "a|b", "a[b"}) {
        EXPECT_TRUE(TieneSeparadores(QString::fromLatin1(malo), false)) << malo;
        EXPECT_TRUE(TieneSeparadores(QString::fromLatin1(malo), true)) << malo;
    }
    // A field's description may hold no ".", which marks an associated field; a line's may.
    EXPECT_TRUE(TieneSeparadores(QStringLiteral("Imp. total"), true));
    EXPECT_FALSE(TieneSeparadores(QStringLiteral("Imp. total"), false));
    for (const char *bueno : {"Detalle", "Línea 2 (pie)", "-", "]", " ", ""})
        EXPECT_FALSE(TieneSeparadores(QString::fromUtf8(bueno), true)) << bueno;
    EXPECT_EQ(MensajeSeparadores(),
              QStringLiteral("La descripción y los valores no pueden contener los caracteres = , / \\ @ # | [ < ."));
}

// Of the role part's separators only "<" breaks a line of the template file: the import
// takes the role from the entry's first "/" to its first "<". A line's text refuses it,
// and keeps ">" and "("; a field's description, which the role part never follows, keeps
// all three.
TEST(ClavesPlantilla, OfTheRoleSeparatorsALineRefusesOnlyTheOneTheImportCannotRead)
{
    const struct {
        const char *descripcion;
        const char *valor;
        const char *valor2;
        bool rechazado;
    } casos[] = {
        {"Pie<total", "99", "", true},
        {"Pie", "<9", "", true},
        {"Pie", "99", "X<", true},
        {"Pie > total", "9>", "X>", false},
        {"Pie (total)", "(9", "(X)", false},
    };
    for (const auto &c : casos) {
        const Linea l{QString::fromLatin1(c.descripcion), QString::fromLatin1(c.valor), QStringLiteral("1"),
                      QStringLiteral("2"), QString::fromLatin1(c.valor2), QStringLiteral("40"),
                      QString::fromLatin1(*c.valor2 ? "1" : "")};
        bool rechazado = false;
        for (const QString &t : {l.descripcion, l.valor, l.valor2}) {
            rechazado = rechazado || TieneSeparadores(t, false);
            EXPECT_FALSE(TieneSeparadores(t, true)) << c.descripcion;
        }
        EXPECT_EQ(rechazado, c.rechazado) << c.descripcion << " " << c.valor << " " << c.valor2;
        const QString entrada = ClaveLineaNueva(l) + QStringLiteral("/Linea<0>1(0\\");
        try {
            const PlantillaSecuencial::LineaPlantilla leida = PlantillaSecuencial::LeerDefinicion(entrada, 2);
            EXPECT_FALSE(c.rechazado) << entrada.toStdString();
            EXPECT_EQ((QStringList{leida.rol, leida.nombre, leida.valor, leida.valor2}),
                      (QStringList{"Linea", l.descripcion, l.valor, l.valor2}))
                << entrada.toStdString();
        } catch (const ErrorApp &e) {
            EXPECT_TRUE(c.rechazado) << entrada.toStdString();
            EXPECT_EQ(e.numero, 5) << entrada.toStdString();
        }
    }
}

} // namespace
