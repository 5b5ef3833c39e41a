// How every importer reads a reference file (shown through the countries file), the
// CRC-32 of a file and where it is kept.
#include "ComunReferencia.h"

#include "core/ErrorApp.h"

#include <sys/stat.h>

namespace {

using namespace Referencia;

class Lectura : public PruebaReferencia {
protected:
    QStringList Codigos() const
    {
        QStringList c;
        for (const Coleccion &f : gConexion().Consultar(QStringLiteral("SELECT PaisSwf FROM Paises ORDER BY PaisSwf")))
            c << f.Texto(QStringLiteral("PaisSwf"));
        return c;
    }
    QString Descripcion(const char *swf) const
    {
        return gConexion()
            .Escalar(QStringLiteral("SELECT Descripcion FROM Paises WHERE PaisSwf = ?"), {QString::fromLatin1(swf)})
            .toString();
    }
};

struct CasoLectura {
    const char *nombre;
    QByteArray datos;
    QStringList codigos;
};

TEST_F(Lectura, RecordsEndAtAnyLineEndAndTheLastNeedsNone)
{
    const QByteArray es = Pais("ES", "ESPAÑA", "724", "1");
    const QByteArray fr = Pais("FR", "FRANCIA", "250", "1");
    const CasoLectura casos[] = {
        {"LF", es + '\n' + fr + '\n', {"ES", "FR"}},
        // Read as one line up to its first CR, such a file once imported nothing.
        {"CR LF", es + "\r\n" + fr + "\r\n", {"ES", "FR"}},
        {"CR alone", es + '\r' + fr + '\r', {"ES", "FR"}},
        {"last record without an end", es + '\n' + fr, {"ES", "FR"}},
        {"empty", QByteArray(), {}},
        {"only an end", QByteArray("\n"), {}},
    };
    for (const CasoLectura &c : casos) {
        gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
        VaciarIncidencias();
        Importador().Importacion_Paises(Fichero("Paises.ini", c.datos));
        EXPECT_EQ(Codigos(), c.codigos) << c.nombre;
        // "only an end" is one empty record: too short.
        if (c.datos != "\n") {
            EXPECT_EQ(Incidencias(), QString()) << c.nombre;
        }
    }
    EXPECT_EQ(Incidencias(), QStringLiteral("Error en la línea1 : La Línea es demasiado corta.\r\n"
                                            "  El País no se importará. Faltan datos obligatorios.\r\n"));
}

TEST_F(Lectura, FieldsAreCutByBytesSoAnyByteKeepsThemInPlace)
{
    // "Ñ" is one byte of the file: the numeric code after the name stays at 39-41.
    QByteArray nul = Pais("DE", "ALEMANIA", "276", "1");
    nul[5] = '\0';
    QByteArray altos = Pais("XA", "", "001", "0");
    altos.replace(2, 4, QByteArray("\x1A\xFF\x80\x7F", 4));
    Importador().Importacion_Paises(Fichero("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"), nul, altos})));
    EXPECT_EQ(Incidencias(), QString());
    EXPECT_EQ(Codigos(), (QStringList{"DE", "ES", "XA"}));
    EXPECT_EQ(Descripcion("ES"), QStringLiteral("ESPANA"));
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT PaisDGA FROM Paises WHERE PaisSwf = 'ES'")).toString(),
              QStringLiteral("724"));
    // A control byte is stored as a blank, and trimmed as one at a field's end.
    EXPECT_EQ(Descripcion("DE"), QStringLiteral("ALE ANIA"));
    EXPECT_EQ(Descripcion("XA"), QString(QChar(0xFF)) + QChar(0x20AC));
}

// Every text field of the four files stores a control byte (NUL, tab, DEL, the rest of
// C0) as a blank, as the bank-file and sequential imports do: no stored text holds a
// character that no record of a payment file could carry.
class Controles : public PruebaReferencia {
protected:
    // The record with those bytes written over it from 1-based position pos.
    template <std::size_t N>
    static QByteArray Con(QByteArray registro, int pos, const char (&bytes)[N])
    {
        registro.replace(pos - 1, qsizetype(N - 1), QByteArray(bytes, qsizetype(N - 1)));
        return registro;
    }
};

struct CasoControles {
    const char *nombre;
    void (CImportacionOrdenantes::*importar)(const QString &);
    QByteArray registro;
    const char *consulta; // the field as stored
    QString guardado;
};

