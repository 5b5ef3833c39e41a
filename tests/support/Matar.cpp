/*
 * Runs a test step in a forked child and kills it with SIGKILL at a chosen moment. The child
 * reports progress by writing bytes to a pipe through Aviso. EnHijo waits for the first byte,
 * kills the child, drains the pipe and returns the exit status in Final. AlBorrarDiario and Tras
 * make a process kill itself when SQLite deletes a journal file, or after a delay.
 */
#include "Matar.h"

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Matar {
namespace {

// Reads what the child wrote until the first byte (hastaUno) or its end, for at most
// limite; false when the limit ran out.
bool Leer(int fd, QByteArray &avisos, bool hastaUno, std::chrono::steady_clock::time_point limite)
{
    for (;;) {
        if (hastaUno && !avisos.isEmpty())
            return true;
        const auto queda =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        if (queda.count() <= 0)
            return false;
        pollfd espera{fd, POLLIN, 0};
        // Each wait is capped at one second so the deadline is rechecked; EINTR just loops.
        const int n = ::poll(&espera, 1, int(qMin<qint64>(queda.count(), 1000)));
        if (n < 0 && errno != EINTR)
            return false;
        if (n <= 0)
            continue;
        char bufer[256];
        const ssize_t leidos = ::read(fd, bufer, sizeof bufer);
        // A read of 0 means every write end is closed.
        if (leidos == 0)
            return true; // the child is gone
        if (leidos > 0)
            avisos.append(bufer, leidos);
        else if (errno != EINTR)
            return false;
    }
}

sqlite3_vfs gAlBorrar;
sqlite3_vfs *gBaseAlBorrar = nullptr;

std::function<bool()> &CuandoAlBorrar()
{
    static std::function<bool()> cuando;
    return cuando;
}

int BorrarOMorir(sqlite3_vfs *, const char *ruta, int volcar)
{
    // The process dies before the delete is forwarded, so the journal stays on disk. With no
    // condition set, every journal deletion kills.
    if (ruta && QByteArray(ruta).endsWith("-journal") && (!CuandoAlBorrar() || CuandoAlBorrar()()))
        ::raise(SIGKILL);
    return gBaseAlBorrar->xDelete(gBaseAlBorrar, ruta, volcar);
}

} // namespace

void AlBorrarDiario(std::function<bool()> cuando)
{
    CuandoAlBorrar() = std::move(cuando);
    // The default layer wrapped, only its deletions changed.
    gBaseAlBorrar = sqlite3_vfs_find(nullptr);
    // The copy keeps every method of the default layer. Registering with 1 makes it the new
    // default, and its static storage outlives SQLite's pointer to it.
    gAlBorrar = *gBaseAlBorrar;
    gAlBorrar.zName = "prueba-al-borrar-diario";
    gAlBorrar.pNext = nullptr;
    gAlBorrar.xDelete = BorrarOMorir;
    sqlite3_vfs_register(&gAlBorrar, 1);
}

void Tras(std::chrono::microseconds espera)
{
    // Zero or less kills at once; otherwise a detached thread kills after the wait.
    if (espera.count() <= 0) {
        ::kill(::getpid(), SIGKILL);
        return;
    }
    std::thread([espera] {
        std::this_thread::sleep_for(espera);
        ::kill(::getpid(), SIGKILL);
    }).detach();
}

void Aviso::Dar(char c) const { (void)!::write(mFd, &c, 1); }

bool Final::Matado() const { return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL; }

bool Final::Salio(int codigo) const { return WIFEXITED(estado) && WEXITSTATUS(estado) == codigo; }

Final EnHijo(const std::function<void(const Aviso &)> &paso, Momento momento, std::chrono::milliseconds limite)
{
    Final final;
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << errno;
        return final;
    }
    const pid_t hijo = ::fork();
    if (hijo < 0) {
        ADD_FAILURE() << "fork: " << errno;
        ::close(tubo[0]);
        ::close(tubo[1]);
        return final;
    }
    if (hijo == 0) {
        // Nothing of the test program's own runs in the child: it ends with _exit.
        ::close(tubo[0]);
        try {
            // An escaped exception exits with code 3, a normal return with 0.
            paso(Aviso(tubo[1]));
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    const auto fin = std::chrono::steady_clock::now() + limite;
    const bool esperaAviso = momento.tipo != Momento::Tipo::Nunca;
    // With the parent's write end closed, reading ends once the child's end closes. Momento Nunca
    // waits only for that end.
    final.aTiempo = Leer(tubo[0], final.avisos, esperaAviso, fin);
    // A child that ended before its first byte is not killed.
    if (esperaAviso && final.aTiempo && !final.avisos.isEmpty()) {
        if (momento.tipo == Momento::Tipo::TrasAviso)
            std::this_thread::sleep_for(momento.espera);
        ::kill(hijo, SIGKILL);
    }
    // On timeout the child is killed and aTiempo stays false.
    if (!final.aTiempo)
        ::kill(hijo, SIGKILL);
    // Whatever it wrote up to its end.
    Leer(tubo[0], final.avisos, false, std::chrono::steady_clock::time_point::max());
    ::close(tubo[0]);
    // Retried on EINTR until the child is reaped and estado is filled.
    while (::waitpid(hijo, &final.estado, 0) < 0 && errno == EINTR) {
    }
    return final;
}

} // namespace Matar
