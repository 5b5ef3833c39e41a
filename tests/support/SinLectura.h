#pragma once
// Takes read permission away from a file for the calling thread, root included (root
// reads anything while it holds its override capabilities); gives it back, as owner read
// and write, at the end of the scope.
#include "support/SinPrivilegio.h"

#include <QFile>
#include <QString>

#include <optional>

class SinLectura {
public:
    explicit SinLectura(const QString &ruta) : mRuta(ruta)
    {
        QFile::setPermissions(mRuta, QFileDevice::Permissions());
        mSinPrivilegio.emplace((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    }
    ~SinLectura()
    {
        mSinPrivilegio.reset();
        QFile::setPermissions(mRuta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    SinLectura(const SinLectura &) = delete;
    SinLectura &operator=(const SinLectura &) = delete;

private:
    QString mRuta;
    std::optional<SinPrivilegio> mSinPrivilegio;
};
