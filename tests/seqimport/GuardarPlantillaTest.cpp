// Saving a template with its options and backup: a kill at any moment leaves the old or
// the new template whole under its name, with its own options unless the kill fell
// between their two renames, which the next use of the template mends, and its leftovers
// go at the next save; a write that fails, the record of the names included, leaves
// every file as it was, or says which file could not go back, or leaves the whole save
// to the next use and says so; a failed sync of the folder after the renames keeps the
// new files and says so; new files follow the umask; and names that may not be written
// are refused before anything is written.
#include "seqimport/FicheroPlantilla.h"

#include "Fixturas.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "platform/Cambio.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"
#include "support/Anotar.h"
#include "support/Dobles.h"
#include "support/Matar.h"
#include "support/Pausa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <iostream>
#include <random>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Ficheros::Paso;

// A template of some size, so that a kill often lands inside one of its writes.
QByteArray Plantilla(char letra)
{
    QByteArray t = "[LINEAS]\r\n";
    for (int i = 0; i < 400; ++i)
        t += QByteArray(30, letra) + "=01,1,2/Nula<0>0(0\\\r\n";
    return t + "[CAMPOS]\r\n";
}

const QByteArray kVieja = Plantilla('v');
const QByteArray kNueva = Plantilla('n');
const QByteArray kOpcionesViejas = "Separador Decimal = ,\r\n";
const QByteArray kOpcionesNuevas = "Separador Decimal = .\r\n";
const QByteArray kCopiaVieja = "copia de antes\r\n";

class GuardarPlantilla : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Globals::g = CGlobales{};
    }
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        Globals::g = CGlobales{};
        Pausa::Simular(Pausa::Cerrojos::Local);
        FicheroPlantilla::FijarEsperaGuardado(FicheroPlantilla::kEsperaGuardado);
    }
    QString Ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }
    void Poner(const char *nombre, const QByteArray &datos) const
    {
        Fixturas::Escribir(dir.path(), QString::fromLatin1(nombre), datos);
    }
    // Every name in the folder, hidden ones included.
    QStringList Nombres() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }
    // The template, its options and its backup, as bytes ("-" for a file that is not there).
    QList<QByteArray> Estado() const
    {
        QList<QByteArray> estado;
        for (const char *n : {"P.sec", "P.opc", "P.bak"})
            estado << (QFileInfo::exists(Ruta(n)) ? Fixturas::Leer(Ruta(n)) : QByteArray("-"));
        return estado;
    }
    void Antes(bool conOpcionesYCopia) const
    {
        for (const char *n : {"P.sec", "P.opc", "P.bak"})
            QFile::remove(Ruta(n));
        Poner("P.sec", kVieja);
        if (conOpcionesYCopia) {
            Poner("P.opc", kOpcionesViejas);
            Poner("P.bak", kCopiaVieja);
        }
    }
    // Every write step of the file system (Ficheros::Paso, the locks aside), counted from
    // 1, fails with error from the n-th on, or only the n-th.
    void Averiar(int n, int error, bool soloEse)
    {
        pasos = 0;
        Ficheros::FijarAveria([this, n, error, soloEse](Paso) {
            ++pasos;
            return (soloEse ? pasos == n : pasos >= n) ? error : 0;
        });
    }
    // A message of a row: "@" stands for the test's folder followed by a slash, "#" for the
    // folder alone.
    QString Mensaje(const char *texto) const
    {
        return QString::fromUtf8(texto).replace(u'@', dir.path() + u'/').replace(u'#', dir.path());
    }
    // The names a row leaves: the three files that stand, nothing else.
    QStringList Quedan(const QList<QByteArray> &estado) const
    {
        QStringList quedan;
        const char *nombres[] = {"P.sec", "P.opc", "P.bak"};
        for (int i = 0; i < 3; ++i)
            if (estado[i] != "-")
                quedan << QString::fromLatin1(nombres[i]);
        quedan.sort();
        return quedan;
    }

    // A save of the new pair, in a child held between the options' rename and the
    // template's.
    std::function<void(Pausa::Hijo &)> GuardadoEntreLosDos() const
    {
        return [this](Pausa::Hijo &h) {
            int renombres = 0; // the record's, the backup's, the options', the template's
            Ficheros::FijarAveria([&](Paso p) {
                if (p == Paso::Renombrar && ++renombres == 4)
                    h.Parar();
                return 0;
            });
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
        };
    }

    int pasos = 0;
    QTemporaryDir dir;
};

TEST_F(GuardarPlantilla, ANewTemplateAndOneSavedOverAnother)
{
    FicheroPlantilla::Guardar(Ruta("P.sec"), kVieja, kOpcionesViejas);
    EXPECT_EQ(Estado(), (QList<QByteArray>{kVieja, kOpcionesViejas, "-"}));
    FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
    EXPECT_EQ(Estado(), (QList<QByteArray>{kNueva, kOpcionesNuevas, kVieja}));
    EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
}

