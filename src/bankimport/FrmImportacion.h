#pragma once
// "Importar AEB": the window through which the user imports a file in the bank's payment
// format, whole (Global: ordering parties, remittances named after txtRemesa,
// beneficiaries, accounts and orders) or its beneficiaries only (Beneficiarios). The mode
// is the option-button array optImportacion ("Index" 0 and 1), which the main window
// checks before showing the window. The engines write their progress, incidents and
// counters into this window's controls by name and filter their texts through its
// character filter.
//
// While a run goes on only Cancelar is live; closing the window then cancels the run
// and the window goes once it has stopped. Salir, the close box and Esc (outside the two
// boxes) rebuild the main window's tree.
//
// Modal, one instance through the window registry, unloaded when it closes. Layout in
// FrmImportacionDiseno.cpp.
#include <QDialog>
#include <QString>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class FrmImportacion : public QDialog {
    Q_OBJECT
    // The import-log run of the last Global run; the engine's log writer sets it.
    Q_PROPERTY(int intOrdenLog MEMBER intOrdenLog)
public:
    explicit FrmImportacion(QWidget *padre = nullptr);

    int intOrdenLog = 0;

    // What a run is given; tests put their own run in place of the engines.
    struct Peticion {
        bool global = true; // false: beneficiaries only
        QString fichero;    // trimmed
        QString remesa;     // as typed
    };
    using Ejecucion = std::function<void(FrmImportacion *ventana, const Peticion &p)>;
    // An empty function restores the engines.
    static void FijarEjecucion(Ejecucion ejecucion);

    // Handlers the controls call; public so that the rules can be driven as the user
    // drives them.
    void CmdAceptar_Click();
    void cmdPreview_Click();
    void cmdLog_Click();
    void CmdBuscarFichero_Click();
    void cmdCancelar_Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Layout and wiring (FrmImportacionDiseno.cpp).
    void Construir();
    void ConstruirInforme();
    void ConstruirBotones();
    void Conectar();

    void Cargar();
    bool ModoGlobal() const;
    void AplicarModo();
    // A change of the path or the name: the buttons follow, the last run's results go.
    void CambioEntrada();
    void Importar();
    void Ejecutar(const Peticion &p);
    // Running: Cancelar alone is live and the inactivity close waits.
    void EstadoEjecucion(bool ejecutando);
    void FalloImportacion(const std::exception &e);
    void ReconstruirArbol();

    bool mblnEjecutando = false;
    bool mblnCerrarAlTerminar = false;

    QLabel *LblFichero;
    QLineEdit *TxtFichero;
    QPushButton *CmdBuscarFichero;
    QFrame *FraRemesa;
    QLabel *LblRemesa;
    QLineEdit *txtRemesa;
    QGroupBox *FraImportacion;
    QRadioButton *optImportacion[2];
    QPlainTextEdit *txtIncidencias;
    QProgressBar *prbProgreso;
    QGroupBox *fraInforme;
    QLabel *LblOrdenantes;
    QLabel *LblBeneficiarios;
    QLabel *LblOrdenes;
    // The counters by row (ordering parties, beneficiaries, orders), then by column
    // (imported, repeated, erroneous).
    QLabel *mContadores[3][3];
    QFrame *LblRemesas;
    QPushButton *CmdAceptar;
    QPushButton *cmdPreview;
    QPushButton *cmdLog;
    QPushButton *CmdSalir;
    QPushButton *cmdCancelar;
};
