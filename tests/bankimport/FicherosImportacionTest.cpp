// The files around a bank-file import run: the error file never written through a link,
// onto a folder or onto the program's own files, nor left half written by a full disk;
// input that is no regular file refused by the import, the beneficiaries-only import and
// the preview without blocking; and runs that a full disk or a database failure roll
// back.
#include "FicheroBanco.h"

#include "support/CopiaRestaurada.h"
#include "support/Matar.h"
#include "support/NoRegulares.h"
#include "support/ParadaImportacion.h"
#include "support/Pausa.h"
#include "support/SinPrivilegio.h"

#include "bankimport/FicheroErrores.h"
#include "core/ErrorApp.h"
#include "platform/Cambio.h"
#include "platform/Ficheros.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Banco;

const QString kAbrir = QStringLiteral("Error al abrir los ficheros");
const QString kRutaIncorrecta = QStringLiteral("Ruta de archivo Histórico incorrecta.");
const QString kNoSePuedeMostrar =
    QStringLiteral("La ruta del Archivo Histórico no es correcta.\nNo se puede mostrar el fichero.");

QString NoEscrito(const QString &ruta, const char *motivo)
{
    return QStringLiteral("No se ha podido escribir el fichero de errores:\n") + ruta + QStringLiteral("\n(") +
           QString::fromUtf8(motivo) + u')';
}

class FicherosImportacion : public PruebaLector {
protected:
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        PruebaLector::TearDown();
    }
    static QStringList Textos()
    {
        QStringList t;
        for (const auto &m : Dobles::Dialogos().mostrados)
            t << m.texto;
        return t;
    }
    // The error file of the run that created remesa stands at err, beside the imported
    // file and nothing else, and nothing temporary is left beside the database (bd).
    void SoloSuFicheroDeErrores(const QString &err, const QString &bd, const char *remesa) const
    {
        EXPECT_EQ(Leer(err), "** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\nSe ha creado la remesa " + QByteArray(remesa) +
                                 " del tipo Transferencias nacionales\r\n\r\n\r\n** IMPORTACI\xd3N FINALIZADA **\r\n\r\n");
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{"lote.err", "lote.txt"}));
        EXPECT_EQ(QDir(bd).entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList());
    }
    // The run that imports ruta into remesa, killed in a child once stored, before its
    // error file takes its name: its mark's and its record's names given, not its own.
    Matar::Final MatadaTrasGuardar(const QString &ruta, const QString &remesa)
    {
        return Matar::EnHijo([&](const Matar::Aviso &) {
            gConexion().openConnection(RutaBD());
            int nombres = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                if (p == Ficheros::Paso::Renombrar && ++nombres == 3)
                    ::raise(SIGKILL);
                return 0;
            });
            CExportImport motor(&ventana);
            motor.Importacion_global(ruta, remesa, &ventana, false, false);
        });
    }
};

