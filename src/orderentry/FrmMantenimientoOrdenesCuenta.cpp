// FrmMantenimientoOrdenes: the account section. The country in txtCodPais decides how the
// account is entered (national parts with their IBAN display, an EU IBAN, or any other
// account text with a SWIFT address); a change of type empties what no longer fits.
#include "orderentry/FrmMantenimientoOrdenes.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/NumeroLocale.h"
#include "core/VentanaBase.h"
#include "platform/Reloj.h"
#include "reference/CPaisesDb.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

using VentanaBase::Px;

namespace {

// The national account parts: shown by the national layout, hidden by the one-box layout, and
// cleared on screen 1 and on a change of type that empties the account.
const char *const kCajasNacionales[] = {"txtEntidad", "txtOficina", "txtDC", "txtCuenta"};
// lblEntidad is not among these captions because each layout gives it its own text ("Entidad",
// "IBAN" or "Cuenta").
const char *const kRotulosNacionales[] = {"lblOficina", "lblDC", "lblNumCuenta"};
// The national boxes and their pickers, in the tab order of kinds 4 and 6.
const char *const kTabuladoresNacionales[] = {"txtEntidad", "cmdSelEntidad", "txtOficina",
                                              "cmdSelOficina", "txtDC", "txtCuenta"};
// The IBAN display row. Whether lblIBAN is visible decides the frame height in AltoMarcoCuenta.
const char *const kFilaIBAN[] = {"lblIBANEtq",    "lblIBAN",       "lblDatosIBAN1", "lblDatosIBAN2",
                                 "lblDatosIBAN3", "lblDatosIBAN4", "lblDatosIBAN5", "lblSep1",
                                 "lblSep2",       "lblSep3",       "lblSep4",       "lblSep5"};
// Indexed 0 to 4 by RellenaDatosIBAN, in step with DatosIBAN::grupos.
const char *const kGruposIBAN[] = {"lblDatosIBAN1", "lblDatosIBAN2", "lblDatosIBAN3", "lblDatosIBAN4",
                                   "lblDatosIBAN5"};
// Cleared by LimpiaPantalla on every screen from 1 to 7. Each clear raises the box's change
// handler, which counts as the user's edit unless mblnCargando is set.
const char *const kBeneficiario[] = {"txtCodBen",    "txtNombre",   "txtPlaza", "txtCP",            "txtProvincia",
                                     "txtLocalidad", "txtTelefono", "txtEmail", "txtIdentificacion"};

// Design heights of the account frame with and without the IBAN display, and the SWIFT
// row's design tops.
constexpr int kAltoConIBAN = 2685, kAltoSinIBAN = 2485;
// Used to put the SWIFT row back below the IBAN display. The one-box layout moves it up into the
// display's place.
constexpr int kTopEtiquetaSwift = 1965, kTopCajaSwift = 2205, kTopBotonSwift = 2235;

} // namespace

