#pragma once
// The main window: product tree on the left, the remittance and order grids with their
// totals on the right, toolbar and menus, status bar.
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

    void CargaMenus(bool blnExportar, bool blnImportar, bool blnAlta, bool blnBaja, bool blnModificacion,
                    bool blnModifMasiva, bool blnBeneficiarios, bool blnOrdenantes, bool blnMarcar, bool blnDesmarcar,
                    bool blnInformes, bool blnEurocalc, bool blnHistoricos, bool blnBuscar, bool blnAyuda,
                    bool blnUsuario, bool blnSalir, bool blnCambioMoneda);
    void CargaBotones(bool blnExportar, bool blnImportar, bool blnAlta, bool blnBaja, bool blnModificacion,
                      bool blnModifMasiva, bool blnCambiamoneda, bool blnBeneficiarios, bool blnOrdenantes,
                      bool blnMarcar, bool blnDesmarcar, bool blnInformes, bool blnEurocalc, bool blnHistoricos,
                      bool blnBuscar, bool blnAyuda, bool blnUsuario, bool blnSalir);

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
    // with entries in the file history, 2 one without (frmKesmoImagenes.cpp).
    static const QList<QIcon> &ilsMoreIcons();

    QAction *Accion(const QString &nombre) const;
    QAction *Boton(const QString &clave) const;
    vaSpread *sprGrid(int indice) const { return mGrid[indice]; }
    QTreeWidget *tvwDatos() const { return mTvwDatos; }
    QTimer *TmrInactividad() const { return mTmrInactividad; }

    // Public members other windows set (searches, remittance window, tree).
    int ColElegida = 0;
    QString strBusqueda;
    bool blnBusqueda = false;
    long lngRowSelRem = 0;
    long lngRowSelOrd = 0;
    bool blnCambiarPermisos = false;
    QString strDescNewRemesa;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void ConstruirMenus();
    void ConstruirBarra();
    void ConstruirPaneles();
    void TickInactividad();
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
};
