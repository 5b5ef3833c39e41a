// The layout of each screen kind, written from the design's tables: heights of the window
// and its panels, where the remarks go, what shows, what moves, captions, lengths, preset
// options, the chooser panel and the tab order.
#include "ComunVentanaOrdenes.h"

#include <QGroupBox>
#include <QLabel>

#include "orderentry/DisenoOrdenes.h"
#include "platform/vaSpread.h"
#include "support/TextosEnteros.h"

#include <QSet>

namespace {

using Lista = std::initializer_list<const char *>;

// One design row per screen kind; the parameterised test opens the window for its product type and
// checks every field against what it finds. A layout change therefore needs a matching edit here.
// Twip fields are converted with Px before they are compared, so two twip values that give the
// same pixel count pass alike.
struct Pantalla {
    const char *nombre;
    // Product type handed to Abrir; the eight rows use 1 to 8, each once.
    int tipoProducto;
    // Window and panels, twips.
    int ventana, tabStrip1, tabOrden, botones, fraBeneficiario, fraOrden;
    // Name of the widget that fraObservaciones must sit under: same x, and a top strictly below
    // that widget's bottom. It is "fraOrden" on six rows and "fraBeneficiario" on the two special
    // kinds, which is also where observacionesLeft drops to 300.
    const char *observacionesBajo;
    int observacionesLeft, observacionesTop;
    // Names checked with Visible, true for this list and false for ocultos, on top of the fixed
    // list of boxes the test expects on every screen; a name in neither list is not checked at
    // all.
    Lista visibles;
    Lista ocultos;
    // Tops (twips) of controls placed by the layout.
    std::initializer_list<std::pair<const char *, int>> tops;
    // Expected lblObservaciones text: kObservaciones on the transfer and payroll rows, kConcepto
    // on the cheque and promissory-note rows.
    const char *rotuloObservaciones;
    // Expected maxLength of txtEmail; it also picks the e-mail caption: 62 expects the
    // 62-character text, and any other value expects the 72 one.
    int longitudEmail;
    // Option buttons expected checked right after opening. Any of the seven options the test
    // inspects that is not named here must be unchecked, so an empty list means all seven
    // unchecked.
    Lista opcionesMarcadas;
    // Caption of TabStrip3's first tab.
    const char *elector;
    // Whether Frame9 and lblCuentaSelEtq are not hidden. It also chooses between the narrow and
    // the wide sizes of the beneficiary grid, the search button and the search box.
    bool conCuentas;
    // Expected focus order from txtCodBen on. Controls in the chain that are not named here are
    // skipped, and only the first visit to each name counts.
    Lista tabulacion;
};

// Lets gtest print a failing parameter as its screen name instead of the bytes of the struct.
void PrintTo(const Pantalla &p, std::ostream *os) { *os << p.nombre; }

const char *const kObservaciones = "Observaciones";
const char *const kConcepto = "Concepto (para el Beneficiario)";

// Eight rows; their nombre values also name the test instances, so each must be unique and made
// only of letters, digits and underscores.
const Pantalla kPantallas[] = {
    {"Transferencia", 1, 7725, 7530, 7695, 7020, 6135, 5295, "fraOrden", 5580, 5880,
     {"txtProvincia", "txtTelefono", "txtIdentificacion", "fraBancoBeneficiario", "txtEntidad", "txtOficina", "txtDC",
      "txtCuenta", "lblIBAN", "fraOrdenAbonoDirecto", "txtReferencia12", "txtReferencia16", "Label7", "Label8",
      "Label6", "lblAclaracion", "fraGastosOrden", "optOrdenante", "optBeneficiario"},
     {"txtCodPaisBenef", "txtCodPais", "txtDescCuenta", "txtDirSwift", "dtpFechaPago", "dtpFechaVtoFactura",
      "optComxOrdeBene", "fraIndicadorEstadoOrden"},
     {{"fraBancoBeneficiario", 3945}, {"txtEntidad", 510}, {"cmdSelEntidad", 525}, {"lblIBAN", 975},
      {"fraOrdenAbonoDirecto", 1290}, {"txtImporte", 630}, {"txtReferencia12", 1290}, {"fraGastosOrden", 1845}},
     kObservaciones, 62, {"optNo", "optOrdenante"}, "Beneficiarios y Cuentas", true,
     {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono", "txtEmail",
      "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario", "txtEntidad", "cmdSelEntidad", "txtOficina",
      "cmdSelOficina", "txtDC", "txtCuenta", "optSi", "optNo", "cmdAyudaOAD", "txtImporte", "txtReferencia12",
      "txtReferencia16", "optOrdenante", "optBeneficiario", "txtObservaciones", "CmdxAceptar", "cmdxCancelar",
      "cmdSelBeneficiario"}},
    {"Nomina", 4, 7725, 7530, 7695, 7020, 6135, 5295, "fraOrden", 5580, 5880,
     {"txtProvincia", "fraBancoBeneficiario", "txtEntidad", "lblIBAN", "fraOrdenAbonoDirecto", "txtReferencia12"},
     {"txtCodPais", "txtDescCuenta", "dtpFechaPago", "fraGastosOrden", "fraIndicadorEstadoOrden"},
     {{"fraBancoBeneficiario", 3945}, {"txtEntidad", 510}, {"txtImporte", 630}, {"txtReferencia12", 1290}},
     kObservaciones, 62, {"optNo", "optOrdenante"}, "Beneficiarios y Cuentas", true,
     {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono", "txtEmail",
      "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario", "txtEntidad", "cmdSelEntidad", "txtOficina",
      "cmdSelOficina", "txtDC", "txtCuenta", "optSi", "optNo", "cmdAyudaOAD", "txtImporte", "txtReferencia12",
      "txtReferencia16", "optOrdenante", "optBeneficiario", "txtObservaciones", "CmdxAceptar", "cmdxCancelar",
      "cmdSelBeneficiario"}},
    {"ChequeNacional", 5, 6025, 5830, 5995, 5320, 4235, 3375, "fraOrden", 5580, 3960,
     {"txtProvincia", "txtTelefono", "txtIdentificacion", "dtpFechaPago", "txtReferencia12", "txtReferencia16",
      "Label6", "lblAclaracion"},
     {"fraBancoBeneficiario", "txtCodPaisBenef", "dtpFechaVtoFactura", "fraGastosOrden", "fraIndicadorEstadoOrden"},
     {{"txtImporte", 1365}, {"txtReferencia12", 2025}},
     kConcepto, 62, {}, "Beneficiarios", false,
     {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono", "txtEmail",
      "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario", "dtpFechaPago", "txtImporte", "txtReferencia12",
      "txtReferencia16", "txtObservaciones", "CmdxAceptar", "cmdxCancelar", "cmdSelBeneficiario"}},
    {"Pagare", 8, 6025, 5830, 5995, 5320, 4235, 3375, "fraOrden", 5580, 3960,
     {"txtProvincia", "dtpFechaPago", "dtpFechaVtoFactura", "txtReferencia12", "Label7"},
     {"fraBancoBeneficiario", "txtCodPaisBenef", "fraGastosOrden", "fraIndicadorEstadoOrden"},
     {{"txtImporte", 1365}, {"txtReferencia16", 2025}},
     kConcepto, 62, {}, "Beneficiarios", false,
     {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono", "txtEmail",
      "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario", "dtpFechaPago", "dtpFechaVtoFactura", "txtImporte",
      "txtReferencia12", "txtReferencia16", "txtObservaciones", "CmdxAceptar", "cmdxCancelar", "cmdSelBeneficiario"}},
    {"Transfronteriza", 2, 7625, 7430, 7595, 6920, 6085, 5235, "fraOrden", 5580, 5820,
     {"fraBancoBeneficiario", "txtCodPais", "cmdSelPais", "txtDescCuenta", "txtDirSwift", "fraGastosOrden",
      "optComxOrdeBene"},
     {"txtProvincia", "txtTelefono", "txtIdentificacion", "txtCodPaisBenef", "lblIBAN", "lblOficina",
      "fraOrdenAbonoDirecto", "dtpFechaPago", "txtReferencia12", "Label6", "fraIndicadorEstadoOrden"},
     {{"fraBancoBeneficiario", 3345}, {"txtDirSwift", 1920}, {"cmdDirSwift", 1930}, {"txtImporte", 630},
      {"fraGastosOrden", 1845}},
     kObservaciones, 72, {"optComxOrdeBene"}, "Beneficiarios y Cuentas", true,
     {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono", "txtEmail",
      "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario", "txtCodPais", "cmdSelPais", "txtEntidad",
      "cmdSelEntidad", "txtOficina", "cmdSelOficina", "txtDC", "txtCuenta", "txtDescCuenta", "txtDirSwift",
      "cmdDirSwift", "txtImporte", "txtReferencia12", "txtReferencia16", "optOrdenante", "optBeneficiario",
      "optComxOrdeBene", "txtObservaciones", "CmdxAceptar", "cmdxCancelar", "cmdSelBeneficiario"}},
    {"ChequeTransfronterizo", 6, 5895, 5700, 5865, 5190, 4305, 3455, "fraOrden", 5580, 4040,
     {"txtCodPaisBenef", "cmdSelPaisBenef", "lblDescPaisBenef", "fraGastosOrden", "optComxOrdeBene"},
     {"txtProvincia", "txtTelefono", "txtIdentificacion", "fraBancoBeneficiario", "dtpFechaPago", "txtReferencia12",
      "fraIndicadorEstadoOrden"},
     {{"txtCodPaisBenef", 3640}, {"cmdSelPaisBenef", 3655}, {"txtImporte", 615}, {"fraGastosOrden", 1980}},
     kConcepto, 72, {"optComxOrdeBene"}, "Beneficiarios", false,
     {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono", "txtEmail",
      "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario", "txtCodPaisBenef", "cmdSelPaisBenef", "dtpFechaPago",
      "txtImporte", "txtReferencia12", "txtReferencia16", "optOrdenante", "optBeneficiario", "optComxOrdeBene",
      "txtObservaciones", "CmdxAceptar", "cmdxCancelar", "cmdSelBeneficiario"}},
    {"Especial", 3, 7825, 7630, 7795, 7120, 6085, 6085, "fraBeneficiario", 300, 6670,
     {"fraBancoBeneficiario", "txtCodPais", "txtDescCuenta", "txtDirSwift", "fraGastosOrden", "optComxOrdeBene",
      "fraIndicadorEstadoOrden", "txtCodEstadistico", "txtPaisIE", "txtConceptoIE"},
     {"txtProvincia", "txtCodPaisBenef", "lblIBAN", "fraOrdenAbonoDirecto", "dtpFechaPago", "txtReferencia12"},
     {{"fraBancoBeneficiario", 3345}, {"txtDirSwift", 1920}, {"txtImporte", 630}, {"fraGastosOrden", 1880},
      {"fraIndicadorEstadoOrden", 3295}},
     kObservaciones, 72, {"optComxOrdeBene", "optNoMercancias"}, "Beneficiarios y Cuentas", true,
     {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono", "txtEmail",
      "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario", "txtCodPais", "cmdSelPais", "txtEntidad",
      "cmdSelEntidad", "txtOficina", "cmdSelOficina", "txtDC", "txtCuenta", "txtDescCuenta", "txtDirSwift",
      "cmdDirSwift", "txtImporte", "txtReferencia12", "txtReferencia16", "optOrdenante", "optBeneficiario",
      "optComxOrdeBene", "optMercancias", "optNoMercancias", "txtCodEstadistico", "cmdCodEstad", "txtPaisIE",
      "cmdPais", "txtConceptoIE", "txtObservaciones", "CmdxAceptar", "cmdxCancelar", "cmdSelBeneficiario"}},
    {"ChequeEspecial", 7, 7825, 7630, 7795, 7120, 5405, 6235, "fraBeneficiario", 300, 5990,
     {"txtCodPaisBenef", "lblDescPaisBenef", "fraGastosOrden", "optComxOrdeBene", "fraIndicadorEstadoOrden"},
     {"txtProvincia", "fraBancoBeneficiario", "dtpFechaPago", "txtReferencia12"},
     {{"txtCodPaisBenef", 3640}, {"txtImporte", 615}, {"fraGastosOrden", 1980}, {"fraIndicadorEstadoOrden", 3405}},
     kConcepto, 72, {"optComxOrdeBene", "optNoMercancias"}, "Beneficiarios", false,
     {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono", "txtEmail",
      "txtIdentificacion", "cmdAyudaIdentificacionBeneficiario", "txtCodPaisBenef", "cmdSelPaisBenef", "dtpFechaPago",
      "txtImporte", "txtReferencia12", "txtReferencia16", "optOrdenante", "optBeneficiario", "optComxOrdeBene",
      "optMercancias", "optNoMercancias", "txtCodEstadistico", "cmdCodEstad", "txtPaisIE", "cmdPais",
      "txtConceptoIE", "txtObservaciones", "CmdxAceptar", "cmdxCancelar", "cmdSelBeneficiario"}},
};

// Joins the window helpers used below (Abrir, Hijo, Visible, Px, w) with a Pantalla parameter.
class Pantallas : public VentanaOrdenes, public ::testing::WithParamInterface<Pantalla> {
protected:
    // Design twips compared as the pixels they give.
    static void Twips(const char *control, int px, int twips) { EXPECT_EQ(px, Px(twips)) << control << " " << twips; }
};

TEST_P(Pantallas, ComoDicenLasTablasDelDiseno)
{
    const Pantalla &p = GetParam();
    // Every check below reads the window as it stands right after opening for this product type,
    // with nothing typed.
    Abrir(p.tipoProducto);

    // Whole window height; for example, 7725 twips on the transfer and payroll rows and 6025 on
    // the national cheque and promissory-note rows.
    Twips("ventana", w->height(), p.ventana);
    Twips("TabStrip1", Hijo<QWidget>("TabStrip1")->height(), p.tabStrip1);
    Twips("tabOrden", Hijo<QWidget>("tabOrden")->height(), p.tabOrden);
    // Both buttons are compared with the same botones value, so they must share one top.
    Twips("CmdxAceptar", Hijo<QWidget>("CmdxAceptar")->y(), p.botones);
    Twips("cmdxCancelar", Hijo<QWidget>("cmdxCancelar")->y(), p.botones);
    Twips("fraBeneficiario", Hijo<QWidget>("fraBeneficiario")->height(), p.fraBeneficiario);
    Twips("fraOrden", Hijo<QWidget>("fraOrden")->height(), p.fraOrden);
    Twips("fraObservaciones.left", Hijo<QWidget>("fraObservaciones")->x(), p.observacionesLeft);
    Twips("fraObservaciones.top", Hijo<QWidget>("fraObservaciones")->y(), p.observacionesTop);
    // The frame named by observacionesBajo. Strictly greater means a fraObservaciones top that
    // exactly touches that frame's bottom fails.
    const QWidget *bajo = Hijo<QWidget>(p.observacionesBajo);
    EXPECT_EQ(Hijo<QWidget>("fraObservaciones")->x(), bajo->x());
    EXPECT_GT(Hijo<QWidget>("fraObservaciones")->y(), bajo->y() + bajo->height());

    for (const char *n : p.visibles)
        EXPECT_TRUE(Visible(n)) << n;
    for (const char *n : p.ocultos)
        EXPECT_FALSE(Visible(n)) << n;
    // Boxes and buttons expected on every screen kind, whatever the row lists.
    for (const char *n : {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtLocalidad", "txtEmail", "txtImporte",
                          "txtObservaciones", "CmdxAceptar", "cmdxCancelar", "cmdSelBeneficiario"})
        EXPECT_TRUE(Visible(n)) << n;
    EXPECT_FALSE(Visible("tabListaBeneficiario"));
    // The joined list must be empty; on failure gtest prints every entry, one per line.
    EXPECT_EQ(TextosCortados(w).join(u'\n').toStdString(), "");
    // No caption crosses the border of the frame it stands in ("Cod. Postal").
    for (const QLabel *l : w->findChildren<QLabel *>()) {
        // Only labels that are visible within w, have text, and whose direct parent is a QGroupBox
        // are checked; labels inside any other container are skipped.
        if (!l->isVisibleTo(w) || l->text().isEmpty() || !qobject_cast<QGroupBox *>(l->parentWidget()))
            continue;
        const QRect dentro = l->parentWidget()->contentsRect();
        // QRect::right() is left + width - 1, so right() + 1 is the first pixel past the content
        // area. A content rect spanning x 8..199 allows a label to end at 200 at most.
        EXPECT_LE(l->x() + l->sizeHint().width(), dentro.right() + 1) << l->objectName().toStdString();
        EXPECT_GE(l->x(), dentro.left()) << l->objectName().toStdString();
    }
    // Each pair checks only the widget's y; its x is left to the other checks.
    for (const auto &[n, top] : p.tops)
        Twips(n, Hijo<QWidget>(n)->y(), top);

    EXPECT_EQ(Texto("lblObservaciones"), QString::fromUtf8(p.rotuloObservaciones));
    EXPECT_EQ(Caja("txtEmail")->maxLength(), p.longitudEmail);
    EXPECT_EQ(Texto("lblEmailBeneficiario"),
              p.longitudEmail == 62 ? QStringLiteral("E-mail (máximo 62 caracteres)")
                                    : QStringLiteral("E-mail (máximo 72 caracteres)"));
    // Builds the set of expected checked names once, so each of the seven options below becomes a
    // lookup.
    const QSet<QString> marcadas = [&] {
        QSet<QString> s;
        for (const char *n : p.opcionesMarcadas)
            s.insert(QString::fromLatin1(n));
        return s;
    }();
    // Each of these seven options must be checked exactly when opcionesMarcadas names it.
    for (const char *n : {"optOrdenante", "optBeneficiario", "optComxOrdeBene", "optMercancias", "optNoMercancias",
                          "optSi", "optNo"})
        EXPECT_EQ(Marcada(n), marcadas.contains(QString::fromLatin1(n))) << n;

    // The chooser panel, hidden until it is opened.
    EXPECT_EQ(Hijo<QTabWidget>("TabStrip3")->tabText(0), QString::fromUtf8(p.elector));
    // isHidden reads the widget's own hidden state and not whether its ancestors are shown, so
    // this can be checked while the chooser panel is still closed.
    EXPECT_EQ(!Hijo<QWidget>("Frame9")->isHidden(), p.conCuentas);
    EXPECT_EQ(!Hijo<QWidget>("lblCuentaSelEtq")->isHidden(), p.conCuentas);
    auto *beneficiarios = Hijo<vaSpread>("sprBeneficiarios");
    // With accounts vs without: grid width 6810 vs 10560 twips, CmdBuscar left 5835 vs 9595,
    // txtBuscar width 5340 vs 9070.
    Twips("sprBeneficiarios.width", beneficiarios->width(), p.conCuentas ? 6810 : 10560);
    Twips("CmdBuscar.left", Hijo<QWidget>("CmdBuscar")->x(), p.conCuentas ? 5835 : 9595);
    Twips("txtBuscar.width", Hijo<QWidget>("txtBuscar")->width(), p.conCuentas ? 5340 : 9070);
    // A column is never narrower than its header: the code column's header asks more.
    EXPECT_GE(beneficiarios->ColWidth(1), 18);
    // Without accounts, columns 2 and 3 have exact widths; with accounts only column 1's lower
    // bound is checked.
    if (!p.conCuentas) {
        EXPECT_DOUBLE_EQ(beneficiarios->ColWidth(2), 29);
        EXPECT_DOUBLE_EQ(beneficiarios->ColWidth(3), 38);
    }

    // The tab order: the screen's positions, in the focus chain from the first box on.
    QStringList esperado, cadena;
    for (const char *n : p.tabulacion)
        esperado << QString::fromLatin1(n);
    // The walk starts at txtCodBen, so controls before it in the chain count only if the chain
    // wraps around to them.
    QWidget *inicio = Hijo<QWidget>("txtCodBen");
    // Follows nextInFocusChain and gathers each expected name the first time it appears. The walk
    // stops once as many names are gathered as expected, or after one full lap. A name absent from
    // the chain leaves cadena short, and a wrong order shows up as a different list.
    for (QWidget *f = inicio; cadena.size() < esperado.size(); f = f->nextInFocusChain()) {
        if (esperado.contains(f->objectName()) && !cadena.contains(f->objectName()))
            cadena << f->objectName();
        // The wrap is checked before moving on, so the walk ends after one lap even when some
        // names are never found.
        if (f->nextInFocusChain() == inicio)
            break;
    }
    EXPECT_EQ(cadena, esperado);
    // The tab strips take no focus at all, so they can never appear in the tab order.
    for (const char *n : {"TabStrip1", "TabStrip3"})
        EXPECT_EQ(Hijo<QWidget>(n)->focusPolicy(), Qt::NoFocus) << n;
    // Screen number read back from the window's property, not from the row, so the rules below
    // follow whatever screen the window chose for this product type.
    const int pantalla = w->property("mintPantalla").toInt();
    for (const char *n : {"txtCodPaisBenef", "cmdSelPaisBenef"}) {
        // The beneficiary-country box and its button lack Tab focus exactly on screens 2, 3, 4 and
        // 6, and have it on every other screen.
        const bool sinTabulador = pantalla == 2 || pantalla == 3 || pantalla == 4 || pantalla == 6;
        EXPECT_EQ(!(Hijo<QWidget>(n)->focusPolicy() & Qt::TabFocus), sinTabulador) << n;
    }
    // The national account boxes and their buttons lack Tab focus exactly on screens 4 and 6.
    for (const char *n : {"txtEntidad", "cmdSelEntidad", "txtOficina", "cmdSelOficina", "txtDC", "txtCuenta"})
        EXPECT_EQ(!(Hijo<QWidget>(n)->focusPolicy() & Qt::TabFocus), pantalla == 4 || pantalla == 6) << n;
}

// Records the geometry of every control listed by DisenoOrdenes::Controles, calls
// LimpiaPantalla(true), then requires each geometry and the window size to be unchanged.
TEST_P(Pantallas, LimpiarParaLaSiguienteOrdenNoMueveNada)
{
    Abrir(GetParam().tipoProducto);
    QHash<QString, QRect> antes;
    // Keyed by control name; if the list repeated a name, the later geometry would replace the
    // earlier one in the hash.
    for (const DisenoOrdenes::Control &d : DisenoOrdenes::Controles())
        antes.insert(QString::fromLatin1(d.nombre), Hijo<QWidget>(d.nombre)->geometry());
    const QSize tamano = w->size();
    w->LimpiaPantalla(true);
    for (const DisenoOrdenes::Control &d : DisenoOrdenes::Controles())
        EXPECT_EQ(Hijo<QWidget>(d.nombre)->geometry(), antes.value(QString::fromLatin1(d.nombre))) << d.nombre;
    EXPECT_EQ(w->size(), tamano);
}

// Instances take the row's nombre, which is why nombre must be unique among the rows.
INSTANTIATE_TEST_SUITE_P(VentanaOrdenes, Pantallas, ::testing::ValuesIn(kPantallas),
                         [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
