#pragma once
// The main window: product tree on the left, the remittance and order grids with their
// totals on the right, toolbar and menus, status bar.
#include "mainwindow/AnchosColumnas.h"
#include "mainwindow/ComandosDisponibles.h"
#include "mainwindow/NodosArbol.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMap>

#include <exception>
#include <functional>
#include <optional>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class vaSpread;

class frmKesmo : public QMainWindow {
    Q_OBJECT
public:
    explicit frmKesmo(QWidget *padre = nullptr);
    ~frmKesmo() override;

    // The load: builds the window for the logged-on user.
    void Cargar();

    // The availability of the menu items and of the toolbar positions; a caller applies
    // one of the four sets of ComandosDisponibles, the toolbar first (CargaDisponibles).
    void CargaMenus(const ComandosDisponibles &c);
    void CargaBotones(const ComandosDisponibles &c);
    void CargaDisponibles(const ComandosDisponibles &c);

    // Commands of the frame.
    void Salir();
    void CambioUsuario();
    void Ayuda();
    void PaginaBanco();
    void Configuracion();
    void AcercaDe();
    void MantenimientoOrdenantes();
    void MantenimientoBeneficiarios();
    void Exportar();
    // The inactivity exit (the countdown ran out).
    void CerrarPorInactividad();
    void DescargaFormularios();

    // Opens a modal window through `abrir` (which calls its exec()) between the main
    // window's deactivation and activation: the tree's expansion is recorded before, and
    // afterwards the selected node is found again by its key (a rebuilt tree may have
    // moved it), the expansion applied and the grid of that node reloaded (Form_Activate).
    // Nothing follows when the application is closing meanwhile: the result is then
    // false, and the caller must not go on (the window itself may be gone).
    bool MostrarModal(const std::function<void()> &abrir);
    // The tree personalisation (Mnu_ConfigArbol): after a stored change the tree is
    // rebuilt, the grids emptied, set A applied and node 1 clicked.
    void ConfigArbol();

    // --- The tree (frmKesmoArbol.cpp). Nodes are told by key and level (NodosArbol).
    // The image list of the tree and the grids, pictures numbered from 1: 1 a remittance
    // with entries in the file history, 2 one without; 7 an active order, 8 a deactivated
    // one, 9 an erroneous one; 10 a remittance node, 11 a kind node, 12 a product node.
    static const QList<QIcon> &ilsMoreIcons();
    static QIcon Imagen(int indice);
    // A click on a node (also called by code): a kind passes it to its first product; a
    // product shows its remittances (row 1's totals), a remittance its orders; the node
    // becomes the selected one and the columns are fitted. Errors are raised.
    void tvwDatos_NodeClick(QTreeWidgetItem *Node);
    // The level of a node: -1 none, 0 kind, 1 product, 2 remittance (from its picture).
    int intGet_Nivel_Nodo(const QTreeWidgetItem *Node) const;
    // The text itself when it is a product word ("Transferencias", "Nóminas", "Cheques",
    // "Pagarés"), else "".
    QString GetTipoNodoSeleccionado(const QString &strnode) const;
    // lngNodeSeleccionado := the index of the node with that key; an empty key or one no
    // node has leaves it as it was.
    void getLngnodeSelected(const QString &strKey);
    // The expansion of the tree's kind and product nodes: recorded before the tree is
    // rebuilt (CRemesasCtrl::LoadArbolRemesas), applied to the rebuilt tree (nothing
    // while every recorded node was collapsed).
    void CompExpand();
    void ActivarExpand();
    // The activation after a modal window: expansion applied, node lngNodeSeleccionado
    // selected again by its index (0 when beyond the last node) with its grid shown and,
    // unless a search has just positioned a grid (blnBusqueda, then cleared), reloaded.
    // Errors are raised.
    void Form_Activate();
    // Reloads the grid of node lngNodeSeleccionado: a product's remittances or a
    // remittance's orders. Skipped once after a remittance search found a row
    // (Globals::g.gblnRemesaEncontrada, then cleared). Errors are raised.
    void RecargaGrid();
    // Index (from 1, in build order) of the selected product or remittance node; 0 none.
    long lngNodeSeleccionado() const { return mlngNodeSeleccionado; }
    void FijarNodeSeleccionado(long indice) { mlngNodeSeleccionado = indice; }
    // The remittance whose orders or totals are shown; 0 none.
    qint64 mlngIdRemesa() const { return mlngIdRemesaSel; }
    void FijarIdRemesa(qint64 id) { mlngIdRemesaSel = id; }

