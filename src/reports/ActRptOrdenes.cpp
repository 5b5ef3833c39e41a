/*
 * Builds the orders report's layout in code and fills it as rows arrive. FetchData rewrites each
 * row's display values and writes the amount text. Format adds each detail's printed amount into
 * mdblTotalImporte and writes the sum into the group footer. AfterPrint zeroes that sum once the
 * footer is printed, so each remittance group totals only its own orders. mblnFinDatos, set when
 * the fetch reports the end, keeps the last footer from forcing a page break.
 */
#include "reports/ActRptOrdenes.h"

#include "core/Importe.h"
#include "core/Textos.h"
#include "core/TipoProducto.h"
#include "core/Validaciones.h"
#include "platform/Reloj.h"
#include "remittances/FechasRemesas.h"
#include "reports/CabeceraComun.h"

#include <QLocale>

using namespace Informes;

namespace {

constexpr int kAncho = 15732;
// Column title used instead of "Observaciones" for products 5, 6 and 7.
const QString kConcepto = QStringLiteral("Concepto (para le Beneficiario)");

DisenoInforme DisenoOrdenes()
{
    DisenoInforme d;
    d.nombre = QStringLiteral("ActRptOrdenes");
    const Letra negrita10{10, true};
    d.Agregar(TipoSeccion::CabeceraInforme, QStringLiteral("ReportHeader"), 0);
    SeccionInforme &cab = d.Agregar(TipoSeccion::CabeceraPagina, QStringLiteral("PageHeader"), 1560);
    CabeceraComun(cab, {QStringLiteral("lblTitulo"), {4535, 425, 5245, 851}, 3969, 1134, 425, QStringLiteral("Lblde"),
                        Qt::AlignRight});

    SeccionInforme &grupo = d.Agregar(TipoSeccion::CabeceraGrupo, QStringLiteral("GroupHeader1"), 1575);
    // Designed to break on the description; every request breaks it on IdRemesa.
    grupo.ruptura = QStringLiteral("strDescripcion");
    grupo.Campo(QStringLiteral("strFormaPago"), QStringLiteral("strFormaPago"), {283, 142, 9922, 283}, {11.5, true});
    grupo.Etiqueta(QStringLiteral("lblRemesas"), LoadResString(10640), {850, 567, 993, 283}, negrita10);
    grupo.Campo(QStringLiteral("fldRemesa"), QStringLiteral("strDescripcion"), {1843, 567, 9779, 283});
    grupo.Etiqueta(QStringLiteral("Label1"), QStringLiteral("Clave Benef."), {0, 1134, 1701, 283}, negrita10);
    grupo.Etiqueta(QStringLiteral("lblNombreBeneficiario"), QStringLiteral("Nombre Beneficiario"),
                   {3118, 1134, 2835, 283}, negrita10);
    grupo.Etiqueta(QStringLiteral("lblNFactura"), QStringLiteral("Referencia"), {6803, 1134, 1417, 283}, negrita10);
    grupo.Etiqueta(QStringLiteral("lblObservacion"), LoadResString(11251), {8362, 1134, 3969, 283}, negrita10);
    grupo.Etiqueta(QStringLiteral("lblFechaVto"), LoadResString(10791), {12472, 1134, 1134, 283}, negrita10);
    grupo.Etiqueta(QStringLiteral("lblImporteEuros"), LoadResString(10590), {14457, 1134, 1275, 283}, negrita10);
    grupo.Linea(QStringLiteral("Line1"), 0, 0, kAncho, 0);
    grupo.Linea(QStringLiteral("Line2"), 0, 992, kAncho, 992);
    grupo.Linea(QStringLiteral("Line3"), 0, 1560, kAncho, 1560);

    SeccionInforme &det = d.Agregar(TipoSeccion::Detalle, QStringLiteral("Detail"), 330);
    det.Campo(QStringLiteral("fldCuenta"), QStringLiteral("Cuenta"), {0, 0, 3118, 283});
    // Shares its box at {0, 0} with fldCuenta; each request shows only one of them, the account
    // for transfers and payroll and the key otherwise.
    det.Campo(QStringLiteral("fldIdBenef"), QStringLiteral("strIdBenef"), {0, 0, 1559, 283});
    det.Campo(QStringLiteral("fldNombreBeneficiario"), QStringLiteral("strNombre"), {3118, 0, 3402, 283});
    // Shares its box with fldNFactura; which of the two shows is set per request.
    det.Campo(QStringLiteral("fldGasto"), QStringLiteral("Gastos"), {6661, 0, 1559, 283}, {}, Qt::AlignHCenter);
    det.Campo(QStringLiteral("fldNFactura"), QStringLiteral("strNFactura"), {6661, 0, 1559, 283}, {}, Qt::AlignHCenter);
    det.Campo(QStringLiteral("fldObservaciones"), QStringLiteral("strObservaciones"), {8362, 30, 4110, 283});
    // Kept hidden; the footer's count reads the same strIdOrden field.
    det.Campo(QStringLiteral("fldIdOrden"), QStringLiteral("strIdOrden"), {11480, 0, 426, 283}).visible = false;
    det.Campo(QStringLiteral("fldFechaVto"), QStringLiteral("strFechaVto"), {12472, 30, 851, 283}, {}, Qt::AlignRight);
    // Written by the fetch.
    det.Campo(QStringLiteral("fldImporteEuros"), QString(), {13606, 30, 1843, 283}, {}, Qt::AlignRight);

    SeccionInforme &pie = d.Agregar(TipoSeccion::PieGrupo, QStringLiteral("GroupFooter1"), 795);
    pie.grupo = QStringLiteral("GroupHeader1");
    pie.Etiqueta(QStringLiteral("lblNDocPts"), LoadResString(10592), {142, 283, 3260, 283}, negrita10);
    // Counts strIdOrden values over the GroupHeader1 groups, giving the number of orders printed
    // in each remittance.
    ControlInforme &cuenta =
        pie.Campo(QStringLiteral("fldNDocsPts"), QStringLiteral("strIdOrden"), {4252, 283, 425, 283}, {}, Qt::AlignRight);
    cuenta.resumen = Resumen::Cuenta;
    cuenta.grupoCuenta = QStringLiteral("GroupHeader1");
    pie.Etiqueta(QStringLiteral("lblTotalImportes"), LoadResString(10591), {10772, 283, 2551, 283}, negrita10);
    // No data field: Format writes the group's total into it.
    pie.Campo(QStringLiteral("fldTotalImporteEuros"), QString(), {13606, 283, 1843, 283}, {}, Qt::AlignRight);
    pie.Linea(QStringLiteral("Line4"), 0, 142, kAncho, 142);
    pie.Linea(QStringLiteral("Line5"), 0, 709, kAncho, 709);

    d.Agregar(TipoSeccion::PiePagina, QStringLiteral("PageFooter"), 0);
    d.Agregar(TipoSeccion::PieInforme, QStringLiteral("ReportFooter"), 75);
    return d;
}

bool Nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Maps the charges code to who pays: "1" gives "Ordenante", "2" "Beneficiario", "3" "Compartido";
// null, empty or any other code, such as the '' the cheque query selects, gives "-".
QString Gastos(const QVariant &v)
{
    const QString g = Nulo(v) ? QString() : v.toString();
    if (g == u"1")
        return QStringLiteral("Ordenante");
    if (g == u"2")
        return QStringLiteral("Beneficiario");
    if (g == u"3")
        return QStringLiteral("Compartido");
    return QStringLiteral("-");
}

} // namespace

