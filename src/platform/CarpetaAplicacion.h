#pragma once
// The application folder (the program's own), where the optional banner picture lies;
// tests point it at a temporary folder.
#include <QString>

namespace CarpetaAplicacion {
QString Ruta();
// An empty text restores the program's folder.
void Fijar(const QString &carpeta);
} // namespace CarpetaAplicacion