    // --- The grids and totals (frmKesmoRejillas.cpp).
    // The view label's text of a code ("0116" Remesas, "0117" Documentos).
    QString SetlblMemo(const QString &strAux) const;
    // The remittance view of a product word and kind word: the list, set C (history from
    // row 1) or B, only row lngRowSelRem (row 1 when beyond the last) marked and current,
    // mlngIdRemesa and the totals of that row. Errors of the loader are raised.
    void Carga_Spr_remesas(const QString &strTipo, const QString &strSubTipo);
    // The totals: emptied ("0", "0,00"); of the current row of the remittance grid (count
    // and amount from the row, active figures of mlngIdRemesa); of remittance
    // mlngIdRemesa for the order view. The last two tell an error themselves.
    void VaciaTotales();
    void RellenaTotalesRemesa();
    void RellenaTotales();
    // Rebuilds the width table for the selected node and fits both grids' columns.
    void CargaAnchosColumnas();
    void AjustaColumnas();

    QAction *Accion(const QString &nombre) const;
    QAction *Boton(const QString &clave) const;
    vaSpread *sprGrid(int indice) const { return mGrid[indice]; }
    QTreeWidget *tvwDatos() const { return mTvwDatos; }
    QTimer *TmrInactividad() const { return mTmrInactividad; }

    // What the search and remittance windows leave for the main window.
    int ColElegida() const { return mColElegida; }
    void FijarColElegida(int col) { mColElegida = col; }
    QString strBusqueda() const { return mstrBusqueda; }
    void FijarBusqueda(const QString &texto) { mstrBusqueda = texto; }
    // A search window has positioned a grid: the next activation leaves it as it is.
    bool blnBusqueda() const { return mblnBusqueda; }
    void FijarBlnBusqueda(bool b) { mblnBusqueda = b; }
    long lngRowSelRem() const { return mlngRowSelRem; }
    void FijarRowSelRem(long fila) { mlngRowSelRem = fila; }
    long lngRowSelOrd() const { return mlngRowSelOrd; }
    void FijarRowSelOrd(long fila) { mlngRowSelOrd = fila; }
    bool blnCambiarPermisos() const { return mblnCambiarPermisos; }
    void FijarCambiarPermisos(bool b) { mblnCambiarPermisos = b; }
    QString strDescNewRemesa() const { return mstrDescNewRemesa; }
    void FijarDescNewRemesa(const QString &descripcion) { mstrDescNewRemesa = descripcion; }
    // The remittance the remittance window has just created (0: none); the main window
    // selects its node by this id, as descriptions may repeat.
    qint64 lngIdNewRemesa() const { return mlngIdNewRemesa; }
    void FijarIdNewRemesa(qint64 id) { mlngIdNewRemesa = id; }

    // --- The order view (frmKesmoOrdenes.cpp).
    // A tree node keeps its key ("N", "NT", "NT17") in this role of column 0.
    static constexpr int kRolClave = NodosArbol::kRolClave;
    // The selected node when it is a remittance (a node under a product under a kind):
    // its key, e.g. "NT17" (empty otherwise), the remittance's id (the key's number from
    // its third character; 0 otherwise) and the product type "1".."8" of its product and
    // kind texts (Tools::strTipoProducto; empty otherwise).
    QString ClaveRemesaSeleccionada() const;
    qint64 IdRemesaSeleccionada() const;
    QString TipoProductoSeleccionado() const;
    // The order view is on show (lblMemo holds text 10117).
    bool VistaOrdenes() const;
    // Reloads the order grid with the orders of the selected remittance node (the tree's
    // selected node, else node lngNodeSeleccionado), sorted again as last sorted; on
    // success shows the order view with its totals and commands (set D, or B when
    // empty). Only row lngRowSelOrd (row 1 when beyond the last) is left marked and
    // current. A failed load leaves view, totals and commands as they were.
    void Carga_Spr_ordenes();
    // Mass change (mnuEdicion_ModiMasivas, "EDITAR_M"), order search (mnuEdicion_Buscar)
    // and find-next in the order grid (mnuEdicion_BuscarSig, F3).
    void ModificacionesMasivas();
    void BuscarOrdenes();
    void BuscarSiguienteOrden();

