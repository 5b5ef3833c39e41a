// frmMantenimientoOrdenantes: Aceptar, closing with unsaved typing, deleting a party or
// an account, and linking the logged-on user to accounts. The window sequences these
// and refreshes its lists; the checks and the SQL are COrdenantesCtrl's.
#include "reference/frmMantenimientoOrdenantes.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "reference/COrdenantesCtrl.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Must equal the constant of the same name in the main file, since both compare button Tags
// against it.
const QString kAlta = QStringLiteral("Alta");

// Every message box of these actions is owned by this window.
Dlg::Respuesta Mensaje(QWidget *ventana, const QString &texto, Dlg::Botones botones, Dlg::Icono icono,
                       const QString &titulo)
{
    return Dlg::MsgBox(texto, botones, icono, titulo, ventana);
}

using Detalle = VentanaBase::FormaError::Detalle;

// A save that failed: text 10617, then the error's source and description.
const VentanaBase::FormaError kErrorGrabacion{.cabecera = 10617, .detalle = Detalle::OrigenYDescripcion,
                                              .icono = Dlg::Icono::Critico, .titulo = 10621};

} // namespace

void frmMantenimientoOrdenantes::Mostrar(const QString &strAuxCuentas)
{
    // The single instance; the valid-accounts list is set before exec so the window has it from
    // the moment it shows.
    QPointer<frmMantenimientoOrdenantes> w = Ventanas::Obtener<frmMantenimientoOrdenantes>();
    w->FijarCuentasValidas(strAuxCuentas);
    w->exec();
    // Closing unloads the window; the application may have unloaded it already.
    if (w && Ventanas::Buscar(staticMetaObject.className()) == w)
        Ventanas::Descargar<frmMantenimientoOrdenantes>();
}

void frmMantenimientoOrdenantes::closeEvent(QCloseEvent *e)
{
    // Never asked while the application closes for inactivity or unloads the window.
    if (mblnHayCambios && Globals::g.glngContadorInactividad != -1 && !Ventanas::CierrePorCodigo(this)) {
        // Any answer but Sí keeps the window open and the typing with it.
        if (Mensaje(this, LoadResString(11142), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, windowTitle()) !=
            Dlg::Respuesta::Si) {
            e->ignore();
            return;
        }
    }
    // Accepting closes; Mostrar then unloads the instance.
    e->accept();
}

// ---------------------------------------------------------------- Aceptar

