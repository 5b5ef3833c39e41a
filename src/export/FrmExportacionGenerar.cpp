// FrmExportacion: Generar and Cancelar, the account remembered in the registry, the
// result of the run and the offer to send the file to the bank.
#include "export/FrmExportacion.h"

#include "bankimport/CierreImportacion.h"
#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/ClassRegistry.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "core/frmAbout.h"
#include "export/CExportImport.h"
#include "export/frmEnvioBanco.h"
#include "mainwindow/TemporizadorInactividad.h"
#include "orders/COrdenesDB.h"
#include "platform/Dialogos.h"
#include "platform/Proceso.h"
#include "platform/Registro.h"
#include "platform/Reloj.h"
#include "platform/Shell.h"
#include "platform/vaSpread.h"
#include "reference/COrdenantesCtrl.h"
#include "remittances/CRemesasCtrl.h"
#include "remittances/CRemesasDB.h"
#include "users/CUsuariosCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kSalto = QStringLiteral("\r\n");
const QString kExportacion = QStringLiteral("Exportación");

FrmExportacion::Ejecucion &EjecucionFijada()
{
    static FrmExportacion::Ejecucion e;
    return e;
}

// The hourglass while the run works; the default pointer again at every exit.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

void Anadir(QPlainTextEdit *caja, const QString &texto) { caja->setPlainText(caja->toPlainText() + texto); }

} // namespace

void FrmExportacion::FijarEjecucion(Ejecucion ejecucion) { EjecucionFijada() = std::move(ejecucion); }

std::optional<Coleccion> FrmExportacion::Ejecutar(const Peticion &p)
{
    if (EjecucionFijada())
        return EjecucionFijada()(this, p, mblnCambiarNb);
    CExportImport exportacion(this);
    return exportacion.Exportacion_global(p.ordenante, p.remesas, p.fecha, p.detCargo, p.tipo, p.rutaExport,
                                          mblnCambiarNb, p.ordenes, p.oficina);
}

void FrmExportacion::CmdGenera_Click()
{
    // The running state disables Generar; a click queued meanwhile is ignored.
    if (mblnEjecutando)
        return;
    QPointer<FrmExportacion> yo(this);
    try {
        Generar();
    } catch (const std::exception &e) {
        if (yo)
            FalloGeneracion(e);
    }
    if (!yo)
        return;
    TemporizadorInactividad::Reanudar();
    // Closed while the run went on: the window goes now that the run has stopped.
    if (mblnCerrarAlTerminar) {
        mblnCerrarAlTerminar = false;
        close();
    }
}

void FrmExportacion::Generar()
{
    TemporizadorInactividad::Parar();
    ProgressBar1->setValue(0);
    txtIncidencias->clear();
    QString strOficina;

    // Only the day counts: the process date may be today, never earlier.
    if (Reloj::Hoy() > dtpFecha->date()) {
        Dlg::MsgBox(QStringLiteral("La Fecha de Proceso debe de ser mayor o igual a la del día."), Dlg::Botones::Aceptar,
                    Dlg::Icono::Exclamacion, windowTitle(), this);
        return;
    }
    const QList<int> filas = SprRemesas->FilasMarcadas();
    if (filas.isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Seleccione al menos una remesa"), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                    windowTitle(), this);
        return;
    }
    if (!CuentaAsociada()) {
        Dlg::MsgBox(QStringLiteral("La cuenta elegida ya no está asociada a este usuario."), Dlg::Botones::Aceptar,
                    Dlg::Icono::Exclamacion, windowTitle(), this);
        return;
    }
    if (fraoficinaQx->isVisibleTo(this) && chkOficina->isChecked() && !OficinaValida(strOficina))
        return;

    QList<ReglasExportacion::FilaRemesa> seleccion;
    long lngOrdenes = 0;
    COrdenesDB ordenes;
    for (const int fila : filas) {
        seleccion.append({SprRemesas->GetText(1, fila), SprRemesas->GetText(4, fila).trimmed()});
        lngOrdenes += ordenes.CountOrdenes_remesa(seleccion.last().idRemesa, true);
    }
    const ReglasExportacion::ListasRemesas listas = ReglasExportacion::ConstruirListas(seleccion);
    if (!ConcesionesVigentes(seleccion) ||
        !CRemesasCtrl().Comprobar_Remesa_Export(listas.nacionales, txtEntidad->text(), listas.todas)) {
        Anadir(txtIncidencias, kSalto + QStringLiteral("Remesa Imposible de exportar"));
        return;
    }

    EstadoEjecucion(true);
    txtIncidencias->setPlainText(Globals::Texto(734) + kSalto + kSalto);
    QCoreApplication::processEvents();
    // Remembered before the run, whatever its outcome.
    GuardarOrdenanteRegistro(mColOrdenante.Texto(QStringLiteral("IdCuenta")));

    Peticion p;
    p.ordenante = mColOrdenante;
    p.remesas = listas.todas;
    p.fecha = ReglasExportacion::strFechaProceso(dtpFecha->date());
    p.detCargo = lblDetCargo->text();
    p.tipo = strTipoOperacion();
    p.rutaExport = TxtRutaExport->text();
    p.ordenes = lngOrdenes;
    p.oficina = strOficina;
    std::optional<Coleccion> resultado;
    {
        CursorEspera cursor;
        resultado = Ejecutar(p);
    }

    // The send offer only for a file the run says it wrote completely.
    QString incidencias = txtIncidencias->toPlainText();
    incidencias.replace(kSalto, QStringLiteral("\n"));
    const QString completada = Globals::Texto(737) + QStringLiteral(" en \n'") + TxtRutaExport->text() +
                               QStringLiteral("'\n");
    if (incidencias.contains(completada)) {
        QPointer<FrmExportacion> yo(this);
        OfrecerEnvio();
        if (!yo || Proceso::Terminado())
            return;
    }
    MostrarResultado(resultado);
    EstadoEjecucion(false);
}

