#pragma once
// The dialog in which the built-in administrator adds or changes a user. The
// administration window prepares it (Preparar) and shows it with exec(); the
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

    // Before showing: a new user (id 0) or the stored user to change, whose code then
    // cannot be edited.
    void Preparar(long idUsuario, bool alta);
    // A new user: only then is an existing code refused.
    bool mblnAlta() const { return mblnAltaNueva; }
    // Fill the dialog from the stored user at load.
    bool mblnCargar() const { return mblnCargarAlAbrir; }
    // The user being changed, 0 for a new one.
    long mlngUsuario() const { return mlngIdUsuario; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    qlonglong Usuario() const { return mlngIdUsuario; }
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
    bool mblnAltaNueva = false;
    bool mblnCargarAlAbrir = false;
    long mlngIdUsuario = 0;
};
