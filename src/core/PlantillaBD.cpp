#include "core/PlantillaBD.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "users/Password.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace PlantillaBD {
namespace {

// Subsystems in the order their tables are created.
const QStringList kOrden = {QStringLiteral("core"),          QStringLiteral("users"),
                            QStringLiteral("reference"),     QStringLiteral("beneficiaries"),
                            QStringLiteral("remittances"),   QStringLiteral("orders"),
                            QStringLiteral("bankimport"),    QStringLiteral("seqimport"),
                            QStringLiteral("refimport"),     QStringLiteral("reports")};

QString Leer(const QString &recurso)
{
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorApp(53, QStringLiteral("No se encontró el archivo %1").arg(recurso), QStringLiteral("PlantillaBD"));
    return QString::fromUtf8(f.readAll());
}

} // namespace

QStringList Scripts()
{
    QStringList lista;
    for (const QString &carpeta : kOrden) {
        QDir dir(QStringLiteral(":/") + carpeta);
        const QStringList sql = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString &f : sql)
            lista << dir.filePath(f);
    }
    return lista;
}

void Construir(const QString &ruta, const QString &clave)
{
    const QString temporal = ruta + QStringLiteral(".nueva");
    QFile::remove(temporal);
    sqlite3 *db = cConexion::AbrirBD(temporal, clave, true, "PlantillaBD.Construir");
    try {
        cConexion::EjecutarScript(db, QStringLiteral("BEGIN;"), "PlantillaBD.Construir");
        for (const QString &s : Scripts())
            cConexion::EjecutarScript(db, Leer(s), "PlantillaBD.Construir");
        cConexion::EjecutarScript(db, QStringLiteral("COMMIT;"), "PlantillaBD.Construir");
    } catch (...) {
        cConexion::CerrarBD(db);
        QFile::remove(temporal);
        throw;
    }
    cConexion::CerrarBD(db);
    QFile::remove(ruta);
    if (!QFile::rename(temporal, ruta)) {
        QFile::remove(temporal);
        throw ErrorApp(75, QStringLiteral("No se pudo escribir %1").arg(ruta), QStringLiteral("PlantillaBD.Construir"));
    }
}

void FijarPasswordAdministrador(const QString &password)
{
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Pasword = ? WHERE substr(Permisos, 1, 2) = '11'"
                                       " AND (Pasword IS NULL OR Pasword = '')"),
                        false, {Password::strHash(password)});
}

} // namespace PlantillaBD