// The child saves over the template again and again and is killed at a random moment
// of its later saves, and the template is then used (TerminarGuardados): whatever the
// kill met, a whole template stands under its name with its own options after the use,
// and what the killed saves left goes with the next save. A kill between the renames of
// the options and of the template, which no system call can make one, leaves the new
// options beside the old template until that use, which finishes the save it cut: the
// child tells through the seam when it reaches that window ('<' before the options'
// rename, '>' before the folder's sync that follows the template's), and such a kill
// must find that save's template after the use. The child dies a delay after a write
// step drawn among its first save's, or a whole save's steps later at the latest, so
// that the kills fall in about two saves however fast the machine. The steps and delays
// come from a seed, printed, that LIRVANE_SEMILLA gives again to repeat a failure; how
// many kills fell in that window, and how many of them had parted the options from their
// template, is printed.
TEST_F(GuardarPlantilla, AKillAtARandomMomentLeavesTheOldOrTheNewTemplateWhole)
{
    bool dada = false;
    const uint semillaDada = qEnvironmentVariable("LIRVANE_SEMILLA").toUInt(&dada);
    const uint semilla = dada ? semillaDada : std::random_device{}();
    const QString ruta = Ruta("P.sec");
    FicheroPlantilla::Guardar(ruta, kNueva, kOpcionesNuevas);
    FicheroPlantilla::Guardar(ruta, kVieja, kOpcionesViejas);
    std::cout << "LIRVANE_SEMILLA=" << semilla << std::endl;
    SCOPED_TRACE(testing::Message() << "LIRVANE_SEMILLA=" << semilla);
    std::mt19937 azar(semilla);
    // A save over a template takes 22 write steps. The delay's scale is drawn too, from
    // none (the kill at the step itself) to some 32 ms, so that kills land anywhere in
    // the steps that follow, as long as each takes on this machine.
    std::uniform_int_distribution<int> pasos(1, 22);
    std::uniform_int_distribution<int> escalas(0, 15);
    int entreLosDos = 0;
    int partidasVistas = 0;
    const auto juntas = [](const QList<QByteArray> &e) {
        return (e[0] == kVieja && e[1] == kOpcionesViejas) || (e[0] == kNueva && e[1] == kOpcionesNuevas);
    };
    for (int vez = 0; vez < 32; ++vez) {
        const int paso = pasos(azar);
        const int escala = escalas(azar);
        const int espera = escala == 0 ? 0 : std::uniform_int_distribution<int>(0, (1 << escala) - 1)(azar);
        const std::string donde = "killed " + std::to_string(espera) + " µs after write step " + std::to_string(paso);
        // Each kill starts from what the one before and its use left.
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &aviso) {
            // Every save gives four names, in this order: its record's (the folder synced
            // right after), the backup's, the options' and the template's; then it syncs
            // the folder once more.
            int renombres = 0;
            int n = 0;
            Ficheros::FijarAveria([&](Paso p) {
                if (p == Paso::Renombrar && ++renombres % 4 == 3)
                    aviso.Dar('<');
                else if (p == Paso::VolcarCarpeta && renombres % 4 == 0)
                    aviso.Dar('>');
                if (++n == paso)
                    Matar::Tras(std::chrono::microseconds(espera));
                else if (n >= paso + 22)
                    ::raise(SIGKILL);
                return 0;
            });
            aviso.Dar('x');
            for (int s = 0;; ++s)
                FicheroPlantilla::Guardar(ruta, s % 2 ? kVieja : kNueva, s % 2 ? kOpcionesViejas : kOpcionesNuevas);
        });
        ASSERT_TRUE(final.avisos.startsWith('x') && final.Matado())
            << donde << ": the child stopped saving by itself: " << final.estado;
        const QList<QByteArray> cortado = Estado();
        ASSERT_NO_THROW(FicheroPlantilla::TerminarGuardados(ruta)) << donde;
        const QList<QByteArray> e = Estado();
        EXPECT_TRUE(e[0] == kVieja || e[0] == kNueva) << donde << ": " << e[0].size() << " bytes";
        EXPECT_TRUE(e[2] == kVieja || e[2] == kNueva) << donde;
        // Killed between the renames of its save n (the count of folder syncs after a
        // template's rename): the use finishes that save, which wrote the new template
        // when n is even.
        const bool entre = final.avisos.lastIndexOf('<') > final.avisos.lastIndexOf('>');
        const bool par = final.avisos.count('>') % 2 == 0;
        entreLosDos += entre;
        partidasVistas += !juntas(cortado);
        EXPECT_TRUE(juntas(e)) << donde << ", " << (entre ? "between the renames" : "outside the renames") << " ("
                               << final.avisos.toStdString() << "): template " << (e[0] == kVieja ? "old" : "new")
                               << ", options " << e[1].toStdString();
        if (entre) {
            EXPECT_EQ(e[0], par ? kNueva : kVieja) << donde << ", between the renames of save "
                                                   << final.avisos.count('>');
        }
    }
    std::cout << entreLosDos << " of 32 kills between the renames, " << partidasVistas
              << " with the new options beside the old template until the use" << std::endl;
    FicheroPlantilla::Guardar(ruta, kNueva, kOpcionesNuevas);
    EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
    EXPECT_EQ(Fixturas::Leer(ruta), kNueva);
    EXPECT_EQ(Fixturas::Leer(Ruta("P.opc")), kOpcionesNuevas);
}

// Killed at each step of the save over a template, options and backup (the seam runs
// before the step): the old template stands with its options until the new ones are
// renamed over them; only between those two renames the new options stand beside the
// old template. The next use of the template (TerminarGuardados) then leaves it with its
// own options: the old ones while the save's record had no name yet, the new ones, the
// save finished, once it had. The next save clears up and puts both right. So too when
// the template's rename fails and the save puts the old files back: until the record of
// the old bytes takes the save's record's place the next use rolls the save forward,
// from then on it puts the old files back. A put-back with no old bytes to put back (the
// backup's rename failed) says in the save's record that it undoes the save before its
// first file goes: a kill between its drops leaves the old template with its options,
// never the new one beside them.
TEST_F(GuardarPlantilla, AKillAtEachStepLeavesAWholeTemplateAndTheNextSaveClearsUp)
{
    const QList<QByteArray> viejos = {kVieja, kOpcionesViejas, kCopiaVieja};
    const QList<QByteArray> copiaHecha = {kVieja, kOpcionesViejas, kVieja};
    const QList<QByteArray> entreLosDos = {kVieja, kOpcionesNuevas, kVieja};
    const QList<QByteArray> nuevos = {kNueva, kOpcionesNuevas, kVieja};
    const struct {
        const char *nombre;
        int paso; // counted from 1 over the whole save
        QList<QByteArray> estado; // left by the kill
        QList<QByteArray> usado;  // after the next use
        int falla = 0;            // a step that fails (EIO) before the kill
        int tambien = 0;          // another that fails so
        int borrado = 0;          // killed before the n-th file the put-back drops instead
    } casos[] = {
        {"creating the options", 1, viejos, viejos},
        {"writing the options", 2, viejos, viejos},
        {"syncing the options", 3, viejos, viejos},
        {"closing the options", 4, viejos, viejos},
        {"creating the backup", 5, viejos, viejos},
        {"writing the backup", 6, viejos, viejos},
        {"syncing the backup", 7, viejos, viejos},
        {"closing the backup", 8, viejos, viejos},
        {"creating the template", 9, viejos, viejos},
        {"writing the template", 10, viejos, viejos},
        {"syncing the template", 11, viejos, viejos},
        {"closing the template", 12, viejos, viejos},
        {"creating the record", 13, viejos, viejos},
        {"writing the record", 14, viejos, viejos},
        {"syncing the record", 15, viejos, viejos},
        {"closing the record", 16, viejos, viejos},
        {"naming the record", 17, viejos, viejos},
        {"syncing the folder after the record's name", 18, viejos, nuevos},
        {"renaming the backup", 19, viejos, nuevos},
        {"renaming the options", 20, copiaHecha, nuevos},
        {"renaming the template", 21, entreLosDos, nuevos},
        {"syncing the folder after the three renames", 22, nuevos, nuevos},
        // The template's rename fails: its put-back.
        {"creating the options' old bytes", 22, entreLosDos, nuevos, 21},
        {"closing the backup's old bytes", 29, entreLosDos, nuevos, 21},
        {"closing the record of the old bytes", 33, entreLosDos, nuevos, 21},
        {"naming the record of the old bytes", 34, entreLosDos, nuevos, 21},
        {"syncing the folder after that record", 35, entreLosDos, viejos, 21},
        {"putting the options back", 37, entreLosDos, viejos, 21},
        {"putting the backup back", 38, copiaHecha, viejos, 21},
        {"syncing the folder after the put-back", 39, viejos, viejos, 21},
        // The backup's rename fails: nothing to put back, the new files go.
        {"dropping the new options", 0, viejos, viejos, 19, 0, 1},
        {"dropping the new backup", 0, viejos, viejos, 19, 0, 2},
        {"dropping the new template", 0, viejos, viejos, 19, 0, 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Antes(true);
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            int paso = 0, borrados = 0;
            Ficheros::FijarAveria([&](Paso p) {
                if (++paso == c.paso || (p == Paso::Borrar && ++borrados == c.borrado))
                    ::raise(SIGKILL);
                return paso == c.falla || paso == c.tambien ? EIO : 0;
            });
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
        });
        ASSERT_TRUE(final.Matado()) << final.estado;
        EXPECT_EQ(Estado(), c.estado);
        FicheroPlantilla::TerminarGuardados(Ruta("P.sec"));
        EXPECT_EQ(Estado(), c.usado);
        FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
        EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
        EXPECT_EQ(Estado(), (QList<QByteArray>{kNueva, kOpcionesNuevas, c.usado[0]}));
    }
}

