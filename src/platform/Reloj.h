#pragma once
// Today and now, fixed by tests.
#include <QDateTime>

namespace Reloj {
QDate Hoy();
QDateTime Ahora();
// Fixes the clock at the given moment; an invalid value restores the system clock.
void Fijar(const QDateTime &momento);
} // namespace Reloj
