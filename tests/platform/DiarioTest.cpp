// The record of a change that spans several names: written whole before the first name
// changes, held by its writer, found after a stop, finished or dropped, and a shield for
// the temporary files it names against the clean-up of leftovers. A record in a folder
// others may write moves nothing outside that folder.
#include "platform/Diario.h"
#include "platform/Ficheros.h"
#include "support/Matar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

class DiarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        Diario::FijarCarpetaComun({});
    }
    QString Ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }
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
            Diario::Anotacion a;
            if (a.Escribir(dir.path(), {{opc, Ruta("P.opc")}, {sec, Ruta("P.sec")}}, {{"tipo", "prueba"}}) != 0)
                return;
            // The first name given, then the stop.
            Ficheros::Nombrar(opc, Ruta("P.opc"), true);
            ::raise(SIGKILL);
        });
        ASSERT_TRUE(final.Matado());
        EXPECT_EQ(Leer(Ruta("P.opc")), QByteArray("opciones nuevas"));
        EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla vieja"));
        const QList<Diario::Registro> pendientes = Diario::Pendientes(dir.path());
        ASSERT_EQ(pendientes.size(), 1);
        EXPECT_EQ(pendientes[0].datos.value(QStringLiteral("tipo")), QStringLiteral("prueba"));
        ASSERT_EQ(pendientes[0].nombres.size(), 2);
        EXPECT_EQ(pendientes[0].nombres[1].temporal, sec);
        EXPECT_EQ(pendientes[0].nombres[1].destino, Ruta("P.sec"));
        if (terminar) {
            EXPECT_EQ(Diario::Terminar(pendientes[0]), 0);
            EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla nueva"));
        } else {
            Diario::Deshacer(pendientes[0]);
            EXPECT_EQ(Leer(Ruta("P.sec")), QByteArray("plantilla vieja"));
        }
        EXPECT_EQ(Leer(Ruta("P.opc")), QByteArray("opciones nuevas"));
        EXPECT_EQ(Nombres(), (QStringList{"P.opc", "P.sec"}));
        EXPECT_TRUE(Diario::Pendientes(dir.path()).isEmpty());
    }
}

// A record its writer still holds is no stopped change; one it gave up goes with it.
TEST_F(DiarioTest, ElRegistroDeUnEscritorVivoNoEsPendiente)
{
    const QString t = Temporal(dir.path(), "nuevo");
    {
        Diario::Anotacion a;
        ASSERT_EQ(a.Escribir(dir.path(), {{t, Ruta("F.txt")}}), 0);
        EXPECT_TRUE(Diario::EsDiario(QFileInfo(a.Ruta()).fileName()));
        EXPECT_TRUE(Diario::Pendientes(dir.path()).isEmpty());
        EXPECT_TRUE(Diario::Anotados(dir.path()).contains(t));
    }
    EXPECT_EQ(Nombres(), QStringList{QFileInfo(t).fileName()});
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
        Diario::Anotacion a, b;
        a.Escribir(dir.path(), {{aqui, Ruta("A.txt")}});
        b.Escribir(comun, {{alli, pagos + QStringLiteral("/B.txt")}});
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
// record and is left alone, as is a record cut short.
TEST_F(DiarioTest, UnRegistroAjenoNoMueveNadaFueraDeSuCarpeta)
{
    QDir(dir.path()).mkpath(QStringLiteral("otra"));
    const QString otra = dir.filePath(QStringLiteral("otra"));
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
        {"a relative name", "LIRVANE DIARIO 1\nN 1 .~lirvane-aaaaaa.tmp secreto.txt\nFIN\n"},
        {"cut short", "LIRVANE DIARIO 1\nN 1 " + t + ' ' + QFile::encodeName(Ruta("x.txt")).toPercentEncoding()},
        {"another header", "LIRVANE DIARIO 2\nFIN\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Poner(Ruta(".~lirvane-zzzzzz.diario"), c.contenido);
        Poner(Ruta(".~lirvane-aaaaaa.tmp"), "temporal");
        Poner(otra + QStringLiteral("/.~lirvane-bbbbbb.tmp"), "temporal");
        EXPECT_TRUE(Diario::Pendientes(dir.path()).isEmpty());
        EXPECT_TRUE(Diario::Anotados(dir.path()).isEmpty());
    }
    EXPECT_EQ(Leer(Ruta("datos.txt")), QByteArray("del usuario"));
    EXPECT_EQ(Leer(otra + QStringLiteral("/secreto.txt")), QByteArray("del usuario"));
}

// A record that cannot be written whole, and synced with its folder, leaves nothing.
TEST_F(DiarioTest, UnRegistroQueNoSePuedeEscribirNoDejaNada)
{
    const QString t = Temporal(dir.path(), "nuevo");
    for (const Ficheros::Paso paso : {Ficheros::Paso::Crear, Ficheros::Paso::Escribir, Ficheros::Paso::Volcar,
                                      Ficheros::Paso::Cerrar, Ficheros::Paso::Renombrar,
                                      Ficheros::Paso::VolcarCarpeta}) {
        SCOPED_TRACE(int(paso));
        Ficheros::FijarAveria([paso](Ficheros::Paso p) { return p == paso ? ENOSPC : 0; });
        Diario::Anotacion a;
        EXPECT_EQ(a.Escribir(dir.path(), {{t, Ruta("F.txt")}}), ENOSPC);
        Ficheros::FijarAveria({});
        EXPECT_EQ(Nombres(), QStringList{QFileInfo(t).fileName()});
    }
}

// Finishing fails at a rename: the record stays, to be tried again, and a later try
// completes the change.
TEST_F(DiarioTest, UnCambioQueNoSePuedeTerminarSeIntentaDeNuevo)
{
    const QString t = Temporal(dir.path(), "nuevo");
    const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
        Diario::Anotacion a;
        a.Escribir(dir.path(), {{t, Ruta("F.txt")}});
        ::raise(SIGKILL);
    });
    ASSERT_TRUE(final.Matado());
    Ficheros::FijarAveria([](Ficheros::Paso p) { return p == Ficheros::Paso::Renombrar ? EACCES : 0; });
    ASSERT_EQ(Diario::Pendientes(dir.path()).size(), 1);
    EXPECT_EQ(Diario::Terminar(Diario::Pendientes(dir.path()).first()), EACCES);
    Ficheros::FijarAveria({});
    ASSERT_EQ(Diario::Pendientes(dir.path()).size(), 1);
    EXPECT_EQ(Diario::Terminar(Diario::Pendientes(dir.path()).first()), 0);
    EXPECT_EQ(Nombres(), QStringList{"F.txt"});
    EXPECT_EQ(Leer(Ruta("F.txt")), QByteArray("nuevo"));
}

} // namespace
