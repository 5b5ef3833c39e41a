// The record of a change that spans several names: written whole before the first name
// changes, held by its writer, found after a stop, finished or dropped, and a shield for
// the temporary files it names against the clean-up of leftovers. A record in a folder
// others may write moves nothing outside that folder.
#include "platform/Cambio.h"
#include "platform/Dialogos.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"
#include "support/Anotar.h"
#include "support/Dobles.h"
#include "support/Matar.h"
#include "support/Pausa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sched.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class DiarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        Diario::FijarCarpetaComun({});
        Pausa::Simular(Pausa::Cerrojos::Local);
    }
    QString Ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }
    // In a child about to be killed: one file written and synced under its temporary name,
    // its record in carpeta, then the kill (a child that lives on failed a step).
    static void MorirTrasAnotar(const QString &carpeta, const QString &destino, Cambio::Regla regla,
                             const QByteArray &bytes, Ficheros::Para para = Ficheros::Para::Programa,
                             const QString &permisos = {})
    {
        Cambio c;
        if (c.Anadir(destino, regla, para, permisos) == 0 && c.Escribir(0, bytes) == 0 && c.Cerrar() == 0 &&
            c.Anotar(carpeta, {}) == 0)
            ::raise(SIGKILL);
    }
    static QByteArray Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
    }
    static void Poner(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    QStringList Nombres(const QString &carpeta = {}) const
    {
        return QDir(carpeta.isEmpty() ? dir.path() : carpeta)
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // A temporary file of the whole-file writers' pattern, as a killed writer leaves it.
    QString Temporal(const QString &carpeta, const QByteArray &datos)
    {
        const QString ruta = QDir(carpeta).filePath(QStringLiteral(".~lirvane-") +
                                                    QString::number(++mNumero).rightJustified(6, u'0') +
                                                    QStringLiteral(".tmp"));
        Poner(ruta, datos);
        return ruta;
    }

    // The records' file names in carpeta.
    QStringList Registros(const QString &carpeta) const
    {
        QStringList r;
        for (const QString &n : Nombres(carpeta))
            if (Anotar::EsRegistro(n))
                r << n;
        return r;
    }
    // The records of carpeta whose writer is not known to be at work, as a finisher takes
    // them up.
    static QList<Diario::Registro> Parados(const QString &carpeta)
    {
        QList<Diario::Registro> r;
        for (const Diario::Registro &reg : Diario::Registros(carpeta))
            if (reg.estado != Escritor::Estado::Vivo)
                r.append(reg);
        return r;
    }
    // Drops a stopped change, as a finisher does when its writer never stored it.
    static Diario::Fin Deshacer(const Diario::Registro &r)
    {
        return Cambio::Finalizar(r, [](const Diario::Registro &) { return Cambio::Decision::Deshacer; });
    }

    QTemporaryDir dir;
    int mNumero = 0;
};

// A stop after the record was written: the record is found, and finishing it gives every
// file left its name, in order; names given before the stop are no failure.
TEST_F(DiarioTest, UnCambioParadoSeTerminaOSeDeshace)
{
    for (const bool terminar : {true, false}) {
        SCOPED_TRACE(terminar ? "finished" : "dropped");
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        Poner(Ruta("P.opc"), "opciones viejas");
        Poner(Ruta("P.sec"), "plantilla vieja");
        const QString opc = Temporal(dir.path(), "opciones nuevas");
        const QString sec = Temporal(dir.path(), "plantilla nueva");
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            if (Anotar::Registro(dir.path(), {{opc, Ruta("P.opc")}, {sec, Ruta("P.sec")}}, {{"tipo", "prueba"}})
                    .isEmpty())
                return;
            // The first name given, then the stop.
            std::rename(QFile::encodeName(opc).constData(), QFile::encodeName(Ruta("P.opc")).constData());
            ::raise(SIGKILL);
        });
        ASSERT_TRUE(final.Matado());
        EXPECT_EQ(Leer(Ruta("P.opc")), QByteArray("opciones nuevas"));
        EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla vieja"));
        const QList<Diario::Registro> pendientes = Parados(dir.path());
        ASSERT_EQ(pendientes.size(), 1);
        EXPECT_EQ(pendientes[0].datos.value(QStringLiteral("tipo")), QStringLiteral("prueba"));
        ASSERT_EQ(pendientes[0].nombres.size(), 2);
        EXPECT_EQ(pendientes[0].nombres[1].temporal, sec);
        EXPECT_EQ(pendientes[0].nombres[1].destino, Ruta("P.sec"));
        if (terminar) {
            EXPECT_EQ(Cambio::Finalizar(pendientes[0]).error, 0);
            EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla nueva"));
        } else {
            EXPECT_TRUE(Deshacer(pendientes[0]).deshecho);
            EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla vieja"));
        }
        EXPECT_EQ(Leer(Ruta("P.opc")), QByteArray("opciones nuevas"));
        EXPECT_EQ(Nombres(), (QStringList{"P.opc", "P.sec"}));
        EXPECT_TRUE(Parados(dir.path()).isEmpty());
    }
}

// Records of earlier versions said before their writer whether it held a lock ("A 1" or
// "A 0"); nothing reads that any more and no record says it now. Such a record is still
// read as one of now: found, judged by its writer, finished.
TEST_F(DiarioTest, UnRegistroDeUnaVersionAnteriorSeLeeComoUnoDeAhora)
{
    const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
        MorirTrasAnotar(dir.path(), Ruta("F.txt"), Cambio::Regla::Reemplazar, "nuevo");
    });
    ASSERT_TRUE(final.Matado());
    const QList<Diario::Registro> escritos = Diario::Registros(dir.path());
    ASSERT_EQ(escritos.size(), 1);
    ASSERT_EQ(escritos[0].nombres.size(), 1);
    const QString registro = escritos[0].ruta;
    const QString t = escritos[0].nombres[0].temporal;
    const QByteArray ahora = Leer(registro);
    // The header, then its writer alone.
    const QList<QByteArray> lineas = ahora.split('\n');
    ASSERT_GE(lineas.size(), 2);
    ASSERT_TRUE(lineas[1].startsWith("E ")) << ahora.constData();
    EXPECT_TRUE(Escritor::Leer(lineas[1].mid(2)));
    EXPECT_FALSE(ahora.contains("\nA ")) << ahora.constData();
    const QByteArray escritor = lineas[1].mid(2);
    const struct {
        const char *nombre;
        QByteArray contenido;
    } casos[] = {
        {"as written now", ahora},
        {"of an earlier version, with a lock", QByteArray(ahora).replace("\nE ", "\nA 1 ")},
        {"of an earlier version, without a lock", QByteArray(ahora).replace("\nE ", "\nA 0 ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(Ruta("F.txt"));
        Poner(t, "nuevo");
        Poner(registro, c.contenido);
        const QList<Diario::Registro> pendientes = Parados(dir.path());
        ASSERT_EQ(pendientes.size(), 1);
        EXPECT_EQ(pendientes[0].estado, Escritor::Estado::Ido);
        EXPECT_EQ(pendientes[0].equipo, Escritor::Leer(escritor)->maquina);
        ASSERT_EQ(pendientes[0].nombres.size(), 1);
        EXPECT_EQ(pendientes[0].nombres[0].temporal, t);
        EXPECT_EQ(pendientes[0].nombres[0].destino, Ruta("F.txt"));
        EXPECT_EQ(Cambio::Finalizar(pendientes[0]).error, 0);
        EXPECT_EQ(Leer(Ruta("F.txt")), QByteArray("nuevo"));
        EXPECT_EQ(Nombres(), QStringList{"F.txt"});
    }
}

// A record its writer still holds is no stopped change; one it gave up goes with it.
TEST_F(DiarioTest, ElRegistroDeUnEscritorVivoNoEsPendiente)
{
    {
        Cambio c;
        ASSERT_EQ(c.Anadir(Ruta("F.txt"), Cambio::Regla::Reemplazar), 0);
        ASSERT_EQ(c.Anotar(dir.path(), {}), 0);
        EXPECT_EQ(Registros(dir.path()).size(), 1);
        const QList<Diario::Registro> r = Diario::Registros(dir.path());
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].estado, Escritor::Estado::Vivo);
        ASSERT_EQ(r[0].nombres.size(), 1);
        EXPECT_TRUE(QFileInfo::exists(r[0].nombres[0].temporal));
        EXPECT_TRUE(Parados(dir.path()).isEmpty());
    }
    EXPECT_EQ(Nombres(), QStringList());
}

