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

#include <optional>

struct sqlite3;

namespace CambiosPendientes {

// Where the records of runs lie: beside the database they belong to.
QString CarpetaRegistros();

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

// A new run's key committed as its intention, in a transaction of its own, before its
// writer writes the record that names it (with the datum kIntencion): from then on this
// database, and only a file of it that holds the intention or the stored key, may settle
// the run. Empty without an open database, or when a transaction is open (nothing can be
// committed apart from it): the writer then takes a key of its own and writes its record
// without that datum. ErrorApp when the database cannot commit it now.
QString Intencion();
// The record datum saying that the run's intention was committed before the record.
inline const QString kIntencion = QStringLiteral("intencion");
// The intention of a run that ended without being stored goes, once no record beside the
// database names the key (a record that stays, claimed by another process or kept for a
// later finish, still needs it to be dropped). Never raises: a row left is harmless, its
// key being no other run's.
void OlvidarIntencion(const QString &clave);
// The intentions whose writer is judged gone (Escritor) and whose key no record beside the
// database holds: a writer stopped before its record, or one whose undo was cut short.
// ErrorApp when the database cannot tell now.
void LimpiarIntenciones();
// A stored run's key goes, its intention back in its place until its record goes (then
// OlvidarIntencion): once its files have their names, or in the transaction that undoes
// it. A stop before its record goes then leaves a run that this database drops, with
// nothing left to drop when its files had their names.
void DevolverIntencion(const QString &clave);

// The run's key, inside the run's transaction: stored with the run or not at all (its
// intention, if any, goes in the same transaction). With it go the folder of the change's
// record and each file's name with the digest of its bytes,
// so that a key whose record is not found can still be told, or settled once its files
// are seen under their names. What was stored is returned, so that the run can look for
// its files by their bytes (VistosPorSusBytes).
Pendiente Anadir(const QString &clave, const Cambio &cambio);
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
               // for a record without kIntencion, is the very file that wrote it): its files go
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

} // namespace CambiosPendientes
