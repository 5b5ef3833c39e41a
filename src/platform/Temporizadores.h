#pragma once
// Timer intervals pass through here so that tests can run the inactivity rules in
// milliseconds instead of minutes.
namespace Temporizadores {
int Intervalo(int milisegundos);
// Every interval is multiplied by this factor (1 in the application).
void FijarEscala(double escala);
} // namespace Temporizadores
