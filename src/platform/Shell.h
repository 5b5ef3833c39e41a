#pragma once
// Opens web pages and the help file in the user's programs. Only http and https
// addresses are ever handed to the system; nothing else is run.
#include <QString>

namespace Shell {

class IShell {
public:
    virtual ~IShell() = default;
    virtual bool AbrirURL(const QString &url) = 0;
    virtual bool AbrirAyuda(const QString &ficheroAyuda, int tema) = 0;
};

void Instalar(IShell *impl); // nullptr restores the real shell
IShell &Actual();

// True for an absolute http or https address with a host.
bool EsURLWeb(const QString &url);
// Opens the address in the browser when it is http or https; false otherwise.
bool AbrirURL(const QString &url);
bool AbrirAyuda(const QString &ficheroAyuda, int tema = 0);

} // namespace Shell
