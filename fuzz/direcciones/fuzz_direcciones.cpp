// The web-address check on any text, and the bank's upload page built from a configured
// address and a file path: only an absolute http or https address with a host is ever
// handed to the shell, exactly as checked.
#include "comun/Comun.h"

#include "export/ReglasExportacion.h"
#include "platform/Shell.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QUrl>

namespace {

class ShellAnotador : public Shell::IShell {
public:
    bool AbrirURL(const QString &url) override
    {
        abiertas << url;
        return true;
    }
    bool AbrirAyuda(const QString &, int) override { return true; }
    QStringList abiertas;
};

bool Web(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    return u.isValid() && (esquema == u"http" || esquema == u"https") && !u.host().isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    static ShellAnotador shell;
    Shell::Instalar(&shell);
    shell.abiertas.clear();
    FuzzedDataProvider fdp(datos, tamano);
    const QString direccion = QString::fromUtf8(fdp.ConsumeRandomLengthString(200));
    const QString ruta = QString::fromUtf8(fdp.ConsumeRemainingBytesAsString());

    const bool web = Shell::EsURLWeb(direccion);
    FUZZ_EXIGE(web == Web(direccion));
    FUZZ_EXIGE(Shell::AbrirURL(direccion) == web);
    FUZZ_EXIGE(shell.abiertas == (web ? QStringList{direccion.trimmed()} : QStringList()));

    const QString pagina = ReglasExportacion::strPaginaEnvio(direccion, ruta);
    if (!pagina.isEmpty()) {
        FUZZ_EXIGE(web);
        FUZZ_EXIGE(pagina.startsWith(direccion + QStringLiteral("&ruta=")));
        // The path goes encoded: it cannot add a scheme, a host or a fragment of its own.
        const QString codificada = pagina.mid(direccion.size() + 6);
        for (const QChar c : codificada)
            FUZZ_EXIGE(c.unicode() < 0x80 && c != u' ' && c != u'#' && c != u'&' && c != u'?');
    }
    Shell::Instalar(nullptr);
    return 0;
}