// A put-back that cannot finish, after a rename of the save failed: the old bytes cannot
// be written, the record of them cannot take the save's record's place, or one of them
// cannot take its name back. The save is left whole to its next use, which the user is
// told: the new files rolled forward while the save's record names them, the old ones
// put back once the record of the old bytes stands. That use reads a whole pair, either
// one, and leaves nothing beside the three files. A record of the old bytes lost with the
// folder's sync after its rename is written anew, and the put-back ends here.
TEST_F(GuardarPlantilla, APutBackThatCannotFinishLeavesTheWholeSaveToTheNextUse)
{
    const QList<QByteArray> viejos = {kVieja, kOpcionesViejas, kCopiaVieja};
    const QList<QByteArray> copiaHecha = {kVieja, kOpcionesViejas, kVieja};
    const QList<QByteArray> partidas = {kVieja, kOpcionesNuevas, kVieja};
    const QList<QByteArray> nuevos = {kNueva, kOpcionesNuevas, kVieja};
    const char *const pendiente = "No se pudo terminar ahora el guardado de la plantilla @P.sec: error de "
                                  "entrada/salida del disco. El guardado queda pendiente y se terminará en el "
                                  "próximo uso de la plantilla.";
    // Counted from 1 over the whole save: the three files written (4 steps each), the
    // record (4, its name, the folder's sync), then the renames of the backup (19), the
    // options (20) and the template (21). After the template's, the put-back: the old
    // bytes of the options (22-25) and of the backup (26-29), their record (30-35), the
    // new template dropped (36), then the options (37) and the backup (38) put back.
    const struct {
        const char *nombre;
        int falla;   // a rename of the save that fails (EIO)
        int tambien; // a step of its put-back that fails so
        const char *mensaje;
        QList<QByteArray> estado; // left by the save
        QList<QByteArray> usado;  // after the next use
    } casos[] = {
        {"writing the options' old bytes", 21, 23, pendiente, partidas, nuevos},
        {"closing the backup's old bytes", 21, 29, pendiente, partidas, nuevos},
        {"writing the record of the old bytes", 21, 31, pendiente, partidas, nuevos},
        {"naming the record of the old bytes", 21, 34, pendiente, partidas, nuevos},
        {"putting the options back", 21, 37, pendiente, partidas, viejos},
        {"putting the backup back", 21, 38, pendiente, copiaHecha, viejos},
        {"syncing the folder after the record of the old bytes", 21, 35,
         "No se pudo escribir el fichero @P.sec: error de entrada/salida del disco.", viejos, viejos},
        // The options' rename fails: only the backup's old bytes (21-24), then their
        // record (25-29).
        {"the options' rename, then closing the backup's old bytes", 20, 24, pendiente, copiaHecha, nuevos},
        {"the options' rename, then naming the record of the old bytes", 20, 29, pendiente, copiaHecha, nuevos},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Antes(true);
        int paso = 0;
        Ficheros::FijarAveria([&](Paso) {
            ++paso;
            return paso == c.falla || paso == c.tambien ? EIO : 0;
        });
        try {
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
            ADD_FAILURE() << "no error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 75);
            EXPECT_EQ(e.descripcion, Mensaje(c.mensaje));
        }
        Ficheros::FijarAveria({});
        EXPECT_EQ(Estado(), c.estado);
        const FicheroPlantilla::Par par = FicheroPlantilla::LeerPar(Ruta("P.sec"));
        EXPECT_EQ(par.plantilla.datos, c.usado[0]);
        EXPECT_EQ(par.opciones.datos, c.usado[1]);
        EXPECT_EQ(Estado(), c.usado);
        EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
    }
}

// Whichever write fails, and however, the three files are as they were, nothing else is
// left beside them, and the error names the file and the reason.
TEST_F(GuardarPlantilla, AFailedWriteLeavesEveryFileAsItWas)
{
    const struct {
        bool opcionesYCopia; // there before, besides the template
        // Which time the step fails, 0 all. The writes come in the order options, backup,
        // template, record of the names; the renames in the order record, backup, options,
        // template.
        int vez;
        Paso paso;
        int error;
        const char *fichero;
        const char *motivo;
    } casos[] = {
        {true, 1, Paso::Escribir, ENOSPC, "P.opc", "el disco está lleno"},
        {true, 2, Paso::Escribir, ENOSPC, "P.bak", "el disco está lleno"},
        {true, 3, Paso::Escribir, ENOSPC, "P.sec", "el disco está lleno"},
        {true, 3, Paso::Volcar, EIO, "P.sec", "error de entrada/salida del disco"},
        {true, 4, Paso::Escribir, ENOSPC, "P.sec", "el disco está lleno"},
        {true, 1, Paso::Renombrar, EACCES, "P.sec", "permiso denegado"},
        {true, 4, Paso::Renombrar, EACCES, "P.sec", "permiso denegado"},
        {false, 2, Paso::Volcar, ENOSPC, "P.bak", "el disco está lleno"},
        {false, 3, Paso::Escribir, ENOSPC, "P.sec", "el disco está lleno"},
        {false, 0, Paso::Escribir, ENOSPC, "P.opc", "el disco está lleno"},
    };
    for (const auto &c : casos) {
        Antes(c.opcionesYCopia);
        const QList<QByteArray> antes = Estado();
        const QStringList nombres = Nombres();
        int vez = 0;
        Ficheros::FijarAveria([&](Paso p) {
            vez += p == c.paso;
            return (c.vez == 0 || vez == c.vez) && p == c.paso ? c.error : 0;
        });
        try {
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
            ADD_FAILURE() << c.fichero << ": no error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 75) << c.fichero;
            EXPECT_EQ(e.descripcion, QStringLiteral("No se pudo escribir el fichero %1: %2.")
                                         .arg(Ruta(c.fichero), QString::fromUtf8(c.motivo)));
        }
        Ficheros::FijarAveria({});
        EXPECT_EQ(Estado(), antes) << c.fichero << " " << c.vez;
        EXPECT_EQ(Nombres(), nombres) << c.fichero << " " << c.vez;
    }
    // A new template: nothing of it stays when its own write fails.
    for (const char *n : {"P.sec", "P.opc", "P.bak"})
        QFile::remove(Ruta(n));
    int escritura = 0;
    Ficheros::FijarAveria([&](Paso p) { return (escritura += p == Paso::Crear) == 2 ? ENOSPC : 0; });
    EXPECT_THROW(FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas), ErrorApp);
    EXPECT_TRUE(Nombres().isEmpty()) << Nombres().join(u' ').toStdString();
}

