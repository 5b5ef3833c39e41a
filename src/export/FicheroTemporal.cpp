#include "export/FicheroTemporal.h"

#include "core/ErrorApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

bool FicheroTemporal::EsSobrante(const QString &nombre) { return Ficheros::EsTemporalPropio(nombre); }

void FicheroTemporal::BorrarSobrantes(const QString &carpeta) { Ficheros::BorrarTemporalesPropios(carpeta); }

FicheroTemporal::FicheroTemporal(const QString &carpeta)
{
    if (mTemporal.Crear(carpeta) != 0)
        throw ErrorApp(70, QStringLiteral("Permiso denegado (%1)").arg(QDir::toNativeSeparators(carpeta)),
                       QStringLiteral("CExportImport"));
}

void FicheroTemporal::Cerrar()
{
    const int e = mTemporal.Cerrar();
    if (e == ENOSPC || e == EDQUOT)
        throw ErrorApp(61, QStringLiteral("Disco lleno (%1)").arg(mTemporal.Ruta()), QStringLiteral("CExportImport"));
    if (e != 0)
        throw ErrorApp(57, QStringLiteral("Error de E/S de dispositivo (%1: %2)")
                               .arg(mTemporal.Ruta(), Ficheros::DescripcionError(e)),
                       QStringLiteral("CExportImport"));
}

void FicheroTemporal::Publicar(const QString &destino, bool reemplazar)
{
    const int e = reemplazar ? mTemporal.Renombrar(destino) : mTemporal.Enlazar(destino);
    if (e == 0) {
        mPublicado = destino;
        return;
    }
    if (mTemporal.Ruta().isEmpty()) {
        // The file has its name, but the folder could not be synced: the name might not
        // outlive a power loss, so the run is undone as for any other failure.
        mPublicado = destino;
        throw ErrorApp(57, QStringLiteral("Error de E/S de dispositivo (%1: %2)")
                               .arg(QDir::toNativeSeparators(QFileInfo(destino).absolutePath()),
                                    Ficheros::DescripcionError(e)),
                       QStringLiteral("CExportImport"));
    }
    if (e == EEXIST)
        throw ErrorApp(58, QStringLiteral("Ya existe el archivo (%1)").arg(destino), QStringLiteral("CExportImport"));
    if (reemplazar)
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo (%1)").arg(destino),
                       QStringLiteral("CExportImport"));
    throw ErrorApp(75, QStringLiteral("No se pudo crear el archivo %1").arg(destino), QStringLiteral("CExportImport"));
}

void FicheroTemporal::Retirar()
{
    if (!mPublicado.isEmpty())
        QFile::remove(mPublicado);
    mPublicado.clear();
}