// Where the error file would land something else would be written: a link (to the
// database, say), a dangling link, the database's folder, the database imported as a
// file. Nothing is written there, the run's data stays stored and the user is told.
TEST_F(FicherosImportacion, TheErrorFileNeverWritesThroughALinkNorOntoTheProgramsFiles)
{
    const QString otra = dir.filePath(QStringLiteral("otra"));
    QDir().mkpath(otra);
    const QString objetivo = QDir(otra).filePath(QStringLiteral("Lirvane.mcr"));
    const QString enlace = QDir(carpeta).filePath(QStringLiteral("lote.err"));
    const QByteArray contenido("SQLite format 3\0datos de la base", 32);
    const struct {
        const char *caso;
        // Prepares the case; the file to import, written by the case or by the test.
        std::function<QString()> preparar;
        const char *motivo;
        const char *err; // under dir
        std::function<void()> comprobar;
    } casos[] = {
        {"a link to a file",
         [&] {
             Escribir(objetivo, contenido);
             EXPECT_TRUE(QFile::link(objetivo, enlace));
             return QDir(carpeta).filePath(QStringLiteral("lote.txt"));
         },
         "es un enlace simbólico", "in/lote.err",
         [&] {
             EXPECT_EQ(Leer(objetivo), contenido);
             EXPECT_EQ(QFile::symLinkTarget(enlace), objetivo);
         }},
        {"a link to nothing",
         [&] {
             EXPECT_TRUE(QFile::link(QDir(otra).filePath(QStringLiteral("nada.mcr")), enlace));
             return QDir(carpeta).filePath(QStringLiteral("lote.txt"));
         },
         "es un enlace simbólico", "in/lote.err",
         [&] { EXPECT_FALSE(QFileInfo::exists(QDir(otra).filePath(QStringLiteral("nada.mcr")))); }},
        {"a file in the database's folder",
         [&] {
             Globals::g.gstrRutaBD = RutaBD();
             return dir.filePath(QStringLiteral("lote.txt"));
         },
         "es un fichero del propio programa", "lote.err", [] {}},
        {"the database itself",
         [&] {
             Globals::g.gstrRutaBD = RutaBD();
             return RutaBD();
         },
         "es un fichero del propio programa", "prueba.err", [] {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Dobles::Dialogos().Limpiar();
        imp = std::make_unique<CExportImport>(&ventana);
        respuestas.enqueue(QStringLiteral("1"));
        ruta = c.preparar();
        if (ruta != RutaBD())
            Escribir(ruta, Unir(Base()));
        const QString err = dir.filePath(QString::fromLatin1(c.err));
        const QDir carpetaErr(QFileInfo(err).absolutePath());
        const auto todo = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        const QStringList antes = carpetaErr.entryList(todo);
        EXPECT_TRUE(imp->Importacion_global(ruta, QStringLiteral("R"), &ventana, false, false));
        EXPECT_EQ(Textos(), QStringList{NoEscrito(err, c.motivo)});
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Importación"));
        EXPECT_EQ(carpetaErr.entryList(todo), antes);
        // What the run read is stored all the same (the remittance of an earlier case
        // replaced by the answer "1").
        if (ruta != RutaBD()) {
            EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("2"));
            EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 2);
        }
        c.comprobar();
        Globals::g.gstrRutaBD.clear();
        QFile::remove(enlace);
    }
}

// The same refusals in the beneficiaries-only import.
TEST_F(FicherosImportacion, TheBeneficiariesOnlyErrorFileIsRefusedAsWell)
{
    const QString objetivo = dir.filePath(QStringLiteral("objetivo.txt"));
    Escribir(objetivo, "no tocar\r\n");
    ASSERT_TRUE(QFile::link(objetivo, QDir(carpeta).filePath(QStringLiteral("lote.err"))));
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    Escribir(ruta, Unir(Base()));
    EXPECT_FALSE(imp->Importacion_Benef(ruta, &ventana));
    EXPECT_EQ(Leer(objetivo), QByteArray("no tocar\r\n"));
    EXPECT_EQ(Textos(), QStringList{NoEscrito(QDir(carpeta).filePath(QStringLiteral("lote.err")), "es un enlace simbólico")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Beneficiarios")), 2);
}

// A disk that fills while the error file is written, or that refuses its name: the
// earlier file stays byte for byte, no temporary file is left, and the user is told; the
// run's data stays stored.
TEST_F(FicherosImportacion, AFullDiskKeepsTheOldErrorFileAndTellsTheUser)
{
    const QString err = QDir(carpeta).filePath(QStringLiteral("lote.err"));
    Escribir(err, "** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\nanterior\r\n");
    for (const Ficheros::Paso paso :
         {Ficheros::Paso::Crear, Ficheros::Paso::Escribir, Ficheros::Paso::Volcar, Ficheros::Paso::Renombrar}) {
        SCOPED_TRACE(int(paso));
        Dobles::Dialogos().Limpiar();
        Ficheros::FijarAveria([paso](Ficheros::Paso p) { return p == paso ? ENOSPC : 0; });
        imp = std::make_unique<CExportImport>(&ventana);
        respuestas.enqueue(QStringLiteral("1"));
        ASSERT_TRUE(Importar(Base()));
        EXPECT_EQ(Leer(err), QByteArray("** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\nanterior\r\n"));
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{"lote.err", "lote.txt"}));
        EXPECT_EQ(Textos(), QStringList{NoEscrito(err, "el disco está lleno")});
        EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("2"));
    }
}

