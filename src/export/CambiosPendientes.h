#pragma once
// The runs whose files take their names only once the run is stored (an export's payment
// file and history copy, an import's error file), as the database holds them: the run's
// key while its files wait; and the identity by which the records written beside the
// database name it, so that they find it again whatever path reaches it later.
#include "core/cConexion.h"

#include <QMap>
#include <QString>

struct sqlite3;

namespace CambiosPendientes {

// The run's key, inside the run's transaction: stored with the run or not at all. False,
// with nothing written, when a finisher has settled that key as never stored (its files
// are gone): the run must then roll back.
bool Anadir(const QString &clave);
// The run of that key was stored and its files are yet to take their names.
bool Contiene(const QString &clave);
void Quitar(const QString &clave);
// The finisher's answer for a stopped run: whether its key is stored, decided under the
// database's write lock, so that a run still at its commit is waited for. A key not
// stored is settled there as never stored (see Anadir) before false is returned.
// ErrorApp when the database cannot tell now.
bool Decidir(const QString &clave);
// How long a finisher that claimed a run's record may still be deciding (Decidir waits for
// the database that long) and then naming: a run that finds its record claimed after its
// commit leaves it to that finisher so long before it names its files itself.
constexpr int kEsperaFinalizador = kEsperaBDMs + 2000;

// The open database's identity; empty without an open database (no record is then found
// by it). ErrorApp when it cannot be read now.
QString Identidad();
// What a record beside the database says of it: its identity ("bd") and the path of the
// file it was written from ("bdruta"). ErrorApp when the identity cannot be read now.
QMap<QString, QString> Datos();
// A record's data name the open database: its identity, or, in a record of an earlier
// version, its canonical path. A copy of the file shares the identity, so a record
// written from another path is this database's only when that path is this very file or
// holds no file any more (the database was moved or renamed): beside a copy, the
// original settles its own runs. False when the database cannot tell now (the next try
// will).
bool DeEstaBD(const QMap<QString, QString> &datos);

// On a database just opened with its schema up to date: gives it an identity (128 random
// bits, in hex) when it has none, outside any transaction, so that no record is ever
// written with an identity a rollback took back. A copy of the file keeps it: it is the
// same database's history.
void AsegurarIdentidad(sqlite3 *db, const char *origen);
// A step of the schema's upgrade, in its transaction: the keys of the two tables of earlier
// versions (exports and error files) move into CambiosPendientes, and those tables go.
void UnirTablasAnteriores(sqlite3 *db, const char *origen);

} // namespace CambiosPendientes
