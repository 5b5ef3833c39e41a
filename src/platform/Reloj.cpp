/*
 * A valid moment set by Fijar replaces the system time for both Ahora and Hoy.
 */
#include "platform/Reloj.h"

namespace {
QDateTime gFijo;
}

QDate Reloj::Hoy() { return Ahora().date(); }
QDateTime Reloj::Ahora() { return gFijo.isValid() ? gFijo : QDateTime::currentDateTime(); }
void Reloj::Fijar(const QDateTime &momento) { gFijo = momento; }