// A folder that cannot be synced: the error file's own once it has its name, the
// database's where its record lies (a failing device there: the run is stored, but its
// record cannot be), or every one (a full disk). The stored run has its new error file
// all the same, nothing of the program's is left, and the user is told which folder
// failed, not that the file was not written.
TEST_F(FicherosImportacion, AFailedSyncOfTheFolderKeepsTheNewErrorFileAndSaysSo)
{
    const QString err = QDir(carpeta).filePath(QStringLiteral("lote.err"));
    const QString bd = QFileInfo(RutaBD()).absolutePath();
    const QString propia = QStringLiteral("No se pudo volcar al disco la carpeta %1: %2. El fichero de errores %3 queda "
                                          "con su contenido nuevo, pero un corte de luz podría perderlo.");
    const struct {
        const char *caso;
        // The names given before the sync that fails: its mark's, its record's, then its
        // own; -1 for every sync.
        int nombres;
        int error;
        QString mensaje;
        const char *remesa; // one of its own: each run creates it
        bool otraCarpeta = false; // the folder moved away and another made at its path
        bool soloLectura = false; // the database's file read-only for that start
    } casos[] = {
        {"its own folder", 3, EIO, propia.arg(carpeta, QStringLiteral("error de entrada/salida del disco"), err), "R1"},
        {"the database's folder", 2, EIO,
         QStringLiteral("No se pudo guardar en la carpeta %1 el registro del fichero de errores: error de "
                        "entrada/salida del disco. El fichero de errores %2 queda con su contenido nuevo.")
             .arg(bd, err),
         "R2"},
        {"every folder, the disk full", -1, ENOSPC, propia.arg(carpeta, QStringLiteral("el disco está lleno"), err),
         "R3"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Dobles::Dialogos().Limpiar();
        Escribir(err, "anterior\r\n");
        int nombres = 0;
        Ficheros::FijarAveria([&](Ficheros::Paso p) {
            nombres += p == Ficheros::Paso::Renombrar;
            return p == Ficheros::Paso::VolcarCarpeta && (c.nombres < 0 || nombres == c.nombres) ? c.error : 0;
        });
        imp = std::make_unique<CExportImport>(&ventana);
        ventana.remesa->setText(QString::fromLatin1(c.remesa));
        ASSERT_TRUE(Importar(Base()));
        Ficheros::FijarAveria({});
        SoloSuFicheroDeErrores(err, bd, c.remesa);
        EXPECT_EQ(Textos(), QStringList{c.mensaje});
        EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("2"));
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM CambiosPendientes")), 0);
    }
}

// A write of the error file killed half way leaves a temporary file of the writer's
// pattern; the next run in that folder removes it, and nothing else.
TEST_F(FicherosImportacion, LeftoverTemporaryFilesGoAtTheNextErrorFile)
{
    Escribir(QDir(carpeta).filePath(QStringLiteral(".~lirvane-a1B2c3.tmp")), "medio fichero");
    Escribir(QDir(carpeta).filePath(QStringLiteral("~lirvane-a1B2c3.tmp")), "del usuario");
    ASSERT_TRUE(Importar(Base()));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"lote.err", "lote.txt", "~lirvane-a1B2c3.tmp"}));
}

// A run killed at each write step of its end (ParadaImportacion), also with the file
// imported, and the folder written, through a symbolic link to its folder; and a run
// that another computer settles while it is held before its commit, and one whose
// database is then replaced in place by an earlier one.
TEST_F(FicherosImportacion, AKilledRunLeavesTheErrorFileOfWhatWasStored)
{
    const QString enlace = dir.filePath(QStringLiteral("enlace"));
    ASSERT_TRUE(QFile::link(carpeta, enlace));
    Escribir(QDir(carpeta).filePath(QStringLiteral("lote.txt")), Unir(Base()));
    for (const bool enlazada : {false, true}) {
        SCOPED_TRACE(enlazada ? "through a link" : "in its folder");
        const QString visto = enlazada ? enlace : carpeta;
        ruta = QDir(visto).filePath(QStringLiteral("lote.txt"));
        const ParadaImportacion::Importacion importacion{
            RutaBD(),
            visto,
            QDir(carpeta).filePath(QStringLiteral("lote.err")),
            "** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\nSe ha creado la remesa R del tipo Transferencias "
            "nacionales\r\n\r\n\r\n** IMPORTACI\xd3N FINALIZADA **\r\n\r\n",
            {"lote.err", "lote.txt", "otro.txt"},
            {},
            [&] {
                CExportImport motor(&ventana);
                motor.Importacion_global(ruta, QStringLiteral("R"), &ventana, false, false);
            },
        };
        ParadaImportacion::MatarEnCadaPaso(importacion);
        if (!enlazada) {
            ParadaImportacion::OtroEquipoLaDaPorParada(importacion);
            ParadaImportacion::UnaCopiaAnteriorEnSuSitio(importacion);
        }
    }
}

