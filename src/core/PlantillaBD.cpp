/*
 * Builds the encrypted template database from the packaged .sql resources, and brings an opened
 * database up to the current schema version. Scripts fixes the order of the resource files,
 * EjecutarScripts runs them on a handle, and both Construir and AsegurarEsquema call it inside a
 * transaction they open themselves. Construir writes into a temporary path and renames it over the
 * target only after COMMIT and close. AsegurarEsquema reads user_version and refuses a file before
 * writing anything. For an older file it reruns the scripts and then the per-version row steps. It
 * then gives the file its identity.
 */
#include "core/PlantillaBD.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "export/CambiosPendientes.h"
#include "platform/Ficheros.h"
#include "refimport/PaisesPorDefecto.h"
#include "users/Password.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace PlantillaBD {
namespace {

// The folders whose tables others build on come first; any other folder follows in
// alphabetical order, so a new subsystem needs no entry here.
const QStringList kPrimeras = {QStringLiteral("core"), QStringLiteral("users"), QStringLiteral("reference")};
// A table every version of the schema has had: a file without it is not a database of ours.
const char *kTablaTestigo = "Usuarios";
// One code for both refusals, a schema newer than this program's and a file without the witness
// table, so a caller can treat any file that is not ours alike.
constexpr long kFormatoNoReconocido = 3343;

// Reads a packaged resource whole as UTF-8. A resource that cannot be opened raises an error
// instead of yielding an empty script that would run silently.
QString Leer(const QString &recurso)
{
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorApp(53, QStringLiteral("No se encontró el archivo %1").arg(recurso), QStringLiteral("PlantillaBD"));
    return QString::fromUtf8(f.readAll());
}

// What a version changes in the rows of a database of a lower one, beyond the scripts.
void PasoDeVersion(int version, sqlite3 *db, const char *origen)
{
    // Versions with no case (3, 4, 6, 8) need only the rerun scripts. The caller passes each
    // version above the database's own in ascending order.
    switch (version) {
    case 2: PaisesPorDefecto::QuitarCodigosAnteriores(db, origen); break;
    case 5: CambiosPendientes::UnirTablasAnteriores(db, origen); break;
    case 7: CambiosPendientes::AnotarFicheros(db, origen); break;
    case 9: CambiosPendientes::AnotarCarpetaIntenciones(db, origen); break;
    case 10: CambiosPendientes::AnotarIntencionesNombradas(db, origen); break;
    default: break;
    }
}

// A count of sqlite_master rows of type table with the witness name. An empty or unrelated
// database gives 0, so the result is false.
bool TieneTablas(sqlite3 *db, const char *origen)
{
    const QByteArray sql = QByteArray("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") +
                           kTablaTestigo + "'";
    return cConexion::EnteroBD(db, sql.constData(), origen) > 0;
}

} // namespace

QStringList Scripts()
{
    const QDir raiz(QStringLiteral(":/"));
    // Sorted by name. removeAll then moves each of kPrimeras that exists into carpetas, in
    // kPrimeras order, and skips a missing one. For example, folders export, core, reference and
    // users give core, users, reference, export.
    QStringList otras = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList carpetas;
    for (const QString &c : kPrimeras)
        if (otras.removeAll(c) > 0)
            carpetas << c;
    carpetas << otras;

    QStringList lista;
    for (const QString &carpeta : std::as_const(carpetas)) {
        const QDir dir(QStringLiteral(":/") + carpeta);
        // Only .sql files, by name, as full resource paths such as ":/core/a.sql".
        for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            lista << dir.filePath(f);
    }
    return lista;
}

void EjecutarScripts(sqlite3 *db, const char *origen)
{
    // Scripts run in order and the first failure throws, leaving the rest unrun. The caller's
    // transaction decides what is kept.
    for (const QString &s : Scripts())
        cConexion::EjecutarScript(db, Leer(s), origen);
}

