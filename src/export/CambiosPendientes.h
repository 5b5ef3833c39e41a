#pragma once
// The runs whose files take their names only once the run is stored (an export's payment
// file and history copy, an import's error file), as the database holds them: the run's
// key while its files wait; and the identity by which the records written beside the
// database name it, so that they find it again whatever path reaches it later.
#include <QString>

struct sqlite3;

namespace CambiosPendientes {

// The run's key, inside the run's transaction: stored with the run or not at all.
void Anadir(const QString &clave);
// The run of that key was stored and its files are yet to take their names.
bool Contiene(const QString &clave);
void Quitar(const QString &clave);

// The open database's identity; empty without an open database (no record is then found
// by it). ErrorApp when it cannot be read now.
QString Identidad();
// A record's "bd" names the open database: its identity, or, in a record of an earlier
// version, its canonical path. False when the database cannot tell now (the next try will).
bool DeEstaBD(const QString &bd);

// On a database just opened with its schema up to date: gives it an identity (128 random
// bits, in hex) when it has none, outside any transaction, so that no record is ever
// written with an identity a rollback took back. A copy of the file keeps it: it is the
// same database's history.
void AsegurarIdentidad(sqlite3 *db, const char *origen);
// A step of the schema's upgrade, in its transaction: the keys of the two tables of earlier
// versions (exports and error files) move into CambiosPendientes, and those tables go.
void UnirTablasAnteriores(sqlite3 *db, const char *origen);

} // namespace CambiosPendientes
