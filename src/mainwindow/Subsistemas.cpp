/*
 * Runs the four subsystem registrations in turn, bank import first, reports last.
 */
#include "mainwindow/Subsistemas.h"

namespace Subsistemas {

void RegistrarTodos()
{
    RegistrarImportacionBanco();
    RegistrarImportacionSecuencial();
    RegistrarImportacionReferencia();
    RegistrarInformes();
}

} // namespace Subsistemas
