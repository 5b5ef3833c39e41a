/*
 * Intervals are rounded to whole milliseconds and never drop below 1: 60000 at a scale of 0.001
 * gives 60.
 */
#include "platform/Temporizadores.h"

#include <cmath>

namespace {
double gEscala = 1.0;
}

int Temporizadores::Intervalo(int ms) { return std::max(1, int(std::lround(ms * gEscala))); }
void Temporizadores::FijarEscala(double escala) { gEscala = escala; }
