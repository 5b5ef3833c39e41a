#pragma once
// The dialog in which the built-in administrator adds or changes a user. The
// administration window sets the three public members and shows it with exec(); the
// users controller fills and reads it by control name. Closing it releases its single
// instance, so the next showing starts afresh.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmMantUsuarios : public QDialog {
    Q_OBJECT
    // Read by name by the users controller.
    Q_PROPERTY(qlonglong mlngUsuario READ Usuario)
public:
    explicit frmMantUsuarios(QWidget *padre = nullptr);

    bool mblnAlta = false;   // a new user: only then is an existing code refused
    bool mblnCargar = false; // fill the dialog from the stored user mlngUsuario at load
    long mlngUsuario = 0;    // the user being changed, 0 for a new one

    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    qlonglong Usuario() const { return mlngUsuario; }
    void CargarDatos();
    void Aceptar();
    bool blnGrabarUsuario();

    QLineEdit *mtxtUsuario;
    QLineEdit *mtxtPassword;
    QLineEdit *mtxtConfirmar;
    QLineEdit *mtxtDescripcion;
    QCheckBox *mchkActivo;
    QGroupBox *mFraProductos;
    QPushButton *mcmdAceptar;
    QPushButton *mcmdCancelar;
    bool mblnCargado = false;
};
