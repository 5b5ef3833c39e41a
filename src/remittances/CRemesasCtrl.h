#pragma once
// Rules of the remittances: the checks before an export, the deletion of a remittance
// with everything that hangs from it, and the filling of the windows that show
// remittances (grids, totals, pick list, remittance window), reached by control name.
// A new instance serves each command.
#include "remittances/StrCRemesas.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QTreeWidget;
class QWidget;
class vaSpread;

class CRemesasCtrl {
public:
    // Pre-export check of the chosen remittances. Lists are IdRemesa texts each followed
    // by "~": strRemesas the national ones, strRemTotales all of them. Every remittance is
    // checked (one message per failing one); true when all passed or the user answered
    // Yes to every question. Both lists empty: false, nothing shown. An error shows its
    // description in the "Error :" box and answers false.
    bool Comprobar_Remesa_Export(const QString &strRemesas, const QString &strEntidadOrdenante,
                                 QString strRemTotales);
    // Removes in one transaction the remittance's import-log lines, its orders, its history
    // links and the entries no other remittance holds, and, unless blnSobreescribir, its
    // row; then the entries' archived files (CHistoricosCtrl::BorrarArchivos). A caller
    // that runs this inside its own transaction passes archivosPendientes and deletes them
    // through BorrarArchivos after its commit. Errors roll everything back and are raised
    // under " CRemesasCtrl.DeleteRemesa ".
    void DeleteRemesa(qint64 IdRemesa, bool blnSobreescribir, QStringList *archivosPendientes = nullptr);

    // --- Grids, totals and pick list (CRemesasCtrlVentanas.cpp).
    // The main window's remittance grid: one row per remittance of the product word and
    // kind word, by description: 1 history mark (picture 1 of frmKesmo::ilsMoreIcons with
    // an entry in the file history, else 2), 2 description, 3 issue date as the user
    // writes dates, 4 sum of all its orders, 5 their number, 6 IdRemesa. Row 1 is left
    // selected. Returns 0; errors are raised.
    long LoadSprRemesas(vaSpread *listaRemesas, const QString &strTipo, const QString &strSubTipo);
    // lblNumOrdenes and lblImporteTotal of frmAux: the remittance's orders, all states.
    void GetTotalesRemesa(QWidget *frmAux, qint64 lngremesa);
    // lblTotalAct and lblimporteTotalActivadas of frmAux: the active orders; lblTotalDesac
    // the rest, from the count lblNumOrdenes already shows (an empty label counts 0).
    void GetActivos(QWidget *frmAux, qint64 lngremesa);
    // GetTotalesRemesa then GetActivos, from one pass over the orders.
    void GetTotalesYActivos(QWidget *frmAux, qint64 lngremesa);
    // A new description, plain: the store trims it and writes "|" as "/".
    void SaveDescRemesa(const QString &strDesc, qint64 lngremesa);
    // IdRemesa of a remittance of that description (and product code, when given); 0.
    qint64 lngBuscarDescripcion(const QString &strDescripcion, const QString &strTipo);
    // The export's and report's pick list: kind word, description, active amount, IdRemesa
    // of the remittances of the product codes ("1" to "8"); every cell locked. An empty list
    // or another code raises before the grid is touched.
    void LoadSpreadRemesasOrdenesInf(QWidget *frmForm, vaSpread *sprSpread, const QStringList &strOperacion);

    // --- The main window's tree (CRemesasCtrlArbol.cpp).
    // Clears the tree and builds it for the logged-on user: the national, cross-border and
    // special branches, each a kind node, its products the permission string allows, and
    // under each product its remittances by description. Keys, texts and pictures as
    // NodosArbol says. A failure is raised under " CRemesasCtrl.LoadArbolRemesas ", with
    // the nodes added so far left in the tree.
    void LoadArbolRemesas(QTreeWidget *tvwDatos);
    // One branch each, for the given permission string; called by LoadArbolRemesas.
    void LoadArbolNacionales(QTreeWidget *TreeRemesas, const QString &strPermisos);
    void LoadArbolTransfronterizos(QTreeWidget *TreeRemesas, const QString &strPermisos);
    void LoadArbolEspeciales(QTreeWidget *TreeRemesas, const QString &strPermisos);

    // --- Remittance window (FrmMantenimientoRemesas), by control name.
    // Shows the stored remittance in frm; false after telling the user it does not exist.
    bool GetRemesa(qint64 IdRemesa, QWidget *frm);
    // The record of the window: description plain, today as the issue date, the
    // references only while their frame is shown.
    StrCRemesas ConstruirCol(QWidget *frm);
    // Stores the window's remittance; returns its IdRemesa (the new one for a new remittance).
    qint64 UpdateRemesa(QWidget *frm);
};
