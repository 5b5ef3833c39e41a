/*
 * Turns a screen kind (1 to 7) into an ordered list of layout steps and a tab order, using only
 * constant tables and fixed branches. Pasos builds one Lista, and each section helper appends its
 * steps to it in a fixed sequence: window and panels, beneficiary frame, account frame, order
 * frame, captions and presets, then the chooser panel. A later step on a control is applied after
 * an earlier one on the same control. OrdenTabulacion reads one column of the tab table.
 * DeTipoProducto links a product type to its kind and transNom. Nothing is kept between calls.
 */
#include "orderentry/PantallasOrdenes.h"

#include <algorithm>
#include <initializer_list>

namespace PantallasOrdenes {
namespace {

// Several product types open the same kind. Types 1 and 4 both open kind 1 and differ only in
// transNom ("T" or "N"), which MarcoOrden uses to show or hide the charges frame.
const Producto kProductos[] = {
    {1, "Transferencia Nacional", 1, "T"},
    {2, "Transferencia Transfronteriza", 4, ""},
    {3, "Transferencia Especial", 6, ""},
    {4, "Nómina Nacional", 1, "N"},
    {5, "Cheque Nacional", 2, ""},
    {6, "Cheque Transfronterizo", 5, ""},
    {7, "Cheque Especial", 7, ""},
    {8, "Pagaré Nacional", 3, ""},
};

// Window and panels, by screen kind 1 to 7.
struct Paneles {
    int ventanaMenos;        // twips the window is made shorter
    int altoTabStrip1;
    int altoTabOrden;
    int topBotones;          // CmdxAceptar and cmdxCancelar
    int altoFraBeneficiario;
    int altoFraOrden;
    bool observacionesBajoBeneficiario;
};
// The table is indexed by kind minus 1, and kinds 2 and 3 have identical rows. On kind 2 the
// window becomes 8325 - 2300 = 6025 twips tall.
const Paneles kPaneles[7] = {
    {600, 7530, 7695, 7020, 6135, 5295, false},
    {2300, 5830, 5995, 5320, 4235, 3375, false},
    {2300, 5830, 5995, 5320, 4235, 3375, false},
    {700, 7430, 7595, 6920, 6085, 5235, false},
    {2430, 5700, 5865, 5190, 4305, 3455, false},
    {500, 7630, 7795, 7120, 6085, 6085, true},
    {500, 7630, 7795, 7120, 5405, 6235, true},
};
// Design places of the two frames the remarks go under.
constexpr int kIzquierdaBeneficiario = 300, kIzquierdaOrden = 5580, kTopFrames = 495;

// Tab positions by screen kind 1 to 7; -1: not set on that kind.
struct Tabulacion {
    const char *control;
    // The index is the kind minus 1. The value is the control's place in the Tab sequence that
    // OrdenTabulacion builds.
    signed char posicion[7];
};
// On every kind the set positions run from 0 with no gap and no repeat, so sorting by them gives
// the sequence directly.
const Tabulacion kTabulacion[] = {
    {"txtCodBen", {0, 0, 0, 0, 0, 0, 0}},
    {"txtNombre", {1, 1, 1, 1, 1, 1, 1}},
    {"txtPlaza", {2, 2, 2, 2, 2, 2, 2}},
    {"txtCP", {3, 3, 3, 3, 3, 3, 3}},
    {"txtProvincia", {4, 4, 4, 4, 4, 4, 4}},
    {"txtLocalidad", {5, 5, 5, 5, 5, 5, 5}},
    {"txtTelefono", {6, 6, 6, 6, 6, 6, 6}},
    {"txtEmail", {7, 7, 7, 7, 7, 7, 7}},
    {"txtIdentificacion", {8, 8, 8, 8, 8, 8, 8}},
    {"cmdAyudaIdentificacionBeneficiario", {9, 9, 9, 9, 9, 9, 9}},
    {"txtCodPaisBenef", {-1, -1, -1, -1, 10, -1, 10}},
    {"cmdSelPaisBenef", {-1, -1, -1, -1, 11, -1, 11}},
    {"txtCodPais", {-1, -1, -1, 10, -1, 10, -1}},
    {"cmdSelPais", {-1, -1, -1, 11, -1, 11, -1}},
    {"txtEntidad", {10, -1, -1, 12, -1, 12, -1}},
    {"cmdSelEntidad", {11, -1, -1, 13, -1, 13, -1}},
    {"txtOficina", {12, -1, -1, 14, -1, 14, -1}},
    {"cmdSelOficina", {13, -1, -1, 15, -1, 15, -1}},
    {"txtDC", {14, -1, -1, 16, -1, 16, -1}},
    {"txtCuenta", {15, -1, -1, 17, -1, 17, -1}},
    {"optSi", {16, -1, -1, -1, -1, -1, -1}},
    {"optNo", {17, -1, -1, -1, -1, -1, -1}},
    {"cmdAyudaOAD", {18, -1, -1, -1, -1, -1, -1}},
    {"txtDescCuenta", {-1, -1, -1, 18, -1, 18, -1}},
    {"txtDirSwift", {-1, -1, -1, 19, -1, 19, -1}},
    {"cmdDirSwift", {-1, -1, -1, 20, -1, 20, -1}},
    {"dtpFechaPago", {-1, 10, 10, -1, 12, -1, 12}},
    {"dtpFechaVtoFactura", {-1, -1, 11, -1, -1, -1, -1}},
    {"txtImporte", {19, 11, 12, 21, 13, 21, 13}},
    {"txtReferencia12", {20, 12, 13, 22, 14, 22, 14}},
    {"txtReferencia16", {21, 13, 14, 23, 15, 23, 15}},
    {"optOrdenante", {22, -1, -1, 24, 16, 24, 16}},
    {"optBeneficiario", {23, -1, -1, 25, 17, 25, 17}},
    {"optComxOrdeBene", {-1, -1, -1, 26, 18, 26, 18}},
    {"optMercancias", {-1, -1, -1, -1, -1, 27, 19}},
    {"optNoMercancias", {-1, -1, -1, -1, -1, 28, 20}},
    {"txtCodEstadistico", {-1, -1, -1, -1, -1, 29, 21}},
    {"cmdCodEstad", {-1, -1, -1, -1, -1, 30, 22}},
    {"txtPaisIE", {-1, -1, -1, -1, -1, 31, 23}},
    {"cmdPais", {-1, -1, -1, -1, -1, 32, 24}},
    {"txtConceptoIE", {-1, -1, -1, -1, -1, 33, 25}},
    {"txtObservaciones", {24, 14, 15, 27, 19, 34, 26}},
    {"CmdxAceptar", {25, 15, 16, 28, 20, 35, 27}},
    {"cmdxCancelar", {26, 16, 17, 29, 21, 36, 28}},
    {"cmdSelBeneficiario", {27, 17, 18, 30, 22, 37, 29}},
};

// Collects the steps of one kind.
class Lista {
public:
    // Steps are kept in the order they were appended, and Pasos returns the list as it stands.
    QList<Paso> pasos;