// A disk that stays full: every write step from the n-th on fails, the writes that put
// files back included. A record of the names that cannot be written stops the save
// before any rename, naming the template. Before the options take their new name nothing
// has changed but perhaps the backup, which is said; from the options' rename to the template's the new
// options stand beside the old template; once the template has its name the new
// template stands with its options, and a failed sync of the folder says that a power
// loss could undo them. A rename that fails leaves nothing to undo with: the put-back
// cannot say in the save's record that it undoes the save, so it removes nothing, and
// the next use finishes the save whole, which the error says. No row leaves a temporary
// file after that use.
TEST_F(GuardarPlantilla, EveryStepFromTheNthOnFailingLeavesTheTemplateWithItsOwnOptions)
{
    enum Situacion { ConTodo, Nueva, SoloPlantilla };
    const QList<QByteArray> viejos = {kVieja, kOpcionesViejas, kCopiaVieja};
    const QList<QByteArray> copiaHecha = {kVieja, kOpcionesViejas, kVieja};
    const QList<QByteArray> partidas = {kVieja, kOpcionesNuevas, kVieja};
    const QList<QByteArray> nuevos = {kNueva, kOpcionesNuevas, kVieja};
    const QList<QByteArray> nada = {"-", "-", "-"};
    const QList<QByteArray> soloVieja = {kVieja, "-", "-"};
    const char *const opc = "No se pudo escribir el fichero @P.opc: el disco está lleno.";
    const char *const bak = "No se pudo escribir el fichero @P.bak: el disco está lleno.";
    const char *const sec = "No se pudo escribir el fichero @P.sec: el disco está lleno.";
    const char *const carpeta = "No se pudo volcar al disco la carpeta #: el disco está lleno. La plantilla @P.sec y "
                                "sus opciones @P.opc quedan con su contenido nuevo, pero un corte de luz podría "
                                "perderlo.";
    const char *const registrado = "No se pudo terminar ahora el guardado de la plantilla @P.sec: el disco está "
                                   "lleno. El guardado queda pendiente y se terminará en el próximo uso de la "
                                   "plantilla.";
    const struct {
        const char *nombre;
        Situacion antes;
        int desde;
        const char *mensaje; // nullptr: saved
        QList<QByteArray> estado;
        QList<QByteArray> usado = {}; // after the next use, for a save left to it
    } casos[] = {
        // Over a template with its options and a backup: the options, the backup and the
        // template written (4 steps each), the record written (4), named and its folder
        // synced, then the three renames, then the folder's sync.
        {"the options' creation", ConTodo, 1, opc, viejos},
        {"the options' write", ConTodo, 2, opc, viejos},
        {"the options' sync", ConTodo, 3, opc, viejos},
        {"the options' close", ConTodo, 4, opc, viejos},
        {"the backup's creation", ConTodo, 5, bak, viejos},
        {"the backup's write", ConTodo, 6, bak, viejos},
        {"the backup's sync", ConTodo, 7, bak, viejos},
        {"the backup's close", ConTodo, 8, bak, viejos},
        {"the template's creation", ConTodo, 9, sec, viejos},
        {"the template's write", ConTodo, 10, sec, viejos},
        {"the template's sync", ConTodo, 11, sec, viejos},
        {"the template's close", ConTodo, 12, sec, viejos},
        {"the record's creation", ConTodo, 13, sec, viejos},
        {"the record's write", ConTodo, 14, sec, viejos},
        {"the record's sync", ConTodo, 15, sec, viejos},
        {"the record's close", ConTodo, 16, sec, viejos},
        {"the record's name", ConTodo, 17, sec, viejos},
        {"the folder after the record's name", ConTodo, 18, sec, viejos},
        {"the backup's rename", ConTodo, 19, registrado, viejos, nuevos},
        {"the options' rename", ConTodo, 20, registrado, copiaHecha, nuevos},
        {"the template's rename", ConTodo, 21, registrado, partidas, nuevos},
        {"the folder after the three renames", ConTodo, 22, carpeta, nuevos},
        {"nothing", ConTodo, 23, nullptr, nuevos},

        // A new template: no backup, and what goes back is removed.
        {"a new template's options' creation", Nueva, 1, opc, nada},
        {"a new template's options' write", Nueva, 2, opc, nada},
        {"a new template's options' sync", Nueva, 3, opc, nada},
        {"a new template's options' close", Nueva, 4, opc, nada},
        {"a new template's creation", Nueva, 5, sec, nada},
        {"a new template's write", Nueva, 6, sec, nada},
        {"a new template's sync", Nueva, 7, sec, nada},
        {"a new template's close", Nueva, 8, sec, nada},
        {"a new template's record's creation", Nueva, 9, sec, nada},
        {"a new template's record's write", Nueva, 10, sec, nada},
        {"a new template's record's sync", Nueva, 11, sec, nada},
        {"a new template's record's close", Nueva, 12, sec, nada},
        {"a new template's record's name", Nueva, 13, sec, nada},
        {"the folder after a new template's record's name", Nueva, 14, sec, nada},
        {"a new template's options' rename", Nueva, 15, registrado, nada, {kNueva, kOpcionesNuevas, "-"}},
        {"a new template's rename", Nueva, 16, registrado, nada, {kNueva, kOpcionesNuevas, "-"}},
        {"the folder after a new template", Nueva, 17, carpeta, {kNueva, kOpcionesNuevas, "-"}},
        {"nothing of a new template", Nueva, 18, nullptr, {kNueva, kOpcionesNuevas, "-"}},

        // A template alone: its new options and its first backup are removed again.
        {"the record of a save over a template alone", SoloPlantilla, 13, sec, soloVieja},
        {"the first backup's rename", SoloPlantilla, 19, registrado, soloVieja, nuevos},
        {"the options' rename after a first backup", SoloPlantilla, 20, registrado, soloVieja, nuevos},
        {"the rename over a template alone", SoloPlantilla, 21, registrado, soloVieja, nuevos},
        {"the folder after a template alone", SoloPlantilla, 22, carpeta, {kNueva, kOpcionesNuevas, kVieja}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char *n : {"P.sec", "P.opc", "P.bak"})
            QFile::remove(Ruta(n));
        if (c.antes != Nueva)
            Antes(c.antes == ConTodo);
        Averiar(c.desde, ENOSPC, false);
        try {
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
            EXPECT_EQ(c.mensaje, nullptr) << "no error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 75);
            EXPECT_EQ(e.descripcion, c.mensaje ? Mensaje(c.mensaje) : QString());
        }
        Ficheros::FijarAveria({});
        EXPECT_EQ(Estado(), c.estado);
        if (!c.usado.isEmpty()) {
            FicheroPlantilla::TerminarGuardados(Ruta("P.sec"));
            EXPECT_EQ(Estado(), c.usado);
        }
        EXPECT_EQ(Nombres(), Quedan(c.usado.isEmpty() ? c.estado : c.usado));
    }
}