// The clean-up of leftovers leaves a file that a record names, in its own folder or
// through the common folder's records; the others go.
TEST_F(DiarioTest, LaLimpiezaRespetaLoQueNombraUnRegistro)
{
    QDir(dir.path()).mkpath(QStringLiteral("comun"));
    QDir(dir.path()).mkpath(QStringLiteral("pagos"));
    const QString comun = dir.filePath(QStringLiteral("comun"));
    const QString pagos = dir.filePath(QStringLiteral("pagos"));
    Diario::FijarCarpetaComun(comun);
    const QString aqui = Temporal(dir.path(), "anotado aquí");
    const QString alli = Temporal(pagos, "anotado en la carpeta común");
    const QString suelto = Temporal(dir.path(), "de nadie");
    const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
        Anotar::Registro(dir.path(), {{aqui, Ruta("A.txt")}});
        Anotar::Registro(comun, {{alli, pagos + QStringLiteral("/B.txt")}});
        ::raise(SIGKILL);
    });
    ASSERT_TRUE(final.Matado());
    Ficheros::BorrarTemporalesPropios(dir.path());
    Ficheros::BorrarTemporalesPropios(pagos);
    EXPECT_EQ(Leer(aqui), QByteArray("anotado aquí"));
    EXPECT_EQ(Leer(alli), QByteArray("anotado en la carpeta común"));
    EXPECT_FALSE(QFileInfo::exists(suelto));
}

// What a record may move: temporary files of the program's pattern, within their own
// folder; a record outside the common folder only within its own. Anything else is no
// record and is never followed, as is a record cut short: it keeps every temporary
// file of its folder.
TEST_F(DiarioTest, UnRegistroAjenoNoMueveNadaFueraDeSuCarpeta)
{
    QDir(dir.path()).mkpath(QStringLiteral("otra/sub"));
    const QString otra = dir.filePath(QStringLiteral("otra"));
    ASSERT_TRUE(QFile::link(otra, Ruta("enlace")));
    Poner(otra + QStringLiteral("/secreto.txt"), "del usuario");
    Poner(Ruta("datos.txt"), "del usuario");
    const QByteArray t = QFile::encodeName(Ruta(".~lirvane-aaaaaa.tmp")).toPercentEncoding();
    const struct {
        const char *nombre;
        QByteArray contenido;
    } casos[] = {
        {"a file that is no temporary one",
         "LIRVANE DIARIO 1\nN 1 " + QFile::encodeName(Ruta("datos.txt")).toPercentEncoding() + ' ' +
             QFile::encodeName(Ruta("robado.txt")).toPercentEncoding() + "\nFIN\n"},
        {"a name in another folder",
         "LIRVANE DIARIO 1\nN 1 " + t + ' ' + QFile::encodeName(otra + QStringLiteral("/secreto.txt")).toPercentEncoding() +
             "\nFIN\n"},
        {"a temporary file in another folder",
         "LIRVANE DIARIO 1\nN 1 " + QFile::encodeName(otra + QStringLiteral("/.~lirvane-bbbbbb.tmp")).toPercentEncoding() +
             ' ' + QFile::encodeName(otra + QStringLiteral("/secreto.txt")).toPercentEncoding() + "\nFIN\n"},
        // A bare name is one of the record's own folder; a relative path is nothing.
        {"a relative path", "LIRVANE DIARIO 1\nN 1 sub/.~lirvane-aaaaaa.tmp sub/secreto.txt\nFIN\n"},
        // "enlace" leads to "otra": the kernel would find the names there.
        {"a way back through a link",
         "LIRVANE DIARIO 1\nN 1 " + QFile::encodeName(Ruta("enlace/sub/../.~lirvane-bbbbbb.tmp")).toPercentEncoding() +
             ' ' + QFile::encodeName(Ruta("enlace/sub/../secreto.txt")).toPercentEncoding() + "\nFIN\n"},
        {"a folder through a link",
         "LIRVANE DIARIO 1\nN 1 " + QFile::encodeName(Ruta("enlace/.~lirvane-bbbbbb.tmp")).toPercentEncoding() + ' ' +
             QFile::encodeName(Ruta("enlace/secreto.txt")).toPercentEncoding() + "\nFIN\n"},
        {"cut short", "LIRVANE DIARIO 1\nN 1 " + t + ' ' + QFile::encodeName(Ruta("x.txt")).toPercentEncoding()},
        {"another header", "LIRVANE DIARIO 2\nFIN\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Poner(Ruta(".~lirvane-zzzzzz.diario"), c.contenido);
        Poner(Ruta(".~lirvane-aaaaaa.tmp"), "temporal");
        Poner(otra + QStringLiteral("/.~lirvane-bbbbbb.tmp"), "temporal");
        // It cannot be followed: nothing is pending, and the folder's files all stay.
        EXPECT_TRUE(Parados(dir.path()).isEmpty());
        Ficheros::BorrarTemporalesPropios(dir.path());
        EXPECT_EQ(Leer(Ruta(".~lirvane-aaaaaa.tmp")), QByteArray("temporal"));
    }
    EXPECT_EQ(Leer(Ruta("datos.txt")), QByteArray("del usuario"));
    EXPECT_EQ(Leer(otra + QStringLiteral("/secreto.txt")), QByteArray("del usuario"));
}

// A record that cannot be written whole, and synced with its folder, leaves nothing, nor
// does its mark in another folder; the writer learns which folder failed.
TEST_F(DiarioTest, UnRegistroQueNoSePuedeEscribirNoDejaNada)
{
    const QString otra = dir.filePath(QStringLiteral("otra"));
    ASSERT_TRUE(QDir().mkpath(otra));
    const struct {
        const char *caso;
        QString carpeta; // of the file
        int vez; // the write of the failing step that fails: the mark's first, when there is one
        QString donde;
    } casos[] = {
        {"a name in its own folder", dir.path(), 1, dir.path()},
        {"a name in another folder, at its mark", otra, 1, otra},
        {"a name in another folder, at the record after the mark", otra, 2, dir.path()},
    };
    for (const auto &c : casos)
        for (const Ficheros::Paso paso : {Ficheros::Paso::Crear, Ficheros::Paso::Escribir, Ficheros::Paso::Volcar,
                                          Ficheros::Paso::Cerrar, Ficheros::Paso::Renombrar,
                                          Ficheros::Paso::VolcarCarpeta}) {
            SCOPED_TRACE(testing::Message() << c.caso << ", step " << int(paso));
            Cambio cambio;
            ASSERT_EQ(cambio.Anadir(c.carpeta + QStringLiteral("/F.txt"), Cambio::Regla::Reemplazar), 0);
            ASSERT_EQ(cambio.Cerrar(), 0);
            const QStringList aqui = Nombres(), alli = Nombres(otra);
            int veces = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) { return p == paso && ++veces == c.vez ? ENOSPC : 0; });
            EXPECT_EQ(cambio.Anotar(dir.path(), {}), ENOSPC);
            Ficheros::FijarAveria({});
            EXPECT_EQ(cambio.CarpetaFallida(), c.donde);
            EXPECT_TRUE(cambio.Registros().isEmpty());
            EXPECT_EQ(Nombres(), aqui);
            EXPECT_EQ(Nombres(otra), alli);
        }
}

