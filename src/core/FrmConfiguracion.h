#pragma once
// Shows where the application keeps its files and changes the inactivity limit.
#include <QDialog>

class QLineEdit;

class FrmConfiguracion : public QDialog {
    Q_OBJECT
public:
    explicit FrmConfiguracion(QWidget *padre = nullptr);
    bool mblnHayCambios = false;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override { close(); }

private:
    void Aceptar();
    QLineEdit *mTxtInactividad;
    bool mCerrando = false;
};
