// The whole-file writer and the regular-file reader: a write that does not reach the disk
// whole fails and leaves the old file byte for byte, with no temporary file behind; a
// killed write's leftovers go at the next write in that folder; a device, pipe, folder or
// link to one is never read.
#include "core/ClassRegistry.h"
#include "platform/Cambio.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"
#include "platform/PerfilIni.h"
#include "platform/Registro.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se abre>");
}

void Crear(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

class FicherosTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        Escritor::FijarFlock({});
    }
    QString Ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }
    // Every name in the folder, hidden ones included.
    QStringList Nombres() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }
    // The names a user sees in the folder: hidden ones left out.
    QStringList Visibles() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The whole-file writers' temporary files in the folder.
    QStringList Temporales() const
    {
        QStringList r;
        for (const QString &n : Nombres())
            if (Ficheros::EsTemporalPropio(n))
                r << n;
        r.sort();
        return r;
    }
    // Makes the step fail with the error, as a full disk would.
    static void Averiar(Ficheros::Paso paso, int error)
    {
        Ficheros::FijarAveria([paso, error](Ficheros::Paso p) { return p == paso ? error : 0; });
    }
};

const struct {
    const char *nombre;
    Ficheros::Paso paso;
    int error;
} kAverias[] = {
    {"no se crea el temporal", Ficheros::Paso::Crear, EACCES},
    {"disco lleno al escribir", Ficheros::Paso::Escribir, ENOSPC},
    {"disco lleno al volcar", Ficheros::Paso::Volcar, ENOSPC},
    {"error de disco al volcar", Ficheros::Paso::Volcar, EIO},
    {"cuota superada al cerrar", Ficheros::Paso::Cerrar, EDQUOT},
    {"no se renombra", Ficheros::Paso::Renombrar, EXDEV},
};

TEST_F(FicherosTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    const QString ruta = Ruta("registro.json");
    for (const auto &c : kAverias) {
        Crear(ruta, "contenido antiguo\n");
        Averiar(c.paso, c.error);
        int error = 0;
        EXPECT_FALSE(Ficheros::EscribirAtomico(ruta, QByteArray(200000, 'n'), &error)) << c.nombre;
        EXPECT_EQ(error, c.error) << c.nombre;
        EXPECT_EQ(Leer(ruta), QByteArray("contenido antiguo\n")) << c.nombre;
        EXPECT_EQ(Nombres(), QStringList{QStringLiteral("registro.json")}) << c.nombre;
    }
    // A new file is not made at all.
    Averiar(Ficheros::Paso::Volcar, ENOSPC);
    EXPECT_FALSE(Ficheros::EscribirAtomico(Ruta("nuevo.ini"), "x"));
    EXPECT_EQ(Nombres(), QStringList{QStringLiteral("registro.json")});

    Ficheros::FijarAveria({});
    int error = -1;
    EXPECT_TRUE(Ficheros::EscribirAtomico(ruta, "nuevo", &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(Leer(ruta), QByteArray("nuevo"));
}

// A real short write: the file size limit makes the disk "full" after 4 KiB, in a child
// process so that the limit and its signal stay there.
TEST_F(FicherosTest, ARealShortWriteFailsWithoutTouchingTheOldFile)
{
    const QString ruta = Ruta("Lirvane.ini");
    Crear(ruta, "[Datos Kesmo]\r\nCRC=12345678\r\n");
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        int error = 0;
        const bool ok = Ficheros::EscribirAtomico(ruta, QByteArray(1 << 20, 'x'), &error);
        ::_exit(ok ? 0 : (error == EFBIG ? 2 : 3));
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 2);
    EXPECT_EQ(Leer(ruta), QByteArray("[Datos Kesmo]\r\nCRC=12345678\r\n"));
    EXPECT_EQ(Nombres(), QStringList{QStringLiteral("Lirvane.ini")});
}

TEST_F(FicherosTest, TheSettingsStoreAndTheIniWriterReportAFullDisk)
{
    const QString anterior = Registro::Carpeta();
    Registro::FijarCarpeta(dir.path());
    ASSERT_TRUE(Registro::Escribir(QStringLiteral("SOFTWARE\\Kesmo"), QStringLiteral("PathINI"), QStringLiteral("a.ini")));
    const QByteArray almacen = Leer(Registro::Fichero());
    const QString ini = Ruta("Lirvane.ini");
    Crear(ini, "[Datos Kesmo]\r\nCRC Paises=0badf00d\r\n");

    Averiar(Ficheros::Paso::Volcar, ENOSPC);
    EXPECT_FALSE(Registro::Escribir(QStringLiteral("SOFTWARE\\Kesmo"), QStringLiteral("ClaveBD"), QStringLiteral("k")));
    QString motivo;
    EXPECT_FALSE(PerfilIni::Escribir(ini, QStringLiteral("Datos Kesmo"), QStringLiteral("CRC"), QStringLiteral("1"),
                                     &motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("el disco está lleno"))) << motivo.toStdString();
    Ficheros::FijarAveria({});
    Registro::FijarCarpeta(anterior);

    EXPECT_EQ(Leer(dir.filePath(QStringLiteral("registro.json"))), almacen);
    EXPECT_EQ(Leer(ini), QByteArray("[Datos Kesmo]\r\nCRC Paises=0badf00d\r\n"));
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral("Lirvane.ini"), QStringLiteral("registro.json")}));
}