// The names given, with every folder synced or one that could not be: the change counts
// as named. Its record goes only once whatever tells that the change is to be finished
// (its key) has gone; without one, a folder that could not be synced keeps the record for
// a later finish. A record left with every name given, as a stop after the key leaves it,
// is dropped keeping every name.
TEST_F(DiarioTest, UnCambioNombradoConservaSuRegistroHastaQuitarlo)
{
    const QString otra = dir.filePath(QStringLiteral("otra"));
    ASSERT_TRUE(QDir().mkpath(otra));
    struct Parada {};
    const struct {
        const char *caso;
        int error;     // of the folder syncs
        bool clave;    // a key to delete once named
        bool parada;   // a stop right after the key's deletion
    } casos[] = {
        {"synced", 0, false, false},
        {"a folder not synced, without a key: finished again later", EIO, false, false},
        {"a folder not synced, its key deleted", EIO, true, false},
        {"stopped after its key: dropped later", 0, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const QString &f : {Ruta("A.txt"), otra + QStringLiteral("/B.txt")})
            QFile::remove(f);
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            Diario::FijarCarpetaComun(dir.path());
            Cambio cambio;
            if (cambio.Anadir(Ruta("A.txt"), Cambio::Regla::Reemplazar) == 0 &&
                cambio.Anadir(otra + QStringLiteral("/B.txt"), Cambio::Regla::Nuevo) == 0 &&
                cambio.Escribir(0, "a nuevo") == 0 && cambio.Escribir(1, "b nuevo") == 0 && cambio.Cerrar() == 0 &&
                cambio.Anotar(dir.path(), {}) == 0)
                ::raise(SIGKILL);
        });
        ASSERT_TRUE(final.Matado());
        Diario::FijarCarpetaComun(dir.path());
        const QList<Diario::Registro> pendientes = Parados(dir.path());
        ASSERT_EQ(pendientes.size(), 1);
        // Every folder is synced, also after one that failed; the first failure is told.
        int sincronias = 0;
        Ficheros::FijarAveria([&](Ficheros::Paso p) {
            sincronias += p == Ficheros::Paso::VolcarCarpeta;
            return p == Ficheros::Paso::VolcarCarpeta ? c.error : 0;
        });
        int claves = 0;
        std::function<void(const Diario::Registro &)> hecho;
        if (c.clave)
            hecho = [&](const Diario::Registro &) {
                ++claves;
                if (c.parada)
                    throw Parada{};
            };
        Diario::Fin fin;
        if (c.parada) {
            EXPECT_THROW(Cambio::Finalizar(pendientes.first(), {}, hecho), Parada);
        } else {
            fin = Cambio::Finalizar(pendientes.first(), {}, hecho);
        }
        Ficheros::FijarAveria({});
        EXPECT_EQ(claves, c.clave ? 1 : 0);
        EXPECT_EQ(sincronias, 2);
        if (!c.parada) {
            EXPECT_TRUE(fin.nombrados);
            EXPECT_EQ(fin.error, c.error);
            EXPECT_EQ(fin.fichero, c.error ? dir.path() : QString());
        }
        const bool queda = c.parada || (c.error != 0 && !c.clave);
        ASSERT_EQ(Parados(dir.path()).size(), queda ? 1 : 0);
        if (c.parada) {
            EXPECT_TRUE(Deshacer(Parados(dir.path()).first()).deshecho);
        } else if (queda) {
            EXPECT_EQ(Cambio::Finalizar(Parados(dir.path()).first()).error, 0);
        }
        EXPECT_TRUE(Parados(dir.path()).isEmpty());
        EXPECT_EQ(Nombres(), QStringList{"A.txt"});
        EXPECT_EQ(Nombres(otra), QStringList{"B.txt"});
        EXPECT_EQ(Leer(Ruta("A.txt")), QByteArray("a nuevo"));
        EXPECT_EQ(Leer(otra + QStringLiteral("/B.txt")), QByteArray("b nuevo"));
    }
}

// An undo says in its record that it undoes the change before its first file goes: a stop
// between its drops leaves a record that the finish undoes, giving no name. A record that
// cannot say it keeps the change whole, and the finish then gives every name.
TEST_F(DiarioTest, UnDeshacerParadoSeTerminaDeshaciendo)
{
    const struct {
        const char *caso;
        int borrado; // killed before the n-th file the undo drops
        int falla;   // the error of the record's rewrite
    } casos[] = {
        {"killed before its first drop", 1, 0},
        {"killed before its second drop", 2, 0},
        {"killed before its third drop", 3, 0},
        {"its record cannot say it", 0, EIO},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            Cambio cambio;
            int i = 0;
            for (const char *n : {"A.txt", "B.txt", "C.txt"})
                if (cambio.Anadir(Ruta(n), Cambio::Regla::Reemplazar) != 0 || cambio.Escribir(i++, "nuevo") != 0)
                    ::_exit(5);
            if (cambio.Cerrar() != 0 || cambio.Anotar(dir.path(), {}) != 0)
                ::_exit(5);
            int borrados = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                if (p == Ficheros::Paso::Borrar && ++borrados == c.borrado)
                    ::raise(SIGKILL);
                return p == Ficheros::Paso::Crear ? c.falla : 0;
            });
            const int e = cambio.Deshacer();
            ::_exit(e == c.falla && cambio.Registros().isEmpty() ? 0 : 6);
        });
        ASSERT_TRUE(c.falla ? final.Salio(0) : final.Matado()) << final.estado;
        const QList<Diario::Registro> pendientes = Parados(dir.path());
        ASSERT_EQ(pendientes.size(), 1);
        const Diario::Fin fin = Cambio::Finalizar(pendientes.first());
        EXPECT_EQ(fin.error, 0);
        EXPECT_EQ(fin.deshecho, c.falla == 0);
        EXPECT_EQ(Nombres(), c.falla ? QStringList({"A.txt", "B.txt", "C.txt"}) : QStringList());
    }
}

// Finishing fails at a rename: the record stays, to be tried again, and a later try
// completes the change.
TEST_F(DiarioTest, UnCambioQueNoSePuedeTerminarSeIntentaDeNuevo)
{
    const QString t = Temporal(dir.path(), "nuevo");
    const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
        Anotar::Registro(dir.path(), {{t, Ruta("F.txt")}});
        ::raise(SIGKILL);
    });
    ASSERT_TRUE(final.Matado());
    Ficheros::FijarAveria([](Ficheros::Paso p) { return p == Ficheros::Paso::Renombrar ? EACCES : 0; });
    ASSERT_EQ(Parados(dir.path()).size(), 1);
    EXPECT_EQ(Cambio::Finalizar(Parados(dir.path()).first()).error, EACCES);
    Ficheros::FijarAveria({});
    ASSERT_EQ(Parados(dir.path()).size(), 1);
    EXPECT_EQ(Cambio::Finalizar(Parados(dir.path()).first()).error, 0);
    EXPECT_EQ(Nombres(), QStringList{"F.txt"});
    EXPECT_EQ(Leer(Ruta("F.txt")), QByteArray("nuevo"));
}

} // namespace

namespace {

// A record written by a child that was then killed, naming temporales[i] -> destinos[i].
void AnotarYMorir(const QString &carpeta, const QList<Diario::Nombre> &nombres)
{
    const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Anotar::Registro(carpeta, nombres, {{"tipo", "prueba"}}).isEmpty())
            ::raise(SIGKILL);
    });
    ASSERT_TRUE(final.Matado());
}

} // namespace

