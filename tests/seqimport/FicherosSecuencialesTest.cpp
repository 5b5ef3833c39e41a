// The files around a sequential import run: the error file never written through a link,
// onto a folder or onto the program's own files, nor left half written by a full disk;
// a data file or template that is no regular file refused without blocking; and a run
// that a full disk rolls back.
#include "ComunTuberia.h"

#include "support/NoRegulares.h"

#include "platform/Ficheros.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

const QString kAbrir = QStringLiteral("Error|Error al abrir los ficheros");
const QString kAnulada = QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las remesas, "
                                        "ordenantes, beneficiarios y documentos citados arriba no se han creado ni "
                                        "modificado.");

// The message box of an error file not written, as "title|text".
QString NoEscrito(const QString &ruta, const char *motivo)
{
    return QStringLiteral("Importación Secuencial|No se ha podido escribir el fichero de errores:\n") + ruta +
           QStringLiteral("\n(") + QString::fromUtf8(motivo) + u')';
}

class FicherosSecuenciales : public PruebaSecuencial {
protected:
    void SetUp() override
    {
        PruebaSecuencial::SetUp();
        Plantilla(kPlantillaTres);
    }
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        PruebaSecuencial::TearDown();
    }
    // A fresh start for the next case: the window's opening line, no messages.
    void Limpiar()
    {
        ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
        Dobles::Dialogos().Limpiar();
        tuberia.llamadas.clear();
    }
    bool NotaDelFichero() const
    {
        return ventana.incidencias->toPlainText().contains(QStringLiteral("Consulte el fichero de log"));
    }
};

const QStringList kDatos = {"02TRRem1", "03Uno       00000100"};

// Where the error file would land something else would be written: a link to a file or
// to nothing, the database's folder. Nothing is written there, the note that names the
// file is left out, the documents stay stored and the user is told.
TEST_F(FicherosSecuenciales, TheErrorFileNeverWritesThroughALinkNorOntoTheProgramsFiles)
{
    const QString otra = dir.filePath(QStringLiteral("otra"));
    QDir().mkpath(otra);
    const QString objetivo = QDir(otra).filePath(QStringLiteral("Lirvane.mcr"));
    Fixturas::Escribir(otra, QStringLiteral("Lirvane.mcr"), "base de datos");
    const QString sub = dir.filePath(QStringLiteral("in"));
    QDir().mkpath(sub);
    const QString enlace = QDir(sub).filePath(QStringLiteral("pagos.err"));
    const struct {
        const char *caso;
        QString destino; // of the link; empty: no link
        QString carpeta; // of the data file
        bool enCarpetaBD;
        const char *motivo;
    } casos[] = {
        {"a link to a file", objetivo, sub, false, "es un enlace simbólico"},
        {"a link to nothing", QDir(otra).filePath(QStringLiteral("nada.mcr")), sub, false, "es un enlace simbólico"},
        {"the database's folder", {}, dir.path(), true, "es un fichero del propio programa"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Limpiar();
        if (!c.destino.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.destino, enlace));
        }
        if (c.enCarpetaBD)
            Globals::g.gstrRutaBD = RutaBD();
        const QString datos = Fixturas::Escribir(c.carpeta, QStringLiteral("pagos.txt"), Texto(kDatos));
        const QString err = QDir(c.carpeta).filePath(QStringLiteral("pagos.err"));
        const auto todo = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        const QStringList antes = QDir(c.carpeta).entryList(todo);
        ImportarFichero(datos);
        EXPECT_EQ(Mensajes(), QStringList{NoEscrito(err, c.motivo)});
        EXPECT_EQ(QDir(c.carpeta).entryList(todo), antes);
        EXPECT_FALSE(NotaDelFichero());
        EXPECT_EQ(tuberia.llamadas, (QStringList{"Remesa 2 Rem1 tipo 1", "Documento fin Uno 100"}));
        EXPECT_EQ(fin, cImportSecuencial::Fin::Completa);
        Globals::g.gstrRutaBD.clear();
        QFile::remove(enlace);
    }
    EXPECT_EQ(Fixturas::Leer(objetivo), QByteArray("base de datos"));
    EXPECT_FALSE(QFileInfo::exists(QDir(otra).filePath(QStringLiteral("nada.mcr"))));
    EXPECT_EQ(Contar("Ordenes"), 3);
}

