#pragma once
// The pick list through which a window chooses a country (ibusqueda 1), an office of the
// bank (2) or a bank (5). The caller sets ibusqueda, shows the single instance modally
// and reads strValorSel: column 2 of the accepted row, trimmed, or empty when the user
// closed the window without accepting.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class vaSpread;

class FrmBusquedas : public QDialog {
    Q_OBJECT
public:
    explicit FrmBusquedas(QWidget *parent = nullptr);

    // The kind of list, set before showing: 1 countries, 2 the bank's offices, 5 banks.
    int ibusqueda() const { return mibusqueda; }
    void FijarBusqueda(int tipo) { mibusqueda = tipo; }
    // What the user accepted: column 2 of the row, trimmed; empty when closed without.
    QString strValorSel() const { return mstrValorSel; }

    QLineEdit *txtBuscar() const { return mTxtBuscar; }
    vaSpread *sprBusqueda() const { return mSprBusqueda; }
    QPushButton *CmdBuscar() const { return mCmdBuscar; }
    QPushButton *cmdAceptar() const { return mCmdAceptar; }
    QPushButton *cmdCancelar() const { return mCmdCancelar; }

    // Fills the list before the window appears: an error of the filler reaches the caller
    // and the window is never left on screen.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();
    void CargarPaises();
    void CargarOficinasQX();
    void CargarBancos();
    void ColocarColumnas(const QList<QPair<QString, double>> &visibles);
    void TrasRellenar();
    void Aceptar();
    void Buscar(const QString &texto, bool comprobarInicio);
    void ClickRejilla(int col, int row);
    bool TeclaVentana(QKeyEvent *event);
    bool mCargada = false; // loaded by exec() for the showing about to start

    int mibusqueda = 0;
    QString mstrValorSel;
    QLineEdit *mTxtBuscar;
    vaSpread *mSprBusqueda;
    QPushButton *mCmdBuscar;
    QPushButton *mCmdAceptar;
    QPushButton *mCmdCancelar;
};
