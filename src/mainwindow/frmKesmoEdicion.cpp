// The main window's grid events: clicks and keys on the remittance and order lists, and
// the two cells that can be edited in place, a remittance's description and an order's
// amount. Both commits, by leaving the cell or by a second double click, follow the same
// rules; an amount commit always reloads the order list, so what shows is what is stored.
#include "mainwindow/frmKesmo.h"

#include "core/ErrorApp.h"
#include "core/GridHelpers.h"
#include "core/Textos.h"
#include "mainwindow/NodosArbol.h"
#include "mainwindow/ReglasRejilla.h"
#include "orders/COrdenesCtrl.h"
#include "orders/COrdenesDB.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "remittances/CRemesasCtrl.h"
#include "remittances/CRemesasDB.h"
#include "remittances/FrmHistorico.h"

#include <QLineEdit>
#include <QTreeWidget>

using namespace NodosArbol;

namespace {

// Pictures of the grids' column 1.
constexpr int kConHistorico = 1;
constexpr int kActiva = 7;
constexpr int kDesactivada = 8;

qint64 Numero(const vaSpread *grid, int col, int fila)
{
    qint64 n = 0;
    grid->GetNumero(col, fila, n);
    return n;
}

QString Descripcion(const std::exception &e)
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    return app ? app->descripcion : QString::fromLocal8Bit(e.what());
}

} // namespace

void frmKesmo::ConectarRejillas()
{
    for (int i = 0; i < 2; ++i) {
        vaSpread *grid = mGrid[i];
        // A failing handler tells its error; the window goes on.
        const auto protegido = [this](const std::function<void()> &f) {
            try {
                f();
            } catch (const std::exception &e) {
                Avisar(e);
            }
        };
        connect(grid, &vaSpread::Click, this,
                [this, i, protegido](int c, int r) { protegido([&] { sprGrid_Click(i, c, r); }); });
        connect(grid, &vaSpread::DblClick, this,
                [this, i, protegido](int c, int r) { protegido([&] { sprGrid_DblClick(i, c, r); }); });
        connect(grid, &vaSpread::KeyDown, this, [this, i, protegido](int &tecla, Qt::KeyboardModifiers m) {
            protegido([&] { sprGrid_KeyDown(i, tecla, m); });
        });
        connect(grid, &vaSpread::KeyPress, this, [this, i](int &caracter) { sprGrid_KeyPress(i, caracter); });
        connect(grid, &vaSpread::KeyUp, this, [this, i, protegido](int tecla, Qt::KeyboardModifiers) {
            protegido([&] { sprGrid_KeyUp(i, tecla); });
        });
        connect(grid, &vaSpread::LeaveCell, this, [this, i, protegido](int c, int r, int nc, int nr, bool &cancelar) {
            protegido([&] { sprGrid_LeaveCell(i, c, r, nc, nr, cancelar); });
        });
        // Enter ends the edit as leaving the cell does: a value shown is a value stored.
        connect(grid, &vaSpread::EdicionAceptada, this, [this, protegido](int, int) {
            protegido([&] { ConfirmarEdicionPendiente(); });
        });
    }
}

bool frmKesmo::EnEdicion(int indice) const
{
    return mGrid[indice]->OperationMode() == vaSpread::ModoOperacion::Normal;
}

void frmKesmo::VolverASeleccion(int Index)
{
    vaSpread *grid = mGrid[Index];
    // What was typed stays in the cell.
    grid->SetEditMode(false);
    grid->SetOperationMode(vaSpread::ModoOperacion::SeleccionExtendida);
}

bool frmKesmo::ConfirmarEdicionPendiente()
{
    // The edited cell is the active one: any move of the cursor would have committed it.
    if (EnEdicion(0))
        return ConfirmarDescripcion(mGrid[0]->ActiveRow());
    if (EnEdicion(1)) {
        const int fila = mGrid[1]->ActiveRow();
        return ConfirmarImporte(fila, fila);
    }
    return true;
}

void frmKesmo::sprGrid_Click(int Index, int col, int row)
{
    vaSpread *grid = mGrid[Index];
    if (row == 0) {
        // A sort changes no total, so the totals frame is left as it is.
        if (col >= 2)
            Globals::OrdenarSpread(grid, col, false);
        return;
    }
    if (mGrid[0]->isHidden()) {
        mlngRowSelOrd = row;
        return;
    }
    vaSpread *remesas = mGrid[0];
    mlngRowSelRem = row;
    CargaDisponibles(ComandosDisponibles::RemesasConFilas(remesas->GetImagen(1, row) == kConHistorico));
    const int activa = remesas->ActiveRow() > 0 ? remesas->ActiveRow() : row;
    mlngIdRemesaSel = Numero(remesas, 6, activa);
    remesas->SetRow(activa);
    RellenaTotalesRemesa();
}

