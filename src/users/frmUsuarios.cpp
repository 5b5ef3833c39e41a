/*
 * Builds the user administration window: a locked seven-column grid that shows the state picture,
 * two text columns and four zero-width columns (id, password, permissions, active), which
 * CUsuariosCtrl::loadSpreadUsuarios fills. Alta and Modificar open the single user dialog, Baja
 * deletes through the controller, and a double click on a state picture toggles the user's state;
 * each one reloads the grid only when it succeeds. Finding shares its cursor with the rest of the
 * program through Globals::g.gintColumnaBusqueda and gintFilaBusqueda: a grid click and each find
 * move it, and the button and F3 read it. Each ErrorApp is shown in a box.
 */
#include "users/frmUsuarios.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/TextoSQL.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "users/CUsuariosCtrl.h"
#include "users/frmMantUsuarios.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

using namespace VentanaBase;

namespace {

// A round state lamp: grey for an inactive user, green for an active one.
QIcon Lampara(const QColor &color)
{
    // A 16×16 transparent image with the circle inset by 2.5 pixels, so the antialiased outline is
    // not cut at the edges.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(color.darker(160));
    pintor.setBrush(color);
    pintor.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(p);
}

} // namespace

frmUsuarios::frmUsuarios(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    VentanaBase::Preparar(this, "frmUsuarios", "0059", 5205, 5235);
    setModal(true);
    // The order matters: Imagen(1) is grey and Imagen(2) is green.
    ilsImagenes = {Lampara(QColor(160, 160, 160)), Lampara(QColor(40, 170, 60))};

    msprUsuarios = Rejilla(this, "sprUsuarios", {0, 0, 5205, 3990}, 7);
    const QStringList cabeceras = {QString(18, u' ') + QStringLiteral("Imagen"), QStringLiteral("0062"),
                                   QStringLiteral("0063"), QStringLiteral("IdUsuario"), QStringLiteral("Password"),
                                   QStringLiteral("Permisos"), QStringLiteral("Activo")};
    // A width of 0 hides columns 4 to 7 while GetText still reads them: UsuarioSeleccionado reads
    // column 4 and DobleClickRejilla reads column 7.
    const double anchos[] = {2.5, 11, 29.87, 0, 0, 0, 0};
    for (int c = 1; c <= 7; ++c) {
        msprUsuarios->SetText(c, 0, cabeceras[c - 1]);
        msprUsuarios->SetColWidth(c, anchos[c - 1]);
    }
    // The picture column's header is pushed out of its narrow column on purpose.
    msprUsuarios->SetAjusteCabecera(1, false);
    msprUsuarios->SetColHidden(0, true);
    msprUsuarios->SetTipoColumna(1, vaSpread::TipoCelda::Imagen);
    // -1, -1 locks every cell, so the grid cannot be edited.
    msprUsuarios->SetLock(-1, -1, true);

    Linea(this, "Line1", {0, 4020, 5205, 30});
    mtxtBuscar = Caja(this, "txtBuscar", {120, 4110, 3600, 315});
    mCmdBuscar = Boton(this, "CmdBuscar", Codigo("0124"), {3840, 4080, 1215, 375});
    Linea(this, "Line2", {0, 4500, 5205, 30});
    auto *alta = Boton(this, "cmdAlta", Codigo("0003"), {120, 4650, 1170, 375});
    auto *baja = Boton(this, "cmdBaja", Codigo("0004"), {1350, 4650, 1170, 375});
    auto *modificar = Boton(this, "cmdModificar", Codigo("0064"), {2580, 4650, 1170, 375});
    auto *cancelar = Boton(this, "cmdCancelar", Codigo("0065"), {3900, 4650, 1170, 375});

    connect(alta, &QPushButton::clicked, this, &frmUsuarios::Alta);
    connect(baja, &QPushButton::clicked, this, &frmUsuarios::Baja);
    connect(modificar, &QPushButton::clicked, this, &frmUsuarios::Modificar);
    connect(cancelar, &QPushButton::clicked, this, &frmUsuarios::Cerrar);
    // The button passes false; F3 passes true through Tecla.
    connect(mCmdBuscar, &QPushButton::clicked, this, [this] { Buscar(false); });
    connect(msprUsuarios, &vaSpread::Click, this, &frmUsuarios::ClickRejilla);
    connect(msprUsuarios, &vaSpread::DblClick, this, &frmUsuarios::DobleClickRejilla);
    CargarAlMostrar(this, [this] { Cargar(); });
    // Unloading releases the single instance.
    Ventanas::DescargarAlTerminar(this);
}

