#include "BenchComun.h"

#include "core/Configuracion.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "platform/Registro.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace Bench {

Entorno::Entorno()
{
    QStandardPaths::setTestModeEnabled(true);
    Registro::FijarCarpeta(mDir.filePath(QStringLiteral("registro")));
    const QString ruta = mDir.filePath(QStringLiteral("bench.mcr"));
    PlantillaBD::Construir(ruta, Tools::strClaveBD());
    Globals::g.gstrPasswordBD = Tools::strClaveBD();
    gConexion().openConnection(ruta);
}

Entorno::~Entorno() { gConexion().closeConnection(); }

double Medir(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void Alternar(int veces, const std::function<void()> &a, const std::function<void()> &b, double &mejorA,
              double &mejorB)
{
    mejorA = mejorB = std::numeric_limits<double>::max();
    for (int i = 0; i < veces; ++i) {
        mejorA = std::min(mejorA, Medir(a));
        mejorB = std::min(mejorB, Medir(b));
    }
}

void Informar(const char *nombre, const char *etiquetaA, double a, const char *etiquetaB, double b)
{
    std::printf("bench %s: ratio %.2f (%s %.1f ms, %s %.1f ms)\n", nombre, b > 0 ? a / b : 0.0, etiquetaA, a,
                etiquetaB, b);
    std::fflush(stdout);
}

} // namespace Bench
