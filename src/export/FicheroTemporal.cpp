#include "export/FicheroTemporal.h"

#include "core/ErrorApp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {
// QTemporaryFile puts six letters or digits in place of the Xs.
const QString kPlantilla = QStringLiteral(".~lirvane-XXXXXX.tmp");
} // namespace

bool FicheroTemporal::EsSobrante(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.tmp$"));
    return patron.match(nombre).hasMatch();
}

void FicheroTemporal::BorrarSobrantes(const QString &carpeta)
{
    const QDir dir(carpeta);
    const QStringList nombres =
        dir.entryList({QStringLiteral(".~lirvane-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &n : nombres)
        if (EsSobrante(n))
            QFile::remove(dir.filePath(n));
}

FicheroTemporal::FicheroTemporal(const QString &carpeta)
{
    QTemporaryFile t(QDir(carpeta).filePath(kPlantilla));
    if (!t.open())
        throw ErrorApp(70, QStringLiteral("Permiso denegado (%1)").arg(QDir::toNativeSeparators(carpeta)),
                       QStringLiteral("CExportImport"));
    t.setAutoRemove(false);
    mRuta = t.fileName();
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