// A step up to the template's rename that fails alone, a rename included: every file
// that took its new name gets its old content back, the three files are as they were,
// and the error names the file whose step failed (the template for the record's steps).
TEST_F(GuardarPlantilla, AStepThatFailsAloneLeavesTheThreeFilesAsTheyWere)
{
    const struct {
        const char *nombre;
        int paso;
        const char *fichero;
    } casos[] = {
        {"the options' creation", 1, "P.opc"},   {"the options' write", 2, "P.opc"},
        {"the options' sync", 3, "P.opc"},       {"the options' close", 4, "P.opc"},
        {"the backup's creation", 5, "P.bak"},   {"the backup's write", 6, "P.bak"},
        {"the backup's sync", 7, "P.bak"},       {"the backup's close", 8, "P.bak"},
        {"the template's creation", 9, "P.sec"}, {"the template's write", 10, "P.sec"},
        {"the template's sync", 11, "P.sec"},    {"the template's close", 12, "P.sec"},
        {"the record's creation", 13, "P.sec"},  {"the record's write", 14, "P.sec"},
        {"the record's sync", 15, "P.sec"},      {"the record's close", 16, "P.sec"},
        {"the record's name", 17, "P.sec"},      {"the folder after the record's name", 18, "P.sec"},
        {"the backup's rename", 19, "P.bak"},    {"the options' rename", 20, "P.opc"},
        {"the template's rename", 21, "P.sec"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Antes(true);
        Averiar(c.paso, EIO, true);
        try {
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
            ADD_FAILURE() << "no error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.descripcion,
                      QStringLiteral("No se pudo escribir el fichero %1: error de entrada/salida del disco.")
                          .arg(Ruta(c.fichero)));
        }
        Ficheros::FijarAveria({});
        EXPECT_EQ(Estado(), (QList<QByteArray>{kVieja, kOpcionesViejas, kCopiaVieja}));
        EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
    }
}

// The steps of a save, in order: the record of the names is written, named and its name
// synced before any rename; no sync of the folder comes between the renames of the
// options and of the template, and the folder is synced once, after the last rename.
TEST_F(GuardarPlantilla, TheFolderIsSyncedOnceAfterTheLastRename)
{
    const QList<Paso> escribir = {Paso::Crear, Paso::Escribir, Paso::Volcar, Paso::Cerrar};
    const QList<Paso> anotar = escribir + QList<Paso>{Paso::Renombrar, Paso::VolcarCarpeta};
    const struct {
        const char *nombre;
        bool plantillaAntes;
        QList<Paso> pasos;
    } casos[] = {
        {"over a template", true,
         escribir + escribir + escribir + anotar +
             QList<Paso>{Paso::Renombrar, Paso::Renombrar, Paso::Renombrar, Paso::VolcarCarpeta}},
        {"a new template", false,
         escribir + escribir + anotar + QList<Paso>{Paso::Renombrar, Paso::Renombrar, Paso::VolcarCarpeta}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char *n : {"P.sec", "P.opc", "P.bak"})
            QFile::remove(Ruta(n));
        if (c.plantillaAntes)
            Antes(true);
        QList<Paso> pasos;
        Ficheros::FijarAveria([&](Paso p) {
            pasos << p;
            return 0;
        });
        FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
        Ficheros::FijarAveria({});
        EXPECT_EQ(pasos, c.pasos);
    }
}

// The sync of the folder after the three renames fails alone: the new files stand whole
// and together, nothing is put back (that would need the same sync), and the error names
// the folder and the reason. The folder's sync after the record's name, which comes
// before any rename, failing stops the save with every file as it was, naming the
// template. A file system that cannot sync a folder is no failure.
TEST_F(GuardarPlantilla, AFailedSyncOfTheFolderKeepsTheNewFilesAndSaysSo)
{
    const QList<QByteArray> viejos = {kVieja, kOpcionesViejas, kCopiaVieja};
    const QList<QByteArray> nuevos = {kNueva, kOpcionesNuevas, kVieja};
    const struct {
        const char *nombre;
        int cual; // the sync that fails: 1 after the record's name, 2 after the renames
        int error;
        const char *mensaje; // nullptr: saved
        QList<QByteArray> estado;
        int sincronias; // the folder's syncs the save asked for
    } casos[] = {
        {"a disk error", 2, EIO,
         "No se pudo volcar al disco la carpeta #: error de entrada/salida del disco. La plantilla @P.sec y sus "
         "opciones @P.opc quedan con su contenido nuevo, pero un corte de luz podría perderlo.",
         nuevos, 2},
        {"a full disk", 2, ENOSPC,
         "No se pudo volcar al disco la carpeta #: el disco está lleno. La plantilla @P.sec y sus opciones @P.opc "
         "quedan con su contenido nuevo, pero un corte de luz podría perderlo.",
         nuevos, 2},
        {"a file system that cannot sync a folder", 2, EINVAL, nullptr, nuevos, 2},
        {"a read-only file system", 2, EROFS, nullptr, nuevos, 2},
        {"a disk error after the record's name", 1, EIO,
         "No se pudo escribir el fichero @P.sec: error de entrada/salida del disco.", viejos, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Antes(true);
        int sincronias = 0;
        Ficheros::FijarAveria([&](Paso p) {
            if (p != Paso::VolcarCarpeta)
                return 0;
            return ++sincronias == c.cual ? c.error : 0;
        });
        try {
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
            EXPECT_EQ(c.mensaje, nullptr) << "no error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 75);
            EXPECT_EQ(e.descripcion, c.mensaje ? Mensaje(c.mensaje) : QString());
        }
        Ficheros::FijarAveria({});
        // Nothing was put back: that would have synced the folder again.
        EXPECT_EQ(sincronias, c.sincronias);
        EXPECT_EQ(Estado(), c.estado);
        EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
    }
}

// Templates, their options and backups are for people: new ones follow the umask, and
// a new backup, holding the old template's bytes, gets no wider permissions than it had.
// Existing files keep their permissions. The working copy tmp.opc stays its owner's.
TEST_F(GuardarPlantilla, NewFilesFollowTheUmaskAndTheWorkingCopyStaysPrivate)
{
    struct Umask {
        mode_t antes = ::umask(022);
        ~Umask() { ::umask(antes); }
    } umask022;
    const auto modo = [&](const char *nombre) {
        struct stat st {};
        return ::lstat(QFile::encodeName(Ruta(nombre)).constData(), &st) == 0 ? st.st_mode & 07777 : 01000000u;
    };
    const QString ruta = Ruta("P.sec");

    FicheroPlantilla::Guardar(ruta, kVieja, kOpcionesViejas);
    EXPECT_EQ(modo("P.sec"), 0644u);
    EXPECT_EQ(modo("P.opc"), 0644u);
    FicheroPlantilla::Guardar(ruta, kNueva, kOpcionesNuevas);
    EXPECT_EQ(modo("P.bak"), 0644u);

    ASSERT_TRUE(QFile::remove(Ruta("P.bak")));
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Ruta("P.opc")).constData(), 0640), 0);
    FicheroPlantilla::Guardar(ruta, kVieja, kOpcionesViejas);
    EXPECT_EQ(modo("P.sec"), 0600u);
    EXPECT_EQ(modo("P.opc"), 0640u);
    EXPECT_EQ(modo("P.bak"), 0600u);

    ASSERT_EQ(::chmod(QFile::encodeName(Ruta("P.bak")).constData(), 0664), 0);
    FicheroPlantilla::Guardar(ruta, kNueva, kOpcionesNuevas);
    EXPECT_EQ(modo("P.bak"), 0664u);
    EXPECT_EQ(Estado(), (QList<QByteArray>{kNueva, kOpcionesNuevas, kVieja}));

    EXPECT_EQ(FicheroPlantilla::EscribirOpciones(Ruta("tmp.opc"), kOpcionesViejas), QString());
    EXPECT_EQ(modo("tmp.opc"), 0600u);
}