TEST_F(Controles, ControlBytesInEveryTextFieldAreStoredAsBlanks)
{
    const QString cif = QStringLiteral("B12345674");
    const CasoControles casos[] = {
        {"countries, name", &CImportacionOrdenantes::Importacion_Paises,
         Con(Pais("ES", "", "724", "1"), 3, "ESPA\0A\tX\x7fY"), "SELECT Descripcion FROM Paises WHERE PaisSwf = 'ES'",
         QStringLiteral("ESPA A X Y")},
        {"offices, address", &CImportacionOrdenantes::Importacion_OficinasQX,
         Con(Oficina("1234"), 43, "C/\tALCALA\0 1"), "SELECT Domicilio FROM OficinasQX", QStringLiteral("C/ ALCALA  1")},
        {"offices, town", &CImportacionOrdenantes::Importacion_OficinasQX, Con(Oficina("1234"), 16, "\x01MADRID\x1b"),
         "SELECT Plaza FROM OficinasQX", QStringLiteral("MADRID")},
        {"users, user name", &CImportacionOrdenantes::Importacion,
         Con(Usuario("pepe", cif, "EMPRESA"), 20, "PE\0PE\tX\x7fY"),
         "SELECT Nombre FROM Usuarios WHERE CodUsuario = 'pepe'", QStringLiteral("PE PE X Y")},
        {"users, company name", &CImportacionOrdenantes::Importacion,
         Con(Usuario("pepe", cif, "EMPRESA"), 60, "EMPRESA\tUNO\x1f"), "SELECT Nombre FROM Ordenantes",
         QStringLiteral("EMPRESA UNO")},
        {"users, account alias", &CImportacionOrdenantes::Importacion,
         Con(Usuario("pepe", cif, "EMPRESA"), 140, "AL\x7fIAS\x1d"), "SELECT AliasCuenta FROM Cuentas_Ordenantes",
         QStringLiteral("AL IAS")},
        {"favourites, name", &CImportacionOrdenantes::Importacion_Favoritos,
         Con(Cheque("", "28001"), 83, "\tJUAN\0PEREZ\x0b"),
         "SELECT Nombre FROM Beneficiarios ORDER BY IdBeneficiario DESC LIMIT 1", QStringLiteral("JUAN PEREZ")},
        {"favourites, town", &CImportacionOrdenantes::Importacion_Favoritos,
         Con(Cheque("ANA", "28001"), 188, "ALCALA\x0c\x1a" "DE"),
         "SELECT Localidad FROM Beneficiarios ORDER BY IdBeneficiario DESC LIMIT 1", QStringLiteral("ALCALA  DE")},
    };
    for (const CasoControles &c : casos) {
        SCOPED_TRACE(c.nombre);
        VaciarIncidencias();
        (Importador().*c.importar)(Fichero("referencia.ini", Lineas({c.registro})));
        EXPECT_EQ(Incidencias(), QString());
        EXPECT_EQ(gConexion().Escalar(QString::fromLatin1(c.consulta)).toString(), c.guardado);
    }
}

TEST_F(Lectura, TheCRCOfTheWholeFileIsKeptAfterACompletedRunAndTheRestOfTheINIStays)
{
    // Nine bytes, one short record: an incident, yet the run is complete.
    Importador().Importacion_Paises(Fichero("Paises.ini", "123456789"));
    EXPECT_EQ(CRC("CRC Paises"), QStringLiteral("cbf43926"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Datos Kesmo]\r\nFicheros Importacion=x\r\nCRC Paises=cbf43926\r\n"
                                      "[Otra]\r\nClave=1\r\n"));
    EXPECT_EQ(Importador().Comprobar_CRC(dir.filePath(QStringLiteral("Paises.ini"))), QStringLiteral("cbf43926"));

    Importador().Importacion_Paises(Fichero("Vacio.ini", QByteArray()));
    EXPECT_EQ(CRC("CRC Paises"), QStringLiteral("00000000"));
}

TEST_F(Lectura, NoCRCIsWrittenForAMissingFileOrAFailedRun)
{
    Importador().Importacion_Paises(dir.filePath(QStringLiteral("NoEsta.ini")));
    EXPECT_EQ(CRC("CRC Paises"), QStringLiteral("antiguo"));
    EXPECT_EQ(Incidencias(), QStringLiteral("El fichero elegido no existe.\r\nNo se realizará la importación.\r\n"));

    EXPECT_THROW(Importador().Importacion_Paises(Fichero("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", " ")}))),
                 ErrorApp);
    EXPECT_EQ(CRC("CRC Paises"), QStringLiteral("antiguo"));
}