    // --- Editing in the grids (frmKesmoEdicion.cpp). A grid is in edit mode (operation
    // mode Normal) from the double click on its editable cell (a remittance's
    // description, an order's amount) until the cell is left, double-clicked again or
    // closed with Enter; all three commit alike.
    bool EnEdicion(int indice) const;
    // Commits the edit in progress of either grid as leaving its cell does, so that no
    // command acts on data the grid shows but storage lacks. False when the commit was
    // refused (its message shown): the command that asked stops. True when no edit was
    // in progress.
    bool ConfirmarEdicionPendiente();
    // Stores a remittance's description as given and rebuilds the tree; false after
    // telling the error.
    bool SaveDescRemesa(const QString &strDesc, qint64 lngremesa);
    // Stores an order's amount (cents) under its remittance's rules; 0 is refused with
    // text 10837, and a refused store puts the stored amount back into the active row.
    // True when the amount was stored.
    bool SaveImporteOrdenes(qint64 centimos, qint64 lngOrden);
    // The stored amount of an order; nothing, after telling the error, when it fails.
    std::optional<qint64> GetImporteOrdenes(qint64 lngOrden);

    // --- The marked rows (frmKesmoFilas.cpp).
    // Activates (1) or deactivates (2) every marked order, cheques and promissory notes
    // under the beneficiary-group rule; erroneous orders are skipped.
    void CambiaEstado(int IntEstado);
    // Deletes the marked remittances (stopping at the first that fails) or the marked
    // orders (all or none); then the tree and the list come again from the database.
    void EliminaRemesas();
    void EliminaOrdenes();
    // The first marked remittance or order opened for change; then the list reloaded.
    void BuscaSeleccionadoRemesa();
    void BuscaSeleccionadoOrden();
    // IdRemesa (column 6) of the first marked remittance; "" when none is marked.
    QString BuscaPrimerSeleccionado() const;

    // --- The commands (frmKesmoComandos.cpp).
    // A toolbar button by its key; an unknown key does nothing.
    void ButtonClick(const QString &clave);
    void Alta();
    void Baja();
    void Modificaciones();
    void Activar();
    void Desactivar();
    void Historicos();
    // Search (mnuEdicion_Buscar) and find-next (F3) in the grid on view.
    void Buscar();
    void BuscarSiguiente();
    // The remittance window for one remittance, the order entry window for one order of
    // the selected remittance. False when the application closed meanwhile: the caller
    // goes no further.
    bool ModificaRemesa(qint64 codRemesa);
    bool ModificaOrden(qint64 IdOrden);
    // The remittance view is on show (lblMemo holds text 10116).
    bool VistaRemesas() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    void ConstruirMenus();
    void ConstruirBarra();
    void ConstruirPaneles();
    void DisenarRejillas();
    // Tooltips, captions and the tree.
    void CargaTextos();
    // The banner: the application folder's "qxend.gif", animated, top right; hidden when
    // the file is absent, and then the toolbar spans the whole width.
    void CargarBanner();
    void TickResize();
    // The tree's default width while the user has not moved the splitter: wide enough for
    // a common remittance name, as far as the pane keeps room for its totals.
    void ColocarSeparador();
    void TickInactividad();
    void ConectarComandosOrdenes();
    void ConectarArbol();
    // A node click from the user: an error is told, not raised.
    void ClicNodo(QTreeWidgetItem *nodo);
    // The tree's selected node changes without a click event.
    void SeleccionarNodo(QTreeWidgetItem *nodo);
    // The selected node: the tree's, else node lngNodeSeleccionado.
    QTreeWidgetItem *NodoActual() const;
    // An event of the tree or of the activation that failed: told, the window stays usable.
    void Avisar(const std::exception &e);
    void FijarImagenEstado(int imagen);
    // Only that row of the grid marked, current and in view.
    static void MarcarFila(vaSpread *grid, int fila);
    // A found row of the remittance list becomes the remittance in focus, as a click on it
    // makes it: the totals and the history command follow it.
    void EnfocarRemesaEncontrada(int fila);

