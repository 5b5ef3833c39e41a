/*
 * Registers the report windows with the window factory under their name constants. Each factory
 * returns what Ventanas::Obtener gives for that window type.
 */
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/Subsistemas.h"

#include "core/Ventanas.h"
#include "reports/FrmConsultaLog.h"
#include "reports/FrmInfBeneficiarios.h"
#include "reports/FrmInfOrdenes.h"
#include "reports/frmElegirInforme.h"

namespace Subsistemas {

namespace {
template <class T>
void Ventana(const char *nombre)
{
    // The lambda captures nothing, because the type alone picks the window.
    FabricasVentanas::Registrar(QString::fromLatin1(nombre), [] { return Ventanas::Obtener<T>(); });
}
} // namespace

void RegistrarInformes()
{
    Ventana<FrmConsultaLog>(FabricasVentanas::kFrmConsultaLog);
    Ventana<FrmInfOrdenes>(FabricasVentanas::kFrmInfOrdenes);
    Ventana<FrmInfBeneficiarios>(FabricasVentanas::kFrmInfBeneficiarios);
    Ventana<frmElegirInforme>(FabricasVentanas::kFrmElegirInforme);
}

} // namespace Subsistemas
