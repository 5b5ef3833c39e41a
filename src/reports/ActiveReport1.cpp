/*
 * Builds the import-log report's layout in code and fixes up each row before it prints. The page
 * header carries the logo, a framed title, the print date, "page x of y", and the run's date and
 * order. Below it sit two nested groups, an outer one by remittance with nothing to print and an
 * inner one by order whose heading line shows remittance, product, beneficiary and amount. One
 * detail line follows for each log text. FetchData rewrites the product, the remittance
 * description and the order columns, leaving the texts untouched.
 */
#include "reports/ActiveReport1.h"

#include "core/Importe.h"
#include "core/Textos.h"
#include "core/TipoProducto.h"

using namespace Informes;

namespace {

constexpr int kAncho = 15307;
// Light grey fill of the box behind the title.
const QColor kPlata(192, 192, 192);

DisenoInforme DisenoLog()
{
    DisenoInforme d;
    d.nombre = QStringLiteral("ActiveReport1");
    const Letra normal8{8, false}, normal10{10, false}, negrita10{10, true};

    SeccionInforme &cab = d.Agregar(TipoSeccion::CabeceraPagina, QStringLiteral("PageHeader"), 3465);
    cab.Imagen(QStringLiteral("Image1"), {0, 0, 3827, 1701}, ImagenLirvane());
    cab.Rectangulo(QStringLiteral("Shape1"), {5102, 1276, 5244, 1133}, kPlata);
    cab.Etiqueta(QStringLiteral("lblCaptionInforme"), LoadResString(11240), {5528, 1559, 4535, 709}, {12, true},
                 Qt::AlignHCenter);
    cab.Etiqueta(QStringLiteral("lblFechaImpresion"), QString(), {12472, 142, 1276, 283}, normal8);
    cab.Etiqueta(QStringLiteral("lblPagina"), LoadResString(10663), {12472, 567, 709, 283}, normal8);
    // The current page number, with fldTotal the count of pages, between the captions lblPagina
    // and lblDe.
    cab.Campo(QStringLiteral("fldPagina"), QString(), {13181, 567, 567, 283}, normal8, Qt::AlignRight).resumen =
        Resumen::NumeroPagina;
    cab.Etiqueta(QStringLiteral("lblDe"), LoadResString(10819), {13748, 567, 425, 283}, normal8, Qt::AlignHCenter);
    cab.Campo(QStringLiteral("fldTotal"), QString(), {14173, 567, 851, 283}, normal8).resumen = Resumen::TotalPaginas;
    cab.Etiqueta(QStringLiteral("lblCaptionFecha"), LoadResString(10757), {0, 1843, 2409, 283}, normal10);
    cab.Etiqueta(QStringLiteral("lblFecha"), QString(), {2693, 1843, 1276, 283}, normal10);
    cab.Etiqueta(QStringLiteral("lblCaptionOrdenImp"), LoadResString(10758), {0, 2268, 2409, 283}, normal10);
    cab.Etiqueta(QStringLiteral("lblOrden"), QString(), {2693, 2268, 1417, 283}, normal10);
    cab.Linea(QStringLiteral("Line1"), 0, 2835, kAncho, 2835);
    cab.Etiqueta(QStringLiteral("lblCaptionRemesa"), LoadResString(10640), {0, 2976, 1559, 284}, negrita10);
    cab.Etiqueta(QStringLiteral("Label1"), QStringLiteral("Tipo"), {2409, 2976, 1843, 284}, negrita10);
    cab.Etiqueta(QStringLiteral("lblCaptionOrden"), LoadResString(11241), {4961, 2976, 1984, 284}, negrita10);
    cab.Etiqueta(QStringLiteral("lblCaptionImporte"), LoadResString(10590), {7370, 2976, 1276, 284}, negrita10,
                 Qt::AlignRight);
    cab.Etiqueta(QStringLiteral("lblCaptionDescripcion"), LoadResString(10806), {8929, 2976, 2835, 284},
                 negrita10);
    cab.Linea(QStringLiteral("Line4"), 0, 3402, kAncho, 3402);

    // Zero height: this group only breaks on strIdRemesa, nesting the order groups inside each
    // remittance without printing a line of its own.
    d.Agregar(TipoSeccion::CabeceraGrupo, QStringLiteral("GroupHeader1"), 0).ruptura = QStringLiteral("strIdRemesa");
    SeccionInforme &orden = d.Agregar(TipoSeccion::CabeceraGrupo, QStringLiteral("GroupHeader2"), 330);
    orden.ruptura = QStringLiteral("strIdOrden");
    // Zero width keeps strIdOrden bound in the order heading without showing it.
    orden.Campo(QStringLiteral("Field1"), QStringLiteral("strIdOrden"), {142, 0, 0, 283}, normal8);
    orden.Campo(QStringLiteral("fldDescRemesa"), QStringLiteral("strDescripcionRem"), {0, 0, 2409, 425}, normal8);
    // Bound to the raw product code, which FetchData replaces by its description.
    orden.Campo(QStringLiteral("Field2"), QStringLiteral("IdTipoProducto"), {2409, 0, 2552, 283}, {8.5, false});
    orden.Campo(QStringLiteral("fldBeneficiario"), QStringLiteral("strNombreBen"), {4961, 0, 2126, 283}, normal8);
    orden.Campo(QStringLiteral("fldImporte"), QStringLiteral("dblImporteOrd"), {6945, 0, 1842, 283}, normal8,
                Qt::AlignRight);

    SeccionInforme &detalle = d.Agregar(TipoSeccion::Detalle, QStringLiteral("Detail"), 255);
    detalle.Campo(QStringLiteral("fldDescError"), QStringLiteral("strDescripcionLog"), {8929, 0, 6236, 283}, normal8);

    // Each footer is tied to its header through grupo; both are zero height, so groups close
    // without printing.
    d.Agregar(TipoSeccion::PieGrupo, QStringLiteral("GroupFooter2"), 0).grupo = QStringLiteral("GroupHeader2");
    d.Agregar(TipoSeccion::PieGrupo, QStringLiteral("GroupFooter1"), 0).grupo = QStringLiteral("GroupHeader1");
    d.Agregar(TipoSeccion::PiePagina, QStringLiteral("PageFooter"), 510);
    return d;
}

// An invalid QVariant and a null one both count as empty.
bool Nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

} // namespace

