#pragma once
// A file written under a temporary name in the folder of its final name, and given that
// name only once it is complete and on the disk, so that a failed run leaves nothing
// behind. The temporary name can never be a user's file. Another run's clean-up in a
// shared folder leaves it alone while its writer's identity beside it says that writer
// may still run (Escritor::Juzgar) or a record of a stopped run names it; it is removed
// unless published. Messages name the file it is to become, never the temporary one.
#include "core/ErrorApp.h"
#include "platform/Diario.h"
#include "platform/Ficheros.h"

#include <QString>

class FicheroTemporal {
public:
    // Creates the empty temporary file in the folder of destino; ErrorApp 70 when it
    // cannot. It replaces only the file whose Diario::Identidad is reemplaza, and takes
    // that file's permissions, which the new one keeps. With siguiente, a name another
    // file holds is not failed on: the file takes the next free name of its series.
    FicheroTemporal(const QString &carpeta, const QString &destino, const QString &reemplaza = {},
                    bool siguiente = false);
    ~FicheroTemporal();
    FicheroTemporal(const FicheroTemporal &) = delete;
    FicheroTemporal &operator=(const FicheroTemporal &) = delete;

    const QString &Ruta() const { return mTemporal.Ruta(); }
    // The name it is to take; once published, the name it took.
    const QString &Destino() const { return mDestino; }
    // Its name and rule as a record holds them: a later start names it as Publicar does.
    Diario::Nombre Nombre() const { return {Ruta(), mDestino, !mReemplaza.isEmpty(), mReemplaza, mSiguiente}; }
    // The descriptor the run writes through, until Cerrar.
    int Descriptor() const { return mTemporal.Descriptor(); }

    // Removes from the folder what killed runs left: files of this class's own name
    // pattern whose writer is known to be gone and that no record of a stopped run
    // names, never any other file.
    static void BorrarSobrantes(const QString &carpeta);
    // Whether a file name is of that pattern, or of the identity of its writer beside it.
    static bool EsSobrante(const QString &nombre);
    // What the run says of a file or folder (donde) that the system refused to write or
    // sync: ErrorApp 61 for a full disk or quota, 57 with the reason otherwise.
    static ErrorApp ErrorDeDisco(int error, const QString &donde);

    // From now on it replaces only the file whose Diario::Identidad is reemplaza, whose
    // permissions it takes.
    void Reemplazar(const QString &reemplaza);
    // Syncs what was written to the disk and closes it; ErrorApp 61 (a full disk) or 57
    // (any other failure) when it cannot.
    void Cerrar();
    // Gives the file its name by the rule of Nombre (Diario::Dar), then syncs the folder.
    // A name it may neither take nor pass over: ErrorApp 58, and the temporary file stays
    // as it was. 0 once the folder is synced; with the file under its name but the folder
    // not synced, the system's error number.
    int Publicar();
    // A later step of the same run failed: the published file goes back to its temporary
    // name, which the record still names, and is removed with this object. 0 or the
    // system's error number (the file then stays under its name).
    int Retirar();
    // Leaves the file, published or not, to a record that a later start finishes.
    void Conservar();

private:
    Ficheros::Temporal mTemporal;
    QString mDestino;
    QString mReemplaza;
    bool mSiguiente;
    QString mPublicado;
    QString mTemporalPublicado; // the name it had before it took mPublicado
    QString mRetirado;          // back under its temporary name, to remove
};
