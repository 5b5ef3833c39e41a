#pragma once
// Files that hold settings or data: written whole under a temporary name and renamed
// into place, created readable by their owner only, and temporary names that can never
// be a working file, a backup or another file of the user.
#include <QByteArray>
#include <QString>

namespace Ficheros {

// A name beside ruta that does not exist yet: ruta + ".tmp-" + eight hex digits. Only
// names of this shape are ever removed as leftovers.
QString RutaTemporal(const QString &ruta);
// True when candidato is a temporary name that RutaTemporal could have given for ruta.
bool EsTemporalDe(const QString &ruta, const QString &candidato);
// Removes the temporary files of ruta left by an interrupted run.
void BorrarTemporalesDe(const QString &ruta);

// Writes the whole file under a temporary name, then renames it over ruta. A new file
// is readable and writable by its owner only; an existing one keeps its permissions.
bool EscribirAtomico(const QString &ruta, const QByteArray &datos);
// Creates the folder and its missing parents; the folders it creates are its owner's only.
bool CrearCarpetaPrivada(const QString &ruta);
// Makes a file readable and writable by its owner only.
bool HacerPrivado(const QString &fichero);

} // namespace Ficheros
