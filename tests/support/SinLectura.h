#pragma once
// Takes read permission away from a file for the calling thread, root included (root
// reads anything while it holds its override capabilities); gives it back, as owner read
// and write, at the end of the scope.
#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class SinLectura {
public:
    explicit SinLectura(const QString &ruta) : mRuta(ruta)
    {
        QFile::setPermissions(mRuta, QFileDevice::Permissions());
        if (geteuid() == 0) {
            mCabecera.version = _LINUX_CAPABILITY_VERSION_3;
            syscall(SYS_capget, &mCabecera, mAntes);
            __user_cap_data_struct sin[2] = {mAntes[0], mAntes[1]};
            sin[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            syscall(SYS_capset, &mCabecera, sin);
        }
    }
    ~SinLectura()
    {
        if (geteuid() == 0)
            syscall(SYS_capset, &mCabecera, mAntes);
        QFile::setPermissions(mRuta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    SinLectura(const SinLectura &) = delete;
    SinLectura &operator=(const SinLectura &) = delete;

private:
    QString mRuta;
    __user_cap_header_struct mCabecera{};
    __user_cap_data_struct mAntes[2]{};
};
