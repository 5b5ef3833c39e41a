#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Mantenimiento.h"
#include "core/PlantillaBD.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "export/CambiosPendientes.h"
#include "platform/Ficheros.h"
#include "support/DiscoAveriado.h"
#include "support/Dobles.h"
#include "support/Matar.h"
#include "support/Pausa.h"
#include "support/SinPrivilegio.h"
#include "users/Password.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <array>
#include <functional>
#include <iostream>
#include <optional>

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const QString kClave = QStringLiteral("qolv71mex58");

// A working database with many rows, open as the application has it.
class MantenimientoTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString carpeta = dir.path() + u'/';
    cConexion &cn = gConexion();

    void SetUp() override
    {
        Dobles::Reiniciar();
        Globals::g = CGlobales{};
        Globals::g.gstrPasswordBD = kClave;
        Globals::g.gstrRutaBD = carpeta + QStringLiteral("pagos.mcr");
        Globals::g.gstrRutaCopiaBD = carpeta + QStringLiteral("copia/pagos.mdb");
        QDir().mkpath(carpeta + QStringLiteral("copia"));
        PlantillaBD::Construir(Globals::g.gstrRutaBD, kClave);
        cn.openConnection(Globals::g.gstrRutaBD);
        Transaccion t(cn);
        for (int i = 0; i < 2000; ++i)
            cn.Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina, Plaza, Domicilio) VALUES (?, ?, ?)"), false,
                       {QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Plaza %1").arg(i),
                        QString(200, u'x')});
        t.Confirmar();
        cn.Execute(QStringLiteral("DELETE FROM OficinasQX WHERE CAST(ClaveOficina AS INTEGER) % 2 = 1"));
    }
    void TearDown() override { cn.closeConnection(); }

    int Oficinas(const QString &ruta)
    {
        cn.openConnection(ruta);
        const int n = cn.Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt();
        cn.closeConnection();
        return n;
    }
    static bool Cifrado(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) && !f.read(16).startsWith("SQLite format 3");
    }
    QStringList Ficheros(const QString &sub = {}) { return QDir(carpeta + sub).entryList(QDir::Files); }
    // The schema version in the file's header, read without the upgrade of the connection.
    static qint64 Version(const QString &ruta)
    {
        sqlite3 *db = cConexion::AbrirBD(ruta, kClave, false, "prueba");
        const qint64 v = cConexion::EnteroBD(db, "PRAGMA user_version", "prueba");
        cConexion::CerrarBD(db);
        return v;
    }
    // The database's identity, as the application reads it once the file is open.
    QString Identidad(const QString &ruta)
    {
        cn.openConnection(ruta);
        const QString id = CambiosPendientes::Identidad();
        cn.closeConnection();
        return id;
    }
    static void FijarVersion(const QString &ruta, qint64 version)
    {
        sqlite3 *db = cConexion::AbrirBD(ruta, kClave, false, "prueba");
        cConexion::EjecutarScript(db, QStringLiteral("PRAGMA user_version = %1;").arg(version), "prueba");
        cConexion::CerrarBD(db);
    }
    static QByteArray Bytes(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Rows added and removed: free pages that a compaction takes away.
    static void Inflar(const QString &ruta)
    {
        sqlite3 *db = cConexion::AbrirBD(ruta, kClave, false, "prueba");
        cConexion::EjecutarScript(db,
                                  QStringLiteral("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                 "WHERE i < 1000) INSERT INTO Bancos (Codigo, Nombre) SELECT 'I' || i, "
                                                 "hex(zeroblob(250)) FROM n; DELETE FROM Bancos WHERE Codigo LIKE 'I%'; "
                                                 "COMMIT;"),
                                  "prueba");
        cConexion::CerrarBD(db);
    }
    static struct stat Estado(const QString &ruta)
    {
        struct stat st {};
        ::lstat(QFile::encodeName(ruta).constData(), &st);
        return st;
    }
    QStringList Textos() const
    {
        QStringList textos;
        for (const auto &m : Dobles::Dialogos().mostrados)
            textos << m.texto;
        return textos;
    }
};

TEST_F(MantenimientoTest, CompactionKeepsEveryRowAndReopens)
{
    const qint64 antes = QFileInfo(Globals::g.gstrRutaBD).size();
    for (const char *modo : {"", "R"}) {
        Dobles::Reiniciar();
        Tools::CompactarBD(QString::fromLatin1(modo));
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, *modo ? QStringLiteral("La base de datos se ha reparado correctamente")
                                                             : QStringLiteral("La base de datos se ha compactado correctamente"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
        EXPECT_TRUE(cn.Abierta());
        EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt(), 1000);
    }
    EXPECT_LT(QFileInfo(Globals::g.gstrRutaBD).size(), antes);
    EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("pagos.mcr")});
    cn.closeConnection();
    EXPECT_TRUE(Cifrado(Globals::g.gstrRutaBD));
    EXPECT_EQ(Oficinas(Globals::g.gstrRutaBD), 1000);
}

TEST_F(MantenimientoTest, BackupLandsUnderTheMcrNameAndAsksBeforeOverwriting)
{
    Tools::CopiaSeguridadBD();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1); // no question the first time
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10825));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(10824));
    EXPECT_EQ(Ficheros(QStringLiteral("copia")), QStringList{QStringLiteral("pagos.mcr")});
    EXPECT_TRUE(cn.Abierta());
    cn.Execute(QStringLiteral("DELETE FROM OficinasQX"));

    // Only the .mcr copy exists: the question names the configured .mdb path; No keeps all.
    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Tools::CopiaSeguridadBD();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10821) + Globals::g.gstrRutaCopiaBD + LoadResString(10822) +
                                                     QStringLiteral("\n\n") + LoadResString(10823));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::SiNo);
    EXPECT_TRUE(cn.Abierta());
    cn.closeConnection();
    EXPECT_EQ(Oficinas(carpeta + QStringLiteral("copia/pagos.mcr")), 1000);
    EXPECT_EQ(Oficinas(Globals::g.gstrRutaBD), 0);
    cn.openConnection(Globals::g.gstrRutaBD);

    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Tools::CopiaSeguridadBD();
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10825));
    cn.closeConnection();
    EXPECT_EQ(Oficinas(carpeta + QStringLiteral("copia/pagos.mcr")), 0);
    EXPECT_TRUE(Cifrado(carpeta + QStringLiteral("copia/pagos.mcr")));
    EXPECT_EQ(Ficheros(QStringLiteral("copia")), QStringList{QStringLiteral("pagos.mcr")});
    EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("pagos.mcr")});
}

TEST_F(MantenimientoTest, ExitCompactionUsesTheDatabaseFolderAndTheMcrName)
{
    cn.closeConnection();
    // The temporary name is the database's own with a unique suffix: never another file.
    const QString temporal = Tools::strRutaTemporalSalida(QStringLiteral("/d/Datos.old/pagos.mcr"));
    EXPECT_TRUE(temporal.startsWith(QStringLiteral("/d/Datos.old/pagos.mcr.tmp-"))) << temporal.toStdString();
    EXPECT_EQ(temporal.size(), QStringLiteral("/d/Datos.old/pagos.mcr.tmp-").size() + 8);
    // A database configured with an .mdb name ends under its .mcr name.
    const QString mdb = carpeta + QStringLiteral("otra.mdb");
    QFile::rename(Globals::g.gstrRutaBD, mdb);
    Globals::g.gstrRutaBD = mdb;
    Tools::CompactarAlSalir();
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("otra.mcr")});
    EXPECT_TRUE(Cifrado(carpeta + QStringLiteral("otra.mcr")));
    EXPECT_EQ(Oficinas(carpeta + QStringLiteral("otra.mcr")), 1000);
}

TEST_F(MantenimientoTest, FailedCompactionLeavesTheDatabaseAndSaysNoSuccess)
{
    cn.closeConnection();
    Globals::g.gstrPasswordBD = QStringLiteral("otra"); // cannot read the file
    Tools::CompactarAlSalir();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("file is encrypted or is not a database"));
    Globals::g.gstrPasswordBD = kClave;
    EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("pagos.mcr")});
    EXPECT_EQ(Oficinas(Globals::g.gstrRutaBD), 1000);

    cn.openConnection(Globals::g.gstrRutaBD);
    Dobles::Reiniciar();
    Globals::g.gstrPasswordBD = QStringLiteral("otra");
    Tools::CompactarBD(QString());
    Globals::g.gstrPasswordBD = kClave;
    // The engine's error, then the failed reopening; never the success message.
    const auto &mostrados = Dobles::Dialogos().mostrados;
    ASSERT_EQ(mostrados.size(), 2);
    EXPECT_EQ(mostrados[0].texto, QStringLiteral("file is encrypted or is not a database"));
    EXPECT_EQ(mostrados[0].icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(mostrados[0].titulo, QStringLiteral("Lirvane"));
    EXPECT_EQ(mostrados[1].texto, QStringLiteral("Error de conexión\nNo se pudo abrir la Base de Datos"));
    EXPECT_EQ(mostrados[1].icono, Dlg::Icono::Critico);
    EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("pagos.mcr")});
    EXPECT_EQ(Oficinas(Globals::g.gstrRutaBD), 1000);
}

// Every rewrite of the file keeps the schema version in its header, whatever it is, and
// the database's identity, which the records of its stopped runs name it by; the backup
// has it too, being the same database's history.
TEST_F(MantenimientoTest, EveryCompactionKeepsTheSchemaVersionAndTheIdentity)
{
    struct Caso {
        const char *nombre;
        void (*operacion)();
        bool conexionAbierta;
        bool escribeCopia;
    };
    const Caso casos[] = {
        {"menu compaction", [] { Tools::CompactarBD(QString()); }, true, false},
        {"repair", [] { Tools::CompactarBD(QStringLiteral("R")); }, true, false},
        {"backup", [] { Tools::CopiaSeguridadBD(); }, true, true},
        {"exit", [] { Tools::CompactarAlSalir(); }, false, false},
    };
    const QString copia = carpeta + QStringLiteral("copia/pagos.mcr");
    for (const Caso &c : casos) {
        cn.closeConnection();
        QFile::remove(copia);
        ASSERT_EQ(Version(Globals::g.gstrRutaBD), PlantillaBD::kVersionEsquema) << c.nombre;
        const QString identidad = Identidad(Globals::g.gstrRutaBD);
        if (c.conexionAbierta)
            cn.openConnection(Globals::g.gstrRutaBD);
        Dobles::Reiniciar();
        c.operacion();
        cn.closeConnection();
        EXPECT_EQ(Version(Globals::g.gstrRutaBD), 10) << c.nombre;
        EXPECT_EQ(Identidad(Globals::g.gstrRutaBD), identidad) << c.nombre;
        if (c.escribeCopia) {
            ASSERT_TRUE(QFileInfo::exists(copia)) << c.nombre;
            EXPECT_EQ(Version(copia), 10) << c.nombre;
            EXPECT_EQ(Identidad(copia), identidad) << c.nombre;
        }
    }
}

