#pragma once
// Ending the process: the application quits its event loop; tests record the request
// instead.
#include <functional>

namespace Proceso {
void Terminar();
bool Terminado();
// Tests replace what Terminar does (nullptr restores quitting the application) and
// clear the flag.
void FijarManejador(std::function<void()> manejador);
void Reiniciar();
} // namespace Proceso
