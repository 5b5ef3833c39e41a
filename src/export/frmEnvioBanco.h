#pragma once
// The question after a payment file was generated: send it to the bank now (open the
// bank's upload page) or later. Its answer goes to the export window's strEleccion: "1"
// now, "0" later. There is no Cancel: Esc does nothing and the close box answers with the
// option selected, as Aceptar does. Its captions are its own, not numbered texts.
#include <QDialog>

class QCloseEvent;
class QPushButton;
class QRadioButton;

class frmEnvioBanco : public QDialog {
    Q_OBJECT
public:
    explicit frmEnvioBanco(QWidget *padre = nullptr);

    // Shows the single instance modally and unloads it once it is closed.
    static void Mostrar();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override {}

private:
    void Responder();

    QRadioButton *OptAccion[2];
    QPushButton *CmdAceptar;
};
