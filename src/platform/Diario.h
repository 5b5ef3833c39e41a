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
// mark for as long as it runs (a lock, and its identity: see Escritor), so that another
// process leaves a change in progress alone. Records and marks hold names only, and are
// readable by whoever reaches their folder; a name of the record's own folder is written
// as its name there, so that the folder reached at another path reads it alike. A record
// is followed only when it and every file it moves or removes have one owner. Whoever
// finishes or drops a change, its writer included, claims its record first: only one
// process can. Changes are made and finished through Cambio (platform/Cambio.h), which
// also implements what this header declares.
#include "platform/Escritor.h"
#include "platform/Ficheros.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace Diario {

// A temporary file and the name it is to take. Without reemplazar the name is never
// taken from a file that has it; with reemplaza (see Identidad) only that
// very file is replaced. With siguiente, a name another file holds is not failed on: the
// file takes the next free name of the series (Siguiente) instead.
struct Nombre {
    QString temporal;
    QString destino;
    bool reemplazar = true;
    QString reemplaza = {};
    bool siguiente = false;
};

// "device:inode:change time" of the regular file at ruta (not followed), which tells that
// very file from any other; empty when there is none.
QString Identidad(const QString &ruta);
// The n-th name of the series of ruta: "name1.txt", "name2.txt"... (n = 0: ruta).
QString Numerado(const QString &ruta, int n);

// A record as read back: its own file, its names in the order they are given, what its
// writer needs to tell whether to finish the change (an id, say), its marks in other
// folders, and what is known of its writer: whether it is at work, which computer it
// ran on and since when the record stands.
struct Registro {
    QString ruta;
    QList<Nombre> nombres;
    QMap<QString, QString> datos;
    QStringList marcas;
    Escritor::Estado estado = Escritor::Estado::Ido;
    QString equipo;
    bool esteEquipo = false; // of this very machine (a container of it, when not judged)
    QDateTime desde;
    uint propietario = 0; // the account that wrote it
};

// A record file that is there but cannot be followed: it cannot be read, is cut short or
// names what its writer could not have changed. It may name any file of its folder: the
// uses of those files refuse, and clean-ups keep the folder's temporary files.
struct Ilegible {
    QString ruta;
    QString propietario; // the account that owns it
};

// A name with its folder as the kernel resolves it (no link, no "..") when the folder
// exists; absolute and clean otherwise.
QString Canonica(const QString &ruta);

// Every record in carpeta that can be followed, in name order, at work or not; those
// that are there but cannot be followed go to ilegibles, when given.
QList<Registro> Registros(const QString &carpeta, QList<Ilegible> *ilegibles = nullptr);
// Those whose writer is not known to be at work: gone, or of another computer that
// cannot be judged (Desconocido: the user decides, see Preguntar).
QList<Registro> Pendientes(const QString &carpeta);

// What finishing a change gave: 0, or the error number of the first failure with the
// name it failed on (the file in the way for EEXIST); EINVAL for a temporary name that
// is no regular file, EPERM for a file of another owner than the record, neither ever
// moved. otros: the names that were taken, and the free names their files took instead.
// nombrados: every name was given; an error is then that of the folder fichero, which
// could not be synced after it.
// ajeno: another process claimed the record first and finishes or drops the change;
// deshecho: it was dropped, as its writer's words said.
struct Fin {
    int error = 0;
    QString fichero;
    QMap<QString, QString> otros;
    bool nombrados = false;
    bool ajeno = false;
    bool deshecho = false;
};
// Why a change could not be finished, for messages: the file in the way, the accounts of a
// record and of the files it names when they differ, or the system's reason.
QString TextoFin(const Registro &r, const Fin &fin);

// The question asked about a change of another computer that cannot be judged: which
// computer, since when and which files, and whether that computer has stopped working on
// them. True when the user says so (the change is then settled here); the default
// answer, No, leaves it. que names the change.
bool Preguntar(const Registro &r, const QString &que, QWidget *padre = nullptr);
// The text that names a record's writer: "el equipo X, desde el dd/MM/yyyy hh:mm".
QString TextoEscritor(const Registro &r);

// The names in carpeta that records are still to give: a new file must not take them.
// False when a record there cannot be followed: any name may be one of its.
// excepto: records (a writer's own, see Cambio::Registros) left out.
bool Reservados(const QString &carpeta, QSet<QString> &r, const QStringList &excepto = {});
// A folder whose records may name files anywhere (the export's, beside its database);
// empty for none.
void FijarCarpetaComun(const QString &carpeta);

} // namespace Diario
