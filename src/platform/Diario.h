#pragma once
// A change that spans several names (files that take their names together, or only once
// the database has recorded them) survives a stop at any instant. Before the first name
// changes, a small record of each temporary file and the name it is to take is written
// and synced in a folder ("." + "~lirvane-XXXXXX.diario"). The next start, or the next use
// of those files, finishes the change or drops it before anything reads them; the
// clean-up of leftover temporary files never removes one that a record names.
//
// A record is locked for as long as its writer runs, so that a use of the files in
// another process leaves a change in progress alone.
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace Diario {

// A temporary file and the name it is to take. Without reemplazar the name is never
// taken from a file that has it.
struct Nombre {
    QString temporal;
    QString destino;
    bool reemplazar = true;
};

// A record as read back: its own file, its names in the order they are given, and what
// its writer needs to tell whether to finish the change (an id, say).
struct Registro {
    QString ruta;
    QList<Nombre> nombres;
    QMap<QString, QString> datos;
};

// Whether a file name is of the records' pattern.
bool EsDiario(const QString &nombre);

// The record of a change in progress, held (locked) by its writer. Going out of scope
// removes it: a writer that gives up has undone its change itself. A stop leaves it.
class Anotacion {
public:
    Anotacion() = default;
    ~Anotacion();
    Anotacion(const Anotacion &) = delete;
    Anotacion &operator=(const Anotacion &) = delete;

    // Writes the record into carpeta, synced before its name and its folder after: 0 or
    // the system's error number, with nothing left behind.
    int Escribir(const QString &carpeta, const QList<Nombre> &nombres, const QMap<QString, QString> &datos = {});
    // The change is complete or undone: the record goes.
    void Borrar();
    const QString &Ruta() const { return mRuta; }

private:
    QString mRuta;
    int mCerrojo = -1;
};

// The records in carpeta that no running writer holds, in name order. One that cannot
// be read whole is left out and left alone.
QList<Registro> Pendientes(const QString &carpeta);

// Finishes a change: every temporary file still there takes its name, in order, then the
// folders of those names are synced and the record goes. 0, or the error number of the
// first failure, with the record kept for a later try.
int Terminar(const Registro &r);
// Drops a change: every temporary file still there and the record go.
void Deshacer(const Registro &r);

// The temporary files that records in carpeta, or in a common folder, name: the
// clean-up leaves them alone.
QSet<QString> Anotados(const QString &carpeta);
// A folder whose records may name files anywhere (the export's, beside its database);
// empty for none.
void FijarCarpetaComun(const QString &carpeta);

} // namespace Diario