// A device or a pipe in the file's place would never end or would block the start-up: it
// is read as no file at all, and no CRC is kept.
TEST_F(Lectura, ADeviceOrAPipeInTheFilesPlaceIsNotRead)
{
    const QString cero = dir.filePath(QStringLiteral("Cero.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), cero));
    const QString tuberia = dir.filePath(QStringLiteral("Tuberia.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    for (const QString &ruta : {cero, tuberia}) {
        VaciarIncidencias();
        Importador().Importacion_Paises(ruta);
        EXPECT_EQ(Incidencias(), QStringLiteral("El fichero elegido no existe.\r\nNo se realizará la importación.\r\n"))
            << ruta.toStdString();
        EXPECT_EQ(CRC("CRC Paises"), QStringLiteral("antiguo")) << ruta.toStdString();
        EXPECT_THROW(Importador().Comprobar_CRC(ruta), ErrorApp) << ruta.toStdString();
    }
}

TEST_F(Lectura, TheCRCOfAMissingFileIsAnErrorOfItsOwnSource)
{
    try {
        Importador().Comprobar_CRC(dir.filePath(QStringLiteral("NoEsta.ini")));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 53);
        EXPECT_EQ(e.origen, QStringLiteral("CImportacionOrdenantes.Comprobar_CRC"));
    }
}

// Each importer with a record it stores (one row of its table) and a record that gets an
// incident line without stopping the run.
struct CasoImportador {
    const char *fichero;
    void (CImportacionOrdenantes::*importar)(const QString &);
    const char *clave; // of its CRC-32
    const char *tabla;
    QByteArray valido;
    QByteArray conIncidencia;
};

QList<CasoImportador> Importadores()
{
    const QString cif = QStringLiteral("B12345674");
    return {
        {"usuarios_empresa.ini", &CImportacionOrdenantes::Importacion, "CRC", "Ordenantes",
         Usuario("pepe", cif, "EMPRESA", "2100"), Usuario("ana", QString(), "OTRA", "2100")},
        {"Oficinas-QX.ini", &CImportacionOrdenantes::Importacion_OficinasQX, "CRC OficinasQX", "OficinasQX",
         Oficina("0001"), Oficina("12A4")},
        {"Paises.ini", &CImportacionOrdenantes::Importacion_Paises, "CRC Paises", "Paises",
         Pais("ES", "ESPAÑA", "724", "1"), Pais("FR", "FRANCIA", "", "1")},
        {"Favoritos.ini", &CImportacionOrdenantes::Importacion_Favoritos, "CRC Favoritos", "Beneficiarios",
         Cheque("ANA", "28001"), Cheque("LUIS", "28001", "12A4")},
    };
}

TEST_F(Lectura, TheCRCKeptIsThatOfTheBytesImportedThoughTheFileIsReplacedDuringTheRun)
{
    for (const CasoImportador &c : Importadores()) {
        SCOPED_TRACE(c.fichero);
        VaciarIncidencias();
        const QByteArray importado = Lineas({c.conIncidencia, c.valido});
        const QString ruta = Fichero(c.fichero, importado);
        // The incident line of the first record is written after the file was read and
        // before its CRC-32 is: the file is replaced then.
        bool sustituido = false;
        QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [&] {
            if (!sustituido) {
                sustituido = true;
                Escribir(ruta, "otro fichero\n");
            }
        });
        (Importador().*c.importar)(ruta);
        EXPECT_TRUE(sustituido);
        EXPECT_EQ(CRC(c.clave), Crc32(importado));
        EXPECT_NE(CRC(c.clave), Crc32("otro fichero\n"));
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.tabla))), 1);
    }
}

TEST_F(Lectura, BlanksAndEndOfFileMarksAfterTheLastLineEndAreNoRecord)
{
    const struct {
        const char *nombre;
        QByteArray fin; // after the record
    } finales[] = {
        {"0x1A", QByteArray("\n\x1A")},
        {"blanks", QByteArray("\n   ")},
        {"blanks and 0x1A", QByteArray("\n  \x1A")},
        {"0x1A and a blank", QByteArray("\n\x1A ")},
        {"0x1A after CR LF", QByteArray("\r\n\x1A")},
        {"blanks after CR", QByteArray("\r  ")},
    };
    for (const CasoImportador &c : Importadores()) {
        for (const auto &f : finales) {
            SCOPED_TRACE(std::string(c.fichero) + ", " + f.nombre);
            VaciarIncidencias();
            const QByteArray datos = c.valido + f.fin;
            (Importador().*c.importar)(Fichero(c.fichero, datos));
            EXPECT_EQ(Incidencias(), QString());
            EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.tabla))), 1);
            EXPECT_EQ(CRC(c.clave), Crc32(datos));
        }
    }
}

TEST(Numerico, PlainDigitsOnlyAndAtLeastOne)
{
    const struct {
        const char *texto;
        bool numerico;
    } casos[] = {{"0", true}, {"0123", true}, {"", false}, {"12A", false}, {"-1", false}, {"+1", false},
                 {"1.5", false}, {"1,5", false}, {"1 2", false}, {"&H1", false}, {"1e3", false}};
    for (const auto &c : casos)
        EXPECT_EQ(CImportacionOrdenantes::EsNumerico(QString::fromLatin1(c.texto)), c.numerico) << c.texto;
    EXPECT_FALSE(CImportacionOrdenantes::EsNumerico(QStringLiteral("١٢"))); // digits of another script
}

} // namespace
