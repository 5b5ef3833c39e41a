#pragma once
// The menu of the mass change: one button per field of the marked orders (amounts,
// remarks, due dates), each opening its value window. The main window sets iIdOperacion
// (the remittance's product type) and shows it with exec(); due dates are offered only
// for promissory notes (8). Every closing unloads it, so each opening starts afresh; it
// closes itself when the value window it opened has closed.
#include <QDialog>

class QPushButton;

class frmModifMasivas : public QDialog {
    Q_OBJECT
public:
    explicit frmModifMasivas(QWidget *padre = nullptr);

    int iIdOperacion() const { return miIdOperacion; }
    void FijarIdOperacion(int tipo) { miIdOperacion = tipo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    void Cargar();
    void AbrirValor(int intCampo);

    QPushButton *mcmdImportes;
    QPushButton *mcmdObservaciones;
    QPushButton *mcmdFecha;
    QPushButton *mCmdCancelar;
    int miIdOperacion = 0;
};
