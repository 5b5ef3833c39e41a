// FrmMtoBeneficiarios: the load, the two lists and their selections, the Alta buttons,
// the button rules, search, the pick lists, the help and SWIFT-directory buttons and
// closing.
#include "beneficiaries/FrmMtoBeneficiarios.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "beneficiaries/FrmMtoBeneficiariosReglas.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/Red.h"
#include "platform/Shell.h"
#include "platform/vaSpread.h"
#include "reference/CPaisesDb.h"
#include "reference/FrmBusquedas.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace R = ReglasBeneficiarios;
using Globals::g;

namespace {

// Options set off by code, together (they are exclusive when the user clicks them).
void Desmarcar(std::initializer_list<QRadioButton *> opciones)
{
    // Auto-exclusivity is switched off around setChecked(false) because Qt will not uncheck an
    // auto-exclusive button that is the checked one in its group. Switching it back on keeps the
    // options exclusive for the user's later clicks.
    for (QRadioButton *o : opciones) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

} // namespace

// Shows the window modally through the window registry and unloads it afterwards.
void FrmMtoBeneficiarios::Mostrar()
{
    // The QPointer becomes null if the window is destroyed during exec. The check after exec
    // depends on that, so the registry's entry is only unloaded while this same window still
    // exists.
    QPointer<FrmMtoBeneficiarios> w = Ventanas::Obtener<FrmMtoBeneficiarios>();
    w->exec();
    // Closing unloads the window; the application may have unloaded it already.
    if (w && Ventanas::Buscar(staticMetaObject.className()) == w)
        Ventanas::Descargar<FrmMtoBeneficiarios>();
}

void FrmMtoBeneficiarios::MostrarFallo(const std::exception &e) { VentanaBase::MostrarError(this, e); }

// When a control is disabled, focus is dropped first if it sits on that control or on any widget
// inside it, such as a field in a frame. This keeps keyboard focus from staying on a disabled
// widget.
void FrmMtoBeneficiarios::Habilitar(QWidget *control, bool habilitado)
{
    if (!habilitado) {
        QWidget *foco = control->window()->focusWidget();
        if (foco && (foco == control || control->isAncestorOf(foco)))
            foco->clearFocus();
    }
    control->setEnabled(habilitado);
}

// Nothing is cached: each call builds a CPaisesDb and asks it for the count again. Every button
// update therefore reflects the country table at that moment.
bool FrmMtoBeneficiarios::HayPaises() const { return CPaisesDb().lngCount_Paises() > 0; }

// ---------------------------------------------------------------- load

void FrmMtoBeneficiarios::Cargar()
{
    // Whatever fails, the window opens with what was loaded until then.
    Atrapar([this] {
        Globals::CargarTextosFormulario(this);
        Globals::CentrarFormulario(this);
        // Search starts at column 1, row 1. Buscar continues from these globals, and
        // sprBeneficiarios_Click later moves them to the row after the one clicked.
        g.gintColumnaBusqueda = 1;
        g.gintFilaBusqueda = 1;

        // Every state flag starts false: no fill in progress, no Alta open and no edit pending.
        mblnCargandoDatos = mblnCargandoCuenta = false;
        mblnAltaBeneficiario = mblnAltaCuenta = false;
        mblnAltaBeneficiarioAbierta = mblnAltaCuentaAbierta = false;
        mblnCambioBeneficiario = mblnCambioCuenta = false;
        Habilitar(cmdAceptar, false);
        const QPalette p = palette();
        // Both grids start empty and take their selection colours from the window's palette.
        for (vaSpread *grid : {sprBeneficiarios, sprCuentas}) {
            grid->SetMaxRows(0);
            grid->SetColoresSeleccion(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
        }
        // Both panels stay off until a beneficiary row is clicked.
        Habilitar(fraBeneficiario, false);
        Habilitar(fraCuenta, false);

        ConfiguraPantallaCuenta();
        CargaBeneficiarios();
        // The list is sorted on column 1 before row 1 is clicked, so the beneficiary shown first
        // is the first in that order.
        Globals::OrdenarSpread(sprBeneficiarios, 1, true);
        if (sprBeneficiarios->MaxRows() > 0 && blnHayFilas(sprBeneficiarios))
            sprBeneficiarios_Click(1, 1);

        // With no country stored, the notice is shown and the account panel, list and both account
        // buttons are turned off.
        if (!HayPaises()) {
            Dlg::MsgBox(R::AvisoSinPaises(), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(10675),
                        this);
            for (QWidget *w : std::initializer_list<QWidget *>{fraCuenta, sprCuentas, cmdAltaCuenta, cmdBajaCuenta})
                Habilitar(w, false);
        } else {
            for (QWidget *w : std::initializer_list<QWidget *>{fraCuenta, sprCuentas, cmdAltaCuenta, cmdBajaCuenta})
                Habilitar(w, true);
            GestionaBotones(true);
            // The account panel is on only when the selected beneficiary has accounts. The line
            // before sets the four Alta and Baja buttons from the rules.
            Habilitar(fraCuenta, sprCuentas->MaxRows() > 0);
        }
    });
}

// Reloads the list and clears the search text. The search box and button are usable only when the
// list has rows.
void FrmMtoBeneficiarios::CargaBeneficiarios()
{
    Atrapar([this] {
        CBeneficiariosCtrl().GetBeneficiarios(sprBeneficiarios);
        txtBuscar->clear();
        const bool filas = sprBeneficiarios->MaxRows() > 0;
        Habilitar(txtBuscar, filas);
        Habilitar(CmdBuscar, filas);
    });
}

void FrmMtoBeneficiarios::RellenaBeneficiario()
{
    // While this flag is set, GestionaBotonesEdicionCtas does not turn Accept on, so the values
    // the filler writes do not count as the user's edit.
    mblnCargandoDatos = true;
    Atrapar([this] { CBeneficiariosCtrl().GetDatosBeneficiarioElegido(this); });
    // Cleared after a failed fill too, so that the user's later edits count.
    mblnCargandoDatos = false;
}

void FrmMtoBeneficiarios::RellenaCuenta()
{
    // While this flag is set, Opcion_Click ignores the option changes the filler makes.
    mblnCargandoCuenta = true;
    Atrapar([this] { CBeneficiariosCtrl().GetDatosCuentaElegida(this); });
    mblnCargandoCuenta = false;
}

bool FrmMtoBeneficiarios::blnHayFilas(const vaSpread *grid) const { return grid->MaxRows() > 0; }

// ---------------------------------------------------------------- selections

void FrmMtoBeneficiarios::Activar(vaSpread *grid, int col, int row)
{
    // Row 0 (the header) and rows past the end are ignored.
    if (row < 1 || row > grid->MaxRows())
        return;
    mMoviendoCursor = true;
    // A column below 1 becomes column 1; for example Activar(grid, 0, 3) activates cell (1, 3).
    // The active cell is only set when it differs.
    if (grid->ActiveRow() != row || grid->ActiveCol() != qMax(1, col))
        grid->SetActiveCell(qMax(1, col), row);
    grid->SetSelection(-1, row, -1, row);
    mMoviendoCursor = false;
}

// Any click ends an Alta in progress.
void FrmMtoBeneficiarios::sprBeneficiarios_Click(int Col, int Row)
{
    Atrapar([&] {
        mblnAltaBeneficiario = false;
        mblnAltaCuenta = false;
        // Row 0 is the header: a click there re-sorts on that column and then selects row 1, if
        // the list has rows.
        if (Row == 0) {
            Globals::OrdenarSpread(sprBeneficiarios, Col, false);
            if (sprBeneficiarios->MaxRows() > 0)
                sprBeneficiarios_Click(1, 1);
        } else {
            // The key of a stored beneficiary is not edited.
            txtCodBen->setReadOnly(true);
            LimpiarCampos();
            Habilitar(fraBeneficiario, true);
            // The row shown is the row the buttons act on.
            Activar(sprBeneficiarios, Col, Row);
            // Column 4 feeds lblCodBen, whose text keys the beneficiary fill and the account list.
            // Column 1 feeds lblCifBenef.
            lblCodBen->setText(sprBeneficiarios->GetText(4, Row));
            lblCifBenef->setText(sprBeneficiarios->GetText(1, Row));
            // If column 4 is empty, the beneficiary fields stay cleared, and the account list and
            // buttons are left as they were.
            if (!lblCodBen->text().isEmpty()) {
                RellenaBeneficiario();
                CBeneficiariosCtrl().GetCuentasBeneficiario(sprCuentas, lblCodBen->text(), false, true);
                // With no accounts, the account panel is reset to no type and no country and
                // turned off.
                if (sprCuentas->MaxRows() == 0) {
                    CambiaTipoCuenta(QString());
                    ConfiguraPantallaCuenta();
                    txtCodPais->clear();
                    Habilitar(fraCuenta, false);
                } else {
                    // Otherwise the first account is selected, and the account panel is on only
                    // when countries exist.
                    sprCuentas_Click(1, 1);
                    Habilitar(fraCuenta, HayPaises());
                }
                GestionaBotones(true);
            }
        }
        // The next search starts one row below the clicked row, in the clicked column. For
        // example, a click on column 2, row 5 makes the search resume at row 6, column 2.
        g.gintFilaBusqueda = Row + 1;
        g.gintColumnaBusqueda = Col;
    });
}

void FrmMtoBeneficiarios::sprCuentas_Click(int Col, int Row)
{
    Atrapar([&] {
        mblnAltaBeneficiario = false;
        mblnAltaCuenta = false;
        // With no beneficiaries there is no account to show.
        if (sprBeneficiarios->MaxRows() == 0)
            return;
        // The fields were cleared (an Alta): the selected beneficiary comes back first.
        if (lblCodBen->text().trimmed().isEmpty())
            sprBeneficiarios_Click(1, sprBeneficiarios->ActiveRow());
        QString id;
        if (sprCuentas->MaxRows() > 0) {
            if (Row > 0) {
                sprCuentas->SetRow(Row);
                Activar(sprCuentas, Col, Row);
            }
            // The id is read from column 2 of the grid's current row.
            id = sprCuentas->GetText(2, sprCuentas->Row());
        }
        // A header click sorts on that column and then selects account 1. That recursive call has
        // Row 1, so it does not recurse again.
        if (Row == 0) {
            Globals::OrdenarSpread(sprCuentas, Col, false);
            lblCuenta->clear();
            sprCuentas_Click(1, 1);
            return;
        }
        CambiaTipoCuenta(QString());
        Habilitar(fraBeneficiario, true);
        // The id is written before the fill and again at the end, so lblCuenta holds the selected
        // id whatever the calls in between left in it.
        lblCuenta->setText(id);
        // The country the filler writes lays the panel out, also when it is the country
        // the panel showed before.
        {
            // Clearing the country emits no signal, so no handler reacts to this clearing.
            const QSignalBlocker silencio(txtCodPais);
            txtCodPais->clear();
        }
        RellenaCuenta();
        // The panel shows the stored account again: no account edit is pending.
        mblnCambioCuenta = false;
        Habilitar(cmdAceptar, false);
        GestionaBotones(true);
        lblCuenta->setText(id);
    });
}

void FrmMtoBeneficiarios::sprBeneficiarios_GotFocus()
{
    Atrapar([this] {
        // The first focus after Alta is the click that leaves it: that click selects.
        if (mblnAltaBeneficiarioAbierta) {
            Habilitar(cmdAceptar, false);
            mblnAltaBeneficiarioAbierta = false;
            return;
        }
        // With an empty list, both panels are turned off.
        if (sprBeneficiarios->MaxRows() == 0) {
            Habilitar(fraBeneficiario, false);
            Habilitar(fraCuenta, false);
        } else {
            // Unsaved input is discarded: the active row is loaded again.
            sprBeneficiarios_Click(1, sprBeneficiarios->ActiveRow());
        }
        Habilitar(cmdAceptar, false);
        GestionaBotones(true);
    });
}

void FrmMtoBeneficiarios::sprCuentas_GotFocus()
{
    Atrapar([this] {
        // The active account row is captured before the beneficiary list may be reloaded. That
        // reload selects account 1, and capturing first lets the account the user focused be
        // selected again.
        const int activa = sprCuentas->MaxRows() > 0 ? sprCuentas->ActiveRow() : 0;
        // A pending beneficiary edit is discarded first, just as when the beneficiary list itself
        // gets focus.
        if (mblnCambioBeneficiario)
            sprBeneficiarios_GotFocus();
        if (mblnAltaCuentaAbierta) {
            Habilitar(cmdAceptar, false);
            // While the flag is set both account buttons stay off.
            GestionaBotones(true);
            mblnAltaCuentaAbierta = false;
            return;
        }
        // With no accounts, only the account panel is turned off; otherwise the captured row is
        // loaded again, discarding unsaved account input.
        if (sprCuentas->MaxRows() == 0)
            Habilitar(fraCuenta, false);
        else
            sprCuentas_Click(1, activa);
        Habilitar(cmdAceptar, false);
        GestionaBotones(true);
    });
}

void FrmMtoBeneficiarios::sprBeneficiarios_KeyUp(int tecla)
{
    // Only the four navigation keys load the row the cursor moved to; every other key is ignored.
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down && tecla != Qt::Key_PageUp && tecla != Qt::Key_PageDown)
        return;
    // A hidden list, or one with no active row, loads nothing.
    if (sprBeneficiarios->MaxRows() > 0 && sprBeneficiarios->ActiveRow() != 0 && sprBeneficiarios->isVisible())
        sprBeneficiarios_Click(sprBeneficiarios->ActiveCol(), sprBeneficiarios->ActiveRow());
}

// ---------------------------------------------------------------- Alta and the buttons

void FrmMtoBeneficiarios::cmdAlta_Click()
{
    Atrapar([this] {
        // This flag makes the next focus on the beneficiary list end early, so the Alta input is
        // kept.
        mblnAltaBeneficiarioAbierta = true;
        // LimpiarCampos also clears both pending-edit flags.
        LimpiarCampos();
        // A new beneficiary has no account yet: the list must not show the last one's.
        sprCuentas->SetMaxRows(0);
        mblnAltaBeneficiario = true;
        mblnAltaCuenta = false;
        mblnCambioCuenta = false;
        // A new beneficiary's code can be typed, unlike a stored one's.
        txtCodBen->setReadOnly(false);
        GestionaBotones(false);
        Habilitar(cmdAceptar, true);
        Habilitar(fraBeneficiario, true);
        Habilitar(fraCuenta, HayPaises());
        // The list's active cell is locked while the Alta is open.
        sprBeneficiarios->SetLock(sprBeneficiarios->ActiveCol(), sprBeneficiarios->ActiveRow(), true);
        txtCodBen->setFocus();
    });
}

void FrmMtoBeneficiarios::cmdAltaCuenta_Click()
{
    Atrapar([this] {
        mblnAltaBeneficiario = false;
        // While this flag is set, both account buttons stay off, and the next focus on the account
        // list keeps the Alta input instead of reloading an account.
        mblnAltaCuentaAbierta = true;
        mblnAltaCuenta = true;
        GestionaBotones(false);
        Habilitar(cmdAceptar, true);
        CambiaTipoCuenta(QString());
        Habilitar(fraBeneficiario, true);
        Habilitar(fraCuenta, true);
        // The account panel is laid out for no country before the user picks one.
        ConfiguraPantallaCuenta();
        txtCodPais->clear();
        txtCodPais->setFocus();
        lblCuenta->clear();
    });
}

void FrmMtoBeneficiarios::GestionaBotones(bool blnHabilitar)
{
    // Countries are only counted when the buttons are being enabled.
    const bool paises = blnHabilitar && HayPaises();
    const R::BotonesAltaBaja b = R::GestionaBotones(blnHabilitar, paises, mblnAltaCuentaAbierta,
                                                    sprBeneficiarios->MaxRows(), sprCuentas->MaxRows());
    Habilitar(cmdAlta, b.alta);
    Habilitar(cmdBaja, b.baja);
    Habilitar(cmdAltaCuenta, b.altaCuenta);
    Habilitar(cmdBajaCuenta, b.bajaCuenta);
}

void FrmMtoBeneficiarios::GestionaBotonesEdicionProv()
{
    // Marks a beneficiary edit: Accept turns on, and the buttons are recomputed with false.
    mblnCambioBeneficiario = true;
    Habilitar(cmdAceptar, true);
    GestionaBotones(false);
}

void FrmMtoBeneficiarios::GestionaBotonesEdicionCtas()
{
    mblnCambioCuenta = true;
    // The account-edit flag is set even during a fill. sprCuentas_Click and LimpiarCampos clear it
    // afterwards, and only Accept is held back here.
    if (!mblnCargandoDatos)
        Habilitar(cmdAceptar, true);
    GestionaBotones(false);
}

void FrmMtoBeneficiarios::Opcion_Click()
{
    // Option changes made by an account fill are not edits.
    if (!mblnCargandoCuenta)
        Atrapar([this] { GestionaBotonesEdicionCtas(); });
}

bool FrmMtoBeneficiarios::blnDatos_vacios() const
{
    // The beneficiary's eight text fields, in this order, decide whether the window holds any
    // data.
    return R::DatosVacios({txtCodBen->text(), txtCP->text(), txtEmail->text(), txtLocalidad->text(),
                           txtNombre->text(), txtPlaza->text(), txtProvincia->text(), txtTelefono->text()});
}

void FrmMtoBeneficiarios::LimpiarCampos()
{
    Atrapar([this] {
        // The flag keeps the option changes below from turning Accept on.
        mblnCargandoDatos = true;
        for (QLineEdit *caja : mCajas)
            caja->clear();
        Desmarcar({optSi, optNo});
        lblCodBen->clear();
        lblCuenta->clear();
        lblIBAN->clear();
        for (QLabel *l : lblDatosIBAN)
            l->clear();
        // Like a click on the option: an account edit, which turns the Alta and Baja
        // buttons off until the caller turns them on again.
        optNo->setChecked(true);
        Habilitar(txtCodPais, true);
        Habilitar(cmdSelPais, true);
    });
    // These run after Atrapar, so the flags are reset even when clearing failed. The edit flags
    // are cleared last, after the clearing's own handlers may have set them.
    mblnCargandoDatos = false;
    mblnCambioBeneficiario = false;
    mblnCambioCuenta = false;
}

void FrmMtoBeneficiarios::CambiaTipoCuenta(const QString &strTipoCuenta)
{
    Atrapar([&] {
        // The rule decides from the type shown now, the new type, the description and the country.
        const R::CambioTipo c =
            R::DecidirCambioTipo(lblTipoCuenta->text(), strTipoCuenta, txtDescCuenta->text(), txtCodPais->text());
        if (c.limpiar) {
            for (QLineEdit *caja : {txtEntidad, txtOficina, txtDC, txtCuenta, txtDirSwift, txtDescCuenta})
                caja->clear();
            lblIBAN->clear();
            for (QLabel *l : lblDatosIBAN)
                l->clear();
            // The flag keeps the option reset from turning Accept on.
            mblnCargandoDatos = true;
            Desmarcar({optSi, optNo});
            mblnCargandoDatos = false;
        }
        // The description takes the country code when the rule asks for it.
        if (c.copiarPais)
            txtDescCuenta->setText(txtCodPais->text());
        // The new type is kept in the label, where the next call reads it as the current type.
        lblTipoCuenta->setText(strTipoCuenta);
        Habilitar(txtCodPais, true);
        Habilitar(cmdSelPais, true);
    });
}

// ---------------------------------------------------------------- search

void FrmMtoBeneficiarios::CmdBuscar_Click()
{
    Atrapar([this] {
        // A zero column or row means there is no position to search from.
        if (g.gintColumnaBusqueda == 0 || g.gintFilaBusqueda == 0)
            return;
        // Text made only of blanks counts as empty.
        if (txtBuscar->text().trimmed().isEmpty()) {
            Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                        windowTitle(), this);
        } else if (sprBeneficiarios->MaxRows() > 0) {
            // As typed: blanks at either end are part of what is looked for.
            Buscar(txtBuscar->text());
        } else {
            Dlg::MsgBox(LoadResString(10751), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(10752),
                        this);
        }
    });
}

