#pragma once
// A file written under a temporary name in the folder of its final name, and given that
// name only once it is complete, so that a failed run leaves nothing behind. The
// temporary name can never be a user's file; the file is removed unless published.
#include <QString>

class FicheroTemporal {
public:
    // Creates the empty temporary file in the folder; ErrorApp 70 when it cannot.
    explicit FicheroTemporal(const QString &carpeta);
    ~FicheroTemporal();
    FicheroTemporal(const FicheroTemporal &) = delete;
    FicheroTemporal &operator=(const FicheroTemporal &) = delete;

    const QString &Ruta() const { return mRuta; }

    // Removes from the folder what killed runs left: files of this class's own name
    // pattern only, never any other file.
    static void BorrarSobrantes(const QString &carpeta);
    // Whether a file name is of that pattern.
    static bool EsSobrante(const QString &nombre);

    // Gives the file the name destino. An existing file of that name is replaced only
    // with reemplazar; otherwise ErrorApp 58 and the temporary file stays as it was.
    void Publicar(const QString &destino, bool reemplazar);
    // Removes the published file again (a later step of the same run failed).
    void Retirar();

private:
    QString mRuta;
    QString mPublicado;
};