QIcon frmUsuarios::Imagen(int indice) const
{
    // 0, 3 or any other number gives an empty icon.
    return indice >= 1 && indice <= ilsImagenes.size() ? ilsImagenes.at(indice - 1) : QIcon();
}

void frmUsuarios::Cargar()
{
    // Centring comes before the try, so even a failed load leaves the window centred.
    Globals::CentrarFormulario(this);
    try {
        Globals::CargarTextosFormulario(this);
        const QPalette paleta = palette();
        msprUsuarios->SetColoresSeleccion(paleta.color(QPalette::Highlight), paleta.color(QPalette::HighlightedText));
        CUsuariosCtrl().loadSpreadUsuarios(msprUsuarios);
        const bool hayFilas = msprUsuarios->MaxRows() > 0;
        mtxtBuscar->clear();
        // An empty grid disables the find button too, which also silences F3, since Tecla tests
        // isEnabled.
        mtxtBuscar->setEnabled(hayFilas);
        mCmdBuscar->setEnabled(hayFilas);
        Globals::OrdenarSpread(msprUsuarios, 2, true);
        // This seeds the find cursor, so the button works before any grid click; Buscar(false)
        // returns at once while either value is 0.
        Globals::g.gintColumnaBusqueda = 1;
        Globals::g.gintFilaBusqueda = 1;
        VentanaBase::VistaPreviaTeclas(this, [this](QKeyEvent *k) { return Tecla(k); });
    } catch (const ErrorApp &e) {
        MostrarError(this, e);
    }
}

long frmUsuarios::UsuarioSeleccionado() const
{
    // The hidden column 4 of the active row, reduced to its whole part with the locale's decimal
    // point.
    return long(Tools::dblParteEntera(msprUsuarios->GetText(4, msprUsuarios->ActiveRow()), QLocale().decimalPoint()));
}

bool frmUsuarios::MostrarDialogo(long idUsuario, bool alta)
{
    // The QPointer notices if this window is deleted during exec(); the callers reload the grid
    // only when it is still there and visible.
    QPointer<frmUsuarios> yo(this);
    auto *dialogo = Ventanas::Obtener<frmMantUsuarios>();
    dialogo->Preparar(idUsuario, alta);
    dialogo->exec();
    return !yo.isNull() && isVisible();
}

void frmUsuarios::Alta()
{
    try {
        if (MostrarDialogo(0, true))
            CUsuariosCtrl().loadSpreadUsuarios(msprUsuarios);
    } catch (const ErrorApp &e) {
        MostrarError(this, e);
    }
}

void frmUsuarios::Modificar()
{
    try {
        if (MostrarDialogo(UsuarioSeleccionado(), false))
            CUsuariosCtrl().loadSpreadUsuarios(msprUsuarios);
    } catch (const ErrorApp &e) {
        MostrarError(this, e);
    }
}

