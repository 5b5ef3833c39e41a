#pragma once
// "Beneficiarios": the request of the beneficiaries report, by key or by name. Aceptar
// shows the report in the preview; the window stays open for the next one.
//
// A modal single instance, unloaded when it closes.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmInfBeneficiarios : public QDialog {
    Q_OBJECT
public:
    explicit FrmInfBeneficiarios(QWidget *padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Aceptar();

    QGroupBox *Frame1;
    QLabel *Picture1;
    QLabel *LblBeneficiarios;
    QLabel *LblDesc;
    QGroupBox *FraParametros;
    QRadioButton *OptOrdenacion[2];
    QPushButton *CmdAceptar;
    QPushButton *CmdCancelar;
};
