// Saving a template with its options and backup: a kill at any moment leaves the old or
// the new template whole under its name and its leftovers go at the next save, a write
// that fails leaves every file as it was, and names that may not be written are refused
// before anything is written.
#include "seqimport/FicheroPlantilla.h"

#include "Fixturas.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "platform/Ficheros.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <random>
#include <sys/stat.h>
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
    // Runs f in a child process and gives how it ended.
    template <class F>
    static int EnHijo(F f)
    {
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            try {
                f();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int estado = -1;
        ::waitpid(hijo, &estado, 0);
        return estado;
    }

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
// of its later saves: whatever the kill meets, a whole template stands under its name,
// and what the killed saves left goes with the next one.
TEST_F(GuardarPlantilla, AKillAtARandomMomentLeavesTheOldOrTheNewTemplateWhole)
{
    const QString ruta = Ruta("P.sec");
    FicheroPlantilla::Guardar(ruta, kNueva, kOpcionesNuevas);
    // The kills fall anywhere in about two saves, and the test stays short on a slow disk.
    QElapsedTimer reloj;
    reloj.start();
    FicheroPlantilla::Guardar(ruta, kVieja, kOpcionesViejas);
    const int unaVez = int(qBound(qint64(500), reloj.nsecsElapsed() / 1000, qint64(20000)));
    std::mt19937 azar(std::random_device{}());
    std::uniform_int_distribution<int> microsegundos(0, 2 * unaVez);
    for (int vez = 0; vez < 32; ++vez) {
        const int espera = microsegundos(azar);
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            ::close(tubo[0]);
            // The clock starts when the child starts saving.
            if (::write(tubo[1], "x", 1) != 1)
                ::_exit(4);
            for (int n = 0;; ++n) {
                try {
                    FicheroPlantilla::Guardar(ruta, n % 2 ? kVieja : kNueva, n % 2 ? kOpcionesViejas : kOpcionesNuevas);
                } catch (...) {
                    ::_exit(3);
                }
            }
        }
        ::close(tubo[1]);
        char listo = 0;
        const bool empezado = ::read(tubo[0], &listo, 1) == 1;
        ::close(tubo[0]);
        ::usleep(useconds_t(espera));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(empezado && WIFSIGNALED(estado)) << "the child stopped saving by itself: " << estado;
        const QList<QByteArray> e = Estado();
        EXPECT_TRUE(e[0] == kVieja || e[0] == kNueva)
            << "killed after " << espera << " µs: " << e[0].size() << " bytes";
        EXPECT_TRUE(e[1] == kOpcionesViejas || e[1] == kOpcionesNuevas) << espera;
        EXPECT_TRUE(e[2] == kVieja || e[2] == kNueva) << espera;
    }
    FicheroPlantilla::Guardar(ruta, kNueva, kOpcionesNuevas);
    EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"}));
    EXPECT_EQ(Fixturas::Leer(ruta), kNueva);
}

// Killed at each step of each of its three writes (options, backup, template): the old
// template stands until the new one is renamed over it.
TEST_F(GuardarPlantilla, AKillAtEachStepLeavesAWholeTemplateAndTheNextSaveClearsUp)
{
    // What stands after a kill in each write, whatever its step.
    const QList<QByteArray> estados[] = {
        {kVieja, kOpcionesViejas, kCopiaVieja},
        {kVieja, kOpcionesNuevas, kCopiaVieja},
        {kVieja, kOpcionesNuevas, kVieja},
    };
    struct Caso {
        int escritura; // 1 options, 2 backup, 3 template
        Paso paso;
        QList<QByteArray> estado;
    };
    QList<Caso> casos;
    for (int escritura = 1; escritura <= 3; ++escritura)
        for (const Paso paso : {Paso::Crear, Paso::Escribir, Paso::Volcar, Paso::Renombrar})
            casos.append({escritura, paso, estados[escritura - 1]});
    for (const auto &c : casos) {
        Antes(true);
        const int estado = EnHijo([&] {
            int escritura = 0;
            Ficheros::FijarAveria([&](Paso p) {
                escritura += p == Paso::Crear;
                if (escritura == c.escritura && p == c.paso)
                    ::raise(SIGKILL);
                return 0;
            });
            FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
        });
        ASSERT_TRUE(WIFSIGNALED(estado)) << c.escritura << " " << int(c.paso);
        EXPECT_EQ(Estado(), c.estado) << c.escritura << " " << int(c.paso);
        FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
        EXPECT_EQ(Nombres(), (QStringList{"P.bak", "P.opc", "P.sec"})) << c.escritura << " " << int(c.paso);
        EXPECT_EQ(Estado(), (QList<QByteArray>{kNueva, kOpcionesNuevas, c.estado[0]}));
    }
}

// Whichever write fails, and however, the three files are as they were, nothing else is
// left beside them, and the error names the file and the reason.
TEST_F(GuardarPlantilla, AFailedWriteLeavesEveryFileAsItWas)
{
    const struct {
        bool opcionesYCopia; // there before, besides the template
        int escritura;       // the write that fails: 1 options, 2 backup, 3 template; 0 all
        Paso paso;
        int error;
        const char *fichero;
        const char *motivo;
    } casos[] = {
        {true, 1, Paso::Escribir, ENOSPC, "P.opc", "el disco está lleno"},
        {true, 2, Paso::Escribir, ENOSPC, "P.bak", "el disco está lleno"},
        {true, 3, Paso::Escribir, ENOSPC, "P.sec", "el disco está lleno"},
        {true, 3, Paso::Volcar, EIO, "P.sec", "error de entrada/salida del disco"},
        {true, 3, Paso::Renombrar, EACCES, "P.sec", "permiso denegado"},
        {false, 2, Paso::Volcar, ENOSPC, "P.bak", "el disco está lleno"},
        {false, 3, Paso::Escribir, ENOSPC, "P.sec", "el disco está lleno"},
        {false, 0, Paso::Escribir, ENOSPC, "P.opc", "el disco está lleno"},
    };
    for (const auto &c : casos) {
        Antes(c.opcionesYCopia);
        const QList<QByteArray> antes = Estado();
        const QStringList nombres = Nombres();
        int escritura = 0;
        Ficheros::FijarAveria([&](Paso p) {
            escritura += p == Paso::Crear;
            return (c.escritura == 0 || escritura == c.escritura) && p == c.paso ? c.error : 0;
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
        EXPECT_EQ(Estado(), antes) << c.fichero << " " << c.escritura;
        EXPECT_EQ(Nombres(), nombres) << c.fichero << " " << c.escritura;
    }
    // A new template: nothing of it stays when its own write fails.
    for (const char *n : {"P.sec", "P.opc", "P.bak"})
        QFile::remove(Ruta(n));
    int escritura = 0;
    Ficheros::FijarAveria([&](Paso p) { return (escritura += p == Paso::Crear) == 2 ? ENOSPC : 0; });
    EXPECT_THROW(FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas), ErrorApp);
    EXPECT_TRUE(Nombres().isEmpty()) << Nombres().join(u' ').toStdString();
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
