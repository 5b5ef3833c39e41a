#pragma once
// Files that hold settings or data: written whole under a temporary name and renamed
// into place, created readable by their owner only, and temporary names that can never
// be a working file, a backup or another file of the user.
#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

namespace Ficheros {

// A name beside ruta that does not exist yet: ruta + ".tmp-" + eight hex digits. Only
// names of this shape are ever removed as leftovers.
QString RutaTemporal(const QString &ruta);
// True when candidato is a temporary name that RutaTemporal could have given for ruta.
bool EsTemporalDe(const QString &ruta, const QString &candidato);
// Removes the temporary files of ruta left by an interrupted run.
void BorrarTemporalesDe(const QString &ruta);

// The temporary files of the whole-file writers (EscribirAtomico, the export): hidden
// names ".~lirvane-XXXXXX.tmp" in the folder of the final file, X a letter or digit.
bool EsTemporalPropio(const QString &nombre);
// Removes from the folder the temporary files that killed runs left: names of that
// pattern only, never a link or any other file.
void BorrarTemporalesPropios(const QString &carpeta);
// Creates a new, empty temporary file of that pattern in the folder, readable and
// writable by its owner only; its path, or "" with errno set when it cannot.
QString CrearTemporalPropio(const QString &carpeta);

// Writes the whole file under a temporary name in its folder, makes sure every byte
// reached the disk (written, then fsync), then renames it over ruta. Any failure leaves
// an existing ruta byte-identical, removes the temporary file and returns false, with
// the system's error number in *error. A new file is readable and writable by its owner
// only; an existing one keeps its permissions. Leftover temporary files of the pattern
// above in that folder are removed first. The rename replaces a link itself, never the
// file it points to.
bool EscribirAtomico(const QString &ruta, const QByteArray &datos, int *error = nullptr);

// The steps of a write, for tests that force a failure where a full disk or a failing
// device would make it.
enum class Paso { Crear, Escribir, Volcar, Renombrar };
// While set, called before each step of EscribirAtomico; a non-zero result is the error
// number that step fails with. An empty function removes it.
void FijarAveria(std::function<int(Paso)> averia);

// A short Spanish description of a system error number, for messages: the full disk
// named as such.
QString DescripcionError(int error);

// Whether a whole file may be written under that name: nothing of that name exists, or
// it is a regular file and not a symbolic link. Anything else (a link, a folder, a
// device, a pipe) must be left alone.
bool DestinoRegular(const QString &ruta);

// Opens ruta for reading only when it is a regular file (a link to one is followed); a
// device, pipe, folder or socket is refused without blocking or reading. False, with
// f closed, when it cannot.
bool AbrirRegular(QFile &f, const QString &ruta);
// The whole of a regular file, opened as AbrirRegular opens it. False when it cannot be
// opened or read, with the system's error number in *error (0 for a file that is not
// regular, EIO for a failed read).
bool LeerRegular(const QString &ruta, QByteArray &datos, int *error = nullptr);

// Creates the folder and its missing parents; the folders it creates are its owner's only.
bool CrearCarpetaPrivada(const QString &ruta);
// Makes a file readable and writable by its owner only.
bool HacerPrivado(const QString &fichero);

} // namespace Ficheros
