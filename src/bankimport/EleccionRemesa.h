#pragma once
// The question both importers ask when a remittance they are about to create already
// exists with that name and product: the one seam behind which the choice window
// (FrmElecRemImport) answers, and which tests script.
#include <QString>

#include <functional>

namespace EleccionRemesa {

// The answer for the remittance strRemesa: "1" overwrite it, "2" add the orders to it,
// "3" create a new one with the same name; "" when the window closed without a choice.
using Pregunta = std::function<QString(const QString &strRemesa)>;

// Installs who answers from now on (an empty one removes it).
void Instalar(Pregunta pregunta);

// Asks. With nobody installed the run cannot go on without a decision on stored data:
// ErrorApp, so the run is undone rather than merged on a guess.
QString Preguntar(const QString &strRemesa);

// The message naming the remittance: "La remesa " strRemesa " ya existe.".
QString Mensaje(const QString &strRemesa);

} // namespace EleccionRemesa
