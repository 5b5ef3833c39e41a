#pragma once
// The subsystems built after the main window make their windows and commands known to
// it (FabricasVentanas) and to the logon window here, once at start-up, before any
// window opens. Each is defined in its own subsystem's folder.
namespace Subsistemas {
void RegistrarImportacionBanco();     // bankimport/
void RegistrarImportacionSecuencial(); // seqimport/
void RegistrarImportacionReferencia(); // refimport/
void RegistrarInformes();             // reports/

// All of the above.
void RegistrarTodos();
} // namespace Subsistemas
