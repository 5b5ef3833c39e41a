#pragma once
// The remarks window of the mass change: the text typed (at most 72 characters, Enter
// starts a new line) becomes the remarks of every order marked in the main window's order
// grid. Aceptar applies it, reloads the grid and closes, whatever happened; blanks only
// change nothing. Every closing unloads it.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmActualizarObservacionesOrden : public QDialog {
    Q_OBJECT
public:
    explicit FrmActualizarObservacionesOrden(QWidget *padre = nullptr);

    static constexpr int kLongitudMaxima = 72;

    int intCampo() const { return mintCampo; }
    void FijarCampo(int campo) { mintCampo = campo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Cargar();
    void ActualizarDatos();
    void Recortar();

    QLabel *mlblTitulo;
    QLabel *mlblExplicacion;
    QLabel *mlblCampo;
    QPlainTextEdit *mtxtValor;
    QPushButton *mCmdAceptar;
    QPushButton *mCmdCancelar;
    int mintCampo = 0;
};