// A run stopped at its commit leaves the database's journal beside the stopped file; a
// backup then put in the database's place never takes it: the open refuses and changes
// neither file, and done as it says, the backup opens whole without the run's remittance.
TEST_F(FicherosImportacion, ABackupPutOverAStoppedRunNeverTakesItsJournal)
{
    Globals::g.gstrRutaBD = RutaBD();
    QDir(dir.path()).mkpath(QStringLiteral("Copia"));
    Globals::g.gstrRutaCopiaBD = dir.filePath(QStringLiteral("Copia/copia.mcr"));
    Escribir(QDir(carpeta).filePath(QStringLiteral("lote.txt")), Unir(Base()));
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    CopiaRestaurada::Probar({"errores reclamado",
                             [&] {
                                 CExportImport motor(&ventana);
                                 motor.Importacion_global(ruta, QStringLiteral("R"), &ventana, false, false);
                             },
                             QStringLiteral("SELECT count(*) FROM Remesas"),
                             [] { return Contenido(); }});
}

// A run stopped after its commit, before its error file took its name; then the next
// start. Names given but a folder that cannot be synced after them: the file is finished
// (its key and record go) and the user is told it keeps its name but a power loss could
// lose it. A name that cannot be given keeps the record and key for a later start, and
// says so; so does a start that cannot decide (the database read-only). A start stopped once the key went leaves only the record, which the next one
// drops. The start after any of them leaves the stored run's file and nothing else.
TEST_F(FicherosImportacion, AStoppedRunsErrorFileIsFinishedAtTheNextStart)
{
    const QString err = QDir(carpeta).filePath(QStringLiteral("lote.err"));
    const QString bd = QFileInfo(RutaBD()).absolutePath();
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    Escribir(ruta, Unir(Base()));
    const struct {
        const char *caso;
        Ficheros::Paso paso;
        int error;
        bool matar; // the start killed once the key went
        int claves, registros;
        QString mensaje;
        const char *remesa; // one of its own: each run creates it
        bool otraCarpeta = false; // the folder moved away and another made at its path
        bool soloLectura = false; // the database's file read-only for that start
    } casos[] = {
        {"a folder not synced", Ficheros::Paso::VolcarCarpeta, EIO, false, 0, 0,
         QStringLiteral("No se pudo volcar al disco la carpeta %1: error de entrada/salida del disco. El fichero de "
                        "errores %2 de una importación interrumpida queda con su nombre, pero un corte de luz podría "
                        "perderlo.")
             .arg(carpeta, err),
         "R1"},
        {"a name refused", Ficheros::Paso::Renombrar, EACCES, false, 1, 1,
         QStringLiteral("No se pudo dar su nombre al fichero de errores %1 de una importación interrumpida: permiso "
                        "denegado.\nSe intentará de nuevo en el próximo arranque y en la próxima importación.")
             .arg(err),
         "R2"},
        {"stopped after the key went", Ficheros::Paso::Crear, 0, true, 0, 1, QString(), "R3"},
        // Another folder at its path (the folder moved, an empty one made there): not the
        // run's, so nothing there counts as named; told until the folder is back.
        {"its folder replaced by another", Ficheros::Paso::Crear, 0, false, 1, 1,
         QStringLiteral("No se pudo dar su nombre al fichero de errores %1 de una importación interrumpida: la "
                        "carpeta que hay en %2 no es la que guarda sus ficheros.\nSi la carpeta se ha movido, o su "
                        "unidad se ha montado con otro nombre, vuelva a ponerla en esa ruta.\nSe intentará de nuevo en "
                        "el próximo arranque y en la próxima importación.")
             .arg(err, carpeta),
         "R4", true},
        // The database read-only at that start: nothing can be decided, nothing moves.
        {"the database read-only", Ficheros::Paso::Crear, 0, false, 1, 1,
         QStringLiteral("El fichero de errores %1 de una importación no se ha podido terminar ahora: No se puede "
                        "escribir en la base de datos: es de solo lectura.\nNo se ha tocado nada: se volverá a mirar "
                        "en el próximo arranque y antes de la próxima importación.")
             .arg(err),
         "R5", false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Escribir(err, "anterior\r\n");
        const Matar::Final parada = MatadaTrasGuardar(ruta, QString::fromLatin1(c.remesa));
        ASSERT_TRUE(parada.Matado()) << parada.estado;
        EXPECT_EQ(Leer(err), QByteArray("anterior\r\n"));
        Dobles::Dialogos().Limpiar();
        const QString apartada = carpeta + QStringLiteral("-apartada");
        if (c.otraCarpeta) {
            ASSERT_TRUE(QDir().rename(carpeta, apartada));
            ASSERT_TRUE(QDir().mkpath(carpeta));
        }
        if (c.matar) {
            const Matar::Final arranque = ParadaImportacion::ArranqueParadoTrasLaClave(RutaBD());
            ASSERT_TRUE(arranque.Matado()) << arranque.estado;
        } else if (c.soloLectura) {
            gConexion().closeConnection();
            ASSERT_TRUE(QFile(RutaBD()).setPermissions(QFile::ReadOwner));
            {
                const SinPrivilegio sin(1u << CAP_DAC_OVERRIDE);
                gConexion().openConnection(RutaBD());
                CExportImport::TerminarInterrumpidas(nullptr, true);
                gConexion().closeConnection();
            }
            ASSERT_TRUE(QFile(RutaBD()).setPermissions(QFile::ReadOwner | QFile::WriteOwner));
            gConexion().openConnection(RutaBD());
        } else {
            Ficheros::FijarAveria([&c](Ficheros::Paso p) { return p == c.paso ? c.error : 0; });
            CExportImport::TerminarInterrumpidas();
            Ficheros::FijarAveria({});
        }
        EXPECT_EQ(Textos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM CambiosPendientes")), c.claves);
        EXPECT_EQ(Diario::Registros(bd).size(), c.registros);
        if (c.otraCarpeta) {
            EXPECT_TRUE(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
            ASSERT_TRUE(QDir(carpeta).removeRecursively());
            ASSERT_TRUE(QDir().rename(apartada, carpeta));
        }

        Dobles::Dialogos().Limpiar();
        CExportImport::TerminarInterrumpidas();
        SoloSuFicheroDeErrores(err, bd, c.remesa);
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM CambiosPendientes")), 0);
        EXPECT_TRUE(Textos().isEmpty());
    }
}

// A stored run's error file named by a copy of the database made after the stop, which
// the clerk then deleted: the original, whose record the copy took, cannot end the run
// and asks at every start whether it is done, as an import; a yes forgets it and touches
// no file.
TEST_F(FicherosImportacion, AnErrorFileThatACopyNamedAndThatWasThenDeletedIsAskedAbout)
{
    const QString err = QDir(carpeta).filePath(QStringLiteral("lote.err"));
    const QString bd = QFileInfo(RutaBD()).absolutePath();
    const QString copia = bd + QStringLiteral("/copia.mcr");
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    Escribir(ruta, Unir(Base()));
    Escribir(err, "anterior\r\n");
    const Matar::Final parada = MatadaTrasGuardar(ruta, QStringLiteral("R1"));
    ASSERT_TRUE(parada.Matado()) << parada.estado;
    gConexion().closeConnection();
    ASSERT_TRUE(QFile::copy(RutaBD(), copia));
    gConexion().openConnection(copia);
    CExportImport::TerminarInterrumpidas();
    gConexion().closeConnection();
    SoloSuFicheroDeErrores(err, bd, "R1");
    ASSERT_TRUE(QFile::remove(err));

    gConexion().openConnection(RutaBD());
    const QString pregunta =
        QStringLiteral("Esta base de datos guardó una importación que quedó interrumpida antes de que su fichero de "
                       "errores (%1) tomara su nombre, y su anotación ya no está en la carpeta %2, donde quedó: la "
                       "terminó otra copia de esta base de datos, y su fichero de errores ya no se ve con su nombre y "
                       "su contenido (se ha movido, cambiado o borrado después).\nLa importación está guardada: no la "
                       "repita.\n\n¿Da por terminada esta importación? Responda Sí si su fichero de errores ya tomó su "
                       "nombre con otra copia de la base de datos, o si se ha movido o ya no hace falta: no se volverá "
                       "a avisar de ella, y no se toca ningún fichero. Si no lo sabe, responda No: se volverá a avisar "
                       "en el próximo arranque.")
            .arg(err, bd);
    for (const Dlg::Respuesta respuesta : {Dlg::Respuesta::No, Dlg::Respuesta::Si}) {
        Dobles::Dialogos().Limpiar();
        Dobles::Dialogos().respuestas.enqueue(respuesta);
        CExportImport::TerminarInterrumpidas();
        EXPECT_EQ(Textos(), QStringList{pregunta});
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM CambiosPendientes")),
                  respuesta == Dlg::Respuesta::Si ? 0 : 1);
    }
    Dobles::Dialogos().Limpiar();
    CExportImport::TerminarInterrumpidas();
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"lote.txt"});
    QFile::remove(copia);
}

