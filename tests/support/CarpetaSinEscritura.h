#pragma once
// Takes write permission away from a folder for the calling thread, root included (root
// writes anywhere while it holds its override capability): no new file can be made in it.
// Gives it back, as owner read, write and search, at the end of the scope.
#include "support/SinPrivilegio.h"

#include <QFile>
#include <QString>

#include <optional>

class CarpetaSinEscritura {
public:
    explicit CarpetaSinEscritura(const QString &carpeta) : mCarpeta(carpeta)
    {
        QFile::setPermissions(mCarpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        mSinPrivilegio.emplace(1u << CAP_DAC_OVERRIDE);
    }
    ~CarpetaSinEscritura()
    {
        mSinPrivilegio.reset();
        QFile::setPermissions(mCarpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    CarpetaSinEscritura(const CarpetaSinEscritura &) = delete;
    CarpetaSinEscritura &operator=(const CarpetaSinEscritura &) = delete;

private:
    QString mCarpeta;
    std::optional<SinPrivilegio> mSinPrivilegio;
};
