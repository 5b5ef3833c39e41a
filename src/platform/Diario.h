#pragma once
// A change that spans several names (files that take their names together, or only once
// the database has recorded them) survives a stop at any instant. Before the first name
// changes, a small record of each temporary file and the name it is to take is written
// and synced in a folder ("." + "~lirvane-XXXXXX.diario"). The next start, or the next use
// of those files, finishes the change or drops it before anything reads them; the
// clean-up of leftover temporary files never removes one that a record names, and no
// new file takes a name that a record is still to give.
//
// A record whose files lie in other folders (the export's, beside its database) leaves a
// mark in each of them first: every account that shares such a folder sees which of its
// temporary files wait and which names are taken. Its writer holds every record and
// mark for as long as it runs (a lock, and its identity for file systems without locks:
// see Escritor), so that another process leaves a change in progress alone.
#include "platform/Ficheros.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Diario {

// A temporary file and the name it is to take. Without reemplazar the name is never
// taken from a file that has it.
struct Nombre {
    QString temporal;
    QString destino;
    bool reemplazar = true;
};

// A record as read back: its own file, its names in the order they are given, what its
// writer needs to tell whether to finish the change (an id, say), its marks in other
// folders, and whether its writer may still be at work.
struct Registro {
    QString ruta;
    QList<Nombre> nombres;
    QMap<QString, QString> datos;
    QStringList marcas;
    bool vivo = false;
};

// Whether a file name is of the records' pattern.
bool EsDiario(const QString &nombre);

// A name with its folder as the kernel resolves it (no link, no "..") when the folder
// exists; absolute and clean otherwise.
QString Canonica(const QString &ruta);

// The record of a change in progress, held by its writer. Going out of scope removes it:
// a writer that gives up has undone its change itself. A stop leaves it.
class Anotacion {
public:
    Anotacion() = default;
    ~Anotacion();
    Anotacion(const Anotacion &) = delete;
    Anotacion &operator=(const Anotacion &) = delete;

    // Writes the record into carpeta, and a mark into every other folder of its names
    // before it, each synced before its name and its folder after: 0 or the system's
    // error number, with nothing left behind. para: who may read the record (a mark can
    // be read as the files beside it are, by whoever shares their folder).
    int Escribir(const QString &carpeta, const QList<Nombre> &nombres, const QMap<QString, QString> &datos = {},
                 Ficheros::Para para = Ficheros::Para::Programa);
    // The change is complete or undone: the record and its marks go.
    void Borrar();
    // The change could be neither completed nor undone: the record stays for the next
    // start to finish, and is no longer held.
    void Conservar();
    const QString &Ruta() const { return mRuta; }

private:
    void Soltar();

    QString mRuta;
    QStringList mMarcas;
    QList<int> mCerrojos;
};

// Every record in carpeta that can be read whole, live or not, in name order. One cut
// short, or that names anything its writer could not have written, is left out and left
// alone. legibles, when given, turns false when a record there cannot be read at all.
QList<Registro> Registros(const QString &carpeta, bool *legibles = nullptr);
// Those whose writer is gone.
QList<Registro> Pendientes(const QString &carpeta);

// Finishes a change: every temporary file still there takes its name, in order (one
// under both names counts as named), then the folders of those names are synced and the
// record and its marks go. 0, or the error number of the first failure, with the record
// kept for a later try; EINVAL for a temporary name that is no regular file, which is
// never moved.
int Terminar(const Registro &r);
// Drops a change: every temporary file still there, the record and its marks go.
void Deshacer(const Registro &r);

// Adds to r the temporary files that records in carpeta, or in the common folder, name:
// the clean-up leaves them alone. False when a record in carpeta cannot be read: any
// temporary file there may be its. A mark whose record is gone and whose writer is gone
// too is dropped with its files.
bool Anotados(const QString &carpeta, QSet<QString> &r);
QSet<QString> Anotados(const QString &carpeta);
// The names in carpeta that records are still to give: a new file must not take them.
QSet<QString> Reservados(const QString &carpeta);
// A folder whose records may name files anywhere (the export's, beside its database);
// empty for none.
void FijarCarpetaComun(const QString &carpeta);

} // namespace Diario
