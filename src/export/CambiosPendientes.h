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

// A stored run's file as its key names it.
struct Fichero {
    QString destino;
    QString huella; // the digest of its bytes (Ficheros::Digestor; a SHA-256 in keys of earlier versions)
};
struct Pendiente {
    QString clave;
    QString carpeta; // where its record was written
    QList<Fichero> ficheros;
};

// The run's key, inside the run's transaction: stored with the run or not at all. With it
// go the folder of the change's record and each file's name with the digest of its bytes,
// so that a key whose record is not found can still be told, or settled once its files
// are seen under their names. What was stored is returned, so that the run can look for
// its files by their bytes (VistosPorSusBytes).
Pendiente Anadir(const QString &clave, const Cambio &cambio);
// The run of that key was stored and its files are yet to take their names.
bool Contiene(const QString &clave);
void Quitar(const QString &clave);
// The finisher's answer for a stopped run: whether its key is stored, decided under the
// database's write lock, so that a run still at its commit is waited for (a run whose
// record the finisher claimed first cannot commit: its own claim fails). ErrorApp when
// the database cannot tell now.
bool Decidir(const QString &clave);
// How long a finisher that claimed a run's record may still be deciding (Decidir waits for
// the database that long) and then naming: a run that finds its record claimed after its
// commit leaves it to that finisher so long before it names its files itself.
constexpr int kEsperaFinalizador = kEsperaBDMs + 2000;
// A stored run whose record another process claimed after the commit: found again beside
// the database by its key and named here (Cambio::Rematar, which r then holds), its key
// going once named. nullopt when no record holds the key any more. porque: why the
// database could not tell, when it could not (the record then stays, with the key).
std::optional<Diario::Fin> Rematar(const QString &clave, Diario::Registro &r, QString &porque);

// Every stored run whose files wait.
QList<Pendiente> Todos();
// Whether each file is seen under its name (or the next names of its series) holding its
// bytes; false for a run that names none (a key of an earlier version).
bool VistosPorSusBytes(const Pendiente &p);

// The open database's identity; empty without an open database (no record is then found
// by it). ErrorApp when it cannot be read now.
QString Identidad();
// What a record beside the database says of it: its identity ("bd"), the path of the file
// it was written from ("bdruta") and that file's device and inode ("bdfichero").
// ErrorApp when the identity cannot be read now.
QMap<QString, QString> Datos();

// Which database a record's data name, as the open one sees it.
enum class Pertenencia {
    Otra,   // another database (or none that can tell now): its runs wait for it
    Propia, // this very file wrote it: it finishes the run, or drops it when not stored
    Copia,  // another file of this database (a copy beside it, a restored one): it may
            // finish a run whose key it holds, and drops none
};
// The very file is the recorded path or the recorded device and inode (a rename or a
// move within its disk keeps them, a copy does not); a record of an earlier version
// without them is judged by its identity alone, or by its path.
Pertenencia DeQuien(const QMap<QString, QString> &datos);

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
