#pragma once
// Telling a writer at work from one that a stop left behind, on every file system: a
// local disk, a network share whose locks need a descriptor open for writing, and one
// that refuses every lock. A writer holds an exclusive lock on its file where it can; a
// reader probes it with a shared lock, which read-only descriptors may take everywhere.
// The writer's identity decides first (Juzgar); a held lock only adds "alive".
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace Escritor {

struct Autor {
    QString maquina;    // the host name; empty where a temporary file's name of earlier versions says none
    QString arranque; // the boot the process ran in
    qint64 pid = 0;
    quint64 inicio = 0; // the process's start, in clock ticks since the boot
    QString espacio;    // its pid namespace: a container shares the boot, not the numbers
    QString equipo;     // the machine id; empty in identities of earlier versions
    bool operator==(const Autor &) const = default;
};

// This process.
const Autor &Propio();
// One line, and back; nullopt for a line that is not one.
QByteArray Texto(const Autor &a);
std::optional<Autor> Leer(const QByteArray &texto);

// The lock call every lock of the program goes through: 0 or the error number. Tests set
// another file system's behaviour in its place; an empty function puts the system's back.
int Flock(int fd, int operacion);
void FijarFlock(std::function<int(int fd, int operacion)> flock);

enum class Cerrojo {
    Libre,    // nobody holds the file: the probe's shared lock stays until fd is closed
    Tomado,   // a writer holds it
    Incierto, // the file system refuses the probe: the lock cannot tell
};
// Probes for a writer's lock without waiting. Never on a file this process holds: with
// POSIX locks (NFS, SMB) the close of the probe's descriptor would drop the holder's.
Cerrojo Probar(int fd);

enum class Estado {
    Vivo,       // its writer runs, or holds its lock
    Ido,        // its writer is gone: what it left may be finished or dropped
    Desconocido // another computer's, whose lock cannot tell: the user decides
};
// The one judgement of a writer, by its identity (none for a file of an earlier version)
// and what a probe of its lock gave. A computer is its machine id with its boot; a
// process of this boot is judged by its number and start within its pid namespace;
// another boot of this machine id is gone unless the writer's host name says another
// computer (a clone); every other computer's writer, whatever its host name, is never
// judged gone.
Estado Juzgar(const std::optional<Autor> &autor, Cerrojo cerrojo);

} // namespace Escritor
