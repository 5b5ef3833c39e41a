/*
 * Every call goes through gActual, the desktop shell unless a test installs another. AbrirURL
 * filters the address before any implementation sees it, while AbrirAyuda hands the file and topic
 * on unchanged.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Shell {
namespace {

class ShellReal : public IShell {
public:
    bool AbrirURL(const QString &url) override { return QDesktopServices::openUrl(QUrl(url)); }
    // The topic is ignored: the whole file opens in the desktop's default program for it.
    bool AbrirAyuda(const QString &fichero, int) override
    {
        // A help file is a document, never a program: open it only if it exists.
        if (!QFileInfo(fichero).isFile())
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fichero));
    }
};

ShellReal gReal;
IShell *gActual = &gReal;

} // namespace

void Instalar(IShell *impl) { gActual = impl ? impl : &gReal; }
IShell &Actual() { return *gActual; }

bool EsURLWeb(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    return u.isValid() && (esquema == u"http" || esquema == u"https") && !u.host().isEmpty();
}

bool AbrirURL(const QString &url)
{
    if (!EsURLWeb(url))
        return false;
    return gActual->AbrirURL(url.trimmed());
}

bool AbrirAyuda(const QString &ficheroAyuda, int tema) { return gActual->AbrirAyuda(ficheroAyuda, tema); }

} // namespace Shell
