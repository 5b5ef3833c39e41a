/*
 * Builds the beneficiaries report's layout in code and fills each row as it is fetched. The layout
 * has a page header with the common heading and column titles, a detail line of key, name, address
 * and account, and an empty page footer. DataInitialize stamps today's date and arms the first-row
 * flag before the rows come. FetchData then formats the account, builds the address, and compares
 * the row's IdBeneficiario with the one before to decide whether key, name and address print or
 * are blanked.
 */
#include "reports/ActRptBeneficiarios.h"

#include "core/Textos.h"
#include "core/Validaciones.h"
#include "platform/Reloj.h"
#include "remittances/FechasRemesas.h"
#include "reports/CabeceraComun.h"

using namespace Informes;

namespace {

// The width the two header rules span, the same units as the boxes.
constexpr int kAncho = 15732;

DisenoInforme DisenoBeneficiarios()
{
    DisenoInforme d;
    d.nombre = QStringLiteral("ActRptBeneficiarios");
    const Letra negrita10{10, true};
    SeccionInforme &cab = d.Agregar(TipoSeccion::CabeceraPagina, QStringLiteral("PageHeader"), 2430);
    CabeceraComun(cab, {QStringLiteral("lblFenwa"), {4535, 709, 5245, 567}, 3827, 992, 283, QStringLiteral("lblde"),
                        Qt::AlignLeft});
    cab.Linea(QStringLiteral("Line1"), 0, 1559, kAncho, 1559);
    cab.Etiqueta(QStringLiteral("lblIdBeneficiario"), LoadResString(10632), {283, 1701, 1560, 425}, negrita10);
    cab.Etiqueta(QStringLiteral("lblNombre"), QStringLiteral("Nombre Beneficiario"), {2268, 1701, 2693, 425},
                 negrita10);
    cab.Etiqueta(QStringLiteral("lblDireccion"), LoadResString(10017), {6661, 1701, 2410, 425}, negrita10);
    cab.Etiqueta(QStringLiteral("lblProvincia"), QStringLiteral("Cuenta"), {11764, 1701, 1134, 425}, negrita10);
    cab.Linea(QStringLiteral("Line2"), 0, 2268, kAncho, 2268);

    SeccionInforme &det = d.Agregar(TipoSeccion::Detalle, QStringLiteral("Detail"), 285);
    det.Campo(QStringLiteral("Field11"), QStringLiteral("CifBeneficiario"), {0, 0, 1695, 283});
    det.Campo(QStringLiteral("Field10"), QStringLiteral("Nombre"), {2265, 0, 4395, 283});
    // Written by the fetch.
    det.Campo(QStringLiteral("Field12"), QString(), {6803, 0, 4819, 283});
    det.Campo(QStringLiteral("Field13"), QStringLiteral("Cuenta"), {11764, 0, 3685, 283});

    d.Agregar(TipoSeccion::PiePagina, QStringLiteral("PageFooter"), 105);
    return d;
}

// An invalid QVariant and a null one both count as empty.
bool Nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

} // namespace

ActRptBeneficiarios::ActRptBeneficiarios() : Informe(DisenoBeneficiarios()) {}

void ActRptBeneficiarios::Initialize()
{
    Diseno().margen = 500;
    // A key never grows its line: it prints what fits its box.
    Control(QStringLiteral("Field11")).crece = false;
}

void ActRptBeneficiarios::DataInitialize()
{
    Control(QStringLiteral("lblDate")).texto = FechasRemesas::Mostrar(Reloj::Hoy());
    mblnPrimerRegistro = true;
}

void ActRptBeneficiarios::FetchData(bool eof)
{
    if (eof)
        return;
    const QVariant cuenta = Campo(QStringLiteral("Cuenta"));
    // A beneficiary with no account row comes from the LEFT JOIN with a null Cuenta and prints
    // "-"; any other value goes through FormatoIBAN.
    FijarCampo(QStringLiteral("Cuenta"), Nulo(cuenta) ? QVariant(QStringLiteral("-")) : Globals::FormatoIBAN(cuenta));

    const QVariant pais = Campo(QStringLiteral("Descripcion"));
    // Plaza always gets a trailing space: Plaza "Madrid" with country "España" gives "Madrid -
    // España", and with no country just "Madrid ".
    QString direccion = Campo(QStringLiteral("Plaza")).toString().trimmed() + u' ';
    if (!Nulo(pais))
        direccion += QStringLiteral("- ") + pais.toString().trimmed();

    ControlInforme &domicilio = Control(QStringLiteral("Field12"));
    mstrCifActual = Campo(QStringLiteral("IdBeneficiario")).toString();
    // The first row always prints its address; because DataInitialize sets the flag again, a
    // second run does not compare against the last key of the run before.
    if (mblnPrimerRegistro) {
        mstrCifAnterior = mstrCifActual;
        domicilio.texto = direccion;
        mblnPrimerRegistro = false;
    } else if (mstrCifActual != mstrCifAnterior) {
        mstrCifAnterior = mstrCifActual;
        domicilio.texto = direccion;
    } else {
        // Another account of the same beneficiary: the account alone.
        FijarCampo(QStringLiteral("CifBeneficiario"), QString());
        // Only the account stays on this line, so a beneficiary with three accounts prints one
        // full line and two account-only lines.
        FijarCampo(QStringLiteral("Nombre"), QString());
        FijarCampo(QStringLiteral("Plaza"), QString());
        domicilio.texto.clear();
    }
}
