#pragma once
// The sequential import window: the user names a fixed-position data file, the template
// that describes it and the name of the remittance to create; Importar checks them and
// runs the import engine (cImportSecuencial), which writes its progress, incidents and
// counters into this window's controls by name (txtIncidencias, prbProgreso, txtRemesa,
// the eight counter labels and the hidden character filter). The "Repetidos" column is
// never written and always shows "0".
//
// While a run goes on only Cancelar is live, the main window's inactivity timer is off,
// and closing the window acts as Cancelar: it closes once the run has stopped. Salir and
// the close box rebuild the main window's tree; Esc closes without it.
//
// Open it from its single instance (Ventanas::Obtener) and exec() it: it loads on its
// first showing and unloads itself when it closes.
#include "platform/Dialogos.h"
#include "seqimport/TuberiaSecuencial.h"
#include "seqimport/cImportSecuencial.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class frmImportar : public QDialog {
    Q_OBJECT
public:
    explicit frmImportar(QWidget *padre = nullptr);
    ~frmImportar() override;

    // The savers behind the engine; tests put their own (an empty function restores the
    // ones that store into the database).
    using FabricaTuberia = std::function<std::unique_ptr<ITuberiaSecuencial>()>;
    static void FijarTuberia(FabricaTuberia fabrica);

    // Importar is enabled exactly when the data file is neither empty nor "*.*", the
    // template neither empty nor "*.sec", and the name not blank.
    static bool ImportarHabilitado(const QString &fichero, const QString &plantilla, const QString &remesa);

    // Importar, as its button runs it.
    void cmdAceptar_Click();
    // One run with the template given, the data file and name of the boxes, and the
    // template's options file beside it; how the run ended (not read when the data file
    // or name was missing or the engine failed, after their messages).
    cImportSecuencial::Fin ComenzarImportacion(const QString &strPlantilla);

    bool Ejecutando() const { return mEjecutando; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // Layout (frmImportarDiseno.cpp).
    void Disenar();
    void Cargar();
    bool TeclaVentana(QKeyEvent *e);

    void CmdBuscarFichero_Click();
    void cmdElegirPlantilla_Click();
    QString ElegirFichero(const QString &filtro, const QString &patron, Dlg::ClaseFichero clase);
    // A box changed: the progress back to 0 and the enabling rule.
    void Cambio();
    void HabilitarImportar();
    void Importar();
    void ErrorImportar(const std::exception &e);
    void Anadir(const QString &texto);
    void EstadoEjecucion(bool ejecutando);
    void cmdSalir_Click();
    void ReconstruirArbol();

    bool mEjecutando = false;
    bool mCerrarAlTerminar = false;
    bool mReconstruirAlCerrar = false;
    // A close by the window's own code (Salir, Esc, the close after a run): no rebuild.
    bool mCierreCodigo = false;

    QLineEdit *TxtFichero = nullptr;
    QPushButton *CmdBuscarFichero = nullptr;
    QLineEdit *txtPlantilla = nullptr;
    QPushButton *cmdElegirPlantilla = nullptr;
    QLineEdit *txtRemesa = nullptr;
    QPlainTextEdit *txtIncidencias = nullptr;
    QProgressBar *prbProgreso = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QPushButton *cmdAceptar = nullptr;
    QPushButton *cmdSalir = nullptr;
};