// Each file the compaction and the backup put in place has its folder synced after its
// rename, so that the new name outlives a power loss as the database's commits do.
TEST_F(MantenimientoTest, EveryFileTheMaintenancePutsInPlaceHasItsFolderSynced)
{
    const struct {
        const char *nombre;
        std::function<void()> operacion;
        int sincronias; // the renames: the compacted database; the copy, the database, its .mcr name
    } casos[] = {
        {"menu compaction", [] { Tools::CompactarBD(QString()); }, 1},
        {"backup", [] { Tools::CopiaSeguridadBD(); }, 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        int sincronias = 0;
        Ficheros::FijarAveria([&](Ficheros::Paso p) {
            sincronias += p == Ficheros::Paso::VolcarCarpeta;
            return 0;
        });
        c.operacion();
        Ficheros::FijarAveria({});
        EXPECT_EQ(sincronias, c.sincronias);
        EXPECT_TRUE(cn.Abierta());
    }
}

// A database of a newer program is refused, and stays refused after an exit has compacted
// it (as the newer program does at each of its exits).
TEST_F(MantenimientoTest, NewerDatabaseStaysRefusedAfterAnExit)
{
    cn.closeConnection();
    const QString ruta = Globals::g.gstrRutaBD;
    FijarVersion(ruta, PlantillaBD::kVersionEsquema + 5);
    const QByteArray antes = Bytes(ruta);
    EXPECT_THROW(cn.openConnection(ruta), ErrorApp);
    EXPECT_EQ(Bytes(ruta), antes); // refused and untouched
    Tools::CompactarAlSalir();
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Version(ruta), 15);
    EXPECT_THROW(cn.openConnection(ruta), ErrorApp);
    EXPECT_FALSE(cn.Abierta());
    EXPECT_EQ(Version(ruta), 15);
}

// A seed row the user deleted is not put back by the upgrade at the next starts.
TEST_F(MantenimientoTest, DeletedSeedRowStaysDeletedAcrossStarts)
{
    const QString banco = QStringLiteral("SELECT count(*) FROM Bancos WHERE Codigo = '0049'");
    ASSERT_EQ(cn.Escalar(banco).toInt(), 1);
    cn.Execute(QStringLiteral("DELETE FROM Bancos WHERE Codigo = '0049'"));
    for (int arranque = 1; arranque <= 2; ++arranque) {
        cn.closeConnection();
        Tools::CompactarAlSalir();
        cn.openConnection(Globals::g.gstrRutaBD);
        EXPECT_EQ(cn.Escalar(banco).toInt(), 0) << arranque;
    }
}

TEST_F(MantenimientoTest, ProcessKilledDuringCompactionLosesNothing)
{
    cn.closeConnection();
    // Make the copy long enough to be caught in the middle.
    cn.openConnection(Globals::g.gstrRutaBD);
    {
        Transaccion t(cn);
        for (int i = 0; i < 20000; ++i)
            cn.Execute(QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES (?, ?)"), false,
                       {QStringLiteral("X%1").arg(i), QString(500, u'b')});
        t.Confirmar();
    }
    const int bancos = cn.Escalar(QStringLiteral("SELECT count(*) FROM Bancos")).toInt();
    cn.closeConnection();

    for (int espera : {5, 20, 60}) {
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            Tools::CompactarAlSalir();
            _exit(0);
        }
        QThread::msleep(espera);
        kill(hijo, SIGKILL);
        waitpid(hijo, nullptr, 0);
        cn.openConnection(Globals::g.gstrRutaBD);
        EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM Bancos")).toInt(), bancos) << espera;
        EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt(), 1000);
        cn.closeConnection();
    }
    // The next exit clears whatever the killed one left.
    Tools::CompactarAlSalir();
    EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("pagos.mcr")});
    EXPECT_EQ(Oficinas(Globals::g.gstrRutaBD), 1000);
}

// Files the program did not make are never its temporary files: a database named like
// the old fixed temporary name, and a user's file beside the database, both survive.
TEST_F(MantenimientoTest, CompactionNeverTouchesFilesItDidNotMake)
{
    cn.closeConnection();
    const QString bd1 = carpeta + QStringLiteral("bd1.mdb");
    ASSERT_TRUE(QFile::rename(Globals::g.gstrRutaBD, bd1));
    Globals::g.gstrRutaBD = bd1;
    QFile usuario(carpeta + QStringLiteral("bd1temp.mcr"));
    ASSERT_TRUE(usuario.open(QIODevice::WriteOnly));
    usuario.write("del usuario");
    usuario.close();
    // Left by a killed exit: the copy and the engine's journal of it.
    for (const char *n : {"bd1.mdb.tmp-0123abcd", "bd1.mdb.tmp-0123abcd-journal", "bd1.mdb.tmp-4567cdef-journal"}) {
        QFile sobrante(carpeta + QString::fromLatin1(n));
        ASSERT_TRUE(sobrante.open(QIODevice::WriteOnly));
    }
    QFile ajeno(carpeta + QStringLiteral("bd1.mdb.tmp-0123abcd-otro")); // not of that shape
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.close();
    cn.openConnection(bd1);

    Tools::CompactarBD(QString());
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10682));
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt(), 1000);
    cn.closeConnection();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(bd1).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // the owner's only

    Tools::CompactarAlSalir();
    EXPECT_EQ(Ficheros(), QStringList({QStringLiteral("bd1.mcr"), QStringLiteral("bd1.mdb.tmp-0123abcd-otro"),
                                       QStringLiteral("bd1temp.mcr")}));
    ASSERT_TRUE(usuario.open(QIODevice::ReadOnly));
    EXPECT_EQ(usuario.readAll(), QByteArray("del usuario"));
    EXPECT_EQ(Oficinas(carpeta + QStringLiteral("bd1.mcr")), 1000);
}

// A file without the schema's tables (here zero bytes) is never compacted over itself.
TEST_F(MantenimientoTest, EmptyFileIsNeverCompactedOrReplaced)
{
    cn.closeConnection();
    const QString vacia = carpeta + QStringLiteral("vacia.mcr");
    QFile(vacia).open(QIODevice::WriteOnly);
    Globals::g.gstrRutaBD = vacia;
    Tools::CompactarAlSalir();
    EXPECT_EQ(QFileInfo(vacia).size(), 0);
    Tools::CompactarBD(QString());
    Tools::CopiaSeguridadBD();
    EXPECT_EQ(QFileInfo(vacia).size(), 0);
    for (const auto &m : Dobles::Dialogos().mostrados) {
        EXPECT_NE(m.texto, LoadResString(10682));
        EXPECT_NE(m.texto, LoadResString(10825));
    }
    EXPECT_FALSE(QFileInfo::exists(carpeta + QStringLiteral("copia/pagos.mcr")));
    EXPECT_EQ(Ficheros(), QStringList({QStringLiteral("pagos.mcr"), QStringLiteral("vacia.mcr")}));
}

TEST_F(MantenimientoTest, FailedRenameOfTheBackupIsNotFollowedBySuccess)
{
    // The copy's .mcr name is taken by a folder: the last step cannot rename onto it.
    ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("copia/pagos.mcr/dentro")));
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si); // overwrite?
    Tools::CopiaSeguridadBD();
    QStringList textos;
    for (const auto &m : Dobles::Dialogos().mostrados)
        textos << m.texto;
    ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
    EXPECT_NE(textos.last(), LoadResString(10825));
    EXPECT_TRUE(cn.Abierta());
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt(), 1000);
}

// A database reached through a symbolic link is maintained where the link points: the new
// file is written in that file's folder and takes its place, and the link stays a link (a
// replaced link would leave two databases drifting apart). The file put in place keeps
// the permissions and group of the one it replaces: an account the database is shared
// with (here as a group writer) still opens it afterwards.
TEST_F(MantenimientoTest, MaintenanceThroughALinkAndOfA0660Database)
{
    const struct {
        const char *nombre;
        std::function<void()> operacion;
        bool conexionAbierta;
        long exito; // the success text, 0 for none
    } operaciones[] = {
        {"menu compaction", [] { Tools::CompactarBD(QString()); }, true, 10682},
        {"backup", [] { Tools::CopiaSeguridadBD(); }, true, 10825},
        {"exit", [] { Tools::CompactarAlSalir(); }, false, 0},
    };
    cn.closeConnection();
    const bool root = ::geteuid() == 0;
    const QString datos = carpeta + QStringLiteral("datos/");
    const QString enlaces = carpeta + QStringLiteral("enlaces/");
    ASSERT_TRUE(QDir().mkpath(datos));
    ASSERT_TRUE(QDir().mkpath(enlaces));
    const QString real = datos + QStringLiteral("pagos.mcr");
    ASSERT_TRUE(QFile::rename(Globals::g.gstrRutaBD, real));
    // Under an .mdb name, which the exit would otherwise move to its .mcr name.
    const QString enlace = enlaces + QStringLiteral("pagos.mdb");
    ASSERT_EQ(::symlink("../datos/pagos.mcr", QFile::encodeName(enlace).constData()), 0);
    // The other account reaches the folders.
    for (const QString &c : {carpeta, datos, enlaces})
        ::chmod(QFile::encodeName(c).constData(), 0755);
    for (const bool porEnlace : {false, true})
        for (const auto &op : operaciones) {
            SCOPED_TRACE(std::string(op.nombre) + (porEnlace ? " / through a link" : " / the file itself"));
            Globals::g.gstrRutaBD = porEnlace ? enlace : real;
            QFile::remove(carpeta + QStringLiteral("copia/pagos.mcr"));
            Inflar(real);
            ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0660), 0);
            if (root) {
                ASSERT_EQ(::chown(QFile::encodeName(real).constData(), uid_t(-1), 65534), 0);
            }
            const qint64 antes = QFileInfo(real).size();
            if (op.conexionAbierta)
                cn.openConnection(Globals::g.gstrRutaBD);
            Dobles::Reiniciar();
            op.operacion();
            cn.closeConnection();

            EXPECT_EQ(Textos(), op.exito ? QStringList{LoadResString(op.exito)} : QStringList{});
            const struct stat st = Estado(real);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0660u);
            if (root) {
                EXPECT_EQ(st.st_gid, 65534u);
            }
            EXPECT_LT(QFileInfo(real).size(), antes); // the file itself was compacted
            EXPECT_TRUE(QFileInfo(enlace).isSymLink());
            EXPECT_EQ(QFileInfo(enlace).symLinkTarget(), real);
            // No temporary file is left, neither beside the file nor beside the link.
            EXPECT_EQ(QDir(datos).entryList(QDir::Files), QStringList{QStringLiteral("pagos.mcr")});
            EXPECT_EQ(QDir(enlaces).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("pagos.mdb")});
            EXPECT_EQ(Oficinas(Globals::g.gstrRutaBD), 1000);
            if (root) {
                const pid_t hijo = fork();
                ASSERT_GE(hijo, 0);
                if (hijo == 0) {
                    int estado = 3;
                    if (Pausa::Cuenta(65534)) {
                        try {
                            sqlite3 *db = cConexion::AbrirBD(Globals::g.gstrRutaBD, kClave, false, "prueba");
                            estado = cConexion::EnteroBD(db, "SELECT count(*) FROM OficinasQX", "prueba") == 1000 ? 0 : 2;
                            cConexion::CerrarBD(db);
                        } catch (const ErrorApp &) {
                            estado = 1;
                        }
                    }
                    _exit(estado);
                }
                int estado = -1;
                ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
                EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the group's account cannot open it";
            }
        }
}

