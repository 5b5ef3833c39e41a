#pragma once
// Lookups of the beneficiaries and countries that show their own failure in a box answer
// the import's checks through a failure flag. Inside a run such a failure is no answer:
// it ends the run, which is then rolled back whole.
#include "core/ErrorApp.h"

#include <QString>

namespace FalloConsulta {

// The number of the error that ends the run (the lookup has already shown the cause).
constexpr long kNumero = 3146;

// Raises when the lookup reported a failure; origen names the check that asked.
inline void Comprobar(bool blnFallo, const char *origen)
{
    if (blnFallo)
        throw ErrorApp(kNumero, QStringLiteral("Error de la base de datos durante la importación; no se guarda nada."),
                       QString::fromLatin1(origen));
}

} // namespace FalloConsulta
