#pragma once
// One change of a group of files (files that take their names together, or only once the
// database has recorded them), whole after a stop at any instant, beside other processes,
// accounts and computers. Its writer says which files, what bytes and where its commit
// falls; the change keeps the steps in their one order:
// - each file is written under a temporary name in the folder of the name it is to take
//   (Anadir, Escribir), then synced (Cerrar);
// - the record of the names ("." + "~lirvane-XXXXXX.diario"), with the writer's words for
//   a later finisher, after a mark in each other folder of the files, so that every
//   account that shares such a folder sees which of its files wait and which names are
//   taken (Anotar);
// - a claim before any name is given or anything is undone (Reclamar);
// - the names, by one rule for the live run and the finish, each folder synced (Dar);
// - the writer's key first, then the record, then its marks (Terminar).
// What a stop leaves is finished or dropped by Finalizar before anything reads those
// files; the clean-up never removes a temporary file that a record names, and no new file
// takes a name that a record is still to give. Its writer holds every record and mark
// while it runs (a lock, and its identity: see Escritor). Records and marks hold names
// only, readable by whoever reaches their folder; a name of the record's own folder is
// written as its name there, so that the folder reached at another path reads it alike.
// A record is followed only when it and every file it moves or removes have one owner.
#include "platform/Escritor.h"
#include "platform/Ficheros.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

// What the records say, to their readers.
namespace Diario {

// A temporary file and the name it is to take. Without reemplazar the name is never
// taken from a file that has it; with reemplaza (see Identidad) only that very file is
// replaced. With siguiente, a name another file holds is not failed on: the file takes
// the next free name of the series (Numerado) instead.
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
    std::optional<Escritor::Autor> autor; // none in records of the earliest versions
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

// What finishing a change gave: 0, or the error number of the first failure with the
// name it failed on (the file in the way for EEXIST); EINVAL for a temporary name that
// is no regular file, EPERM for a file of another owner than the record, neither ever
// moved. otros: the names that were taken, and the free names their files took instead.
// nombrados: every name was given; an error is then that of the folder fichero, which
// could not be synced after it.
// ajeno: another process claimed the record first and finishes or drops the change;
// deshecho: it was dropped, as its writer's words said. espera: a folder of its files that
// is not found (ENOENT: not there, or no mark or file of the change in what stands there)
// or is reached through a link (EINVAL): nothing was named.
// dejado: its writer's side may neither finish nor drop it (Cambio::Decision::Dejar): let
// go as it stood.
struct Fin {
    int error = 0;
    QString fichero;
    QMap<QString, QString> otros;
    bool nombrados = false;
    bool ajeno = false;
    bool deshecho = false;
    QString espera = {};
    // deshecho: the folders of its temporary files that were not found (see Reubicar),
    // where those files stay.
    QStringList lejos = {};
    bool dejado = false;
};
// A stopped change whose folders are not found where it recorded them (see Fin::espera),
// each such folder's names moved to where the change's own mark stands, found by its key:
// first where the folder stands relative to the record's own folder as its writer wrote
// it (the same tree reached at another mount point, or a renamed parent), then the
// candidates donde gives for it, in order (a stick mounted under another name, the
// folders moved together). r as it was where none is found.
Registro Reubicar(const Registro &r, const std::function<QStringList(const QString &carpeta)> &donde);

// Why a change could not be finished, for messages: the file in the way, the accounts of a
// record and of the files it names when they differ, or the system's reason.
QString TextoFin(const Registro &r, const Fin &fin);

// Why a file did not take the name nombre but the next free one: the file that holds it,
// and, where that is so, that it is another account's in a folder with the sticky bit,
// where only its owner may replace it. For messages, read right after the name is given.
QString PorQueOtroNombre(const QString &nombre);
// The folders of a change's files that are gone while the folder that held them stands
// (removed by hand, or a drive mounted again without them): nothing of the change is
// there any more.
QStringList Borradas(const Registro &r);
// The account that wrote a record, by name.
QString Cuenta(const Registro &r);

// The question asked about a change of another computer that cannot be judged: which
// computer, since when and which files, and whether that computer has stopped working on
// them. True when the user says so (the change is then settled here, and its writer's
// bare temporary files are leftovers from then on); the default answer, No, leaves it.
// que names the change.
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

class Cambio {
public:
    // How a file takes its name.
    enum class Regla {
        Reemplazar, // replaces what holds it (a template and its options)
        Nuevo,      // never replaces: EEXIST while another file holds it
        Siguiente,  // never replaces: the next free name of its series instead, which Destino says
        // Replaces what holds it, unless that is a file it may not replace (another
        // account's, in a folder with the sticky bit): the next free name of its series
        // then, which Destino says (see Diario::PorQueOtroNombre).
        Sustituir,
    };