// While the run goes on, Cancelar is the window's only control: nothing the run was given
// (type, remittances, party, date, charge, office, file name) can change under it.
void FrmExportacion::EstadoEjecucion(bool ejecutando)
{
    mblnEjecutando = ejecutando;
    cmdCancelar->setVisible(ejecutando);
    for (QPushButton *b : {CmdGenera, CmdSalir, CmdSelOrdenante, CmdBuscarFichero})
        b->setEnabled(!ejecutando);
    for (QWidget *c : std::initializer_list<QWidget *>{Frame2, SprRemesas, fraoficinaQx, FraCargo, frmFechaProc})
        c->setEnabled(!ejecutando);
    const bool buscar = !ejecutando && SprRemesas->MaxRows() > 0;
    txtBuscar->setEnabled(buscar);
    CmdBuscar->setEnabled(buscar);
}

bool FrmExportacion::OficinaValida(QString &strOficina)
{
    const QString oficina = txtOficinaQx->text().trimmed();
    const QString titulo = Globals::Texto(1202);
    if (oficina.isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Debe introducir una oficina Morlanca."), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, titulo, this);
        txtOficinaQx->setFocus();
        return false;
    }
    if (!CBeneficiariosCtrl().blnExisteOficinaQX(oficina)) {
        // Line breaks of this question are single carriage returns.
        const QString pregunta = QStringLiteral("AVISO INFORMATIVO:\r\rLa oficina ( ") + oficina +
                                 QStringLiteral(" ) no se encuentra disponible en el\rlistado por defecto de Oficinas "
                                                "Morlanca.\r\r¿Desea continuar con la exportación?");
        if (Dlg::MsgBox(pregunta, Dlg::Botones::SiNo, Dlg::Icono::Pregunta, titulo, this) != Dlg::Respuesta::Si)
            return false;
    }
    strOficina = txtOficinaQx->text();
    return true;
}

// The "Ordenantes" button may have removed the user's link to the account meanwhile.
bool FrmExportacion::CuentaAsociada()
{
    const QString idCuenta = mColOrdenante.Texto(QStringLiteral("IdCuenta"));
    return !idCuenta.trimmed().isEmpty() &&
           COrdenantesCtrl().ExisteAsociacionUsuarioCuenta(
               Globals::g.glngIdUsuario, mColOrdenante.Texto(QStringLiteral("IdOrdenante")), idCuenta);
}

// Every remittance goes out only under the administrator's grant of its product.
bool FrmExportacion::ConcesionesVigentes(const QList<ReglasExportacion::FilaRemesa> &filas)
{
    const QString permisos = CUsuariosCtrl().getPermisos(Globals::g.glngIdUsuario);
    CRemesasDB remesas;
    for (const ReglasExportacion::FilaRemesa &f : filas)
        if (!ReglasExportacion::blnProductoConcedido(permisos, remesas.GetProductoRemesa(f.idRemesa.toLongLong())))
            return false;
    return true;
}