// A backup copy configured at a symbolic link (either of its names) lands where the link
// points, and the link stays; a copy that replaces an earlier one keeps its permissions,
// a new one is its owner's only.
TEST_F(MantenimientoTest, BackupThroughALinkLandsWhereItPoints)
{
    const struct {
        const char *nombre;
        const char *enlace; // in the copy's folder
        mode_t anterior;    // an earlier copy where the link points, with these permissions; 0: none
        mode_t modo;
        int filas;
    } casos[] = {
        {"link at the configured name, to no file yet", "pagos.mdb", 0, 0600, 1000},
        {"link at the .mcr name, to an earlier copy", "pagos.mcr", 0640, 0640, 0},
    };
    const QString nas = carpeta + QStringLiteral("nas/");
    const QString respaldo = nas + QStringLiteral("respaldo.mcr");
    ASSERT_TRUE(QDir().mkpath(nas));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.closeConnection();
        for (const QString &f : QDir(carpeta + QStringLiteral("copia")).entryList(QDir::Files | QDir::System))
            QFile::remove(carpeta + QStringLiteral("copia/") + f);
        QFile::remove(respaldo);
        const QString enlace = carpeta + QStringLiteral("copia/") + QString::fromLatin1(c.enlace);
        ASSERT_EQ(::symlink("../nas/respaldo.mcr", QFile::encodeName(enlace).constData()), 0);
        if (c.anterior) {
            ASSERT_TRUE(QFile::copy(Globals::g.gstrRutaBD, respaldo));
            ASSERT_EQ(::chmod(QFile::encodeName(respaldo).constData(), c.anterior), 0);
        }
        cn.openConnection(Globals::g.gstrRutaBD);
        if (c.filas == 0)
            cn.Execute(QStringLiteral("DELETE FROM OficinasQX"));
        Dobles::Reiniciar();
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si); // overwrite?
        Tools::CopiaSeguridadBD();
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10825));
        EXPECT_TRUE(cn.Abierta());
        cn.closeConnection();
        EXPECT_TRUE(QFileInfo(enlace).isSymLink());
        EXPECT_EQ(QFileInfo(enlace).symLinkTarget(), respaldo);
        EXPECT_EQ(QDir(carpeta + QStringLiteral("copia")).entryList(QDir::Files | QDir::System),
                  QStringList{QString::fromLatin1(c.enlace)});
        EXPECT_EQ(QDir(nas).entryList(QDir::Files), QStringList{QStringLiteral("respaldo.mcr")});
        EXPECT_EQ(Estado(respaldo).st_mode & 07777, c.modo);
        EXPECT_TRUE(Cifrado(respaldo));
        EXPECT_EQ(Oficinas(respaldo), c.filas);
        EXPECT_EQ(Oficinas(Globals::g.gstrRutaBD), c.filas);
        QFile::remove(enlace);
    }
}

// A disk that fails while the maintenance writes its new file is told in Spanish, as the
// program words it (a full disk with its own text), and the database stays as it was.
TEST_F(MantenimientoTest, AFailingDiskIsToldInSpanishAndLeavesTheDatabase)
{
    const QString lleno = QStringLiteral("No dispone de suficiente espacio en Disco para Compactar la Base de datos \n");
    const QString averia = QStringLiteral("Error de entrada/salida en el disco al compactar la base de datos: la base "
                                          "de datos queda como estaba.\n");
    const struct {
        const char *nombre;
        std::function<void()> operacion;
        bool conexionAbierta;
        int fallo;
        QString texto;
    } casos[] = {
        {"menu compaction, full disk", [] { Tools::CompactarBD(QString()); }, true, SQLITE_FULL,
         lleno + QStringLiteral("Libere espacio y vuelva a intentarlo.")},
        {"menu compaction, failing disk", [] { Tools::CompactarBD(QString()); }, true, SQLITE_IOERR_FSYNC,
         averia + QStringLiteral("Compruebe el disco y vuelva a intentarlo.")},
        {"backup, full disk", [] { Tools::CopiaSeguridadBD(); }, true, SQLITE_FULL,
         QStringLiteral("No dispone de suficiente espacio en Disco para realizar la copia de seguridad \n"
                        "Libere espacio y vuelva a intentarlo.")},
        {"backup, failing disk", [] { Tools::CopiaSeguridadBD(); }, true, SQLITE_IOERR_FSYNC,
         QStringLiteral("Error de entrada/salida en el disco al realizar la copia de seguridad: no se ha hecho la "
                        "copia y la base de datos queda como estaba.\nCompruebe el disco y vuelva a intentarlo.")},
        {"exit, full disk", [] { Tools::CompactarAlSalir(); }, false, SQLITE_FULL,
         lleno + QStringLiteral("Libere espacio y proceda a su compactación desde el menú de la pantalla principal.")},
        {"exit, failing disk", [] { Tools::CompactarAlSalir(); }, false, SQLITE_IOERR_FSYNC,
         averia + QStringLiteral("Compruebe el disco y proceda a su compactación desde el menú de la pantalla "
                                 "principal.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.closeConnection();
        const QByteArray antes = Bytes(Globals::g.gstrRutaBD);
        // In a process of its own: the engine may keep what a failed write left (a lock on
        // the copy's inode) until its process ends, and a later file could meet it. The
        // child opens the database itself: a share the parent still held would make the
        // maintenance find the database in use.
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            Dobles::Reiniciar();
            if (c.conexionAbierta)
                cn.openConnection(Globals::g.gstrRutaBD);
            {
                // Only the new file fails: the database is read as usual.
                DiscoAveriado disco(".tmp-", c.fallo);
                c.operacion();
            }
            const QByteArray textos = Textos().join(u'|').toUtf8();
            const bool abierta = cn.Abierta();
            cn.closeConnection();
            const bool ok = ::write(tubo[1], textos.constData(), size_t(textos.size())) == textos.size();
            _exit(ok && abierta == c.conexionAbierta ? 0 : 1);
        }
        ::close(tubo[1]);
        cn.closeConnection();
        QByteArray leidos;
        char bloque[4096];
        for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;)
            leidos.append(bloque, n);
        ::close(tubo[0]);
        int estado = -1;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "connection left as it was not";
        EXPECT_EQ(QString::fromUtf8(leidos), c.texto);
        EXPECT_EQ(Bytes(Globals::g.gstrRutaBD), antes);
        EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("pagos.mcr")});
        EXPECT_EQ(Ficheros(QStringLiteral("copia")), QStringList{});
    }
}

} // namespace

namespace {

// Another process of the program on the same database, with a connection of its own:
// with enTransaccion it has begun a write (its first row in) and commits after the
// maintenance; without, it only has the database open and writes afterwards. It tells
// that it is ready through listo, waits for seguir, and exits 0 only when both its rows
// were taken without an error.
pid_t OtroProceso(const QString &ruta, bool enTransaccion, int listo, int seguir)
{
    const pid_t hijo = fork();
    if (hijo != 0)
        return hijo;
    int estado = 1;
    try {
        cConexion &cn = gConexion();
        cn.openConnection(ruta);
        const QString ins = QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES (?, 'del otro')");
        if (enTransaccion) {
            cn.BeginTrans();
            cn.Execute(ins, false, {QStringLiteral("H1")});
        }
        char c = 'x';
        if (::write(listo, &c, 1) == 1 && ::read(seguir, &c, 1) == 1) {
            if (!enTransaccion)
                cn.Execute(ins, false, {QStringLiteral("H1")});
            cn.Execute(ins, false, {QStringLiteral("H2")});
            if (enTransaccion)
                cn.CommitTrans();
            cn.closeConnection();
            estado = 0;
        }
    } catch (...) {
    }
    _exit(estado);
}

int ContarBancosDelOtro(const QString &ruta)
{
    sqlite3 *db = cConexion::AbrirBD(ruta, kClave, false, "prueba");
    const qint64 n = cConexion::EnteroBD(db, "SELECT count(*) FROM Bancos WHERE Codigo IN ('H1', 'H2')", "prueba");
    cConexion::CerrarBD(db);
    return int(n);
}

} // namespace

