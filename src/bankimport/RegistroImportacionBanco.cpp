#include "mainwindow/Subsistemas.h"

#include "bankimport/EleccionRemesa.h"
#include "bankimport/FrmElecRemImport.h"

namespace Subsistemas {

void RegistrarImportacionBanco()
{
    // Both importers ask about an existing remittance through this window.
    EleccionRemesa::Instalar(&FrmElecRemImport::Preguntar);
}

} // namespace Subsistemas
