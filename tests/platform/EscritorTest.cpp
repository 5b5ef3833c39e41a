// Whether the writer of a file is at work, judged by its identity first: this computer is
// its boot whatever its name, process numbers count only within one pid namespace, and a
// granted lock never proves another computer's writer gone.
#include "platform/Escritor.h"
#include "support/Pausa.h"

#include <QDir>
#include <QList>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Escritor::Cerrojo;
using Escritor::Estado;

// A child held at work that sends its identity, read back here. quien: what the child does
// first and whose identity it sends (its own, or that of a process it starts).
struct Trabajando {
    explicit Trabajando(const std::function<void(int tubo)> &quien = {})
    {
        if (::pipe(tubo) != 0)
            return;
        hijo = std::make_unique<Pausa::Hijo>([this, quien](Pausa::Hijo &h) {
            ::close(tubo[0]);
            if (quien) {
                quien(tubo[1]);
            } else {
                const QByteArray t = Escritor::Texto(Escritor::Propio()) + '\n';
                (void)!::write(tubo[1], t.constData(), size_t(t.size()));
            }
            h.Parar();
        });
        ::close(tubo[1]);
        char b[1024];
        const ssize_t n = ::read(tubo[0], b, sizeof b - 1);
        ::close(tubo[0]);
        if (n > 0) {
            const QList<QByteArray> lineas = QByteArray(b, n).trimmed().split('\n');
            autor = Escritor::Leer(lineas.first());
            if (lineas.size() > 1)
                otro = lineas.at(1).toLongLong();
        }
    }
    ~Trabajando()
    {
        if (otro > 0)
            ::kill(pid_t(otro), SIGKILL);
    }
    int tubo[2] = {-1, -1};
    std::unique_ptr<Pausa::Hijo> hijo;
    std::optional<Escritor::Autor> autor;
    qint64 otro = 0; // a process the child started, to be killed with it
};

// Whether every process's pid namespace can be read here: where some cannot (a process
// of another account, or a sandbox's own), a namespace may still have a process in it.
bool EspaciosLegibles()
{
    for (const QString &p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        char b[64];
        const QByteArray ruta = "/proc/" + p.toLatin1() + "/ns/pid";
        if (p.toLongLong() > 0 && ::readlink(ruta.constData(), b, sizeof b) < 0 && errno != ENOENT && errno != ESRCH)
            return false;
    }
    return true;
}

TEST(Escritor, LaIdentidadDecideAntesQueElCerrojo)
{
    // A namespace with no process left is gone only where every namespace can be read.
    const Estado espacioSinProcesos = EspaciosLegibles() ? Estado::Ido : Estado::Desconocido;
    const Escritor::Autor yo = Escritor::Propio();
    Trabajando t;
    ASSERT_TRUE(t.autor);
    const Escritor::Autor vivo = *t.autor;
    EXPECT_EQ(vivo.arranque, yo.arranque);
    EXPECT_EQ(vivo.espacio, yo.espacio);
    Escritor::Autor renombrado = vivo;
    renombrado.maquina = QStringLiteral("otro-nombre");
    Escritor::Autor reutilizado = vivo;
    reutilizado.inicio += 1;
    Escritor::Autor otroArranque = yo;
    otroArranque.arranque = QStringLiteral("otro-arranque");
    // Of an earlier version: no machine id.
    const Escritor::Autor otroEquipo{QStringLiteral("otro-equipo"), QStringLiteral("otro-arranque"), vivo.pid,
                                     vivo.inicio, vivo.espacio, QString()};
    Escritor::Autor otroEspacio = vivo;
    otroEspacio.espacio = QStringLiteral("pid:[1]");
    Escritor::Autor antiguo = vivo; // an identity written without its namespace
    antiguo.espacio.clear();
    // Cloned installs and distribution defaults give many computers one host name.
    Escritor::Autor mismoNombre = vivo;
    mismoNombre.equipo = QStringLiteral("0123456789abcdef0123456789abcdef");
    mismoNombre.arranque = QStringLiteral("otro-arranque");
    Escritor::Autor sinEquipo = otroArranque; // this name, another boot, of an earlier version
    sinEquipo.equipo.clear();
    // A clone of this machine's image: its machine id, its own boot and host name.
    Escritor::Autor clon = otroArranque;
    clon.maquina = QStringLiteral("otro-nombre");
    Escritor::Autor sinNombre = otroArranque; // as a temporary name of an earlier version says it
    sinNombre.maquina.clear();

    const struct {
        const char *nombre;
        std::optional<Escritor::Autor> autor;
        Cerrojo cerrojo;
        Estado estado;
    } casos[] = {
        {"a live process of this computer", vivo, Cerrojo::Libre, Estado::Vivo},
        {"the same process after a change of host name", renombrado, Cerrojo::Incierto, Estado::Vivo},
        {"an identity of an earlier version", antiguo, Cerrojo::Incierto, Estado::Vivo},
        {"a number that went to a newer process", reutilizado, Cerrojo::Libre, Estado::Ido},
        {"this process's own leftover", yo, Cerrojo::Libre, Estado::Ido},
        {"an earlier boot of this computer", otroArranque, Cerrojo::Incierto, Estado::Ido},
        {"an earlier boot of this machine id, no host name", sinNombre, Cerrojo::Incierto, Estado::Ido},
        {"a clone of this machine whose probe is granted", clon, Cerrojo::Libre, Estado::Desconocido},
        {"a clone of this machine on a share without locks", clon, Cerrojo::Incierto, Estado::Desconocido},
        {"another computer whose probe is granted", otroEquipo, Cerrojo::Libre, Estado::Desconocido},
        {"another computer on a share without locks", otroEquipo, Cerrojo::Incierto, Estado::Desconocido},
        {"another computer that holds its lock", otroEquipo, Cerrojo::Tomado, Estado::Vivo},
        {"a pid namespace of this boot with no process left", otroEspacio, Cerrojo::Libre, espacioSinProcesos},
        {"another machine of the same host name", mismoNombre, Cerrojo::Libre, Estado::Desconocido},
        {"another machine of the same host name and boot", [&] {
             Escritor::Autor a = mismoNombre;
             a.arranque = yo.arranque;
             return a;
         }(), Cerrojo::Incierto, Estado::Desconocido},
        {"this host name with another boot, no machine id", sinEquipo, Cerrojo::Libre, Estado::Desconocido},
        {"no identity, a granted probe", std::nullopt, Cerrojo::Libre, Estado::Ido},
        {"no identity, no lock", std::nullopt, Cerrojo::Incierto, Estado::Desconocido},
        {"no identity, a held lock", std::nullopt, Cerrojo::Tomado, Estado::Vivo},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Escritor::Juzgar(c.autor, c.cerrojo), c.estado) << c.nombre;

    t.hijo->Matar();
    t.hijo->Final();
    EXPECT_EQ(Escritor::Juzgar(vivo, Cerrojo::Libre), Estado::Ido);
    EXPECT_EQ(Escritor::Juzgar(renombrado, Cerrojo::Incierto), Estado::Ido);
    EXPECT_EQ(Escritor::Juzgar(otroEquipo, Cerrojo::Libre), Estado::Desconocido);
}

