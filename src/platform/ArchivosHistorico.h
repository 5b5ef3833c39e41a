#pragma once
// The archived copies of generated payment files, as the history store deletes them.
// Tests install a double that records deletions and can make one fail.
#include <QString>

namespace ArchivosHistorico {

class IArchivos {
public:
    virtual ~IArchivos() = default;
    // A file (not a folder) is there.
    virtual bool Existe(const QString &ruta) = 0;
    // Deletes the file; false when it could not be deleted.
    virtual bool Borrar(const QString &ruta) = 0;
};

void Instalar(IArchivos *impl); // nullptr restores the real file system
IArchivos &Actual();

// Configured and stored paths may use "\" as a separator.
QString Normalizar(const QString &ruta);
// The file's real path, links followed; "" when nothing is there.
QString RutaReal(const QString &ruta);
// The file's real path lies inside the folder's real path (never the folder itself).
bool DentroDe(const QString &ruta, const QString &carpeta);

bool Existe(const QString &ruta);
bool Borrar(const QString &ruta);

} // namespace ArchivosHistorico
