/*
 * Terminar sets a flag that only Reiniciar clears, then runs the installed handler or else tells a
 * running application's event loop to exit with code 0.
 */
#include "platform/Proceso.h"

#include <QCoreApplication>

namespace {
bool gTerminado = false;
std::function<void()> gManejador;
} // namespace

void Proceso::Terminar()
{
    gTerminado = true;
    if (gManejador)
        gManejador();
    else if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

bool Proceso::Terminado() { return gTerminado; }
void Proceso::FijarManejador(std::function<void()> manejador) { gManejador = std::move(manejador); }
void Proceso::Reiniciar() { gTerminado = false; }
