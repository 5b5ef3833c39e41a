/*
 * Builds the remarks window, prepares it each time it is shown, and applies the typed text to the
 * orders. The constructor lays out the controls with their text codes and wires the signals.
 * Cargar runs on every showing and empties the box. Recortar keeps the text within kLongitudMaxima
 * after every change. ActualizarDatos hands mintCampo, the text, the main window's sprGrid(1) and
 * IdRemesaSeleccionada to COrdenesCtrl, then reloads the grid.
 */
#include "orders/FrmActualizarObservacionesOrden.h"

#include "core/EntradaTexto.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "mainwindow/frmKesmo.h"
#include "orders/COrdenesCtrl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

using namespace VentanaBase;

FrmActualizarObservacionesOrden::FrmActualizarObservacionesOrden(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmActualizarObservacionesOrden", "0780", 6240, 3390);
    setModal(true);

    mlblTitulo = Etiqueta(this, "lblTitulo", Codigo("0039"), {240, 150, 5760, 345});
    QFont negrita = mlblTitulo->font();
    negrita.setBold(true);
    mlblTitulo->setFont(negrita);
    // This explanation is a fixed text, not a text code, so CargarTextosFormulario has no code to
    // load for it.
    mlblExplicacion = Etiqueta(this, "lblExplicacion",
                               Fijo("Recuerde que el campo observaciones tiene una longitud maxima de 72 caracteres"),
                               {240, 555, 5760, 555}, Qt::AlignLeft | Qt::AlignTop);
    mlblExplicacion->setWordWrap(true);
    mlblCampo = Etiqueta(this, "lblCampo", Codigo("0039"), {240, 1170, 1695, 315});
    mtxtValor = Control<QPlainTextEdit>(this, "txtValor", nullptr, {240, 1500, 5760, 855});
    mtxtValor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus to the buttons instead of inserting a tab character.
    mtxtValor->setTabChangesFocus(true);
    // The remarks go whole into one record of the payment file: no line break.
    EntradaTexto::UnaLinea(mtxtValor);
    mCmdAceptar = Boton(this, "CmdAceptar", Codigo("0001"), {3330, 2595, 1275, 405});
    mCmdCancelar = Boton(this, "CmdCancelar", Codigo("0002"), {4725, 2595, 1275, 405});

    // Recortar also runs on its own setPlainText. That second pass returns at once, because the
    // text is then within the limit.
    connect(mtxtValor, &QPlainTextEdit::textChanged, this, &FrmActualizarObservacionesOrden::Recortar);
    connect(mCmdAceptar, &QPushButton::clicked, this, &FrmActualizarObservacionesOrden::ActualizarDatos);
    connect(mCmdCancelar, &QPushButton::clicked, this, &FrmActualizarObservacionesOrden::close);

    // Runs on every showing, so each opening starts with an empty box and the focus in it.
    CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
}

void FrmActualizarObservacionesOrden::Cargar()
{
    Globals::CentrarFormulario(this);
    Globals::CargarTextosFormulario(this);
    mtxtValor->clear();
    mtxtValor->setFocus();
}

void FrmActualizarObservacionesOrden::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}

// What is typed or pasted beyond the limit is refused: the characters just put before
// the caret go again.
void FrmActualizarObservacionesOrden::Recortar()
{
    QString texto = mtxtValor->toPlainText();
    // Example: 70 characters and 5 pasted at the end give size 75, exceso 3 and the caret at 75.
    // So desde is 72, and characters 72–74, the last three pasted, are removed.
    const qsizetype exceso = texto.size() - kLongitudMaxima;
    if (exceso <= 0)
        return;
    // qMax keeps desde from going below 0 when the caret sits nearer the start than the excess is
    // long.
    const qsizetype desde = qMax<qsizetype>(0, mtxtValor->textCursor().position() - exceso);
    texto.remove(desde, exceso);
    // setPlainText replaces the whole document, so the caret is put back at desde by hand.
    mtxtValor->setPlainText(texto);
    QTextCursor cursor = mtxtValor->textCursor();
    cursor.setPosition(int(desde));
    mtxtValor->setTextCursor(cursor);
}

void FrmActualizarObservacionesOrden::ActualizarDatos()
{
    // The pointer becomes null if the window is deleted during the update or the reload. In that
    // case it is neither used for the error box nor closed.
    QPointer<FrmActualizarObservacionesOrden> yo(this);
    const QString texto = mtxtValor->toPlainText();
    auto *principal = qobject_cast<frmKesmo *>(Ventanas::Buscar("frmKesmo"));
    // Blank text, or no main window, skips the update but still falls through to the close.
    if (!texto.trimmed().isEmpty() && principal) {
        try {
            // An exception from either the update or the reload is shown, and the window still
            // closes below.
            COrdenesCtrl().UpdateCampoOrden(mintCampo, texto, principal->sprGrid(1), principal->IdRemesaSeleccionada());
            principal->Carga_Spr_ordenes();
        } catch (const std::exception &e) {
            if (yo)
                MostrarError(this, e);
        }
    }
    if (yo)
        close();
}
