#include "export/CambiosPendientes.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <sys/stat.h>

namespace CambiosPendientes {

bool Anadir(const QString &clave)
{
    // Inside the run's transaction, which holds the write lock from its first write on: a
    // finisher's decision is either seen here or waits for this commit.
    if (gConexion().Escalar(QStringLiteral("SELECT count(*) FROM CambiosDescartados WHERE Clave = ?"), {clave})
            .toLongLong() > 0)
        return false;
    gConexion().Execute(QStringLiteral("INSERT INTO CambiosPendientes (Clave) VALUES (?)"), false, {clave});
    return true;
}

bool Contiene(const QString &clave)
{
    return gConexion().Escalar(QStringLiteral("SELECT count(*) FROM CambiosPendientes WHERE Clave = ?"), {clave})
               .toLongLong() > 0;
}

void Quitar(const QString &clave)
{
    gConexion().Execute(QStringLiteral("DELETE FROM CambiosPendientes WHERE Clave = ?"), false, {clave});
}

bool Decidir(const QString &clave)
{
    Transaccion t(gConexion());
    // The first statement takes the write lock: a run between its key and its commit holds
    // it, and is waited for.
    gConexion().Execute(QStringLiteral("INSERT OR IGNORE INTO CambiosDescartados (Clave) SELECT ? WHERE NOT EXISTS "
                                       "(SELECT 1 FROM CambiosPendientes WHERE Clave = ?)"),
                        false, {clave, clave});
    const bool guardada = Contiene(clave);
    t.Confirmar();
    return guardada;
}

QString Identidad()
{
    if (!gConexion().Abierta())
        return {};
    const QString id = gConexion().Escalar(QStringLiteral("SELECT Id FROM IdentidadBD ORDER BY rowid LIMIT 1")).toString();
    if (id.isEmpty())
        throw ErrorApp(3021, QStringLiteral("La base de datos no tiene identidad."), QStringLiteral("CambiosPendientes"));
    return id;
}

QMap<QString, QString> Datos()
{
    return {{QStringLiteral("bd"), Identidad()}, {QStringLiteral("bdruta"), gConexion().RutaCanonica()}};
}

namespace {

// Whether the file at ruta is the open database itself (a hard link, or the same file
// reached through another mount of it).
bool MismoFichero(const QString &ruta)
{
    struct stat a {}, b {};
    return ::stat(QFile::encodeName(ruta).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(gConexion().RutaCanonica()).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

bool DeEstaBD(const QMap<QString, QString> &datos)
{
    const QString bd = datos.value(QStringLiteral("bd"));
    if (bd.isEmpty())
        return false;
    const QString propia = gConexion().RutaCanonica();
    if (bd == propia)
        return true;
    try {
        if (bd != Identidad())
            return false;
    } catch (const ErrorApp &) {
        return false;
    }
    // Written from another path: a copy beside the original must not settle its runs.
    const QString ruta = datos.value(QStringLiteral("bdruta"));
    struct stat st {};
    return ruta.isEmpty() || ruta == propia || MismoFichero(ruta) ||
           (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 && errno == ENOENT);
}

void AsegurarIdentidad(sqlite3 *db, const char *origen)
{
    // Read first: an open of a database that has one writes nothing.
    if (cConexion::EnteroBD(db, "SELECT count(*) FROM IdentidadBD", origen) > 0)
        return;
    // From the system's source, not the engine's generator, whose state a forked process
    // shares with its parent.
    std::array<quint32, 4> bits;
    QRandomGenerator::system()->fillRange(bits.data(), qsizetype(bits.size()));
    const QByteArray id = QByteArray(reinterpret_cast<const char *>(bits.data()), sizeof(bits)).toHex();
    // One statement: of two processes opening a new database at once, one gives it.
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO IdentidadBD (Id) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM IdentidadBD)",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK)
        cConexion::Lanzar(db, rc, origen);
    sqlite3_bind_text(st, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        cConexion::Lanzar(db, rc, origen);
}

void UnirTablasAnteriores(sqlite3 *db, const char *origen)
{
    for (const char *tabla : {"ExportacionesPendientes", "ErroresPendientes"}) {
        const QByteArray existe =
            QByteArray("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") + tabla + "'";
        if (cConexion::EnteroBD(db, existe.constData(), origen) == 0)
            continue;
        cConexion::EjecutarScript(db,
                                  QStringLiteral("INSERT OR IGNORE INTO CambiosPendientes (Clave) SELECT Clave FROM %1 "
                                                 "WHERE Clave IS NOT NULL; DROP TABLE %1;")
                                      .arg(QLatin1String(tabla)),
                                  origen);
    }
}

} // namespace CambiosPendientes
