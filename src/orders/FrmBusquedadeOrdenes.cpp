/*
 * Builds the find dialog, fills its field list for the product type when shown, and searches the
 * main window's order grid. Whenever the combo's text changes, BusquedaOrdenes::Columna maps the
 * chosen field to a grid column, kept in mCOL_ELEGIDA. Buscar adapts the typed text to that column
 * with BusquedaOrdenes::TextoBuscado and searches with Globals::lngBuscarEnSpread. On a hit it
 * hands the column, text and row to the main window. The product type must be set before showing,
 * because Cargar reads it.
 */
#include "orders/FrmBusquedadeOrdenes.h"

#include "core/FiltroCombo.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "mainwindow/frmKesmo.h"
#include "orders/BusquedaOrdenes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace VentanaBase;

FrmBusquedadeOrdenes::FrmBusquedadeOrdenes(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmBusquedadeOrdenes", "0125", 5505, 1575);
    setModal(true);

    Etiqueta(this, "Label1", Codigo("0122"), {165, 300, 1695, 345});
    mCboCampos = Combo(this, "CboCampos", {1905, 255, 1725, 345});
    FiltrosTeclado::Instalar(mCboCampos);
    Etiqueta(this, "Label2", Codigo("0123"), {165, 780, 1365, 285});
    mtxtBuscar = Caja(this, "txtBuscar", {165, 1065, 3465, 345}, 36);
    mCmdBuscar = Boton(this, "CmdBuscar", Codigo("0124"), {3975, 60, 1455, 495});
    mCmdCancelar = Boton(this, "CmdCancelar", Codigo("0002"), {3975, 660, 1455, 495});

    // The column follows the field shown, chosen from the list or typed.
    connect(mCboCampos, &QComboBox::currentTextChanged, this,
            [this](const QString &campo) { mCOL_ELEGIDA = BusquedaOrdenes::Columna(campo); });
    connect(mCboCampos, &QComboBox::editTextChanged, this,
            [this](const QString &campo) { mCOL_ELEGIDA = BusquedaOrdenes::Columna(campo); });
    // Enter in the text box searches, the same as the button.
    connect(mtxtBuscar, &QLineEdit::returnPressed, this, &FrmBusquedadeOrdenes::Buscar);
    connect(mCmdBuscar, &QPushButton::clicked, this, &FrmBusquedadeOrdenes::Buscar);
    connect(mCmdCancelar, &QPushButton::clicked, this, &FrmBusquedadeOrdenes::close);

    CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
}

void FrmBusquedadeOrdenes::Cargar()
{
    Globals::CentrarFormulario(this);
    Globals::CargarTextosFormulario(this);
    mCboCampos->clear();
    mCboCampos->addItems(BusquedaOrdenes::Campos(miIdOperacion));
    mCboCampos->setCurrentIndex(0);
    // The column is computed directly rather than left to the signals, which need not fire when
    // the current text does not change.
    mCOL_ELEGIDA = BusquedaOrdenes::Columna(mCboCampos->currentText());
    mtxtBuscar->setFocus();
}

void FrmBusquedadeOrdenes::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}

void FrmBusquedadeOrdenes::Buscar()
{
    // A field that maps to no column makes the search do nothing, without a message.
    if (mCOL_ELEGIDA == 0)
        return;
    if (mtxtBuscar->text().trimmed().isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    windowTitle(), this);
        return;
    }
    auto *principal = qobject_cast<frmKesmo *>(Ventanas::Buscar("frmKesmo"));
    if (!principal)
        return;
    const QString texto = BusquedaOrdenes::TextoBuscado(mCOL_ELEGIDA, mtxtBuscar->text());
    QPointer<FrmBusquedadeOrdenes> yo(this);
    // The search starts from row 1. A result of 0 means no match, and the dialog stays open for
    // another try.
    const long fila = Globals::lngBuscarEnSpread(principal->sprGrid(1), texto, mCOL_ELEGIDA, 1);
    // Also stops if the dialog was deleted during the search, since it is closed below.
    if (fila == 0 || !yo)
        return;
    // The main window is given all four values before the dialog closes.
    principal->FijarColElegida(mCOL_ELEGIDA);
    principal->FijarBusqueda(texto);
    principal->FijarRowSelOrd(fila);
    principal->FijarBlnBusqueda(true);
    close();
}
