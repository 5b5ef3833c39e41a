#pragma once
// A step run in a child process that stops at a point of the test's choosing and waits
// there until the test lets it go on: for tests of what another process does beside a
// writer at work. Also the file systems whose locks behave otherwise, and other accounts.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace Pausa {

class Hijo {
public:
    // Forks; the child runs paso and ends with _exit (0 when it returns, 3 when it throws).
    explicit Hijo(const std::function<void(Hijo &)> &paso);
    ~Hijo(); // a child still there is killed
    Hijo(const Hijo &) = delete;
    Hijo &operator=(const Hijo &) = delete;

    // In the child: tells the test it got here, then waits for Seguir (or its kill).
    void Parar();
    // In the test: waits until the child stops at Parar; false when it ended first or the
    // limit ran out.
    bool Parado(std::chrono::milliseconds limite = std::chrono::seconds(60));
    void Seguir();
    // Waits for the end: the status as waitpid gives it.
    int Final();
    void Matar();

private:
    pid_t mPid = -1;
    int mAviso[2] = {-1, -1};
    int mSigue[2] = {-1, -1};
    bool mEnHijo = false;
};

// How a file system treats locks.
enum class Cerrojos {
    Local,      // as this machine's disk
    Nfs,         // an exclusive lock needs a descriptor open for writing (EBADF otherwise)
    Posix,       // NFS and SMB clients: a process's lock, dropped by the close of any of its
                 // descriptors of that file, and an exclusive one only for writing
    SinCerrojos, // every lock refused (ENOLCK)
};
// Sets that behaviour for this process and the children it forks; Local puts it back.
void Simular(Cerrojos c);
const char *Nombre(Cerrojos c);

// In a child: becomes the account uid (its group too) with umask 022. False when it
// cannot (the test does not run as root).
bool Cuenta(uid_t uid);

// In a child: becomes another computer that shares the test's folders, in namespaces of
// its own: another boot, and the machine id equipo and host name nombre where given (a
// cloned image keeps both of this one). Its files go into carpeta. False when it cannot
// (the test does not run as root, or the system refuses the namespaces).
bool OtroEquipo(const QString &carpeta, const QByteArray &equipo, const QByteArray &nombre);

} // namespace Pausa