// Another computer's import, stopped before or after its commit, on a share this computer
// mounts at another path (the whole folder renamed here): its record names the error
// file's folder as that computer reached it. After the user's Yes, the folder is found
// where it stands relative to the record, and the run is settled here: dropped (the
// earlier file stays, nothing hidden is left) or named. Where the folder is not found even
// so (not on the share), the user is not asked to let it go but told why it cannot be
// settled here; that telling ends with one Yes.
TEST_F(FicherosImportacion, AnotherComputersImportOnAShareMountedElsewhereIsSettledHere)
{
    const QString lote = QStringLiteral("/in/lote.txt");
    const QString raiz = dir.path();
    const QString montada = raiz + QStringLiteral("-montada");
    const QString fuera = raiz + QStringLiteral("-fuera");
    Escribir(raiz + lote, Unir(Base()));
    const struct {
        const char *caso;
        bool guardada;
        bool lejos; // the import folder moved off the share
        QByteArray queda;
    } casos[] = {
        {"stopped before its commit", false, false, "anterior\r\n"},
        {"stored", true, false,
         "** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\nSe ha creado la remesa R2 del tipo Transferencias "
         "nacionales\r\n\r\n\r\n** IMPORTACI\xd3N FINALIZADA **\r\n\r\n"},
        {"its folder off the share", true, true, "anterior\r\n"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString remesa = QStringLiteral("R%1").arg(++n);
        Escribir(raiz + QStringLiteral("/in/lote.err"), "anterior\r\n");
        const Matar::Final parada =
            c.guardada ? MatadaTrasGuardar(raiz + lote, remesa) : Matar::EnHijo([&](const Matar::Aviso &) {
                gConexion().openConnection(RutaBD());
                CExportImport::FijarObservador([](const char *p) {
                    if (std::strcmp(p, "errores anotado") == 0)
                        ::raise(SIGKILL);
                });
                CExportImport motor(&ventana);
                motor.Importacion_global(raiz + lote, remesa, &ventana, false, false);
            });
        ASSERT_TRUE(parada.Matado()) << parada.estado;
        gConexion().closeConnection();
        // The run's writer as read here: another computer's.
        QList<Diario::Registro> r = Diario::Registros(raiz);
        ASSERT_EQ(r.size(), 1);
        QByteArray texto = Leer(r.first().ruta);
        const qsizetype a = texto.indexOf("\nE ");
        ASSERT_GT(a, 0);
        texto.replace(a + 1, texto.indexOf('\n', a + 1) - a - 1, "E otro-equipo otro-arranque 4242 1");
        Escribir(r.first().ruta, texto);
        ASSERT_TRUE(QDir().rename(raiz, montada));
        if (c.lejos) {
            ASSERT_TRUE(QDir().rename(montada + QStringLiteral("/in"), fuera));
        }
        gConexion().openConnection(montada + QStringLiteral("/prueba.mcr"));
        const QStringList respuestas = c.lejos ? QStringList{"No", "Si", ""} : QStringList{"Si", ""};
        for (const QString &respuesta : respuestas) {
            Dobles::Dialogos().Limpiar();
            if (!respuesta.isEmpty())
                Dobles::Dialogos().respuestas.enqueue(respuesta == u"Si" ? Dlg::Respuesta::Si : Dlg::Respuesta::No);
            CExportImport::TerminarInterrumpidas();
            const QStringList dicho = Textos();
            if (respuesta.isEmpty()) {
                EXPECT_EQ(dicho, QStringList()); // it has ended
                continue;
            }
            ASSERT_EQ(dicho.size(), 1) << dicho.join(u'\n').toStdString();
            EXPECT_TRUE(dicho.first().startsWith(QStringLiteral("El fichero de errores %1 de una importación quedó a "
                                                                "medio hacer en el equipo otro-equipo, desde el ")
                                                     .arg((c.lejos ? raiz : montada) + QStringLiteral("/in/lote.err"))))
                << dicho.first().toStdString();
            EXPECT_EQ(dicho.first().contains(QStringLiteral("no se puede terminar ni descartar desde aquí")), c.lejos);
        }
        gConexion().closeConnection();
        const QString in = c.lejos ? fuera : montada + QStringLiteral("/in");
        EXPECT_EQ(Leer(in + QStringLiteral("/lote.err")), c.queda);
        // Nothing hidden left on the share, unless off it, where that computer finds it.
        EXPECT_EQ(QDir(montada).entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden | QDir::System)
                      .size(),
                  c.lejos ? 1 : 0);
        EXPECT_EQ(QDir(in).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), c.lejos ? 4 : 2);
        // The share back at this computer's first path (the last row leaves its run there).
        if (c.lejos) {
            ASSERT_TRUE(QDir().rename(fuera, montada + QStringLiteral("/in")));
        }
        ASSERT_TRUE(QDir().rename(montada, raiz));
        gConexion().openConnection(RutaBD());
    }
}

