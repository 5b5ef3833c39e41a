#pragma once
// One change of a group of files, whole after a stop at any instant, beside other
// processes, accounts and computers. Its writer says which files, what bytes and where
// its commit falls; the change keeps the steps in their one order:
// - each file is written under a temporary name in the folder of the name it is to take
//   (Anadir, Escribir), then synced (Cerrar);
// - the record of the names (Diario.h), with the writer's words for a later finisher
//   (Anotar); a record written again stands before the earlier one goes, so that its
//   names stay reserved throughout;
// - a claim before any name is given or anything is undone (Reclamar): a change that
//   another process claimed first (its user answered that this writer had stopped) is
//   that process's to finish, and the writer undoes nothing;
// - the names, by one rule for the live run and the finish, each folder synced (Dar);
// - the writer's key first, then the record (Terminar).
// A change dropped or gone out of scope unfinished is undone once claimed: its temporary
// files go, and a file that had taken its name goes back to its temporary name first
// (Retirar), so that a stop between leaves the record with files to name or to drop.
// What a stop leaves is finished by Finalizar.
#include "platform/Diario.h"
#include "platform/Ficheros.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Cambio {
public:
    // How a file takes its name.
    enum class Regla {
        Reemplazar, // replaces what holds it (a template and its options)
        Nuevo,      // never replaces: EEXIST while another file holds it
        Siguiente,  // never replaces: the next free name of its series instead, which Destino says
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
    // one its user agreed to replace), and takes its permissions; any other takes the
    // next free name. Before Anotar.
    void Reemplazar(int i, const QString &identidad);
    // The descriptor to write file i through, until Cerrar; -1 after.
    int Descriptor(int i) const;
    // Writes every byte, going on after a short or interrupted write.
    int Escribir(int i, const QByteArray &datos);
    // Syncs and closes every temporary file, in order: 0, or the error number of the
    // first that failed, with its index in *cual. The lock stays until the name.
    int Cerrar(int *cual = nullptr);

    // Writes the record into carpeta, and a mark into each other folder of the files
    // before it, each synced before its name and its folder after, with the writer's
    // datos: 0 or the error number with nothing left behind, CarpetaFallida then saying
    // where (carpeta, or a file's folder, as the caller named it).
    int Anotar(const QString &carpeta, const QMap<QString, QString> &datos);
    const QString &CarpetaFallida() const { return mFallida; }
    // The record and its marks (Diario::Reservados leaves them out for their own writer).
    QStringList Registros() const;
    // Claims the record: its file takes another name, which only one process can do. 0;
    // ENOENT when another process claimed the change first (it is that one's: the change
    // is let go as Conservar does); another error number when it cannot be claimed.
    int Reclamar();

    // Gives file i its name by its rule, then, unless carpeta says otherwise, syncs its
    // folder. 0; the error number of the name, with the file still temporary; or, with
    // Dado(i) set, that of the folder's sync. A link under the name is replaced itself.
    int Dar(int i, Ficheros::Carpeta carpeta = Ficheros::Carpeta::Volcar);
    // The name file i was to take, or took.
    QString Destino(int i) const;
    // Whether file i has its name.
    bool Dado(int i) const;
    // File i, given its name, goes back to its temporary name, which the record still
    // names: 0 or the error number (it keeps its name then).
    int Retirar(int i);

    // Done: the record and its marks go (the writer's key, if any, has gone first).
    void Terminar();
    // Left as it stands for a later finish: nothing is removed, nothing held.
    void Conservar();
    // Undone once claimed: the temporary files go, the record last. False when another
    // process claimed the change first: it is left to that one.
    bool Deshacer();

    // The one finisher of a change a stop left (at start, at a template's use, at an
    // import, at a clean-up): claimed first; dropped when guardado says its writer never
    // stored it (the names already given stay); otherwise its names given, every folder
    // synced, then hecho (the writer's key goes) and the record. On a failure the record
    // stays, let go, for a later try: one whose names were given waits only for its
    // folders' sync, unless hecho ended it. ajeno when another process claimed it first.
    // guardado and hecho may throw (the database cannot tell now): the record is let go,
    // and the exception passes on.
    static Diario::Fin Finalizar(Diario::Registro r,
                                 const std::function<bool(const Diario::Registro &)> &guardado = {},
                                 const std::function<void(const Diario::Registro &)> &hecho = {});

    struct Fichero;

private:
    std::vector<std::unique_ptr<Fichero>> mFicheros;
    Diario::Registro mNota; // the record as written, with its marks; none before Anotar
    QString mFallida;
};
