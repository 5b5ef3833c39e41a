#pragma once
// "Consulta Log Importaciones": the import log one run at a time. The user picks a day
// and one of its runs and reads the run's lines in a read-only grid; the run can be
// deleted as a whole or printed as the import-log report.
//
// A modal single instance, unloaded when it closes. When intOrdenLog is above 0 (the
// bank-file import sets it to the run it wrote), each showing and the closing of the
// report's preview select today and that run again.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class vaSpread;

class FrmConsultaLog : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsultaLog(QWidget *padre = nullptr);

    // The run to preselect under today's date; 0 for none. Kept for the program's run.
    static int intOrdenLog;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Cargar();
    void AjustarEtiquetas();
    void AjustarColumnas();
    void Form_Activate();
    void CboFecha_Click();
    void CboOrden_Click();
    void ClickRejilla(int col, int row);
    void Eliminar();
    void ImprimirLog();
    // The chosen day's text as a date; invalid when none is chosen.
    QDate DiaElegido() const;
    // The handler's numbered text directly followed by the error's number, a blank and
    // its description, exclamation icon, the window's title.
    void Avisar(long texto, const std::exception &e);

    QGroupBox *Frame1;
    QLabel *lblFecha;
    QComboBox *cboFecha;
    QLabel *lblOrden;
    QComboBox *cboOrden;
    QPushButton *CmdEliminar;
    QPushButton *cmdImprimir;
    QPushButton *CmdSalir;
    vaSpread *sprImporLog;
};