// A shared import folder with the sticky bit, where only a file's owner may replace it:
// a clerk's error file whose name the other clerk's earlier one holds takes the next free
// name, and the clerk is told that very obstacle; nothing is left pending.
TEST_F(FicherosImportacion, AnErrorFileThatMayNotReplaceAColleaguesTakesTheNextName)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(carpeta).constData(), 01777);
    const QString err = QDir(carpeta).filePath(QStringLiteral("lote.err"));
    Escribir(err, "de la otra cuenta\r\n");
    ASSERT_EQ(::chown(QFile::encodeName(err).constData(), 65533, 65533), 0);
    const passwd *otra = ::getpwuid(65533);
    const QString aviso =
        QStringLiteral("El fichero de errores no ha podido tomar su nombre: el nombre %1 lo tiene un fichero de la "
                       "cuenta %2, y su carpeta tiene el bit pegajoso (solo el dueño de un fichero puede reemplazarlo "
                       "allí). Queda generado como %3.")
            .arg(err, otra ? QString::fromLocal8Bit(otra->pw_name) : QStringLiteral("65533"),
                 QDir(carpeta).filePath(QStringLiteral("lote1.err")));
    const Matar::Final clerk = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(65534))
            ::_exit(4);
        QString motivo, dicho;
        const bool escrito = FicheroErrores::Escribir(err, QStringLiteral("mi error"), &motivo, &dicho);
        ::_exit(escrito && dicho == aviso ? 0 : 5);
    });
    EXPECT_TRUE(clerk.Salio(0)) << clerk.estado;
    EXPECT_EQ(Leer(err), "de la otra cuenta\r\n");
    EXPECT_EQ(Leer(QDir(carpeta).filePath(QStringLiteral("lote1.err"))), "mi error\r\n");
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"lote.err", "lote1.err"}));
}

