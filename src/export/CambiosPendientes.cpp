#include "export/CambiosPendientes.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace CambiosPendientes {

void Anadir(const QString &clave)
{
    gConexion().Execute(QStringLiteral("INSERT INTO CambiosPendientes (Clave) VALUES (?)"), false, {clave});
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

QString Identidad()
{
    if (!gConexion().Abierta())
        return {};
    const QString id = gConexion().Escalar(QStringLiteral("SELECT Id FROM IdentidadBD ORDER BY rowid LIMIT 1")).toString();
    if (id.isEmpty())
        throw ErrorApp(3021, QStringLiteral("La base de datos no tiene identidad."), QStringLiteral("CambiosPendientes"));
    return id;
}

bool DeEstaBD(const QString &bd)
{
    if (bd.isEmpty())
        return false;
    if (bd == gConexion().RutaCanonica())
        return true;
    try {
        return bd == Identidad();
    } catch (const ErrorApp &) {
        return false;
    }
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
