#pragma once
// What the template windows' layouts share: design positions given in pixels, and the
// pictures of the nodes of both editor trees (1 a line or table, 2 a field or column
// without association, 3 and 5 an associated one).
#include "core/VentanaBase.h"

#include <QIcon>

namespace DisenoPlantilla {

constexpr VentanaBase::Twips P(int x, int y, int ancho, int alto) { return {x * 15, y * 15, ancho * 15, alto * 15}; }

QIcon IconoNodo(int imagen);

// Gives a control a name written with "ñ" ("txtTamaño"): the control makers take plain
// ASCII names.
template <class W>
W *Nombrar(W *control, const char *nombreUtf8)
{
    control->setObjectName(QString::fromUtf8(nombreUtf8));
    return control;
}

} // namespace DisenoPlantilla