// The maintenance replaces the database file: never while another process has it open.
// That process's rows end in the database, and the run is refused with the busy text (at
// the exit, silently).
TEST_F(MantenimientoTest, MaintenanceLeavesADatabaseThatAnotherProcessHasOpen)
{
    const struct {
        const char *nombre;
        std::function<void()> operacion;
        bool conexionAbierta;
        bool avisa;
    } casos[] = {
        {"menu compaction", [] { Tools::CompactarBD(QString()); }, true, true},
        {"backup", [] { Tools::CopiaSeguridadBD(); }, true, true},
        {"exit", [] { Tools::CompactarAlSalir(); }, false, false},
    };
    const QString ruta = Globals::g.gstrRutaBD;
    for (const auto &c : casos)
        for (const bool enTransaccion : {true, false}) {
            SCOPED_TRACE(std::string(c.nombre) + (enTransaccion ? " / open write" : " / only open"));
            cn.closeConnection();
            ASSERT_EQ(ContarBancosDelOtro(ruta), 0);
            int listo[2], seguir[2];
            ASSERT_EQ(::pipe(listo), 0);
            ASSERT_EQ(::pipe(seguir), 0);
            const pid_t hijo = OtroProceso(ruta, enTransaccion, listo[1], seguir[0]);
            ASSERT_GT(hijo, 0);
            char ch = 0;
            ASSERT_EQ(::read(listo[0], &ch, 1), 1);
            if (c.conexionAbierta)
                cn.openConnection(ruta);
            Dobles::Reiniciar();
            c.operacion();
            ::write(seguir[1], "x", 1);
            int estado = -1;
            ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
            for (int fd : {listo[0], listo[1], seguir[0], seguir[1]})
                ::close(fd);
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);

            QStringList textos;
            for (const auto &m : Dobles::Dialogos().mostrados)
                textos << m.texto;
            EXPECT_EQ(textos, c.avisa ? QStringList{QStringLiteral("No se pudo realizar la operación.\nLa BBDD se "
                                                                   "encuentra abierta por otro usuario.")}
                                      : QStringList{});
            EXPECT_EQ(cn.Abierta(), c.conexionAbierta);
            cn.closeConnection();
            EXPECT_FALSE(QFileInfo::exists(carpeta + QStringLiteral("copia/pagos.mcr")));
            EXPECT_EQ(ContarBancosDelOtro(ruta), 2);
            sqlite3 *db = cConexion::AbrirBD(ruta, kClave, false, "prueba");
            cConexion::EjecutarScript(db, QStringLiteral("DELETE FROM Bancos WHERE Codigo IN ('H1', 'H2');"), "prueba");
            cConexion::CerrarBD(db);
        }
    // With the other process gone, the same runs go through.
    Tools::CompactarAlSalir();
    EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("pagos.mcr")});
    cn.openConnection(ruta);
    Dobles::Reiniciar();
    Tools::CompactarBD(QString());
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10682));
}

// While a maintenance has the database to itself, another process's open waits for it and
// then fails in Spanish; the maintenance's own process opens it freely.
TEST_F(MantenimientoTest, AnOpenDuringAMaintenanceWaitsThenFailsInSpanish)
{
    cn.closeConnection();
    const QString ruta = Globals::g.gstrRutaBD;
    {
        BDExclusiva sola(ruta, "prueba");
        sqlite3 *propia = cConexion::AbrirBD(ruta, kClave, false, "prueba");
        cConexion::CerrarBD(propia);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // A process of its own, not a share of its parent's.
            int estado = 3;
            QElapsedTimer reloj;
            reloj.start();
            try {
                gConexion().openConnection(ruta);
            } catch (const ErrorApp &e) {
                const bool espero = reloj.elapsed() >= 1000;
                estado = e.numero == 3356 && e.descripcion == TextoBDEnUso() && espero ? 0 : 2;
            }
            _exit(estado);
        }
        int estado = -1;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        EXPECT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 0);
        // Another handle of this process is as much in the way.
        try {
            BDExclusiva otra(ruta, "prueba");
            ADD_FAILURE() << "taken twice";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 3356);
        }
    }
    cn.openConnection(ruta);
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt(), 1000);
}

// An interrupted backup's partial copy (and its journal) is private while it stands, and
// the next backup removes it.
TEST_F(MantenimientoTest, TheNextBackupRemovesAnInterruptedOnesCopy)
{
    const QString copia = Globals::g.gstrRutaCopiaBD;
    for (const char *n : {".tmp-0123abcd", ".tmp-0123abcd-journal"}) {
        QFile f(copia + QString::fromLatin1(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("parcial");
    }
    // The engine is told how to sync the copy's folder just before it writes the copy.
    QList<mode_t> modos;
    cConexion::FijarVolcadoCarpeta([&](const QString &f) {
        if (QDir(f) == QDir(carpeta + QStringLiteral("copia")))
            for (const QString &n : QDir(f).entryList({QStringLiteral("pagos.mdb.tmp-*")}, QDir::Files)) {
                struct stat st {};
                if (::stat(QFile::encodeName(f + u'/' + n).constData(), &st) == 0)
                    modos << (st.st_mode & 0777);
            }
        return 0;
    });
    Tools::CopiaSeguridadBD();
    cConexion::FijarVolcadoCarpeta({});
    EXPECT_EQ(modos, QList<mode_t>{0600}); // only the new copy: the leftovers were gone before
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, LoadResString(10825));
    EXPECT_EQ(Ficheros(QStringLiteral("copia")), QStringList{QStringLiteral("pagos.mcr")});
    EXPECT_EQ(QDir(carpeta + QStringLiteral("copia")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("pagos.mcr")});
    EXPECT_EQ(Oficinas(carpeta + QStringLiteral("copia/pagos.mcr")), 1000);
}

namespace {

// Runs paso in a child process after preparar, which may change the child's account,
// mounts or capabilities (false: it cannot here), and gives the texts the child was shown
// (nothing when preparar could not).
std::optional<QStringList> EnHijo(const std::function<bool()> &preparar, const std::function<void()> &paso)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return std::nullopt;
    const pid_t hijo = fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        Dobles::Reiniciar();
        if (!preparar())
            _exit(77);
        paso();
        gConexion().closeConnection();
        QStringList textos;
        for (const auto &m : Dobles::Dialogos().mostrados)
            textos << m.texto;
        const QByteArray b = textos.join(QChar(0x1f)).toUtf8();
        _exit(::write(tubo[1], b.constData(), size_t(b.size())) == b.size() ? 0 : 1);
    }
    ::close(tubo[1]);
    QByteArray leidos;
    char bloque[4096];
    for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;)
        leidos.append(bloque, n);
    ::close(tubo[0]);
    int estado = -1;
    ::waitpid(hijo, &estado, 0);
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 77)
        return std::nullopt;
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the child failed";
    return leidos.isEmpty() ? QStringList{} : QString::fromUtf8(leidos).split(QChar(0x1f));
}