// ReglasCampos::TipoCuenta picks the type from the country text and the screen, consulting the
// country table and the controller's account type through the two callbacks.
void FrmMantenimientoOrdenes::ConfiguraPantallaCuenta()
{
    const int tipo = ReglasCampos::TipoCuenta(
        TextoCaja("txtCodPais"), mintPantalla, [](const QString &c) { return CPaisesDb().blnExistePais(c); },
        [](const QString &c) { return int(CBeneficiariosCtrl().ObtenerTipoCuenta(c)); });
    // Any other answer leaves the section, its captions and lblTipoCuenta exactly as they stand.
    if (tipo < 1 || tipo > 3)
        return;
    // Only kinds 4 and 6 switch the tab stops, and only they resize the frame in the one-box
    // layout.
    const bool cuatroSeis = mintPantalla == 4 || mintPantalla == 6;

    // The national parts: captions, boxes, entity picker and the IBAN display.
    const auto nacional = [this] {
        Etiqueta("lblEntidad")->setText(QStringLiteral("Entidad"));
        Ajustar(C("lblEntidad"));
        C("lblEntidad")->setVisible(true);
        for (const char *n : kRotulosNacionales)
            C(n)->setVisible(true);
        for (const char *n : kCajasNacionales)
            C(n)->setVisible(true);
        C("cmdSelEntidad")->setVisible(true);
        // txtEntidad's change handler shows the office picker again only when the entity is
        // "0999".
        C("cmdSelOficina")->setVisible(false);
        C("txtDescCuenta")->setVisible(false);
        for (const char *n : kFilaIBAN)
            C(n)->setVisible(true);
    };

    if (tipo == 1) {
        // Screen 1 skips CambiaTipoCuenta, so nothing is emptied and lblTipoCuenta is not
        // rewritten. It also presets optNo.
        if (mintPantalla == 1) {
            // The screen is national from its layout: nothing else changes.
            nacional();
            C("fraOrdenAbonoDirecto")->setVisible(true);
            FijarOpcion("optNo", true);
            return;
        }
        // Runs first so that what no longer fits is emptied, and the new type is stored, before
        // the national boxes show.
        CambiaTipoCuenta(QStringLiteral("NACIONAL"));
        if (cuatroSeis)
            TabuladoresCuenta(true);
        nacional();
        // Restores the design tops in case an earlier one-box layout moved the row up.
        C("lblDirSwift")->move(C("lblDirSwift")->x(), Px(kTopEtiquetaSwift));
        C("txtDirSwift")->move(C("txtDirSwift")->x(), Px(kTopCajaSwift));
        C("cmdDirSwift")->move(C("cmdDirSwift")->x(), Px(kTopBotonSwift));
        C("fraOrdenAbonoDirecto")->setVisible(false);
        // nacional() has just shown lblIBAN, so AltoMarcoCuenta gives the taller height: 2685
        // twips.
        C("fraBancoBeneficiario")->resize(C("fraBancoBeneficiario")->width(), AltoMarcoCuenta());
        return;
    }

    // One account box over the national ones: an EU IBAN, or any other account.
    CambiaTipoCuenta(ReglasCampos::TextoTipo(tipo));
    if (cuatroSeis)
        TabuladoresCuenta(false);
    QWidget *entidad = C("txtEntidad");
    // The single account box takes txtEntidad's place and height, 3735 twips wide.
    C("txtDescCuenta")->setGeometry(entidad->x(), entidad->y(), Px(3735), entidad->height());
    Etiqueta("lblEntidad")->setText(tipo == 2 ? QStringLiteral("IBAN") : QStringLiteral("Cuenta"));
    Ajustar(C("lblEntidad"));
    C("lblEntidad")->setVisible(true);
    for (const char *n : kRotulosNacionales)
        C(n)->setVisible(false);
    C("txtDescCuenta")->setVisible(true);
    for (const char *n : kFilaIBAN)
        C(n)->setVisible(false);
    QWidget *etiqueta = C("lblDirSwift"), *caja = C("txtDirSwift"), *boton = C("cmdDirSwift");
    for (QWidget *w : {etiqueta, caja, boton})
        w->setVisible(true);
    // The SWIFT row takes the IBAN display's place.
    etiqueta->move(etiqueta->x(), C("lblIBANEtq")->y());
    // The box sits 90 twips below the caption's bottom, and the button 10 twips below the box's
    // top. For example, with the caption at top y and height h, the box goes to y + h + Px(90).
    caja->move(caja->x(), etiqueta->y() + etiqueta->height() + Px(90));
    boton->move(boton->x(), caja->y() + Px(10));
    C("fraOrdenAbonoDirecto")->setVisible(false);
    if (cuatroSeis)
        C("fraBancoBeneficiario")->resize(C("fraBancoBeneficiario")->width(), AltoMarcoCuenta());
}

int FrmMantenimientoOrdenes::AltoMarcoCuenta() const
{
    // isVisibleTo rather than isVisible, so the answer also holds during the load, before the
    // window shows.
    return Px(C("lblIBAN")->isVisibleTo(this) ? kAltoConIBAN : kAltoSinIBAN);
}

// The national boxes are reached with Tab only while they are the account's boxes; their
// tab positions 12 to 17, and txtDescCuenta's 18, are those of the screen's own order.
void FrmMantenimientoOrdenes::TabuladoresCuenta(bool nacional)
{
    for (const char *n : kTabuladoresNacionales)
        C(n)->setFocusPolicy(nacional ? Qt::StrongFocus : Qt::ClickFocus);
}

void FrmMantenimientoOrdenes::RellenaDatosIBAN()
{
    // The callback trims the country, takes its first two characters and asks the controller
    // whether that country's account type is national. CalcularDatosIBAN decides whether to call
    // it.
    const ReglasCampos::DatosIBAN d = ReglasCampos::CalcularDatosIBAN(
        TextoCaja("txtEntidad"), TextoCaja("txtOficina"), TextoCaja("txtDC"), TextoCaja("txtCuenta"),
        TextoCaja("txtDescCuenta"), [this] {
            const QString pais = NumeroLocale::RecortarEspacios(TextoCaja("txtCodPais")).left(2);
            return CBeneficiariosCtrl().ObtenerTipoCuenta(pais) == TipoCuenta::Nacional;
        });
    Etiqueta("lblIBAN")->setText(d.iban);
    for (int i = 0; i < 5; ++i)
        Etiqueta(kGruposIBAN[i])->setText(d.grupos[size_t(i)]);
}

