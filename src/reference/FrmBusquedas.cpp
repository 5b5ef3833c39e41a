/*
 * Modal search dialog that lists countries, offices or banks in a grid, chosen by mibusqueda (1, 2
 * or 5), and returns the chosen code in mstrValorSel. Cargar resets the dialog, sets the title and
 * columns, and has COrdenesCtrl fill the grid. exec() loads before showing so its errors reach the
 * caller, and showEvent loads only when the window is shown some other way. The search box finds
 * the next match through Globals::BuscarSiguienteSpread, starting from the global column and row
 * that Cargar and grid clicks set. Accepting takes column 2 of the active row and closes the
 * dialog.
 */
#include "reference/FrmBusquedas.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "orders/COrdenesCtrl.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace VentanaBase;

FrmBusquedas::FrmBusquedas(QWidget *parent) : QDialog(parent)
{
    VentanaBase::Preparar(this, "FrmBusquedas", nullptr, 7230, 5055);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    mTxtBuscar = Caja(this, "txtBuscar", {120, 120, 5520, 315}, 36);
    mCmdBuscar = Boton(this, "CmdBuscar", Codigo("0124"), {5760, 90, 1215, 375});

    mSprBusqueda = Rejilla(this, "sprBusqueda", {120, 570, 6975, 3810}, 5);
    mSprBusqueda->SetOperationMode(vaSpread::ModoOperacion::SeleccionSimple);

    mCmdAceptar = Boton(this, "cmdAceptar", Codigo("0001"), {4560, 4530, 1215, 375});
    mCmdCancelar = Boton(this, "cmdCancelar", Codigo("0002"), {5880, 4530, 1215, 375});
    mCmdBuscar->setText(QStringLiteral("&Buscar"));
    mCmdAceptar->setText(QStringLiteral("&Aceptar"));
    mCmdCancelar->setText(QStringLiteral("&Cancelar"));

    // Cancel only closes. mstrValorSel stays empty because Cargar cleared it.
    connect(mCmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(mCmdCancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(mCmdBuscar, &QPushButton::clicked, this, [this] { Buscar(mTxtBuscar->text(), true); });
    connect(mTxtBuscar, &QLineEdit::returnPressed, this, [this] {
        if (mCmdBuscar->isEnabled())
            mCmdBuscar->click();
    });
    // Row 0 is the header, so a double click there accepts nothing.
    connect(mSprBusqueda, &vaSpread::DblClick, this, [this](int, int row) {
        if (row >= 1)
            Aceptar();
    });
    // Setting tecla to 0 consumes Enter, so the grid does not act on it after the dialog has
    // accepted.
    connect(mSprBusqueda, &vaSpread::KeyDown, this, [this](int &tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            tecla = 0;
            Aceptar();
        }
    });
    connect(mSprBusqueda, &vaSpread::Click, this, [this](int col, int row) { ClickRejilla(col, row); });
    VentanaBase::VistaPreviaTeclas(this, [this](QKeyEvent *e) { return TeclaVentana(e); });
}

int FrmBusquedas::exec()
{
    // Loading here, before QDialog::exec, lets an ErrorApp from Cargar reach the caller of exec.
    // mCargada then tells showEvent to skip its own load once.
    Cargar();
    mCargada = true;
    return QDialog::exec();
}

void FrmBusquedas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mCargada) {
        mCargada = false;
        return;
    }
    // Shown without exec(): an error cannot reach anyone, so it is shown and the window goes.
    try {
        Cargar();
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, e.origen, this);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

// Each showing starts afresh: nothing accepted yet, the search box empty and usable.
void FrmBusquedas::Cargar()
{
    mstrValorSel.clear();
    // Starting at column 1, row 1 makes the first search cover the grid from the top.
    Globals::g.gintColumnaBusqueda = 1;
    Globals::g.gintFilaBusqueda = 1;
    Globals::CargarTextosFormulario(this);
    Globals::CentrarFormulario(this);
    mTxtBuscar->clear();
    mTxtBuscar->setReadOnly(false);
    mTxtBuscar->setEnabled(true);
    mCmdBuscar->setEnabled(true);
    mSprBusqueda->SetColoresSeleccion(palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText));
    mSprBusqueda->SetRowHeight(0, 14);

    switch (mibusqueda) {
    case 1:
        setWindowTitle(QStringLiteral("Consulta de Paises"));
        ColocarColumnas({{QString::fromUtf8("Código ISO - ASC"), 15}, {QString::fromUtf8("Descripción"), 25},
                         {QString::fromUtf8("Código DGA"), 15}, {QStringLiteral("UME"), 4}});
        CargarPaises();
        break;
    case 2:
        setWindowTitle(QStringLiteral("Consulta de Oficinas"));
        ColocarColumnas({{QStringLiteral("Clave Oficina"), 15}, {QStringLiteral("Domicilio"), 25},
                         {QStringLiteral("Localidad - ASC"), 20}});
        CargarOficinasQX();
        break;
    case 5:
        setWindowTitle(QStringLiteral("Consulta de Bancos"));
        ColocarColumnas({{QStringLiteral("Clave Entidad - ASC"), 15}, {QString::fromUtf8("Descripción"), 40}});
        CargarBancos();
        break;
    // An unknown kind shows an empty grid, which the check below then turns into a read-only
    // search.
    default:
        mSprBusqueda->SetMaxRows(0);
        break;
    }
    // With no rows there is nothing to find, so the search box is read-only and Buscar is
    // disabled. Aceptar was already disabled by TrasRellenar, or stays as it was for an unknown
    // kind.
    if (mSprBusqueda->MaxRows() == 0) {
        mTxtBuscar->setReadOnly(true);
        mCmdBuscar->setEnabled(false);
    }
}

