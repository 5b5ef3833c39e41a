#pragma once
// A file written under a temporary name in the folder of its final name, and given that
// name only once it is complete and on the disk, so that a failed run leaves nothing
// behind. The temporary name can never be a user's file; the file is locked while the
// run holds it, so that another run's clean-up in a shared folder leaves it alone, and
// removed unless published.
#include "platform/Ficheros.h"

#include <QString>

class FicheroTemporal {
public:
    // Creates the empty temporary file in the folder; ErrorApp 70 when it cannot.
    explicit FicheroTemporal(const QString &carpeta);
    FicheroTemporal(const FicheroTemporal &) = delete;
    FicheroTemporal &operator=(const FicheroTemporal &) = delete;

    const QString &Ruta() const { return mTemporal.Ruta(); }

    // Removes from the folder what killed runs left: files of this class's own name
    // pattern that no running writer holds, never any other file.
    static void BorrarSobrantes(const QString &carpeta);
    // Whether a file name is of that pattern.
    static bool EsSobrante(const QString &nombre);

    // Syncs what was written through any descriptor of the file to the disk and closes
    // it; ErrorApp 61 (a full disk) or 57 (any other failure) when it cannot.
    void Cerrar();
    // Gives the file the name destino, then syncs the folder. An existing file of that
    // name is replaced only with reemplazar; otherwise ErrorApp 58 and the temporary file
    // stays as it was.
    void Publicar(const QString &destino, bool reemplazar);
    // Removes the published file again (a later step of the same run failed).
    void Retirar();

private:
    Ficheros::Temporal mTemporal;
    QString mPublicado;
};
