#pragma once
// "Remesas": the request of the orders report. The user picks the operation type among
// those his permissions offer, the remittances of that type (several at once, or all with
// "Todas las Remesas") and the order states to include; Aceptar shows the report in the
// preview and the window stays open for the next one.
//
// A modal single instance, unloaded when it closes.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class vaSpread;

class FrmInfOrdenes : public QDialog {
    Q_OBJECT
public:
    explicit FrmInfOrdenes(QWidget *padre = nullptr);

    // The product types ("1" to "8") an operation lists for a permission string: each
    // type of its product that the user may handle (grant and kind). The operation is
    // offered when it lists any.
    static QStringList CodigosOperacion(const QString &strPermisos, const QString &strOperacion);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Cargar();
    void HabilitarTiposOperacion();
    void CargarRemesasInforme();
    void TodasLasRemesas(bool marcada);
    void ClickRejilla(int col, int row);
    void Aceptar();
    // "1" transfers, "2" payroll, "3" cheques, "4" promissory notes: the selected option.
    QString Operacion() const;

    QGroupBox *Frame1;
    QLabel *Picture1;
    QLabel *LblRemesas;
    QLabel *LblDesc;
    QGroupBox *Frame2;
    QRadioButton *optTransferencia;
    QRadioButton *optNomina;
    QRadioButton *optCheque;
    QRadioButton *optPagare;
    vaSpread *SprRemesas;
    QGroupBox *FraParametros;
    QCheckBox *ChkRemesas;
    QCheckBox *ChkActivos;
    QCheckBox *chkDesactivados;
    QCheckBox *chkErroneos;
    QPushButton *CmdAceptar;
    QPushButton *CmdCancelar;
};