// A link, anything but a regular file, or one of the program's own files, in the place of
// the template, its options or its backup: refused naming it, and nothing written.
TEST_F(GuardarPlantilla, NamesThatMayNotBeWrittenAreRefusedBeforeAnyWrite)
{
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString apuntado = QDir(fuera.path()).filePath(QStringLiteral("apuntado.txt"));
    Fixturas::Escribir(fuera.path(), QStringLiteral("apuntado.txt"), "de otro\r\n");
    const QString carpetaBD = dir.filePath(QStringLiteral("bd"));
    ASSERT_TRUE(QDir().mkpath(carpetaBD));
    Globals::g.gstrRutaBD = QDir(carpetaBD).filePath(QStringLiteral("Lirvane.mcr"));

    enum Estorbo { Enlace, EnlaceRoto, Carpeta, Tuberia };
    const struct {
        const char *nombre; // in the folder, or in the database's folder
        Estorbo estorbo;
        bool plantillaAntes;
        const char *motivo;
    } casos[] = {
        {"P.sec", Enlace, false, "es un enlace simbólico"},
        {"P.sec", EnlaceRoto, false, "es un enlace simbólico"},
        {"P.opc", Enlace, true, "es un enlace simbólico"},
        {"P.bak", Enlace, true, "es un enlace simbólico"},
        {"P.opc", Carpeta, false, "no es un fichero normal"},
        {"P.bak", Tuberia, true, "no es un fichero normal"},
        {"P.sec", Tuberia, false, "no es un fichero normal"},
    };
    for (const auto &c : casos) {
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(carpetaBD));
        if (c.plantillaAntes)
            Poner("P.sec", kVieja);
        const QString estorbo = Ruta(c.nombre);
        switch (c.estorbo) {
        case Enlace: ASSERT_TRUE(QFile::link(apuntado, estorbo)); break;
        case EnlaceRoto: ASSERT_TRUE(QFile::link(apuntado + QStringLiteral(".no"), estorbo)); break;
        case Carpeta: ASSERT_TRUE(QDir().mkdir(estorbo)); break;
        case Tuberia: ASSERT_EQ(::mkfifo(QFile::encodeName(estorbo).constData(), 0600), 0); break;
        }
        const QStringList nombres = Nombres();
        try {
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
            ADD_FAILURE() << c.nombre << ": no error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 75);
            EXPECT_EQ(e.descripcion, QStringLiteral("No se pudo escribir el fichero %1: %2.")
                                         .arg(estorbo, QString::fromUtf8(c.motivo)));
        }
        EXPECT_EQ(Nombres(), nombres) << c.nombre;
        EXPECT_EQ(Fixturas::Leer(apuntado), QByteArray("de otro\r\n")) << c.nombre;
        if (c.plantillaAntes) {
            EXPECT_EQ(Fixturas::Leer(Ruta("P.sec")), kVieja) << c.nombre;
        }
    }

    // Beside the database nothing of a template is written.
    const QString propia = QDir(carpetaBD).filePath(QStringLiteral("P.sec"));
    try {
        FicheroPlantilla::Guardar(propia, kNueva, kOpcionesNuevas);
        ADD_FAILURE() << "saved beside the database";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.descripcion,
                  QStringLiteral("No se pudo escribir el fichero %1: es un fichero del propio programa.").arg(propia));
    }
    EXPECT_TRUE(QDir(carpetaBD).isEmpty());
}

} // namespace

// Another process saves the template and is held between the options' rename and the
// template's, on every file system: a use of the template waits for that save to end,
// returning only once it has, and then reads the pair saved together. A use or a save
// here that waits longer than it may is refused with its reason, each in its own words,
// and the pair is left to that save.
TEST_F(GuardarPlantilla, AUseWaitsForASaveInAnotherProcess)
{
    const QList<QByteArray> entreLosDos = {kVieja, kOpcionesNuevas, kVieja};
    const QList<QByteArray> nuevos = {kNueva, kOpcionesNuevas, kVieja};
    for (const Pausa::Cerrojos c : {Pausa::Cerrojos::Local, Pausa::Cerrojos::Nfs, Pausa::Cerrojos::Posix,
                                     Pausa::Cerrojos::SinCerrojos}) {
        SCOPED_TRACE(Pausa::Nombre(c));
        Antes(true);
        Pausa::Simular(c);
        Pausa::Hijo hijo(GuardadoEntreLosDos());
        ASSERT_TRUE(hijo.Parado());
        EXPECT_EQ(Estado(), entreLosDos);

        FicheroPlantilla::FijarEsperaGuardado(std::chrono::milliseconds(200));
        const struct {
            const char *nombre;
            std::function<void()> paso;
            const char *mensaje;
        } desisten[] = {
            {"a use", [&] { FicheroPlantilla::TerminarGuardados(Ruta("P.sec")); },
             "La plantilla @P.sec se está guardando en otro proceso y no terminó a tiempo. No se ha usado; "
             "inténtelo de nuevo en unos momentos."},
            {"a save", [&] { FicheroPlantilla::Guardar(Ruta("P.sec"), kVieja, kOpcionesViejas); },
             "La plantilla @P.sec se está guardando en otro proceso y no terminó a tiempo. No se han guardado sus "
             "cambios; inténtelo de nuevo en unos momentos."},
        };
        for (const auto &d : desisten) {
            SCOPED_TRACE(d.nombre);
            try {
                d.paso();
                ADD_FAILURE() << "went on beside a save in progress";
            } catch (const ErrorApp &e) {
                EXPECT_EQ(e.numero, 75);
                EXPECT_EQ(e.descripcion, Mensaje(d.mensaje));
            }
            EXPECT_EQ(Estado(), entreLosDos);
        }

        FicheroPlantilla::FijarEsperaGuardado(FicheroPlantilla::kEsperaGuardado);
        std::atomic<bool> suelto = false;
        std::thread sigue([&hijo, &suelto] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            suelto = true;
            hijo.Seguir();
        });
        EXPECT_NO_THROW(FicheroPlantilla::TerminarGuardados(Ruta("P.sec")));
        // Back only after the other save was let go and had ended: its record is gone.
        EXPECT_TRUE(suelto);
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".~lirvane-*.diario")}, QDir::Files | QDir::Hidden)
                        .isEmpty());
        EXPECT_EQ(Estado(), nuevos);
        sigue.join();
        const int final = hijo.Final();
        EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
        EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
        Pausa::Simular(Pausa::Cerrojos::Local);
    }
}