void frmUsuarios::Baja()
{
    try {
        CUsuariosCtrl ctrl;
        const QString titulo = Globals::Texto(615);
        // The built-in administrator is never deleted, whoever else is an administrator.
        if (ctrl.blnAdministrador(UsuarioSeleccionado())) {
            Dlg::MsgBox(Globals::Texto(610), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, titulo, this);
            return;
        }
        if (Dlg::MsgBox(Globals::Texto(611), Dlg::Botones::AceptarCancelar, Dlg::Icono::Pregunta, titulo, this)
            != Dlg::Respuesta::Aceptar)
            return;
        // When deleting fails, the grid is not reloaded and two texts are shown on separate lines.
        if (ctrl.EliminarUsuario(UsuarioSeleccionado()))
            ctrl.loadSpreadUsuarios(msprUsuarios);
        else
            Dlg::MsgBox(Globals::Texto(613) + u'\n' + Globals::Texto(614), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, titulo, this);
    } catch (const ErrorApp &e) {
        MostrarError(this, e);
    }
}

void frmUsuarios::Buscar(bool desdeF3)
{
    auto &g = Globals::g;
    // Only the button needs a cursor; F3 skips this check. F3 also searches for the trimmed text,
    // while the button searches for the text as typed.
    if (!desdeF3 && (g.gintColumnaBusqueda == 0 || g.gintFilaBusqueda == 0))
        return;
    if (mtxtBuscar->text().trimmed().isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    windowTitle(), this);
        return;
    }
    // An empty grid gets a message from the button only; F3 stays silent.
    if (msprUsuarios->MaxRows() > 0) {
        const QString texto = desdeF3 ? mtxtBuscar->text().trimmed() : mtxtBuscar->text();
        Globals::BuscarSiguienteSpread(msprUsuarios, texto, g.gintColumnaBusqueda, g.gintFilaBusqueda);
        // The next find continues below the match.
        ClickRejilla(msprUsuarios->ActiveCol(), msprUsuarios->ActiveRow());
    } else if (!desdeF3) {
        Dlg::MsgBox(Globals::Texto(751), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(752), this);
    }
}

void frmUsuarios::Cerrar()
{
    close();
    // Emitted after close(), so the logon window refills its list once this window is hidden.
    Q_EMIT RecargarUsuarios();
}

void frmUsuarios::ClickRejilla(int col, int row)
{
    // A header click on any column but the picture re-sorts, and because row is 0 it also sets the
    // find cursor to row 1.
    if (row == 0 && col > 1)
        Globals::OrdenarSpread(msprUsuarios, col, false);
    Globals::g.gintColumnaBusqueda = col;
    Globals::g.gintFilaBusqueda = row + 1;
}

void frmUsuarios::DobleClickRejilla(int col, int row)
{
    // Only the picture column of a data row toggles the state.
    if (col != 1 || row <= 0)
        return;
    try {
        CUsuariosCtrl ctrl;
        const long id = UsuarioSeleccionado();
        // The built-in administrator's state is silently left as it is.
        if (ctrl.blnAdministrador(id))
            return;
        const int activa = msprUsuarios->ActiveRow();
        // A row whose column 7 reads "-1" is switched to false; any other text is switched to
        // true.
        const bool nuevo = msprUsuarios->GetText(7, activa) != u"-1";
        if (ctrl.CambiaEstado(id, nuevo)) {
            // Drawing stays off during the reload, and the same row number is made active again.
            msprUsuarios->SetReDraw(false);
            ctrl.loadSpreadUsuarios(msprUsuarios);
            msprUsuarios->SetActiveCell(msprUsuarios->ActiveCol() > 0 ? msprUsuarios->ActiveCol() : 1, activa);
            msprUsuarios->SetReDraw(true);
        }
    } catch (const ErrorApp &e) {
        // Drawing is turned back on here too, so a failure does not leave the grid frozen.
        msprUsuarios->SetReDraw(true);
        MostrarError(this, e);
    }
}

bool frmUsuarios::Tecla(QKeyEvent *e)
{
    const int tecla = e->key();
    // Every key goes to the shared handler first; Esc is then consumed.
    Globals::TeclaFormulario(tecla, this);
    if (tecla == Qt::Key_Escape)
        return true;
    // F3 works only while the find button is enabled.
    if (tecla == Qt::Key_F3 && mCmdBuscar->isEnabled()) {
        Buscar(true);
        return true;
    }
    return false;
}
