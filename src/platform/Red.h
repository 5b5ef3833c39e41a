#pragma once
// Whether the machine has a network connection (the check before a download offer).
namespace Red {
bool HayConexion();
// Tests fix the answer: 1 connected, 0 not connected, -1 ask the system again.
void Fijar(int estado);
} // namespace Red
