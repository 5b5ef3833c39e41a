#pragma once
// The value window of the mass change for amounts (intCampo 1: a new amount, +N/-N, N%
// or +N%/-N%) and due dates (2: "dd/mm/aaaa", not before today). Aceptar applies the
// value to the orders marked in the main window's order grid, reloads that grid and
// closes; a refused value keeps it open. Every closing unloads it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmModMasDato : public QDialog {
    Q_OBJECT
public:
    explicit frmModMasDato(QWidget *padre = nullptr);

    int intCampo() const { return mintCampo; }
    void FijarCampo(int campo) { mintCampo = campo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Cargar();
    void Aceptar();
    bool blnComprobarFecha();
    void ActualizarDatos();
    void Avisar(const QString &texto, const QString &titulo);

    QLabel *mlblTitulo;
    QLabel *mlblExplicacion;
    QLabel *mlblCampo;
    QLineEdit *mtxtValor;
    QPushButton *mCmdAceptar;
    QPushButton *mCmdCancelar;
    int mintCampo = 0;
};