// A pipe with no writer or a link to /dev/zero, given as the file: the import, the
// beneficiaries-only import and the preview each refuse it with their message at once;
// nothing is stored or written.
class EntradaNoRegular : public FicherosImportacion, public ::testing::WithParamInterface<NoRegulares::Caso> {};

TEST_P(EntradaNoRegular, EachImporterRefusesItWithItsMessage)
{
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    if (!GetParam().crear(ruta))
        GTEST_SKIP() << "the system cannot make this input here";
    const QString antes = Recuento();
    const QString contenido = Contenido();
    const qint64 cambios = CambiosTotales();
    {
        const Vigilante vigilante("the import of a file that is no regular file");
        EXPECT_TRUE(imp->Importacion_global(ruta, QStringLiteral("R"), &ventana, false, false));
    }
    EXPECT_EQ(Textos(), (QStringList{kRutaIncorrecta, kAbrir}));
    EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("0"));

    Dobles::Dialogos().Limpiar();
    {
        const Vigilante vigilante("the beneficiaries-only import of a file that is no regular file");
        EXPECT_FALSE(CExportImport(&ventana).Importacion_Benef(ruta, &ventana));
    }
    EXPECT_EQ(Textos(), (QStringList{kRutaIncorrecta, kAbrir}));

    Dobles::Dialogos().Limpiar();
    {
        const Vigilante vigilante("the preview of a file that is no regular file");
        EXPECT_FALSE(CExportImport().Importacion_global(ruta, QStringLiteral("True"), &ventana, true, false));
    }
    EXPECT_EQ(Textos(), (QStringList{kRutaIncorrecta, kNoSePuedeMostrar}));

    EXPECT_EQ(Recuento(), antes);
    EXPECT_EQ(CambiosTotales(), cambios);
    EXPECT_EQ(Contenido(), contenido);
    EXPECT_TRUE(ventana.incidencias->toPlainText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("lote.err"))));
}

