#include "mainwindow/Subsistemas.h"

#include "bankimport/EleccionRemesa.h"
#include "bankimport/FrmElecRemImport.h"
#include "bankimport/FrmImportacion.h"
#include "core/Ventanas.h"
#include "mainwindow/FabricasVentanas.h"

namespace Subsistemas {

void RegistrarImportacionBanco()
{
    // The main window's two import commands and its IMPORTAR button; the window chooses
    // its mode from the option button the command checks.
    FabricasVentanas::Registrar(QString::fromLatin1(FabricasVentanas::kFrmImportacion),
                                [] { return Ventanas::Obtener<FrmImportacion>(); });
    // Both importers ask about an existing remittance through this window.
    EleccionRemesa::Instalar(&FrmElecRemImport::Preguntar);
}

} // namespace Subsistemas
