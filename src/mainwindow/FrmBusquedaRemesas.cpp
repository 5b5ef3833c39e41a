/*
 * Builds the find dialog. Each showing centres it, loads its texts, clears the found flag and
 * selects the first field. Choosing a field sets mColElegida. Buscar uses that column to search
 * the main window's first grid, and on a hit hands the column, text and row to the main window
 * before closing.
 */
#include "mainwindow/FrmBusquedaRemesas.h"

#include "core/FiltroCombo.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "mainwindow/ReglasRejilla.h"
#include "mainwindow/frmKesmo.h"
#include "platform/Dialogos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace VentanaBase;

namespace {
const QString kDescripcion = QStringLiteral("Descripción");
const QString kImporte = QStringLiteral("Importe");
} // namespace

FrmBusquedaRemesas::FrmBusquedaRemesas(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmBusquedaRemesas", "0125", 5505, 1575);
    setModal(true);

    auto *marco = Marco(this, "Frame1", Fijo(""), {30, -30, 3855, 1545});
    // The caption is read whole beside the list, so the list starts a little right of its
    // design place.
    Etiqueta(marco, "Label1", Codigo("0122"), {165, 300, 1725, 345});
    mCboCampos = Combo(marco, "CboCampos", {1905, 240, 1755, 315});
    mCboCampos->addItems({kDescripcion, kImporte});
    Etiqueta(marco, "Label2", Codigo("0123"), {165, 780, 1365, 285});
    mTxtBuscar = Caja(marco, "txtBuscar", {165, 1065, 3465, 345}, 50);
    mCmdBuscar = Boton(this, "CmdBuscar", Codigo("0124"), {3975, 60, 1455, 495});
    mCmdCancelar = Boton(this, "CmdCancelar", Codigo("0002"), {3975, 660, 1455, 495});
    // The field is chosen with the mouse or by the first letters of an entry; no key edits it.
    FiltrosTeclado::Instalar(mCboCampos);
    setTabOrder(mCboCampos, mTxtBuscar);
    setTabOrder(mTxtBuscar, mCmdBuscar);
    setTabOrder(mCmdBuscar, mCmdCancelar);

    connect(mCboCampos, &QComboBox::currentTextChanged, this, &FrmBusquedaRemesas::ElegirColumna);
    connect(mCmdBuscar, &QPushButton::clicked, this, &FrmBusquedaRemesas::Buscar);
    connect(mTxtBuscar, &QLineEdit::returnPressed, this, &FrmBusquedaRemesas::Buscar);
    connect(mCmdCancelar, &QPushButton::clicked, this, &QDialog::close);

    VistaPreviaTeclas(this);
    Ventanas::DescargarAlTerminar(this);
    CargarAlMostrar(this, [this] { Cargar(); });
}

void FrmBusquedaRemesas::Cargar()
{
    Globals::CentrarFormulario(this);
    Globals::CargarTextosFormulario(this);
    Globals::g.gblnRemesaEncontrada = false;
    // Going through -1 first makes currentTextChanged fire even when index 0 was already current,
    // so ElegirColumna sets column 2 on every showing.
    mCboCampos->setCurrentIndex(-1);
    mCboCampos->setCurrentIndex(0);
    mTxtBuscar->setFocus();
}

void FrmBusquedaRemesas::ElegirColumna(const QString &texto)
{
    // Any other text, such as the empty one while the index is -1, leaves 0, and Buscar then does
    // nothing.
    mColElegida = texto == kDescripcion ? 2 : texto == kImporte ? 4 : 0;
}

void FrmBusquedaRemesas::Buscar()
{
    if (mColElegida == 0)
        return;
    // The text as typed: blanks around it are part of what is looked for.
    QString texto = mTxtBuscar->text();
    if (texto.trimmed().isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    windowTitle(), this);
        return;
    }
    // An amount is rewritten in the grid's own format before searching; text that cannot be read
    // as an amount becomes "0".
    if (mColElegida == 4)
        texto = ReglasRejilla::TextoBusquedaImporte(texto);

    auto *principal = qobject_cast<frmKesmo *>(Ventanas::Buscar("frmKesmo"));
    if (!principal)
        return;
    const long fila = Globals::lngBuscarEnSpread(principal->sprGrid(0), texto, mColElegida, 1);
    // No match: the dialog stays open and the found flag stays false.
    if (fila == 0)
        return;
    // The column, text and row are handed over only after a hit, so a failed search leaves the
    // main window's find-next state as it was.
    principal->FijarColElegida(mColElegida);
    principal->FijarBusqueda(texto);
    Globals::g.gblnRemesaEncontrada = true;
    principal->FijarBlnBusqueda(true);
    principal->FijarRowSelRem(fila);
    close();
}
