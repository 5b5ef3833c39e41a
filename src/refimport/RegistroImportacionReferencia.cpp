#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/Subsistemas.h"
#include "refimport/ComandosReferencia.h"

namespace Subsistemas {

// The four reference-file imports of the tools menu. The logon window's button and the
// start-up check call this subsystem directly.
void RegistrarImportacionReferencia()
{
    using EjecucionReferencia::Fichero;
    const struct {
        const char *orden;
        Fichero fichero;
    } ordenes[] = {{FabricasVentanas::kImpUsuarios, Fichero::Usuarios},
                   {FabricasVentanas::kImpPaises, Fichero::Paises},
                   {FabricasVentanas::kImpOficinasQX, Fichero::OficinasQX},
                   {FabricasVentanas::kImpFavoritos, Fichero::Favoritos}};
    for (const auto &o : ordenes) {
        const Fichero f = o.fichero;
        FabricasVentanas::RegistrarOrden(QString::fromLatin1(o.orden),
                                         [f](QWidget *principal) { ComandosReferencia::ImportarDesdeMenu(f, principal); });
    }
}

} // namespace Subsistemas