    // Grid events and in-cell edits (frmKesmoEdicion.cpp).
    void ConectarRejillas();
    void sprGrid_Click(int Index, int col, int row);
    void sprGrid_DblClick(int Index, int col, int row);
    void sprGrid_KeyDown(int Index, int &tecla, Qt::KeyboardModifiers shift);
    void sprGrid_KeyPress(int Index, int &caracter);
    void sprGrid_KeyUp(int Index, int tecla);
    void sprGrid_LeaveCell(int Index, int col, int row, int newCol, int newRow, bool &cancel);
    void EmpezarEdicion(int Index, int col, int row);
    void VolverASeleccion(int Index);
    // The two commits; false when refused or failed (nothing stored).
    bool ConfirmarDescripcion(int fila);
    bool ConfirmarImporte(int fila, int filaNueva);
    // Connects a menu item or toolbar position to its command, which runs only after a
    // pending in-cell edit has been committed.
    void ConectarOrden(QAction *accion, std::function<void()> orden);
    // The tree's own mouse and key events: a pending edit is committed before the
    // selection moves, and a move by the keys acts as a click on the node reached.
    bool FiltroArbol(QObject *objeto, QEvent *e);
    // The single-order toggle of a double click on its state picture.
    bool CambiaEstadoOrden(qint64 IdOrden, int estado);

    // Commands (frmKesmoComandos.cpp).
    void ConectarComandos();
    // Product code "1".."8" of node lngNodeSeleccionado (a product or a remittance); "".
    QString CodigoProductoSeleccion() const;
    // The countries test of Alta and ModificaOrden: false, after its three lines, when no
    // country is stored and the product is neither 5 nor 8.
    bool HayPaises(int codigo, const QString &ultimaLinea);
    // A window of a later subsystem (FabricasVentanas), shown modally with nothing set.
    bool AbrirRegistrada(const char *nombre, const std::function<void(QDialog *)> &preparar = {});
    void ImportacionBanco(int opcion);
    void ImportacionSecuencial();
    void ImportacionReferencia(const char *orden);
    void RecargaTrasImportar();
    void IdiomaEspanol();
    // After the beneficiary window: the selected remittance's orders again.
    void RefrescaNodoSeleccionado();
    void SalirConCompactacion();

    QMap<QString, QAction *> mAcciones;   // menu items by name
    QMap<QString, QAction *> mBotones;    // toolbar positions by key
    QToolBar *mTbrBarra = nullptr;
    QLabel *mGif89 = nullptr;
    QTreeWidget *mTvwDatos = nullptr;
    QLabel *mImgLogo = nullptr;
    QSplitter *mSeparador = nullptr;
    // The user has dragged the splitter since the load.
    bool mSeparadorMovido = false;
    vaSpread *mGrid[2] = {nullptr, nullptr};
    QLabel *mLblRemSel = nullptr;
    QLabel *mLblMemo = nullptr;
    QLabel *mLblMoneda = nullptr;
    QWidget *mPicVarios = nullptr;
    QStatusBar *mStbCobros = nullptr;
    QLabel *mPanel1 = nullptr;
    QLabel *mPanel2 = nullptr;
    QLabel *mPanel2Imagen = nullptr;
    QStatusBar *mStatusBar2 = nullptr;
    QTimer *mTmrInactividad = nullptr;
    QTimer *mTmrResize = nullptr;
    AnchosColumnas::Tabla mstrAnchos;
    bool mSaliendo = false;

    int mColElegida = 0;
    QString mstrBusqueda;
    bool mblnBusqueda = false;
    long mlngRowSelRem = 0;
    long mlngRowSelOrd = 0;
    bool mblnCambiarPermisos = false;
    QString mstrDescNewRemesa;
    qint64 mlngIdNewRemesa = 0;

    // The stored description and amount of the row whose edit began.
    QString mstrDescAnt;
    qint64 mlngImporteAnt = 0;

    long mlngNodeSeleccionado = 0;
    qint64 mlngIdRemesaSel = 0;
    // Expansion of the eleven kind and product nodes, by key.
    QMap<QString, bool> mExpansion;
};