void Construir(const QString &ruta, const QString &clave)
{
    // The schema is built beside the target, so ruta keeps its old content until the final rename.
    const QString temporal = Ficheros::RutaTemporal(ruta);
    sqlite3 *db = nullptr;
    try {
        db = cConexion::AbrirBD(temporal, clave, true, "PlantillaBD.Construir");
        // One transaction for every script and the version stamp, so they are committed together
        // or not at all.
        cConexion::EjecutarScript(db, QStringLiteral("BEGIN;"), "PlantillaBD.Construir");
        EjecutarScripts(db, "PlantillaBD.Construir");
        // The stamp is written inside the same transaction. A finished template therefore always
        // carries kVersionEsquema, and AsegurarEsquema never reruns scripts on it.
        cConexion::EjecutarScript(db, QStringLiteral("PRAGMA user_version = %1; COMMIT;").arg(kVersionEsquema),
                                  "PlantillaBD.Construir");
    } catch (...) {
        // On any failure the handle is closed before the temporary file is removed. The original
        // exception is then rethrown unchanged.
        if (db)
            cConexion::CerrarBD(db);
        QFile::remove(temporal);
        throw;
    }
    // Closed before the rename, so the file that takes ruta's place has all its writes.
    cConexion::CerrarBD(db);
    Ficheros::HacerPrivado(temporal);
    // If the rename fails, the temporary file is removed and ruta stays as it was.
    if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0) {
        QFile::remove(temporal);
        throw ErrorApp(75, QStringLiteral("No se pudo escribir %1").arg(ruta), QStringLiteral("PlantillaBD.Construir"));
    }
}

void ComprobarTablas(sqlite3 *db, const QString &ruta, const char *origen)
{
    if (!TieneTablas(db, origen))
        throw ErrorApp(kFormatoNoReconocido,
                       QStringLiteral("El fichero %1 no es una base de datos de Lirvane: no contiene sus tablas. "
                                      "No se ha modificado.")
                           .arg(QDir::toNativeSeparators(ruta)),
                       QString::fromLatin1(origen));
}

void AsegurarEsquema(sqlite3 *db, const QString &ruta, const char *origen)
{
    // A file never stamped reads 0. A zero-byte file reads 0 too, and is then refused by
    // ComprobarTablas.
    const qint64 version = cConexion::EnteroBD(db, "PRAGMA user_version", origen);
    // Checked before the table test, so a newer database gets the version message rather than the
    // format one.
    if (version > kVersionEsquema)
        throw ErrorApp(kFormatoNoReconocido,
                       QStringLiteral("La base de datos %1 es de una versión posterior de Lirvane (esquema %2; este "
                                      "programa conoce hasta el %3). No se ha modificado.")
                           .arg(QDir::toNativeSeparators(ruta))
                           .arg(version)
                           .arg(kVersionEsquema),
                       QString::fromLatin1(origen));
    ComprobarTablas(db, ruta, origen);
    // A database that is yet to be brought up to date (or given its identity) needs one
    // write, which a read-only file, disk or account cannot make: it is not read half
    // ready, and the user is told who can make it ready.
    if (sqlite3_db_readonly(db, "main") == 1 &&
        (version < kVersionEsquema || cConexion::EnteroBD(db, "SELECT count(*) FROM IdentidadBD", origen) == 0))
        throw ErrorApp(3008,
                       QStringLiteral("La base de datos %1 es de una versión anterior de Lirvane y hay que ponerla al "
                                      "día, pero no se puede escribir en ella (el fichero, el disco o su cuenta solo "
                                      "permiten leerla). No se ha modificado.\nÁbrala una vez con una cuenta que pueda "
                                      "escribir en ella, en un disco que lo permita; después también podrá abrirse solo "
                                      "para leer.")
                           .arg(QDir::toNativeSeparators(ruta)),
                       QString::fromLatin1(origen));
    // A database at the current version skips straight to its identity.
    if (version < kVersionEsquema) {
        // Everything or nothing: a failed step leaves the file as it was.
        cConexion::EjecutarScript(db, QStringLiteral("BEGIN IMMEDIATE;"), origen);
        try {
            EjecutarScripts(db, origen);
            // The steps run after the scripts, so the tables they fill already exist. For example,
            // version 4 runs steps 5 to 10, of which 5, 7, 9 and 10 change rows.
            for (int v = int(version) + 1; v <= kVersionEsquema; ++v)
                PasoDeVersion(v, db, origen);
            cConexion::EjecutarScript(db, QStringLiteral("PRAGMA user_version = %1; COMMIT;").arg(kVersionEsquema),
                                      origen);
        } catch (...) {
            // The rollback's own result is ignored so that the first error is the one rethrown.
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            throw;
        }
    }
    // Runs on every open, current databases included.
    CambiosPendientes::AsegurarIdentidad(db, origen);
}

void FijarPasswordAdministrador(const QString &password)
{
    // Only rows whose Permisos begin with "11" and whose Pasword is NULL or empty are changed. A
    // password already set is never overwritten, so repeating the call changes nothing. The hash
    // is bound as a parameter.
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Pasword = ? WHERE substr(Permisos, 1, 2) = '11'"
                                       " AND (Pasword IS NULL OR Pasword = '')"),
                        false, {Password::strHash(password)});
}

} // namespace PlantillaBD