// A stop between the link that gives a file its new name and the unlink of its temporary
// name leaves one file under both: finishing counts the name as given. A name held by
// another file is still refused.
TEST_F(DiarioTest, UnFicheroConLosDosNombresCuentaComoNombrado)
{
    const QString t = Temporal(dir.path(), "pago nuevo");
    AnotarYMorir(dir.path(), {{t, Ruta("pago.txt"), false}});
    ASSERT_EQ(::link(QFile::encodeName(t).constData(), QFile::encodeName(Ruta("pago.txt")).constData()), 0);
    ASSERT_EQ(Parados(dir.path()).size(), 1);
    EXPECT_EQ(Cambio::Finalizar(Parados(dir.path()).first()).error, 0);
    EXPECT_EQ(Nombres(), QStringList{"pago.txt"});
    EXPECT_EQ(Leer(Ruta("pago.txt")), QByteArray("pago nuevo"));

    const QString otro = Temporal(dir.path(), "otro pago");
    AnotarYMorir(dir.path(), {{otro, Ruta("pago.txt"), false}});
    ASSERT_EQ(Parados(dir.path()).size(), 1);
    EXPECT_EQ(Cambio::Finalizar(Parados(dir.path()).first()).error, EEXIST);
    EXPECT_EQ(Leer(Ruta("pago.txt")), QByteArray("pago nuevo"));
}

// A record that names a link or a folder under a temporary name is never finished: what
// the link leads to and the name it was to take stay as they were.
TEST_F(DiarioTest, UnTemporalQueNoEsUnFicheroNoSeMueve)
{
    QDir(dir.path()).mkpath(QStringLiteral("otra"));
    Poner(dir.filePath(QStringLiteral("otra/ajeno.txt")), "de otro");
    Poner(Ruta("P.sec"), "plantilla del usuario");
    for (const bool carpeta : {false, true}) {
        SCOPED_TRACE(carpeta ? "a folder" : "a link");
        const QString t = Ruta(".~lirvane-cccccc.tmp");
        if (carpeta)
            ASSERT_TRUE(QDir().mkpath(t));
        else
            ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("otra/ajeno.txt")), t));
        AnotarYMorir(dir.path(), {{t, Ruta("P.sec")}});
        const QList<Diario::Registro> pendientes = Parados(dir.path());
        ASSERT_EQ(pendientes.size(), 1);
        EXPECT_EQ(Cambio::Finalizar(pendientes.first()).error, EINVAL);
        EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla del usuario"));
        EXPECT_EQ(Leer(dir.filePath(QStringLiteral("otra/ajeno.txt"))), QByteArray("de otro"));
        // The failed finish claimed the record under another name, and let go of it.
        ASSERT_EQ(Parados(dir.path()).size(), 1);
        EXPECT_TRUE(Deshacer(Parados(dir.path()).first()).deshecho);
        if (carpeta)
            QDir(t).removeRecursively();
        else
            QFile::remove(t);
    }
    EXPECT_EQ(Nombres(), QStringList{"P.sec"});
}

// On every file system a writer at work is told from a stopped one: its record is not
// pending and its files stay; once it is gone its record is pending, and its temporary
// files that no record names go with the next clean-up, where locks are refused too.
TEST_F(DiarioTest, UnEscritorVivoSeDistingueDeUnoParadoEnCualquierSistema)
{
    for (const Pausa::Cerrojos c : {Pausa::Cerrojos::Local, Pausa::Cerrojos::Nfs, Pausa::Cerrojos::Posix,
                                     Pausa::Cerrojos::SinCerrojos}) {
        SCOPED_TRACE(Pausa::Nombre(c));
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        Pausa::Simular(c);
        {
            Pausa::Hijo hijo([&](Pausa::Hijo &h) {
                Cambio anotado, suelto;
                if (anotado.Anadir(Ruta("F.txt"), Cambio::Regla::Reemplazar, Ficheros::Para::Personas) != 0 ||
                    anotado.Escribir(0, "anotado") != 0 || anotado.Cerrar() != 0 ||
                    suelto.Anadir(Ruta("G.txt"), Cambio::Regla::Reemplazar, Ficheros::Para::Personas) != 0 ||
                    suelto.Escribir(0, "suelto") != 0 || suelto.Cerrar() != 0)
                    return;
                if (anotado.Anotar(dir.path(), {}) != 0)
                    return;
                h.Parar();
            });
            ASSERT_TRUE(hijo.Parado());
            const QStringList enCurso = Nombres();
            EXPECT_TRUE(Parados(dir.path()).isEmpty());
            ASSERT_EQ(Diario::Registros(dir.path()).size(), 1);
            EXPECT_EQ(Diario::Registros(dir.path()).first().estado, Escritor::Estado::Vivo);
            Ficheros::BorrarTemporalesPropios(dir.path());
            EXPECT_EQ(Nombres(), enCurso);
            hijo.Matar();
            hijo.Final();
        }
        const QList<Diario::Registro> pendientes = Parados(dir.path());
        ASSERT_EQ(pendientes.size(), 1);
        Ficheros::BorrarTemporalesPropios(dir.path());
        EXPECT_EQ(Cambio::Finalizar(pendientes.first()).error, 0);
        Ficheros::BorrarTemporalesPropios(dir.path());
        EXPECT_EQ(Nombres(), QStringList{"F.txt"});
        EXPECT_EQ(Leer(Ruta("F.txt")), QByteArray("anotado"));
        Pausa::Simular(Pausa::Cerrojos::Local);
    }
}

// A record whose files lie in a folder that another account shares, while the record
// itself lies in its writer's own folder: the other account sees a mark of it there, so
// that its clean-up leaves the stopped run's file alone and its new files do not take the
// name that run is to give. The writer's next start then finishes its run.
TEST_F(DiarioTest, OtraCuentaVeLasMarcasDeUnaCarpetaCompartida)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    constexpr uid_t kPrimera = 65534, kSegunda = 65533;
    const QString compartida = Ruta("pagos");
    const QString propia = Ruta("primera");
    const QString suya = Ruta("segunda");
    for (const QString &c : {compartida, propia, suya})
        ASSERT_TRUE(QDir().mkpath(c));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(compartida).constData(), 0777);
    ::chown(QFile::encodeName(propia).constData(), kPrimera, kPrimera);
    ::chmod(QFile::encodeName(propia).constData(), 0700);
    ::chown(QFile::encodeName(suya).constData(), kSegunda, kSegunda);
    ::chmod(QFile::encodeName(suya).constData(), 0700);
    const QString pago = compartida + QStringLiteral("/pago.txt");

    const Matar::Final primera = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(kPrimera))
            return;
        Diario::FijarCarpetaComun(propia);
        MorirTrasAnotar(propia, pago, Cambio::Regla::Nuevo, "de la primera", Ficheros::Para::Personas);
    });
    ASSERT_TRUE(primera.Matado());
    // The file, whose name says its writer, and its mark.
    ASSERT_EQ(QDir(compartida).entryList(QDir::Files | QDir::Hidden).size(), 2);

    const Matar::Final segunda = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(kSegunda))
            ::_exit(4);
        Diario::FijarCarpetaComun(suya);
        Ficheros::BorrarTemporalesPropios(compartida);
        if (QDir(compartida).entryList(QDir::Files | QDir::Hidden).size() != 2)
            ::_exit(5);
        QSet<QString> reservados;
        if (!Diario::Reservados(compartida, reservados) || !reservados.contains(pago))
            ::_exit(6);
    });
    EXPECT_TRUE(segunda.Salio(0)) << segunda.estado;

    const Matar::Final siguiente = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(kPrimera))
            ::_exit(4);
        Diario::FijarCarpetaComun(propia);
        const QList<Diario::Registro> p = Parados(propia);
        if (p.size() != 1 || Cambio::Finalizar(p.first()).error != 0)
            ::_exit(5);
    });
    EXPECT_TRUE(siguiente.Salio(0)) << siguiente.estado;
    EXPECT_EQ(QDir(compartida).entryList(QDir::Files | QDir::Hidden), QStringList{"pago.txt"});
    EXPECT_EQ(Leer(pago), QByteArray("de la primera"));
    EXPECT_TRUE(QDir(propia).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A record another account cannot read at all might name any temporary file of its
// folder: that account's clean-up there leaves them all alone.
TEST_F(DiarioTest, UnRegistroIlegibleDejaLaCarpetaSinLimpiar)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QString t = Temporal(dir.path(), "de un escritor parado");
    ::chmod(QFile::encodeName(t).constData(), 0666);
    Poner(Ruta(".~lirvane-zzzzzz.diario"), "LIRVANE DIARIO 1\nFIN\n");
    ::chmod(QFile::encodeName(Ruta(".~lirvane-zzzzzz.diario")).constData(), 0600);
    const Matar::Final otra = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(65534))
            ::_exit(4);
        Ficheros::BorrarTemporalesPropios(dir.path());
    });
    EXPECT_TRUE(otra.Salio(0)) << otra.estado;
    EXPECT_EQ(Leer(t), QByteArray("de un escritor parado"));
    // Its owner reads it, and it names nothing: the file goes.
    Ficheros::BorrarTemporalesPropios(dir.path());
    EXPECT_FALSE(QFileInfo::exists(t));
}