TEST(Escritor, UnaIdentidadSeLeeComoSeEscribio)
{
    const Escritor::Autor a{QStringLiteral("equipo con espacios"), QStringLiteral("b-1"), 42, 7,
                            QStringLiteral("pid:[4026531836]"), QStringLiteral("3d1219c7")};
    EXPECT_EQ(Escritor::Leer(Escritor::Texto(a)), a);
    Escritor::Autor sinEspacio = a;
    sinEspacio.espacio.clear();
    EXPECT_EQ(Escritor::Leer(Escritor::Texto(sinEspacio)), sinEspacio);
    EXPECT_FALSE(Escritor::Propio().equipo.isEmpty());
    // Earlier versions wrote four fields.
    const std::optional<Escritor::Autor> antiguo = Escritor::Leer("equipo b-1 42 7\n");
    ASSERT_TRUE(antiguo);
    EXPECT_EQ(antiguo->pid, 42);
    EXPECT_TRUE(antiguo->espacio.isEmpty());
    for (const char *malo : {"", "equipo b-1 42", "equipo b-1 x 7", "equipo b-1 0 7", "a b 1 2 3 4 5"})
        EXPECT_FALSE(Escritor::Leer(malo)) << malo;
}

// The kernel's own namespaces: a writer whose computer was renamed while it runs, and one
// in a container of this boot, whose process number names another process here.
TEST(Escritor, OtroNombreYOtroEspacioDeProcesosDeEsteArranque)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "namespaces need root";
    {
        Trabajando renombrado([](int tubo) {
            if (::unshare(CLONE_NEWUTS) != 0 || ::sethostname("otro-nombre", 11) != 0)
                ::_exit(4);
            const QByteArray t = Escritor::Texto(Escritor::Propio()) + '\n';
            (void)!::write(tubo, t.constData(), size_t(t.size()));
        });
        if (!renombrado.autor)
            GTEST_SKIP() << "this system refuses a namespace of host names";
        EXPECT_EQ(renombrado.autor->maquina, QStringLiteral("otro-nombre"));
        EXPECT_EQ(Escritor::Juzgar(renombrado.autor, Cerrojo::Incierto), Estado::Vivo);
    }
    Trabajando contenido([](int tubo) {
        int interno[2];
        if (::unshare(CLONE_NEWPID) != 0 || ::pipe(interno) != 0)
            ::_exit(4);
        // The first child in the new namespace is its process 1.
        const pid_t dentro = ::fork();
        if (dentro == 0) {
            const QByteArray t = Escritor::Texto(Escritor::Propio());
            (void)!::write(interno[1], t.constData(), size_t(t.size()));
            ::pause();
            ::_exit(0);
        }
        char b[512];
        const ssize_t n = ::read(interno[0], b, sizeof b);
        const QByteArray t = QByteArray(b, n > 0 ? n : 0) + '\n' + QByteArray::number(dentro) + '\n';
        (void)!::write(tubo, t.constData(), size_t(t.size()));
    });
    if (!contenido.autor)
        GTEST_SKIP() << "this system refuses a namespace of processes";
    EXPECT_EQ(contenido.autor->pid, 1);
    EXPECT_EQ(Escritor::Juzgar(contenido.autor, Cerrojo::Incierto), Estado::Desconocido);
    EXPECT_EQ(Escritor::Juzgar(contenido.autor, Cerrojo::Tomado), Estado::Vivo);
    // Once no process is left in that namespace, what it left is gone.
    ::kill(pid_t(contenido.otro), SIGKILL);
    contenido.hijo->Matar();
    contenido.hijo->Final();
    Estado despues = Estado::Desconocido;
    for (int i = 0; i < 100 && despues != Estado::Ido; ++i) {
        ::usleep(20000);
        despues = Escritor::Juzgar(contenido.autor, Cerrojo::Incierto);
    }
    EXPECT_EQ(despues, EspaciosLegibles() ? Estado::Ido : Estado::Desconocido);
}

} // namespace