    void Ocultar(std::initializer_list<const char *> controles)
    {
        for (const char *c : controles)
            pasos.append({c, Accion::Ocultar});
    }
    void Mostrar(std::initializer_list<const char *> controles)
    {
        for (const char *c : controles)
            pasos.append({c, Accion::Mostrar});
    }
    void SinTabulador(std::initializer_list<const char *> controles)
    {
        for (const char *c : controles)
            pasos.append({c, Accion::SinTabulador});
    }
    void Arriba(const char *c, int top) { pasos.append({c, Accion::Arriba, double(top)}); }
    void Izquierda(const char *c, int left) { pasos.append({c, Accion::Izquierda, double(left)}); }
    // This appends two separate steps, the left first and then the top.
    void Lugar(const char *c, int left, int top)
    {
        Izquierda(c, left);
        Arriba(c, top);
    }
    void Alto(const char *c, int alto) { pasos.append({c, Accion::Alto, double(alto)}); }
    void Ancho(const char *c, int ancho) { pasos.append({c, Accion::Ancho, double(ancho)}); }
    void Texto(const char *c, const char *texto) { pasos.append({c, Accion::Texto, 0, texto}); }
    void Longitud(const char *c, int n) { pasos.append({c, Accion::Longitud, double(n)}); }
    void Seleccionar(const char *c) { pasos.append({c, Accion::Seleccionar}); }
    // The width travels in valor and the column number in columna, while texto stays null.
    void Columna(const char *c, int columna, double ancho) { pasos.append({c, Accion::AnchoColumna, ancho, nullptr, columna}); }
};

// On kind 1 the remarks frame goes under fraOrden, at left 5580 and top 495 + 5295 + 90 = 5880. On
// kind 6 it goes under fraBeneficiario, at left 300 and top 495 + 6085 + 90 = 6670.
void VentanaYPaneles(Lista &l, int pantalla)
{
    const Paneles &p = kPaneles[pantalla - 1];
    l.Alto(kVentana, kAltoVentana - p.ventanaMenos);
    l.Alto("TabStrip1", p.altoTabStrip1);
    l.Alto("tabOrden", p.altoTabOrden);
    l.Arriba("CmdxAceptar", p.topBotones);
    l.Arriba("cmdxCancelar", p.topBotones);
    l.Alto("fraBeneficiario", p.altoFraBeneficiario);
    l.Alto("fraOrden", p.altoFraOrden);
    // Under the frame it belongs to: that frame's left, 90 twips below its bottom.
    const int izquierda = p.observacionesBajoBeneficiario ? kIzquierdaBeneficiario : kIzquierdaOrden;
    const int alto = p.observacionesBajoBeneficiario ? p.altoFraBeneficiario : p.altoFraOrden;
    l.Lugar("fraObservaciones", izquierda, kTopFrames + alto + 90);
}

// Kinds 1 to 3 keep the design's beneficiary rows, and only kind 1 keeps the beneficiary's bank
// frame. Kinds 4 to 7 drop province, telephone and identification.
void MarcoBeneficiario(Lista &l, int pantalla)
{
    if (pantalla <= 3) {
        if (pantalla != 1)
            l.Ocultar({"fraBancoBeneficiario"});
        return;
    }
    l.Ocultar({"lblProvinciaBeneficiario", "txtProvincia", "lblTelefonoBeneficiario", "txtTelefono",
               "lblIdentificacionBeneficiario", "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario"});
    // Town and e-mail take the places of province and telephone, as wide as the name.
    l.Izquierda("lblLocalidadBeneficiario", 240);
    l.Izquierda("txtLocalidad", 240);
    l.Ancho("txtLocalidad", 4815);
    l.Izquierda("lblEmailBeneficiario", 240);
    l.Izquierda("txtEmail", 240);
    l.Ancho("txtEmail", 4815);
    // Kinds 5 and 7 drop the bank frame and show the beneficiary's country in its place. Kinds 4
    // and 6 keep the bank frame and only move it up to top 3345.
    if (pantalla == 5 || pantalla == 7) {
        l.Ocultar({"fraBancoBeneficiario"});
        // The beneficiary's country under the e-mail (its bottom is 3300).
        l.Mostrar({"lblPaisEnvioBenef", "txtCodPaisBenef", "cmdSelPaisBenef", "lblDescPaisBenef"});
        l.Lugar("lblPaisEnvioBenef", 240, 3390);
        l.Lugar("txtCodPaisBenef", 240, 3640);
        l.Lugar("cmdSelPaisBenef", 990, 3655);
        l.Lugar("lblDescPaisBenef", 1320, 3640);
    } else {
        l.Arriba("fraBancoBeneficiario", 3345);
    }
}

// Kind 1 gets the national account rows and the IBAN groups. Kinds 4 and 6 get a single IBAN-style
// entry with Swift.
void MarcoCuenta(Lista &l, int pantalla)
{
    if (pantalla == 1) {
        l.Ocultar({"lblPaisBeneficiario", "txtCodPais", "cmdSelPais", "lblDescPaisBeneficiario"});
        // The national rows 660 higher, where the country row was.
        for (const char *c : {"lblEntidad", "lblOficina", "lblDC", "lblNumCuenta"})
            l.Arriba(c, 270);
        for (const char *c : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta"})
            l.Arriba(c, 510);
        l.Arriba("cmdSelEntidad", 525);
        l.Arriba("cmdSelOficina", 525);
        l.Mostrar({"lblEntidad", "lblOficina", "lblDC", "lblNumCuenta", "txtEntidad", "txtOficina", "txtDC",
                   "txtCuenta", "cmdSelEntidad", "cmdSelOficina"});
        l.Arriba("lblIBANEtq", 975);
        l.Arriba("lblIBAN", 975);
        for (const char *c : {"lblDatosIBAN1", "lblDatosIBAN2", "lblDatosIBAN3", "lblDatosIBAN4", "lblDatosIBAN5"})
            l.Arriba(c, 975);
        // The dashes on the groups' line, as in the ordering-party window.
        for (const char *c : {"lblSep1", "lblSep2", "lblSep3", "lblSep4", "lblSep5"})
            l.Arriba(c, 975);
        l.Mostrar({"lblIBANEtq", "lblIBAN", "lblDatosIBAN1", "lblDatosIBAN2", "lblDatosIBAN3", "lblDatosIBAN4",
                   "lblDatosIBAN5", "lblSep1", "lblSep2", "lblSep3", "lblSep4", "lblSep5"});
        l.Ocultar({"lblDirSwift", "txtDirSwift", "cmdDirSwift"});
        l.Mostrar({"fraOrdenAbonoDirecto"});
        l.Lugar("fraOrdenAbonoDirecto", 120, 1290);
        l.Alto("fraBancoBeneficiario", 2085);
        // Its change names the country and lays the section out for a national account.
        l.Texto("txtCodPais", "ES");
        return;
    }
    // Kinds 2, 3, 5 and 7 add no account steps.
    if (pantalla != 4 && pantalla != 6)
        return;
    l.Mostrar({"lblPaisBeneficiario", "txtCodPais", "cmdSelPais", "lblDescPaisBeneficiario"});
    // Lista has no helper for Desbloquear or Habilitar, so these steps are appended directly.
    l.pasos.append({"txtCodPais", Accion::Desbloquear});
    l.pasos.append({"cmdSelPais", Accion::Habilitar});
    l.Texto("lblEntidad", "IBAN");
    l.Mostrar({"lblEntidad"});
    l.Ocultar({"lblOficina", "lblDC", "lblNumCuenta"});
    // The national boxes stay in the design but leave the Tab sequence, and the first national
    // caption reads "IBAN" instead.
    l.SinTabulador({"txtEntidad", "cmdSelEntidad", "txtOficina", "cmdSelOficina", "txtDC", "txtCuenta"});
    l.Mostrar({"txtDescCuenta"});
    l.Ocultar({"lblIBANEtq", "lblIBAN", "lblDatosIBAN1", "lblDatosIBAN2", "lblDatosIBAN3", "lblDatosIBAN4",
               "lblDatosIBAN5", "lblSep1", "lblSep2", "lblSep3", "lblSep4", "lblSep5"});
    l.Mostrar({"lblDirSwift", "txtDirSwift", "cmdDirSwift"});
    l.Arriba("lblDirSwift", 1635);
    l.Arriba("txtDirSwift", 1920);
    l.Arriba("cmdDirSwift", 1930);
    l.Ocultar({"fraOrdenAbonoDirecto"});
    // The bank frame is 2385 twips tall on kind 4 and 2685 on kind 6.
    l.Alto("fraBancoBeneficiario", pantalla == 4 ? 2385 : 2685);
}

void MarcoOrden(Lista &l, int pantalla, const QString &transNom)
{
    // The payment date stays only on kinds 2 and 3, and the invoice due date only on kind 3.
    if (pantalla != 2 && pantalla != 3)
        l.Ocultar({"lblFechaPago", "dtpFechaPago"});
    if (pantalla != 3)
        l.Ocultar({"lblfechavtofactura", "dtpFechaVtoFactura"});

    // The amount rises to the top of the frame where there are no dates.
    if (pantalla == 1 || pantalla == 4 || pantalla == 6) {
        l.Arriba("lblImporteDocumento", 345);
        l.Arriba("txtImporte", 630);
    } else if (pantalla == 5 || pantalla == 7) {
        l.Arriba("lblImporteDocumento", 330);
        l.Arriba("txtImporte", 615);
    }

    if (pantalla <= 3) {
        // References with their "(*)" marks and the note under them.
        const int topEtiqueta = pantalla == 1 ? 1065 : 1800, topCaja = pantalla == 1 ? 1290 : 2025;
        for (const char *c : {"lblReferencia12", "lblReferencia16", "Label7", "Label8"})
            l.Arriba(c, topEtiqueta);
        l.Arriba("txtReferencia12", topCaja);
        l.Arriba("txtReferencia16", topCaja);
        l.Arriba("Label6", topCaja + 315 + 30);
        l.Arriba("lblAclaracion", topCaja + 315 + 30);
        l.Mostrar({"lblReferencia12", "txtReferencia12", "lblReferencia16", "txtReferencia16"});
        l.Texto("lblReferencia12", "Referencia 12 (*)");
        l.Texto("lblReferencia16", "Referencia 16 (*)");
    } else {
        l.Ocultar({"lblReferencia12", "txtReferencia12", "lblReferencia16", "txtReferencia16", "Label7", "Label8",
                   "Label6", "lblAclaracion"});
    }

    // On kind 1 with "T" the charges frame is shown at 1845, 1050 tall, without the shared-charges
    // option. With any other transNom it is hidden. Kinds 2 and 3 hide the frame, and kinds 4 to 7
    // only get a top here.
    switch (pantalla) {
    case 1:
        if (transNom == u"T") {
            l.Mostrar({"fraGastosOrden"});
            l.Arriba("fraGastosOrden", 1845);
            l.Alto("fraGastosOrden", 1050);
            l.Ocultar({"optComxOrdeBene"});
        } else {
            l.Ocultar({"fraGastosOrden"});
        }
        break;
    case 4: l.Arriba("fraGastosOrden", 1845); break;
    case 5: l.Arriba("fraGastosOrden", 1980); break;
    case 6: l.Arriba("fraGastosOrden", 1880); break;
    case 7: l.Arriba("fraGastosOrden", 1980); break;
    default: l.Ocultar({"fraGastosOrden"}); break;
    }
    // This show step comes after each top, so kinds 4 to 7 all end with the charges frame visible.
    if (pantalla >= 4)
        l.Mostrar({"fraGastosOrden"});

    if (pantalla == 6 || pantalla == 7) {
        l.Mostrar({"fraIndicadorEstadoOrden"});
        l.Arriba("fraIndicadorEstadoOrden", pantalla == 6 ? 3295 : 3405);
    } else {
        l.Ocultar({"fraIndicadorEstadoOrden"});
    }
}

void TextosYOpciones(Lista &l, int pantalla)
{
    // The e-mail box takes 62 characters on kinds 1 to 3 and 72 on kinds 4 to 7, which matches the
    // caption set just below.
    l.Longitud("txtEmail", pantalla <= 3 ? 62 : 72);
    if (pantalla >= 4)
        l.Texto("lblEmailBeneficiario", "E-mail (máximo 72 caracteres)");
    // Cheques carry a concept for the beneficiary where transfers have remarks.
    const bool cheque = pantalla == 2 || pantalla == 3 || pantalla == 5 || pantalla == 7;
    l.Texto("lblObservaciones", cheque ? "Concepto (para el Beneficiario)" : "Observaciones");
    // Default option choices: kind 1 presets optNo and optOrdenante, and kinds 4 to 7 preset
    // optComxOrdeBene.
    if (pantalla == 1) {
        l.Seleccionar("optNo");
        l.Seleccionar("optOrdenante");
    } else if (pantalla >= 4) {
        l.Seleccionar("optComxOrdeBene");
    }
    if (pantalla == 6 || pantalla == 7)
        l.Seleccionar("optNoMercancias");
}

void PanelElector(Lista &l, int pantalla)
{
    // Kinds 1, 4 and 6 list accounts in the chooser. The other kinds hide the account frame, widen
    // the grid to 10560, set three column widths and move the search controls to the grid's new
    // right edge.
    const bool conCuentas = pantalla == 1 || pantalla == 4 || pantalla == 6;
    l.Texto("TabStrip3", conCuentas ? "Beneficiarios y Cuentas" : "Beneficiarios");
    if (conCuentas) {
        l.Columna("sprBeneficiarios", 1, 18);
        return;
    }
    l.Ocultar({"Frame9", "lblCuentaSelEtq"});
    l.Ancho("sprBeneficiarios", 10560);
    l.Columna("sprBeneficiarios", 1, 18);
    l.Columna("sprBeneficiarios", 2, 29);
    l.Columna("sprBeneficiarios", 3, 38);
    l.Izquierda("CmdBuscar", 9595);
    l.Ancho("txtBuscar", 9070);
}

} // namespace

// A linear search over the eight products, matched on tipoProducto.
const Producto *DeTipoProducto(int tipoProducto)
{
    for (const Producto &p : kProductos)
        if (p.tipoProducto == tipoProducto)
            return &p;
    return nullptr;
}

QList<Paso> Pasos(int pantalla, const QString &transNom)
{
    Lista l;
    // A kind outside 1 to 7 returns an empty list.
    if (pantalla < 1 || pantalla > 7)
        return l.pasos;
    // On every kind the chooser starts hidden and both tab strips are out of the Tab sequence.
    l.Ocultar({"tabListaBeneficiario", "TabStrip3"});
    l.SinTabulador({"TabStrip1", "TabStrip3"});
    VentanaYPaneles(l, pantalla);
    MarcoBeneficiario(l, pantalla);
    MarcoCuenta(l, pantalla);
    MarcoOrden(l, pantalla, transNom);
    TextosYOpciones(l, pantalla);
    PanelElector(l, pantalla);
    // Only kinds 5 and 7 show the beneficiary's country, so on these kinds its box and button
    // leave the Tab sequence.
    if (pantalla == 2 || pantalla == 3 || pantalla == 4 || pantalla == 6)
        l.SinTabulador({"txtCodPaisBenef", "cmdSelPaisBenef"});
    return l.pasos;
}

QList<const char *> OrdenTabulacion(int pantalla)
{
    QList<const char *> orden;
    if (pantalla < 1 || pantalla > 7)
        return orden;
    QList<const Tabulacion *> filas;
    for (const Tabulacion &t : kTabulacion)
        if (t.posicion[pantalla - 1] >= 0)
            filas.append(&t);
    // Rows with -1 were dropped above. On kind 2 this gives txtCodBen through
    // cmdAyudaIdentificacionBeneficiario, then dtpFechaPago, txtImporte, the references,
    // txtObservaciones, the two command buttons and cmdSelBeneficiario.
    std::stable_sort(filas.begin(), filas.end(), [pantalla](const Tabulacion *a, const Tabulacion *b) {
        return a->posicion[pantalla - 1] < b->posicion[pantalla - 1];
    });
    for (const Tabulacion *t : filas)
        orden.append(t->control);
    return orden;
}

} // namespace PantallasOrdenes
