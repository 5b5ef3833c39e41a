/*
 * Builds the mass-change menu, connects each field button to AbrirValor with its ValorMasivo
 * field, and hands Cargar to CargarAlMostrar. Cargar reads miIdOperacion, so the main window has
 * to call FijarIdOperacion before that runs. AbrirValor runs the chosen value window modally and
 * then closes the menu.
 */
#include "orders/frmModifMasivas.h"

#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "orders/FrmActualizarObservacionesOrden.h"
#include "orders/ValorMasivo.h"
#include "orders/frmModMasDato.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

using namespace VentanaBase;

frmModifMasivas::frmModifMasivas(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "frmModifMasivas", "0780", 3915, 2550);
    setModal(true);

    mcmdImportes = Boton(this, "cmdImportes", Codigo("0605"), {240, 180, 3375, 435});
    mcmdObservaciones = Boton(this, "cmdObservaciones", Codigo("0039"), {240, 675, 3375, 435});
    mcmdFecha = Boton(this, "cmdFecha", Codigo("0607"), {240, 1170, 3375, 435});
    mCmdCancelar = Boton(this, "CmdCancelar", Codigo("0002"), {2340, 1785, 1275, 405});
    // Drawn flat; a button under the mouse shows its border.
    for (QPushButton *b : {mcmdImportes, mcmdObservaciones, mcmdFecha}) {
        b->setFlat(true);
        // These buttons' events go through eventFilter below, which toggles their flatness;
        // Cancelar is not filtered and keeps its normal look.
        b->installEventFilter(this);
    }

    connect(mcmdImportes, &QPushButton::clicked, this, [this] { AbrirValor(ValorMasivo::kImportes); });
    connect(mcmdFecha, &QPushButton::clicked, this, [this] { AbrirValor(ValorMasivo::kFechas); });
    connect(mcmdObservaciones, &QPushButton::clicked, this, [this] { AbrirValor(ValorMasivo::kObservaciones); });
    connect(mCmdCancelar, &QPushButton::clicked, this, &frmModifMasivas::close);

    CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
}

void frmModifMasivas::Cargar()
{
    Globals::CargarTextosFormulario(this);
    Globals::CentrarFormulario(this);
    // Only product type 8 enables due dates. Any other value, including the default 0 when
    // FijarIdOperacion was never called, leaves the button disabled.
    mcmdFecha->setEnabled(miIdOperacion == 8);
}

void frmModifMasivas::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}

bool frmModifMasivas::eventFilter(QObject *objeto, QEvent *e)
{
    if (auto *b = qobject_cast<QPushButton *>(objeto)) {
        if (e->type() == QEvent::Enter)
            b->setFlat(false);
        else if (e->type() == QEvent::Leave)
            b->setFlat(true);
    }
    // The filter only changes the look and passes the event on to QDialog's own filtering, so the
    // button still gets its hover events.
    return QDialog::eventFilter(objeto, e);
}

void frmModifMasivas::AbrirValor(int intCampo)
{
    // Guards this window across the nested exec(): if it is deleted meanwhile, yo turns null and
    // close() is skipped.
    QPointer<frmModifMasivas> yo(this);
    // Remarks have their own window; amounts and due dates share frmModMasDato, which tells them
    // apart by the field given to FijarCampo.
    if (intCampo == ValorMasivo::kObservaciones) {
        auto *v = Ventanas::Obtener<FrmActualizarObservacionesOrden>();
        v->FijarCampo(intCampo);
        v->exec();
    } else {
        auto *v = Ventanas::Obtener<frmModMasDato>();
        v->FijarCampo(intCampo);
        v->exec();
    }
    // Whichever way the value window closed, the menu goes with it (unless the
    // application closed them both meanwhile).
    if (yo)
        close();
}
