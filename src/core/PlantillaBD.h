#pragma once
// The template database "inicio.mcr": every subsystem's tables and seed rows, gathered
// from the .sql files kept beside its code, in one encrypted file; and the upgrade that
// brings an older database up to the same schema.
//
// Every packaged script is written to be run again on a database that has it already
// (CREATE TABLE IF NOT EXISTS, CREATE INDEX IF NOT EXISTS, INSERT OR IGNORE), so the
// upgrade is the same scripts run once more: missing tables, indexes and seed rows
// appear, rows already there are left alone. A column added to an existing table is
// not reached this way and needs a step of its own.
#include <QString>
#include <QStringList>

struct sqlite3;

namespace PlantillaBD {

// The schema's version, kept in the database's user_version. Raise it by one whenever a
// script gains a table, an index or seed rows, or a change must be made once to the rows
// of older databases: databases of a lower version are then brought up to date when they
// are opened.
//   2: the customs codes that the countries file of earlier versions gave are blanked.
//   3: the keys of import runs whose error file is yet to take its name.
//   4: the keys of export runs whose files are yet to take their names.
//   5: one table of such keys for both kinds of run; the database's identity.
//   6: the keys of runs settled as never stored.
//   7: the keys say where their record lies and what their files hold.
//   8: the intentions of runs begun and not yet stored.
//   9: the intentions say where their run's record lies.
//  10: the intentions say whether their run's files had their names.
inline constexpr int kVersionEsquema = 10;

// Every packaged table script (":/<folder>/*.sql") in the order they run: the folders
// core, users and reference first, then every other folder alphabetically; within a
// folder, by file name.
QStringList Scripts();
// Writes a new template at ruta (replacing one that is there) encrypted with clave.
// Raises ErrorApp on failure; a half-written file never takes the place of ruta.
void Construir(const QString &ruta, const QString &clave);
// Runs every script on an open handle, inside the caller's transaction.
void EjecutarScripts(sqlite3 *db, const char *origen);

// On a database just opened: refuses (ErrorApp, the file untouched) one of a newer
// version than this program's and one without the schema's tables (a zero-byte file
// included); brings an older one up to date in one transaction: the scripts, then the
// step of each version above its own, once. A new template is made at this version and
// never runs them. Then gives a database without an identity its own (the template has
// none).
void AsegurarEsquema(sqlite3 *db, const QString &ruta, const char *origen);
// Refuses a file without the schema's tables, which must never be copied or compacted
// over anything.
void ComprobarTablas(sqlite3 *db, const QString &ruta, const char *origen);

// Gives the built-in administrator, while he has no password yet, the hash of the initial
// password, through the working connection.
void FijarPasswordAdministrador(const QString &password);

} // namespace PlantillaBD
