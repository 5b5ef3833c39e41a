#pragma once
// The default installation: settings-store values naming both INI files, the INI files
// with their working folders under the user's data folder, non-zero amount limits, the
// template database, a character-filter file, a valid-accounts file and, in the import
// folder, the countries file that the first start-up offers.
//
// It makes only what is missing: an INI, filter, valid-accounts, countries or database file that
// exists is never deleted or rewritten, and a settings store that cannot be read stops
// it before anything is touched.
#include <QString>

namespace Instalacion {

// Installs what is missing in carpetaDatos and points the settings store at its INI
// files. informe receives what was done, or why nothing was.
bool Instalar(const QString &carpetaDatos, QString &informe);
// Installs into the user's data folder when the settings store names no main INI file.
// When it names one that is not there, it says so and changes nothing.
bool AsegurarPorDefecto(QString &informe);
QString CarpetaDatosPorDefecto();

} // namespace Instalacion
