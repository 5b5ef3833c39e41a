#include "platform/InstanciaUnica.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

InstanciaUnica::InstanciaUnica(const QString &carpeta)
{
    QString dir = carpeta;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    mLock = std::make_unique<QLockFile>(QDir(dir).filePath(QStringLiteral("lirvane.lock")));
    mLock->setStaleLockTime(0); // a lock left by a dead process is taken over
}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::Adquirir() { return mLock->isLocked() || mLock->tryLock(0); }
