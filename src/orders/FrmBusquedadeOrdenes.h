#pragma once
// The find dialog of the order view ("Buscador"): a column of the main window's order
// grid (beneficiary, amount and, by product type, account or address) and a text. Buscar
// marks the first matching row from the top; on a match the main window keeps the column,
// the text, the row and blnBusqueda (for F3) and the dialog closes, otherwise it stays
// open. The main window sets iIdOperacion (the product type) and shows it with exec();
// every closing unloads it, so each opening starts afresh.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmBusquedadeOrdenes : public QDialog {
    Q_OBJECT
public:
    explicit FrmBusquedadeOrdenes(QWidget *padre = nullptr);

    int iIdOperacion() const { return miIdOperacion; }
    void FijarIdOperacion(int tipo) { miIdOperacion = tipo; }
    // The grid column chosen in the field list (0: none).
    int COL_ELEGIDA() const { return mCOL_ELEGIDA; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Cargar();
    void Buscar();

    QComboBox *mCboCampos;
    QLineEdit *mtxtBuscar;
    QPushButton *mCmdBuscar;
    QPushButton *mCmdCancelar;
    int miIdOperacion = 0;
    int mCOL_ELEGIDA = 0;
};