void FrmExportacion::GuardarOrdenanteRegistro(const QString &strIdCuenta)
{
    // The export goes on either way; the user learns why the account is not proposed next
    // time.
    if (!ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Ordenante"), strIdCuenta))
        Dlg::MsgBox(QStringLiteral("No se pudo guardar la cuenta del ordenante en %1: no se propondrá en la próxima "
                                   "exportación.")
                        .arg(Registro::Fichero()),
                    Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, windowTitle(), this);
}

void FrmExportacion::OfrecerEnvio()
{
    // The inactivity close runs while the question waits for the user.
    TemporizadorInactividad::Reanudar();
    QPointer<FrmExportacion> yo(this);
    frmEnvioBanco::Mostrar();
    if (!yo || Proceso::Terminado())
        return;
    if (strEleccion.toInt() == 1) {
        EnviarFicheroBanco(ReglasExportacion::Datos(TipoSeleccionado()).codigoEnvio);
        strEleccion = QStringLiteral("0");
    }
    TemporizadorInactividad::Parar();
}

void FrmExportacion::MostrarResultado(const std::optional<Coleccion> &resultado)
{
    if (!resultado || resultado->Count() == 0) {
        txtIncidencias->setPlainText(Globals::Texto(734));
        return;
    }
    TxtOrdenes->setText(ReglasExportacion::strFormatoOrdenes(resultado->Item(QStringLiteral("Ordenes")).toLongLong()));
    TxtImporteActivos->setText(
        ReglasExportacion::strFormatoImporte(resultado->Item(QStringLiteral("Importe")).toLongLong()));
    // The remittances just exported are not offered again by a second click.
    SprRemesas->ClearSelection();
    ComprobarSeleccion();
}

// Whatever failed, the window is usable again.
void FrmExportacion::FalloGeneracion(const std::exception &e)
{
    TemporizadorInactividad::Reanudar();
    EstadoEjecucion(false);
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    const long numero = app ? app->numero : -1;
    const QString descripcion = app ? app->descripcion : QString::fromLocal8Bit(e.what());
    switch (numero) {
    case 3026:
    case 61:
        Dlg::MsgBox(QStringLiteral("No dispone de suficiente espacio en Disco para Realizar la exportación ") + kSalto +
                        QStringLiteral("Libere espacio y vuelva a intentarlo."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kExportacion, this);
        txtIncidencias->clear();
        break;
    case kErrorBDEnUso:
        Dlg::MsgBox(TextoBDEnUso(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, kExportacion, this);
        break;
    case 3010: // the database's disk failing: what the run left undone is said with it
        Dlg::MsgBox(CierreImportacion::TextoErrorDeDisco() + QStringLiteral(": no se ha exportado nada.") + kSalto +
                        QStringLiteral("Compruebe el disco y vuelva a intentarlo."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, kExportacion, this);
        break;
    case 70:
    case 52:
        Dlg::MsgBox(QStringLiteral("El fichero seleccionado para la exportación está en uso o protegido para escritura."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kExportacion, this);
        txtIncidencias->clear();
        break;
    default:
        Dlg::MsgBox(QStringLiteral("Error ") + QString::number(numero) + QStringLiteral(": ") + descripcion,
                    Dlg::Botones::Aceptar, Dlg::Icono::Ninguno, QString(), this);
        break;
    }
}

void FrmExportacion::closeEvent(QCloseEvent *e)
{
    // Closing while a file is generated stops the run; the window goes when it has.
    if (mblnEjecutando) {
        Globals::g.gblnContinuar = false;
        mblnCerrarAlTerminar = true;
        e->ignore();
        return;
    }
    mblnCambiarNb = false;
    e->accept();
}

// ---------------------------------------------------------------- sending

void FrmExportacion::EnviarFicheroBanco(const QString &strCodigo)
{
    try {
        // Only an http or https address is ever opened; anything else is as good as none.
        const QString pagina =
            ReglasExportacion::strPaginaEnvio(ReglasExportacion::strDireccionEnvio(strCodigo), TxtRutaExport->text());
        if (pagina.isEmpty()) {
            Dlg::MsgBox(QStringLiteral("Falta información, revise el fichero INI."), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, windowTitle(), this);
            return;
        }
        if (Globals::blnConexionInternet())
            Shell::AbrirURL(pagina);
        else
            Dlg::MsgBox(QStringLiteral("No se ha podido mostrar la página."), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, Globals::Texto(1344), this);
    } catch (const std::exception &e) {
        const auto *app = dynamic_cast<const ErrorApp *>(&e);
        Dlg::MsgBox(app ? app->descripcion : QString::fromLocal8Bit(e.what()), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, QString(), this);
    }
}
