#pragma once
// The remittance find: the user picks a column of the main window's remittance list
// ("Descripción" or "Importe") and a text; the first matching row from row 1 is marked
// and the main window keeps the column, the text and the row for find-next. Shown
// modally by the search command with nothing set; every opening starts a fresh window.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class FrmBusquedaRemesas : public QDialog {
    Q_OBJECT
public:
    explicit FrmBusquedaRemesas(QWidget *padre = nullptr);

    // The grid column chosen: 2 "Descripción", 4 "Importe", 0 none.
    int COL_ELEGIDA() const { return mColElegida; }

    QComboBox *CboCampos() const { return mCboCampos; }
    QLineEdit *txtBuscar() const { return mTxtBuscar; }
    QPushButton *CmdBuscar() const { return mCmdBuscar; }
    QPushButton *CmdCancelar() const { return mCmdCancelar; }

private:
    void Cargar();
    void ElegirColumna(const QString &texto);
    void Buscar();

    int mColElegida = 0;
    QComboBox *mCboCampos;
    QLineEdit *mTxtBuscar;
    QPushButton *mCmdBuscar;
    QPushButton *mCmdCancelar;
};
