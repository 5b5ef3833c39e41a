#pragma once
// Telling a writer at work from one that a stop left behind, on every file system: a
// local disk, a network share whose locks need a descriptor open for writing, and one
// that refuses every lock. A writer holds an exclusive lock on its file where it can; a
// reader probes it with a shared lock, which read-only descriptors may take everywhere.
// Where no lock works, the writer's identity (this host, its boot, the process and its
// start) tells: a process of this host is gone once no process of that number and start
// runs; another host's writer is waited for.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace Escritor {

struct Autor {
    QString maquina;
    QString arranque; // the boot the process ran in
    qint64 pid = 0;
    quint64 inicio = 0; // the process's start, in clock ticks since the boot
    bool operator==(const Autor &) const = default;
};

// This process.
const Autor &Propio();
// One line, and back; nullopt for a line that is not one.
QByteArray Texto(const Autor &a);
std::optional<Autor> Leer(const QByteArray &texto);
// Whether that writer may still run: true for a process of this host that runs with that
// start (this process too), and for any writer of another host.
bool PuedeVivir(const Autor &a);

// The lock call every lock of the program goes through: 0 or the error number. Tests set
// another file system's behaviour in its place; an empty function puts the system's back.
int Flock(int fd, int operacion);
void FijarFlock(std::function<int(int fd, int operacion)> flock);

enum class Cerrojo {
    Libre,    // nobody holds the file: the probe's shared lock stays until fd is closed
    Tomado,   // a writer holds it
    Incierto, // the file system refuses the probe: the lock cannot tell
};
// Probes for a writer's lock without waiting.
Cerrojo Probar(int fd);

} // namespace Escritor
