#pragma once
// The runs whose files take their names only once the run is stored (an export's payment
// file and history copy, an import's error file), as the database holds them: the run's
// key while its files wait, with where its record lies and what its files hold; and the
// identity by which the records written beside the database name it, so that they find it
// again whatever path reaches it later.
#include "core/cConexion.h"
#include "platform/Cambio.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace CambiosPendientes {

// Where the records of runs lie: beside the database they belong to.
QString CarpetaRegistros();
// The record among registros that names the key clave.
std::optional<Diario::Registro> RegistroDe(const QList<Diario::Registro> &registros, const QString &clave);

// A stored run's file as its key names it.
struct Fichero {
    QString destino;
    QString digesto; // the digest of its bytes (Ficheros::Digestor; a SHA-256 in keys of earlier versions)
};
struct Pendiente {
    QString clave;
    QString carpeta; // where its record was written
    QList<Fichero> ficheros;
};

// The intentions whose writer is judged gone (Escritor) and whose record is seen gone from
// the folder where it was to lie (the one beside the database it was written from, which
// may not be the folder of the database as opened now): a writer stopped before its
// record, or one whose undo was cut short. An intention whose folder is not found, or
// holds a record that cannot be read, stays: nothing is concluded from absence. ErrorApp
// when the database cannot tell now.
void LimpiarIntenciones();

// A run's key through its life, moved only here and in its one order: its intention,
// committed in a transaction of its own before the record that names it (Tomar), so that
// from then on this database, and only a file of it that holds the intention or the stored
// key, may settle the run; stored with the run, in the run's transaction (Guardar); handed
// back as an intention once the run's files have their names (the intention says so), or in
// the transaction that undoes the run, until its record goes (Devolver, Terminar); forgotten
// once no record needs it (Olvidar).
class Clave {
public:
    Clave() = default;
    // The key a stopped run's record names, for its finish.
    explicit Clave(const QString &valor) : mValor(valor) {}

    // The intention, committed now in a transaction of its own, waiting for a busy database
    // as any write does; with it, the folder where the run's record is to lie (beside the
    // database as opened now). ErrorApp when it cannot be committed (the database busy
    // past that wait, or a transaction open, which nothing can be committed apart from):
    // the run then refuses, and writes no record. Without an open database the key is
    // the run's own, with no intention: its record names no database, none settles it.
    void Tomar();
    bool Tomada() const { return !mValor.isEmpty(); }
    const QString &Valor() const { return mValor; }
    // What the run's record says of it: its key, and that its intention was committed
    // before the record (the datum kIntencion).
    void Anotar(QMap<QString, QString> &datos) const;
    // Stored with the run, inside the run's transaction (a failure here fails it): its
    // intention goes in the same transaction. With it go the folder of the change's record
    // and each file's name with the digest of its bytes, so that a key whose record is not
    // found can still be told, or settled once its files are seen under their names. What
    // was stored is returned, so that the run can look for its files by their bytes
    // (VistosPorSusBytes).
    Pendiente Guardar(const Cambio &cambio);
    // The stored key goes, its intention back in its place until the run's record goes: in
    // the caller's transaction when one is open (an undo of the run), in one of its own
    // otherwise. nombrados: every file of the run has its name (the end of a stored run),
    // which the intention then says, so that a stop before the record goes leaves a run that
    // ends without a word; false in the undo. ErrorApp when it cannot go now.
    void Devolver(bool nombrados) const;
    // The run's record is gone, or was never written: its intention goes, unless a record
    // in the folder where it lies still names the key (claimed by another process, or kept
    // for a later finish). Never raises: a row left is harmless, its key being no other
    // run's. The key is nobody's after it.
    void Olvidar();
    // The stored run's files have their names: the key back to its intention, the change
    // ended (its record goes), then the intention forgotten. A key that cannot go now keeps
    // the change as it stands (Conservar), for the next start to end both.
    void Terminar(Cambio &cambio);
    // The finish of a stopped run's record (Cambio::Finalizar, with decidir as its), its key's
    // steps around it: handed back just before the record goes (then hecho), forgotten
    // once the finish removed the record (named, or dropped).
    static Diario::Fin Finalizar(const Diario::Registro &r,
                                 const std::function<Cambio::Decision(const Diario::Registro &)> &decidir,
                                 const std::function<void()> &hecho = {});

private:
    QString mValor;
    bool mIntencion = false; // committed as this database's intention
};