    Cambio();
    ~Cambio();
    Cambio(const Cambio &) = delete;
    Cambio &operator=(const Cambio &) = delete;

    // A file of the change, the next index: its temporary file is created, empty and
    // locked, in the folder of destino, with the permissions of the regular file at
    // permisos when there is one. 0 or the system's error number (nothing added then).
    int Anadir(const QString &destino, Regla regla, Ficheros::Para para = Ficheros::Para::Programa,
               const QString &permisos = {});
    // From now on file i replaces only the file whose Diario::Identidad is identidad (the
    // one its user agreed to replace), and takes its permissions; any other it does not
    // replace (EEXIST, or the next free name by Regla::Siguiente), nor any file at all for
    // an empty identidad. A record written before says otherwise until Anotar writes it
    // again.
    void Reemplazar(int i, const QString &identidad);
    // Writes every byte, going on after a short or interrupted write, and takes their
    // digest: a file's bytes reach it through the change only. After a failure the file
    // takes no more bytes and never its name (part of them are on the disk).
    int Escribir(int i, const QByteArray &datos);
    // Writes the same bytes into files i and j (an export's payment file and its history
    // copy), digesting them once: 0, or the error number of the first that failed, with
    // its index in *cual. EINVAL, nothing written, unless both hold the same bytes so far
    // (the same count under the same digest).
    int EscribirAmbos(int i, int j, const QByteArray &datos, int *cual = nullptr);
    // Starts writing out what the system holds of file i, without waiting: the sync at
    // Cerrar then finds most of it on the disk already.
    void Adelantar(int i) const;
    // Syncs every temporary file and ends its writing, in order: 0, or the error number of
    // the first that failed, with its index in *cual (EIO for one that does not hold
    // exactly the bytes its digest covers). Its descriptor and lock stay until the name.
    int Cerrar(int *cual = nullptr);

    // Writes the record into carpeta, and a mark into each other folder of the files
    // before it, each synced before its name and its folder after, with the writer's
    // datos: 0 or the error number with nothing left behind, CarpetaFallida then saying
    // where (carpeta, or a file's folder, as the caller named it).
    int Anotar(const QString &carpeta, const QMap<QString, QString> &datos);
    const QString &CarpetaFallida() const { return mFallida; }
    // The record and its marks (Diario::Reservados leaves them out for their own writer).
    QStringList Registros() const;
    // Claims the record: its file takes another name, which only one process can do. 0, or
    // the error number with the change let go as Conservar does: ENOENT when another process
    // claimed it first (it is that one's), any other when it cannot be claimed now (nothing
    // is named or removed then: a later finish ends it).
    int Reclamar();
    // A writer's stored change whose record another process claimed first (Reclamar gave
    // ENOENT): the record, found again in carpeta by its writer's datum dato (its key), is
    // finished forward here as Finalizar does, never dropped for want of a stored key;
    // hecho as Finalizar's (it may throw). It is left first for espera (ms) to that
    // process, which may be deciding still, and while that one holds its lock; the same
    // names for the same bytes harm nothing where both give them. nullopt when no record
    // there holds the datum (that process ended the change); ajeno when another process
    // holds it still, some seconds later. *hallado: the record found.
    static std::optional<Diario::Fin> Rematar(const QString &carpeta, const QString &dato, const QString &valor,
                                              int espera, const std::function<void(const Diario::Registro &)> &hecho,
                                              Diario::Registro *hallado = nullptr);

