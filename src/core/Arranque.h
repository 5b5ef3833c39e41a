#pragma once
// Entry of the application: one instance, configuration, database.
class QApplication;
class QString;

namespace Arranque {
int Main(QApplication &app);
// Loads the configuration, places the database on a first run and opens it. False
// when the start-up must end (the reason has been shown).
bool blnIniciarAplicacion(QString &strUsuario);
} // namespace Arranque
