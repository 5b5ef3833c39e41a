#pragma once
// The window in which the user browses, creates, changes and deletes beneficiaries and
// their national, EU and other accounts. The beneficiary list and the selected
// beneficiary's accounts on the left, the beneficiary's fields and one account on the
// right. CBeneficiariosCtrl fills the lists and the fields by control name; the rules the
// window decides by are plain functions (FrmMtoBeneficiariosReglas, ...Validacion).
//
// Its code is split by concern: FrmMtoBeneficiariosDiseno.cpp (controls, key rules,
// wiring), FrmMtoBeneficiarios.cpp (load, selections, buttons, search, pick lists,
// closing), FrmMtoBeneficiariosCuenta.cpp (account panel, IBAN display, field changes),
// FrmMtoBeneficiariosGrabar.cpp (checks, saving, deleting).
//
// Open it with Mostrar: modal, a single instance, unloaded when it closes, so that every
// opening starts from its load. Everything it changes goes straight to the database.
#include "beneficiaries/FrmMtoBeneficiariosValidacion.h"
#include "core/Coleccion.h"

#include <functional>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <exception>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class vaSpread;

class FrmMtoBeneficiarios : public QDialog {
    Q_OBJECT
    // The editing state, readable by name.
    Q_PROPERTY(bool mblnCargandoDatos MEMBER mblnCargandoDatos)
    Q_PROPERTY(bool mblnCargandoCuenta MEMBER mblnCargandoCuenta)
    Q_PROPERTY(bool mblnAltaBeneficiario MEMBER mblnAltaBeneficiario)
    Q_PROPERTY(bool mblnAltaCuenta MEMBER mblnAltaCuenta)
    Q_PROPERTY(bool mblnAltaBeneficiarioAbierta MEMBER mblnAltaBeneficiarioAbierta)
    Q_PROPERTY(bool mblnAltaCuentaAbierta MEMBER mblnAltaCuentaAbierta)
    Q_PROPERTY(bool mblnCambioBeneficiario MEMBER mblnCambioBeneficiario)
    Q_PROPERTY(bool mblnCambioCuenta MEMBER mblnCambioCuenta)
public:
    explicit FrmMtoBeneficiarios(QWidget *padre = nullptr);

    // Shows the single instance modally and unloads it once it is closed (also when the
    // application closed it meanwhile).
    static void Mostrar();

    // Refills the beneficiary list; search is possible only with rows.
    void CargaBeneficiarios();
    // The beneficiary of lblCifBenef into the fields, the account of lblCuenta into the
    // panel.
    void RellenaBeneficiario();
    void RellenaCuenta();
    bool blnHayFilas(const vaSpread *grid) const;
    // The user changed a beneficiary field / an account field.
    void GestionaBotonesEdicionProv();
    void GestionaBotonesEdicionCtas();
    // The eight main beneficiary fields are blank.
    bool blnDatos_vacios() const;
    // Lays the account panel out for the country in txtCodPais.
    void ConfiguraPantallaCuenta();

    // Selecting a row (row 0: a column header, which sorts).
    void sprBeneficiarios_Click(int Col, int Row);
    void sprCuentas_Click(int Col, int Row);

    // Deletes the beneficiary of the fields with its cascade, all or nothing: true only
    // when it was deleted (a cascade undone, or an error told, answers false).
    bool EliminarBeneficiario();

protected:
    void closeEvent(QCloseEvent *e) override;
    // Esc and the close box take the window's own close rule.
    void reject() override { close(); }
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    enum class Grupo { Beneficiario, Cuenta };

    // Layout and wiring (FrmMtoBeneficiariosDiseno.cpp).
    void Construir();
    void ConstruirListas();
    void ConstruirBeneficiario();
    void ConstruirCuenta();
    void InstalarTeclas();
    void Conectar();
    void Marcar(Grupo grupo);

    // Load, lists, buttons, search and pick lists (FrmMtoBeneficiarios.cpp).
    void Cargar();
    bool HayPaises() const;
    void GestionaBotones(bool blnHabilitar);
    void LimpiarCampos();
    void CambiaTipoCuenta(const QString &strTipoCuenta);
    void cmdAlta_Click();
    void cmdAltaCuenta_Click();
    void sprBeneficiarios_GotFocus();
    void sprCuentas_GotFocus();
    void sprBeneficiarios_KeyUp(int tecla);
    void CmdBuscar_Click();
    void BuscarF3();
    void Buscar(const QString &texto);
    bool Elegir(int ibusqueda, QLineEdit *caja);
    void cmdSelPaisBenef_Click();
    void cmdSelPais_Click();
    void cmdAyudaOAD_Click(QPushButton *boton);
    void cmdDirSwift_Click();
    void Opcion_Click();
    // Enables or disables a control. A control that loses the focus this way leaves the
    // window without one, as the design's controls did: Qt would hand the focus on, and a
    // grid taking it would count as the user's move into it.
    static void Habilitar(QWidget *control, bool habilitado);
    // Makes the cell the grid's active one, as the user's cursor, without the grid's own
    // row-change handling.
    void Activar(vaSpread *grid, int col, int row);