ActRptOrdenes::ActRptOrdenes() : Informe(DisenoOrdenes()) {}

void ActRptOrdenes::Initialize() { Diseno().margen = 500; }

void ActRptOrdenes::DataInitialize()
{
    Control(QStringLiteral("lblDate")).texto = FechasRemesas::Mostrar(Reloj::Hoy());
    // Both are reset so that a second run starts with no end-of-data flag and a zero total.
    mblnFinDatos = false;
    mdblTotalImporte = 0;
}

void ActRptOrdenes::FetchData(bool eof)
{
    if (eof) {
        mblnFinDatos = true;
        return;
    }
    FijarCampo(QStringLiteral("Cuenta"), Globals::FormatoIBAN(Campo(QStringLiteral("Cuenta"))));
    FijarCampo(QStringLiteral("Gastos"), Gastos(Campo(QStringLiteral("Gastos"))));
    FijarCampo(QStringLiteral("strFormaPago"),
               Tools::strDescripcionTipoProducto(Campo(QStringLiteral("strFormaPago")).toString()));
    // The amount is read as whole cents and written straight into the control's text, since
    // fldImporteEuros is bound to no field.
    Control(QStringLiteral("fldImporteEuros")).texto =
        Importe::ATexto(Campo(QStringLiteral("dblImporte")).toLongLong());
    FijarCampo(QStringLiteral("strFechaVto"), FechasRemesas::Mostrar(Campo(QStringLiteral("strFechaVto"))));

    const QString tipo = Campo(QStringLiteral("IdTipoProducto")).toString().trimmed();
    // The code is trimmed before comparing, so "5 " still counts as product 5.
    if (tipo == u"5") {
        Control(QStringLiteral("lblObservacion")).texto = kConcepto;
    } else if (tipo == u"6" || tipo == u"7") {
        // Cross-border and special cheques carry no reference and no charges; the
        // change lasts for the rest of the run (the rows come by product).
        Control(QStringLiteral("lblNFactura")).visible = false;
        Control(QStringLiteral("fldGasto")).visible = false;
        // Widened from 3402 to 5000, so the name box now ends at 8118 instead of 6520, short of
        // the observations at 8362.
        Control(QStringLiteral("fldNombreBeneficiario")).caja.ancho = 5000;
        Control(QStringLiteral("lblObservacion")).texto = kConcepto;
    } else {
        // Every other product sets the heading back, so a concept heading from an earlier product
        // 5 group does not carry on.
        Control(QStringLiteral("lblObservacion")).texto = QStringLiteral("Observaciones");
    }
}

void ActRptOrdenes::Format(SeccionInforme &seccion)
{
    if (seccion.nombre == u"Detail") {
        // The total is the sum of the amounts as printed.
        const QString impreso = Control(QStringLiteral("fldImporteEuros")).texto;
        qint64 centimos = 0;
        // Parsed with the current locale's decimal point; an empty or unreadable text adds
        // nothing, so the total matches what the lines show.
        if (!impreso.isEmpty() && Importe::DeTexto(impreso, QLocale().decimalPoint(), centimos))
            mdblTotalImporte += centimos;
    } else if (seccion.nombre == u"GroupFooter1") {
        // Every remittance but the last ends its page.
        seccion.saltoDespues = !mblnFinDatos;
        // Written while the footer is formatted, so it holds the sum of the group that has just
        // ended.
        Control(QStringLiteral("fldTotalImporteEuros")).texto = Importe::ATexto(mdblTotalImporte);
    }
}

void ActRptOrdenes::AfterPrint(SeccionInforme &seccion)
{
    // Zeroed only after the footer has printed, so the footer keeps its total, and the next
    // remittance starts from 0.
    if (seccion.nombre == u"GroupFooter1")
        mdblTotalImporte = 0;
}
