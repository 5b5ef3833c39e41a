#include "platform/Escritor.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Escritor {
namespace {

std::function<int(int, int)> gFlock;

QByteArray LeerProc(const QByteArray &ruta)
{
    QFile f(QString::fromLatin1(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Field 22 of /proc/<pid>/stat, after the command name (which may hold spaces and ')').
std::optional<quint64> Inicio(qint64 pid)
{
    const QByteArray stat = LeerProc("/proc/" + QByteArray::number(pid) + "/stat");
    const qsizetype cierre = stat.lastIndexOf(')');
    if (cierre < 0)
        return std::nullopt;
    const QList<QByteArray> campos = stat.mid(cierre + 2).split(' ');
    // After the name: state is field 3, so the start (22) is the 20th.
    if (campos.size() < 20)
        return std::nullopt;
    bool ok = false;
    const quint64 v = campos.at(19).toULongLong(&ok);
    return ok ? std::optional<quint64>(v) : std::nullopt;
}

} // namespace

const Autor &Propio()
{
    // Read anew in a child: a fork shares everything else but its number and start.
    static Autor autor;
    static qint64 de = -1;
    if (de != ::getpid()) {
        autor.maquina = QSysInfo::machineHostName();
        autor.arranque = QString::fromLatin1(LeerProc("/proc/sys/kernel/random/boot_id").trimmed());
        autor.pid = ::getpid();
        autor.inicio = Inicio(autor.pid).value_or(0);
        char espacio[64] = {};
        const ssize_t n = ::readlink("/proc/self/ns/pid", espacio, sizeof espacio - 1);
        autor.espacio = n > 0 ? QString::fromLatin1(espacio, int(n)) : QString();
        autor.equipo = QString::fromLatin1(LeerProc("/etc/machine-id").trimmed());
        if (autor.equipo.isEmpty())
            autor.equipo = QString::fromLatin1(LeerProc("/var/lib/dbus/machine-id").trimmed());
        de = autor.pid;
    }
    return autor;
}

QByteArray Texto(const Autor &a)
{
    // Empty last fields read back as the shorter lines of earlier versions.
    return (a.maquina.toUtf8().toPercentEncoding() + ' ' + a.arranque.toUtf8().toPercentEncoding() + ' ' +
            QByteArray::number(a.pid) + ' ' + QByteArray::number(a.inicio) + ' ' +
            a.espacio.toUtf8().toPercentEncoding() + ' ' + a.equipo.toUtf8().toPercentEncoding())
        .trimmed();
}

std::optional<Autor> Leer(const QByteArray &texto)
{
    const QList<QByteArray> p = texto.trimmed().split(' ');
    const auto campo = [&](qsizetype i) { return QString::fromUtf8(QByteArray::fromPercentEncoding(p.value(i))); };
    bool ok1 = false, ok2 = false;
    const Autor a{campo(0), campo(1), p.value(2).toLongLong(&ok1), p.value(3).toULongLong(&ok2), campo(4), campo(5)};
    if (p.size() < 4 || p.size() > 6 || !ok1 || !ok2 || a.pid <= 0 || a.maquina.isEmpty())
        return std::nullopt;
    return a;
}

namespace {

// Whether a process of this boot runs with that number and start.
// This process itself holds what it is at work on (see Cambio.cpp): what it left is its
// own leftover.
bool Corre(const Autor &a)
{
    const Autor &yo = Propio();
    if (a.pid == yo.pid)
        return false;
    if (::kill(pid_t(a.pid), 0) != 0 && errno == ESRCH)
        return false;
    // The number may have gone to a newer process.
    const std::optional<quint64> inicio = Inicio(a.pid);
    return !inicio || *inicio == a.inicio;
}

// Whether no process of this boot is left in that pid namespace. False when some process's
// namespace cannot be read: it may be that one.
bool EspacioVacio(const QString &espacio)
{
    const QByteArray buscado = espacio.toLatin1();
    const QStringList procesos = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &p : procesos) {
        if (!p.front().isDigit()) // no process
            continue;
        char enlace[64] = {};
        const QByteArray ruta = "/proc/" + p.toLatin1() + "/ns/pid";
        const ssize_t n = ::readlink(ruta.constData(), enlace, sizeof enlace - 1);
        if (n < 0 && errno != ENOENT && errno != ESRCH)
            return false;
        if (n > 0 && QByteArray(enlace, int(n)) == buscado)
            return false;
    }
    return true;
}

} // namespace

Estado Juzgar(const std::optional<Autor> &autor, Cerrojo cerrojo)
{
    if (cerrojo == Cerrojo::Tomado)
        return Estado::Vivo;
    // A file of an earlier version named no writer: its lock was all that told.
    if (!autor)
        return cerrojo == Cerrojo::Libre ? Estado::Ido : Estado::Desconocido;
    const Autor &yo = Propio();
    // Another machine, whatever its host name (cloned installs share one): never gone on a
    // guess.
    if (!autor->equipo.isEmpty() && !yo.equipo.isEmpty() && autor->equipo != yo.equipo)
        return Estado::Desconocido;
    // The same boot is this computer, whatever its name now; its process numbers say
    // something only within one pid namespace, and a namespace with no process left has
    // none at work.
    if (!autor->arranque.isEmpty() && autor->arranque == yo.arranque) {
        if (!autor->espacio.isEmpty() && autor->espacio != yo.espacio)
            return EspacioVacio(autor->espacio) ? Estado::Ido : Estado::Desconocido;
        return Corre(*autor) ? Estado::Vivo : Estado::Ido;
    }
    // Another boot of this very machine: every process of that boot is gone. An identity
    // without a machine id cannot tell this machine from another of the same name; one of
    // another host name is a clone of this machine (a copied image keeps its machine id),
    // which may be at work in its own boot.
    if (!autor->equipo.isEmpty() && autor->equipo == yo.equipo &&
        (autor->maquina.isEmpty() || autor->maquina == yo.maquina))
        return Estado::Ido;
    return Estado::Desconocido;
}

int Flock(int fd, int operacion)
{
    if (gFlock)
        return gFlock(fd, operacion);
    return ::flock(fd, operacion) == 0 ? 0 : errno;
}

void FijarFlock(std::function<int(int, int)> flock) { gFlock = std::move(flock); }

Cerrojo Probar(int fd)
{
    const int e = Flock(fd, LOCK_SH | LOCK_NB);
    if (e == 0)
        return Cerrojo::Libre;
    return e == EWOULDBLOCK ? Cerrojo::Tomado : Cerrojo::Incierto;
}

} // namespace Escritor