void FrmMtoBeneficiarios::BuscarF3()
{
    Atrapar([this] {
        // Unlike the button, F3 searches with the trimmed text and does not check the search
        // position.
        if (txtBuscar->text().trimmed().isEmpty())
            Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                        windowTitle(), this);
        else
            Buscar(txtBuscar->text().trimmed());
    });
}

void FrmMtoBeneficiarios::Buscar(const QString &texto)
{
    // The search continues from the global position. The click below then moves that position to
    // the row after the one found.
    Globals::BuscarSiguienteSpread(sprBeneficiarios, texto, g.gintColumnaBusqueda, g.gintFilaBusqueda);
    // The row found, or the active row again when nothing was found.
    sprBeneficiarios_Click(sprBeneficiarios->ActiveCol(), sprBeneficiarios->ActiveRow());
}

// ---------------------------------------------------------------- pick lists, help, SWIFT

bool FrmMtoBeneficiarios::Elegir(int ibusqueda, QLineEdit *caja)
{
    // Returns true only when a non-empty value was chosen and written into the box.
    bool escrito = false;
    Atrapar([&] {
        QPointer<FrmMtoBeneficiarios> yo(this);
        QPointer<FrmBusquedas> lista = Ventanas::Obtener<FrmBusquedas>();
        lista->FijarBusqueda(ibusqueda);
        lista->exec();
        // The application may have closed while the list was open.
        if (!yo || !lista || lista->strValorSel().isEmpty())
            return;
        caja->setText(lista->strValorSel());
        escrito = true;
    });
    return escrito;
}

