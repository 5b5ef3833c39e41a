#pragma once
// The window in which the user prepares a payment file: the operation type, the
// remittances of that type, the ordering party and account that pay them, the process
// date, the charge detail and, for foreign cheques, a collecting office of the bank.
// Generar checks the choice, runs the export (CExportImport) into this window's path,
// incidents and progress controls, shows its counts and offers to send the file.
//
// Open it with Mostrar: modal, a single instance that starts afresh at each opening and
// is unloaded when it closes. The ordering party and account are held by their keys
// (mColOrdenante: IdOrdenante, NbOrdenante, IdCuenta), never looked up by name.
//
// Layout in FrmExportacionDiseno.cpp; loading, lists and panels in FrmExportacion.cpp;
// generating and sending in FrmExportacionGenerar.cpp.
#include "core/Coleccion.h"
#include "export/ReglasExportacion.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class vaSpread;

class FrmExportacion : public QDialog {
    Q_OBJECT
    // The send dialog's answer: "1" send now, "0" later.
    Q_PROPERTY(QString strEleccion MEMBER strEleccion)
public:
    explicit FrmExportacion(QWidget *padre = nullptr);

    // Loads the single instance, shows it modally and unloads it once it is closed (also
    // when the application closed it meanwhile). An error of the load is shown.
    static void Mostrar();

    // The load. False when the window must not be shown (no character filter); errors
    // are raised to the caller.
    bool Cargar();

    QString strEleccion = QStringLiteral("0");

    // What the run is given; tests put their own run in place of the export engine.
    struct Peticion {
        Coleccion ordenante;
        QString remesas;
        QString fecha;
        QString detCargo;
        QString tipo;
        QString rutaExport;
        long ordenes = 0;
        QString oficina;
    };
    using Ejecucion = std::function<std::optional<Coleccion>(QWidget *ventana, const Peticion &p, bool &blnCambiarNb)>;
    // An empty function restores the export engine.
    static void FijarEjecucion(Ejecucion ejecucion);

    // Handlers the window's controls call; public so that the rules can be driven as
    // the user drives them.
    void SprRemesas_Click(int Col, int Row);
    void CmdGenera_Click();
    void EnviarFicheroBanco(const QString &strCodigo);

protected:
    void closeEvent(QCloseEvent *e) override;
    // Esc goes through the window's own close rule.
    void reject() override { close(); }

private:
    // Layout and wiring (FrmExportacionDiseno.cpp).
    void Construir();
    void ConstruirRemesas();
    void ConstruirOpciones();
    void ConstruirCuenta();
    void ConstruirResultado();
    void ConstruirPanelOrdenantes();
    void EnsancharLista();
    void Conectar();
    bool TeclaVentana(int tecla);

    // Operation types, remittances, search (FrmExportacion.cpp).
    void HabilitarTiposOperacion();
    void CargarRemesasExport();
    QString strTipoOperacion() const;
    ReglasExportacion::TipoOperacion TipoSeleccionado() const;
    void ElegirTipoOperacion();
    void ComprobarSeleccion();
    void Buscar(const QString &texto, bool comprobarCursor);
    void ElegirFichero();
    void CargarFiltroYFecha();
    void ActivarGenerar();
    // The office panel and the frames it pushes down.
    void MostrarPanelOficina(bool mostrar);
    void MarcarOficina(bool marcada);
    void SeleccionarOficina();
    // The choice panel of ordering party and account.
    void MostrarEleccion(bool mostrar);
    void CmdSelOrdenante_Click();
    void SprOrdenantes_Click(int Col, int Row);
    void SprCuenta_Click(int Col, int Row);
    void AceptarEleccion();
    void CancelarEleccion();
    void MantenimientoOrdenantes();
    void ErrorCarga(const std::exception &e);
    void MostrarError(const std::exception &e);

    // Generating (FrmExportacionGenerar.cpp).
    void Generar();
    void EstadoEjecucion(bool ejecutando);
    bool OficinaValida(QString &strOficina);
    bool CuentaAsociada();
    bool ConcesionesVigentes(const QList<ReglasExportacion::FilaRemesa> &filas);
    void OfrecerEnvio();
    void MostrarResultado(const std::optional<Coleccion> &resultado);
    void FalloGeneracion(const std::exception &e);
    void GuardarOrdenanteRegistro(const QString &strIdCuenta);
    std::optional<Coleccion> Ejecutar(const Peticion &p);

    Coleccion mColOrdenante;
    bool mblnCambiarNb = false;
    bool mblnEjecutando = false;
    bool mblnCerrarAlTerminar = false;

    QLabel *lblRutaExport;
    QLineEdit *TxtRutaExport;
    QPushButton *CmdBuscarFichero;
    QLabel *lblRutaHist;
    QLineEdit *TxtRutaHist;
    QGroupBox *Frame2;
    QRadioButton *optTransferencia;
    QRadioButton *optNomina;
    QRadioButton *optCheque;
    QRadioButton *optPagare;
    vaSpread *SprRemesas;
    QLineEdit *txtBuscar;
    QPushButton *CmdBuscar;
    QLineEdit *TxtOrdenes;
    QLineEdit *TxtImporteActivos;
    QGroupBox *FraCargo;
    QRadioButton *OptDetalleCargo[2];
    QLabel *lblDetCargo;
    QGroupBox *fraoficinaQx;
    QCheckBox *chkOficina;
    QLineEdit *txtOficinaQx;
    QPushButton *cmdSelOficina;
    QGroupBox *fraCuenta;
    QPushButton *CmdSelOrdenante;
    QLineEdit *txtOrdenante;
    QLineEdit *txtIban;
    QLineEdit *txtEntidad;
    QLineEdit *txtOficina;
    QLineEdit *txtDC;
    QLineEdit *txtCuenta;
    QGroupBox *frmFechaProc;
    QDateEdit *dtpFecha;
    QPlainTextEdit *txtIncidencias;
    QProgressBar *ProgressBar1;
    QPushButton *CmdGenera;
    QPushButton *cmdCancelar;
    QPushButton *CmdSalir;
    QTabWidget *SSTabOrdenantes;
    vaSpread *sprOrdenantes;
    vaSpread *sprCuenta;
    QPushButton *CommandButtonX1;
    QPushButton *cmdxAceptarEleccion;
    QPushButton *cmdxCancelarEleccion;
    // Where the three frames stand while the office panel is hidden.
    int mYFraCargo = 0;
    int mYFechaProc = 0;
    int mYFraCuenta = 0;
};
