/*
 * Gives a run's file its final name only once it is written and synced, through a
 * Ficheros::Temporal created in the target folder. The steps go in order: construct, write through
 * Descriptor, then Publicar (which calls Cerrar first). After that, either Retirar or Conservar.
 * Publicar keeps both the name taken and the temporary name. Retirar renames the file back to that
 * temporary name and leaves it in mRetirado for the destructor to delete. Conservar clears both
 * fields, so the file is left untouched for a record that a later start finishes.
 */
#include "export/FicheroTemporal.h"

#include "core/ErrorApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

bool FicheroTemporal::EsSobrante(const QString &nombre)
{
    return Ficheros::EsTemporalPropio(nombre) || Ficheros::EsIdentidad(nombre);
}

void FicheroTemporal::BorrarSobrantes(const QString &carpeta) { Ficheros::BorrarTemporalesPropios(carpeta); }

FicheroTemporal::FicheroTemporal(const QString &carpeta, const QString &destino, const QString &reemplaza,
                                 bool siguiente)
    : mDestino(destino), mReemplaza(reemplaza), mSiguiente(siguiente)
{
    // Any nonzero result from Crear is reported the same way, as ErrorApp 70 naming the folder;
    // the system's reason is not passed on.
    if (mTemporal.Crear(carpeta) != 0)
        throw ErrorApp(70, QStringLiteral("Permiso denegado (%1)").arg(QDir::toNativeSeparators(carpeta)),
                       QStringLiteral("CExportImport"));
    // Given now, so that a run finished after a stop gives the file the same mode.
    if (!reemplaza.isEmpty())
        mTemporal.CopiarPermisos(destino);
}

ErrorApp FicheroTemporal::ErrorDeDisco(int error, const QString &donde)
{
    const QString nativa = QDir::toNativeSeparators(donde);
    // A full disk and an exceeded quota are both reported as 61. Any other error number becomes 57
    // with its description, e.g. "Error de E/S de dispositivo (<folder>: <reason>)".
    if (error == ENOSPC || error == EDQUOT)
        return ErrorApp(61, QStringLiteral("Disco lleno (%1)").arg(nativa), QStringLiteral("CExportImport"));
    return ErrorApp(57, QStringLiteral("Error de E/S de dispositivo (%1: %2)").arg(nativa, Ficheros::DescripcionError(error)),
                    QStringLiteral("CExportImport"));
}

void FicheroTemporal::Reemplazar(const QString &reemplaza)
{
    mReemplaza = reemplaza;
    mTemporal.CopiarPermisos(mDestino);
}

void FicheroTemporal::Cerrar()
{
    if (const int e = mTemporal.Cerrar())
        throw ErrorDeDisco(e, mDestino);
}

int FicheroTemporal::Publicar()
{
    Cerrar();
    const Diario::Nombre nombre = Nombre();
    QString dado;
    // Dar returns 0 or an error number. On success, dado receives the name actually taken, which
    // is the one this object keeps from then on.
    if (const int e = Diario::Dar(nombre, dado)) {
        if (e == EEXIST)
            throw ErrorApp(58, QStringLiteral("Ya existe el archivo (%1)").arg(mDestino), QStringLiteral("CExportImport"));
        // Any failure other than an existing name is reported by what the name was for: replacing
        // a file or creating a new one. Either way mPublicado stays empty, so a later Retirar does
        // nothing.
        if (nombre.reemplazar)
            throw ErrorApp(75,
                           QStringLiteral("Error de acceso a la ruta o el archivo (%1: %2)")
                               .arg(mDestino, Ficheros::DescripcionError(e)),
                           QStringLiteral("CExportImport"));
        throw ErrorApp(75,
                       QStringLiteral("No se pudo crear el archivo %1: %2").arg(mDestino, Ficheros::DescripcionError(e)),
                       QStringLiteral("CExportImport"));
    }
    // Under its name: the temporary one and its lock go.
    Ficheros::QuitarIdentidad(nombre.temporal);
    // From here a later failure is undone through Retirar and mRetirado, not by mTemporal.
    mTemporal.Conservar();
    mDestino = dado;
    mPublicado = dado;
    // The temporary name is kept so that Retirar can rename the file back to exactly the name the
    // run's record still names.
    mTemporalPublicado = nombre.temporal;
    // The file is already under its name whatever this returns. A nonzero value only means the
    // folder could not be synced.
    return Ficheros::VolcarCarpeta(QFileInfo(dado).absolutePath());
}

FicheroTemporal::~FicheroTemporal()
{
    // Only a file moved back by Retirar is removed. A published or kept file leaves mRetirado
    // empty.
    if (!mRetirado.isEmpty())
        QFile::remove(mRetirado);
}

int FicheroTemporal::Retirar()
{
    // Nothing published, or already retired or kept: 0, and nothing changes.
    if (mPublicado.isEmpty())
        return 0;
    // A temporary name of its own, which nothing else takes.
    if (std::rename(QFile::encodeName(mPublicado).constData(), QFile::encodeName(mTemporalPublicado).constData()) != 0)
        return errno;
    mRetirado = mTemporalPublicado;
    mPublicado.clear();
    return 0;
}

void FicheroTemporal::Conservar()
{
    // With both names cleared, neither Retirar nor the destructor touches the file afterwards.
    mTemporal.Conservar();
    mPublicado.clear();
    mRetirado.clear();
}
