#pragma once
// The logon window: its load runs the whole start-up (configuration, database,
// reference-file check, user list); it then takes a user code and a password.
#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;

class frmLogon : public QDialog {
    Q_OBJECT
public:
    explicit frmLogon(QWidget *padre = nullptr);
    ~frmLogon() override;

    // The load: runs the start-up; false when it failed (the reason was shown).
    bool Cargar();
    void CargarUsuarios();
    // The activation rule: the one-time download offer of the reference files.
    void Activar();
    void Logon();
    void ImportarUsuarios();
    void ComprobarFicherosImportacion();
    void DescargarVentanas();
    // The logon window's inactivity close: unload, close, compact, end.
    void CerrarPorInactividad();

    QTimer *TmrInactividad() const { return mTmrInactividad; }

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override { close(); }

private:
    bool blnIniciarAplicacion();
    bool blnPrepararBaseDatos();
    void GuardarUltimoUsuario(const QString &codigo);
    void Cancelar();
    void SalirConCompactacion();
    void TickInactividad();

    QComboBox *mCboUsuario;
    QLineEdit *mTxtPassword;
    QFrame *mFraBotones;
    QFrame *mFraImportar;
    QFrame *mFraInicial;
    QPushButton *mCmdImportar;
    QTimer *mTmrInactividad;
    QString mCaptionBase;
    bool mSaliendo = false;
    // A reference file is missing: the download is offered at the next activation.
    bool mblnOfrecerDescarga = false;
};