void FrmMtoBeneficiarios::cmdSelPaisBenef_Click()
{
    // Nothing chosen means no edit.
    if (!Elegir(1, txtCodPaisBenef))
        return;
    Atrapar([this] {
        // The country description is looked up with the trimmed code, and the choice counts as a
        // beneficiary edit.
        if (!txtCodPaisBenef->text().isEmpty())
            lblDescPaisBenef->setText(CBeneficiariosCtrl().strGetDescPais(txtCodPaisBenef->text().trimmed()));
        GestionaBotonesEdicionProv();
    });
}

void FrmMtoBeneficiarios::cmdSelPais_Click()
{
    if (!Elegir(1, txtCodPais))
        return;
    Atrapar([this] {
        if (!txtCodPais->text().isEmpty())
            lblDescPais->setText(CBeneficiariosCtrl().strGetDescPais(txtCodPais->text().trimmed()));
        // A chosen account country counts as an account edit.
        GestionaBotonesEdicionCtas();
    });
}

void FrmMtoBeneficiarios::cmdAyudaOAD_Click(QPushButton *boton)
{
    // The help key on the button opens the help file at the button's topic.
    Tools::MostrarAyuda(boton);
}

void FrmMtoBeneficiarios::cmdDirSwift_Click()
{
    try {
        // Blanks around the configured address are ignored.
        const QString url = g.gstrURLDirSwift.trimmed();
        // Only a web address is ever opened; anything else is as good as none.
        if (url.isEmpty() || !Shell::EsURLWeb(url))
            Dlg::MsgBox(QStringLiteral("Falta información, revise el fichero INI."), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, windowTitle(), this);
        else if (Red::HayConexion())
            Shell::AbrirURL(url);
        else
            Dlg::MsgBox(QStringLiteral("No se ha podido mostrar la página."), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, LoadResString(11344), this);
    } catch (const std::exception &e) {
        // Failures are shown through the common error window with their own title.
        VentanaBase::FormaError forma;
        forma.titulo = 10057;
        VentanaBase::MostrarError(this, e, forma);
    }
}

// ---------------------------------------------------------------- closing

void FrmMtoBeneficiarios::closeEvent(QCloseEvent *e)
{
    // Never asked while the application closes for inactivity or unloads the window.
    if (!Ventanas::CierrePorCodigo(this) &&
        R::PreguntarAlCerrar(cmdAceptar->isEnabled(), g.glngContadorInactividad, blnDatos_vacios()) &&
        Dlg::MsgBox(LoadResString(11142), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, LoadResString(11202), this) !=
            Dlg::Respuesta::Si) {
        // Any answer but Yes keeps the window open with its input.
        e->ignore();
        return;
    }
    // Ends the dialog as a rejection, which unloads it (DescargarAlTerminar).
    QDialog::done(QDialog::Rejected);
    // The close goes ahead once the dialog has been ended as rejected.
    e->accept();
}
