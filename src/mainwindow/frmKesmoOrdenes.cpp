// The order view of the main window: the order grid's design, the selected remittance,
// reloading the grid, and the commands that open the mass change and the order search.
#include "mainwindow/frmKesmo.h"

#include "core/GridHelpers.h"
#include "core/Textos.h"
#include "core/TipoProducto.h"
#include "core/Ventanas.h"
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

// Seven columns: state picture, beneficiary, address, account, amount, due date and the
// order's id, which every order command reads and nobody sees.
void frmKesmo::DisenoRejillaOrdenes()
{
    vaSpread *grid = mGrid[1];
    grid->SetMaxCols(7);
    const char *const cabeceras[] = {"", "0016", "0017", "Cuenta", "0590", "0609", ""};
    for (int col = 1; col <= 7; ++col)
        grid->SetText(col, 0, QString::fromLatin1(cabeceras[col - 1]));
    grid->SetTipoColumna(1, vaSpread::TipoCelda::Imagen);
    grid->SetTipoColumna(5, vaSpread::TipoCelda::Numero, 2, true);
    grid->SetTipoColumna(6, vaSpread::TipoCelda::Fecha);
    grid->SetTipoColumna(7, vaSpread::TipoCelda::Numero, 0, false);
    grid->SetColHidden(7, true);
}

void frmKesmo::ConectarComandosOrdenes()
{
    connect(mAcciones.value(QStringLiteral("mnuEdicion_ModiMasivas")), &QAction::triggered, this,
            &frmKesmo::ModificacionesMasivas);
    connect(mBotones.value(QStringLiteral("EDITAR_M")), &QAction::triggered, this, &frmKesmo::ModificacionesMasivas);
    connect(mAcciones.value(QStringLiteral("mnuEdicion_Buscar")), &QAction::triggered, this, &frmKesmo::BuscarOrdenes);
    connect(mAcciones.value(QStringLiteral("mnuEdicion_BuscarSig")), &QAction::triggered, this,
            &frmKesmo::BuscarSiguienteOrden);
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
    if (const QTreeWidgetItem *nodo = mTvwDatos->currentItem(); nodo && nodo->parent())
        error = COrdenesCtrl().LoadSprOrdenes(grid, IdRemesaSeleccionada(), nodo->parent()->text(0));
    Globals::OrdenarSpread(grid, -1, false);
    if (error == 0) {
        mLblMemo->setText(LoadResString(10117));
        CargaDisponibles(grid->MaxRows() > 0 ? ComandosDisponibles::OrdenesConFilas()
                                             : ComandosDisponibles::ListaVacia());
    }
    if (mlngRowSelOrd > grid->MaxRows())
        mlngRowSelOrd = 1;
    grid->show();
    mGrid[0]->hide();
    grid->SetReDraw(true);
    // Only the remembered row stays marked: the order commands act on every marked row.
    if (grid->MaxRows() > 0) {
        const int fila = mlngRowSelOrd >= 1 ? int(mlngRowSelOrd) : 1;
        grid->SetSelection(-1, fila, -1, fila);
        grid->ShowCell(1, fila);
    }
}

void frmKesmo::ModificacionesMasivas()
{
    auto *menu = Ventanas::Obtener<frmModifMasivas>();
    if (mTvwDatos->currentItem())
        menu->FijarIdOperacion(TipoProductoSeleccionado().toInt());
    menu->exec();
}

void frmKesmo::BuscarOrdenes()
{
    if (!VistaOrdenes() || !mTvwDatos->currentItem())
        return;
    auto *buscador = Ventanas::Obtener<FrmBusquedadeOrdenes>();
    buscador->FijarIdOperacion(TipoProductoSeleccionado().toInt());
    buscador->exec();
}

void frmKesmo::BuscarSiguienteOrden()
{
    if (mstrBusqueda.isEmpty() || mColElegida == 0 || !VistaOrdenes())
        return;
    mlngRowSelOrd = Globals::lngBuscarEnSpread(mGrid[1], mstrBusqueda, mColElegida, int(mlngRowSelOrd + 1));
}
