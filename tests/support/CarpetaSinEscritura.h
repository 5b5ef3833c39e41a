#pragma once
// Takes write permission away from a folder for the calling thread, root included (root
// writes anywhere while it holds its override capability): no new file can be made in it.
// Gives it back, as owner read, write and search, at the end of the scope.
#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class CarpetaSinEscritura {
public:
    explicit CarpetaSinEscritura(const QString &carpeta) : mCarpeta(carpeta)
    {
        QFile::setPermissions(mCarpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (geteuid() == 0) {
            mCabecera.version = _LINUX_CAPABILITY_VERSION_3;
            syscall(SYS_capget, &mCabecera, mAntes);
            __user_cap_data_struct sin[2] = {mAntes[0], mAntes[1]};
            sin[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            syscall(SYS_capset, &mCabecera, sin);
        }
    }
    ~CarpetaSinEscritura()
    {
        if (geteuid() == 0)
            syscall(SYS_capset, &mCabecera, mAntes);
        QFile::setPermissions(mCarpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    CarpetaSinEscritura(const CarpetaSinEscritura &) = delete;
    CarpetaSinEscritura &operator=(const CarpetaSinEscritura &) = delete;

private:
    QString mCarpeta;
    __user_cap_header_struct mCabecera{};
    __user_cap_data_struct mAntes[2]{};
};
