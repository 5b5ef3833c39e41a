#pragma once
// "Informes": the choice between the orders report and the beneficiaries report, behind
// the main window's tool bar button. Each button opens its report's window modally over
// this one, which stays open until Cancelar, Esc or its close box.
//
// A modal single instance, unloaded when it closes.
#include <QDialog>

class QFrame;
class QPushButton;

class frmElegirInforme : public QDialog {
    Q_OBJECT
public:
    explicit frmElegirInforme(QWidget *padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    template <class T>
    void Abrir();

    QFrame *Picture1;
    QPushButton *cmdInformeOrdenes;
    QPushButton *cmdInformeBene;
    QPushButton *CmdCancelar;
};