// Column 1 is always hidden; the kind's columns from 2 on, the rest hidden.
void FrmBusquedas::ColocarColumnas(const QList<QPair<QString, double>> &visibles)
{
    // Up to four columns can be shown. For banks, two entries show columns 2 and 3, while columns
    // 4 and 5 are hidden and get blank headers.
    mSprBusqueda->SetColHidden(1, true);
    for (int c = 2; c <= 5; ++c) {
        const int i = c - 2;
        const bool visible = i < visibles.size();
        mSprBusqueda->SetColHidden(c, !visible);
        mSprBusqueda->SetText(c, 0, visible ? visibles[i].first : QString());
        if (visible)
            mSprBusqueda->SetColWidth(c, visibles[i].second);
    }
}

void FrmBusquedas::CargarPaises()
{
    COrdenesCtrl().GetPaisesExistentes(mSprBusqueda);
    TrasRellenar();
}

void FrmBusquedas::CargarOficinasQX()
{
    COrdenesCtrl().GetOficinasQXExistentes(mSprBusqueda);
    TrasRellenar();
    // Unlike the other kinds, an empty office list also disables the text box itself, not just
    // makes it read-only.
    const bool hay = mSprBusqueda->MaxRows() > 0;
    mTxtBuscar->clear();
    mTxtBuscar->setEnabled(hay);
    mCmdBuscar->setEnabled(hay);
}

void FrmBusquedas::CargarBancos()
{
    COrdenesCtrl().GetBancosExistentes(mSprBusqueda);
    TrasRellenar();
}

void FrmBusquedas::TrasRellenar()
{
    // With rows, the first data row is selected and active at column 2, so Aceptar without a click
    // takes row 1.
    const bool hay = mSprBusqueda->MaxRows() > 0;
    if (hay) {
        mSprBusqueda->SetActiveCell(2, 1);
        mSprBusqueda->SetRow(1);
        mSprBusqueda->SetSelModeSelected(1, true);
    }
    mCmdAceptar->setEnabled(hay);
}

void FrmBusquedas::Aceptar()
{
    mstrValorSel.clear();
    // Only the three known kinds yield a value. Column 2 holds the code, since column 1 is always
    // hidden.
    if (mibusqueda == 1 || mibusqueda == 2 || mibusqueda == 5) {
        // An empty list has no active row: row 0 would be the header.
        const int fila = mSprBusqueda->ActiveRow();
        if (fila >= 1)
            mstrValorSel = mSprBusqueda->GetText(2, fila).trimmed();
    }
    close();
}

void FrmBusquedas::Buscar(const QString &texto, bool comprobarInicio)
{
    CGlobales &g = Globals::g;
    // The button and Enter paths stop silently when either start position is 0. The F3 path passes
    // false and skips this check.
    if (comprobarInicio && (g.gintColumnaBusqueda == 0 || g.gintFilaBusqueda == 0))
        return;
    if (texto.trimmed().isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    windowTitle(), this);
        return;
    }
    Globals::BuscarSiguienteSpread(mSprBusqueda, texto, g.gintColumnaBusqueda, g.gintFilaBusqueda);
}

void FrmBusquedas::ClickRejilla(int col, int row)
{
    try {
        // A header click sorts by that column. A click on a data row moves the search start
        // instead.
        if (row == 0) {
            if (col >= 1)
                Globals::OrdenarSpread(mSprBusqueda, col, false);
        } else {
            // The next find starts at the clicked cell.
            Globals::g.gintColumnaBusqueda = col;
            Globals::g.gintFilaBusqueda = row;
        }
    } catch (const ErrorApp &e) {
        MostrarError(this, e);
    }
}

bool FrmBusquedas::TeclaVentana(QKeyEvent *event)
{
    // TeclaFormulario sees every key first. Returning true keeps Escape and F3 from going further,
    // and other keys return false and pass on.
    Globals::TeclaFormulario(event->key(), this);
    if (event->key() == Qt::Key_Escape)
        return true;
    if (event->key() == Qt::Key_F3 && mCmdBuscar->isEnabled()) {
        Buscar(mTxtBuscar->text().trimmed(), false);
        return true;
    }
    return false;
}
