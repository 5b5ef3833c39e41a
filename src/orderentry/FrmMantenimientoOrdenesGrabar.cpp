// FrmMantenimientoOrdenes: Aceptar. The order passes its checks (the first failure is
// told and stops), the two notices are shown, the order controller stores it, the main
// window's order grid is reloaded, and the window either clears itself for the next new
// order or closes after a change.
#include "orderentry/FrmMantenimientoOrdenes.h"

#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "mainwindow/frmKesmo.h"
#include "orderentry/ConsultasOrdenBD.h"
#include "orderentry/ValidacionOrden.h"
#include "orders/COrdenesCtrl.h"
#include "platform/Dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

void FrmMantenimientoOrdenes::AceptarOrden()
{
    QPointer<FrmMantenimientoOrdenes> yo(this);
    // A typed code is looked up when its box is left; an accelerator key presses Aceptar
    // without moving the focus, so the focus moves first.
    if (focusWidget() == C("txtCodBen")) {
        C("CmdxAceptar")->setFocus(Qt::ShortcutFocusReason);
        if (!isActiveWindow())
            BuscarCodigoTecleado();
        // The look-up refused the code or failed: the user has more to do.
        if (!yo || mblnMostrarSelBeneficiario)
            return;
    }
    // The look-up opened the chooser.
    if (!yo || C("tabListaBeneficiario")->isVisible())
        return;

    try {
        const ValoresOrden valores = ValoresOrden::DeVentana(this);
        ConsultasOrdenBD consultas;
        const FalloOrden fallo = ValidacionOrden::Comprobar(valores, consultas, ContextoValidacion::Actual());
        if (!fallo.Valida()) {
            // A box that this screen hides keeps the focus where it was.
            if (!fallo.foco.isEmpty()) {
                QWidget *caja = C(fallo.foco.toLatin1().constData());
                if (caja->isVisibleTo(this)) {
                    // The statistical code is edited without its dots.
                    if (fallo.foco == u"txtCodEstadistico")
                        AlEntrar(caja);
                    caja->setFocus(Qt::OtherFocusReason);
                }
            }
            Dlg::MsgBox(fallo.mensaje, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(), this);
            return;
        }
        const QString oficina = ValidacionOrden::AvisoOficina(valores, consultas);
        if (!oficina.isEmpty())
            Dlg::MsgBox(oficina, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(11202), this);
        if (ValidacionOrden::AvisoSwift(valores, consultas))
            Dlg::MsgBox(QStringLiteral("La Dirección Swift introducida no está activa."), Dlg::Botones::Aceptar,
                        Dlg::Icono::Exclamacion, LoadResString(11202), this);
        if (!yo)
            return;
        Grabar();
    } catch (const std::exception &e) {
        // Nothing was saved; the window stays as the user left it.
        if (yo)
            VentanaBase::MostrarError(this, e, {.icono = Dlg::Icono::Exclamacion, .titulo = 10057});
    }
}

void FrmMantenimientoOrdenes::Grabar()
{
    QPointer<FrmMantenimientoOrdenes> yo(this);
    // False: a beneficiary group would fall to 0 or below; nothing stayed and the user
    // has been told.
    if (!COrdenesCtrl().GrabarOrden(this))
        return;
    if (auto *principal = qobject_cast<frmKesmo *>(Ventanas::Buscar("frmKesmo")))
        principal->Carga_Spr_ordenes();
    if (!yo)
        return;
    if (Etiqueta("lblCodOrden")->text().toLongLong() == 0) {
        // Ready for the next order of the same remittance.
        LimpiaPantalla(true);
        mblnMostrarSelBeneficiario = true;
        C("txtCodBen")->setFocus(Qt::OtherFocusReason);
        mblnCargando = false;
        mblnHayCambios = false;
        // The clearing is no edit: nothing to accept until the next order's first change.
        C("CmdxAceptar")->setEnabled(false);
    } else {
        mblnHayCambios = false;
        close();
    }
}