// In a child: its folder carpeta is a read-only mount, for it alone.
bool MontarSoloLectura(const QString &carpeta)
{
    const QByteArray c = QFile::encodeName(carpeta);
    return ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(c.constData(), c.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, c.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// In a child: root's override of file permissions is gone for good.
bool SinOverride()
{
    static SinPrivilegio sin((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    return true;
}

// An access ACL as the kernel stores it: owner rw, the account 65534 r, group none, mask r,
// others none.
QByteArray AclConLectorNombrado()
{
    QByteArray b;
    const auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    };
    const auto entrada = [&](quint16 etiqueta, quint16 permiso, quint32 id) {
        b.append(char(etiqueta & 0xff)).append(char(etiqueta >> 8));
        b.append(char(permiso & 0xff)).append(char(permiso >> 8));
        u32(id);
    };
    u32(2);
    entrada(0x01, 6, 0xffffffff); // owner
    entrada(0x02, 4, 65534);      // the named account
    entrada(0x04, 0, 0xffffffff); // group
    entrada(0x10, 4, 0xffffffff); // mask
    entrada(0x20, 0, 0xffffffff); // others
    return b;
}

QByteArray Acl(const QString &ruta)
{
    QByteArray b(256, '\0');
    const ssize_t n = ::getxattr(QFile::encodeName(ruta).constData(), "system.posix_acl_access", b.data(), size_t(b.size()));
    return n < 0 ? QByteArray() : b.left(n);
}

} // namespace

// A maintenance this account may not do is refused with its real reason, before anything
// is written: the database keeps its bytes, owner and names, and no copy is left. The exit
// leaves quietly what the account cannot mend; a second hard link it tells, as the menu does.
TEST_F(MantenimientoTest, MaintenanceItMayNotDoIsRefusedWithItsReason)
{
    const QString bd = Globals::g.gstrRutaBD;
    const QString otro = carpeta + QStringLiteral("otro.mcr");
    const QString uso = carpeta + QStringLiteral(".pagos.mcr-uso");
    const QString soloLectura = QStringLiteral("La base de datos ") + bd +
                                QStringLiteral(" está en un disco de solo lectura: no se puede compactar ni copiar.\n"
                                               "Hágalo con el disco montado para escritura.");
    const QString enlaceDuro = QStringLiteral("El fichero de la base de datos ") + bd +
                               QStringLiteral(" tiene otro nombre (un enlace duro), ") + otro +
                               QStringLiteral(": compactarlo o copiarlo haría de los dos nombres dos bases de datos "
                                              "distintas, y no se ha hecho.\nDeje al fichero un solo nombre (borre ") +
                               otro + QStringLiteral(", o haga de él un enlace simbólico) y vuelva a intentarlo.");
    const QString enlaceDuroSalida =
        QStringLiteral("El fichero de la base de datos ") + bd + QStringLiteral(" tiene otro nombre (un enlace duro), ") +
        otro +
        QStringLiteral(": compactarlo haría de los dos nombres dos bases de datos distintas, y no se ha compactado al "
                       "salir; sus datos quedan guardados.\nLa próxima vez que abra el programa, deje al fichero un "
                       "solo nombre (borre ") +
        otro +
        QStringLiteral(", o haga de él un enlace simbólico) y compacte la base de datos desde el menú de la pantalla "
                       "principal.");
    const QString carpetaCerrada = QStringLiteral("Su cuenta no puede crear ficheros en la carpeta de la base de datos ") +
                                   bd +
                                   QStringLiteral(", y el fichero nuevo se escribe allí: no se puede compactar ni "
                                                  "copiar.\nHágalo con una cuenta que pueda escribir en esa carpeta.");
    const QString lector = QStringLiteral("Su cuenta no puede escribir en la base de datos ") + bd +
                           QStringLiteral(": solo una cuenta que pueda escribir en ella puede compactarla o hacer su "
                                          "copia de seguridad.");
    const QString ajena = QStringLiteral("La base de datos ") + bd +
                          QStringLiteral(" es de otra cuenta (root): solo su dueño puede compactarla o hacer su copia "
                                         "de seguridad, para que siga siendo suya.");
    const QString bloqueo = QStringLiteral("Su cuenta solo puede leer el fichero de bloqueo ") + uso +
                            QStringLiteral(" de la base de datos, y sin escribirlo no puede tenerla en exclusiva: no se "
                                           "puede compactar ni copiar.\nPida a la cuenta 4322, dueña de ese fichero, "
                                           "que abra el programa una vez (le dará permiso de escritura) o que le dé ese "
                                           "permiso.");
    const auto chmod = [](const QString &r, mode_t m) { return ::chmod(QFile::encodeName(r).constData(), m) == 0; };
    const auto cuentaDelGrupo = [&](mode_t modo) {
        return [&, modo] {
            // The folder is the group's to write; the database the group's to read (or write).
            return ::geteuid() == 0 && ::chown(QFile::encodeName(carpeta).constData(), 0, 65534) == 0 &&
                   chmod(carpeta, 0770) && ::chown(QFile::encodeName(bd).constData(), 0, 65534) == 0 &&
                   chmod(bd, modo) && Pausa::Cuenta(65534);
        };
    };
    // The database's owner, whose lock file another account (4322) made and left it only to
    // read: neither root nor that file's owner, it cannot mend it.
    const auto bloqueoAjeno = [&] {
        QFile(uso).open(QIODevice::WriteOnly);
        return ::geteuid() == 0 && ::chown(QFile::encodeName(carpeta).constData(), 65534, 65534) == 0 &&
               ::chown(QFile::encodeName(bd).constData(), 65534, 65534) == 0 &&
               ::chown(QFile::encodeName(uso).constData(), 4322, 4322) == 0 && chmod(uso, 0444) &&
               Pausa::Cuenta(65534);
    };
    const struct {
        const char *nombre;
        std::function<bool()> preparar; // in the child
        QString menu;                   // what the menu's compaction and backup say
        QString salida;                 // what the exit says, if anything
        mode_t modo;                    // the database's mode after
        uid_t dueno = ::geteuid();      // the database's owner after
    } casos[] = {
        {"a second hard link", [&] { return ::link(QFile::encodeName(bd), QFile::encodeName(otro)) == 0; },
         enlaceDuro, enlaceDuroSalida, 0600},
        {"a read-only mount", [&] { return MontarSoloLectura(dir.path()); }, soloLectura, {}, 0600},
        {"a folder closed to the account", [&] { return chmod(carpeta, 0500) && SinOverride(); }, carpetaCerrada, {},
         0600},
        {"a lock file the account can only read", bloqueoAjeno, bloqueo, bloqueo, 0600, 65534},
        {"a 0444 database", [&] { return chmod(bd, 0444) && SinOverride(); }, lector, {}, 0444},
        {"a reader of the group that may write the folder", cuentaDelGrupo(0640), lector, {}, 0640},
        {"a writer of the group, not its owner", cuentaDelGrupo(0660), ajena, {}, 0660},
    };
    const struct {
        const char *nombre;
        std::function<void()> operacion;
        bool conexionAbierta;
    } operaciones[] = {
        {"menu compaction", [] { Tools::CompactarBD(QString()); }, true},
        {"backup", [] { Tools::CopiaSeguridadBD(); }, true},
        {"exit", [] { Tools::CompactarAlSalir(); }, false},
    };
    for (const auto &c : casos)
        for (const auto &op : operaciones) {
            SCOPED_TRACE(std::string(c.nombre) + " / " + op.nombre);
            cn.closeConnection();
            const QByteArray antes = Bytes(bd);
            const auto textos = EnHijo(c.preparar, [&] {
                if (op.conexionAbierta)
                    gConexion().openConnection(bd);
                op.operacion();
            });
            const struct stat st = Estado(bd);
            const bool enlazada = st.st_nlink == 2 && st.st_ino == Estado(otro).st_ino;
            QFile::remove(otro);
            chmod(carpeta, 0700);
            ::chown(QFile::encodeName(carpeta).constData(), ::geteuid(), ::getegid());
            chmod(uso, 0600);
            ::chown(QFile::encodeName(uso).constData(), ::geteuid(), ::getegid());
            if (!textos)
                continue; // needs root
            if (op.conexionAbierta)
                EXPECT_EQ(textos->value(0), c.menu);
            else
                EXPECT_EQ(*textos, c.salida.isEmpty() ? QStringList{} : QStringList{c.salida});
            EXPECT_EQ(Bytes(bd), antes);
            EXPECT_EQ(st.st_uid, c.dueno);
            EXPECT_EQ(st.st_mode & 07777, c.modo);
            if (QLatin1String(c.nombre) == QLatin1String("a second hard link")) {
                EXPECT_TRUE(enlazada) << "the two names are two files now";
            }
            chmod(bd, 0600);
            ::chown(QFile::encodeName(bd).constData(), ::geteuid(), ::getegid());
            EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("pagos.mcr")});
            EXPECT_EQ(Ficheros(QStringLiteral("copia")), QStringList{});
            EXPECT_EQ(Oficinas(bd), 1000);
        }
}

// Root's maintenance of a user's database leaves it the user's, and the backup copy too;
// an ACL entry on the file stays on the new file, as its mode and group do.
TEST_F(MantenimientoTest, MaintenanceKeepsTheOwnerAndTheAcl)
{
    const struct {
        const char *nombre;
        std::function<void()> operacion;
        bool conexionAbierta;
        long exito;
    } operaciones[] = {
        {"menu compaction", [] { Tools::CompactarBD(QString()); }, true, 10682},
        {"repair", [] { Tools::CompactarBD(QStringLiteral("R")); }, true, 10683},
        {"backup", [] { Tools::CopiaSeguridadBD(); }, true, 10825},
        {"exit", [] { Tools::CompactarAlSalir(); }, false, 0},
    };
    const struct {
        const char *nombre;
        bool soloRoot;
        uid_t dueno; // the database's owner; -1: the test's account
        bool acl;
    } casos[] = {
        {"an ACL entry on the file", false, uid_t(-1), true},
        {"root on a user's database", true, 65534, false},
        {"root on a user's database with an ACL entry", true, 65534, true},
    };
    const QString bd = Globals::g.gstrRutaBD;
    const QString copia = carpeta + QStringLiteral("copia/pagos.mcr");
    const QString uso = carpeta + QStringLiteral(".pagos.mcr-uso");
    for (const auto &c : casos)
        for (const auto &op : operaciones) {
            SCOPED_TRACE(std::string(c.nombre) + " / " + op.nombre);
            if (c.soloRoot && ::geteuid() != 0)
                GTEST_SKIP() << "needs root";
            cn.closeConnection();
            QFile::remove(copia);
            QFile::remove(uso);
            const uid_t dueno = c.dueno == uid_t(-1) ? ::geteuid() : c.dueno;
            ASSERT_EQ(::chmod(QFile::encodeName(bd).constData(), 0640), 0);
            if (c.dueno != uid_t(-1)) {
                ASSERT_EQ(::chown(QFile::encodeName(bd).constData(), c.dueno, c.dueno), 0);
            }
            if (c.acl) {
                const QByteArray acl = AclConLectorNombrado();
                if (::setxattr(QFile::encodeName(bd).constData(), "system.posix_acl_access", acl.constData(),
                               size_t(acl.size()), 0) != 0 &&
                    errno == ENOTSUP)
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACL";
                ASSERT_EQ(Acl(bd), acl);
            }
            const QByteArray acl = Acl(bd);
            Inflar(bd);
            const qint64 antes = QFileInfo(bd).size();
            if (op.conexionAbierta)
                cn.openConnection(bd);
            Dobles::Reiniciar();
            op.operacion();
            cn.closeConnection();
            EXPECT_EQ(Textos(), op.exito ? QStringList{LoadResString(op.exito)} : QStringList{});
            EXPECT_LT(QFileInfo(bd).size(), antes);
            const struct stat st = Estado(bd);
            EXPECT_EQ(st.st_uid, dueno);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(Acl(bd), acl);
            if (c.acl) {
                EXPECT_EQ(Acl(bd), AclConLectorNombrado());
            }
            // The user's later maintenance can take the lock file root made.
            EXPECT_EQ(Estado(uso).st_uid, dueno);
            if (QFileInfo::exists(copia)) {
                EXPECT_EQ(Estado(copia).st_uid, dueno);
            }
            EXPECT_EQ(Oficinas(bd), 1000);
            ::chown(QFile::encodeName(bd).constData(), ::geteuid(), ::getegid());
            ::removexattr(QFile::encodeName(bd).constData(), "system.posix_acl_access");
            ::chmod(QFile::encodeName(bd).constData(), 0600);
        }
}

