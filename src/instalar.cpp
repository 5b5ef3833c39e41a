// Makes the default installation when there is none; a present one is left as it is.
// With "--plantilla <file>" it only writes the template database with the default key.
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Instalacion.h"
#include "core/PlantillaBD.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--plantilla") {
        try {
            PlantillaBD::Construir(args[2], QStringLiteral("qolv71mex58"));
            return 0;
        } catch (const ErrorApp &e) {
            std::fprintf(stderr, "%s\n", e.descripcion.toUtf8().constData());
            return 1;
        }
    }
    QString informe;
    const bool ok = Instalacion::AsegurarPorDefecto(informe);
    std::fputs(informe.toUtf8().constData(), ok ? stdout : stderr);
    return ok ? 0 : 1;
}
