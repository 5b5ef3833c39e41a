/*
 * Guards against a second running instance with one lock file, lirvane.lock. Its folder is the one
 * given, else a folder a test set, else the runtime folder, else the temporary folder.
 */
#include "platform/InstanciaUnica.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {
QString gCarpeta;
} // namespace

void InstanciaUnica::FijarCarpeta(const QString &carpeta) { gCarpeta = carpeta; }

QString InstanciaUnica::Carpeta()
{
    if (!gCarpeta.isEmpty())
        return gCarpeta;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

InstanciaUnica::InstanciaUnica(const QString &carpeta)
{
    const QString dir = carpeta.isEmpty() ? Carpeta() : carpeta;
    QDir().mkpath(dir);
    mLock = std::make_unique<QLockFile>(QDir(dir).filePath(QStringLiteral("lirvane.lock")));
    mLock->setStaleLockTime(0); // a lock left by a dead process is taken over
}

InstanciaUnica::~InstanciaUnica() = default;

// A lock already held answers true again. tryLock(0) gives up at once instead of waiting for
// another holder.
bool InstanciaUnica::Adquirir() { return mLock->isLocked() || mLock->tryLock(0); }
