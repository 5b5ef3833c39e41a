// The options file of a template: how one line splits into key and value, reading the
// 25 values by position, and writing them back.
#include "seqimport/OpcionesPlantilla.h"

#include "ComunSecuencial.h"
#include "Fixturas.h"
#include "core/ErrorApp.h"
#include "support/LocaleEspanol.h"
#include "support/Dobles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using OpcionesPlantilla::getCampo;
using OpcionesPlantilla::getValor;

TEST(OpcionesPlantilla, ValueOfALine)
{
    const struct {
        const char *linea;
        const char *valor;
    } casos[] = {
        {"Separador Decimal =  ", " "},
        {"Separador Decimal = ,", ","},
        {"Numero de decimales = ", ""},
        {"Gastos Ordenante = O", "O"},
        {"Gastos Ordenante = O  ", "O  "},
        {"A = x=yz", "z"},       // a second "=" splits the line instead
        {"K = a=b", ""},         // nothing after the second "=" but its blank
        {"sinigual", "inigual"}, // no "=": the line less its first character
        {"", ""},
        {"A =", ""},
        {"A = ", ""},
        {"=x", ""},
        {"=xy", "y"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(getValor(QString::fromUtf8(c.linea)), QString::fromUtf8(c.valor)) << c.linea;
}

TEST(OpcionesPlantilla, KeyOfALine)
{
    const struct {
        const char *linea;
        const char *clave;
    } casos[] = {
        {"Gastos Ordenante = O", "Gastos Ordenante"},
        {"Separador Decimal =  ", "Separador Decimal"},
        {"K = a=b", "K = "}, // split at the second "="
        {"X=1", ""},         // the one character before "=" is dropped, whatever it is
        {"AB=1", "A"},
        {"=x", ""},          // begins with its "=": no key, no failure
        {"sinigual", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(getCampo(QString::fromUtf8(c.linea)), QString::fromUtf8(c.clave)) << c.linea;
}

TEST(OpcionesPlantilla, KeysInFileOrder)
{
    const QStringList &claves = OpcionesPlantilla::Claves();
    ASSERT_EQ(claves.size(), OpcionesPlantilla::kNumOpciones);
    EXPECT_EQ(claves.first(), QStringLiteral("Separador Decimal"));
    EXPECT_EQ(claves.at(OpcionesPlantilla::NacTipoTransferencia), QStringLiteral("Nacional Tipo Transferencia"));
    EXPECT_EQ(claves.at(OpcionesPlantilla::TransConceptoCheque), QStringLiteral("Transfronterizo Concepto Orden Cheque"));
    EXPECT_EQ(claves.last(), QStringLiteral("Especial Indicador No Mercancia"));
    EXPECT_EQ(OpcionesPlantilla::IndiceClave(QStringLiteral("SEPARADOR DECIMAL")), 0);
    EXPECT_EQ(OpcionesPlantilla::IndiceClave(QStringLiteral("especial indicador no mercancia")), 24);
    EXPECT_EQ(OpcionesPlantilla::IndiceClave(QStringLiteral("Especial Indicador")), -1);
}

class LecturaOpciones : public ::testing::Test {
protected:
    void SetUp() override { Dobles::Reiniciar(); }
    QString Fichero(const QByteArray &datos)
    {
        return Fixturas::Escribir(dir.path(), QStringLiteral("p.opc"), datos);
    }
    QTemporaryDir dir;
};

TEST_F(LecturaOpciones, ExampleFileByPosition)
{
    const OpcionesPlantilla::Opciones o = OpcionesPlantilla::LeerFicheroOpciones(Fixturas::Ruta("ejemplo.opc"));
    const char *esperado[25] = {" ", "2", "B", "C", "O", "N", "S", "NOM", "OTR", "CH", "NO", "PG", "TR", "-", "+",
                                "",  "",  "",  "",  "",  "",  "",  "",    "",    ""};
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(o[size_t(i)], QString::fromLatin1(esperado[i])) << i;
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(LecturaOpciones, LineCountsAndKeysDoNotMatter)
{
    QByteArray veinte, treinta, otrasClaves;
    for (int i = 0; i < 30; ++i) {
        const QByteArray l = "Clave " + QByteArray::number(i) + " = v" + QByteArray::number(i) + "\r\n";
        if (i < 20)
            veinte += l;
        treinta += l;
    }
    // Misspelt keys, another order, LF only: still by position.
    otrasClaves = "Gastos Ordenante = ,\nSEPARADOR = 3\n";

    OpcionesPlantilla::Opciones o = OpcionesPlantilla::LeerFicheroOpciones(Fichero(veinte));
    EXPECT_EQ(o[0], QStringLiteral("v0"));
    EXPECT_EQ(o[19], QStringLiteral("v19"));
    for (int i = 20; i < 25; ++i)
        EXPECT_EQ(o[size_t(i)], QString()) << i;

    o = OpcionesPlantilla::LeerFicheroOpciones(Fichero(treinta));
    EXPECT_EQ(o[24], QStringLiteral("v24"));

    o = OpcionesPlantilla::LeerFicheroOpciones(Fichero(otrasClaves));
    EXPECT_EQ(o[0], QStringLiteral(","));
    EXPECT_EQ(o[1], QStringLiteral("3"));
    EXPECT_EQ(o[2], QString());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(LecturaOpciones, NoFileLeavesAllEmptySilently)
{
    const OpcionesPlantilla::Opciones o =
        OpcionesPlantilla::LeerFicheroOpciones(dir.filePath(QStringLiteral("no.opc")));
    for (const QString &v : o)
        EXPECT_TRUE(v.isEmpty());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(LecturaOpciones, UnreadableFileTellsItsError)
{
    // A folder of that name exists but is no file to read.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("p.opc")));
    const OpcionesPlantilla::Opciones o = OpcionesPlantilla::LeerFicheroOpciones(dir.filePath(QStringLiteral("p.opc")));
    EXPECT_TRUE(o[0].isEmpty());
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error de acceso a la ruta o el archivo"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane")); // no title of its own
    EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::Aceptar);
}

TEST_F(LecturaOpciones, WrittenBackByteForByte)
{
    const OpcionesPlantilla::Opciones o = OpcionesPlantilla::LeerFicheroOpciones(Fixturas::Ruta("ejemplo.opc"));
    EXPECT_EQ(OpcionesPlantilla::Contenido(o), Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
    EXPECT_EQ(OpcionesPlantilla::Linea(1, QStringLiteral("2")), QStringLiteral("Numero de decimales = 2"));
    // Every value written comes back by position, blanks and "," included.
    OpcionesPlantilla::Opciones valores;
    for (int i = 0; i < 25; ++i)
        valores[size_t(i)] = i % 3 == 0 ? QStringLiteral(" ") : QStringLiteral("ñ,%1 ").arg(i);
    // The blank separator needs a count of decimals; blanks around it stay.
    valores[OpcionesPlantilla::NumeroDecimales] = QStringLiteral(" 2 ");
    const OpcionesPlantilla::Opciones leidas =
        OpcionesPlantilla::LeerFicheroOpciones(Fichero(OpcionesPlantilla::Contenido(valores)));
    EXPECT_EQ(leidas, valores);
}

// With a blank separator the amounts carry implied decimals, so a count that is no count
// would read every amount a power of ten off: the file is refused, naming the key. Other
// separators never read the count.
TEST_F(LecturaOpciones, DigitCountOfABlankSeparatorMustBeACount)
{
    const LocaleEspanol espanol;
    const struct {
        const char *separador;
        const char *decimales;
        bool rechazada;
    } casos[] = {
        {" ", "XX", true},
        {" ", "-3", true},
        {" ", "2,x", true},
        {" ", "2", false},
        {" ", " 3 ", false},
        {" ", "", false},
        {" ", "0", false},
        {".", "XX", false},
        {"  ", "-3", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("'") + c.separador + "' '" + c.decimales + "'");
        OpcionesPlantilla::Opciones valores =
            OpcionesPlantilla::LeerFicheroOpciones(Fixturas::Ruta("ejemplo.opc"));
        valores[OpcionesPlantilla::SeparadorDecimal] = QString::fromLatin1(c.separador);
        valores[OpcionesPlantilla::NumeroDecimales] = QString::fromLatin1(c.decimales);
        const QString ruta = Fichero(OpcionesPlantilla::Contenido(valores));
        try {
            const OpcionesPlantilla::Opciones leidas = OpcionesPlantilla::LeerFicheroOpciones(ruta);
            EXPECT_FALSE(c.rechazada);
            EXPECT_EQ(leidas, valores);
        } catch (const ErrorApp &e) {
            EXPECT_TRUE(c.rechazada);
            EXPECT_EQ(e.numero, 13);
            EXPECT_EQ(e.descripcion, QStringLiteral("El valor \"Numero de decimales\" de las opciones ") + ruta +
                                         QStringLiteral(" no es un número de decimales válido: \"") +
                                         QString::fromLatin1(c.decimales) + QStringLiteral("\"."));
        }
    }
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

class OpcionesDeLaImportacion : public PruebaSecuencial {};

// Such a file ends the run before anything is read or stored; the same file with a count
// imports the amount with its implied decimals.
TEST_F(OpcionesDeLaImportacion, ABadDigitCountStoresNothing)
{
    Plantilla(kPlantillaTres);
    const QStringList datos = {"01A12345678", "02TRRem1", "03Uno       00012345"};
    OpcionesPlantilla::Opciones valores = OpcionesPlantilla::LeerFicheroOpciones(Fixturas::Ruta("ejemplo.opc"));
    for (const char *malo : {"XX", "-3"}) {
        SCOPED_TRACE(malo);
        valores[OpcionesPlantilla::NumeroDecimales] = QString::fromLatin1(malo);
        Opciones(OpcionesPlantilla::Contenido(valores));
        try {
            Importar(datos);
            ADD_FAILURE() << "the run went on";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 13);
            EXPECT_TRUE(e.descripcion.contains(QStringLiteral("\"Numero de decimales\""))) << e.descripcion.toStdString();
            EXPECT_TRUE(e.descripcion.endsWith(QStringLiteral(": \"") + QString::fromLatin1(malo) + QStringLiteral("\".")));
        }
        EXPECT_TRUE(tuberia.llamadas.isEmpty());
        for (const char *tabla : {"Ordenes", "Remesas", "Beneficiarios", "Ordenantes"})
            EXPECT_EQ(Contar(tabla), 0) << tabla;
    }

    valores[OpcionesPlantilla::NumeroDecimales] = QStringLiteral("2");
    Opciones(OpcionesPlantilla::Contenido(valores));
    Importar(datos);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Importe FROM Ordenes")).toLongLong(), 12345);
}

} // namespace
