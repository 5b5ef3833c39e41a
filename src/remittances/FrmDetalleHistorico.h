#pragma once
// "Visor de Pagos": the contents of one payment file, filled by the bank-file preview
// (CExportImport::Importacion_global): its remittances in the tree trwRemesas (node key
// and text alike), its payments in sprOrdenes (beneficiary key, name, amount, and in the
// hidden column 4 the text of the payment's remittance node) and its ordering party in
// LblOrdenante, LblcccOrdenante and LblFechaGeneracion. The viewer itself only shows the
// chosen remittance's payments.
//
// The first reference loads it (Ventanas::Obtener), before the preview fills it; closing
// unloads it.
#include <QDialog>
#include <QIcon>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class vaSpread;

class FrmDetalleHistorico : public QDialog {
    Q_OBJECT
public:
    explicit FrmDetalleHistorico(QWidget *padre = nullptr);

    // The path of the file shown (txtArchivo).
    void FijarArchivo(const QString &ruta);

    // Pictures the preview may give the tree's nodes, numbered from 1.
    QList<QIcon> imlImagenes;

public Q_SLOTS:
    // Shows only the payments of that remittance node (exact, case-sensitive text) and
    // makes it the tree's selected node. The user's click and the preview call it.
    void trwRemesas_NodeClick(QTreeWidgetItem *Node);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Cargar();

    QLabel *LblExtracto;
    QLineEdit *txtArchivo;
    QPushButton *CmdAceptar;
    vaSpread *sprOrdenes;
    QTreeWidget *trwRemesas;
    QGroupBox *FraOrdeante;
    QLabel *LblOrdenante;
    QLabel *LblcccOrdenante;
    QLabel *LblFechaGeneracion;
};
