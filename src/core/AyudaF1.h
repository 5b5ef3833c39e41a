#pragma once
// F1 anywhere in the application opens the help file at the topic of the control that
// has it (its "HelpContextID" property, or the nearest parent's).
#include <QString>

namespace AyudaF1 {
void Instalar(const QString &ficheroAyuda);
QString Fichero();
} // namespace AyudaF1
