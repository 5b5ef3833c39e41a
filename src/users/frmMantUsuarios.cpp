/*
 * Builds in code the dialog that adds or changes a user: labelled boxes for the code, the
 * password, its confirmation and the description, an active tick, four product ticks, and accept
 * and cancel buttons. Preparar sets the mode before the dialog is shown, and the load that runs on
 * showing fills the dialog from the stored user through CUsuariosCtrl only when a stored user is
 * being changed. Aceptar validates the boxes in a fixed order, then blnGrabarUsuario hands the
 * whole dialog to the controller to save. Every ErrorApp is shown in a box instead of leaving the
 * dialog.
 */
#include "users/frmMantUsuarios.h"

#include "core/ErrorApp.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "users/CUsuariosCtrl.h"
#include "users/NombresMantUsuarios.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace VentanaBase;
using namespace NombresMantUsuarios;

frmMantUsuarios::frmMantUsuarios(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    VentanaBase::Preparar(this, "frmMantUsuarios", nullptr, 6915, 3165);
    setModal(true);

    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    Etiqueta(this, "lblusuario", Codigo("0061"), {120, 210, 2250, 315}, derecha);
    mtxtUsuario = Caja(this, txtUsuario, {2460, 210, 2100, 315}, 20);
    Etiqueta(this, "lblpassword", Codigo("0066"), {120, 630, 2250, 315}, derecha);
    mtxtPassword = CajaClave(this, txtPassword, {2460, 630, 2100, 315}, 20);
    Etiqueta(this, "lblConfirmar", Codigo("0067"), {120, 1050, 2250, 315}, derecha);
    mtxtConfirmar = CajaClave(this, txtConfirmar, {2460, 1050, 2100, 315}, 20);
    Etiqueta(this, "lblDescripcion", Codigo("0068"), {120, 1470, 2250, 315}, derecha);
    mtxtDescripcion = Caja(this, txtDescripcion, {2460, 1470, 2250, 315}, 30);

    // Caption on the left of its box, the box under the text boxes.
    mchkActivo = Casilla(this, chkActivo, Codigo("0069"), {120, 1890, 2610, 315});
    mchkActivo->setLayoutDirection(Qt::RightToLeft);
    mchkActivo->setChecked(true);

    mFraProductos = Marco(this, FraProductos, Fijo("Productos"), {4830, 120, 1950, 1860});
    // These initial ticks (all but Nóminas) match kPermisosImportacion.
    Casilla(mFraProductos, chkTransferencias, Fijo("Transferencias"), {210, 330, 1680, 315})->setChecked(true);
    Casilla(mFraProductos, chkNominas, Fijo("Nóminas"), {210, 690, 1680, 315});
    Casilla(mFraProductos, chkCheques, Fijo("Cheques"), {210, 1050, 1680, 315})->setChecked(true);
    Casilla(mFraProductos, chkPagares, Fijo("Pagarés"), {210, 1410, 1680, 315})->setChecked(true);

    mcmdAceptar = Boton(this, "cmdAceptar", Codigo("0001"), {4080, 2580, 1275, 405});
    mcmdCancelar = Boton(this, "cmdCancelar", Codigo("0002"), {5490, 2580, 1275, 405});
    connect(mcmdAceptar, &QPushButton::clicked, this, &frmMantUsuarios::Aceptar);
    // Cancelling saves nothing; closing still releases the instance.
    connect(mcmdCancelar, &QPushButton::clicked, this, &frmMantUsuarios::close);

    // Only the four text boxes are filtered, so the apostrophe and Enter rules apply to them
    // alone.
    for (QLineEdit *e : {mtxtUsuario, mtxtPassword, mtxtConfirmar, mtxtDescripcion})
        e->installEventFilter(this);

    // The load, once the administration window has prepared the dialog.
    CargarAlMostrar(this, [this] {
        // This runs at showing, so Preparar must come before exec(), because CargarDatos reads the
        // flag that Preparar sets.
        CargarDatos();
        Globals::CargarTextosFormulario(this);
        Globals::CentrarFormulario(this);
    });
    // Unloading releases the single instance.
    Ventanas::DescargarAlTerminar(this);
}

void frmMantUsuarios::Preparar(long idUsuario, bool alta)
{
    mlngIdUsuario = idUsuario;
    mblnAltaNueva = alta;
    // A new user has nothing stored to load.
    mblnCargarAlAbrir = !alta;
    // A stored user's code cannot change.
    mtxtUsuario->setEnabled(alta);
}

void frmMantUsuarios::CargarDatos()
{
    try {
        if (mblnCargarAlAbrir) {
            // The Tag differs between changing ("0817") and adding ("0816").
            setProperty("Tag", QStringLiteral("0817"));
            CUsuariosCtrl().CargarFormulario(this, mlngIdUsuario);
        } else {
            setProperty("Tag", QStringLiteral("0816"));
        }
    } catch (const ErrorApp &e) {
        // A failed load is reported and the dialog stays open.
        MostrarError(this, e);
    }
}

void frmMantUsuarios::keyPressEvent(QKeyEvent *e)
{
    // Keys that reach the dialog itself go to the shared handler.
    Globals::TeclaFormulario(e->key(), this);
}

bool frmMantUsuarios::eventFilter(QObject *objeto, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->text() == u"'")
            return true; // the apostrophe is never typed into these boxes
        // Enter in a box clicks Accept, so it runs the same checks and save as the button, and the
        // box never receives the key.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            mcmdAceptar->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void frmMantUsuarios::Aceptar()
{
    try {
        const QString titulo = Globals::Texto(618);
        // The checks run in order (code, description, a duplicate code, password), and each
        // failing check stops at the first empty field and puts the focus there.
        if (mtxtUsuario->text().trimmed().isEmpty()) {
            Dlg::MsgBox(QStringLiteral("Debe Introducir el Usuario"), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                        titulo, this);
            mtxtUsuario->setFocus();
            return;
        }
        if (mtxtDescripcion->text().trimmed().isEmpty()) {
            Dlg::MsgBox(QStringLiteral("Debe Introducir la Descripción del Usuario"), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, titulo, this);
            mtxtDescripcion->setFocus();
            return;
        }
        // A code already stored is refused only when adding; when changing, the code box is
        // disabled and holds the stored code.
        if (CUsuariosCtrl().ExisteUsuario(mtxtUsuario->text().trimmed()) && mblnAltaNueva) {
            Dlg::MsgBox(Globals::Texto(787), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(615), this);
            return;
        }
        // A user without a password could never log on, and nothing would tell why.
        if (mblnAltaNueva && mtxtPassword->text().trimmed().isEmpty()) {
            Dlg::MsgBox(QStringLiteral("Debe Introducir la Password del Usuario"), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, titulo, this);
            mtxtPassword->setFocus();
            return;
        }
        // The dialog closes only when the controller reports a save; on false it stays open with
        // what was typed.
        if (blnGrabarUsuario())
            close();
    } catch (const ErrorApp &e) {
        MostrarError(this, e);
    }
}

bool frmMantUsuarios::blnGrabarUsuario()
{
    try {
        return CUsuariosCtrl().UpdateUsuario(this);
    } catch (const ErrorApp &e) {
        // Returning false keeps the dialog open after the error box.
        MostrarError(this, e, {.cabecera = 10617, .icono = Dlg::Icono::Critico, .titulo = 10618});
        return false;
    }
}
