// The order view of the main window: the order grid's design, the selected remittance,
// reloading the grid, and the commands that open the mass change and the order search.
#include "mainwindow/frmKesmo.h"

#include "core/GridHelpers.h"
#include "core/Textos.h"
#include "core/TipoProducto.h"
#include "core/Ventanas.h"
#include "mainwindow/NodosArbol.h"
#include "orders/COrdenesCtrl.h"
#include "orders/FrmBusquedadeOrdenes.h"
#include "orders/frmModifMasivas.h"
#include "platform/vaSpread.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

namespace {

// The selected node when it stands under a product under a kind: a remittance.
QTreeWidgetItem *NodoRemesa(const QTreeWidget *arbol)
{
    QTreeWidgetItem *nodo = arbol->currentItem();
    if (!nodo || !nodo->parent() || !nodo->parent()->parent())
        return nullptr;
    return nodo;
}

} // namespace

void frmKesmo::ConectarComandosOrdenes()
{
    ConectarOrden(mAcciones.value(QStringLiteral("mnuEdicion_ModiMasivas")), [this] { ModificacionesMasivas(); });
    // The toolbar's "EDITAR_M" and the search commands go through ButtonClick, Buscar and
    // BuscarSiguiente (frmKesmoComandos.cpp), which reach the order view's operations.
}

QString frmKesmo::ClaveRemesaSeleccionada() const
{
    const QTreeWidgetItem *nodo = NodoRemesa(mTvwDatos);
    return nodo ? nodo->data(0, kRolClave).toString() : QString();
}

qint64 frmKesmo::IdRemesaSeleccionada() const
{
    return ClaveRemesaSeleccionada().mid(2).toLongLong();
}

QString frmKesmo::TipoProductoSeleccionado() const
{
    const QTreeWidgetItem *nodo = NodoRemesa(mTvwDatos);
    return nodo ? Tools::strTipoProducto(nodo->parent()->text(0), nodo->parent()->parent()->text(0)) : QString();
}

bool frmKesmo::VistaOrdenes() const
{
    return mLblMemo->text() == LoadResString(10117);
}

void frmKesmo::Carga_Spr_ordenes()
{
    vaSpread *grid = mGrid[1];
    grid->SetReDraw(false);
    long error = 0;
    if (const QTreeWidgetItem *nodo = NodoActual(); nodo && nodo->parent()) {
        // A remittance node names its remittance and product by its key.
        QString producto = nodo->parent()->text(0);
        if (NodosArbol::NivelDe(nodo) == NodosArbol::Nivel::Remesa) {
            mlngIdRemesaSel = NodosArbol::IdRemesaDeClave(NodosArbol::Clave(nodo));
            producto = NodosArbol::ProductoDeClave(NodosArbol::Clave(nodo));
        }
        error = COrdenesCtrl().LoadSprOrdenes(grid, mlngIdRemesaSel, producto);
    }
    Globals::OrdenarSpread(grid, -1, false);
    if (error == 0) {
        mLblMemo->setText(SetlblMemo(QStringLiteral("0117")));
        RellenaTotales();
        CargaDisponibles(grid->MaxRows() > 0 ? ComandosDisponibles::OrdenesConFilas()
                                             : ComandosDisponibles::ListaVacia());
    }
    if (mlngRowSelOrd > grid->MaxRows())
        mlngRowSelOrd = 1;
    grid->show();
    mGrid[0]->hide();
    grid->SetReDraw(true);
    // Only the remembered row stays marked: the order commands act on every marked row.
    MarcarFila(grid, mlngRowSelOrd >= 1 ? int(mlngRowSelOrd) : 1);
}

void frmKesmo::ModificacionesMasivas()
{
    auto *menu = Ventanas::Obtener<frmModifMasivas>();
    if (mTvwDatos->currentItem())
        menu->FijarIdOperacion(TipoProductoSeleccionado().toInt());
    MostrarModal([menu] { menu->exec(); });
}

void frmKesmo::BuscarOrdenes()
{
    if (!VistaOrdenes() || !mTvwDatos->currentItem())
        return;
    auto *buscador = Ventanas::Obtener<FrmBusquedadeOrdenes>();
    buscador->FijarIdOperacion(TipoProductoSeleccionado().toInt());
    MostrarModal([buscador] { buscador->exec(); });
}

void frmKesmo::BuscarSiguienteOrden()
{
    if (mstrBusqueda.isEmpty() || mColElegida == 0 || !VistaOrdenes())
        return;
    mlngRowSelOrd = Globals::lngBuscarEnSpread(mGrid[1], mstrBusqueda, mColElegida, int(mlngRowSelOrd + 1));
}
