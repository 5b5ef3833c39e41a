#include "export/FicheroTemporal.h"

#include "core/ErrorApp.h"
#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

bool FicheroTemporal::EsSobrante(const QString &nombre) { return Ficheros::EsTemporalPropio(nombre); }

void FicheroTemporal::BorrarSobrantes(const QString &carpeta) { Ficheros::BorrarTemporalesPropios(carpeta); }

FicheroTemporal::FicheroTemporal(const QString &carpeta)
{
    mRuta = Ficheros::CrearTemporalPropio(carpeta);
    if (mRuta.isEmpty())
        throw ErrorApp(70, QStringLiteral("Permiso denegado (%1)").arg(QDir::toNativeSeparators(carpeta)),
                       QStringLiteral("CExportImport"));
}

FicheroTemporal::~FicheroTemporal()
{
    if (mPublicado.isEmpty())
        QFile::remove(mRuta);
}

void FicheroTemporal::Publicar(const QString &destino, bool reemplazar)
{
    const QByteArray de = QFile::encodeName(mRuta);
    const QByteArray a = QFile::encodeName(destino);
    if (reemplazar) {
        if (std::rename(de.constData(), a.constData()) != 0)
            throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo (%1)").arg(destino),
                           QStringLiteral("CExportImport"));
    } else if (::link(de.constData(), a.constData()) == 0) {
        // A new link never replaces a file that appeared under that name meanwhile.
        QFile::remove(mRuta);
    } else if (errno == EEXIST) {
        throw ErrorApp(58, QStringLiteral("Ya existe el archivo (%1)").arg(destino), QStringLiteral("CExportImport"));
    } else if (!QFile::rename(mRuta, destino)) {
        // A file system without links: a plain rename, which refuses an existing name.
        throw ErrorApp(QFile::exists(destino) ? 58 : 75,
                       QStringLiteral("No se pudo crear el archivo %1").arg(destino), QStringLiteral("CExportImport"));
    }
    mPublicado = destino;
}

void FicheroTemporal::Retirar()
{
    if (!mPublicado.isEmpty())
        QFile::remove(mPublicado);
    mPublicado.clear();
}