// A read-only database of the previous schema cannot be brought up to date: it is not read
// half ready, and the user is told who can make it ready; once that account has opened it,
// it opens for reading too.
TEST_F(MantenimientoTest, AReadOnlyDatabaseOfThePreviousSchemaSaysWhoMustOpenIt)
{
    const QString bd = Globals::g.gstrRutaBD;
    const QString texto = QStringLiteral("La base de datos ") + bd +
                          QStringLiteral(" es de una versión anterior de Lirvane y hay que ponerla al día, pero no se "
                                         "puede escribir en ella (el fichero, el disco o su cuenta solo permiten "
                                         "leerla). No se ha modificado.\nÁbrala una vez con una cuenta que pueda "
                                         "escribir en ella, en un disco que lo permita; después también podrá abrirse "
                                         "solo para leer.");
    const auto chmod = [](const QString &r, mode_t m) { return ::chmod(QFile::encodeName(r).constData(), m) == 0; };
    const struct {
        const char *nombre;
        std::function<bool()> preparar; // in the child
    } casos[] = {
        {"a 0444 file", [&] { return chmod(bd, 0444) && SinOverride(); }},
        {"a read-only mount", [&] { return MontarSoloLectura(dir.path()); }},
        {"a reader of a 0644 file",
         [&] { return ::geteuid() == 0 && chmod(carpeta, 0755) && chmod(bd, 0644) && Pausa::Cuenta(65534); }},
    };
    const auto abrir = [&] {
        try {
            gConexion().openConnection(bd);
            const int n = gConexion().Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt();
            Dlg::MsgBox(QStringLiteral("abierta con %1").arg(n));
        } catch (const ErrorApp &e) {
            Dlg::MsgBox(QStringLiteral("%1 %2").arg(e.numero).arg(e.descripcion));
        }
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.closeConnection();
        FijarVersion(bd, PlantillaBD::kVersionEsquema - 1);
        const QByteArray antes = Bytes(bd);
        const auto textos = EnHijo(c.preparar, abrir);
        if (textos) {
            EXPECT_EQ(*textos, QStringList{QStringLiteral("3008 ") + texto});
            EXPECT_EQ(Bytes(bd), antes);
        }
        // The owner opens it once; then the same reader opens it.
        chmod(bd, 0600);
        EXPECT_EQ(Oficinas(bd), 1000);
        if (textos) {
            EXPECT_EQ(EnHijo(c.preparar, abrir), QStringList{QStringLiteral("abierta con 1000")});
        }
        chmod(bd, 0600);
        chmod(carpeta, 0700);
    }
}

// The exit removes what an interrupted backup left where the copy's link points, and the
// first placement puts the database where its configured name, a link to no file yet,
// points.
TEST_F(MantenimientoTest, LinksAreFollowedByTheExitsCleanUpAndTheFirstPlacement)
{
    cn.closeConnection();
    const QString nas = carpeta + QStringLiteral("nas/");
    ASSERT_TRUE(QDir().mkpath(nas));
    ASSERT_EQ(::symlink("../nas/respaldo.mcr", QFile::encodeName(Globals::g.gstrRutaCopiaBD).constData()), 0);
    for (const char *n : {"respaldo.mcr.tmp-0123abcd", "respaldo.mcr.tmp-0123abcd-journal"}) {
        QFile f(nas + QString::fromLatin1(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("parcial");
    }
    Tools::CompactarAlSalir();
    EXPECT_EQ(QDir(nas).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_EQ(Oficinas(Globals::g.gstrRutaBD), 1000);

    const QString enlaces = carpeta + QStringLiteral("enlaces/");
    const QString datos = carpeta + QStringLiteral("datos/");
    ASSERT_TRUE(QDir().mkpath(enlaces));
    ASSERT_TRUE(QDir().mkpath(datos));
    PlantillaBD::Construir(enlaces + QStringLiteral("inicio.mcr"), kClave);
    Globals::g.gstrRutaBD = enlaces + QStringLiteral("nueva.mdb");
    ASSERT_EQ(::symlink("../datos/nueva.mcr", QFile::encodeName(Globals::g.gstrRutaBD).constData()), 0);
    Dobles::Reiniciar();
    Password::FijarCosteMinimo(true);
    Tools::PrepararBDInicial();
    Password::FijarCosteMinimo(false);
    EXPECT_EQ(Textos(), QStringList{});
    EXPECT_EQ(QDir(enlaces).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{QStringLiteral("nueva.mdb")});
    EXPECT_TRUE(QFileInfo(Globals::g.gstrRutaBD).isSymLink());
    EXPECT_EQ(QDir(datos).entryList(QDir::Files), QStringList{QStringLiteral("nueva.mcr")});
    EXPECT_EQ(Version(Globals::g.gstrRutaBD), 10);
}

// In a group folder with the sticky bit, a member's backup over another account's earlier
// copy is refused before it writes anything, with that reason.
TEST_F(MantenimientoTest, ABackupOverAnotherAccountsCopyInAStickyFolderIsToldTruly)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    cn.closeConnection();
    const QString bd = Globals::g.gstrRutaBD;
    const QString copias = carpeta + QStringLiteral("copia");
    const QString anterior = copias + QStringLiteral("/pagos.mcr");
    ASSERT_TRUE(QFile::copy(bd, anterior)); // root's
    // The member's own database, in a folder of its own; the copies' folder is the group's.
    ASSERT_EQ(::chown(QFile::encodeName(carpeta).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chown(QFile::encodeName(bd).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chown(QFile::encodeName(copias).constData(), 0, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(copias).constData(), 01770), 0);
    QFile::remove(carpeta + QStringLiteral(".pagos.mcr-uso"));
    const auto textos = EnHijo([] { return Pausa::Cuenta(65534); },
                               [&] {
                                   Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si); // overwrite?
                                   gConexion().openConnection(bd);
                                   Tools::CopiaSeguridadBD();
                               });
    ASSERT_TRUE(textos);
    EXPECT_EQ(textos->value(1), QStringLiteral("La copia de seguridad anterior ") + anterior +
                                    QStringLiteral(" es de otra cuenta, y su carpeta solo deja reemplazar un fichero a "
                                                   "su dueño: no se ha hecho la copia.\nPida a esa cuenta que la "
                                                   "retire, o configure otra ruta para la copia."));
    EXPECT_EQ(Ficheros(QStringLiteral("copia")), QStringList{QStringLiteral("pagos.mcr")});
    EXPECT_EQ(Estado(anterior).st_uid, 0u);
    ::chown(QFile::encodeName(carpeta).constData(), 0, 0);
    ::chown(QFile::encodeName(bd).constData(), 0, 0);
    EXPECT_EQ(Oficinas(anterior), 1000);
}

namespace {

// Two accounts that share a database: its owner and a colleague, each with a personal
// group of its own number and both members of kGrupoComun.
constexpr uid_t kDueno = 65534;
constexpr uid_t kColega = 4322;
constexpr gid_t kGrupoComun = 4321;

// In a child: becomes the account uid (its personal group, and kGrupoComun besides).
bool Ser(uid_t uid)
{
    ::umask(022);
    const gid_t grupos[] = {kGrupoComun};
    return ::setgroups(1, grupos) == 0 && ::setgid(gid_t(uid)) == 0 && ::setuid(uid) == 0;
}

// An access ACL as the kernel stores it, from its entries (tag, permission, id) in order.
QByteArray AclDe(std::initializer_list<std::array<quint32, 3>> entradas)
{
    QByteArray b;
    const auto poner = [&](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    };
    poner(2, 4);
    for (const auto &e : entradas) {
        poner(e[0], 2);
        poner(e[1], 2);
        poner(e[2], 4);
    }
    return b;
}
constexpr quint32 kSinId = 0xffffffff;

bool PonerAcl(const QString &ruta, const QByteArray &acl)
{
    return ::setxattr(QFile::encodeName(ruta).constData(), "system.posix_acl_access", acl.constData(),
                      size_t(acl.size()), 0) == 0;
}

// How the owner shares its database's folder and file with the colleague.
enum class Reparto { Grupo, AclCuenta, AclGrupo };

// Prepares carpeta and its database bd (a copy of modelo) shared so; false where the file
// system keeps no ACL.
bool Compartir(Reparto r, const QString &carpeta, const QString &bd)
{
    const QByteArray c = QFile::encodeName(carpeta), f = QFile::encodeName(bd);
    if (r == Reparto::Grupo) {
        // Group writers, in a folder without the setgid bit.
        return ::chown(c.constData(), kDueno, kGrupoComun) == 0 && ::chmod(c.constData(), 0770) == 0 &&
               ::chown(f.constData(), kDueno, kGrupoComun) == 0 && ::chmod(f.constData(), 0660) == 0;
    }
    if (::chown(c.constData(), kDueno, kDueno) != 0 || ::chmod(c.constData(), 0700) != 0 ||
        ::chown(f.constData(), kDueno, kDueno) != 0 || ::chmod(f.constData(), 0600) != 0)
        return false;
    // The named entry in its place: a named account after the owner, a named group after
    // the owning group.
    const auto acl = [&](quint32 permiso) {
        return r == Reparto::AclCuenta
                   ? AclDe({{0x01, permiso, kSinId}, {0x02, permiso, kColega}, {0x04, 0, kSinId},
                            {0x10, permiso, kSinId}, {0x20, 0, kSinId}})
                   : AclDe({{0x01, permiso, kSinId}, {0x04, 0, kSinId}, {0x08, permiso, kGrupoComun},
                            {0x10, permiso, kSinId}, {0x20, 0, kSinId}});
    };
    return PonerAcl(carpeta, acl(7)) && PonerAcl(bd, acl(6));
}

// A child that runs as the account uid: paso gets it and a pipe for its texts. It ends 0
// when paso returns true.
struct Cuenta {
    int tubo[2] = {-1, -1};
    std::optional<Pausa::Hijo> hijo;
    Cuenta(uid_t uid, const std::function<bool(Pausa::Hijo &)> &paso)
    {
        if (::pipe(tubo) != 0)
            return;
        hijo.emplace([&, uid](Pausa::Hijo &h) {
            ::close(tubo[0]);
            Dobles::Reiniciar();
            const bool bien = Ser(uid) && paso(h);
            gConexion().closeConnection();
            const QByteArray b = Textos().join(QChar(0x1f)).toUtf8();
            const bool escrito = ::write(tubo[1], b.constData(), size_t(b.size())) == b.size();
            ::_exit(bien && escrito ? 0 : 1);
        });
        ::close(tubo[1]);
    }
    ~Cuenta()
    {
        if (tubo[0] >= 0)
            ::close(tubo[0]);
    }
    static QStringList Textos()
    {
        QStringList t;
        for (const auto &m : Dobles::Dialogos().mostrados)
            t << m.texto;
        return t;
    }
    // Waits for the end: the texts the child was shown, or nothing when it failed.
    std::optional<QStringList> Final()
    {
        QByteArray leidos;
        char bloque[4096];
        for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;)
            leidos.append(bloque, n);
        const int estado = hijo->Final();
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
            return std::nullopt;
        return leidos.isEmpty() ? QStringList{} : QString::fromUtf8(leidos).split(QChar(0x1f));
    }
};

// The colleague's save of one bank row on its open connection.
bool GuardarFila(const QString &codigo)
{
    try {
        gConexion().Execute(QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES (?, 'del colega')"), false,
                            {codigo});
        return true;
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(QStringLiteral("%1 %2").arg(e.numero).arg(e.descripcion));
        return false;
    }
}

} // namespace

// A colleague the database is shared with (through its group, in a folder without the
// setgid bit, or through an ACL entry) takes its share of the lock file whoever made it: the
// owner's maintenance beside its saves is refused as in use (the exit's silently), and no
// stored row is lost, whichever of the two opened first. A lock file an earlier version
// left, with the maker's own group only, is mended by its owner's open.
TEST_F(MantenimientoTest, AColleagueSharingTheDatabaseKeepsItsRowsBesideTheOwnersMaintenance)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const struct {
        const char *nombre;
        Reparto reparto;
    } repartos[] = {
        {"group writers, no setgid folder", Reparto::Grupo},
        {"an ACL entry for the colleague", Reparto::AclCuenta},
        {"an ACL entry for a group", Reparto::AclGrupo},
    };
    enum class Orden { DuenoPrimero, ColegaPrimero, BloqueoAnterior };
    const struct {
        const char *nombre;
        Orden orden;
    } ordenes[] = {
        {"the owner opens first", Orden::DuenoPrimero},
        {"the colleague opens first", Orden::ColegaPrimero},
        {"the owner opens first, over an earlier version's lock file", Orden::BloqueoAnterior},
    };
    const struct {
        const char *nombre;
        std::function<void()> operacion;
        bool avisa;
    } operaciones[] = {
        {"menu compaction", [] { Tools::CompactarBD(QString()); }, true},
        {"backup", [] { Tools::CopiaSeguridadBD(); }, true},
        {"exit", [] {
             gConexion().closeConnection();
             Tools::CompactarAlSalir();
         }, false},
    };
    cn.closeConnection();
    const QString compartida = carpeta + QStringLiteral("compartida");
    const QString bd = compartida + QStringLiteral("/pagos.mcr");
    const QString uso = compartida + QStringLiteral("/.pagos.mcr-uso");
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("copia")));
    ASSERT_EQ(::chown(QFile::encodeName(carpeta + QStringLiteral("copia")).constData(), kDueno, kDueno), 0);
    const QString modelo = Globals::g.gstrRutaBD;
    Globals::g.gstrRutaBD = bd;
    for (const auto &r : repartos)
        for (const auto &o : ordenes)
            for (const auto &op : operaciones) {
                SCOPED_TRACE(std::string(r.nombre) + " / " + o.nombre + " / " + op.nombre);
                QDir(compartida).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(compartida));
                ASSERT_TRUE(QFile::copy(modelo, bd));
                if (!Compartir(r.reparto, compartida, bd)) {
                    ASSERT_TRUE(r.reparto != Reparto::Grupo && errno == ENOTSUP) << errno;
                    std::cout << "[  SKIPPED ] the temporary folder's file system keeps no ACL\n";
                    break;
                }
                if (o.orden == Orden::BloqueoAnterior) {
                    // As an earlier version left it: the owner's, with its personal group.
                    QFile f(uso);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.close();
                    ASSERT_EQ(::chown(QFile::encodeName(uso).constData(), kDueno, kDueno), 0);
                    ASSERT_EQ(::chmod(QFile::encodeName(uso).constData(), r.reparto == Reparto::Grupo ? 0660 : 0600), 0);
                }
                // The colleague saves a row, waits beside the owner's maintenance, saves another.
                std::optional<Cuenta> colega, dueno;
                const auto arrancarColega = [&] {
                    colega.emplace(kColega, [](Pausa::Hijo &h) {
                        gConexion().openConnection(Globals::g.gstrRutaBD);
                        if (!GuardarFila(QStringLiteral("C1")))
                            return false;
                        h.Parar();
                        return GuardarFila(QStringLiteral("C2"));
                    });
                    return colega->hijo->Parado();
                };
                const auto arrancarDueno = [&] {
                    dueno.emplace(kDueno, [&](Pausa::Hijo &h) {
                        gConexion().openConnection(Globals::g.gstrRutaBD);
                        h.Parar();
                        op.operacion();
                        return true;
                    });
                    return dueno->hijo->Parado();
                };
                if (o.orden == Orden::ColegaPrimero) {
                    ASSERT_TRUE(arrancarColega());
                    ASSERT_TRUE(arrancarDueno());
                } else {
                    ASSERT_TRUE(arrancarDueno());
                    ASSERT_TRUE(arrancarColega());
                }
                dueno->hijo->Seguir();
                const auto textos = dueno->Final();
                colega->hijo->Seguir();
                const auto delColega = colega->Final();
                ASSERT_TRUE(textos) << "the owner's process failed";
                EXPECT_EQ(*textos, op.avisa ? QStringList{QStringLiteral("No se pudo realizar la operación.\nLa BBDD se "
                                                                         "encuentra abierta por otro usuario.")}
                                            : QStringList{});
                EXPECT_EQ(delColega, QStringList{}) << "the colleague's saves failed";
                sqlite3 *db = cConexion::AbrirBD(bd, kClave, false, "prueba");
                EXPECT_EQ(cConexion::EnteroBD(db, "SELECT count(*) FROM Bancos WHERE Codigo IN ('C1', 'C2')", "prueba"), 2);
                EXPECT_EQ(cConexion::EnteroBD(db, "SELECT count(*) FROM OficinasQX", "prueba"), 1000);
                cConexion::CerrarBD(db);
                EXPECT_FALSE(QFileInfo::exists(carpeta + QStringLiteral("copia/pagos.mcr")));
            }
    Globals::g.gstrRutaBD = modelo;
    ::chmod(QFile::encodeName(carpeta).constData(), 0700);
}

