#pragma once
// A step run in a child process that the test kills with SIGKILL at a chosen moment, for
// tests of what a killed run leaves behind. The child tells the test how far it got by
// writing bytes to a pipe; the test reads them all once the child is gone.
#include <QByteArray>

#include <chrono>
#include <functional>

namespace Matar {

// The child's end of the pipe.
class Aviso {
public:
    explicit Aviso(int fd) : mFd(fd) {}
    // One byte to the test; a single write, so that a seam may call it in the middle of
    // any step.
    void Dar(char c) const;

private:
    int mFd;
};

// When the test kills the child.
struct Momento {
    enum class Tipo { Nunca, AlAviso, TrasAviso };
    Tipo tipo = Tipo::Nunca;
    std::chrono::microseconds espera{0};
};
// Never: the child ends by itself, or kills itself where a seam says so.
inline Momento Nunca() { return {}; }
// As soon as the child writes its first byte.
inline Momento AlAviso() { return {Momento::Tipo::AlAviso, {}}; }
// That long after the child's first byte (written when it starts the work to interrupt).
inline Momento TrasAviso(std::chrono::microseconds espera) { return {Momento::Tipo::TrasAviso, espera}; }

// How the child ended.
struct Final {
    int estado = -1;    // as waitpid gives it
    QByteArray avisos;  // every byte the child wrote, in order
    bool aTiempo = true; // false when the limit ran out first and the test killed it then
    bool Matado() const; // ended by SIGKILL
    bool Salio(int codigo) const;
};

// In the child: kills this process with SIGKILL once espera has passed, from a thread of
// its own, whatever the child is doing then; at once for no wait. A kill placed by a step
// the child reached, not by a time measured beforehand, which a busy machine belies.
void Tras(std::chrono::microseconds espera);

// In a child, before it opens its database: from the moment cuando() says so (at once
// without it), the engine's deletion of a database's journal kills this process with
// SIGKILL instead. A commit so stopped has its change written into the database file, and
// its journal, synced, still beside it to undo the change.
void AlBorrarDiario(std::function<bool()> cuando = {});

// Forks. The child runs paso and ends with _exit: 0 when paso returns, 3 when it throws.
// The test kills it when momento says, or once limite has passed without the byte or
// the end it waits for, then waits for it and gathers every byte it wrote.
Final EnHijo(const std::function<void(const Aviso &)> &paso, Momento momento = Nunca(),
             std::chrono::milliseconds limite = std::chrono::seconds(60));

} // namespace Matar