// Marks whose record is gone go with their files at the writer's next clean-up there, and
// reserve no name meanwhile: those of a run that was never recorded (a stop between its
// marks and its record), and those of a run whose end removed its record and was stopped
// before its marks (its file named). A clone of this machine's image (its machine id,
// another boot and host name) sharing the folders leaves them.
TEST_F(DiarioTest, LasMarcasSinRegistroSeVanConSusFicheros)
{
    QDir(dir.path()).mkpath(QStringLiteral("comun"));
    QDir(dir.path()).mkpath(QStringLiteral("pagos"));
    const QString comun = dir.filePath(QStringLiteral("comun"));
    const QString pagos = dir.filePath(QStringLiteral("pagos"));
    Diario::FijarCarpetaComun(comun);
    const struct {
        const char *caso;
        bool nombrado; // stopped at its end, between its record and its mark
    } casos[] = {
        {"a stop between its marks and its record", false},
        {"a stop between its record and its marks, at its end", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            Cambio cambio;
            if (cambio.Anadir(pagos + QStringLiteral("/pago.txt"), Cambio::Regla::Nuevo) != 0 ||
                cambio.Escribir(0, "bytes del pago") != 0 || cambio.Cerrar() != 0 || cambio.Anotar(comun, {}) != 0)
                return;
            if (!c.nombrado) {
                // As if the stop fell right after the marks: the record is not there.
                ::unlink(QFile::encodeName(cambio.Registros().constLast()).constData());
                ::raise(SIGKILL);
            }
            if (cambio.Dar(0) != 0)
                return;
            // The record goes, then the stop, before its mark.
            int quitados = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                if (p == Ficheros::Paso::Quitar && ++quitados == 2)
                    ::raise(SIGKILL);
                return 0;
            });
            cambio.Terminar();
        });
        ASSERT_TRUE(final.Matado());
        EXPECT_EQ(Registros(comun), QStringList());
        // The file, whose temporary name says its writer, or under its own name; and its mark.
        EXPECT_EQ(Nombres(pagos).size(), 2);
        QSet<QString> reservados;
        EXPECT_TRUE(Diario::Reservados(pagos, reservados));
        EXPECT_EQ(reservados, QSet<QString>());
        const Matar::Final clon = Matar::EnHijo([&](const Matar::Aviso &) {
            if (!Pausa::OtroEquipo(dir.path(), {}, "otro-nombre"))
                ::_exit(4);
            Ficheros::BorrarTemporalesPropios(pagos);
        });
        if (!clon.Salio(4)) {
            EXPECT_TRUE(clon.Salio(0)) << clon.estado;
            EXPECT_EQ(Nombres(pagos).size(), 2);
        }
        Ficheros::BorrarTemporalesPropios(pagos);
        EXPECT_EQ(Nombres(pagos), c.nombrado ? QStringList{"pago.txt"} : QStringList());
        EXPECT_EQ(Leer(pagos + QStringLiteral("/pago.txt")), QByteArray(c.nombrado ? "bytes del pago" : "-"));
        QFile::remove(pagos + QStringLiteral("/pago.txt"));
    }
}

// A folder reached through a symbolic link (a share linked into the home folder): a record
// written through one way and a clean-up through the other name the same files, so the
// clean-up leaves the stopped change's file to it.
TEST_F(DiarioTest, UnaCarpetaEnlazadaEsLaMismaCarpeta)
{
    const QString real = Ruta("real");
    const QString enlace = Ruta("enlace");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, enlace));
    for (const bool escritoPorEnlace : {true, false}) {
        SCOPED_TRACE(escritoPorEnlace ? "written through the link" : "cleaned through the link");
        const QString t = Temporal(real, "anotado");
        const QString visto = (escritoPorEnlace ? enlace : real) + u'/' + QFileInfo(t).fileName();
        const QString destino = (escritoPorEnlace ? enlace : real) + QStringLiteral("/F.txt");
        AnotarYMorir(escritoPorEnlace ? enlace : real, {{visto, destino}});
        Ficheros::BorrarTemporalesPropios(escritoPorEnlace ? real : enlace);
        EXPECT_EQ(Leer(t), QByteArray("anotado"));
        const QList<Diario::Registro> p = Parados(escritoPorEnlace ? real : enlace);
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(Cambio::Finalizar(p.first()).error, 0);
        EXPECT_EQ(Leer(real + QStringLiteral("/F.txt")), QByteArray("anotado"));
        EXPECT_EQ(Nombres(real), QStringList{"F.txt"});
        QFile::remove(real + QStringLiteral("/F.txt"));
    }
}

// A mark is judged by its own record's folder, whatever database the looking process has
// open: its file stays while that folder cannot say the record is gone.
TEST_F(DiarioTest, UnaMarcaSeJuzgaPorLaCarpetaDeSuRegistro)
{
    const QString comun = Ruta("comun");
    const QString otra = Ruta("otra");
    const QString pagos = Ruta("pagos");
    for (const QString &c : {comun, otra, pagos})
        ASSERT_TRUE(QDir().mkpath(c));
    const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
        Diario::FijarCarpetaComun(comun);
        MorirTrasAnotar(comun, pagos + QStringLiteral("/pago.txt"), Cambio::Regla::Nuevo, "pago de una exportación parada");
    });
    ASSERT_TRUE(final.Matado());
    Diario::FijarCarpetaComun(comun);
    ASSERT_EQ(Parados(comun).size(), 1);
    ASSERT_EQ(Parados(comun).first().nombres.size(), 1);
    const QString t = Parados(comun).first().nombres.first().temporal;
    const struct {
        const char *nombre;
        QString comun;  // the looking process's database folder
        bool retirada;  // the record's folder unmounted meanwhile
    } casos[] = {
        {"a process with another database", otra, false},
        {"a process with no database", QString(), false},
        {"the record's folder out of reach", QString(), true},
        {"the record's own process", comun, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Diario::FijarCarpetaComun(c.comun);
        if (c.retirada) {
            ASSERT_TRUE(QDir().rename(comun, Ruta("fuera")));
        }
        Ficheros::BorrarTemporalesPropios(pagos);
        if (c.retirada) {
            ASSERT_TRUE(QDir().rename(Ruta("fuera"), comun));
        }
        EXPECT_EQ(Leer(t), QByteArray("pago de una exportación parada"));
        QSet<QString> reservados;
        EXPECT_TRUE(Diario::Reservados(pagos, reservados));
        EXPECT_TRUE(reservados.contains(pagos + QStringLiteral("/pago.txt")));
    }
    Diario::FijarCarpetaComun(comun);
    const QList<Diario::Registro> p = Parados(comun);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(Cambio::Finalizar(p.first()).error, 0);
    EXPECT_EQ(Nombres(pagos), QStringList{"pago.txt"});
    EXPECT_TRUE(Nombres(comun).isEmpty());
}

