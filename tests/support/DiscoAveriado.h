#pragma once
// A disk that fails under the database engine. The default VFS is wrapped for the files
// whose name contains a given text: with SQLITE_FULL every write that would make such a
// file grow fails, as on a full disk; with an SQLITE_IOERR result every sync of it fails,
// as on a failing device. Only files opened while it stands are affected.
#include <QByteArray>

class DiscoAveriado {
public:
    DiscoAveriado(const QByteArray &nombre, int resultado);
    ~DiscoAveriado();
    DiscoAveriado(const DiscoAveriado &) = delete;
    DiscoAveriado &operator=(const DiscoAveriado &) = delete;

    // The writes that failed since it was made.
    int Fallidas() const;
};
