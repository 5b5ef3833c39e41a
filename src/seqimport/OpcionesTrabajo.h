#pragma once
// The working copy of a template's options, "tmp.opc": what the options dialog shows and
// writes, what opening a template fills and what saving one copies beside it. It is the
// user's own, so it lives in the user's data folder and outlives the editor and the run.
#include <QString>

namespace OpcionesTrabajo {

// The folder of the working copy (the user's data folder unless a test points it at a
// temporary one; an empty text restores it).
QString Carpeta();
void FijarCarpeta(const QString &carpeta);
// Its full path.
QString Ruta();

} // namespace OpcionesTrabajo