// Records and marks hold names only: whoever reaches their folder reads them, whatever
// the writer's umask, so that another account sharing the files sees what waits.
TEST_F(DiarioTest, RegistrosYMarcasSeLeenConCualquierMascara)
{
    const QString comun = Ruta("comun");
    const QString pagos = Ruta("pagos");
    ASSERT_TRUE(QDir().mkpath(comun));
    ASSERT_TRUE(QDir().mkpath(pagos));
    Diario::FijarCarpetaComun(comun);
    const mode_t antes = ::umask(077);
    {
        Cambio c;
        int e = c.Anadir(pagos + QStringLiteral("/pago.txt"), Cambio::Regla::Nuevo);
        if (e == 0)
            e = c.Anotar(comun, {});
        ::umask(antes);
        ASSERT_EQ(e, 0);
        ASSERT_EQ(Registros(comun).size(), 1);
        ASSERT_EQ(Registros(pagos).size(), 1);
        const QStringList escritos{comun + u'/' + Registros(comun).first(), pagos + u'/' + Registros(pagos).first()};
        for (const QString &f : escritos) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, mode_t(0644)) << f.toStdString();
        }
    }
    ::umask(antes);
}

// In a folder every account may write (sticky, as /tmp), a record of one account that
// names another account's temporary file is never followed: it neither moves nor removes
// that file, nor keeps it from its own writer's clean-up.
TEST_F(DiarioTest, UnRegistroDeOtraCuentaNoMueveMisFicheros)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    ::chmod(QFile::encodeName(dir.path()).constData(), 01777);
    Poner(Ruta("P.sec"), "mi plantilla");
    const QString mio = Temporal(dir.path(), "mi pago");
    ::chmod(QFile::encodeName(mio).constData(), 0644);
    const Matar::Final ajena = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(65534))
            ::_exit(4);
        if (!Anotar::Registro(dir.path(), {{mio, Ruta("P.sec")}}).isEmpty())
            ::raise(SIGKILL);
        ::_exit(5);
    });
    ASSERT_TRUE(ajena.Matado()) << ajena.estado;
    const QList<Diario::Registro> p = Parados(dir.path());
    ASSERT_EQ(p.size(), 1);
    const Diario::Fin fin = Cambio::Finalizar(p.first());
    EXPECT_EQ(fin.error, EPERM);
    // The message names both accounts, and moves the user to nothing but asking.
    const auto cuenta = [](uid_t uid) {
        const passwd *p = ::getpwuid(uid);
        return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
    };
    EXPECT_EQ(Diario::TextoFin(p.first(), fin),
              QStringLiteral("su registro es de la cuenta %1 y sus ficheros temporales de la cuenta %2, así que no se "
                             "mueve nada; consulte con el administrador del equipo")
                  .arg(cuenta(65534), cuenta(::geteuid())));
    ASSERT_EQ(Parados(dir.path()).size(), 1);
    EXPECT_TRUE(Deshacer(Parados(dir.path()).first()).deshecho);
    EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("mi plantilla"));
    EXPECT_EQ(Leer(mio), QByteArray("mi pago"));
    // Its own writer is gone: the next clean-up takes it.
    Ficheros::BorrarTemporalesPropios(dir.path());
    EXPECT_EQ(Nombres(), QStringList{"P.sec"});
}

// A claim that fails for another reason than another claimer (a folder the writer may no
// longer write, here): its undo names and removes nothing, and the change waits whole for
// a later finish.
TEST_F(DiarioTest, UnaReclamacionQueFallaNoDeshaceNada)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    const QString carpeta = Ruta("compartida");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(carpeta).constData(), 0777);
    const QString destino = QDir(carpeta).filePath(QStringLiteral("P.sec"));
    Pausa::Hijo hijo([&](Pausa::Hijo &h) {
        if (!Pausa::Cuenta(65534))
            ::_exit(4);
        Cambio cambio;
        if (cambio.Anadir(destino, Cambio::Regla::Reemplazar) != 0 || cambio.Escribir(0, "nueva") != 0 ||
            cambio.Cerrar() != 0 || cambio.Anotar(carpeta, {}) != 0)
            ::_exit(5);
        h.Parar();
        const int e = cambio.Deshacer();
        ::_exit(e == EACCES && cambio.Registros().isEmpty() ? 0 : 6);
    });
    ASSERT_TRUE(hijo.Parado());
    const QStringList antes = Nombres(carpeta);
    ASSERT_EQ(antes.size(), 2); // its temporary file and its record
    ::chmod(QFile::encodeName(carpeta).constData(), 0555);
    hijo.Seguir();
    const int final = hijo.Final();
    EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
    ::chmod(QFile::encodeName(carpeta).constData(), 0777);
    EXPECT_EQ(Nombres(carpeta), antes);
    const QList<Diario::Registro> p = Parados(carpeta);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(Cambio::Finalizar(p.first()).error, 0);
    EXPECT_EQ(Nombres(carpeta), QStringList{"P.sec"});
    EXPECT_EQ(Leer(destino), QByteArray("nueva"));
}

namespace {

// A stopped change whose folder is reached at another path than its writer's: renamed,
// through a link, or bind-mounted elsewhere (a private mount namespace, as root). The
// record names its files within its folder, so it is found and finished there.
TEST_F(DiarioTest, LaMismaCarpetaPorOtraRutaLeeElMismoRegistro)
{
    enum class Via { Renombrada, Enlace, Montaje };
    for (const Via via : {Via::Renombrada, Via::Enlace, Via::Montaje}) {
        SCOPED_TRACE(int(via));
        const QString origen = dir.filePath(QStringLiteral("origen"));
        QDir(origen).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(origen));
        Poner(origen + QStringLiteral("/P.sec"), "plantilla vieja");
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            MorirTrasAnotar(origen, origen + QStringLiteral("/P.sec"), Cambio::Regla::Reemplazar, "plantilla nueva");
        });
        ASSERT_TRUE(final.Matado());
        QString otra = dir.filePath(QStringLiteral("otra"));
        QDir(otra).removeRecursively();
        QFile::remove(otra);
        if (via == Via::Renombrada) {
            ASSERT_TRUE(QDir().rename(origen, otra));
        } else if (via == Via::Enlace) {
            ASSERT_TRUE(QFile::link(origen, otra));
        } else {
            // In a child with a mount namespace of its own: the mount goes with it.
            ASSERT_TRUE(QDir().mkpath(otra));
            const Matar::Final montado = Matar::EnHijo([&](const Matar::Aviso &) {
                if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount(QFile::encodeName(origen).constData(), QFile::encodeName(otra).constData(), nullptr,
                            MS_BIND, nullptr) != 0)
                    ::_exit(3);
                const QList<Diario::Registro> p = Parados(otra);
                if (p.size() != 1 || Cambio::Finalizar(p.first()).error != 0)
                    ::_exit(4);
                ::_exit(0);
            });
            if (montado.Salio(3)) {
                QDir(origen).removeRecursively();
                continue; // no mount namespace here (not root, or a container that forbids it)
            }
            EXPECT_TRUE(montado.Salio(0)) << montado.estado;
            otra = origen;
        }
        if (via != Via::Montaje) {
            const QList<Diario::Registro> p = Parados(otra);
            ASSERT_EQ(p.size(), 1);
            EXPECT_EQ(Cambio::Finalizar(p.first()).error, 0);
        }
        EXPECT_EQ(Leer(otra + QStringLiteral("/P.sec")), QByteArray("plantilla nueva"));
        EXPECT_EQ(Nombres(otra), QStringList{"P.sec"});
        QDir(otra).removeRecursively();
        QFile::remove(dir.filePath(QStringLiteral("otra")));
    }
}

