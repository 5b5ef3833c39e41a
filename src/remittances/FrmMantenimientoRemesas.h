#pragma once
// The small modal window in which the user creates a remittance or changes one: its
// description and, for the products that carry them, two references. The product comes
// from the main window (lblIdOperacion); CRemesasCtrl fills the window from a stored
// remittance and builds and stores its record, by control name. After a save the main
// window's tree is rebuilt through PrincipalRemesas.
//
// Open it with Mostrar: modal, a single instance, unloaded when it closes so that every
// opening starts from its load.
#include <QDialog>
#include <QString>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmMantenimientoRemesas : public QDialog {
    Q_OBJECT
public:
    explicit FrmMantenimientoRemesas(QWidget *padre = nullptr);

    // Shows the window modally for that remittance (0: a new one) of that product code
    // ("1" to "8"; empty: none), and unloads it once it is closed.
    static void Mostrar(qint64 PIdRemesa, const QString &strIdOperacion);

    // The remittance to change, 0 for a new one; read by the load.
    qint64 PIdRemesa = 0;

    // The product's name in the caption ("Transferencia Nacional"); "" for no product.
    static QString strDescOperacion(const QString &strCodigo);

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Esc and the close box take the window's own close rule.
    void reject() override { close(); }
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    void Cargar();
    void CargaRemesa();
    // Caption and references frame from the product, each time the window is activated.
    void Activar();
    bool blnValidaDatos();
    void Aceptar();

    bool mblnHayCambios = false;

    QLabel *LblDescRemesa;
    QLineEdit *TxtDescRemesa;
    QFrame *fraUnApunte;
    QLineEdit *txtReferencia12;
    QLineEdit *txtReferencia16;
    QPushButton *cmdXAceptar;
    QPushButton *cmdXCancelar;
    QLabel *lblIdRemesa;
    QLabel *lblIdOperacion;
    QDateEdit *dtpFEmision;
    QLabel *lblFEmision;
};