ActiveReport1::ActiveReport1() : Informe(DisenoLog()) {}

void ActiveReport1::Initialize() { Diseno().margen = 500; }

void ActiveReport1::FetchData(bool eof)
{
    if (eof)
        return;
    const QVariant tipo = Campo(QStringLiteral("IdTipoProducto"));
    // A null product is left null and prints blank.
    if (!Nulo(tipo))
        FijarCampo(QStringLiteral("IdTipoProducto"), Tools::strDescripcionTipoProducto(tipo.toString()));
    // An empty description shows as "-"; none at all prints nothing.
    const QVariant remesa = Campo(QStringLiteral("strDescripcionRem"));
    // The check needs a non-null value: "" becomes "-", while NULL stays null and prints nothing.
    if (!Nulo(remesa) && remesa.toString().isEmpty())
        FijarCampo(QStringLiteral("strDescripcionRem"), QStringLiteral("-"));
    // A null or empty strIdOrden marks a line tied to no order: its amount and beneficiary print
    // "-" instead of 0.
    if (!Campo(QStringLiteral("strIdOrden")).toString().isEmpty()) {
        // The amount is read as whole cents and replaced by its formatted text.
        FijarCampo(QStringLiteral("dblImporteOrd"),
                   Importe::ATexto(Campo(QStringLiteral("dblImporteOrd")).toLongLong()));
    } else {
        FijarCampo(QStringLiteral("dblImporteOrd"), QStringLiteral("-"));
        FijarCampo(QStringLiteral("strNombreBen"), QStringLiteral("-"));
    }
}
