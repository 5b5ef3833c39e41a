#pragma once
// "Relación de Históricos": the archived copies of the payment files that held one
// remittance, all of them or those generated between two dates. From here the user views
// a copy in the payment viewer (FrmDetalleHistorico) or lets go of entries for this
// remittance (an entry and its file go with their last remittance).
//
// Open it with Mostrar: modal, a single instance, unloaded when it closes.
#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class vaSpread;

class FrmHistorico : public QDialog {
    Q_OBJECT
public:
    explicit FrmHistorico(QWidget *padre = nullptr);

    // Shows the history of that remittance modally.
    static void Mostrar(qint64 lngremesa);

    // The remittance whose history is listed; read by the load.
    qint64 lngremesa = 0;

    // Reloads the list by the chosen criterion; false after telling the user why not.
    bool CargaHistorico();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    void Cargar();
    void Criterio(int indice);
    void FechaIniCambiada();
    void FechaFinCambiada();
    bool blnValidaFechas();
    void ClickRejilla(int col, int row);
    void TeclaRejilla(int &tecla);
    // Shows the file of that row in the payment viewer.
    void Ver(int fila);
    void Eliminar();
    void Actualizar();

    // The grid's active row after the last load, -1 when it had none.
    int mFilaCarga = -1;
    // Dates set by code do not run the range checks.
    bool mblnFijandoFechas = false;

    vaSpread *sprHistorico;
    QGroupBox *FraParam;
    QRadioButton *OptCriterio[2];
    QDateEdit *dtpFechaIni;
    QLabel *LblAnd;
    QDateEdit *dtpFechaFin;
    QPushButton *cmdActualizar;
    QPushButton *CmdEliminar;
    QPushButton *CmdAceptar;
    QPushButton *cmdCancelar;
};