// The record datum saying that the run's intention was committed before the record.
inline const QString kIntencion = QStringLiteral("intencion");
// The record datum of a run that reserved its names before a question to its user and has
// no intention yet: nothing of it can have been stored (its record is written again, with
// its intention, before anything is), so the database it names drops it once its writer
// is gone, whichever file of that database it is.
inline const QString kReserva = QStringLiteral("reserva");

// The run of that key was stored and its files are yet to take their names.
bool Contiene(const QString &clave);
void Quitar(const QString &clave);
// How long a finisher that claimed a run's record may still be deciding (Decidir waits for
// the database that long) and then naming: a run that finds its record claimed after its
// commit leaves it to that finisher so long before it names its files itself.
constexpr int kEsperaFinalizador = kEsperaBDMs + 2000;
// A stored run whose record another process claimed after the commit (its writer's claim
// found it gone): its record is found again beside the database by its key and finished
// forward here, its key going once its files are named; or, when no record holds the key
// any more, its files are looked for by their bytes (VistosPorSusBytes of guardada).
struct Tomada {
    enum class Estado {
        Nombrada,  // named here: fin says whether a folder could not be synced, and which
                   // names its files took instead of those taken
        VistaNombrada, // no record: another process named them, as their bytes show
        Ocupada,   // another process still holds the record, some seconds later
        Pendiente, // left, with its record and key, for the next start: porque says why
        SinVer,    // no record, and its files not seen under their names
    };
    Estado estado = Estado::SinVer;
    Diario::Fin fin;
    QString porque;
};
Tomada Retomar(const QString &clave, const Pendiente &guardada);

// Every stored run whose files wait.
QList<Pendiente> Todos();
// Whether each file is seen under the very name the key gives it, holding its bytes; false
// for a run that names none (a key of an earlier version). Another file of the name's
// series (a later export of the same remittance) is another run's, whatever its bytes.
bool VistosPorSusBytes(const Pendiente &p);

// The open database's identity; empty without an open database (no record is then found
// by it). ErrorApp when it cannot be read now.
QString Identidad();
// What a record beside the database says of it: its identity ("bd"), the path of the file
// it was written from ("bdruta") and that file's device and inode ("bdfichero").
// ErrorApp when the identity cannot be read now.
QMap<QString, QString> Datos();

// What the open database may do with a stopped run that a record beside it names, the
// one question its finisher asks. With decidir, decided under the database's write lock,
// so that a writer still at its commit is waited for (a run whose record the finisher
// claimed first cannot commit: its own claim fails). ErrorApp when the database cannot
// tell now.
enum class Potestad {
    Ajena,     // another database's run (or one that cannot be told now): it waits for that
    Terminar,  // its key is stored here: its files take their names
    Descartar, // it was never stored, and this database holds its writer's intention (or,
               // for a record without kIntencion, is the very file that wrote it), or the
               // record only reserves its names (kReserva): its files go
    Terminada, // it was stored and its files have their names: its key went back as an
               // intention that says so, and a stop came before its record went. What is
               // left of its end (its record, its marks; no temporary file) goes, without a
               // word, whatever folders it reaches
    Ninguna,   // a run of this database that this file holds no trace of (an earlier
               // backup, an older copy put in the stopped file's place, a copy beside it):
               // left as it is, for the file that holds its intention or its key
};
Potestad QuePuede(const QMap<QString, QString> &datos, bool decidir);

// On a database just opened with its schema up to date: gives it an identity (128 random
// bits, in hex) when it has none, outside any transaction, so that no record is ever
// written with an identity a rollback took back. A copy of the file keeps it: it is the
// same database's history.
void AsegurarIdentidad(sqlite3 *db, const char *origen);
// A step of the schema's upgrade, in its transaction: the keys of the two tables of earlier
// versions (exports and error files) move into CambiosPendientes, and those tables go.
void UnirTablasAnteriores(sqlite3 *db, const char *origen);
// A step of the schema's upgrade: the keys say where their record lies and what their
// files hold; the table of keys settled as never stored goes (a claim decides that now).
void AnotarFicheros(sqlite3 *db, const char *origen);
// A step of the schema's upgrade: the intentions say where their run's record lies.
void AnotarCarpetaIntenciones(sqlite3 *db, const char *origen);
// A step of the schema's upgrade: the intentions say whether their run's files had their
// names when its stored key went back (NULL in the rows already there: not known).
void AnotarIntencionesNombradas(sqlite3 *db, const char *origen);

} // namespace CambiosPendientes