// Two saves of one template in two processes. The second made its check before the first
// wrote its record, and writes its own while the first stands between the renames of the
// options and of the template: had it gone on, its options would end beside the first's
// template. It gives way while it has renamed nothing, waits for the first and starts
// again from what the first left: the template ends with its own options, and the backup
// holds the first's template. On every file system.
TEST_F(GuardarPlantilla, TwoSavesOfOneTemplateExcludeEachOther)
{
    const QByteArray otra = Plantilla('o');
    const QByteArray opcionesOtras = "Separador Decimal = ;\r\n";
    // The records in the folder, by path.
    const auto registros = [this] {
        QStringList r;
        for (const QString &n : QDir(dir.path()).entryList({QStringLiteral(".~lirvane-*.diario")},
                                                         QDir::Files | QDir::Hidden | QDir::System))
            r << dir.filePath(n);
        return r;
    };
    for (const Pausa::Cerrojos c : {Pausa::Cerrojos::Local, Pausa::Cerrojos::Nfs, Pausa::Cerrojos::Posix,
                                     Pausa::Cerrojos::SinCerrojos}) {
        SCOPED_TRACE(Pausa::Nombre(c));
        Antes(true);
        Pausa::Simular(c);
        // Held past its check, before it writes anything; then before the template's rename
        // (the record's, the backup's and the options' are done).
        Pausa::Hijo primera([&](Pausa::Hijo &h) {
            int creados = 0, renombres = 0;
            Ficheros::FijarAveria([&](Paso p) {
                if ((p == Paso::Crear && ++creados == 1) || (p == Paso::Renombrar && ++renombres == 4))
                    h.Parar();
                return 0;
            });
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
        });
        ASSERT_TRUE(primera.Parado());

        // The second, here, past its check too: before its first write the first goes on to
        // its renames; once its own record stands, the first goes on as soon as that record
        // is gone.
        bool escribe = false, anotada = false;
        QString registroPrimera;
        std::thread suelta;
        Ficheros::FijarAveria([&](Paso p) {
            if (p == Paso::Crear && !escribe) {
                escribe = true;
                primera.Seguir();
                EXPECT_TRUE(primera.Parado());
                registroPrimera = registros().value(0);
                EXPECT_EQ(Estado(), (QList<QByteArray>{kVieja, kOpcionesNuevas, kVieja}));
            } else if (p == Paso::VolcarCarpeta && escribe && !anotada) {
                anotada = true;
                const QStringList r = registros();
                EXPECT_EQ(r.size(), 2);
                const QString propio = r.value(r.value(0) == registroPrimera ? 1 : 0);
                suelta = std::thread([&primera, propio] {
                    QElapsedTimer limite;
                    limite.start();
                    while (QFileInfo::exists(propio) && !limite.hasExpired(60000))
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    primera.Seguir();
                });
            }
            return 0;
        });
        EXPECT_NO_THROW(FicheroPlantilla::Guardar(Ruta("P.sec"), otra, opcionesOtras));
        Ficheros::FijarAveria({});
        if (suelta.joinable())
            suelta.join();
        const int final = primera.Final();
        EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
        EXPECT_EQ(Estado(), (QList<QByteArray>{otra, opcionesOtras, kNueva}));
        EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
        Pausa::Simular(Pausa::Cerrojos::Local);
    }
}

// Two accounts write in one template folder (anyone may write there, umask 022). The
// first's save is killed between the options' and the template's renames; the second
// saves a template of its own there and uses the first's; then the first uses it. Every
// use reads the pair saved together, and nothing of the program's is left.
TEST_F(GuardarPlantilla, TwoAccountsShareAFolderOfTemplates)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    constexpr uid_t kPrimera = 65534, kSegunda = 65533;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    Antes(true);
    const QList<QByteArray> nuevos = {kNueva, kOpcionesNuevas, kVieja};
    const Matar::Final primera = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(kPrimera))
            return;
        int renombres = 0;
        Ficheros::FijarAveria([&](Paso p) {
            if (p == Paso::Renombrar && ++renombres == 4)
                ::raise(SIGKILL);
            return 0;
        });
        FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
    });
    ASSERT_TRUE(primera.Matado());
    // A use as an import makes it: the stopped save finished, then the pair read.
    const auto usar = [this](uid_t cuenta, bool guardarOtra) {
        return Matar::EnHijo([=, this](const Matar::Aviso &) {
            if (!Pausa::Cuenta(cuenta))
                ::_exit(4);
            if (guardarOtra)
                FicheroPlantilla::Guardar(Ruta("Q.sec"), kVieja, kOpcionesViejas);
            FicheroPlantilla::TerminarGuardados(Ruta("P.sec"));
            if (FicheroPlantilla::LeerEntero(Ruta("P.sec")) != kNueva ||
                FicheroPlantilla::LeerEntero(Ruta("P.opc")) != kOpcionesNuevas)
                ::_exit(5);
        });
    };
    const Matar::Final segunda = usar(kSegunda, true);
    EXPECT_TRUE(segunda.Salio(0)) << segunda.estado;
    const Matar::Final otraVez = usar(kPrimera, false);
    EXPECT_TRUE(otraVez.Salio(0)) << otraVez.estado;
    EXPECT_EQ(Estado(), nuevos);
    EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec", "Q.opc", "Q.sec"}));
}

// A record that cannot be finished (its temporary name is a link, not a file of the
// program's) refuses its own template with the files it names, moves nothing, and leaves
// the other templates of the folder to be used and saved.
TEST_F(GuardarPlantilla, ARecordThatCannotBeFinishedBlocksOnlyItsOwnTemplate)
{
    Antes(true);
    Poner("Q.sec", kVieja);
    Poner("ajeno.txt", "de otro");
    const QString enlace = Ruta(".~lirvane-eeeeee.tmp");
    ASSERT_TRUE(QFile::link(Ruta("ajeno.txt"), enlace));
    ASSERT_FALSE(
        Anotar::Registro(dir.path(), {{enlace, Ruta("P.sec")}}, {{"tipo", "plantilla"}, {"plantilla", "Q.sec"}})
            .isEmpty());
    EXPECT_NO_THROW(FicheroPlantilla::TerminarGuardados(Ruta("Q.sec")));
    EXPECT_NO_THROW(FicheroPlantilla::Guardar(Ruta("Q.sec"), kNueva, kOpcionesNuevas));
    try {
        FicheroPlantilla::TerminarGuardados(Ruta("P.sec"));
        ADD_FAILURE() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 75);
        EXPECT_EQ(e.descripcion, Mensaje("La plantilla @P.sec y sus opciones @P.opc quedaron a medio guardar y no se "
                                         "pudo terminar de guardarlas: uno de sus ficheros temporales no es un fichero "
                                         "normal. No se usarán hasta que se pueda."));
    }
    EXPECT_EQ(Estado(), (QList<QByteArray>{kVieja, kOpcionesViejas, kCopiaVieja}));
    EXPECT_EQ(Fixturas::Leer(Ruta("ajeno.txt")), QByteArray("de otro"));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
}

