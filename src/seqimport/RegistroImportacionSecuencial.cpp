#include "mainwindow/Subsistemas.h"

namespace Subsistemas {

// Nothing of this subsystem is reachable from the main window yet.
void RegistrarImportacionSecuencial() {}

} // namespace Subsistemas
