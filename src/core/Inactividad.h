#pragma once
// The inactivity close shared by the logon and main windows: the activity filter that
// stands in for the mouse hook, and the tick rule of both windows' timers.
class QTimer;

namespace modCapturar {
// Any mouse event of the application then resets the count; only with a limit above 0.
void InstalarHookRaton(long limite);
void QuitarHookRaton(long limite);
bool HookInstalado();
} // namespace modCapturar

namespace Inactividad {
// One tick of a window's inactivity timer. Shows the countdown when the limit is
// reached without activity; returns true when the application must close now. The
// logon window lowers the interval after the count (one tick left), the main window
// before it.
enum class Ventana { Logon, Principal };
bool Tick(QTimer *temporizador, Ventana ventana);
// Shows the countdown modally (a leftover one is unloaded first); true when it ran out.
bool MostrarCuentaAtras();
} // namespace Inactividad
