// The options file of a template: how one line splits into key and value, reading the
// 25 values by position, and writing them back.
#include "seqimport/OpcionesPlantilla.h"

#include "ComunSecuencial.h"
#include "Fixturas.h"
#include "core/ErrorApp.h"
#include "seqimport/FicheroPlantilla.h"
#include "support/LocaleEspanol.h"
#include "support/Dobles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace {

using OpcionesPlantilla::getCampo;
using OpcionesPlantilla::getValor;

// The example options, read from their bytes as the import reads them.
OpcionesPlantilla::Opciones Ejemplo()
{
    const QString ruta = Fixturas::Ruta("ejemplo.opc");
    return OpcionesPlantilla::LeerOpciones(Fixturas::Leer(ruta), ruta);
}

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
    QString Ruta() const { return dir.filePath(QStringLiteral("p.opc")); }
    static OpcionesPlantilla::Opciones Leer(const QByteArray &datos)
    {
        return OpcionesPlantilla::LeerOpciones(datos, QStringLiteral("p.opc"));
    }
    // The options of the template p.sec read with it as one pair, as the import reads them.
    OpcionesPlantilla::Opciones DelPar() const
    {
        const FicheroPlantilla::Par par = FicheroPlantilla::LeerPar(dir.filePath(QStringLiteral("p.sec")), Ruta());
        return OpcionesPlantilla::LeerOpciones(par.opciones, Ruta());
    }
    QTemporaryDir dir;
};

TEST_F(LecturaOpciones, ExampleFileByPosition)
{
    const OpcionesPlantilla::Opciones o = Ejemplo();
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

    OpcionesPlantilla::Opciones o = Leer(veinte);
    EXPECT_EQ(o[0], QStringLiteral("v0"));
    EXPECT_EQ(o[19], QStringLiteral("v19"));
    for (int i = 20; i < 25; ++i)
        EXPECT_EQ(o[size_t(i)], QString()) << i;

    o = Leer(treinta);
    EXPECT_EQ(o[24], QStringLiteral("v24"));

    o = Leer(otrasClaves);
    EXPECT_EQ(o[0], QStringLiteral(","));
    EXPECT_EQ(o[1], QStringLiteral("3"));
    EXPECT_EQ(o[2], QString());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(LecturaOpciones, NoFileLeavesAllEmptySilently)
{
    const OpcionesPlantilla::Opciones o = DelPar();
    for (const QString &v : o)
        EXPECT_TRUE(v.isEmpty());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// Something of that name that is no file to read: its values are all empty, and the user
// is told.
TEST_F(LecturaOpciones, UnreadableFileTellsItsError)
{
    const struct {
        const char *nombre;
        std::function<void()> poner;
    } casos[] = {
        {"a folder", [this] { ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("p.opc"))); }},
        {"a pipe", [this] { ASSERT_EQ(::mkfifo(QFile::encodeName(Ruta()).constData(), 0600), 0); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Dobles::Reiniciar();
        QDir(dir.path()).rmdir(QStringLiteral("p.opc"));
        QFile::remove(Ruta());
        c.poner();
        const OpcionesPlantilla::Opciones o = DelPar();
        for (const QString &v : o)
            EXPECT_TRUE(v.isEmpty());
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error de acceso a la ruta o el archivo"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane")); // no title of its own
        EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::Aceptar);
    }
}