namespace {

// The open and one save of an account, the failure's number and text shown as the window
// shows it.
bool AbrirYGuardar(const QString &codigo)
{
    try {
        gConexion().openConnection(Globals::g.gstrRutaBD);
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(QStringLiteral("%1 %2").arg(e.numero).arg(e.descripcion));
        return true;
    }
    GuardarFila(codigo);
    return true;
}

} // namespace

// A writer killed inside a save's transaction or at its commit leaves the database's journal
// beside it, in a folder shared through its group without the setgid bit or through an ACL
// entry without a default ACL. The other account's program plays it back and saves, whoever
// of the two was killed. A journal left closed to the others (as an earlier version made
// it) names itself and the account whose program left it; once that account has opened the
// program, the other saves. A reader of a 0640 database is told the same, and whom to ask.
TEST_F(MantenimientoTest, AJournalThatAWriterLeftIsPlayedBackByTheOtherAccount)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    enum class Momento { EnTransaccion, AlConfirmar };
    const struct {
        const char *nombre;
        Momento momento;
    } momentos[] = {
        {"killed inside a transaction", Momento::EnTransaccion},
        {"killed at its commit", Momento::AlConfirmar},
    };
    cn.closeConnection();
    const QString compartida = carpeta + QStringLiteral("compartida");
    const QString bd = compartida + QStringLiteral("/pagos.mcr");
    const QString diario = bd + QStringLiteral("-journal");
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0755), 0);
    const QString modelo = Globals::g.gstrRutaBD;
    Globals::g.gstrRutaBD = bd;
    const auto preparar = [&](Reparto r) {
        QDir(compartida).removeRecursively();
        return QDir().mkpath(compartida) && QFile::copy(modelo, bd) && Compartir(r, compartida, bd);
    };
    // The writer uid saves K1 and is killed at the moment given; its journal stays.
    const auto matar = [&](uid_t uid, Momento m) {
        Pausa::Hijo hijo([&](Pausa::Hijo &h) {
            if (!Ser(uid))
                return;
            if (m == Momento::AlConfirmar)
                Matar::AlBorrarDiario();
            gConexion().openConnection(Globals::g.gstrRutaBD);
            if (m == Momento::EnTransaccion)
                gConexion().BeginTrans();
            gConexion().Execute(QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES ('K1', 'a medias')"));
            h.Parar();
        });
        if (m == Momento::EnTransaccion && hijo.Parado())
            hijo.Matar();
        const int estado = hijo.Final();
        return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL && QFileInfo::exists(diario);
    };
    const auto filas = [&](const char *codigo) {
        sqlite3 *db = cConexion::AbrirBD(bd, kClave, false, "prueba");
        const qint64 n = cConexion::EnteroBD(
            db, QByteArray("SELECT count(*) FROM Bancos WHERE Codigo = '") + codigo + "'", "prueba");
        cConexion::CerrarBD(db);
        return n;
    };
    const struct {
        const char *nombre;
        Reparto reparto;
    } repartos[] = {
        {"group writers, no setgid folder", Reparto::Grupo},
        {"an ACL entry for the colleague, no default ACL", Reparto::AclCuenta},
    };
    for (const auto &r : repartos)
        for (const auto &m : momentos)
            for (const uid_t muerto : {kColega, kDueno}) {
                SCOPED_TRACE(std::string(r.nombre) + " / " + m.nombre + (muerto == kColega ? " / the colleague" : " / the owner"));
                if (!preparar(r.reparto)) {
                    ASSERT_TRUE(r.reparto != Reparto::Grupo && errno == ENOTSUP) << errno;
                    std::cout << "[  SKIPPED ] the temporary folder's file system keeps no ACL\n";
                    break;
                }
                ASSERT_TRUE(matar(muerto, m.momento)) << "no journal left";
                Cuenta otra(muerto == kColega ? kDueno : kColega, [](Pausa::Hijo &) { return AbrirYGuardar(QStringLiteral("D1")); });
                EXPECT_EQ(otra.Final(), QStringList{});
                EXPECT_FALSE(QFileInfo::exists(diario));
                EXPECT_EQ(filas("K1"), 0);
                EXPECT_EQ(filas("D1"), 1);
            }

    // A journal closed to the owner, the colleague's own; then the colleague's open.
    ASSERT_TRUE(preparar(Reparto::Grupo));
    ASSERT_TRUE(matar(kColega, Momento::EnTransaccion));
    ASSERT_EQ(::chown(QFile::encodeName(diario).constData(), kColega, kColega), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(diario).constData(), 0600), 0);
    Cuenta cerrado(kDueno, [](Pausa::Hijo &) { return AbrirYGuardar(QStringLiteral("D1")); });
    EXPECT_EQ(cerrado.Final(),
              QStringList{QStringLiteral("3024 No se puede usar la base de datos: el programa de la cuenta 4322 se "
                                         "detuvo mientras guardaba un cambio y dejó el diario ") +
                          diario +
                          QStringLiteral(", que deshace ese cambio a medias y debe aplicarse antes de usarla; su "
                                         "cuenta no puede abrir ese diario.\nPida a la cuenta 4322 que abra el "
                                         "programa una vez: aplicará el diario y la base de datos volverá a estar "
                                         "disponible.")});
    EXPECT_TRUE(QFileInfo::exists(diario));
    Cuenta suya(kColega, [](Pausa::Hijo &) {
        gConexion().openConnection(Globals::g.gstrRutaBD);
        return true;
    });
    EXPECT_EQ(suya.Final(), QStringList{});
    Cuenta despues(kDueno, [](Pausa::Hijo &) { return AbrirYGuardar(QStringLiteral("D1")); });
    EXPECT_EQ(despues.Final(), QStringList{});
    EXPECT_EQ(filas("D1"), 1);

    // A reader of a 0640 database, the owner killed at its commit.
    ASSERT_TRUE(preparar(Reparto::Grupo));
    ASSERT_EQ(::chmod(QFile::encodeName(compartida).constData(), 0750), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(bd).constData(), 0640), 0);
    ASSERT_TRUE(matar(kDueno, Momento::AlConfirmar));
    Cuenta lector(kColega, [](Pausa::Hijo &) { return AbrirYGuardar(QStringLiteral("D2")); });
    EXPECT_EQ(lector.Final(),
              QStringList{QStringLiteral("3008 No se puede usar la base de datos: el programa de la cuenta nobody se "
                                         "detuvo mientras guardaba un cambio y dejó el diario ") +
                          diario +
                          QStringLiteral(", que deshace ese cambio a medias y debe aplicarse antes de usarla; su "
                                         "cuenta solo puede leer la base de datos y no puede aplicarlo.\nPida a la "
                                         "cuenta nobody, o a otra que pueda escribir la base de datos, que abra el "
                                         "programa una vez: aplicará el diario y la base de datos volverá a estar "
                                         "disponible.")});
    EXPECT_EQ(filas("K1"), 0);
    Globals::g.gstrRutaBD = modelo;
    ::chmod(QFile::encodeName(carpeta).constData(), 0700);
}