    // Gives file i its name by its rule, then, unless carpeta says otherwise, syncs its
    // folder. 0; the error number of the name, with the file still temporary; or, with
    // Dado(i) set, that of the folder's sync. A link under the name is replaced itself.
    int Dar(int i, Ficheros::Carpeta carpeta = Ficheros::Carpeta::Volcar);
    // How many files the change has.
    int Cuantos() const;
    // The digest of file i's bytes as they were written (see Ficheros::Digestor).
    QString Digesto(int i) const;
    // The name file i was to take, or took.
    QString Destino(int i) const;
    // Whether file i has its name.
    bool Dado(int i) const;
    // File i, given its name, goes back to its temporary name, which the record still
    // names: 0 or the error number (it keeps its name then).
    int Retirar(int i);

    // After a name that failed, once claimed: every file given its name gets back what the
    // name held before (antes, by index: those bytes, or nullopt for a name that held
    // nothing, whose file goes), and the change ends. The record is rewritten in one
    // rename to name the old bytes before any goes back, so that a stop ends with every
    // new file (the record before) or every old one (the record after); the files that
    // took no name go. Where nothing new stays under a name (each went back to its
    // temporary name), the record says instead that the change is undone (see Deshacer).
    // 0, or the error number of the first step that could not be made, with the change
    // kept whole as its record stands for a later finish (as Conservar does): the new files
    // rolled forward while the record names them, the old ones put back once it names
    // those; ENOENT when another process claimed it first. Never some new files beside
    // some old ones. fallidos: with 0, each file given whose put-back failed where no
    // record could be written, or whose folder could not be synced after it, with its
    // error number; puestos: those whose old content stands under their names again. A
    // change with marks in other folders is not put back (EINVAL, kept whole).
    int Reponer(const QList<std::optional<QByteArray>> &antes, QMap<int, int> &fallidos, QSet<int> &puestos);
    // What a finisher's caller decides of a claimed change: its names given, or the change
    // dropped, or neither (let go as it stands, for whoever may decide).
    enum class Decision { Nombrar, Deshacer, Dejar };

    // Done: the record and its marks go, then every file that did not take its name. A
    // writer that stored a key deletes it first.
    void Terminar();
    // Left as it stands for a later finish: nothing is removed, nothing held.
    void Conservar();
    // Claimed, then undone: a record says so first (rewritten in one rename, so that a stop
    // in the undo leaves one that a finish undoes), the temporary files go, the record
    // last. 0, or the error number of the claim or of that saying, with nothing removed
    // (the change is another process's, or left whole for a later finish).
    int Deshacer();

    // The one finisher of a change a stop left (at start, at a template's use, at an
    // import; a clean-up drops only marks whose record is known to be gone): claimed
    // first; dropped when its record says its writer undoes it, or decidir says so (its
    // writer never stored it; the names already given stay); let go as it stands when
    // decidir says neither (Fin::dejado); otherwise its names given, every folder synced,
    // then hecho (the writer's key goes) and the record. On a failure the record stays,
    // let go, for a later try: one whose names were given waits only for its folders'
    // sync, unless hecho ended it. ajeno when another process claimed it first. decidir
    // and hecho may throw (the database cannot tell now): the record is let go, and the
    // exception passes on.
    static Diario::Fin Finalizar(Diario::Registro r,
                                 const std::function<Decision(const Diario::Registro &)> &decidir = {},
                                 const std::function<void(const Diario::Registro &)> &hecho = {});

    struct Fichero;

private:
    std::vector<std::unique_ptr<Fichero>> mFicheros;
    Diario::Registro mNota; // the record as written, with its marks; none before Anotar
    QString mFallida;
};
