// What the main window does to the marked rows of its grids: activating and deactivating
// orders under the beneficiary-group rule, the one-order toggle of a state picture,
// deleting remittances or orders, and opening the first marked row for change.
#include "mainwindow/frmKesmo.h"

#include "core/cConexion.h"
#include "mainwindow/NodosArbol.h"
#include "orders/COrdenesCtrl.h"
#include "orders/COrdenesDB.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "remittances/CRemesasCtrl.h"
#include "users/Permisos.h"

#include <QTreeWidget>

using namespace NodosArbol;

namespace {

constexpr int kActiva = 7;
constexpr int kDesactivada = 8;
constexpr int kErronea = 9;

qint64 Numero(const vaSpread *grid, int col, int fila)
{
    qint64 n = 0;
    grid->GetNumero(col, fila, n);
    return n;
}

// The due date shown in the row, for promissory notes; "" when the column is hidden.
QString FechaVto(const vaSpread *grid, int fila)
{
    return grid->ColHidden(6) ? QString() : grid->GetText(6, fila);
}

} // namespace

void frmKesmo::CambiaEstado(int IntEstado)
{
    vaSpread *grid = mGrid[1];
    const QString producto = ProductoDeClave(Clave(NodoDeIndice(mTvwDatos, mlngNodeSeleccionado)));
    // Cheques and promissory notes keep every beneficiary's group above 0.
    const bool conGrupo = producto == Permisos::kCheques || producto == Permisos::kPagares;
    // The walk changes pictures only, so the marked rows stay where they are.
    for (const int fila : grid->FilasMarcadas()) {
        if (grid->GetImagen(1, fila) == kErronea)
            continue;
        const qint64 idOrden = Numero(grid, 7, fila);
        if (conGrupo) {
            const qint64 importe = IntEstado == 1 ? Numero(grid, 5, fila) : -Numero(grid, 5, fila);
            if (!COrdenesDB().comprobar_Importe_Grupo(mlngIdRemesaSel, idOrden, importe, IntEstado,
                                                      FechaVto(grid, fila))) {
                Dlg::MsgBox(QStringLiteral("No se puede Activar/Desactivar la orden porque crearia grupos cuyo importe "
                                           "seria menor o igual a 0"),
                            Dlg::Botones::Aceptar, Dlg::Icono::Ninguno, QString(), this);
                continue;
            }
        }
        if (COrdenesCtrl().UpdateEstadoOrden(IntEstado, idOrden)) {
            const int imagen = IntEstado == 2 ? kDesactivada : kActiva;
            grid->SetImagen(1, fila, imagen, Imagen(imagen));
        }
    }
}

bool frmKesmo::CambiaEstadoOrden(qint64 IdOrden, int estado)
{
    const vaSpread *grid = mGrid[1];
    const int fila = int(mlngRowSelOrd);
    const qint64 importe = estado == 1 ? Numero(grid, 5, fila) : -Numero(grid, 5, fila);
    if (!COrdenesDB().comprobar_Importe_Grupo(mlngIdRemesaSel, IdOrden, importe, estado, FechaVto(grid, fila))) {
        Dlg::MsgBox(QStringLiteral("No se puede Activar/Desactivar el Pago porque generaría grupos\r"
                                   "con importe inferior o igual a 0 €."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(), this);
        return false;
    }
    // The picture changes only when the order's row did.
    const bool cambiada = COrdenesCtrl().UpdateEstadoOrden(estado, IdOrden);
    RellenaTotales();
    return cambiada;
}

void frmKesmo::EliminaRemesas()
{
    const vaSpread *grid = mGrid[0];
    try {
        // Each remittance goes whole or not at all; the first that fails stops the rest.
        for (const int fila : grid->FilasMarcadas())
            CRemesasCtrl().DeleteRemesa(Numero(grid, 6, fila), false);
    } catch (const std::exception &e) {
        Avisar(e);
    }

    // The tree keeps its place: the selected node, with its expansion, found again.
    QTreeWidgetItem *seleccionado = mTvwDatos->currentItem();
    if (!seleccionado && mlngNodeSeleccionado >= 1 && mlngNodeSeleccionado <= Cuenta(mTvwDatos)) {
        seleccionado = NodoDeIndice(mTvwDatos, mlngNodeSeleccionado);
        SeleccionarNodo(seleccionado);
    }
    QString clave;
    bool expandido = false;
    if (seleccionado && !seleccionado->text(0).isEmpty()) {
        clave = Clave(seleccionado);
        expandido = seleccionado->isExpanded();
    }
    try {
        CompExpand();
        CRemesasCtrl().LoadArbolRemesas(mTvwDatos);
        ActivarExpand();
        if (QTreeWidgetItem *nodo = NodoDeClave(mTvwDatos, clave)) {
            mlngNodeSeleccionado = IndiceDe(mTvwDatos, nodo);
            SeleccionarNodo(nodo);
            nodo->setExpanded(expandido);
        }
        RecargaGrid();
    } catch (const std::exception &e) {
        Avisar(e);
    }
}

void frmKesmo::EliminaOrdenes()
{
    const vaSpread *grid = mGrid[1];
    try {
        // All the marked orders or none.
        Transaccion transaccion(gConexion());
        for (const int fila : grid->FilasMarcadas())
            COrdenesCtrl().DeleteOrden(Numero(grid, 7, fila));
        transaccion.Confirmar();
    } catch (const std::exception &e) {
        Avisar(e);
    }
    Carga_Spr_ordenes();
}

void frmKesmo::BuscaSeleccionadoRemesa()
{
    const vaSpread *grid = mGrid[0];
    if (const int fila = grid->GetMultiSelItem(0); fila > 0) {
        if (!ModificaRemesa(Numero(grid, 6, fila)))
            return;
    }
    RecargaGrid();
}

void frmKesmo::BuscaSeleccionadoOrden()
{
    const vaSpread *grid = mGrid[1];
    if (const int fila = grid->GetMultiSelItem(0); fila > 0) {
        if (!ModificaOrden(Numero(grid, 7, fila)))
            return;
    }
    Carga_Spr_ordenes();
}

QString frmKesmo::BuscaPrimerSeleccionado() const
{
    const vaSpread *grid = mGrid[0];
    const int fila = grid->GetMultiSelItem(0);
    return fila > 0 ? grid->GetText(6, fila) : QString();
}
