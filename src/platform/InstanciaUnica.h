#pragma once
// Detects another running instance of the application through a lock file.
#include <QString>
#include <memory>

class QLockFile;

class InstanciaUnica {
public:
    // The folder of the lock when none is given: the user's runtime folder unless a test
    // has pointed it elsewhere (empty: back to the default).
    static void FijarCarpeta(const QString &carpeta);
    static QString Carpeta();

    explicit InstanciaUnica(const QString &carpeta = {});
    ~InstanciaUnica();
    // True when this process now holds the lock; false when another instance runs.
    bool Adquirir();

private:
    std::unique_ptr<QLockFile> mLock;
};