void FrmMantenimientoOrdenes::CambiaTipoCuenta(const QString &strTipo)
{
    try {
        // The decision compares the type last stored in lblTipoCuenta with the new one, and also
        // weighs the current account text and country.
        const ReglasCampos::CambioTipo cambio = ReglasCampos::DecidirCambioTipo(
            Etiqueta("lblTipoCuenta")->text(), strTipo, TextoCaja("txtDescCuenta"), TextoCaja("txtCodPais"));
        // Emptying leaves both optSi and optNo off, a group with no option chosen.
        if (cambio.vaciar) {
            for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta", "txtDirSwift", "txtDescCuenta"})
                Caja(n)->clear();
            Etiqueta("lblIBAN")->clear();
            for (const char *n : kGruposIBAN)
                Etiqueta(n)->clear();
            FijarOpcion("optSi", false);
            FijarOpcion("optNo", false);
        }
        // An EU IBAN begins with its country's code.
        if (cambio.prerrellenar)
            Caja("txtDescCuenta")->setText(TextoCaja("txtCodPais"));
        // Stored only after the decision, so the next call compares against this type.
        Etiqueta("lblTipoCuenta")->setText(strTipo);
        C("txtCodPais")->setEnabled(true);
        C("cmdSelPais")->setEnabled(true);
    } catch (const std::exception &e) {
        // A failure is shown, and the caller's layout still goes on.
        VentanaBase::MostrarError(this, e);
    }
}

void FrmMantenimientoOrdenes::LimpiaPantalla(bool blnTodo)
{
    // The choice of beneficiary and account is forgotten.
    mblnMostrarSelBeneficiario = false;
    for (const char *n : {"lblCifBeneficiario", "lblNumeroCuentaSel", "lblCuenta"})
        Etiqueta(n)->clear();
    Etiqueta("lblCodBen")->setText(QStringLiteral("0"));
    // Screens outside 1 to 7 only forget the choice; their boxes are kept.
    if (mintPantalla < 1 || mintPantalla > 7)
        return;

    const auto vaciar = [this](std::initializer_list<const char *> cajas) {
        for (const char *n : cajas)
            Caja(n)->clear();
    };
    for (const char *n : kBeneficiario)
        Caja(n)->clear();
    // Screen 1 also resets its national account and presets optNo, as ConfiguraPantallaCuenta does
    // for it.
    if (mintPantalla == 1) {
        vaciar({"txtEntidad", "txtOficina", "txtDC", "txtCuenta"});
        FijarOpcion("optSi", false);
        FijarOpcion("optNo", true);
    }
    vaciar({"txtCodPaisBenef"});
    // Clearing txtCodPais raises its change handler, which runs ConfiguraPantallaCuenta again with
    // an empty country.
    if (mintPantalla == 4 || mintPantalla == 6)
        vaciar({"txtCodPais", "txtDescCuenta", "txtDirSwift"});
    if (!blnTodo)
        return;

    // Both pickers take the same day.
    const QDate hoy = Reloj::Hoy();
    // Screen 1 keeps its payment date, and only screen 3 resets the invoice due date.
    if (mintPantalla != 1)
        static_cast<QDateEdit *>(C("dtpFechaPago"))->setDate(hoy);
    if (mintPantalla == 3)
        static_cast<QDateEdit *>(C("dtpFechaVtoFactura"))->setDate(hoy);
    vaciar({"txtImporte", "txtReferencia12", "txtReferencia16"});
    static_cast<QTextEdit *>(C("txtObservaciones"))->clear();
    if (mintPantalla == 1) {
        FijarOpcion("optOrdenante", true);
    } else if (mintPantalla >= 4) {
        if (mintPantalla == 6 || mintPantalla == 7) {
            FijarOpcion("optMercancias", false);
            FijarOpcion("optNoMercancias", true);
            vaciar({"txtCodEstadistico", "txtPaisIE"});
            static_cast<QTextEdit *>(C("txtConceptoIE"))->clear();
        }
        FijarOpcion("optComxOrdeBene", true);
    }
}