// A disk that fills while the error file is written: the earlier file stays byte for
// byte, no temporary file is left, no note names it, and the user is told.
TEST_F(FicherosSecuenciales, AFullDiskKeepsTheOldErrorFileAndTellsTheUser)
{
    const QString err = dir.filePath(QStringLiteral("pagos.err"));
    Fixturas::Escribir(dir.path(), QStringLiteral("pagos.err"), "anterior\r\n");
    const QString datos = Fichero(QStringLiteral("pagos.txt"), Texto(kDatos));
    const QStringList antes = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const Ficheros::Paso paso : {Ficheros::Paso::Crear, Ficheros::Paso::Escribir, Ficheros::Paso::Volcar,
                                      Ficheros::Paso::Renombrar}) {
        SCOPED_TRACE(int(paso));
        Limpiar();
        Ficheros::FijarAveria([paso](Ficheros::Paso p) { return p == paso ? ENOSPC : 0; });
        ImportarFichero(datos);
        EXPECT_EQ(Fixturas::Leer(err), QByteArray("anterior\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), antes);
        EXPECT_EQ(Mensajes(), QStringList{NoEscrito(err, "el disco está lleno")});
        EXPECT_FALSE(NotaDelFichero());
    }
}

// A folder that cannot be synced: once the new error file has replaced the earlier one,
// or where its record lies, beside the database (here the same folder; a failing device
// there: the run is stored, but its record cannot be). The stored run's file stands with
// its incidents and the note names it, and the user is told which folder failed, not that
// the file was not written.
TEST_F(FicherosSecuenciales, AFailedSyncOfTheFolderKeepsTheNewErrorFileAndSaysSo)
{
    const QString err = dir.filePath(QStringLiteral("pagos.err"));
    const QString datos = Fichero(QStringLiteral("pagos.txt"), Texto(kDatos));
    const struct {
        const char *caso;
        // The names given before the sync that fails: its record's, then its own.
        int nombres;
        const char *mensaje; // %1 the folder, %2 the error file
    } casos[] = {
        {"after its name", 2,
         "No se pudo volcar al disco la carpeta %1: error de entrada/salida del disco. El fichero de errores %2 queda "
         "con su contenido nuevo, pero un corte de luz podría perderlo."},
        {"after its record's name", 1,
         "No se pudo guardar en la carpeta %1 el registro del fichero de errores: error de entrada/salida del disco. El "
         "fichero de errores %2 queda con su contenido nuevo."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Fixturas::Escribir(dir.path(), QStringLiteral("pagos.err"), "anterior\r\n");
        const QStringList antes = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        Limpiar();
        int nombres = 0;
        Ficheros::FijarAveria([&](Ficheros::Paso p) {
            nombres += p == Ficheros::Paso::Renombrar;
            return p == Ficheros::Paso::VolcarCarpeta && nombres == c.nombres ? EIO : 0;
        });
        ImportarFichero(datos);
        Ficheros::FijarAveria({});
        EXPECT_EQ(Fixturas::Leer(err), QByteArray("\r\nLeyendo el fichero...\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), antes);
        EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("Importación Secuencial|") +
                                              QString::fromUtf8(c.mensaje).arg(dir.path(), err)});
        EXPECT_TRUE(NotaDelFichero());
        EXPECT_EQ(Contar("CambiosPendientes"), 0);
    }
}

// A write of the error file killed half way leaves a temporary file of the writer's
// pattern; the next run in that folder removes it, and nothing else.
TEST_F(FicherosSecuenciales, LeftoverTemporaryFilesGoAtTheNextErrorFile)
{
    const QString sub = dir.filePath(QStringLiteral("in"));
    QDir().mkpath(sub);
    Fixturas::Escribir(sub, QStringLiteral(".~lirvane-Zz9Yy8.tmp"), "medio fichero");
    Fixturas::Escribir(sub, QStringLiteral(".~lirvane-Zz9Yy8.tmp.bak"), "del usuario");
    ImportarFichero(Fixturas::Escribir(sub, QStringLiteral("pagos.txt"), Texto(kDatos)));
    EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{".~lirvane-Zz9Yy8.tmp.bak", "pagos.err", "pagos.txt"}));
}

// A pipe with no writer or a link to /dev/zero as the data file or as the template: the
// run says it cannot open its files, at once, and reads and stores nothing.
class EntradaSecuencialNoRegular : public FicherosSecuenciales,
                                   public ::testing::WithParamInterface<NoRegulares::Caso> {};

TEST_P(EntradaSecuencialNoRegular, TheRunRefusesItWithItsMessage)
{
    const QString especial = dir.filePath(QStringLiteral("especial"));
    if (!GetParam().crear(especial))
        GTEST_SKIP() << "the system cannot make this input here";
    const QString plantilla = mPlantilla;
    const QString datos = Fichero(QStringLiteral("pagos.txt"), Texto(kDatos));
    for (const bool comoDatos : {true, false}) {
        SCOPED_TRACE(comoDatos ? "data file" : "template");
        Limpiar();
        mPlantilla = comoDatos ? plantilla : especial;
        {
            const Vigilante vigilante("a sequential run on a file that is no regular file");
            ImportarFichero(comoDatos ? especial : datos);
        }
        EXPECT_EQ(Mensajes(), QStringList{kAbrir});
        EXPECT_EQ(fin, cImportSecuencial::Fin::SinLectura);
        EXPECT_TRUE(tuberia.llamadas.isEmpty());
        EXPECT_EQ(ventana.progreso->value(), 1000);
    }
    EXPECT_EQ(Contar("Ordenes"), 0);
    EXPECT_EQ(Contar("Remesas"), 0);
}

INSTANTIATE_TEST_SUITE_P(FicherosSecuenciales, EntradaSecuencialNoRegular, ::testing::ValuesIn(NoRegulares::kCasos),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Through the database savers, a database that cannot grow, as on a full disk: the run
// ends with the engine's error, stores nothing, writes no error file, and the incidents
// box, which names the remittance the run created, ends saying that nothing was stored.
using DiscoLlenoSecuencial = PruebaTuberia;

TEST_F(DiscoLlenoSecuencial, AFullDiskRollsTheRunBackAndTheBoxSaysSo)
{
    QStringList lineas = {Ordenante(), Remesa()};
    for (int i = 0; i < 300; ++i)
        lineas << Detalle();
    const QString antes = Recuento();
    const QString contenido = Contenido();
    SinEspacio();
    long numero = 0;
    try {
        Importar(lineas);
    } catch (const ErrorApp &e) {
        numero = e.numero;
    }
    EXPECT_EQ(numero, 3026);
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_EQ(Recuento(), antes);
    EXPECT_EQ(Contenido(), contenido);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("pagos.err"))));
    const QStringList caja = ventana.Lineas();
    EXPECT_TRUE(caja.contains(QStringLiteral("Se ha creado la remesa Pagos del tipo Transferencias nacionales")))
        << caja.join(u'|').toStdString();
    EXPECT_EQ(caja.last(), kAnulada);
}

} // namespace