TEST_F(LecturaOpciones, WrittenBackByteForByte)
{
    const OpcionesPlantilla::Opciones o = Ejemplo();
    EXPECT_EQ(OpcionesPlantilla::Contenido(o), Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
    EXPECT_EQ(OpcionesPlantilla::Linea(1, QStringLiteral("2")), QStringLiteral("Numero de decimales = 2"));
    // Every value written comes back by position, blanks and "," included.
    OpcionesPlantilla::Opciones valores;
    for (int i = 0; i < 25; ++i)
        valores[size_t(i)] = i % 3 == 0 ? QStringLiteral(" ") : QStringLiteral("ñ,%1 ").arg(i);
    // The blank separator needs a count of decimals; blanks around it stay.
    valores[OpcionesPlantilla::NumeroDecimales] = QStringLiteral(" 2 ");
    EXPECT_EQ(Leer(OpcionesPlantilla::Contenido(valores)), valores);
}

// With a blank separator the amounts carry implied decimals, so a count that is no count
// would read every amount a power of ten off: the file is refused, naming the key. An
// empty count is none, nor is a fraction in either notation. Other separators never read
// the count.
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
        {" ", "", true},
        {" ", " ", true},
        {" ", "2.5", true}, // not 25, as the locale's grouping would read it
        {" ", "2,5", true},
        {" ", "2,0", true},
        {" ", "2", false},
        {" ", " 3 ", false},
        {" ", "0", false},
        {" ", "02", false},
        // Too many for the amounts is the template's to tell: the run refuses it.
        {" ", "99", false},
        {".", "XX", false},
        {".", "", false},
        {"  ", "-3", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("'") + c.separador + "' '" + c.decimales + "'");
        OpcionesPlantilla::Opciones valores = Ejemplo();
        valores[OpcionesPlantilla::SeparadorDecimal] = QString::fromLatin1(c.separador);
        valores[OpcionesPlantilla::NumeroDecimales] = QString::fromLatin1(c.decimales);
        const QString ruta = Ruta();
        try {
            const OpcionesPlantilla::Opciones leidas =
                OpcionesPlantilla::LeerOpciones(OpcionesPlantilla::Contenido(valores), ruta);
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
    OpcionesPlantilla::Opciones valores = Ejemplo();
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

// The count of a blank separator is checked once, before anything is read: one that is
// no whole number, or one so large that every amount of the template's widest amount
// field (12 positions here) would be 0, ends the run with error 13 naming the option, the
// options file and the value, and nothing is stored. 14 still leaves the largest amount
// one cent.
TEST_F(OpcionesDeLaImportacion, TheDigitCountIsAWholeNumberThatLeavesTheAmountsAValue)
{
    Plantilla({"[LINEAS]", "Remesa=02,1,2/Remesas<0>0(2\\", "Detalle=03,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Remesa]",
               "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto", "[Detalle]",
               "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre", "Importe=13,12,NUMERICO,[3-Ordenes].Importe"});
    enum Resultado { Guardado, NoEsCuenta, Demasiados };
    const struct {
        const char *nombre;
        const char *decimales;
        const char *importe;
        Resultado resultado;
        qint64 centimos;
    } casos[] = {
        {"empty", "", "000000001000", NoEsCuenta, 0},
        {"blank", " ", "000000001000", NoEsCuenta, 0},
        {"a fraction", "2.5", "000000001000", NoEsCuenta, 0},
        {"letters", "XX", "000000001000", NoEsCuenta, 0},
        {"negative", "-3", "000000001000", NoEsCuenta, 0},
        {"one past the width and two", "15", "999999999999", Demasiados, 0},
        {"19", "19", "000000001000", Demasiados, 0},
        {"99", "99", "000000001000", Demasiados, 0},
        {"beyond any number", "99999999999999999999", "000000001000", Demasiados, 0},
        {"none", "0", "000000001000", Guardado, 100000},
        {"two", "2", "000000001000", Guardado, 1000},
        {"with blanks", " 2 ", "000000001000", Guardado, 1000},
        {"the width and two", "14", "999999999999", Guardado, 1},
    };
    OpcionesPlantilla::Opciones valores = Ejemplo();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        tuberia.llamadas.clear();
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes"));
        gConexion().Execute(QStringLiteral("DELETE FROM Remesas"));
        gConexion().Execute(QStringLiteral("DELETE FROM Beneficiarios"));
        valores[OpcionesPlantilla::NumeroDecimales] = QString::fromLatin1(c.decimales);
        Opciones(OpcionesPlantilla::Contenido(valores));
        const QString valor = QString::fromLatin1(c.decimales);
        QString error;
        try {
            Importar({"02TR", QStringLiteral("03Uno       ") + QString::fromLatin1(c.importe)});
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 13);
            error = e.descripcion;
        }
        switch (c.resultado) {
        case NoEsCuenta:
            EXPECT_EQ(error, QStringLiteral("El valor \"Numero de decimales\" de las opciones ") + mOpciones +
                                 QStringLiteral(" no es un número de decimales válido: \"") + valor +
                                 QStringLiteral("\"."));
            break;
        case Demasiados:
            EXPECT_EQ(error, QStringLiteral("El valor \"Numero de decimales\" de las opciones ") + mOpciones +
                                 QStringLiteral(" deja a 0 cualquier importe de 12 posiciones (como máximo 14): \"") +
                                 valor + QStringLiteral("\"."));
            break;
        case Guardado:
            EXPECT_EQ(error, QString());
            break;
        }
        if (c.resultado == Guardado) {
            EXPECT_EQ(tuberia.llamadas, (QStringList{QStringLiteral("Documento fin Uno %1").arg(c.centimos),
                                                     "Remesa fin Pagos tipo 1"}));
            EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Importe FROM Ordenes")).toLongLong(), c.centimos);
        } else {
            EXPECT_TRUE(tuberia.llamadas.isEmpty());
            for (const char *tabla : {"Ordenes", "Remesas", "Beneficiarios", "Ordenantes"})
                EXPECT_EQ(Contar(tabla), 0) << tabla;
        }
    }
}

// Other separators never read the count, and a template that cuts no amount reads none:
// neither is refused for a count too large.
TEST_F(OpcionesDeLaImportacion, ALargeDigitCountIsRefusedOnlyWhereAmountsAreRead)
{
    const QStringList plantilla = {"[LINEAS]", "Remesa=02,1,2/Remesas<0>0(2\\", "Detalle=03,1,2/Linea<0>2(0\\",
                                   "[CAMPOS]", "[Remesa]", "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto",
                                   "[Detalle]", "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre"};
    OpcionesPlantilla::Opciones valores = Ejemplo();
    valores[OpcionesPlantilla::NumeroDecimales] = QStringLiteral("99");
    Opciones(OpcionesPlantilla::Contenido(valores));
    Plantilla(plantilla);
    Importar({"02TR", "03Uno"});
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Documento fin Uno 0", "Remesa fin Pagos tipo 1"}));

    tuberia.llamadas.clear();
    valores[OpcionesPlantilla::SeparadorDecimal] = QStringLiteral(",");
    Opciones(OpcionesPlantilla::Contenido(valores));
    Plantilla(kPlantillaTres);
    Importar({"02TR", "03Uno       10,5"});
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Documento fin Uno 1050", "Remesa fin Pagos tipo 1"}));
}

} // namespace