// What a kill in the middle of a write leaves is removed by the next write in that folder,
// with the identity an earlier version wrote beside it; names of any other shape, and
// links, stay.
TEST_F(FicherosTest, LeftoversOfAKilledWriteGoAtTheNextWriteInTheFolder)
{
    // Earlier versions' names: six letters alone, some with the writer's identity beside.
    Crear(Ruta(".~lirvane-a1B2c3.tmp"), "medio fichero");
    Crear(Ruta(".~lirvane-a1B2c3.autor"), "pc arranque 1 2");
    Crear(Ruta(".~lirvane-d4E5f6.autor"), "pc arranque 1 2");
    Crear(Ruta("otro.ini.~lirvane-a1B2c3.tmp"), "del usuario");
    Crear(Ruta(".~lirvane-abc.tmp"), "del usuario");
    Crear(Ruta("lote.err.tmp-0123abcd"), "de otro escritor");
    Crear(Ruta("destino"), "apuntado");
    ASSERT_TRUE(QFile::link(Ruta("destino"), Ruta(".~lirvane-zzzzzz.tmp")));
    Crear(Ruta(".~lirvane-zzzzzz.autor"), "pc arranque 1 2");

    ASSERT_TRUE(Ficheros::EscribirAtomico(Ruta("lote.err"), "incidencias"));
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral(".~lirvane-abc.tmp"), QStringLiteral(".~lirvane-zzzzzz.autor"),
                                      QStringLiteral(".~lirvane-zzzzzz.tmp"), QStringLiteral("destino"),
                                      QStringLiteral("lote.err"),
                                      QStringLiteral("lote.err.tmp-0123abcd"),
                                      QStringLiteral("otro.ini.~lirvane-a1B2c3.tmp")}));
    EXPECT_EQ(Leer(Ruta("destino")), QByteArray("apuntado"));
}