// A clone of this machine's image (its machine id, its own boot and host name) uses the
// template while a save here is at work, on a share whose locks cannot tell it: it asks
// about that save instead of finishing it, and the save ends here whole.
TEST_F(GuardarPlantilla, ACloneOfThisMachineLeavesASaveAtWorkHere)
{
    Antes(true);
    Pausa::Simular(Pausa::Cerrojos::SinCerrojos);
    Pausa::Hijo hijo(GuardadoEntreLosDos());
    ASSERT_TRUE(hijo.Parado());
    const QString aqui = QStringLiteral("quedó a medio guardar en el equipo ") + Escritor::Propio().maquina + u',';
    QTemporaryDir otro;
    const Matar::Final clon = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::OtroEquipo(otro.path(), {}, "otro-nombre"))
            ::_exit(4);
        try {
            FicheroPlantilla::TerminarGuardados(Ruta("P.sec"));
        } catch (const ErrorApp &e) {
            ::_exit(e.descripcion.contains(aqui) && Dobles::Dialogos().mostrados.size() == 1 ? 7 : 8);
        }
    });
    if (clon.Salio(4)) {
        hijo.Seguir();
        hijo.Final();
        GTEST_SKIP() << "this system refuses namespaces of mounts and host names";
    }
    EXPECT_TRUE(clon.Salio(7)) << clon.estado;
    EXPECT_EQ(Estado(), (QList<QByteArray>{kVieja, kOpcionesNuevas, kVieja}));
    hijo.Seguir();
    const int final = hijo.Final();
    EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
    EXPECT_EQ(Estado(), (QList<QByteArray>{kNueva, kOpcionesNuevas, kVieja}));
    EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
}

// Another computer settles a save that is in fact still at work (its user answered that
// this one had stopped: a laptop asleep mid-save, a slow share). It claims the record and
// finishes it; the save, going on, finds its record claimed: it renames nothing and puts
// nothing back, and tells its user that the save was finished elsewhere. Also when the
// other finishes it after the save's own claim and first renames, before an undo.
TEST_F(GuardarPlantilla, ASaveFinishedElsewhereWhileItRunsIsLeftToIt)
{
    const QList<QByteArray> nuevos = {kNueva, kOpcionesNuevas, kVieja};
    // The step the save is held at, then whether its template's rename fails after that.
    const struct {
        const char *nombre;
        Paso paso;
        int vez;
        bool fallaPlantilla;
    } casos[] = {
        {"after its record, before its claim", Paso::VolcarCarpeta, 1, false},
        {"before the template's rename, which fails", Paso::Renombrar, 4, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Antes(true);
        Pausa::Hijo hijo([&](Pausa::Hijo &h) {
            int vez = 0;
            bool seguido = false;
            Ficheros::FijarAveria([&](Paso p) {
                if (p == c.paso && ++vez == c.vez) {
                    h.Parar();
                    seguido = true;
                    return c.fallaPlantilla ? EIO : 0;
                }
                return 0;
            });
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
            if (!seguido || Dobles::Dialogos().mostrados.size() != 1 ||
                !Dobles::Dialogos().Ultimo().texto.contains(QStringLiteral("otro equipo o proceso se hizo cargo")))
                ::_exit(6);
        });
        ASSERT_TRUE(hijo.Parado());
        // The other computer's finish, as after its user's Yes.
        const QList<Diario::Registro> r = Diario::Registros(dir.path());
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(Cambio::Finalizar(r.first()).error, 0);
        EXPECT_EQ(Estado(), nuevos);
        hijo.Seguir();
        const int final = hijo.Final();
        EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
        EXPECT_EQ(Estado(), nuevos);
        EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
    }
}

// A whole save of another process ends between a save's reads of the old files and its
// record: the save gives way and reads again, so that an undo of it could only put back
// what it replaced, never the older bytes. Its template's rename then fails: the other
// save's pair stands, whole, with no record left.
TEST_F(GuardarPlantilla, AnUndoPutsBackOnlyWhatTheSaveReplaced)
{
    const QByteArray otra = Plantilla('o');
    const QByteArray opcionesOtras = "Separador Decimal = ;\r\n";
    Antes(true);
    int creados = 0, renombres = 0;
    Ficheros::FijarAveria([&](Paso p) {
        // Its first temporary file, right after its reads: the other save runs whole.
        if (p == Paso::Crear)
            renombres = 0;
        if (p == Paso::Crear && ++creados == 1) {
            const Matar::Final otraVez = Matar::EnHijo([&](const Matar::Aviso &) {
                Ficheros::FijarAveria({});
                FicheroPlantilla::Guardar(Ruta("P.sec"), otra, opcionesOtras);
            });
            EXPECT_TRUE(otraVez.Salio(0)) << otraVez.estado;
        }
        // The template's rename of the try that goes on: the fourth after its last file
        // was made (the record's, the backup's, the options', the template's).
        if (p == Paso::Renombrar && ++renombres == 4)
            return EIO;
        return 0;
    });
    EXPECT_THROW(FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas), ErrorApp);
    Ficheros::FijarAveria({});
    EXPECT_EQ(Estado(), (QList<QByteArray>{otra, opcionesOtras, kVieja}));
    EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
}

// A record in the folder that cannot be followed may name this template: its use is
// refused, naming the account that wrote it and what that account does to end it, and
// nothing is moved.
TEST_F(GuardarPlantilla, ARecordThatCannotBeReadNamesItsAccountAndWhatToDo)
{
    Antes(true);
    Poner(".~lirvane-zzzzzz.diario", "LIRVANE DIARIO 1\nN 1 sin fin");
    const passwd *p = ::getpwuid(::geteuid());
    ASSERT_NE(p, nullptr);
    try {
        FicheroPlantilla::TerminarGuardados(Ruta("P.sec"));
        ADD_FAILURE() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.descripcion,
                  Mensaje("La plantilla @P.sec no se puede usar: en su carpeta queda el registro @.~lirvane-zzzzzz.diario "
                          "de un guardado a medio hacer de la cuenta %1, que esta cuenta no puede leer. Entre en el "
                          "programa con la cuenta %1 y use la plantilla: ese guardado se terminará y la plantilla se "
                          "podrá usar de nuevo desde aquí.")
                      .arg(QString::fromLocal8Bit(p->pw_name)));
        EXPECT_FALSE(e.descripcion.contains(QStringLiteral("borre")));
    }
    EXPECT_EQ(Estado(), (QList<QByteArray>{kVieja, kOpcionesViejas, kCopiaVieja}));
}
