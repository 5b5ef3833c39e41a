#pragma once
// The order entry window ("Documento de Pago"): one payment order of any of the eight
// product types, in the screen of its kind. The order and beneficiary controllers fill
// and read it by control name (the names of DisenoOrdenes) and read its public members
// as properties through Controles::Miembro.
//
// The opener sets mintTipoPantalla, IdRemesa, IdOrden (0 for a new order) and
// mNodoArbolSel, then shows it modally; Mostrar does all of that. The load runs at the
// first showing; the window is a single instance of the window registry under its class
// name and is unloaded when it closes, so each opening runs the whole load again.
//
// The files: FrmMantenimientoOrdenes.cpp the load, the closing question and the window's
// keys; ...Diseno.cpp the controls and the layout of each screen kind; ...Cuenta.cpp the
// account section; ...Campos.cpp the key rules, formats and change tracking of the boxes;
// ...Eleccion.cpp the chooser of beneficiary and account, the look-up of a typed code and
// the helper buttons; ...Grabar.cpp the checks and the save behind Aceptar.
#include "orderentry/ReglasCampos.h"

#include <QDialog>
#include <QHash>
#include <QString>

class QLabel;
class QLineEdit;
class vaSpread;
class QRadioButton;
class QKeyEvent;

class FrmMantenimientoOrdenes : public QDialog {
    Q_OBJECT
    // Set by the opener before the window shows.
    Q_PROPERTY(int mintTipoPantalla MEMBER mintTipoPantalla)
    Q_PROPERTY(qint64 IdRemesa MEMBER IdRemesa)
    Q_PROPERTY(qint64 IdOrden MEMBER IdOrden)
    Q_PROPERTY(QString mNodoArbolSel MEMBER mNodoArbolSel)
    // Set by the load; read by the controllers.
    Q_PROPERTY(int mintPantalla READ Pantalla)
    Q_PROPERTY(QString mstrTransNom READ TransNom)
    Q_PROPERTY(bool mblnMostrarSelBeneficiario MEMBER mblnMostrarSelBeneficiario)
    // Change tracking, readable for whoever asks before closing or saving.
    Q_PROPERTY(bool mblnHayCambios READ HayCambios)
    Q_PROPERTY(bool mblnCargando READ Cargando)
public:
    explicit FrmMantenimientoOrdenes(QWidget *padre = nullptr);

    // Opens the single instance modally for that product type, remittance, order (0: a
    // new one) and selected tree node's key; returns once it is closed and unloaded (also
    // when the application closed it meanwhile).
    static void Mostrar(int tipoProducto, qint64 idRemesa, qint64 idOrden, const QString &nodoArbol = {});

    // Members the opener sets (public, as the main window writes them).
    int mintTipoPantalla = 0;
    qint64 IdRemesa = 0;
    qint64 IdOrden = 0;
    // The key of the tree node selected when the window opened; released at the close.
    QString mNodoArbolSel;
    // A typed beneficiary code waits to be looked up when txtCodBen is left.
    bool mblnMostrarSelBeneficiario = false;

    int Pantalla() const { return mintPantalla; }
    QString TransNom() const { return mstrTransNom; }
    bool HayCambios() const { return mblnHayCambios; }
    bool Cargando() const { return mblnCargando; }

    // Loads the order whose id stands in lblCodOrden through the order controller. A
    // failure is shown and answers false; the window must then close, since what the
    // load left half filled must not be saved over the stored order.
    bool CargaDatos();
    // Lays the account section out for the country in txtCodPais; runs on every change
    // of that box, by the user or by code.
    void ConfiguraPantallaCuenta();

    // Clears the window for the next order of the same screen, as the save of a new
    // order does; with blnTodo also the order's own fields, dates and preset options.
    void LimpiaPantalla(bool blnTodo);

    // The chooser's list of every stored beneficiary; the copy of the beneficiary named by
    // lblCifBenef and of the account named by lblCuenta into the order's boxes.
    void CargaBeneficiarios();
    void RellenaBeneficiario();
    void RellenaCuenta();

protected:
    void closeEvent(QCloseEvent *e) override;
    // Esc and the close box take the window's closing question.
    void reject() override { close(); }
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    // ---- Load and keys (FrmMantenimientoOrdenes.cpp).
    void Cargar();
    bool TeclaVentana(QKeyEvent *k);

    // ---- Controls and layout (FrmMantenimientoOrdenesDiseno.cpp).
    void Construir();
    void ConfiguraPantalla(int pantalla);
    void OrdenTabulacion(int pantalla);
    // Widens or heightens every caption that its control would cut.
    void AjustarTextos();
    void Ajustar(QWidget *control);

    // ---- Account section (FrmMantenimientoOrdenesCuenta.cpp).
    void RellenaDatosIBAN();
    void CambiaTipoCuenta(const QString &strTipo);
    void TabuladoresCuenta(bool nacional);
    int AltoMarcoCuenta() const;

    // ---- Change tracking (FrmMantenimientoOrdenes.cpp): the order changed by the user
    // (Aceptar enabled), or only Aceptar enabled.
    void Marcar();
    void HabilitarAceptar();

    // ---- Field rules (FrmMantenimientoOrdenesCampos.cpp).
    void InstalarReglas();
    void Conectar();
    void Cambio();
    void Reaccionar(ReglasCampos::Reaccion r);
    void CambioPostal();
    void CambioPais(const char *caja, const char *descripcion);
    void AlEntrar(QWidget *caja);
    void AlSalir(QWidget *caja);
    ReglasCampos::Contexto Contexto() const;

    // ---- Chooser, look-up of a typed code, helper buttons
    // (FrmMantenimientoOrdenesEleccion.cpp).
    void ConectarEleccion();
    void AbrirEleccion();
    void ClickBeneficiario(int col, int row);
    void ClickCuenta(int col, int row);
    void Buscar(const QString &texto);
    void AceptarEleccion();
    void CancelarEleccion();
    // The chooser has been opened once in this window (TabStrip3 shown): F3 searches.
    bool EleccionAbierta() const;
    void BuscarCodigoTecleado();
    bool CuentaCompletaDe(const QString &codigo) const;
    void PaginaWeb(const QString &url);
    // The pick list of that kind; the value chosen is written into the box ("" if none).
    QString Elegir(int ibusqueda, const char *caja);
    void ElegirPaisCuenta();

    // ---- Aceptar: the checks, the notices and the save (FrmMantenimientoOrdenesGrabar.cpp).
    void AceptarOrden();
    void Grabar();

    // ---- Controls by name.
    QWidget *C(const char *nombre) const;
    QLineEdit *Caja(const char *nombre) const;
    QLabel *Etiqueta(const char *nombre) const;
    QRadioButton *Opcion(const char *nombre) const;
    vaSpread *Rejilla(const char *nombre) const;
    QString TextoCaja(const char *nombre) const;
    // An option button on or off by code (a group may be left with none on).
    void FijarOpcion(const char *nombre, bool marcada);

    QHash<QString, QWidget *> mControles;
    int mintPantalla = 0;
    QString mstrTransNom;
    bool mblnHayCambios = false;
    bool mblnCargando = false;
    // The load failed: the window closes without the question.
    bool mblnCerrarSinPregunta = false;
    // What the last key typed into a box does to the order, applied once the box has
    // taken or refused it (a paste runs the rule without reacting).
    ReglasCampos::Reaccion mReaccion = ReglasCampos::Reaccion::Ninguna;
    // The chooser moves a grid's cursor itself: the grid's move events are not the user's.
    bool mblnMoviendo = false;
};
