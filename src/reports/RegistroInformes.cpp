#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/Subsistemas.h"

#include "core/Ventanas.h"
#include "reports/FrmConsultaLog.h"

namespace Subsistemas {

void RegistrarInformes()
{
    FabricasVentanas::Registrar(QString::fromLatin1(FabricasVentanas::kFrmConsultaLog),
                                [] { return Ventanas::Obtener<FrmConsultaLog>(); });
}

} // namespace Subsistemas