INSTANTIATE_TEST_SUITE_P(FicherosImportacion, EntradaNoRegular, ::testing::ValuesIn(NoRegulares::kCasos),
                         [](const auto &i) { return std::string(i.param.nombre); });

// The database allowed no page beyond those it has, as a full disk would: the run
// stops with the engine's error, stores nothing, writes no error file, and its incidents
// box says that the remittance its lines name was not stored.
TEST_F(FicherosImportacion, AFullDiskRollsTheRunBackAndTheBoxSaysSo)
{
    const Lineas l = Trescientas();
    const QString antes = Recuento();
    const QString contenido = Contenido();
    SinEspacio();
    long numero = 0;
    try {
        Importar(l);
    } catch (const ErrorApp &e) {
        numero = e.numero;
    }
    EXPECT_EQ(numero, 3026);
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_EQ(Recuento(), antes);
    EXPECT_EQ(Contenido(), contenido);
    EXPECT_FALSE(QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("lote.err"))));
    const QStringList lineas = ventana.Lineas();
    ASSERT_GE(lineas.size(), 4);
    EXPECT_EQ(lineas.mid(0, 3), (QStringList{"** COMENZANDO LA IMPORTACIÓN **", "",
                                             "Se ha creado la remesa R del tipo Transferencias nacionales"}));
    EXPECT_EQ(lineas.last(), QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las "
                                            "remesas, ordenantes, beneficiarios y documentos citados arriba no se han "
                                            "creado ni modificado."));
}

// A beneficiaries-only run that a database failure ends: its box ends the same way.
TEST_F(FicherosImportacion, ARolledBackBeneficiariesOnlyRunSaysSoToo)
{
    int lineas = 0;
    Eventos::FijarCeder([&] {
        if (++lineas == 12)
            gConexion().Execute(QStringLiteral("DROP TABLE Cuentas_Beneficiario"));
    });
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    Escribir(ruta, Unir(Base()));
    EXPECT_THROW(imp->Importacion_Benef(ruta, &ventana), ErrorApp);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Beneficiarios")), 0);
    const QStringList lineasCaja = ventana.Lineas();
    ASSERT_FALSE(lineasCaja.isEmpty());
    EXPECT_EQ(lineasCaja.first(), QStringLiteral("** COMENZANDO LA IMPORTACIÓN **"));
    EXPECT_EQ(lineasCaja.last(), QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las "
                                                "remesas, ordenantes, beneficiarios y documentos citados arriba no se "
                                                "han creado ni modificado."));
}

} // namespace
