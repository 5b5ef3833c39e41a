/*
 * Lays out the order-entry screen and the beneficiary chooser panel as one table, with one row for
 * each control. A row gives the control's name and kind, the name of the control holding it, its
 * position and size, its text as a numbered-text code or as a literal, its maximum length and its
 * flags. Two rows hang directly on the window: the order panel, shown, and the chooser panel,
 * hidden from the start. Every other row hangs from one of these through a chain of parent names.
 * Controles() hands out the whole table read-only, in its written order.
 */
#include "orderentry/DisenoOrdenes.h"

namespace DisenoOrdenes {
namespace {

using T = Tipo;

// A short name for the hidden flag keeps the rows readable. Flags are bits joined with |, as in O
// | Borde on lblDescPaisBenef or O | Centrado on lblTipoCuenta. Hidden from the start are the four
// controls from lblPaisEnvioBenef to lblDescPaisBenef, lblTipoCuenta, txtDescCuenta, the
// zero-sized value carriers and the whole chooser panel.
constexpr unsigned O = Oculto;
// A null parent puts a row on the window itself, and only tabOrden and tabListaBeneficiario use
// it. The chooser panel, at 8,1267 and 11055 by 5850, lies inside the order panel's area (0,120,
// 11055 by 8295). Across the IBAN row, boxes 495 wide alternate with separators 45 wide: lblIBAN
// spans 585 to 1080, lblSep1 1155 to 1200, and lblDatosIBAN1 1245 to 1740.
constexpr const char *kVentana = nullptr;

// A row gives a text code or a literal text, never both. Every parent is listed above the rows it
// holds, so a new row belongs below its parent. Positions are taken inside the parent:
// txtDescCuenta starts at 120 and is 3735 wide, so it ends at 3855, where txtCuenta (2640 + 1215)
// ends, and covers the four national account boxes. cmdxCancelar ends at 9525 + 1215 = 10740, the
// right edge of fraOrden (5580 + 5160). Rows of zero size carry only values. Lengths are 72 and 70
// for the two CajaVarias boxes, and 62 for txtEmail, as its label says.
const Control kControles[] = {
    // ------------------------------------------------------------ the order screen
    {"tabOrden", T::Panel, kVentana, 0, 120, 11055, 8295, nullptr, nullptr, 0, 0},
    {"TabStrip1", T::Pestanas, "tabOrden", 120, 0, 10815, 8130, nullptr, nullptr, 0, 0},
    {"fraBeneficiario", T::Marco, "tabOrden", 300, 495, 5175, 6735, "0828", nullptr, 0, Negrita},
    {"fraOrden", T::Marco, "tabOrden", 5580, 495, 5160, 6735, "0829", nullptr, 0, Negrita},
    {"fraObservaciones", T::Panel, "tabOrden", 300, 7245, 5220, 810, nullptr, nullptr, 0, 0},
    {"CmdxAceptar", T::Boton, "tabOrden", 8220, 7620, 1215, 375, "0001", nullptr, 0, 0},
    {"cmdxCancelar", T::Boton, "tabOrden", 9525, 7620, 1215, 375, "0002", nullptr, 0, 0},
    {"lblObservaciones", T::Etiqueta, "fraObservaciones", 30, -30, 1065, 195, nullptr, "Observaciones", 0, 0},
    {"txtObservaciones", T::CajaVarias, "fraObservaciones", 15, 195, 5160, 555, nullptr, nullptr, 72, 0},

    // Beneficiary.
    {"lblCodBeneficiacio", T::Etiqueta, "fraBeneficiario", 720, 315, 1365, 195, "0010", nullptr, 0, 0},
    {"cmdSelBeneficiario", T::BotonImagen, "fraBeneficiario", 240, 615, 495, 315, nullptr, "Seleccionar Beneficiario", 0, 0},
    {"txtCodBen", T::Caja, "fraBeneficiario", 720, 615, 1545, 315, nullptr, nullptr, 12, 0},
    {"lblPaisEnvioBenef", T::Etiqueta, "fraBeneficiario", 2580, 315, 330, 195, nullptr, "País", 0, O},
    {"txtCodPaisBenef", T::Caja, "fraBeneficiario", 2580, 585, 735, 315, nullptr, nullptr, 2, O},
    {"cmdSelPaisBenef", T::Boton, "fraBeneficiario", 3345, 615, 270, 270, nullptr, "...", 0, O},
    {"lblDescPaisBenef", T::Etiqueta, "fraBeneficiario", 3675, 585, 3730, 315, nullptr, nullptr, 0, O | Borde},
    {"lblNombreBeneficiario", T::Etiqueta, "fraBeneficiario", 240, 990, 1425, 195, "0016", nullptr, 0, 0},
    {"txtNombre", T::Caja, "fraBeneficiario", 240, 1230, 4815, 315, nullptr, nullptr, 36, 0},
    {"lblDomicilioBeneficiario", T::Etiqueta, "fraBeneficiario", 240, 1575, 630, 195, "0017", nullptr, 0, 0},
    {"txtPlaza", T::Caja, "fraBeneficiario", 240, 1815, 3870, 315, nullptr, nullptr, 72, 0},
    {"lblCPBeneficiario", T::Etiqueta, "fraBeneficiario", 4200, 1575, 765, 195, "0019", nullptr, 0, 0},
    {"txtCP", T::Caja, "fraBeneficiario", 4200, 1815, 855, 315, nullptr, nullptr, 5, 0},
    {"lblProvinciaBeneficiario", T::Etiqueta, "fraBeneficiario", 240, 2160, 660, 195, "0020", nullptr, 0, 0},
    {"txtProvincia", T::Caja, "fraBeneficiario", 240, 2400, 2415, 315, nullptr, nullptr, 36, 0},
    {"lblLocalidadBeneficiario", T::Etiqueta, "fraBeneficiario", 2760, 2160, 690, 195, "0021", nullptr, 0, 0},
    {"txtLocalidad", T::Caja, "fraBeneficiario", 2760, 2400, 2295, 315, nullptr, nullptr, 31, 0},
    {"lblTelefonoBeneficiario", T::Etiqueta, "fraBeneficiario", 240, 2745, 1050, 195, nullptr, "Teléfono Móvil", 0, 0},
    {"txtTelefono", T::Caja, "fraBeneficiario", 240, 2985, 1455, 315, nullptr, nullptr, 10, 0},
    {"lblEmailBeneficiario", T::Etiqueta, "fraBeneficiario", 1800, 2730, 2100, 195, nullptr, "E-mail (máximo 62 caracteres)", 0, 0},
    {"txtEmail", T::Caja, "fraBeneficiario", 1800, 2985, 3240, 315, nullptr, nullptr, 62, 0},
    {"lblIdentificacionBeneficiario", T::Etiqueta, "fraBeneficiario", 240, 3345, 945, 195, nullptr, "Identificación", 0, 0},
    {"txtIdentificacion", T::Caja, "fraBeneficiario", 240, 3585, 2340, 315, nullptr, nullptr, 18, 0},
    {"cmdAyudaIdentificacionBeneficiario", T::Boton, "fraBeneficiario", 2640, 3600, 270, 270, nullptr, "?", 0, 0},

    // The beneficiary's account.
    {"fraBancoBeneficiario", T::Marco, "fraBeneficiario", 255, 3945, 4815, 2685, nullptr, "Cuenta Beneficiario", 0, 0},
    {"lblPaisBeneficiario", T::Etiqueta, "fraBancoBeneficiario", 120, 270, 330, 195, nullptr, "País", 0, 0},
    {"txtCodPais", T::Caja, "fraBancoBeneficiario", 120, 540, 735, 315, nullptr, nullptr, 2, 0},
    {"cmdSelPais", T::Boton, "fraBancoBeneficiario", 885, 570, 270, 270, nullptr, "...", 0, 0},
    {"lblDescPaisBeneficiario", T::Etiqueta, "fraBancoBeneficiario", 1215, 540, 3465, 315, nullptr, nullptr, 0, Borde},
    {"lblTipoCuenta", T::Etiqueta, "fraBancoBeneficiario", 3720, 165, 495, 330, nullptr, nullptr, 0, O | Centrado},
    {"lblEntidad", T::Etiqueta, "fraBancoBeneficiario", 120, 930, 540, 195, nullptr, "Entidad", 0, 0},
    {"lblOficina", T::Etiqueta, "fraBancoBeneficiario", 1095, 930, 495, 195, "0013", nullptr, 0, 0},
    {"lblDC", T::Etiqueta, "fraBancoBeneficiario", 2055, 930, 225, 195, "0014", nullptr, 0, 0},
    {"lblNumCuenta", T::Etiqueta, "fraBancoBeneficiario", 2655, 930, 510, 195, "0015", nullptr, 0, 0},
    {"txtEntidad", T::Caja, "fraBancoBeneficiario", 120, 1170, 615, 315, nullptr, nullptr, 4, 0},
    {"cmdSelEntidad", T::Boton, "fraBancoBeneficiario", 750, 1185, 270, 270, nullptr, "...", 0, 0},
    {"txtOficina", T::Caja, "fraBancoBeneficiario", 1080, 1170, 615, 315, nullptr, nullptr, 4, 0},
    {"cmdSelOficina", T::Boton, "fraBancoBeneficiario", 1725, 1185, 270, 270, nullptr, "...", 0, 0},
    {"txtDC", T::Caja, "fraBancoBeneficiario", 2040, 1170, 495, 315, nullptr, nullptr, 2, 0},
    {"txtCuenta", T::Caja, "fraBancoBeneficiario", 2640, 1170, 1215, 315, nullptr, nullptr, 10, 0},
    // Lies over the four national boxes.
    {"txtDescCuenta", T::Caja, "fraBancoBeneficiario", 120, 1170, 3735, 315, nullptr, nullptr, 34, O},
    {"lblIBANEtq", T::Etiqueta, "fraBancoBeneficiario", 120, 1635, 375, 195, nullptr, "IBAN", 0, Subrayado},
    {"lblIBAN", T::Etiqueta, "fraBancoBeneficiario", 585, 1635, 495, 330, nullptr, nullptr, 0, Centrado},
    {"lblDatosIBAN1", T::Etiqueta, "fraBancoBeneficiario", 1245, 1635, 495, 330, nullptr, nullptr, 0, Centrado},
    {"lblDatosIBAN2", T::Etiqueta, "fraBancoBeneficiario", 1860, 1635, 495, 330, nullptr, nullptr, 0, Centrado},
    {"lblDatosIBAN3", T::Etiqueta, "fraBancoBeneficiario", 2490, 1635, 495, 330, nullptr, nullptr, 0, Centrado},
    {"lblDatosIBAN4", T::Etiqueta, "fraBancoBeneficiario", 3105, 1635, 495, 330, nullptr, nullptr, 0, Centrado},
    {"lblDatosIBAN5", T::Etiqueta, "fraBancoBeneficiario", 3720, 1635, 495, 330, nullptr, nullptr, 0, Centrado},
    {"lblSep1", T::Etiqueta, "fraBancoBeneficiario", 1155, 1635, 45, 330, nullptr, "-", 0, Centrado},
    {"lblSep2", T::Etiqueta, "fraBancoBeneficiario", 1755, 1635, 45, 330, nullptr, "-", 0, Centrado},
    {"lblSep3", T::Etiqueta, "fraBancoBeneficiario", 2400, 1635, 45, 330, nullptr, "-", 0, Centrado},
    {"lblSep4", T::Etiqueta, "fraBancoBeneficiario", 3030, 1635, 45, 330, nullptr, "-", 0, Centrado},
    {"lblSep5", T::Etiqueta, "fraBancoBeneficiario", 3630, 1635, 45, 330, nullptr, "-", 0, Centrado},
    {"lblDirSwift", T::Etiqueta, "fraBancoBeneficiario", 120, 1965, 1065, 195, nullptr, "Dirección Swift", 0, 0},
    {"txtDirSwift", T::Caja, "fraBancoBeneficiario", 120, 2205, 2175, 315, nullptr, nullptr, 11, 0},
    {"cmdDirSwift", T::Boton, "fraBancoBeneficiario", 2340, 2235, 270, 270, nullptr, "...", 0, 0},
    {"fraOrdenAbonoDirecto", T::Marco, "fraBancoBeneficiario", 2745, 1950, 1935, 645, nullptr, "Orden Abono Directo", 0, 0},
    {"optSi", T::Opcion, "fraOrdenAbonoDirecto", 75, 300, 510, 195, nullptr, "Si", 0, 0},
    {"optNo", T::Opcion, "fraOrdenAbonoDirecto", 645, 300, 570, 195, nullptr, "No", 0, 0},
    {"cmdAyudaOAD", T::Boton, "fraOrdenAbonoDirecto", 1545, 270, 270, 270, nullptr, "?", 0, 0},

    // The order.
    {"lblFechaPago", T::Etiqueta, "fraOrden", 240, 345, 870, 195, nullptr, "Fecha Pago", 0, 0},
    {"dtpFechaPago", T::Fecha, "fraOrden", 240, 600, 1320, 300, nullptr, nullptr, 0, 0},
    {"lblfechavtofactura", T::Etiqueta, "fraOrden", 2745, 345, 1365, 195, "0028", nullptr, 0, 0},
    {"dtpFechaVtoFactura", T::Fecha, "fraOrden", 2745, 600, 1335, 315, nullptr, nullptr, 0, 0},
    {"lblImporteDocumento", T::Etiqueta, "fraOrden", 240, 1080, 525, 195, nullptr, "Importe", 0, 0},
    {"txtImporte", T::Caja, "fraOrden", 240, 1365, 2295, 315, nullptr, nullptr, 18, Derecha},
    {"lblReferencia12", T::Etiqueta, "fraOrden", 240, 1800, 1005, 195, nullptr, "Referencia 12", 0, 0},
    {"Label7", T::Etiqueta, "fraOrden", 1305, 1800, 210, 195, nullptr, "(*)", 0, Negrita},
    {"txtReferencia12", T::Caja, "fraOrden", 240, 2025, 2295, 315, nullptr, nullptr, 12, 0},
    {"lblReferencia16", T::Etiqueta, "fraOrden", 2760, 1800, 1815, 225, nullptr, "Referencia 16", 0, 0},
    {"Label8", T::Etiqueta, "fraOrden", 3825, 1800, 210, 195, nullptr, "(*)", 0, Negrita},
    {"txtReferencia16", T::Caja, "fraOrden", 2745, 2025, 2295, 315, nullptr, nullptr, 16, 0},
    {"Label6", T::Etiqueta, "fraOrden", 2865, 2385, 210, 195, nullptr, "(*)", 0, Negrita},
    {"lblAclaracion", T::Etiqueta, "fraOrden", 2895, 2385, 2160, 195, nullptr, "(*) Para el ordenante del pago.", 0, 0},
    {"fraGastosOrden", T::Marco, "fraOrden", 240, 2580, 4815, 1350, nullptr, "Comisión y gasto", 0, 0},
    {"optOrdenante", T::Opcion, "fraGastosOrden", 120, 360, 4455, 195, nullptr, "Por cuenta del ordenante", 0, 0},
    {"optBeneficiario", T::Opcion, "fraGastosOrden", 120, 690, 4335, 195, nullptr, "Por cuenta del beneficiario", 0, 0},
    {"optComxOrdeBene", T::Opcion, "fraGastosOrden", 120, 1005, 4575, 195, nullptr,
     "Compartido, en origen ordenante y resto beneficiario", 0, 0},
    {"fraIndicadorEstadoOrden", T::Marco, "fraOrden", 240, 3945, 4815, 2700, nullptr, "Indicador de Estado", 0, 0},
    {"optMercancias", T::Opcion, "fraIndicadorEstadoOrden", 360, 300, 1215, 195, nullptr, "Mercancías", 0, 0},
    {"optNoMercancias", T::Opcion, "fraIndicadorEstadoOrden", 2625, 300, 1725, 195, nullptr, "No mercancías", 0, 0},
    {"Label1", T::Etiqueta, "fraIndicadorEstadoOrden", 120, 600, 1455, 255, nullptr, "Código estadístico", 0, 0},
    {"txtCodEstadistico", T::Caja, "fraIndicadorEstadoOrden", 120, 840, 1335, 315, nullptr, nullptr, 8, 0},
    {"cmdCodEstad", T::Boton, "fraIndicadorEstadoOrden", 1470, 855, 270, 270, nullptr, "...", 0, 0},
    {"lblCodPaisIE", T::Etiqueta, "fraIndicadorEstadoOrden", 120, 1200, 1320, 195, nullptr, "País Pago Exterior", 0, 0},
    {"txtPaisIE", T::Caja, "fraIndicadorEstadoOrden", 120, 1440, 855, 315, nullptr, nullptr, 2, 0},
    {"cmdPais", T::Boton, "fraIndicadorEstadoOrden", 990, 1455, 270, 270, nullptr, "...", 0, 0},
    {"lblDescPaisIE", T::Etiqueta, "fraIndicadorEstadoOrden", 1320, 1440, 3375, 315, nullptr, nullptr, 0, Borde},
    {"lblConceptoIE", T::Etiqueta, "fraIndicadorEstadoOrden", 120, 1800, 1680, 195, nullptr, "Concepto Pago Exterior", 0, 0},
    {"txtConceptoIE", T::CajaVarias, "fraIndicadorEstadoOrden", 120, 2040, 4575, 555, nullptr, nullptr, 70, 0},
    // Hidden carriers of the order's ids.
    {"LblRemesa", T::Etiqueta, "fraOrden", 0, 0, 0, 0, nullptr, nullptr, 0, O},
    {"lblCodOrden", T::Etiqueta, "fraOrden", 0, 0, 0, 0, nullptr, nullptr, 0, O},
    {"lblCifBenef", T::Etiqueta, "fraOrden", 0, 0, 0, 0, nullptr, nullptr, 0, O},

    // ------------------------------------------------------------ the chooser panel
    {"tabListaBeneficiario", T::Panel, kVentana, 8, 1267, 11055, 5850, nullptr, nullptr, 0, O},
    {"TabStrip3", T::Pestanas, "tabListaBeneficiario", 60, 60, 10935, 5715, nullptr, nullptr, 0, 0},
    {"sprBeneficiarios", T::Rejilla, "tabListaBeneficiario", 240, 600, 6810, 3315, nullptr, nullptr, 0, 0},
    {"Frame9", T::Panel, "tabListaBeneficiario", 7080, 480, 3780, 3525, nullptr, nullptr, 0, 0},
    {"sprCuentas", T::Rejilla, "Frame9", 120, 120, 3615, 3315, nullptr, nullptr, 0, 0},
    {"txtBuscar", T::Caja, "tabListaBeneficiario", 240, 4095, 5340, 315, nullptr, nullptr, 0, 0},
    {"CmdBuscar", T::Boton, "tabListaBeneficiario", 5835, 4035, 1215, 435, "0124", nullptr, 0, 0},
    {"Frame4", T::Panel, "tabListaBeneficiario", 240, 4725, 10710, 915, nullptr, nullptr, 0, 0},
    {"label2", T::Etiqueta, "Frame4", 0, 0, 1695, 255, "0040", nullptr, 0, 0},
    {"lblCifBeneficiario", T::Etiqueta, "Frame4", 1680, 0, 1935, 255, nullptr, nullptr, 0, Resaltado},
    {"lblCuentaSelEtq", T::Etiqueta, "Frame4", 0, 360, 1800, 255, "0041", nullptr, 0, 0},
    {"lblNumeroCuentaSel", T::Etiqueta, "Frame4", 1680, 360, 5055, 255, nullptr, nullptr, 0, Resaltado},
    {"lblCodBen", T::Etiqueta, "Frame4", 0, 0, 0, 0, nullptr, nullptr, 0, O},
    {"lblCuenta", T::Etiqueta, "Frame4", 0, 0, 0, 0, nullptr, nullptr, 0, O},
    {"cmdxAceptarEleccion", T::Boton, "Frame4", 8100, 405, 1215, 435, "0001", nullptr, 0, 0},
    {"cmdxCancelarEleccion", T::Boton, "Frame4", 9360, 405, 1215, 435, "0002", nullptr, 0, 0},
};

} // namespace

// The span views the static table without copying it, so it stays valid for the whole run. Its
// size is the row count of kControles, so a new row needs no other change here.
std::span<const Control> Controles() { return kControles; }

} // namespace DisenoOrdenes