void frmMantenimientoOrdenantes::Aceptar()
{
    try {
        // New-account mode saves only the typed account; any other state saves the party, with its
        // account when one was typed.
        if (Tag(cmdAltaCuentas) == kAlta)
            AceptarCuenta();
        else
            AceptarOrdenante();
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void frmMantenimientoOrdenantes::MostrarFalloCampos(const QString &mstrCampo)
{
    // The controller's text names what failed; with no text a generic message appears only if
    // something was marked changed, otherwise nothing is shown.
    const QString titulo = Globals::Texto(621);
    if (!mstrCampo.isEmpty())
        Mensaje(this, mstrCampo, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, titulo);
    else if (mblnHayCambioOrdenante || mblnHayCambioCuenta)
        Mensaje(this, QStringLiteral("Error en la actualización"), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                titulo);
}

// A new account of the party shown.
void frmMantenimientoOrdenantes::AceptarCuenta()
{
    COrdenantesCtrl ctrl;
    // On a failed check of the required fields against the valid-accounts list nothing is saved
    // and the mode stays.
    if (!ctrl.ValidaCamposObligatorios(this, mstrAuxCuentas)) {
        MostrarFalloCampos(ctrl.mstrCampo);
        return;
    }
    // Taken before the save because blnGrabarCuenta reloads the account list; an active row of -1
    // becomes 0 and skips the reselection below.
    const int fila = qMax(0, sprCuenta->ActiveRow());
    // Refused or failed: the typed account and the new-account mode stay.
    if (blnGrabarCuenta() != Grabacion::Hecha)
        return;
    GestionaBotones(-2);
    // The close question no longer applies, while mblnHayCambioCuenta keeps its value.
    mblnHayCambios = false;
    if (fila > 0) {
        // Reloads the remembered row into the fields and shows again the panel blnGrabarCuenta
        // hid.
        sprCuenta_Click(0, fila);
        ActivarFila(sprCuenta, fila);
    }
}

frmMantenimientoOrdenantes::Grabacion frmMantenimientoOrdenantes::blnGrabarCuenta()
{
    try {
        COrdenantesCtrl ctrl;
        // false means the controller refused and told the user; the mode and the typing stay.
        if (!ctrl.ActuaCuenta(this, mstrAuxCuentas))
            return Grabacion::Rechazada;
        // Reloaded with the current accounts filter; new-account mode then ends and the panel is
        // hidden.
        ctrl.LoadsprCuentas(sprCuenta, txtIdOrdenante->text(), OptCUeAsoc->isChecked());
        FijarTag(cmdAltaCuentas, QString());
        FraContrato->setVisible(false);
        return Grabacion::Hecha;
    } catch (const ErrorApp &e) {
        // Only ErrorApp becomes Fallida here; any other exception reaches Aceptar's handler.
        VentanaBase::MostrarError(this, e, kErrorGrabacion);
        return Grabacion::Fallida;
    }
}

// The party, with its account when the account panel holds a typed one.
void frmMantenimientoOrdenantes::AceptarOrdenante()
{
    // A new party is always saved together with its account.
    if (Tag(cmdAltaOrdenante) == kAlta) {
        mblnHayCambioCuenta = true;
        mblnHayCambioOrdenante = true;
    }
    // The list repaints once, at the end, whatever the outcome; the row it highlights is
    // the row the fields show and the buttons act on.
    sprOrdenantes->SetReDraw(false);
    // Its destructor runs on every exit from this function, early returns and exceptions included,
    // so redraw is always switched back on.
    struct AlTerminar {
        vaSpread *grid;
        ~AlTerminar()
        {
            ActivarFila(grid, grid->ActiveRow());
            grid->SetReDraw(true);
        }
    } alTerminar{sprOrdenantes};

    COrdenantesCtrl ctrl;
    if (!ctrl.ValidaCamposObligatorios(this, mstrAuxCuentas)) {
        MostrarFalloCampos(ctrl.mstrCampo);
        return;
    }
    // A new key that already exists as an imported party is refused and the selected row reloaded
    // over the typing.
    if (Tag(cmdAltaOrdenante) == kAlta && ctrl.blnImportado(QString(), txtIdOrdenante->text().trimmed())) {
        Mensaje(this, QStringLiteral("El Ordenante que intenta dar de alta ya existe y es importado."),
                Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(621));
        sprOrdenantes_Click(1, sprOrdenantes->ActiveRow());
        return;
    }

    const Grabacion grabacion = blnGrabarOrdenante();
    // An error was shown: nothing counts as saved, the typing and the flags stay.
    if (grabacion == Grabacion::Fallida)
        return;
    bool cuenta = true;
    if (grabacion == Grabacion::Hecha) {
        // Saved: the fields are reloaded from what is stored for the key now in the field.
        ctrl.LoadDatosOrdenante(this, txtIdOrdenante->text());
    } else {
        // Refused by the controller, which said why: the fields show what is stored.
        if (mblnHayCambioOrdenante)
            ctrl.LoadDatosOrdenante(this, txtIdOrdenante->text());
        // After a refusal the account part is reloaded only if an account was typed.
        cuenta = mblnHayCambioCuenta;
    }
    if (cuenta && FraContrato->isVisibleTo(this)) {
        // The first account is loaded into the fields, then the list is reloaded and the
        // remembered active row, if any, is reselected and loaded over it, ending new-account
        // mode.
        if (sprCuenta->MaxRows() > 0)
            ctrl.Load_datos_Cuenta(sprCuenta->GetText(2, 1), txtIdOrdenante->text(), this);
        const int fila = sprCuenta->ActiveRow();
        ctrl.LoadsprCuentas(sprCuenta, txtIdOrdenante->text(), OptCUeAsoc->isChecked());
        if (fila > 0) {
            ActivarFila(sprCuenta, fila);
            sprCuenta_Click(0, fila);
            FijarTag(cmdAltaCuentas, QString());
        }
    }
    // Every mark is cleared, after a refusal too.
    GestionaBotones(-2);
    mblnHayCambios = false;
    mblnHayCambioCuenta = false;
    mblnHayCambioOrdenante = false;
}

frmMantenimientoOrdenantes::Grabacion frmMantenimientoOrdenantes::blnGrabarOrdenante()
{
    try {
        if (TxtSufijo->text().isEmpty())
            TxtSufijo->setText(QStringLiteral("000"));
        if (!COrdenantesCtrl().UpdateOrdenante(this, mstrAuxCuentas))
            return Grabacion::Rechazada;
        const int activa = sprOrdenantes->ActiveRow();
        // The key is compared untrimmed; a key not in the active row, such as a new party's,
        // reloads the whole list instead, which loads row 1's party into the fields.
        if (activa > 0 && sprOrdenantes->GetText(1, activa) == txtIdOrdenante->text()) {
            // The party of the selected row changed: its row shows the new texts at once.
            sprOrdenantes->SetText(2, activa, txtNombre->text());
            sprOrdenantes->SetText(3, activa, txtPlaza->text());
        } else {
            CargarOrdenantes(OptOrdAsoc->isChecked(), OptCUeAsoc->isChecked());
        }
        // After any save the key is locked.
        txtIdOrdenante->setReadOnly(true);
        return Grabacion::Hecha;
    } catch (const ErrorApp &e) {
        VentanaBase::MostrarError(this, e, kErrorGrabacion);
        return Grabacion::Fallida;
    }
}

// ---------------------------------------------------------------- deleting

void frmMantenimientoOrdenantes::BajaOrdenante()
{
    try {
        // The party is deleted only on Aceptar; the buttons are refreshed either way.
        if (Mensaje(this, Globals::Texto(673), Dlg::Botones::AceptarCancelar, Dlg::Icono::Pregunta, windowTitle()) ==
            Dlg::Respuesta::Aceptar)
            EliminarOrdenante();
        GestionaBotones(-2);
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void frmMantenimientoOrdenantes::EliminarOrdenante()
{
    // No active row, nothing to delete.
    const int activa = sprOrdenantes->ActiveRow();
    if (activa < 1)
        return;
    try {
        // Deletes the active row's key, not the key field's text, then reloads both lists with the
        // current filters.
        COrdenantesCtrl().DeleteOrdenante(QString(), sprOrdenantes->GetText(1, activa));
        CargarOrdenantes(OptOrdAsoc->isChecked(), OptCUeAsoc->isChecked());
    } catch (const ErrorApp &e) {
        // A failed delete shows header 10613 with an information icon.
        VentanaBase::MostrarError(this, e,
                                  {.cabecera = 10613, .detalle = Detalle::OrigenYDescripcion,
                                   .icono = Dlg::Icono::Informacion, .titulo = 10621});
    }
}

void frmMantenimientoOrdenantes::BajaCuenta()
{
    try {
        // Nothing to do when the panel is hidden or the party has no accounts.
        if (!FraContrato->isVisibleTo(this) || sprCuenta->MaxRows() == 0)
            return;
        // Counts the rows shown, whatever the accounts filter hides.
        if (sprCuenta->MaxRows() == 1) {
            Mensaje(this, QStringLiteral("No se permite eliminar. Un ordenante debe tener asociada, como minimo una cuenta"),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QStringLiteral("Eliminar Cuenta"));
            return;
        }
        if (sprCuenta->ActiveRow() < 1)
            return;
        if (Mensaje(this, QStringLiteral("¿Desea eliminar la cuenta del ordenante.?"), Dlg::Botones::AceptarCancelar,
                    Dlg::Icono::Pregunta, windowTitle()) != Dlg::Respuesta::Aceptar)
            return;
        // DeleteCuenta reads the window; only a true result reloads the accounts with the current
        // filter and refreshes the buttons.
        if (COrdenantesCtrl().DeleteCuenta(this)) {
            CargarCuentas(OptCUeAsoc->isChecked());
            GestionaBotones(-2);
        }
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

// ---------------------------------------------------------------- associations

// The four association buttons: the user's link to the selected account or to all of
// them, made or removed after a confirmation.
void frmMantenimientoOrdenantes::CambiarAsociacion(bool asociar, bool blnTodas)
{
    try {
        // One account needs an active account row; all of them need only a non-empty list.
        if (sprCuenta->MaxRows() == 0 || (!blnTodas && sprCuenta->ActiveRow() < 1))
            return;
        // Removing always asks text 672; linking asks about all accounts or only the selected one.
        const QString pregunta = !asociar ? Globals::Texto(672)
                                 : blnTodas
                                     ? QStringLiteral("¿Desea asociar el usuario actual a todas las cuentas?")
                                     : QStringLiteral("¿Desea asociar el usuario actual a la cuenta seleccionada?");
        const bool si = Mensaje(this, pregunta, Dlg::Botones::AceptarCancelar, Dlg::Icono::Informacion,
                                windowTitle()) == Dlg::Respuesta::Aceptar;
        if (si) {
            if (asociar)
                AsociarCuentas(blnTodas);
            else
                DesasociarCuentas(blnTodas);
        }
        // Removing refreshes the buttons whatever the answer; linking only after OK.
        if (si || !asociar)
            GestionaBotones(-2);
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void frmMantenimientoOrdenantes::AsociarCuentas(bool blnTodas)
{
    if (sprCuenta->MaxRows() == 0)
        return;
    try {
        COrdenantesCtrl ctrl;
        const long usuario = Globals::g.glngIdUsuario;
        // Read even when linking all, where only the two-argument call below uses the key.
        const QString idCuenta = sprCuenta->GetText(2, sprCuenta->ActiveRow());
        // Linking takes the key from the active party row; removing takes it from the key field.
        const QString clave = sprOrdenantes->GetText(1, sprOrdenantes->ActiveRow());
        bool hecho = false;
        if (blnTodas) {
            hecho = ctrl.UpdateAsociacion(usuario, clave);
        } else {
            // An existing link shows text 818 and stops without saving or reloading.
            if (ctrl.ExisteAsociacionUsuarioCuenta(usuario, clave, idCuenta)) {
                Mensaje(this, Globals::Texto(818), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(621));
                return;
            }
            hecho = ctrl.UpdateAsociacion(usuario, clave, idCuenta);
        }
        // A successful change reloads both lists, which moves the fields back to row 1.
        if (hecho)
            CargarOrdenantes(OptOrdAsoc->isChecked(), OptCUeAsoc->isChecked());
    } catch (const ErrorApp &e) {
        VentanaBase::MostrarError(this, e, {.cabecera = 10624, .icono = Dlg::Icono::Critico, .titulo = 10621});
    }
}

void frmMantenimientoOrdenantes::DesasociarCuentas(bool blnTodas)
{
    if (sprCuenta->MaxRows() == 0)
        return;
    try {
        COrdenantesCtrl ctrl;
        const long usuario = Globals::g.glngIdUsuario;
        const QString idCuenta = sprCuenta->GetText(2, sprCuenta->ActiveRow());
        const QString clave = txtIdOrdenante->text();
        // All accounts use the two-argument form, one account adds its id; only a true result
        // reloads.
        const bool hecho = blnTodas ? ctrl.DeleteAsociacion(usuario, clave) : ctrl.DeleteAsociacion(usuario, clave, idCuenta);
        if (hecho)
            CargarOrdenantes(OptOrdAsoc->isChecked(), OptCUeAsoc->isChecked());
    } catch (const ErrorApp &e) {
        // Failures show header 10625 with the error's source and description.
        VentanaBase::MostrarError(this, e,
                                  {.cabecera = 10625, .detalle = Detalle::OrigenYDescripcion,
                                   .icono = Dlg::Icono::Critico, .titulo = 10621});
    }
}
