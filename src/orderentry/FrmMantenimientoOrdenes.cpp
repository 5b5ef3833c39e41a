// FrmMantenimientoOrdenes: opening, the load in its fixed order, the stored order's load,
// the closing question and the keys the window handles as a whole.
#include "orderentry/FrmMantenimientoOrdenes.h"

#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "orderentry/PantallasOrdenes.h"
#include "orders/COrdenesCtrl.h"
#include "platform/DTPicker.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

void FrmMantenimientoOrdenes::Mostrar(int tipoProducto, qint64 idRemesa, qint64 idOrden, const QString &nodoArbol)
{
    QPointer<FrmMantenimientoOrdenes> w = Ventanas::Obtener<FrmMantenimientoOrdenes>();
    // Every member the load reads is set before the window shows.
    w->mintTipoPantalla = tipoProducto;
    w->IdRemesa = idRemesa;
    w->IdOrden = idOrden;
    w->mNodoArbolSel = nodoArbol;
    w->exec();
    // Closing unloads the window; the application may have unloaded it already.
    if (w && Ventanas::Buscar(staticMetaObject.className()) == w)
        Ventanas::Descargar<FrmMantenimientoOrdenes>();
}

void FrmMantenimientoOrdenes::Cargar()
{
    Globals::LimpiarFormulario(this);

    if (const PantallasOrdenes::Producto *p = PantallasOrdenes::DeTipoProducto(mintTipoPantalla)) {
        static_cast<QTabWidget *>(C("TabStrip1"))->setTabText(0, QString::fromUtf8(p->pestana));
        mstrTransNom = QString::fromLatin1(p->transNom);
        mintPantalla = p->pantalla;
        ConfiguraPantalla(mintPantalla);
    }

    // The chooser's find starts at its first cell.
    Globals::g.gintColumnaBusqueda = 1;
    Globals::g.gintFilaBusqueda = 1;
    Globals::CentrarFormulario(this);
    try {
        Globals::CargarTextosFormulario(this);
    } catch (const std::exception &e) {
        VentanaBase::MostrarError(this, e, {.titulo = 10057});
    }
    AjustarTextos();
    const QPalette paleta = palette();
    for (const char *n : {"sprBeneficiarios", "sprCuentas"})
        static_cast<vaSpread *>(C(n))->SetColoresSeleccion(paleta.color(QPalette::Highlight),
                                                           paleta.color(QPalette::HighlightedText));

    mblnCargando = true;
    mblnHayCambios = false;
    Etiqueta("LblRemesa")->setText(QString::number(IdRemesa));
    if (IdOrden != 0) {
        Etiqueta("lblCodOrden")->setText(QString::number(IdOrden));
        if (!CargaDatos()) {
            // Whatever the failed load left would overwrite the stored order if saved.
            mblnCargando = false;
            mblnHayCambios = false;
            mblnCerrarSinPregunta = true;
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return;
        }
    } else {
        Etiqueta("lblCodOrden")->setText(QStringLiteral("0"));
        if (mintPantalla == 4 || mintPantalla == 6)
            Etiqueta("lblTipoCuenta")->setText(QStringLiteral("NOUE"));
    }
    for (const char *n : {"dtpFechaPago", "dtpFechaVtoFactura"}) {
        static_cast<DTPicker *>(C(n))->FijarFormato(Globals::g.gstrFormatoFecha);
        Ajustar(C(n));
    }
    C("CmdxAceptar")->setEnabled(false);
    mblnCargando = false;
}

bool FrmMantenimientoOrdenes::CargaDatos()
{
    try {
        COrdenesCtrl().GetOrden(Etiqueta("lblCodOrden")->text().toLongLong());
        return true;
    } catch (const std::exception &e) {
        VentanaBase::MostrarError(this, e, {.icono = Dlg::Icono::Exclamacion, .titulo = 10057});
        return false;
    }
}

// ---------------------------------------------------------------- change tracking

void FrmMantenimientoOrdenes::Marcar()
{
    mblnHayCambios = true;
    C("CmdxAceptar")->setEnabled(true);
}

void FrmMantenimientoOrdenes::HabilitarAceptar() { C("CmdxAceptar")->setEnabled(true); }

// ---------------------------------------------------------------- closing

void FrmMantenimientoOrdenes::closeEvent(QCloseEvent *e)
{
    // Never asked while the application closes for inactivity or unloads the window.
    const bool preguntar = mblnHayCambios && !mblnCerrarSinPregunta && Globals::g.glngContadorInactividad != -1 &&
                           !Ventanas::CierrePorCodigo(this);
    if (preguntar && Dlg::MsgBox(LoadResString(11142), Dlg::Botones::SiNo, Dlg::Icono::Pregunta,
                                 LoadResString(11202), this) != Dlg::Respuesta::Si) {
        e->ignore();
        return;
    }
    mNodoArbolSel.clear();
    e->accept();
    if (isVisible())
        done(QDialog::Rejected);
}

// ---------------------------------------------------------------- keys of the window

// Every key typed into the window passes here first. The chooser's own keys (Esc and
// Enter while it is shown, F3 once it has been opened) belong before the common rule.
bool FrmMantenimientoOrdenes::TeclaVentana(QKeyEvent *k)
{
    const bool eligiendo = C("tabListaBeneficiario")->isVisible();
    // Esc closes only the chooser while it is shown.
    if (k->key() == Qt::Key_Escape && eligiendo) {
        CancelarEleccion();
        return true;
    }
    // Activity for the inactivity close; Esc asks the window to close.
    Globals::TeclaFormulario(k->key(), this);
    if (k->key() == Qt::Key_Escape)
        return true;
    // F3 searches the beneficiary list again, once the chooser has been opened.
    if (k->key() == Qt::Key_F3 && C("CmdBuscar")->isEnabled() && EleccionAbierta()) {
        try {
            Buscar(TextoCaja("txtBuscar").trimmed());
        } catch (const std::exception &e) {
            VentanaBase::MostrarError(this, e, {.titulo = 10057});
        }
        return true;
    }
    // Enter accepts the choice, except in the search box, where it searches.
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && eligiendo) {
        QWidget *foco = focusWidget();
        if (!foco || foco->objectName().toUpper() != u"TXTBUSCAR") {
            AceptarEleccion();
            return true;
        }
    }
    return false;
}
