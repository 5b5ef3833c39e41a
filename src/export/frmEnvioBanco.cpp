/*
 * Builds the send-now-or-later dialog, shows it as a single modal instance and writes the answer
 * into the export window's strEleccion when it closes. The two option buttons share the name
 * "OptAccion" and are told apart by their Index property. Aceptar only closes the dialog;
 * closeEvent then calls Responder, so every close by the user writes the answer.
 */
#include "export/frmEnvioBanco.h"

#include "core/Controles.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace VentanaBase;

frmEnvioBanco::frmEnvioBanco(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "frmEnvioBanco", nullptr, 5910, 2835);
    setWindowTitle(QStringLiteral("Envío de fichero a Morlanca"));
    setModal(true);

    auto *imagen = Etiqueta(this, "Picture1", Rotulo{}, {120, 120, 540, 540}, Qt::AlignCenter);
    imagen->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    auto *titulo = Etiqueta(this, "LblRemesa", Fijo("Envío de fichero a Morlanca"), {780, 120, 5010, 540});
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);

    auto *marco = Marco(this, "FraEleccion", Rotulo{}, {120, 780, 5670, 1080});
    OptAccion[0] = Opcion(marco, "OptAccion", Fijo("Deseo realizar ahora el envío a Morlanca."), {180, 210, 5370, 285});
    OptAccion[1] = Opcion(marco, "OptAccion", Fijo("Realizaré el envío mas tarde."), {180, 600, 5370, 285});
    for (int i = 0; i < 2; ++i)
        OptAccion[i]->setProperty("Index", i);
    // With the first option checked, a close without any choice answers "1".
    OptAccion[0]->setChecked(true);

    CmdAceptar = Boton(this, "CmdAceptar", Fijo("&Aceptar"), {4575, 2010, 1215, 375});
    connect(CmdAceptar, &QPushButton::clicked, this, &frmEnvioBanco::close);

    // Every key marks activity; Esc does nothing here.
    VistaPreviaTeclas(this, [](QKeyEvent *e) {
        // Every key sets the activity flag. Only Esc returns true, and with the empty reject()
        // this keeps Esc from closing or answering.
        Globals::g.gblnActividad = true;
        return e->key() == Qt::Key_Escape;
    });
}

void frmEnvioBanco::Mostrar()
{
    // exec runs an event loop during which the window may be deleted; the QPointer turns null in
    // that case.
    QPointer<frmEnvioBanco> w = Ventanas::Obtener<frmEnvioBanco>();
    Globals::CentrarFormulario(w);
    w->exec();
    // The dialog is unloaded only if the registered instance is still this one.
    if (w && Ventanas::Buscar(staticMetaObject.className()) == w)
        Ventanas::Descargar<frmEnvioBanco>();
}

void frmEnvioBanco::Responder()
{
    // With no export window open, the answer is dropped.
    if (QWidget *exportacion = Ventanas::Buscar("FrmExportacion"))
        Controles(exportacion).FijarMiembro("strEleccion",
                                            OptAccion[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Aceptar and the close box answer alike; an unload by the application answers nothing.
void frmEnvioBanco::closeEvent(QCloseEvent *e)
{
    // A close by code writes nothing, but the event is still accepted.
    if (!Ventanas::CierrePorCodigo(this))
        Responder();
    e->accept();
}
