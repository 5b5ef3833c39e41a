/*
 * Declares the inactivity countdown dialog: a timer drives Tick, TiempoMostrado reads the shown
 * time, TiempoCambiado reports each change, and accept or reject tells timeout from cancel.
 */
#pragma once
// The 30-second countdown shown before the application closes itself for inactivity.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class FrmCerrarApp : public QDialog {
    Q_OBJECT
public:
    explicit FrmCerrarApp(QWidget *padre = nullptr);
    QString TiempoMostrado() const;

Q_SIGNALS:
    void TiempoCambiado(const QString &tiempo);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Tick();
    void Cancelar();

    QLabel *mLabel1;
    QLabel *mLabel3;
    QLabel *mLabel2;
    QPushButton *mCmdCancelar;
    QTimer *mTmrFin;
    int mintSegundos = 0;
};
