#pragma once
// The user administration window of the built-in administrator: the list of users with
// their state icons, adding and changing a user through the user dialog, deleting one,
// switching a user's state by a double click on his icon, and a find box. The logon
// window shows it modally (exec()); leaving through Cerrar asks the logon window to
// refill its list (RecargarUsuarios), leaving with Esc or the close box does not.
#include <QDialog>
#include <QIcon>
#include <QList>

class QLineEdit;
class QPushButton;
class vaSpread;

class frmUsuarios : public QDialog {
    Q_OBJECT
public:
    explicit frmUsuarios(QWidget *padre = nullptr);

    // The administrator who opened the window (set by the logon window; not read here).
    void FijarAdministrador(long idUsuario) { mlngIdAdministrador = idUsuario; }
    // The state icons of ilsImagenes: image 1 an inactive user, image 2 an active one; no
    // icon for any other number.
    QIcon Imagen(int indice) const;

Q_SIGNALS:
    // Emitted after the window was left through its Cerrar button.
    void RecargarUsuarios();

private:
    void Cargar();
    void Alta();
    void Modificar();
    void Baja();
    void Buscar(bool desdeF3);
    void Cerrar();
    void ClickRejilla(int col, int row);
    void DobleClickRejilla(int col, int row);
    bool Tecla(QKeyEvent *e);
    long UsuarioSeleccionado() const;
    // Shows the user dialog prepared for a new (0) or a stored user; false when this
    // window went away while the dialog was open.
    bool MostrarDialogo(long idUsuario, bool alta);

    vaSpread *msprUsuarios;
    QLineEdit *mtxtBuscar;
    QPushButton *mCmdBuscar;
    long mlngIdAdministrador = 0;
    QList<QIcon> ilsImagenes;
};
