#pragma once
// A disk that fails under the database engine. The default VFS is wrapped: every write of
// the engine to a file whose name contains a given text fails with the given result, as a
// full disk (SQLITE_FULL) or a failing device (SQLITE_IOERR_WRITE) makes it fail. Only
// files opened while it stands are affected; close them before it goes.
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