// Whoever finishes or drops a change claims its record first, and only one can: the
// writer that finds its record claimed by another leaves the change to it, undoing
// nothing, and a second finisher leaves it too.
TEST_F(DiarioTest, SoloUnoReclamaUnCambio)
{
    Poner(Ruta("P.sec"), "plantilla vieja");
    // A file in another folder too: the change leaves a mark there.
    const QString otra = Ruta("otra");
    ASSERT_TRUE(QDir().mkpath(otra));
    Diario::FijarCarpetaComun(dir.path());
    Cambio escritor;
    ASSERT_EQ(escritor.Anadir(Ruta("P.sec"), Cambio::Regla::Reemplazar), 0);
    ASSERT_EQ(escritor.Anadir(otra + QStringLiteral("/Q.txt"), Cambio::Regla::Nuevo), 0);
    ASSERT_EQ(escritor.Escribir(0, "plantilla nueva"), 0);
    ASSERT_EQ(escritor.Escribir(1, "otro fichero"), 0);
    ASSERT_EQ(escritor.Cerrar(), 0);
    ASSERT_EQ(escritor.Anotar(dir.path(), {}), 0);
    ASSERT_EQ(Diario::Registros(otra).size(), 1);
    EXPECT_EQ(Diario::Registros(otra).first().estado, Escritor::Estado::Vivo);
    // Another finisher (here this process, from the record as it reads it) claims it first.
    const QList<Diario::Registro> leidos = Diario::Registros(dir.path());
    ASSERT_EQ(leidos.size(), 1);
    ASSERT_EQ(leidos.first().nombres.size(), 2);
    const QString t = leidos.first().nombres.first().temporal;
    bool reclamado = false;
    const Diario::Fin fin = Cambio::Finalizar(leidos.first(), [&](const Diario::Registro &r) {
        reclamado = true;
        // A second finisher leaves it, to drop it as to finish it.
        EXPECT_TRUE(Cambio::Finalizar(leidos.first()).ajeno);
        EXPECT_TRUE(Deshacer(leidos.first()).ajeno);
        // The writer's own claim fails now: its undo would mix the pair.
        EXPECT_EQ(escritor.Reclamar(), ENOENT);
        EXPECT_TRUE(escritor.Registros().isEmpty());
        // Nor does it hold its mark any longer: the mark is its writer's no more.
        const QList<Diario::Registro> marcas = Diario::Registros(otra);
        EXPECT_TRUE(marcas.size() == 1 && marcas.first().estado != Escritor::Estado::Vivo);
        escritor.Deshacer();
        // The claimed record and the new template wait for their claimer, untouched.
        EXPECT_TRUE(Registros(dir.path()).contains(QFileInfo(r.ruta).fileName()));
        EXPECT_EQ(Leer(t), QByteArray("plantilla nueva"));
        EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla vieja"));
        return Cambio::Decision::Nombrar;
    });
    EXPECT_TRUE(reclamado);
    EXPECT_EQ(fin.error, 0);
    EXPECT_EQ(Nombres(), QStringList{"P.sec"});
    EXPECT_EQ(Nombres(otra), QStringList{"Q.txt"});
    EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla nueva"));

    // A writer that claims first keeps its change: a finisher's claim then fails.
    Cambio segundo;
    ASSERT_EQ(segundo.Anadir(Ruta("P.sec"), Cambio::Regla::Reemplazar), 0);
    ASSERT_EQ(segundo.Escribir(0, "otra plantilla"), 0);
    ASSERT_EQ(segundo.Anotar(dir.path(), {}), 0);
    const Diario::Registro antes = Diario::Registros(dir.path()).value(0);
    EXPECT_EQ(segundo.Reclamar(), 0);
    EXPECT_TRUE(Cambio::Finalizar(antes).ajeno);
    // Claimed, it is still its writer's, at work: nothing pending, its names reserved.
    EXPECT_TRUE(Parados(dir.path()).isEmpty());
    QSet<QString> reservados;
    EXPECT_TRUE(Diario::Reservados(dir.path(), reservados));
    EXPECT_TRUE(reservados.contains(Diario::Canonica(Ruta("P.sec"))));
    EXPECT_EQ(segundo.Dar(0), 0);
    segundo.Terminar();
    EXPECT_TRUE(Diario::Registros(dir.path()).isEmpty());
    EXPECT_EQ(Nombres(), QStringList{"P.sec"});
    EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("otra plantilla"));
}

} // namespace

namespace {

// Another computer of the same host name (a cloned install): its own machine id and boot,
// here a child in namespaces of its own that see others in their place. So is a clone of
// this machine's image, which keeps its machine id, with its own boot and host name. Its
// stopped change is never taken for this computer's after a reboot: it is not finished
// on a guess, its files survive every clean-up, and the question names that computer.
// Once the user answers that it has stopped, its change is finished here and its bare
// temporary files (of no record) are leftovers too.
TEST_F(DiarioTest, OtroEquipoDelMismoNombreNoSeDaPorTerminado)
{
    const struct {
        const char *nombre;
        QByteArray equipo, maquina; // the other's, where not this computer's
        QString nombrado;           // the computer the question names
    } casos[] = {
        {"another machine id, this host name", "0123456789abcdef0123456789abcdef", "", Escritor::Propio().maquina},
        {"this machine id, another host name", "", "otro-nombre", QStringLiteral("otro-nombre")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString &n : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(n));
        Poner(Ruta("P.sec"), "plantilla vieja");
        const QString t = Temporal(dir.path(), "plantilla nueva");
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            if (!Pausa::OtroEquipo(dir.path(), c.equipo, c.maquina))
                ::_exit(3);
            // A file of its own that no record names.
            Cambio suelto;
            if (suelto.Anadir(Ruta("suelto.txt"), Cambio::Regla::Nuevo) != 0 || suelto.Escribir(0, "suelto") != 0 ||
                suelto.Cerrar() != 0)
                ::_exit(4);
            if (!Anotar::Registro(dir.path(), {{t, Ruta("P.sec")}}).isEmpty())
                ::raise(SIGKILL);
        });
        if (final.Salio(3))
            GTEST_SKIP() << "this system refuses namespaces of mounts and host names, or has no machine id";
        ASSERT_TRUE(final.Matado()) << final.estado;
        const QList<Diario::Registro> p = Parados(dir.path());
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p.first().estado, Escritor::Estado::Desconocido);
        EXPECT_FALSE(p.first().esteEquipo);
        EXPECT_EQ(p.first().equipo, c.nombrado);
        EXPECT_TRUE(Diario::TextoEscritor(p.first()).startsWith(QStringLiteral("el equipo ") + c.nombrado));
        Ficheros::BorrarTemporalesPropios(dir.path());
        EXPECT_EQ(Leer(t), QByteArray("plantilla nueva"));
        EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla vieja"));
        const auto propios = [&] {
            return QDir(dir.path()).entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden);
        };
        // Its file to name, its record and its bare file.
        EXPECT_EQ(propios().size(), 3) << propios().join(u' ').toStdString();

        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        ASSERT_TRUE(Diario::Preguntar(p.first(), QStringLiteral("El guardado de la plantilla")));
        EXPECT_EQ(Cambio::Finalizar(p.first()).error, 0);
        Ficheros::BorrarTemporalesPropios(dir.path());
        EXPECT_TRUE(propios().isEmpty()) << propios().join(u' ').toStdString();
        EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla nueva"));
    }
}

} // namespace

