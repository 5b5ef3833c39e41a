#pragma once
// The default installation: settings-store values naming both INI files, the INI files
// with their working folders under the user's data folder, non-zero amount limits, the
// template database, a character-filter file and a valid-accounts file.
#include <QString>

namespace Instalacion {

// Installs into carpetaDatos, overwriting the INI files and support files there, and
// points the settings store at them. informe receives what was done.
bool Instalar(const QString &carpetaDatos, QString &informe);
// Installs into the user's data folder unless the settings store already names an
// existing main INI file.
bool AsegurarPorDefecto(QString &informe);
QString CarpetaDatosPorDefecto();

} // namespace Instalacion
