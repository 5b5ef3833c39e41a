#pragma once
// Detects another running instance of the application through a lock file.
#include <QString>
#include <memory>

class QLockFile;

class InstanciaUnica {
public:
    // The lock lives in the given folder (by default the user's runtime folder).
    explicit InstanciaUnica(const QString &carpeta = {});
    ~InstanciaUnica();
    // True when this process now holds the lock; false when another instance runs.
    bool Adquirir();

private:
    std::unique_ptr<QLockFile> mLock;
};