namespace {

// A change whose record lies in one folder and its file in another below it (an export's
// record beside the database, its payment file in the company's folder), stopped after its
// record; then the whole tree renamed (a company folder renamed, a share mounted at another
// path on another computer). The record finds the other folder where it stands relative to
// its own, by the change's mark: the change is finished or dropped there, whole. A drop
// that does not look there says which folders it did not reach, and the clean-up of the
// folder then takes the mark and the file, known by the record's folder's identity.
TEST_F(DiarioTest, UnaCarpetaRenombradaSeEncuentraDesdeSuRegistro)
{
    enum class Fin { Terminado, Descartado, DescartadoSinBuscar };
    for (const Fin caso : {Fin::Terminado, Fin::Descartado, Fin::DescartadoSinBuscar}) {
        SCOPED_TRACE(int(caso));
        const QString empresa = Ruta("empresa");
        const QString pagos = empresa + QStringLiteral("/Pagos/Transferencias");
        ASSERT_TRUE(QDir().mkpath(pagos));
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            Diario::FijarCarpetaComun(empresa);
            MorirTrasAnotar(empresa, pagos + QStringLiteral("/pago.txt"), Cambio::Regla::Nuevo, "pago parado");
        });
        ASSERT_TRUE(final.Matado());
        const QString renombrada = Ruta("empresa-2026");
        const QString ahora = renombrada + QStringLiteral("/Pagos/Transferencias");
        ASSERT_TRUE(QDir().rename(empresa, renombrada));
        Diario::FijarCarpetaComun(renombrada);
        const QList<Diario::Registro> p = Parados(renombrada);
        ASSERT_EQ(p.size(), 1);
        const Diario::Registro r = caso == Fin::DescartadoSinBuscar ? p.first() : Diario::Reubicar(p.first(), {});
        const Diario::Fin fin = caso == Fin::Terminado ? Cambio::Finalizar(r) : Deshacer(r);
        EXPECT_EQ(fin.error, 0);
        EXPECT_EQ(fin.lejos, caso == Fin::DescartadoSinBuscar ? QStringList{pagos} : QStringList());
        EXPECT_TRUE(Nombres(renombrada).isEmpty());
        if (caso == Fin::DescartadoSinBuscar) {
            // Left behind: the file and its mark, which reserves its name until the clean-up.
            EXPECT_EQ(Nombres(ahora).size(), 2);
            Ficheros::BorrarTemporalesPropios(ahora);
        }
        EXPECT_EQ(Nombres(ahora), caso == Fin::Terminado ? QStringList{"pago.txt"} : QStringList());
        QSet<QString> reservados;
        EXPECT_TRUE(Diario::Reservados(ahora, reservados));
        EXPECT_TRUE(reservados.isEmpty());
        ASSERT_TRUE(QDir(renombrada).removeRecursively());
    }
}

// In a folder every account may write with the sticky bit, only a file's owner replaces it:
// an error file whose name another account's earlier file holds takes the next free name,
// and the user is told that very obstacle. Another account's program, which cannot move
// the stopped writer's temporary file there, says whose it is and who will name it.
TEST_F(DiarioTest, EnUnaCarpetaConBitPegajosoSeTomaElSiguienteNombre)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    const QString carpeta = Ruta("importaciones");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(carpeta).constData(), 01777);
    const QString err = carpeta + QStringLiteral("/lote.err");
    Poner(err, "de la otra cuenta");
    ASSERT_EQ(::chown(QFile::encodeName(err).constData(), 65533, 65533), 0);
    const auto cuenta = [](uid_t uid) {
        const passwd *p = ::getpwuid(uid);
        return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
    };
    // The live run: named at once.
    const Matar::Final viva = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(65534))
            ::_exit(4);
        Cambio c;
        if (c.Anadir(err, Cambio::Regla::Sustituir, Ficheros::Para::Personas, err) != 0 ||
            c.Escribir(0, "nuevo") != 0 || c.Cerrar() != 0 || c.Dar(0) != 0)
            ::_exit(5);
        const QString porque = Diario::PorQueOtroNombre(err);
        const QString dado = c.Destino(0);
        c.Terminar();
        ::_exit(dado == carpeta + QStringLiteral("/lote1.err") &&
                        porque == QStringLiteral("el nombre %1 lo tiene un fichero de la cuenta %2, y su carpeta "
                                                 "tiene el bit pegajoso (solo el dueño de un fichero puede "
                                                 "reemplazarlo allí)")
                                      .arg(err, cuenta(65533))
                    ? 0
                    : 6);
    });
    EXPECT_TRUE(viva.Salio(0)) << viva.estado;
    EXPECT_EQ(Leer(carpeta + QStringLiteral("/lote1.err")), QByteArray("nuevo"));
    EXPECT_EQ(Leer(err), QByteArray("de la otra cuenta"));
    QFile::remove(carpeta + QStringLiteral("/lote1.err"));
    // Stopped before its name, its record in a folder both may write (beside their
    // database): the other account cannot move it and says so; its own writer's account
    // finishes it under the next free name.
    const QString bd = Ruta("bd");
    ASSERT_TRUE(QDir().mkpath(bd));
    ::chmod(QFile::encodeName(bd).constData(), 0777);
    const Matar::Final parada = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(65534))
            ::_exit(4);
        Diario::FijarCarpetaComun(bd);
        MorirTrasAnotar(bd, err, Cambio::Regla::Sustituir, "parado", Ficheros::Para::Personas, err);
    });
    ASSERT_TRUE(parada.Matado()) << parada.estado;
    const Matar::Final otra = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(65533))
            ::_exit(4);
        Diario::FijarCarpetaComun(bd);
        const QList<Diario::Registro> p = Parados(bd);
        if (p.size() != 1)
            ::_exit(5);
        const Diario::Fin fin = Cambio::Finalizar(p.first());
        const QString esperado = QStringLiteral("su fichero temporal %1 es de la cuenta %2, y su carpeta tiene el bit "
                                                "pegajoso (solo el dueño de un fichero puede moverlo allí): le dará su "
                                                "nombre el programa de esa cuenta la próxima vez que se abra")
                                     .arg(p.first().nombres.first().temporal, cuenta(65534));
        ::_exit(fin.error == EPERM && Diario::TextoFin(p.first(), fin) == esperado ? 0 : 6);
    });
    EXPECT_TRUE(otra.Salio(0)) << otra.estado;
    const Matar::Final suya = Matar::EnHijo([&](const Matar::Aviso &) {
        if (!Pausa::Cuenta(65534))
            ::_exit(4);
        Diario::FijarCarpetaComun(bd);
        const QList<Diario::Registro> p = Parados(bd);
        if (p.size() != 1)
            ::_exit(5);
        const Diario::Fin fin = Cambio::Finalizar(p.first());
        ::_exit(fin.error == 0 && fin.otros.value(err) == carpeta + QStringLiteral("/lote1.err") ? 0 : 6);
    });
    EXPECT_TRUE(suya.Salio(0)) << suya.estado;
    EXPECT_EQ(Nombres(carpeta), (QStringList{"lote.err", "lote1.err"}));
    EXPECT_TRUE(Nombres(bd).isEmpty());
    EXPECT_EQ(Leer(carpeta + QStringLiteral("/lote1.err")), QByteArray("parado"));
}

} // namespace