TEST_F(FicherosTest, PermissionsOfAnExistingFileAreKeptAndANewOneIsTheOwnersOnly)
{
    const QString viejo = Ruta("viejo.sec");
    Crear(viejo, "a");
    ASSERT_EQ(::chmod(QFile::encodeName(viejo).constData(), 0640), 0);
    ASSERT_TRUE(Ficheros::EscribirAtomico(viejo, "b"));
    ASSERT_TRUE(Ficheros::EscribirAtomico(Ruta("nuevo.sec"), "c"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(viejo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat(QFile::encodeName(Ruta("nuevo.sec")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A link under the name is replaced by the file; what it points to is never written.
TEST_F(FicherosTest, TheWriteNeverGoesThroughALink)
{
    Crear(Ruta("base.mcr"), "la base de datos");
    ASSERT_TRUE(QFile::link(Ruta("base.mcr"), Ruta("lote.err")));
    ASSERT_TRUE(Ficheros::EscribirAtomico(Ruta("lote.err"), "incidencias"));
    EXPECT_EQ(Leer(Ruta("base.mcr")), QByteArray("la base de datos"));
    EXPECT_FALSE(QFileInfo(Ruta("lote.err")).isSymLink());
    EXPECT_EQ(Leer(Ruta("lote.err")), QByteArray("incidencias"));
}

TEST_F(FicherosTest, OnlyRegularFilesAreReadAndOnlyRegularOnesReplaced)
{
    Crear(Ruta("lote.txt"), "0356");
    ASSERT_TRUE(QFile::link(Ruta("lote.txt"), Ruta("enlace.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Ruta("cero.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Ruta("tuberia.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta.txt")));
    const struct {
        const char *nombre;
        bool legible;
        bool reemplazable;
    } casos[] = {
        {"lote.txt", true, true},       {"enlace.txt", true, false},   {"cero.txt", false, false},
        {"tuberia.txt", false, false},  {"carpeta.txt", false, false}, {"no-existe.txt", false, true},
    };
    for (const auto &c : casos) {
        QFile f;
        EXPECT_EQ(Ficheros::AbrirRegular(f, Ruta(c.nombre)), c.legible) << c.nombre;
        if (c.legible)
            EXPECT_EQ(f.readAll(), QByteArray("0356")) << c.nombre;
        else
            EXPECT_FALSE(f.isOpen()) << c.nombre;
        EXPECT_EQ(Ficheros::DestinoRegular(Ruta(c.nombre)), c.reemplazable) << c.nombre;
    }
    QFile f;
    EXPECT_FALSE(Ficheros::AbrirRegular(f, QStringLiteral("/dev/zero")));
}

// The folder's sync comes after the rename: a failure of it is reported (the name may not
// outlive a power loss), while a file system that cannot sync a folder is no failure.
TEST_F(FicherosTest, AFailedSyncOfTheFolderIsReported)
{
    const struct {
        const char *nombre;
        int error;
        bool ok;
    } casos[] = {
        {"error de disco", EIO, false},
        {"no sabe volcar una carpeta", EINVAL, true},
        {"solo lectura", EROFS, true},
    };
    const QString ruta = Ruta("Lirvane.ini");
    for (const auto &c : casos) {
        Crear(ruta, "antiguo");
        Averiar(Ficheros::Paso::VolcarCarpeta, c.error);
        int error = -1;
        EXPECT_EQ(Ficheros::EscribirAtomico(ruta, "nuevo", &error), c.ok) << c.nombre;
        EXPECT_EQ(error, c.ok ? 0 : c.error) << c.nombre;
        EXPECT_EQ(Leer(ruta), QByteArray("nuevo")) << c.nombre;
        EXPECT_EQ(Nombres(), QStringList{QStringLiteral("Lirvane.ini")}) << c.nombre;
    }
}

// A rename syncs the folder unless told not to; a failed rename leaves the file
// temporary and the old one under the name, with no sync of the folder.
TEST_F(FicherosTest, ARenameSyncsTheFolderUnlessToldNotTo)
{
    using Ficheros::Carpeta;
    using Ficheros::Paso;
    const struct {
        const char *nombre;
        Carpeta carpeta;
        Paso averiado;
        int error;
        int resultado;
        QList<Paso> pasos;
        const char *queda;
        bool nombrado; // the temporary file took the name
    } casos[] = {
        {"con volcado", Carpeta::Volcar, Paso::Crear, 0, 0, {Paso::Renombrar, Paso::VolcarCarpeta}, "nuevo", true},
        {"con volcado fallido", Carpeta::Volcar, Paso::VolcarCarpeta, EIO, EIO,
         {Paso::Renombrar, Paso::VolcarCarpeta}, "nuevo", true},
        {"sin volcado", Carpeta::SinVolcar, Paso::Crear, 0, 0, {Paso::Renombrar}, "nuevo", true},
        {"sin volcado, que no falla aunque el volcado fallaría", Carpeta::SinVolcar, Paso::VolcarCarpeta, EIO, 0,
         {Paso::Renombrar}, "nuevo", true},
        {"sin volcado, no se renombra", Carpeta::SinVolcar, Paso::Renombrar, EXDEV, EXDEV, {Paso::Renombrar},
         "antiguo", false},
        {"con volcado, no se renombra", Carpeta::Volcar, Paso::Renombrar, EXDEV, EXDEV, {Paso::Renombrar},
         "antiguo", false},
    };
    const QString ruta = Ruta("P.sec");
    for (const auto &c : casos) {
        Crear(ruta, "antiguo");
        Cambio t;
        ASSERT_EQ(t.Anadir(ruta, Cambio::Regla::Reemplazar), 0) << c.nombre;
        ASSERT_EQ(t.Escribir(0, "nuevo"), 0) << c.nombre;
        ASSERT_EQ(t.Cerrar(), 0) << c.nombre;
        QList<Paso> pasos;
        Ficheros::FijarAveria([&](Paso p) {
            pasos << p;
            return p == c.averiado ? c.error : 0;
        });
        EXPECT_EQ(t.Dar(0, c.carpeta), c.resultado) << c.nombre;
        Ficheros::FijarAveria({});
        EXPECT_EQ(pasos, c.pasos) << c.nombre;
        EXPECT_EQ(Leer(ruta), QByteArray(c.queda)) << c.nombre;
        EXPECT_EQ(t.Dado(0), c.nombrado) << c.nombre;
        EXPECT_EQ(Temporales().isEmpty(), c.nombrado) << c.nombre;
        t.Deshacer();
        EXPECT_EQ(Nombres(), QStringList{QStringLiteral("P.sec")}) << c.nombre;
    }
}

// The folder's sync on its own: a failure is its error number, while a file system that
// cannot sync a folder, or a folder that cannot be opened, is no failure.
TEST_F(FicherosTest, TheFolderSyncReportsOnlyWhatMayLoseANameInACrash)
{
    using Ficheros::Paso;
    const struct {
        const char *nombre;
        const char *carpeta; // under the test's folder; "" is the folder itself
        int error;
        int resultado;
        int sincronias; // times the seam ran
    } casos[] = {
        {"bien", "", 0, 0, 1},
        {"error de disco", "", EIO, EIO, 1},
        {"disco lleno", "", ENOSPC, ENOSPC, 1},
        {"no sabe volcar una carpeta", "", EINVAL, 0, 1},
        {"solo lectura", "", EROFS, 0, 1},
        {"carpeta que no existe", "no-existe", EIO, 0, 0},
        {"un fichero, no una carpeta", "P.sec", EIO, 0, 0},
    };
    Crear(Ruta("P.sec"), "plantilla");
    for (const auto &c : casos) {
        int sincronias = 0;
        Ficheros::FijarAveria([&](Paso p) {
            sincronias += p == Paso::VolcarCarpeta;
            return p == Paso::VolcarCarpeta ? c.error : 0;
        });
        const QString carpeta = *c.carpeta ? Ruta(c.carpeta) : dir.path();
        EXPECT_EQ(Ficheros::VolcarCarpeta(carpeta), c.resultado) << c.nombre;
        Ficheros::FijarAveria({});
        EXPECT_EQ(sincronias, c.sincronias) << c.nombre;
        EXPECT_EQ(Nombres(), QStringList{QStringLiteral("P.sec")}) << c.nombre;
    }
}

// A temporary file whose creation failed is no file of the change: nothing may later
// remove a path the writer never created, and the next file added takes its place.
TEST_F(FicherosTest, ATemporaryThatCouldNotBeCreatedHasNoName)
{
    {
        Cambio t;
        EXPECT_EQ(t.Anadir(Ruta("no-existe/a.ini"), Cambio::Regla::Reemplazar), ENOENT);
        EXPECT_TRUE(Nombres().isEmpty());
        ASSERT_EQ(t.Anadir(Ruta("a.ini"), Cambio::Regla::Reemplazar), 0);
        ASSERT_EQ(t.Escribir(0, "x"), 0);
        ASSERT_EQ(t.Dar(0), 0);
        EXPECT_EQ(Leer(Ruta("a.ini")), QByteArray("x"));
        t.Terminar();
    }
    EXPECT_EQ(Nombres(), QStringList{QStringLiteral("a.ini")});
    int error = 0;
    EXPECT_FALSE(Ficheros::EscribirAtomico(Ruta("no-existe/a.ini"), "x", &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(Nombres(), QStringList{QStringLiteral("a.ini")});
}

// A writer that is still running holds its temporary file: no other write in the folder
// removes it, whether the writer is this process or another one (another account's, in a
// shared folder). A killed writer's file goes at the next write.
TEST_F(FicherosTest, ALiveWritersTemporaryFileSurvivesAndAKilledOnesGoes)
{
    Cambio propio;
    ASSERT_EQ(propio.Anadir(Ruta("pagos.txt"), Cambio::Regla::Reemplazar), 0);
    ASSERT_EQ(propio.Escribir(0, "mitad de un fichero de pagos"), 0);
    ASSERT_EQ(Temporales().size(), 1);
    const QString suyo = Temporales().first();
    // The one temporary file that a step made, of those before and after it.
    const auto nuevo = [](QStringList antes, const QStringList &despues) {
        QStringList r = despues;
        for (const QString &n : antes)
            r.removeOne(n);
        return r.size() == 1 ? r.first() : QString();
    };

    // Another process: it creates its file, says so, and waits until told to go on.
    int listo[2], seguir[2];
    ASSERT_EQ(::pipe(listo), 0);
    ASSERT_EQ(::pipe(seguir), 0);
    const pid_t vivo = ::fork();
    ASSERT_GE(vivo, 0);
    if (vivo == 0) {
        Cambio t;
        char c = t.Anadir(Ruta("otro.txt"), Cambio::Regla::Reemplazar) == 0 && t.Escribir(0, "de la otra cuenta") == 0
                     ? 's'
                     : 'n';
        (void)!::write(listo[1], &c, 1);
        (void)!::read(seguir[0], &c, 1);
        const int e = t.Dar(0);
        ::_exit(e == 0 ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(listo[0], &c, 1), 1);
    ASSERT_EQ(c, 's');
    const QString delVivo = nuevo({suyo}, Temporales());
    ASSERT_FALSE(delVivo.isEmpty());

    // A third one killed while it held its file: its lock went with it.
    const pid_t muerto = ::fork();
    ASSERT_GE(muerto, 0);
    if (muerto == 0) {
        Cambio t;
        if (t.Anadir(Ruta("muerto.txt"), Cambio::Regla::Reemplazar) == 0)
            ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(muerto, &estado, 0), muerto);
    ASSERT_TRUE(WIFSIGNALED(estado));
    const QString delMuerto = nuevo({suyo, delVivo}, Temporales());
    ASSERT_FALSE(delMuerto.isEmpty());
    // Whatever the writers keep beside their files, the user sees none of it.
    EXPECT_EQ(Visibles(), QStringList());

    ASSERT_TRUE(Ficheros::EscribirAtomico(Ruta("lote.err"), "incidencias"));
    Ficheros::BorrarTemporalesPropios(dir.path());
    QStringList vivos{suyo, delVivo};
    vivos.sort();
    EXPECT_EQ(Temporales(), vivos);
    EXPECT_EQ(Visibles(), QStringList{QStringLiteral("lote.err")});

    (void)!::write(seguir[1], "s", 1);
    ASSERT_EQ(::waitpid(vivo, &estado, 0), vivo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(Leer(Ruta("otro.txt")), QByteArray("de la otra cuenta"));
    ASSERT_EQ(propio.Dar(0), 0);
    propio.Terminar();
    EXPECT_EQ(Leer(Ruta("pagos.txt")), QByteArray("mitad de un fichero de pagos"));
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral("lote.err"), QStringLiteral("otro.txt"),
                                      QStringLiteral("pagos.txt")}));
    for (int *p : {listo, seguir}) {
        ::close(p[0]);
        ::close(p[1]);
    }
}

// A temporary file's name says its writer, so that nothing beside it is needed: the clean-up
// removes a file of a process known to be gone (this machine in another boot, or a process
// of this boot that no longer runs) and keeps one of a process at work or of another
// computer, a clone of this machine's image (its machine id under another host name)
// included, whether the folder's locks work or are refused. Names without a host name are
// of the previous version.
TEST_F(FicherosTest, ATemporaryFilesNameSaysItsWriter)
{
    const auto leer = [](const char *ruta) {
        QFile f(QString::fromLatin1(ruta));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    };
    const auto huella = [](const QByteArray &id) {
        return QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(16);
    };
    const QByteArray maquina = leer("/etc/machine-id").isEmpty() ? leer("/var/lib/dbus/machine-id")
                                                                 : leer("/etc/machine-id");
    if (maquina.isEmpty())
        GTEST_SKIP() << "this system has no machine id";
    const QByteArray arranque = huella(leer("/proc/sys/kernel/random/boot_id"));
    const QByteArray esteNombre = '-' + huella(QSysInfo::machineHostName().toUtf8());
    char ns[64] = {};
    ASSERT_GT(::readlink("/proc/self/ns/pid", ns, sizeof ns - 1), 0);
    const QByteArray espacio = QByteArray(ns).mid(5).chopped(1); // "pid:[N]"
    // The parent runs throughout; its start is field 22 of its stat.
    const pid_t padre = ::getppid();
    const QByteArray stat = leer(("/proc/" + QByteArray::number(padre) + "/stat").constData());
    const QByteArray inicioPadre = stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(19);
    ASSERT_FALSE(inicioPadre.isEmpty());
    const pid_t ido = ::fork();
    ASSERT_GE(ido, 0);
    if (ido == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ido, nullptr, 0), ido);

    const struct {
        const char *nombre;
        QByteArray equipo, boot, pid, inicio, host;
        bool queda;
    } casos[] = {
        {"another computer", "0123456789abcdef", "fedcba9876543210", "1", "1", "", true},
        {"this machine in another boot", huella(maquina), "fedcba9876543210", "1", "1", "", false},
        {"a process at work", huella(maquina), arranque, QByteArray::number(padre), inicioPadre, "", true},
        {"a process that no longer runs", huella(maquina), arranque, QByteArray::number(ido), "1", "", false},
        {"this machine and host name in another boot", huella(maquina), "fedcba9876543210", "1", "1", esteNombre,
         false},
        {"a clone of this machine in another boot", huella(maquina), "fedcba9876543210", "1", "1",
         "-0011223344556677", true},
    };
    for (const int cerrojos : {0, ENOLCK}) {
        if (cerrojos != 0)
            Escritor::FijarFlock([](int, int) { return ENOLCK; });
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (cerrojos ? ", no locks" : ", locks"));
            const QString n = QString::fromLatin1(".~lirvane-a1B2c3-" + c.equipo + '-' + c.boot + '-' + espacio + '-' +
                                                  c.pid + '-' + c.inicio + c.host + ".tmp");
            ASSERT_TRUE(Ficheros::EsTemporalPropio(n));
            Crear(dir.filePath(n), "a medias");
            Ficheros::BorrarTemporalesPropios(dir.path());
            EXPECT_EQ(QFileInfo::exists(dir.filePath(n)), c.queda);
            QFile::remove(dir.filePath(n));
        }
    }
}

// A file system that refuses locks (a network share without a lock service): the
// writes go on without a lock and leave no temporary file behind, and the clean-up,
// which cannot tell a killed writer's file from a running one's there, leaves them all.
TEST_F(FicherosTest, AFolderWithoutLocksIsWrittenAndItsTemporaryFilesAreLeftAlone)
{
    const struct {
        const char *nombre;
        int error;
    } casos[] = {
        {"sin servicio de cerrojos", ENOLCK},
        {"cerrojos no admitidos", EOPNOTSUPP},
        {"sin llamada de cerrojos", ENOSYS},
        {"cerrojo no válido ahí", EINVAL},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString &n : Nombres())
            QFile::remove(dir.filePath(n));
        Crear(Ruta(".~lirvane-a1B2c3.tmp"), "de otro escritor");
        Crear(Ruta("Lirvane.ini"), "antiguo");
        Escritor::FijarFlock([e = c.error](int, int) { return e; });

        int error = -1;
        EXPECT_TRUE(Ficheros::EscribirAtomico(Ruta("Lirvane.ini"), "nuevo", &error));
        EXPECT_EQ(error, 0);
        Cambio t;
        ASSERT_EQ(t.Anadir(Ruta("P.sec"), Cambio::Regla::Reemplazar), 0);
        ASSERT_EQ(t.Escribir(0, "plantilla"), 0);
        EXPECT_EQ(t.Dar(0), 0);
        t.Terminar();
        {
            Cambio descartado;
            ASSERT_EQ(descartado.Anadir(Ruta("descartado.txt"), Cambio::Regla::Reemplazar), 0);
        }
        Ficheros::BorrarTemporalesPropios(dir.path());

        EXPECT_EQ(Leer(Ruta("Lirvane.ini")), QByteArray("nuevo"));
        EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla"));
        EXPECT_EQ(Nombres(), (QStringList{QStringLiteral(".~lirvane-a1B2c3.tmp"), QStringLiteral("Lirvane.ini"),
                                          QStringLiteral("P.sec")}));
    }
}

// A lock refused because another holds it is a clean-up probing the new file: the writer
// removes it and takes another name, so that nothing of it is left.
TEST_F(FicherosTest, ANewTemporaryFileAnotherHoldsIsGivenUpForAnotherName)
{
    int bloqueos = 0;
    Escritor::FijarFlock([&](int fd, int op) {
        if ((op & LOCK_EX) && ++bloqueos == 1)
            return EWOULDBLOCK;
        return ::flock(fd, op) == 0 ? 0 : errno;
    });
    Cambio t;
    ASSERT_EQ(t.Anadir(Ruta("P.sec"), Cambio::Regla::Reemplazar), 0);
    EXPECT_EQ(bloqueos, 2);
    ASSERT_EQ(t.Escribir(0, "nuevo"), 0);
    ASSERT_EQ(t.Dar(0), 0);
    t.Terminar();
    EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("nuevo"));
    EXPECT_EQ(Nombres(), (QStringList{QStringLiteral("P.sec")}));
}

// Files for people (reports, error files, templates) get what the umask leaves; the
// program's own stay its owner's; an existing file keeps its mode whatever it is for.
TEST_F(FicherosTest, NewFilesForPeopleFollowTheUmaskAndTheProgramsOwnStayPrivate)
{
    const struct {
        const char *nombre;
        Ficheros::Para para;
        mode_t umask;
        unsigned modo;
    } casos[] = {
        {"informe.pdf", Ficheros::Para::Personas, 022, 0644},
        {"lote.err", Ficheros::Para::Personas, 002, 0664},
        {"plantilla.sec", Ficheros::Para::Personas, 077, 0600},
        {"Lirvane.ini", Ficheros::Para::Programa, 022, 0600},
        {"registro.json", Ficheros::Para::Programa, 0, 0600},
    };
    const mode_t antes = ::umask(022);
    for (const auto &c : casos) {
        ::umask(c.umask);
        ASSERT_TRUE(Ficheros::EscribirAtomico(Ruta(c.nombre), "x", nullptr, c.para)) << c.nombre;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(Ruta(c.nombre)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.modo) << c.nombre;
    }
    ::umask(022);
    ASSERT_EQ(::chmod(QFile::encodeName(Ruta("informe.pdf")).constData(), 0600), 0);
    ASSERT_TRUE(Ficheros::EscribirAtomico(Ruta("informe.pdf"), "y", nullptr, Ficheros::Para::Personas));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Ruta("informe.pdf")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::umask(antes);
}

TEST(DescripcionErrorTest, AFullDiskIsNamedInSpanish)
{
    EXPECT_EQ(Ficheros::DescripcionError(ENOSPC), QStringLiteral("el disco está lleno"));
    EXPECT_EQ(Ficheros::DescripcionError(EDQUOT), QStringLiteral("el disco está lleno"));
    EXPECT_EQ(Ficheros::DescripcionError(EACCES), QStringLiteral("permiso denegado"));
    EXPECT_EQ(Ficheros::DescripcionError(EFBIG), QStringLiteral("el fichero es demasiado grande para ese disco"));
    EXPECT_EQ(Ficheros::DescripcionError(0), QString());
}

} // namespace

// A change's digest of a file is taken from the bytes as they are written, in any pieces,
// and a file on the disk is read back only to compare it with a key's digest: of the
// key's kind, so that keys of earlier versions (a bare SHA-256) still find their files.
TEST_F(FicherosTest, TheDigestOfAFileIsTakenAsItIsWrittenAndReadBackOfTheKeysKind)
{
    const QString xxh3 = QStringLiteral("xxh3:06b05ab6733a618578af5f94892f3950");
    const QString sha = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    Cambio c;
    ASSERT_EQ(c.Anadir(Ruta("pago.txt"), Cambio::Regla::Nuevo), 0);
    ASSERT_EQ(c.Escribir(0, "a"), 0);
    ASSERT_EQ(c.Escribir(0, "bc"), 0);
    EXPECT_EQ(c.Digesto(0), xxh3);
    ASSERT_EQ(c.Cerrar(), 0);
    ASSERT_EQ(c.Dar(0), 0);
    EXPECT_EQ(c.Digesto(0), xxh3);
    c.Terminar();
    // A payment file and its copy written together are digested once, both alike.
    Cambio ambos;
    ASSERT_EQ(ambos.Anadir(Ruta("copia.txt"), Cambio::Regla::Nuevo), 0);
    ASSERT_EQ(ambos.Anadir(Ruta("otro.txt"), Cambio::Regla::Nuevo), 0);
    ASSERT_EQ(ambos.EscribirAmbos(1, 0, "ab"), 0);
    ASSERT_EQ(ambos.EscribirAmbos(1, 0, "c"), 0);
    EXPECT_EQ(ambos.Digesto(0), xxh3);
    EXPECT_EQ(ambos.Digesto(1), xxh3);
    ASSERT_EQ(ambos.Cerrar(), 0);
    ASSERT_EQ(ambos.Dar(0), 0);
    ASSERT_EQ(ambos.Dar(1), 0);
    ambos.Terminar();
    EXPECT_EQ(Leer(Ruta("copia.txt")), "abc");
    // One digest serves two files only while they hold the same bytes: two that differ
    // already, or one file named twice, are refused before a byte is written.
    {
        Cambio distintos;
        ASSERT_EQ(distintos.Anadir(Ruta("uno.txt"), Cambio::Regla::Nuevo), 0);
        ASSERT_EQ(distintos.Anadir(Ruta("dos.txt"), Cambio::Regla::Nuevo), 0);
        ASSERT_EQ(distintos.Escribir(0, "a"), 0);
        int cual = -1;
        EXPECT_EQ(distintos.EscribirAmbos(0, 1, "bc", &cual), EINVAL);
        EXPECT_EQ(cual, 1);
        EXPECT_EQ(distintos.EscribirAmbos(0, 0, "bc"), EINVAL);
        ASSERT_EQ(distintos.Escribir(1, "a"), 0);
        ASSERT_EQ(distintos.EscribirAmbos(0, 1, "bc"), 0);
        EXPECT_EQ(distintos.Digesto(1), xxh3);
        // Bytes that reach a file behind the change: its digest no longer tells them, and
        // it never takes its name.
        const QStringList temporales = Temporales();
        ASSERT_EQ(temporales.size(), 2);
        QFile detras(dir.filePath(temporales.first()));
        ASSERT_TRUE(detras.open(QIODevice::Append));
        detras.write("x");
        detras.close();
        cual = -1;
        EXPECT_EQ(distintos.Cerrar(&cual), EIO);
        EXPECT_NE(distintos.Dar(cual), 0);
        EXPECT_FALSE(distintos.Dado(cual));
    }
    EXPECT_TRUE(Temporales().isEmpty());

    struct Caso {
        const char *que;
        QString como;
        QString esperado;
    } casos[] = {
        {"a digest of this version", xxh3, xxh3},
        {"a key of an earlier version", sha, sha},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.que);
        EXPECT_EQ(Ficheros::DigestoDe(Ruta("pago.txt"), k.como), k.esperado);
    }
    // What cannot be read whole has no digest: no file, a folder, a link.
    ASSERT_EQ(::symlink("pago.txt", QFile::encodeName(Ruta("enlace.txt")).constData()), 0);
    for (const char *nombre : {"ninguno.txt", ".", "enlace.txt"})
        EXPECT_EQ(Ficheros::DigestoDe(Ruta(nombre), xxh3), QString()) << nombre;
}