    // Account panel and field changes (FrmMtoBeneficiariosCuenta.cpp).
    void MostrarIBAN();
    bool ConstruirColCta(Coleccion &col);
    void txtCodPais_Change();
    void txtCodPaisBenef_Change();
    void txtEntidad_Change();
    void RefrescarProvincia();
    void CargarProvincia();

    // Checks, saving and deleting (FrmMtoBeneficiariosGrabar.cpp).
    void GuardarBeneficiario();
    bool GuardarConCuenta(const QString &strCuenta);
    bool blnDecidirCuenta(bool conBeneficiario, const QString &strCuenta);
    void RefrescarTrasGrabar(int filaNotada);
    bool ConstruirColBenef(Coleccion &col);
    bool blnValidarBeneficiario();
    bool blnValidarCuenta();
    ReglasBeneficiarios::Campos LeerCampos() const;
    ReglasBeneficiarios::Consultas ConsultasBD() const;
    bool Aplicar(const ReglasBeneficiarios::Resultado &r);
    bool Validar(const std::function<ReglasBeneficiarios::Resultado()> &regla);
    void cmdBaja_Click();
    void cmdBajaCuenta_Click();
    bool EliminarCuenta();
    void MostrarFallo(const std::exception &e);

    // Runs a handler; an error it raises is shown (description, titled with the source).
    template <class F>
    bool Atrapar(F &&f);

    bool mblnCargandoDatos = false;
    bool mblnCargandoCuenta = false;
    bool mblnAltaBeneficiario = false;
    bool mblnAltaCuenta = false;
    bool mblnAltaBeneficiarioAbierta = false;
    bool mblnAltaCuentaAbierta = false;
    bool mblnCambioBeneficiario = false;
    bool mblnCambioCuenta = false;
    // The window moves a grid's cursor itself: the grid's row change is not a selection.
    bool mMoviendoCursor = false;
    // A mouse button is down on the account grid: the click that follows selects.
    bool mPulsandoCuentas = false;

    // The editable boxes (txtBuscar aside), in the order of the window.
    QList<QLineEdit *> mCajas;
    // The record each box marks when edited.
    QHash<const QObject *, Grupo> mGrupos;
    // Boxes whose Delete or Backspace key marks their group.
    QHash<const QObject *, bool> mRetrocesoMarca;

    QFrame *SSPanel1;
    QPushButton *cmdAlta;
    QPushButton *cmdBaja;
    vaSpread *sprBeneficiarios;
    QLineEdit *txtBuscar;
    QPushButton *CmdBuscar;
    QPushButton *cmdAltaCuenta;
    QPushButton *cmdBajaCuenta;
    vaSpread *sprCuentas;

    QGroupBox *fraBeneficiario;
    QLineEdit *txtCodBen;
    QLineEdit *txtNombre;
    QLineEdit *txtPlaza;
    QLineEdit *txtCP;
    QLineEdit *txtProvincia;
    QLineEdit *txtLocalidad;
    QLineEdit *txtTelefono;
    QLineEdit *txtEmail;
    QLineEdit *txtIdentificacion;
    QLineEdit *txtCodPaisBenef;
    QPushButton *cmdSelPaisBenef;
    QLabel *lblDescPaisBenef;
    QLabel *lblCodBen;
    QLabel *lblCifBenef;
    QLabel *lblCuenta;

    QGroupBox *fraCuenta;
    QLineEdit *txtCodPais;
    QPushButton *cmdSelPais;
    QLabel *lblDescPais;
    QLabel *lblTipoCuenta;
    QLabel *lblEntidad;
    QLabel *lblOficina;
    QLabel *lblDC;
    QLabel *lblNumeroCuenta;
    QLineEdit *txtEntidad;
    QPushButton *cmdSelEntidad;
    QLineEdit *txtOficina;
    QPushButton *cmdSelOficina;
    QLineEdit *txtDC;
    QLineEdit *txtCuenta;
    QLineEdit *txtDescCuenta;
    QLabel *lblIBANEtq;
    QLabel *lblIBAN;
    QLabel *lblDatosIBAN[5];
    QLabel *lblSep[5];
    QLabel *lblDirSwift;
    QLineEdit *txtDirSwift;
    QPushButton *cmdDirSwift;
    QGroupBox *fraOrdenAD;
    QRadioButton *optSi;
    QRadioButton *optNo;
    QPushButton *cmdAyudaOAD[2];
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;
};

template <class F>
bool FrmMtoBeneficiarios::Atrapar(F &&f)
{
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        MostrarFallo(e);
        return false;
    }
}
