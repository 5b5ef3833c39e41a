#pragma once
// The main window: product tree on the left, the remittance and order grids with their
// totals on the right, toolbar and menus, status bar.
#include "mainwindow/ComandosDisponibles.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMap>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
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
    void Exportar();
    // The inactivity exit (the countdown ran out).
    void CerrarPorInactividad();
    void DescargaFormularios();

    // The image list of the tree and the grids, pictures numbered from 1: 1 a remittance
    // with entries in the file history, 2 one without (frmKesmoArbol.cpp).
    static const QList<QIcon> &ilsMoreIcons();
    // The expansion of the tree's kind and product nodes: recorded before the tree is
    // rebuilt (CRemesasCtrl::LoadArbolRemesas), applied to the rebuilt tree.
    void CompExpand();
    void ActivarExpand();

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
    static constexpr int kRolClave = Qt::UserRole;
    // The selected node when it is a remittance (a node under a product under a kind):
    // its key, e.g. "NT17" (empty otherwise), the remittance's id (the key's number from
    // its third character; 0 otherwise) and the product type "1".."8" of its product and
    // kind texts (Tools::strTipoProducto; empty otherwise).
    QString ClaveRemesaSeleccionada() const;
    qint64 IdRemesaSeleccionada() const;
    QString TipoProductoSeleccionado() const;
    // The order view is on show (lblMemo holds text 10117).
    bool VistaOrdenes() const;
    // Reloads the order grid with the selected remittance's orders, sorted again as last
    // sorted; on success shows the order view with its commands (set D, or B when empty).
    // Only row lngRowSelOrd (row 1 when beyond the last) is left marked.
    void Carga_Spr_ordenes();
    // Mass change (mnuEdicion_ModiMasivas, "EDITAR_M"), order search (mnuEdicion_Buscar)
    // and find-next in the order grid (mnuEdicion_BuscarSig, F3).
    void ModificacionesMasivas();
    void BuscarOrdenes();
    void BuscarSiguienteOrden();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void ConstruirMenus();
    void ConstruirBarra();
    void ConstruirPaneles();
    void TickInactividad();
    void DisenoRejillaOrdenes();
    void ConectarComandosOrdenes();
    void SalirConCompactacion();

    QMap<QString, QAction *> mAcciones;   // menu items by name
    QMap<QString, QAction *> mBotones;    // toolbar positions by key
    QToolBar *mTbrBarra = nullptr;
    QTreeWidget *mTvwDatos = nullptr;
    QLabel *mImgLogo = nullptr;
    QSplitter *mSeparador = nullptr;
    vaSpread *mGrid[2] = {nullptr, nullptr};
    QLabel *mLblRemSel = nullptr;
    QLabel *mLblMemo = nullptr;
    QStatusBar *mStbCobros = nullptr;
    QLabel *mPanel1 = nullptr;
    QLabel *mPanel2 = nullptr;
    QTimer *mTmrInactividad = nullptr;
    bool mSaliendo = false;

    int mColElegida = 0;
    QString mstrBusqueda;
    bool mblnBusqueda = false;
    long mlngRowSelRem = 0;
    long mlngRowSelOrd = 0;
    bool mblnCambiarPermisos = false;
    QString mstrDescNewRemesa;
    qint64 mlngIdNewRemesa = 0;
};