void frmKesmo::sprGrid_KeyUp(int Index, int tecla)
{
    vaSpread *grid = mGrid[0];
    if (Index != 0 || grid->isHidden() || grid->ActiveRow() == 0)
        return;
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown)
        sprGrid_Click(0, grid->ActiveCol(), grid->ActiveRow());
}

void frmKesmo::sprGrid_DblClick(int Index, int col, int row)
{
    if (row == 0)
        return;
    vaSpread *grid = mGrid[Index];
    if (col == 1) {
        if (Index == 1) {
            grid->SetRow(row);
            mlngRowSelOrd = row;
            const qint64 idOrden = Numero(grid, 7, row);
            const int imagen = grid->GetImagen(1, row);
            // An erroneous order is neither activated nor deactivated here.
            const int estado = imagen == kActiva ? 2 : imagen == kDesactivada ? 1 : 0;
            if (estado != 0 && CambiaEstadoOrden(idOrden, estado)) {
                const int nueva = estado == 1 ? kActiva : kDesactivada;
                grid->SetImagen(1, row, nueva, Imagen(nueva));
            }
        } else if (grid->GetImagen(1, row) == kConHistorico) {
            const qint64 idRemesa = Numero(grid, 6, row);
            MostrarModal([idRemesa] { FrmHistorico::Mostrar(idRemesa); });
        }
        return;
    }
    if (Index == 0 && col == 2) {
        if (EnEdicion(0))
            ConfirmarDescripcion(row);
        else
            EmpezarEdicion(0, col, row);
        return;
    }
    if (Index == 1 && col == 5) {
        if (EnEdicion(1))
            ConfirmarImporte(row, row);
        else
            EmpezarEdicion(1, col, row);
        return;
    }
    grid->SetRow(row);
    if (Index == 1)
        ModificaOrden(Numero(grid, 7, row));
    else
        ModificaRemesa(Numero(grid, 6, row));
}

void frmKesmo::EmpezarEdicion(int Index, int col, int row)
{
    vaSpread *grid = mGrid[Index];
    // The old values are the row's stored ones, read now: a refused description gets
    // this text back, and the group check replaces this amount.
    if (Index == 0) {
        const QList<Coleccion> r = CRemesasDB().GetRemesa(Numero(grid, 6, row));
        mstrDescAnt = r.isEmpty() ? grid->GetText(2, row) : r.first().Item(QStringLiteral("strDescripcion")).toString();
    } else {
        mlngImporteAnt = COrdenesCtrl().GetImporteOrdenes(Numero(grid, 7, row));
    }
    // The cursor is on the cell before the grid edits, so that moving it commits nothing.
    grid->SetActiveCell(col, row);
    grid->SetOperationMode(vaSpread::ModoOperacion::Normal);
    grid->SetEditMode(true);
}

void frmKesmo::sprGrid_LeaveCell(int Index, int col, int row, int newCol, int newRow, bool &cancel)
{
    Q_UNUSED(col);
    Q_UNUSED(newCol);
    Q_UNUSED(cancel);
    // A move onto the header row commits nothing.
    if (newRow == 0 || !EnEdicion(Index))
        return;
    if (Index == 0)
        ConfirmarDescripcion(row);
    else
        ConfirmarImporte(row, newRow);
}

void frmKesmo::sprGrid_KeyDown(int Index, int &tecla, Qt::KeyboardModifiers shift)
{
    if (EnEdicion(Index)) {
        // Enter on a cell whose editor is closed (Esc closed it) ends the edit too.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !mGrid[Index]->Editor()) {
            tecla = 0;
            ConfirmarEdicionPendiente();
        }
        return;
    }
    if (shift == Qt::NoModifier) {
        if (tecla == Qt::Key_Delete) {
            tecla = 0;
            Baja();
            return;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            tecla = 0;
            Modificaciones();
            return;
        }
    } else if (shift == Qt::ShiftModifier) {
        if (tecla == Qt::Key_Delete) {
            tecla = 0;
            return;
        }
    } else {
        return;
    }
    // The order list only moves; the remittance list takes every key.
    if (Index == 1 && !ReglasRejilla::TeclaPasaEnSeleccion(tecla))
        tecla = 0;
}

void frmKesmo::sprGrid_KeyPress(int Index, int &caracter)
{
    vaSpread *grid = mGrid[Index];
    if (Index != 1 || grid->MaxRows() == 0)
        return;
    if (!EnEdicion(1)) {
        caracter = 0;
        return;
    }
    QLineEdit *editor = grid->Editor();
    if (!editor || grid->ActiveCol() != 5)
        return;
    FiltrosTeclado::EstadoTexto celda = FiltrosTeclado::LeerEstado(editor);
    caracter = ReglasRejilla::TeclaImporte(celda, caracter);
    FiltrosTeclado::EscribirEstado(editor, celda);
}

