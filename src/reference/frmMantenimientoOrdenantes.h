#pragma once
// The window in which the user keeps the company's ordering parties ("Empresas"), their
// accounts and which of those accounts he may use. Two lists on the left (parties, the
// selected party's accounts), the party's fields and one account's fields on the right.
// The rules and the SQL belong to COrdenantesCtrl, which fills and reads this window by
// control name and reads its two public change flags as properties.
//
// Open it with Mostrar: modal, a single instance, unloaded when it closes so that every
// opening starts from its load. The main window passes the valid-accounts list; the
// export window passes none, and then every account passes the allowed-account rule.
#include <QDialog>
#include <QHash>
#include <QString>

#include <exception>
#include <functional>
#include <initializer_list>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class vaSpread;

class frmMantenimientoOrdenantes : public QDialog {
    Q_OBJECT
    // Read by name by the controller's checks and saves.
    Q_PROPERTY(bool mblnHayCambioOrdenante MEMBER mblnHayCambioOrdenante)
    Q_PROPERTY(bool mblnHayCambioCuenta MEMBER mblnHayCambioCuenta)
public:
    explicit frmMantenimientoOrdenantes(QWidget *padre = nullptr);

    // Shows the single instance modally with that valid-accounts list and unloads it
    // once it is closed (also when the application closed it meanwhile).
    static void Mostrar(const QString &strAuxCuentas = {});

    // Valid-accounts list of the bank's own account types ("001~002~"), "" for none; set
    // by the opener before the window shows.
    QString strAuxCuentas() const { return mstrAuxCuentas; }
    void FijarCuentasValidas(const QString &lista) { mstrAuxCuentas = lista; }

    // Grid click handlers; the window calls them too to load a row (row 0 = the header).
    void sprOrdenantes_Click(int Col, int Row);
    void sprCuenta_Click(int Col, int Row);
    // New-party mode.
    void cmdAltaOrdenante_Click();
    // Marks an account change.
    void GestionaBotonesEdicionCtas();

protected:
    void closeEvent(QCloseEvent *e) override;
    // Esc and the close box take the window's own close rule.
    void reject() override { close(); }
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    enum class Grupo { Ordenante, Cuenta };
    // Outcome of a save: done, refused by the controller (it told the user), or failed
    // with an error (shown here).
    enum class Grabacion { Hecha, Rechazada, Fallida };

    // Layout (frmMantenimientoOrdenantesDiseno.cpp).
    void Construir();
    void ConstruirListas();
    void ConstruirDatos(QWidget *panel);
    void ConstruirCuenta(QWidget *panel);
    void InstalarTeclas();
    void Conectar();

    // Lists, modes and button rules.
    void Cargar();
    void InicializarFormulario();
    void CargarOrdenantes(bool blnAsociados, bool blnCuentasAsociadas);
    void CargarCuentas(bool blnAsociadas);
    void GestionaBotones(int lngFila);
    // The name column's width: what the key column leaves of the list.
    void AjustarNombre();
    void PrepararAltaOrdenante(bool vntCargando);
    void VaciarFormulario();
    void GestionaBotonesEdicionOrd();
    void AltaCuentas();
    void MostrarIBAN();
    void Elegir(int ibusqueda, QLineEdit *caja);
    void Bloquear(std::initializer_list<QLineEdit *> cajas, bool bloqueadas);
    void Marcar(Grupo grupo);
    void TeclaRejilla(vaSpread *grid, int tecla);
    // Makes the row the active row and its only selected one.
    static void ActivarFila(vaSpread *grid, int fila);
    QString Tag(const QWidget *w) const;
    void FijarTag(QWidget *w, const QString &tag);

    // Saving, deleting and associations (frmMantenimientoOrdenantesAcciones.cpp).
    void Aceptar();
    void AceptarCuenta();
    void AceptarOrdenante();
    Grabacion blnGrabarOrdenante();
    Grabacion blnGrabarCuenta();
    void MostrarFalloCampos(const QString &mstrCampo);
    void BajaOrdenante();
    void EliminarOrdenante();
    void BajaCuenta();
    void CambiarAsociacion(bool asociar, bool blnTodas);
    void AsociarCuentas(bool blnTodas);
    void DesasociarCuentas(bool blnTodas);
    // An error no handler of its own trapped: its number and description.
    void MostrarError(const std::exception &e);
    void ErrorCarga(const std::exception &e);

    // Key rule of a field: the key it keeps (0: dropped), the group a kept key marks,
    // and whether a key in the field while locked still marks it.
    struct ReglaCampo {
        std::function<int(int)> filtro;
        Grupo grupo;
        bool marcaBloqueado;
    };
    QHash<const QObject *, ReglaCampo> mReglas;

    QString mstrAuxCuentas;
    // A field of the party / of the account was typed in (read by name by the controller).
    bool mblnHayCambioOrdenante = false;
    bool mblnHayCambioCuenta = false;
    bool mblnHayCambios = false;

    QLabel *lblUsuario;
    QGroupBox *FraOrdenantes;
    QRadioButton *OptOrdAsoc;
    QRadioButton *OptOrdTodos;
    QPushButton *cmdAltaOrdenante;
    QPushButton *cmdBajaOrdenante;
    vaSpread *sprOrdenantes;
    QGroupBox *Frame1;
    QRadioButton *OptCUeAsoc;
    QRadioButton *OptCueTodos;
    QPushButton *cmdAltaCuentas;
    QPushButton *cmdBajaCuentas;
    vaSpread *sprCuenta;
    QPushButton *cmdAsociar;
    QPushButton *cmdDesasociar;
    QPushButton *cmdAsocTodos;
    QPushButton *cmdDesasocTodos;

    QGroupBox *fraOrdenante;
    QFrame *fradatosOrd;
    QLineEdit *txtIdOrdenante;
    QLineEdit *TxtSufijo;
    QLineEdit *txtNombre;
    QFrame *fraImportado;
    QCheckBox *ChkImportado;
    QLineEdit *txtPlaza;
    QLineEdit *txtNumero;
    QLineEdit *txtLocalidad;
    QLineEdit *txtRepresentante;
    QLineEdit *txtDomicilio;

    QGroupBox *FraContrato;
    QLineEdit *txtEntidad;
    QPushButton *cmdSelEntidad;
    QLineEdit *txtOficina;
    QPushButton *cmdSelOficina;
    QLineEdit *txtDC;
    QLineEdit *txtCuenta;
    QLabel *lblIBAN;
    QLabel *lblDatosIBAN[5];
    QLineEdit *txtalias;
    QLineEdit *txtDescCta;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;
};
