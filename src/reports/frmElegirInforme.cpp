/*
 * Builds the report chooser dialog: a framed panel with two flat picture buttons and a cancel
 * button that closes the dialog. Each picture button opens a report window modally through Abrir.
 * An event filter on the two report buttons shows their border on hover. Key presses go to the
 * shared form key handler.
 */
#include "reports/frmElegirInforme.h"

#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "reports/ErroresInforme.h"
#include "reports/FrmInfBeneficiarios.h"
#include "reports/FrmInfOrdenes.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

using namespace VentanaBase;

frmElegirInforme::frmElegirInforme(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "frmElegirInforme", "0581", 4680, 1500);
    setModal(true);

    Picture1 = Panel(this, "Picture1", {120, 120, 3255, 1215});
    Picture1->setFrameShape(QFrame::StyledPanel);
    cmdInformeOrdenes = Boton(Picture1, "cmdInformeOrdenes", Codigo("0599"), {120, 75, 3015, 495});
    cmdInformeBene = Boton(Picture1, "cmdInformeBene", Codigo("0598"), {120, 600, 3015, 495});
    cmdInformeOrdenes->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdInformeBene->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    // The picture beside each caption; the box is a little wider than designed, so that
    // caption and picture fit together in the platform's font.
    // Flat buttons that show their border while the pointer is over them.
    for (QPushButton *b : {cmdInformeOrdenes, cmdInformeBene}) {
        b->setFlat(true);
        // eventFilter acts only for these two buttons. It is what shows and hides their border.
        b->installEventFilter(this);
    }
    CmdCancelar = Boton(this, "CmdCancelar", Codigo("0002"), {3480, 840, 1095, 495});

    connect(cmdInformeOrdenes, &QPushButton::clicked, this, [this] { Abrir<FrmInfOrdenes>(); });
    connect(cmdInformeBene, &QPushButton::clicked, this, [this] { Abrir<FrmInfBeneficiarios>(); });
    connect(CmdCancelar, &QPushButton::clicked, this, &frmElegirInforme::close);

    // The report error texts are loaded when the dialog is first shown, not when it is built.
    CargarAlMostrar(this, [this] { ErroresInforme::CargarVentana(this); });
    Ventanas::DescargarAlTerminar(this);
}

template <class T>
void frmElegirInforme::Abrir()
{
    // exec runs a nested event loop until the report window closes, and this dialog stays behind
    // it meanwhile.
    QPointer<T> ventana = Ventanas::Obtener<T>();
    ventana->exec();
}

bool frmElegirInforme::eventFilter(QObject *objeto, QEvent *e)
{
    // Enter makes the button non-flat, so its border shows, and Leave makes it flat again. The
    // event is always passed on to QDialog.
    if ((objeto == cmdInformeOrdenes || objeto == cmdInformeBene) &&
        (e->type() == QEvent::Enter || e->type() == QEvent::Leave))
        static_cast<QPushButton *>(objeto)->setFlat(e->type() == QEvent::Leave);
    return QDialog::eventFilter(objeto, e);
}

void frmElegirInforme::keyPressEvent(QKeyEvent *e)
{
    // Every key goes to the shared handler together with this form; QDialog's own key handling is
    // not called.
    Globals::TeclaFormulario(e->key(), this);
}