bool frmKesmo::ConfirmarDescripcion(int fila)
{
    vaSpread *grid = mGrid[0];
    VolverASeleccion(0);
    const QString descripcion = ReglasRejilla::DescripcionAGuardar(grid->GetText(2, fila));
    if (descripcion.isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Los cambios no se realizarán porque la descripción de la remesa no puede ser vacía."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(), this);
        grid->SetText(2, fila, mstrDescAnt);
        return false;
    }
    const qint64 id = Numero(grid, 6, fila);
    // The cell shows the description as stored (trimmed, "|" as "/").
    grid->SetText(2, fila, descripcion);
    return SaveDescRemesa(descripcion, id);
}

bool frmKesmo::ConfirmarImporte(int fila, int filaNueva)
{
    vaSpread *grid = mGrid[1];
    VolverASeleccion(1);
    const qint64 importe = Numero(grid, 5, fila);
    const qint64 idOrden = Numero(grid, 7, fila);
    const QString nombre = grid->GetText(2, fila);
    const QString fechaVto = grid->GetText(6, fila);
    const bool activa = grid->GetImagen(1, fila) == kActiva;
    const QString clave = Clave(NodoDeIndice(mTvwDatos, mlngNodeSeleccionado));
    const QString producto = ProductoDeClave(clave);
    const QString clase = AmbitoDeClave(clave);
    bool guardado = false;
    try {
        if (!ReglasRejilla::SignoPermitido(importe, producto, clase)) {
            Dlg::MsgBox(ReglasRejilla::MensajeNegativo(), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(),
                        this);
        } else if (!activa
                   || CRemesasDB().Comprobar_Update_Importe_Mant(mlngImporteAnt, importe,
                                                                  QString::number(mlngIdRemesaSel),
                                                                  COrdenesDB().GetBenefOrden(idOrden), nombre,
                                                                  fechaVto)) {
            guardado = SaveImporteOrdenes(importe, idOrden);
        } else {
            Dlg::MsgBox(ReglasRejilla::MensajeGrupoRoto(producto, clase), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, windowTitle(), this);
        }
    } catch (const std::exception &e) {
        Avisar(e);
    }
    // The list shows what is stored, a refused or undone amount included.
    mlngRowSelOrd = filaNueva;
    Carga_Spr_ordenes();
    return guardado;
}

bool frmKesmo::SaveDescRemesa(const QString &strDesc, qint64 lngremesa)
{
    try {
        CRemesasCtrl ctrl;
        ctrl.SaveDescRemesa(strDesc, lngremesa);
        // The remittance's node shows the new text; the selection stays on its node.
        const QString clave = Clave(NodoDeIndice(mTvwDatos, mlngNodeSeleccionado));
        CompExpand();
        ctrl.LoadArbolRemesas(mTvwDatos);
        ActivarExpand();
        getLngnodeSelected(clave);
        if (QTreeWidgetItem *nodo = NodoDeIndice(mTvwDatos, mlngNodeSeleccionado))
            SeleccionarNodo(nodo);
        return true;
    } catch (const std::exception &e) {
        Dlg::MsgBox(Descripcion(e), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QString(), this);
        return false;
    }
}

bool frmKesmo::SaveImporteOrdenes(qint64 centimos, qint64 lngOrden)
{
    vaSpread *grid = mGrid[1];
    const auto restaurar = [&] {
        const int fila = grid->ActiveRow();
        if (const std::optional<qint64> guardado = GetImporteOrdenes(lngOrden); guardado && fila >= 1)
            grid->SetNumero(5, fila, *guardado);
    };
    try {
        if (centimos == 0) {
            VolverASeleccion(1);
            Dlg::MsgBox(LoadResString(10837), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QString(), this);
            restaurar();
            return false;
        }
        // The remittance whose orders are shown, not one found by its description: two
        // remittances may share a description.
        if (!COrdenesCtrl().SaveImporteOrdenes(centimos, lngOrden, mlngIdRemesaSel)) {
            VolverASeleccion(1);
            Dlg::MsgBox(LoadResString(10834), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QString(), this);
            restaurar();
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        Dlg::MsgBox(Descripcion(e), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QString(), this);
        return false;
    }
}

std::optional<qint64> frmKesmo::GetImporteOrdenes(qint64 lngOrden)
{
    try {
        return COrdenesCtrl().GetImporteOrdenes(lngOrden);
    } catch (const std::exception &e) {
        Dlg::MsgBox(Descripcion(e), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QString(), this);
        return std::nullopt;
    }
}