// A lock file the owner cannot open (the colleague's, as an earlier version made it) never
// lets the owner write unprotected: its connection only reads, a save says why and whom to
// ask, and so does the maintenance, the exit's too. Once the lock file's owner has opened
// the program, the owner saves and compacts.
TEST_F(MantenimientoTest, ALockFileTheOwnerCannotOpenKeepsItReadingAndIsMendedByItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    cn.closeConnection();
    const QString compartida = carpeta + QStringLiteral("compartida");
    const QString bd = compartida + QStringLiteral("/pagos.mcr");
    const QString uso = compartida + QStringLiteral("/.pagos.mcr-uso");
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(compartida));
    ASSERT_TRUE(QFile::copy(Globals::g.gstrRutaBD, bd));
    if (!Compartir(Reparto::AclCuenta, compartida, bd)) {
        ASSERT_EQ(errno, ENOTSUP);
        GTEST_SKIP() << "the temporary folder's file system keeps no ACL";
    }
    {
        QFile f(uso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chown(QFile::encodeName(uso).constData(), kColega, kColega), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(uso).constData(), 0600), 0);
    const QString modelo = Globals::g.gstrRutaBD;
    Globals::g.gstrRutaBD = bd;
    const QString guardar = QStringLiteral("3008 No se puede escribir en la base de datos: su cuenta no puede abrir su "
                                           "fichero de bloqueo ") +
                            uso +
                            QStringLiteral(", y sin él otra cuenta podría reemplazar la base de datos mientras usted "
                                           "guarda; por eso se ha abierto solo para leer y el cambio no se ha guardado."
                                           "\nPida a la cuenta 4322, dueña de ese fichero, que abra el programa una "
                                           "vez (le dará permiso de escritura) o que le dé ese permiso, y vuelva a "
                                           "abrir el programa.");
    const QString mantener = QStringLiteral("Su cuenta no puede abrir el fichero de bloqueo ") + uso +
                             QStringLiteral(" de la base de datos, y sin escribirlo no puede tenerla en exclusiva: no "
                                            "se puede compactar ni copiar.\nPida a la cuenta 4322, dueña de ese "
                                            "fichero, que abra el programa una vez (le dará permiso de escritura) o "
                                            "que le dé ese permiso.");
    const auto delDueno = [](const std::function<void()> &mantenimiento) {
        return [mantenimiento](Pausa::Hijo &) {
            gConexion().openConnection(Globals::g.gstrRutaBD);
            const int filas = gConexion().Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt();
            GuardarFila(QStringLiteral("D1"));
            mantenimiento();
            return filas == 1000;
        };
    };
    Cuenta menu(kDueno, delDueno([] { Tools::CompactarBD(QString()); }));
    EXPECT_EQ(menu.Final(), QStringList({guardar, mantener}));
    Cuenta salida(kDueno, delDueno([] {
        gConexion().closeConnection();
        Tools::CompactarAlSalir();
    }));
    EXPECT_EQ(salida.Final(), QStringList({guardar, mantener}));

    Cuenta colega(kColega, [](Pausa::Hijo &) {
        gConexion().openConnection(Globals::g.gstrRutaBD);
        return true;
    });
    EXPECT_EQ(colega.Final(), QStringList{});
    Cuenta despues(kDueno, delDueno([] { Tools::CompactarBD(QString()); }));
    EXPECT_EQ(despues.Final(), QStringList{LoadResString(10682)});
    EXPECT_EQ(Estado(uso).st_uid, kColega);
    sqlite3 *db = cConexion::AbrirBD(bd, kClave, false, "prueba");
    EXPECT_EQ(cConexion::EnteroBD(db, "SELECT count(*) FROM Bancos WHERE Codigo = 'D1'", "prueba"), 1);
    cConexion::CerrarBD(db);
    Globals::g.gstrRutaBD = modelo;
    ::chmod(QFile::encodeName(carpeta).constData(), 0700);
}

// A journal left empty or zeroed beside the database by a run killed during its end holds
// nothing to play back: the next open that has the database to itself removes it, and the
// rows stay. While another process has the database open it stays.
TEST_F(MantenimientoTest, AnEmptyOrZeroedJournalIsRemovedByAnOpenThatHasTheDatabaseAlone)
{
    const struct {
        const char *nombre;
        QByteArray diario;
        bool otroAbierto;
        bool queda;
    } casos[] = {
        {"an empty journal", QByteArray(), false, false},
        {"a journal of a zeroed header", QByteArray(512, '\0'), false, false},
        {"a zeroed header before other bytes", QByteArray(28, '\0') + QByteArray(100, 'x'), false, false},
        {"an empty journal while another process has the database open", QByteArray(), true, true},
    };
    const QString bd = Globals::g.gstrRutaBD;
    const QString diario = bd + QStringLiteral("-journal");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.closeConnection();
        std::optional<Pausa::Hijo> otro;
        if (c.otroAbierto) {
            otro.emplace([&](Pausa::Hijo &h) {
                gConexion().openConnection(bd);
                h.Parar();
                gConexion().closeConnection();
            });
            ASSERT_TRUE(otro->Parado());
        }
        QFile f(diario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.diario);
        f.close();
        cn.openConnection(bd);
        EXPECT_EQ(QFileInfo::exists(diario), c.queda);
        EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM OficinasQX")).toInt(), 1000);
        cn.Execute(QStringLiteral("UPDATE OficinasQX SET Plaza = 'P' WHERE ClaveOficina = '0000'"));
        if (otro) {
            otro->Seguir();
            EXPECT_EQ(otro->Final(), 0);
        }
        QFile::remove(diario);
    }
}

// A file with a second name is refused naming that name where it is in the database's
// folder (and without it elsewhere); the exit's refusal warns (the user is leaving, the data
// is saved) and says what to do at the next start.
TEST_F(MantenimientoTest, ASecondNameIsNamedAndTheExitSaysWhatToDoNextTime)
{
    const QString bd = Globals::g.gstrRutaBD;
    const QString alLado = carpeta + QStringLiteral("otro.mcr");
    const QString aparte = carpeta + QStringLiteral("copia/otro.mcr");
    const struct {
        const char *nombre;
        QString enlace;
        QString nombrado; // what the texts call it
        QString borrar;   // what they tell to remove
    } casos[] = {
        {"in the database's folder", alLado, QStringLiteral(", ") + alLado, alLado},
        {"in another folder", aparte, QString(), QStringLiteral("el otro enlace")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(::link(QFile::encodeName(bd).constData(), QFile::encodeName(c.enlace).constData()), 0);
        Dobles::Reiniciar();
        Tools::CompactarBD(QString());
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
                  QStringLiteral("El fichero de la base de datos ") + bd +
                      QStringLiteral(" tiene otro nombre (un enlace duro)") + c.nombrado +
                      QStringLiteral(": compactarlo o copiarlo haría de los dos nombres dos bases de datos distintas, y "
                                     "no se ha hecho.\nDeje al fichero un solo nombre (borre ") +
                      c.borrar + QStringLiteral(", o haga de él un enlace simbólico) y vuelva a intentarlo."));
        cn.closeConnection();
        Dobles::Reiniciar();
        Tools::CompactarAlSalir();
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
                  QStringLiteral("El fichero de la base de datos ") + bd +
                      QStringLiteral(" tiene otro nombre (un enlace duro)") + c.nombrado +
                      QStringLiteral(": compactarlo haría de los dos nombres dos bases de datos distintas, y no se ha "
                                     "compactado al salir; sus datos quedan guardados.\nLa próxima vez que abra el "
                                     "programa, deje al fichero un solo nombre (borre ") +
                      c.borrar +
                      QStringLiteral(", o haga de él un enlace simbólico) y compacte la base de datos desde el menú de "
                                     "la pantalla principal."));
        QFile::remove(c.enlace);
        EXPECT_EQ(Oficinas(bd), 1000);
        cn.openConnection(bd);
    }
}
