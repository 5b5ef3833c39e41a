#pragma once
// The question an import asks when a remittance it is about to create already exists:
// overwrite it, add the imported orders to it, or create a new one with the same name.
// Its answer strEleccion is "1", "2" or "3" for the option chosen with Aceptar (Enter on
// it too), and stays empty when the window is closed otherwise (close box, Esc): an
// answer the importers take as "add", so that closing never deletes stored orders.
//
// A fresh window per question: Preguntar loads it, shows it modally and unloads it.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;

class FrmElecRemImport : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strEleccion MEMBER strEleccion)
public:
    explicit FrmElecRemImport(QWidget *padre = nullptr);

    // The answer about the remittance strRemesa (its name as stored). "" also when the
    // application unloaded the window meanwhile.
    static QString Preguntar(const QString &strRemesa);

    QString strEleccion;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Aceptar();

    QLabel *LblRemesa;
    QRadioButton *OptAccion[3];
    QPushButton *CmdAceptar;
};
