#pragma once
// The checks of a template's options before they are written, in their fixed order: the
// decimal separator (and the number of decimals when the separator is a blank), the three
// charges, then each of the national, cross-border and special sections all filled or all
// empty, and at least one of them complete. A box holding blanks counts as filled.
#include "seqimport/OpcionesPlantilla.h"

#include <optional>

namespace ComprobacionOpciones {

struct Fallo {
    QString mensaje;
    // The option whose box takes the focus.
    OpcionesPlantilla::Opcion foco;
};

// The first failing check; nothing when the options may be written.
std::optional<Fallo> Comprobar(const OpcionesPlantilla::Opciones &valores);

} // namespace ComprobacionOpciones
