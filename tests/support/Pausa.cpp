/*
 * Implements Pausa.h's held child, simulated locks and other identities on top of fork, pipes and
 * Linux namespaces. Hijo uses two pipes. The child writes one byte to mAviso when it reaches
 * Parar, then blocks reading mSigue until the test writes there with Seguir. Right after the fork,
 * each side closes the ends it does not use. Simular swaps Escritor's flock hook.
 */
#include "Pausa.h"

#include "platform/Escritor.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Pausa {

Hijo::Hijo(const std::function<void(Hijo &)> &paso)
{
    // On failure mPid stays -1, so Final, Matar and the destructor leave processes alone.
    if (::pipe2(mAviso, O_CLOEXEC) != 0 || ::pipe2(mSigue, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << errno;
        return;
    }
    mPid = ::fork();
    if (mPid < 0) {
        ADD_FAILURE() << "fork: " << errno;
        return;
    }
    // _exit ends the child without the process's exit handlers or the test framework's teardown.
    if (mPid == 0) {
        mEnHijo = true;
        ::close(mAviso[0]);
        ::close(mSigue[1]);
        try {
            paso(*this);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(mAviso[1]);
    ::close(mSigue[0]);
    // Marking the closed ends -1 stops the destructor from closing them again.
    mAviso[1] = mSigue[0] = -1;
}

Hijo::~Hijo()
{
    if (mPid > 0) {
        Matar();
        Final();
    }
    for (int fd : {mAviso[0], mAviso[1], mSigue[0], mSigue[1]})
        if (fd >= 0)
            ::close(fd);
}

void Hijo::Parar()
{
    const char c = 'p';
    (void)!::write(mAviso[1], &c, 1);
    char r;
    // Waits for Seguir's byte, retrying on EINTR. At end of file, once every write end is closed,
    // read returns 0 and the child goes on.
    while (::read(mSigue[0], &r, 1) < 0 && errno == EINTR) {
    }
}

bool Hijo::Parado(std::chrono::milliseconds limite)
{
    pollfd espera{mAviso[0], POLLIN, 0};
    for (;;) {
        // EINTR restarts the wait with the full limit. A timeout gives false. A child that exits
        // before Parar closes its write end, so read returns 0 and the result is false too.
        const int n = ::poll(&espera, 1, int(limite.count()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        char c;
        return ::read(mAviso[0], &c, 1) == 1;
    }
}

void Hijo::Seguir()
{
    const char c = 's';
    (void)!::write(mSigue[1], &c, 1);
}

int Hijo::Final()
{
    int estado = -1;
    if (mPid > 0) {
        while (::waitpid(mPid, &estado, 0) < 0 && errno == EINTR) {
        }
        // Resetting mPid makes a second call return -1 and lets the destructor skip the kill.
        mPid = -1;
    }
    return estado;
}

void Hijo::Matar()
{
    if (mPid > 0)
        ::kill(mPid, SIGKILL);
}

void Simular(Cerrojos c)
{
    switch (c) {
    case Cerrojos::Local:
        Escritor::FijarFlock({});
        break;
    case Cerrojos::Nfs:
        // Returns EBADF for an exclusive lock on a read-only descriptor; otherwise it uses the
        // real flock and passes its errno on.
        Escritor::FijarFlock([](int fd, int op) {
            if ((op & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
                return EBADF;
            return ::flock(fd, op) == 0 ? 0 : errno;
        });
        break;
    case Cerrojos::Posix:
        Escritor::FijarFlock([](int fd, int op) {
            // Value-initialised, l_start and l_len are 0, which covers the whole file. EACCES and
            // EAGAIN, F_SETLK's busy results, are mapped to EWOULDBLOCK as flock reports it.
            struct flock l {};
            l.l_whence = SEEK_SET;
            l.l_type = short((op & LOCK_UN) ? F_UNLCK : (op & LOCK_EX) ? F_WRLCK : F_RDLCK);
            if (::fcntl(fd, (op & LOCK_NB) ? F_SETLK : F_SETLKW, &l) == 0)
                return 0;
            return errno == EACCES || errno == EAGAIN ? EWOULDBLOCK : errno;
        });
        break;
    case Cerrojos::SinCerrojos:
        Escritor::FijarFlock([](int, int) { return ENOLCK; });
        break;
    }
}

const char *Nombre(Cerrojos c)
{
    switch (c) {
    case Cerrojos::Local:
        return "local disk";
    case Cerrojos::Nfs:
        return "exclusive locks only for writing";
    case Cerrojos::Posix:
        return "POSIX locks";
    case Cerrojos::SinCerrojos:
        return "no locks";
    }
    return "";
}

bool Cuenta(uid_t uid)
{
    ::umask(022);
    // Order matters: once setuid leaves root, setgroups and setgid are no longer allowed. The
    // group id uses the uid's number.
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid_t(uid)) == 0 && ::setuid(uid) == 0;
}

bool OtroEquipo(const QString &carpeta, const QByteArray &equipo, const QByteArray &nombre)
{
    // Writes the text plus a newline into carpeta and bind-mounts that file over a system path, so
    // reads of the path in this namespace see it.
    const auto poner = [&](const char *fichero, const QByteArray &texto, const char *sobre) {
        QFile f(carpeta + u'/' + QLatin1String(fichero));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto + '\n') == texto.size() + 1 &&
               f.flush() && ::mount(QFile::encodeName(f.fileName()).constData(), sobre, nullptr, MS_BIND, nullptr) == 0;
    };
    const QByteArray arranque = "11111111-2222-3333-4444-555555555555";
    // / is made recursively private first, so the bind mounts stay inside this mount namespace.
    // The new UTS namespace keeps sethostname away from the host.
    if (::unshare(CLONE_NEWNS | CLONE_NEWUTS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        !poner("arranque-del-otro", arranque, "/proc/sys/kernel/random/boot_id") ||
        (!equipo.isEmpty() && !poner("equipo-del-otro", equipo, "/etc/machine-id")) ||
        (!nombre.isEmpty() && ::sethostname(nombre.constData(), size_t(nombre.size())) != 0))
        return false;
    // What this process says of itself is read anew after a fork, so only now.
    const Escritor::Autor &yo = Escritor::Propio();
    return yo.arranque == QLatin1String(arranque) && (equipo.isEmpty() || yo.equipo == QLatin1String(equipo)) &&
           (nombre.isEmpty() || yo.maquina == QLatin1String(nombre));
}

} // namespace Pausa
