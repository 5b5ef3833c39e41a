#include "core/Ventanas.h"
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/Subsistemas.h"
#include "seqimport/frmCrearPlantilla.h"
#include "seqimport/frmImportar.h"

namespace Subsistemas {

// The two windows of the file menu's sequential-import submenu: the import and the
// template editor. Each starts afresh at every opening and unloads itself on closing.
void RegistrarImportacionSecuencial()
{
    FabricasVentanas::Registrar(QString::fromLatin1(FabricasVentanas::kFrmImportar),
                                [] { return Ventanas::Obtener<frmImportar>(); });
    FabricasVentanas::Registrar(QString::fromLatin1(FabricasVentanas::kFrmCrearPlantilla),
                                [] { return Ventanas::Obtener<frmCrearPlantilla>(); });
}

} // namespace Subsistemas
