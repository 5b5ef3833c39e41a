#pragma once
// Takes root's override capabilities (those of mascara, CAP_DAC_OVERRIDE and the like) away
// from the calling thread for the scope, so that a file's permissions hold for root too;
// does nothing under another account.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class SinPrivilegio {
public:
    explicit SinPrivilegio(unsigned mascara)
    {
        if (geteuid() != 0)
            return;
        mCabecera.version = _LINUX_CAPABILITY_VERSION_3;
        syscall(SYS_capget, &mCabecera, mAntes);
        __user_cap_data_struct sin[2] = {mAntes[0], mAntes[1]};
        sin[0].effective &= ~mascara;
        syscall(SYS_capset, &mCabecera, sin);
        mQuitado = true;
    }
    ~SinPrivilegio()
    {
        if (mQuitado)
            syscall(SYS_capset, &mCabecera, mAntes);
    }
    SinPrivilegio(const SinPrivilegio &) = delete;
    SinPrivilegio &operator=(const SinPrivilegio &) = delete;

private:
    __user_cap_header_struct mCabecera{};
    __user_cap_data_struct mAntes[2]{};
    bool mQuitado = false;
};
