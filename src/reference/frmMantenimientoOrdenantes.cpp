// frmMantenimientoOrdenantes: the load, the two lists, the edit modes, the button rules,
// the pick lists and the IBAN display.
#include "reference/frmMantenimientoOrdenantes.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/FrmBusquedas.h"
#include "users/CUsuariosCtrl.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Tag value that puts cmdAltaOrdenante or cmdAltaCuentas in new-record mode; any other Tag,
// including the empty one FijarTag sets to leave the mode, means editing what is stored. The
// actions file compares against its own constant with the same text, so both must stay equal.
const QString kAlta = QStringLiteral("Alta");

} // namespace

// A failure loading the window's texts is shown and the load goes on. The grids get their
// selection colours before the first load fills them, and GestionaBotones(-2) runs after
// InicializarFormulario so it sees the loaded rows.
void frmMantenimientoOrdenantes::Cargar()
{
    try {
        Globals::CargarTextosFormulario(this);
    } catch (const std::exception &e) {
        MostrarError(e);
    }
    Globals::CentrarFormulario(this);
    const QPalette p = palette();
    for (vaSpread *grid : {sprOrdenantes, sprCuenta})
        grid->SetColoresSeleccion(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
    InicializarFormulario();
    GestionaBotones(-2);
    AjustarNombre();
}

// Worked example: if AnchoRestante({1}) returns 200 the width is 3000 twips; if it returns 80 the
// product 1200 is below the floor and 1650 is used.
void frmMantenimientoOrdenantes::AjustarNombre()
{
    // The key's header is long and a sort adds its mark; a name longer than the rest of the
    // list is read whole in its tooltip.
    sprOrdenantes->SetColWidthTwips(2, qMax(1650, sprOrdenantes->AnchoRestante({1}) * 15));
}

void frmMantenimientoOrdenantes::InicializarFormulario()
{
    try {
        // Both filters start on the associated choice, matching the true, true passed to
        // CargarOrdenantes below.
        OptOrdAsoc->setChecked(true);
        OptCUeAsoc->setChecked(true);
        lblUsuario->setText(CUsuariosCtrl().strGetNombre(Globals::g.glngIdUsuario));
        CargarOrdenantes(true, true);
        // An empty list opens straight in new-party mode; true leaves the focus alone while the
        // window is still loading.
        if (sprOrdenantes->MaxRows() == 0)
            PrepararAltaOrdenante(true);
        // Cleared last so the window starts with nothing marked to save; mblnHayCambios, which
        // closeEvent reads, is not touched here.
        mblnHayCambioCuenta = false;
        mblnHayCambioOrdenante = false;
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void frmMantenimientoOrdenantes::MostrarError(const std::exception &e)
{
    // Errors no handler trapped show their number and description under the window's own title.
    VentanaBase::MostrarError(this, e,
                              {.detalle = VentanaBase::FormaError::Detalle::NumeroYDescripcion,
                               .tituloDe = VentanaBase::FormaError::TituloDe::Ventana});
}

// A list or a row that could not be loaded.
void frmMantenimientoOrdenantes::ErrorCarga(const std::exception &e)
{
    // Load failures show text 10622 as header, a critical icon and text 10621 as title.
    VentanaBase::MostrarError(this, e, {.cabecera = 10622, .icono = Dlg::Icono::Critico, .titulo = 10621});
}

// ---------------------------------------------------------------- lists

void frmMantenimientoOrdenantes::CargarOrdenantes(bool blnAsociados, bool blnCuentasAsociadas)
{
    try {
        COrdenantesCtrl ctrl;
        // The fields and the account list are emptied first, so an empty party list or a failure
        // leaves nothing of the previously shown party.
        ctrl.LimpiarDatos(this);
        sprCuenta->SetMaxRows(0);
        ctrl.LoadSpreadOrdenantesUsuario(sprOrdenantes, blnAsociados);
        if (sprOrdenantes->MaxRows() > 0) {
            // After sorting on column 1, row 1 is the party whose accounts and fields are loaded
            // below.
            Globals::OrdenarSpread(sprOrdenantes, 1, true);
            // The fields show row 1, so it is the row the buttons act on.
            ActivarFila(sprOrdenantes, 1);
            const QString clave = sprOrdenantes->GetText(1, 1);
            ctrl.LoadsprCuentas(sprCuenta, clave, blnCuentasAsociadas);
            ctrl.LoadDatosOrdenante(this, clave);
            // A party with no accounts hides the account panel; otherwise sprCuenta_Click(0, 1),
            // column 0 and row 1, loads the first account and shows the panel.
            if (sprCuenta->MaxRows() == 0) {
                FraContrato->setVisible(false);
            } else {
                FraContrato->setVisible(true);
                sprCuenta_Click(0, 1);
            }
        }
        // Runs even for an empty list, where it leaves only cmdAltaOrdenante enabled.
        GestionaBotones(-2);
    } catch (const std::exception &e) {
        ErrorCarga(e);
    }
}

void frmMantenimientoOrdenantes::CargarCuentas(bool blnAsociadas)
{
    try {
        COrdenantesCtrl ctrl;
        // The key comes from the active party row; accounts are only loaded when the party list
        // has rows.
        const QString clave = sprOrdenantes->GetText(1, sprOrdenantes->ActiveRow());
        sprCuenta->SetMaxRows(0);
        if (sprOrdenantes->MaxRows() > 0)
            ctrl.LoadsprCuentas(sprCuenta, clave, blnAsociadas);
        const bool hayCuentas = sprCuenta->MaxRows() > 0;
        if (hayCuentas) {
            FraContrato->setVisible(true);
            // In new-party mode no stored account is loaded into the fields.
            if (Tag(cmdAltaOrdenante) != kAlta) {
                cmdBajaCuentas->setEnabled(true);
                ctrl.Load_datos_Cuenta(sprCuenta->GetText(2, 1), clave, this);
                ActivarFila(sprCuenta, 1);
            }
        } else {
            cmdBajaCuentas->setEnabled(false);
            // In new-party mode the panel stays visible even with no accounts, so the first
            // account can be typed.
            if (Tag(cmdAltaOrdenante) != kAlta)
                FraContrato->setVisible(false);
        }
        for (QPushButton *b : {cmdAsociar, cmdDesasociar, cmdAsocTodos, cmdDesasocTodos})
            b->setEnabled(hayCuentas);
    } catch (const std::exception &e) {
        ErrorCarga(e);
    }
}

void frmMantenimientoOrdenantes::sprOrdenantes_Click(int Col, int Row)
{
    try {
        // Row 0 is the header: the else branch sorts instead of loading.
        if (Row != 0) {
            // The panel stays hidden until the clicked party's accounts are loaded, and is shown
            // again only if it has at least one.
            FraContrato->setVisible(false);
            if (sprOrdenantes->MaxRows() > 0) {
                // The row shown is the row the buttons act on.
                if (Row > 0 && Row <= sprOrdenantes->MaxRows() && sprOrdenantes->ActiveRow() != Row)
                    ActivarFila(sprOrdenantes, Row);
                COrdenantesCtrl ctrl;
                const QString clave = sprOrdenantes->GetText(1, Row);
                ctrl.LimpiarDatos(this);
                sprCuenta->SetMaxRows(0);
                ctrl.LoadsprCuentas(sprCuenta, clave, OptCUeAsoc->isChecked());
                ctrl.LoadDatosOrdenante(this, clave);
                if (sprCuenta->MaxRows() > 0) {
                    ctrl.Load_datos_Cuenta(sprCuenta->GetText(2, 1), clave, this);
                    ActivarFila(sprCuenta, 1);
                    FraContrato->setVisible(true);
                }
            }
            // The clicked row, not -2, is passed so the rules use that party.
            GestionaBotones(Row);
        } else {
            // Sorting reorders the rows, so the name width is refitted, the colours reset and row
            // 1 reloaded as if clicked.
            Globals::OrdenarSpread(sprOrdenantes, Col, false);
            AjustarNombre();
            sprOrdenantes->SetColores(Qt::white, Qt::black);
            if (sprOrdenantes->MaxRows() > 0) {
                txtIdOrdenante->clear();
                sprOrdenantes_Click(1, 1);
                ActivarFila(sprOrdenantes, 1);
            }
            sprOrdenantes->setFocus();
        }
        // A stored party's key is never edited.
        txtIdOrdenante->setReadOnly(true);
    } catch (const std::exception &e) {
        ErrorCarga(e);
    }
}

void frmMantenimientoOrdenantes::sprCuenta_Click(int Col, int Row)
{
    try {
        // Negative rows are ignored.
        if (Row < 0)
            return;
        if (Row == 0) {
            // Header click: sort on that column, then load row 1; with no rows the recursive call
            // still shows the panel and refreshes the buttons.
            Globals::OrdenarSpread(sprCuenta, Col, false);
            sprCuenta->SetColores(Qt::white, Qt::black);
            sprCuenta_Click(1, 1);
            return;
        }
        FraContrato->setVisible(true);
        if (sprCuenta->MaxRows() > 0) {
            // The number fields are emptied before loading so a failed load leaves none of the
            // previous account.
            for (QLineEdit *c : {txtCuenta, txtDC, txtEntidad, txtOficina})
                c->clear();
            const QString idCuenta = sprCuenta->GetText(2, Row);
            const int activa = sprOrdenantes->ActiveRow();
            // The fields show a new party being entered: the selected one comes back first.
            if (sprOrdenantes->GetText(1, activa).trimmed() != txtIdOrdenante->text().trimmed())
                sprOrdenantes_Click(1, activa);
            // Uses the key in the field, which the reload above has made the selected party's.
            COrdenantesCtrl().Load_datos_Cuenta(idCuenta, txtIdOrdenante->text(), this);
            // Deleting and saving read the active row: it is the account shown.
            if (Row <= sprCuenta->MaxRows())
                ActivarFila(sprCuenta, Row);
        }
        GestionaBotones(-2);
    } catch (const std::exception &e) {
        ErrorCarga(e);
    }
}

// Only the four navigation keys count; the grid's active row is then reloaded as if clicked, so
// the fields show it. Rows at or below 0 are skipped so the header is never sorted from here.
void frmMantenimientoOrdenantes::TeclaRejilla(vaSpread *grid, int tecla)
{
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down && tecla != Qt::Key_PageUp && tecla != Qt::Key_PageDown)
        return;
    if (grid->ActiveRow() <= 0)
        return;
    if (grid == sprOrdenantes)
        sprOrdenantes_Click(grid->ActiveCol(), grid->ActiveRow());
    else
        sprCuenta_Click(grid->ActiveCol(), grid->ActiveRow());
}

void frmMantenimientoOrdenantes::ActivarFila(vaSpread *grid, int fila)
{
    // Rows outside 1..MaxRows are ignored, so row 0 and an empty grid leave the grid unchanged.
    if (fila < 1 || fila > grid->MaxRows())
        return;
    grid->SetActiveCell(1, fila);
    grid->SetSelection(-1, fila, -1, fila);
}

// ---------------------------------------------------------------- button rules and modes

void frmMantenimientoOrdenantes::GestionaBotones(int lngFila)
{
    try {
        // The imported frame is disabled on every call.
        fraImportado->setEnabled(false);
        // -2 stands for the party list's active row.
        if (lngFila == -2)
            lngFila = sprOrdenantes->ActiveRow();
        // Empty list: only a new party can be started.
        if (sprOrdenantes->MaxRows() == 0) {
            cmdAltaOrdenante->setEnabled(true);
            for (QPushButton *b : {cmdAceptar, cmdBajaOrdenante, cmdBajaCuentas, cmdAltaCuentas, cmdAsociar,
                                   cmdDesasociar, cmdAsocTodos, cmdDesasocTodos})
                b->setEnabled(false);
            return;
        }
        // The empty list disabled the accounts' Alta; with an ordering party in the list it
        // is available again, as it is from the start when the list has rows.
        cmdAltaCuentas->setEnabled(true);
        QString cuenta;
        if (sprCuenta->MaxRows() > 0)
            cuenta = COrdenantesCtrl::UnirCuenta(sprCuenta->GetText(1, sprCuenta->ActiveRow()));
        const QString clave = sprOrdenantes->GetText(1, lngFila).trimmed();
        // Any key in the field clears the new-party Tag, and any bank code clears the new-account
        // Tag.
        if (!txtIdOrdenante->text().isEmpty())
            FijarTag(cmdAltaOrdenante, QString());
        const bool hayEntidad = !txtEntidad->text().isEmpty();
        if (hayEntidad)
            FijarTag(cmdAltaCuentas, QString());
        for (QPushButton *b : {cmdAsociar, cmdDesasociar, cmdAsocTodos, cmdDesasocTodos})
            b->setEnabled(hayEntidad);
        // Aceptar first follows the two change flags; the rules below may turn it on regardless.
        cmdAceptar->setEnabled(mblnHayCambioOrdenante || mblnHayCambioCuenta);

        // Only when the fields show that row, or nothing.
        if (sprOrdenantes->GetText(1, lngFila) != txtIdOrdenante->text() && !txtIdOrdenante->text().isEmpty())
            return;
        // An imported party keeps its key, name and account number as imported.
        const bool importado = COrdenantesCtrl().blnImportado(cuenta, clave);
        Bloquear({txtNombre, txtEntidad, txtCuenta, txtOficina, txtDC}, importado);
        // A stored party's key stays locked whatever row of its accounts is clicked.
        txtIdOrdenante->setReadOnly(importado || !txtIdOrdenante->text().isEmpty());
        // An empty key means a party being entered: nothing to delete yet and Aceptar on. A stored
        // party can be deleted, its accounts only while the account panel is visible, and an
        // imported one keeps the Aceptar state set from the flags.
        if (txtIdOrdenante->text().isEmpty()) {
            cmdBajaCuentas->setEnabled(false);
            cmdBajaOrdenante->setEnabled(false);
            cmdAceptar->setEnabled(true);
        } else {
            cmdBajaOrdenante->setEnabled(true);
            cmdBajaCuentas->setEnabled(FraContrato->isVisibleTo(this));
            if (!importado)
                cmdAceptar->setEnabled(true);
        }
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void frmMantenimientoOrdenantes::cmdAltaOrdenante_Click()
{
    try {
        PrepararAltaOrdenante(false);
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

// A new party is entered together with its first account: both panels open.
void frmMantenimientoOrdenantes::PrepararAltaOrdenante(bool vntCargando)
{
    // New-party mode on and new-account mode off, so Aceptar goes to AceptarOrdenante, which saves
    // the party with its account.
    FijarTag(cmdAltaOrdenante, kAlta);
    FijarTag(cmdAltaCuentas, QString());
    fradatosOrd->setEnabled(true);
    FraContrato->setEnabled(true);
    cmdAceptar->setEnabled(true);
    VaciarFormulario();
    // With the key empty this disables both deletes; if the selected row's party is imported it
    // also locks fields, which the next line unlocks.
    GestionaBotones(-2);
    Bloquear({txtIdOrdenante, txtNombre, txtEntidad, txtOficina, txtDC, txtCuenta, txtalias}, false);
    if (!vntCargando)
        txtIdOrdenante->setFocus();
    // Same default that blnGrabarOrdenante applies to an empty suffix.
    TxtSufijo->setText(QStringLiteral("000"));
    // Emptying the fields is not typing, so neither group is marked changed.
    mblnHayCambioCuenta = false;
    mblnHayCambioOrdenante = false;
}

void frmMantenimientoOrdenantes::VaciarFormulario()
{
    try {
        // The key becomes editable for a new party; the controller empties the fields and the
        // account panel is enabled and shown.
        txtIdOrdenante->setReadOnly(false);
        COrdenantesCtrl().LimpiarDatos(this);
        FraContrato->setEnabled(true);
        FraContrato->setVisible(true);
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void frmMantenimientoOrdenantes::AltaCuentas()
{
    // Shown even when the check below returns early.
    FraContrato->setVisible(true);
    // The key must be non-empty and equal, after trimming, to the active party row's key; a party
    // still being entered gets no second account here.
    const QString clave = txtIdOrdenante->text().trimmed();
    // Only for the stored party selected in the list.
    if (clave.isEmpty() || clave != sprOrdenantes->GetText(1, sprOrdenantes->ActiveRow()).trimmed())
        return;
    // New-account mode: Aceptar now goes to AceptarCuenta.
    FijarTag(cmdAltaCuentas, kAlta);
    cmdBajaCuentas->setEnabled(false);
    for (QLineEdit *c : {txtCuenta, txtDC, txtEntidad, txtOficina, txtalias, txtDescCta})
        c->clear();
    FraContrato->setEnabled(true);
    Bloquear({txtCuenta, txtDC, txtEntidad, txtOficina, txtalias, txtDescCta}, false);
    if (FraContrato->isEnabled())
        txtEntidad->setFocus();
    cmdAceptar->setEnabled(true);
    // Clearing the account fields does not count as a change of the account.
    mblnHayCambioCuenta = false;
}

void frmMantenimientoOrdenantes::GestionaBotonesEdicionOrd()
{
    // mblnHayCambios makes closeEvent ask before closing. Neither mark is cleared here; the saves
    // and loads clear them.
    mblnHayCambioOrdenante = true;
    mblnHayCambios = true;
    cmdAceptar->setEnabled(true);
}

void frmMantenimientoOrdenantes::GestionaBotonesEdicionCtas()
{
    mblnHayCambioCuenta = true;
    mblnHayCambios = true;
    cmdAceptar->setEnabled(true);
}

void frmMantenimientoOrdenantes::Marcar(Grupo grupo)
{
    // The group comes from the field's ReglaCampo.
    if (grupo == Grupo::Ordenante)
        GestionaBotonesEdicionOrd();
    else
        GestionaBotonesEdicionCtas();
}

void frmMantenimientoOrdenantes::Bloquear(std::initializer_list<QLineEdit *> cajas, bool bloqueadas)
{
    // Read-only, not disabled: the text stays visible and selectable.
    for (QLineEdit *c : cajas)
        c->setReadOnly(bloqueadas);
}

// The mode mark is the dynamic property "Tag"; an unset property reads as an empty string, the
// same as a cleared one.
QString frmMantenimientoOrdenantes::Tag(const QWidget *w) const { return w->property("Tag").toString(); }

void frmMantenimientoOrdenantes::FijarTag(QWidget *w, const QString &tag) { w->setProperty("Tag", tag); }

// ---------------------------------------------------------------- pick lists and IBAN

void frmMantenimientoOrdenantes::Elegir(int ibusqueda, QLineEdit *caja)
{
    try {
        // Guards both windows across the modal exec, during which the application may unload
        // either.
        QPointer<frmMantenimientoOrdenantes> yo(this);
        QPointer<FrmBusquedas> lista = Ventanas::Obtener<FrmBusquedas>();
        lista->FijarBusqueda(ibusqueda);
        lista->exec();
        // The application may have closed while the list was open.
        if (!yo || !lista)
            return;
        // An empty value means the list was closed without accepting; the field keeps its text.
        if (!lista->strValorSel().isEmpty())
            caja->setText(lista->strValorSel());
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void frmMantenimientoOrdenantes::MostrarIBAN()
{
    const QString entidad = txtEntidad->text().trimmed(), oficina = txtOficina->text().trimmed(),
                  dc = txtDC->text().trimmed(), numero = txtCuenta->text().trimmed();
    // The IBAN needs exactly 4 + 4 + 2 + 10 trimmed characters: "1234", "5678", "12", "0123456789"
    // give a 20-character account passed to strIBAN with -1; any other length clears the label.
    const bool completa = entidad.size() == 4 && oficina.size() == 4 && dc.size() == 2 && numero.size() == 10;
    lblIBAN->setText(completa ? Globals::strIBAN(entidad + oficina + dc + numero, -1) : QString());
    // The five boxes show the untrimmed text in groups: with DC "12" and number "0123456789" they
    // read the bank, the office, "1201", "2345" and "6789"; an empty number leaves the last two
    // empty.
    lblDatosIBAN[0]->setText(txtEntidad->text());
    lblDatosIBAN[1]->setText(txtOficina->text());
    const QString cuenta = txtCuenta->text();
    lblDatosIBAN[2]->setText(txtDC->text() + cuenta.left(2));
    lblDatosIBAN[3]->setText(cuenta.isEmpty() ? QString() : cuenta.mid(2, 4));
    lblDatosIBAN[4]->setText(cuenta.isEmpty() ? QString() : cuenta.mid(6, 4));
}
