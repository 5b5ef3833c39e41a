/*
 * Checks a template's options in a fixed order and returns the first failure, with its message and
 * the option whose box takes the focus. Estado classifies a section by counting the non-empty
 * options in an inclusive index range, so each section's Opcion values must run contiguously from
 * its first to its last.
 */
#include "seqimport/ComprobacionOpciones.h"

#include "core/Textos.h"

namespace ComprobacionOpciones {
namespace {

using namespace OpcionesPlantilla;

enum class Seccion { Vacia, Incompleta, Completa };

// The range is inclusive. Example: a range of 5 options with 3 filled gives Incompleta; with 0
// filled, Vacia; with 5, Completa.
Seccion Estado(const Opciones &v, int desde, int hasta)
{
    int llenas = 0;
    for (int i = desde; i <= hasta; ++i)
        if (!v[size_t(i)].isEmpty())
            ++llenas;
    return llenas == 0 ? Seccion::Vacia : llenas == hasta - desde + 1 ? Seccion::Completa : Seccion::Incompleta;
}

} // namespace

std::optional<Fallo> Comprobar(const Opciones &v)
{
    const QString &separador = v[SeparadorDecimal];
    if (separador.isEmpty())
        return Fallo{LoadResString(11100), SeparadorDecimal};
    // Only a single blank means implied decimals; the digit count itself need not be a number.
    if (separador == u" " && v[NumeroDecimales].trimmed().isEmpty())
        return Fallo{LoadResString(11101), SeparadorDecimal};
    if (v[GastosBeneficiario].isEmpty() || v[GastosCompartidos].isEmpty() || v[GastosOrdenante].isEmpty())
        return Fallo{QStringLiteral("Debe rellenar los valores para el campo Gastos."), GastosBeneficiario};

    // An empty section passes here. Any partly filled one fails, national first, then
    // cross-border, then special.
    const Seccion nacional = Estado(v, NacAbonoDirectoNo, NacSignoPositivo);
    if (nacional == Seccion::Incompleta)
        return Fallo{QStringLiteral("Debe rellenar todos los valores de la seccion de Nacionales."),
                     NacTipoTransferencia};
    const Seccion transfronteriza = Estado(v, TransTipoTransferencia, TransConceptoCheque);
    if (transfronteriza == Seccion::Incompleta)
        return Fallo{QStringLiteral("Debe rellenar todos los valores de la seccion de Transfronterizos."),
                     TransTipoTransferencia};
    const Seccion especial = Estado(v, EspTipoTransferencia, EspIndicadorNoMercancia);
    if (especial == Seccion::Incompleta)
        return Fallo{QStringLiteral("Debe rellenar todos los valores de la seccion de Especiales."),
                     EspTipoTransferencia};
    // This is reached only when no section is partial, so it fails exactly when all three are
    // empty.
    if (nacional != Seccion::Completa && transfronteriza != Seccion::Completa && especial != Seccion::Completa)
        return Fallo{QStringLiteral("Debe rellenar los valores de alguna seccion que no sea la general."),
                     EspTipoTransferencia};
    return std::nullopt;
}

} // namespace ComprobacionOpciones
