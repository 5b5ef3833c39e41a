#pragma once
// The engine of the bank format, both directions: the export writes the payment file of
// chosen remittances (72-character records, code page 1252, CR LF) with its history copy
// and entry; the bank-file import reads such files back. One object serves one run. The
// engine writes its window's controls by name: TxtRutaExport, TxtRutaHist,
// txtIncidencias (lines appended with CR LF) and ProgressBar1 (0 to 1000), and takes the
// character filter from the window's cboCaracteres, lblConversion and lblInvalidos.
// Importing, its window is the import window (FrmImportacion): txtIncidencias, txtRemesa,
// intOrdenLog and the same filter. The import members live in src/bankimport/.
#include "bankimport/EstadoImportacion.h"
#include "bankimport/PoliticaImportacion.h"
#include "core/Coleccion.h"
#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "export/CambiosPendientes.h"
#include "export/LectorFila.h"
#include "export/RegistrosAEB.h"
#include "export/TablaFiltro.h"
#include "export/TiposAEB.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CRecordset;
class Cambio;
namespace CodigosError {
enum class Dato;
}
class QProgressBar;
class QWidget;

// The import's pipelines (bankimport/Tuberia*.h) are shared with the sequential import;
// the engine is their bank-file policy (CExportImportPolitica.cpp).
class CExportImport : private RegistrosAEB::Salida, private PoliticaImportacion {
public:
    // A value the bank format cannot hold fails the run with this number.
    static constexpr long kErrorDatoAEB = RegistrosAEB::kErrorDatoAEB;
    // The error of a write the system refused just now: a full disk or quota is 61, so
    // that the window can say so; any other, 57.
    static ErrorApp ErrorEscritura(const QString &detalle);
    // What the run says of a file or folder (donde) that the system refused to write or
    // sync: ErrorApp 61 for a full disk or quota, 57 with the reason otherwise.
    static ErrorApp ErrorDeDisco(int error, const QString &donde);

    explicit CExportImport(QWidget *frm = nullptr);
    ~CExportImport() override;
    CExportImport(const CExportImport &) = delete;
    CExportImport &operator=(const CExportImport &) = delete;

    // Chooses the payment file's name and its history copy's, each in its operation
    // folder, and creates both as temporary files there. strRutaExport is the user's
    // chosen path when blnCambiarNb is true; the flag is cleared when the user declines to
    // overwrite an existing file. False (nothing created) when a needed folder is missing.
    bool bBuscarArchivos(const QString &strTipo, const QString &str6Ordenante, const QString &strRutaExport,
                         bool &blnCambiarNb);

    // The export run. mColOrdenante: NbOrdenante, IdOrdenante, IdCuenta (the account's
    // database id). strRemesas: remittance ids each followed by "~". Returns Ordenes and
    // Importe (the file's total in cents), or nothing when no file was made. Any failure
    // leaves neither file, no changed issue date and no history entry, and is raised.
    // The files take their final names only after the issue dates and the history entry
    // are committed: a run killed at any moment never leaves a payment file that the
    // history does not know. As soon as the names are chosen (bBuscarArchivos) a record
    // of both temporary files and their names is synced beside the database, so that no
    // other run takes those names, and the run's key is stored in its transaction: a run
    // stopped after it is finished (or, without its key, undone) by
    // TerminarInterrumpidas. The payment file replaces only the very file the user agreed
    // to replace; when another file holds its name by then, it takes the next free name
    // of the series and the user is told which. Once the payment file
    // has its name it stays: a folder that cannot be synced then is told, and the run
    // kept. A cancel before any remittance's header leaves no file, no copy and no entry.
    std::optional<Coleccion> Exportacion_global(const Coleccion &mColOrdenante, const QString &strRemesas,
                                                const QString &strFecha, const QString &strdetcargo,
                                                const QString &strTipo, const QString &strRutaExport,
                                                bool &blnCambiarNb, long lngContSumaOrdenes,
                                                const QString &strOficina);

    // The bank-file run (CExportImportImportacion.cpp): the file read into the database
    // in one transaction, its incidents in frm's txtIncidencias, the import log and the
    // error file beside it, its counters in frm's eight labels; true. A failure rolls the
    // run back, ends the incidents box with the line that nothing was stored, leaves the
    // earlier error file as it was and is raised (ImportarEnTransaccion). With blnPreview,
    // the read-only preview of a bank file into the payment viewer
    // (bankimport/ImportacionGlobal.h).
    bool Importacion_global(const QString &strFichero, const QString &strRemesa, QWidget *frm, bool blnPreview,
                            bool blnPrevBenef);
    // The beneficiaries-only run (CExportImportSoloBeneficiarios.cpp): the beneficiaries
    // and accounts of a bank file, its incidents in frm's txtIncidencias and in the error
    // file beside it, the three beneficiary counters in frm's labels; a failure as in the
    // bank-file run. Always false.
    bool Importacion_Benef(const QString &strFichero, QWidget *frm);
    // Its reader (bankimport/LectorBeneficiarios.h) over the open file, writing into frm.
    void LeerImportacion_benef(const QString &strFichero, QWidget *frm);
    // The preview's reading of the file into the engine's window (bankimport/PreviaFichero.h);
    // the remittance name and blnprevBenef change nothing.
    void LeerImportacionPreview(const QString &strFichero, const QString &strRemesa, bool blnprevBenef);

    // Loads one row of the export query (all its columns by name) into the order and
    // beneficiary buffers and adds its signed amount to the remittance's sum.
    void Rellenar_TypeOrden_Remesa_Export(const CRecordset &rsOrdenes, bool &blnFechaVtoMayorProceso,
                                          const QString &strFecha, qint16 intTipoRem);
    void Rellenar_TypeOrden_Remesa_Export(const Coleccion &rsOrdenes, bool &blnFechaVtoMayorProceso,
                                          const QString &strFecha, qint16 intTipoRem);
    // Loads the ordering party with its account (columns strIdOrdenante ... strCuenta).
    void Rellena_Type_Ordenante(const Coleccion &rsOrdenante);
    // Record 04 of the remittance in the buffer.
    void RellenaCabeceraTipo(const QString &strTipo, const QString &strOficina = {});
    // Records 03. strFecha is the process date as the window shows it.
    void Rellena_Cabecera_Ordenante(const QString &strFecha, const QString &strdetcargo);
    // Loads a remittance (columns strDescripcion, fecFEmision, strTipoProducto, ...).
    void Rellena_Type_Remesa(const Coleccion &rsRemesa);
    // Record 09 with the file's total in cents.
    void Rellenar_Pie_Global(qint64 curSumaImportesExpTot);
    // Record 08 with the remittance's sum in cents.
    void Rellenar_Pie(qint64 curSumaImportesExp, const QString &strTipo);
    // Records 06 of the order in the buffers.
    void rellenar_Detalle(const QString &strTipo);

    // Opens a file for writing, emptied; false when it cannot be opened.
    bool Abrir_Fichero_log(const QString &strFichero);
    // Empty the buffers. The remittance keeps its process date, currency and 12-character
    // reference: one 03 and 04 record of a bank file serve every remittance after them.
    void VaciaTypeRemesa();
    void VaciaTypeOrdenante();
    void VaciaTypeOrden();
    void VaciaTypeBenef();

    // Tests follow the end of a run step by step: the observer is called with "elegido"
    // (names chosen, not yet reserved), "anotado" (the names recorded), "reservado" (held
    // by this run alone, the overwrite question answered), "escrito" (both temporary files
    // complete), "reclamado" (its key written and its record claimed, not yet committed),
    // "confirmado" (dates and entry committed),
    // "historico" (the copy has its name) and "publicado" (the payment file has its name).
    // An import's pending error file gives "errores anotado" (its record written) and
    // "errores reclamado" (its key written and its record claimed).
    static void FijarObservador(std::function<void(const char *paso)> observador);
    // Tells the observer that the run reached paso.
    static void Avisar(const char *paso);
    // Finishes the runs that a stop interrupted after they were recorded: their files
    // take their names; a run stopped before its commit has its files removed. The same
    // for an import's error file: named when its run was stored, dropped when not.
    // Called at start-up and when an export or an import begins, before its names are
    // chosen or its folders cleaned. A run that cannot be finished now is told (in frm),
    // with the folder it waits for when that is not there, and tried again later; an
    // export whose folders are not there is finished where the folders the program uses
    // now hold its marks; an import (soloErrores) settles and tells only error files.
    // A payment file whose name another file took meanwhile takes the next free one, and
    // the user is told which. Another computer's run that cannot be judged is asked about.
    static void TerminarInterrumpidas(QWidget *frm = nullptr, bool soloErrores = false);
    // At start-up: the type folders of this account in the payment and history folders get
    // what those folders share (one made private before they were shared, say), and give
    // others no right. Nothing is said: an export into one says what it cannot do.
    static void CompartirCarpetasTipo();

    // ---------------------------------------------------------------- bank-file import
    // The run's state: counters, keys met, remittance and order in hand, log run, pending
    // incidents, the existing-remittance answer and the remittance notice.
    EstadoImportacion &Estado() { return mImp; }
    const EstadoImportacion &Estado() const { return mImp; }

    // Whether a buffer holds anything (CExportImportBuffers.cpp). The remittance's
    // 12-character reference does not count; every field of the order does, the ids and
    // state a beneficiary save writes there included.
    bool TypeRemesaRelleno() const;
    bool TypeOrdenanteRelleno() const;
    bool TypeOrdenRelleno() const;

    // Beneficiaries and their accounts (CExportImportBeneficiarios.cpp). Whether the
    // buffer holds a beneficiary to store: its key or, in a preview, any value. Data
    // without key is reported (error 20), counted erroneous and emptied.
    bool TypeBenefRelleno(bool blnpreview = false);
    bool TypeBenefRellenoImportBenef();
    // The checks of the beneficiary and of its account by the payment's product type;
    // blnImportBenef numbers beneficiaries in the incidents. False: not to be stored.
    bool ComprobarTypeBenef(bool blnImportBenef);
    bool ComprobarTypeCuentaBenef(bool blnImportBenef);
    // The beneficiary record ColBenef (a valid NIF or CIF key is upper-cased first), and
    // the same record brought in line with what the account checks changed.
    Coleccion ConstruirColBeneficiario();
    Coleccion &ModificarColBeneficiarioCuenta(Coleccion &colbeneficiario);
    // Checks and stores the beneficiary by its key and a transfer's account by its text,
    // writes their ids into both buffers and counts the beneficiary.
    void GrabarBeneficiario(bool blnImportBenef = false);

    // Incidents (CExportImportIncidencias.cpp). Rellena_strErrores queues the message of
    // an error code in mstrErrores ("~" before each) and sets mintError back to 0; an
    // unassigned number adds nothing. blnBenefImp numbers beneficiaries instead of
    // documents, for the beneficiaries-only import.
    void Rellena_strErrores(int intError, bool blnBenefImp = false);
    // Writes strMensaje (a text of the run itself, the notice of a remittance stored), or
    // else every pending incident, as import-log lines (taking the run number on the
    // first) and as lines of txtIncidencias. A failure is raised with the incidents still
    // pending.
    void GrabarLogImportacion(qint64 lngIdRemesa, qint64 lngIdOrden, const QString &strMensaje);
    // A line of the incidents box alone: during an import run, an incident through its
    // bounded box and error file.
    void Incidencia(const QString &linea) const;
    // A line of the run itself: shown and written to the error file whatever the bound.
    void TextoDelRun(const QString &linea) const;
    // Met before in this run (exact text; the empty key always is).
    bool Buscar_Beneficiario(const QString &strIdBenef) const;
    bool Buscar_Ordenante(const QString &strIdOrdenante) const;

    // Remittances (CExportImportRemesas.cpp).
    void Rellena_tRemesa_Generales(const QString &strRemesa, const QString &strTipoProducto);
    // Takes the window's name for a remittance without description; a missing process
    // date is error 37 (the remittance is dated today).
    bool ComprobarTypeRemesa();
    // The remittance record, named after the run's count, asking through EleccionRemesa
    // when one of that name and product exists (answer in mintOpcRemImport).
    Coleccion ConstruirColRemesa();
    // Checks, builds and stores the remittance in the buffer; the id in hand (0: none).
    qint64 GrabarRemesa();
    // Deletes the archived files of the remittances overwritten in the run; the run
    // calls it once its transaction has committed.
    void BorrarArchivosPendientes();

    // The run's file (CExportImportImportacion.cpp). Abrir_Fichero opens the file to read:
    // false when it does not exist, or after telling the user when it cannot be read.
    bool Abrir_Fichero(const QString &strFichero);
    void Cerrar_Fichero();
    // The start of both runs over a bank file (the full import and the beneficiaries-only):
    // the run writes into frm, with its filter, and the file is opened; false, once the
    // user was told, when it cannot be.
    bool AbrirImportacion(const QString &strFichero, QWidget *frm);
    // The frame of both runs around leer, which reads the open file: one transaction, the
    // opening and closing texts of the incidents box, the bounds of the run's lines and the
    // error file beside strFichero. The error file is written whole and recorded before
    // the commit, with the import log's row counting what the bounds left out, and takes
    // its name after it; the box's line that counts them and sends the user to that file
    // comes only once the run is stored. A failure, the commit's included, rolls the run
    // back, leaves an earlier error file as it was, ends the box with the line that
    // nothing was stored and is raised. After the commit the user is told when the error
    // file could not be written, and why.
    void ImportarEnTransaccion(const QString &strFichero, const std::function<void()> &leer);
    // Reads the open file (bankimport/LectorBanco.h), then performs the closing steps.
    void LeerImportacion(const QString &strFichero, const QString &strRemesa);
    // The group check of every remittance the run stored; " Existen grupos cuyo importe es
    // menor o igual a 0 " once when one has a group at or below 0.
    void ComprobarGruposImportados();

    // Operation groups (CExportImportGrupos.cpp). The end of an order: its ordering party,
    // beneficiary and account, the remittance of its type in the group, the order; then
    // every buffer emptied.
    void GrabarGrupoImportacion(const QString &strRemesa, const QString &strTipoProducto);
    // The group's remittance of the type into tOrden.lngIdRemesa, created when it has none.
    void GetIdRemesaTipo(const QString &strTipoProducto, const QString &strRemesa);
    qint64 CrearRemesaTipo(const QString &strTipoProducto, const QString &strRemesa);
    // Every 04 record: the group's orders go to remittances of their own.
    void VaciaTypeRemesaTipo();
    // Whether a list of data numbers ("010~011~") holds a national, cross-border or
    // special record.
    static bool blnHayDatosNacionales(const QString &strDatos);
    static bool blnHayDatosTransfronterizos(const QString &strDatos);
    static bool blnHayDatosEspeciales(const QString &strDatos);
    // May the logged-on user handle the product type; the user's grants are read once a run.
    bool PermisoTipo(const QString &strTipoProducto);

    // Ordering parties (CExportImportOrdenantes.cpp).
    bool ComprobarTypeOrdenante();
    bool blnComprobarIdOrdenante();
    static bool bComprobarSufijo(const QString &strsufijo);
    Coleccion ConstruirColOrdenante();
    // Checks and stores the ordering party, its account and the user's link to it.
    bool UpdateOrdenante();

    // Orders (CExportImportOrdenes.cpp). tOrden.curImporte holds the signed cents read.
    Coleccion ConstruirColOrden();
    // Checks, builds and inserts the order of product strTipoProducto; its IdOrden, or 0.
    qint64 GrabarOrden(const QString &strTipoProducto);
    // The order checks, in their fixed order; every failure is an incident.
    bool ComprobarTypeOrden();

    // What the run has chosen and counted, for its window and tests.
    const QString &FicheroExportacion() const { return mstrFicheroExportacion; }
    const QString &FicheroHistorico() const { return mstrFicheroHistorico; }
    qint64 Registros() const { return mlngRegistros; }
    qint64 RegistrosGrupo() const { return mlngRegistrosGrupo; }
    qint64 OrdenesGrupo() const { return mlngOrdenesGrupo; }
    qint64 SumaImportesExp() const { return mcurSumaImportesExp; }
    // The characters the file got as "?" because page 1252 lacks them (texts stored
    // before the boxes refused such characters), over the whole run; each order,
    // remittance or header whose records held one says so in an incident line.
    qint64 CaracteresInvalidos() const { return mlngCaracteresInvalidos; }
    const TipoOrdenante &Ordenante() const { return tOrdenante; }
    const TipoRemesa &Remesa() const { return tRemesa; }
    const TipoOrden &Orden() const { return tOrden; }
    const TipoBenef &Benef() const { return tBenef; }
    // The import's readers fill the buffers.
    TipoOrdenante &Ordenante() { return tOrdenante; }
    TipoRemesa &Remesa() { return tRemesa; }
    TipoOrden &Orden() { return tOrden; }
    TipoBenef &Benef() { return tBenef; }
    // Writes what is pending and closes the open file (and the history copy); a refused
    // write or close is raised.
    void CerrarFichero();
    // Writes what is pending to the open file and the history copy, which stay open: every
    // byte has been accepted by the system (a full disk is raised here).
    void CompletarFicheros();
    // The window the engine writes into (nullptr: none).
    QWidget *Ventana() const { return mFrm; }

private:
    void Escribir(const QStringList &registros);
    void Escribir(const QString &registro);
    // A record of kLongitud characters, straight into the file's buffer.
    void Registro(const QChar *caracteres) override;
    void Volcar();
    // The payment file and its history copy are written through their temporary files'
    // own descriptors; messages name the files they are to become.
    void AbrirTemporales();
    // The incident line of the records just written when they held characters page 1252
    // lacks: quien names what they belong to ("La orden 7 de la remesa Junio").
    void AvisarInvalidos(const QString &quien);
    void Progreso(int valor);
    void LeerOrden(LectorFila &f, qint16 intTipoRem);
    // Writes the record of the run's files and names, and its key (mClave, its intention
    // committed first when it is not yet), as soon as they are chosen; with reserva, the
    // names only, reserved while the user is asked whether to replace a file, with no
    // intention yet. ErrorApp 61 or 57 (or the database's, busy past its wait) when it
    // cannot, which ends the run.
    void Anotar(bool reserva = false);
    // Drops the open file and both temporary files of a failed run.
    void Abandonar();
    // Gives file i of the run its name; ErrorApp 58 or 75 when it may not (the file stays
    // temporary). 0 once its folder is synced, the error number of that sync otherwise.
    int Publicar(int i);
    // After a committed run whose files could not take their names: its history entry
    // goes and the issue dates return to what they were.
    bool DeshacerRegistro(const QList<QPair<qint64, QVariant>> &fechasAnteriores);
    // Claims the run's record before a finish or an undo. When it fails the files are left
    // as they are, to another process that claimed it first or to the next start: before
    // the commit (guardada false) an ErrorApp says nothing was exported; after it, the
    // caller tells the user the run is stored.
    void Reclamar(bool guardada);
    QString TextoAjena() const;
    QString TextoSinReclamar(int error) const;
    RegistrosAEB::Contexto Contexto() const;
    // The window's character filter, taken once.
    const TablaFiltro &Filtro();
    // The filled tests of the beneficiary buffer, for either import.
    bool BenefRelleno(bool blnpreview, bool blnImportBenef);
    // The description of a country code, asked once per code and run.
    QString DescripcionPais(const QString &codigo);
    // The value an incident text shows (limits, numbers, offices).
    QString DatoError(CodigosError::Dato dato) const;

    // The bank-file policy of the shared pipelines (CExportImportPolitica.cpp): error
    // codes, product types "1" to "8", the import window's name, the run's counters.
    const char *Motor() const override;
    TipoRemesa &BuferRemesa() override { return tRemesa; }
    TipoOrdenante &BuferOrdenante() override { return tOrdenante; }
    TipoOrden &BuferOrden() override { return tOrden; }
    TipoBenef &BuferBenef() override { return tBenef; }
    const TablaFiltro &FiltroTextos() override { return Filtro(); }
    QString CuentasValidas() override { return mImp.mstrCuentasValidas; }
    void OrdenanteRechazado(ReglasOrdenante::Fallo fallo) override;
    void AvisoOficinaOrdenante() override;
    void SufijoOrdenante(bool valido) override;
    QString NombreRemesaVentana() override;
    void SinFechaEmision() override;
    QString TipoProductoRemesa() override { return tRemesa.strTipoProducto; }
    qint64 NumRemesa() override { return mImp.mlngNumRemesa; }
    QString &OpcionRemesa() override { return mImp.mintOpcRemImport; }
    QStringList &ArchivosPendientes() override { return mImp.marchivosPendientes; }
    bool RemesaConDivisa() override { return true; }
    void AvisoRemesa(const QString &aviso) override { mImp.strAvisoRem = aviso; }
    unsigned ClaseOrden() override;
    QString CodigoGastos(TuberiaOrden::Gastos gastos) override;
    QString GastosComparados(const QString &strGastos) override { return strGastos; }
    bool IndicadorFalta(const QString &strIndicador) override;
    bool IndicadorValido(const QString &strIndicador) override;
    void IncidenciaOrden(TuberiaOrden::Fallo fallo, bool erronea) override;
    qint64 ImporteRegistro() override { return tOrden.curImporte; }
    QVariant GastosRegistro() override { return tOrden.strGastos; }
    QVariant IndicadorRegistro() override;
    QVariant IdCuentaRegistro() override;
    ReglasBeneficiario::Producto ProductoBeneficiario() override;
    ReglasBeneficiario::Variante VarianteBeneficiario() override { return {}; }
    void AjustarConsultas(ReglasBeneficiario::Consultas &consultas) override;
    void IncidenciaBeneficiario(ReglasBeneficiario::Fallo fallo) override;
    qint64 GuardarBeneficiario(const Coleccion &registro) override;
    qint64 GuardarCuenta(const Coleccion &registro, qint64 lngIdBen) override;
    void BeneficiarioGuardado(qint64) override {}
    void BeneficiarioContado(bool erroneo) override;
    bool ProductoSinCuenta() override;
    CuentaRegistro CuentaDelRegistro(bool refresco) override;
    ReglasCuentaBeneficiario::Opciones OpcionesCuenta() override;
    void PrepararCuenta() override {}
    void IncidenciaCuenta(ReglasCuentaBeneficiario::Fallo fallo, qint16 tipoCuenta) override;
    QVariant AbonoDirectoRegistro() override;
    // One import-log line and its line in the incidents box. An incident counts against
    // the bounds of both; a text of the run itself (delRun: a remittance stored, the
    // totals, the groups at or below 0, the cancel) is always logged and shown.
    void LineaLog(qint64 lngIdRemesa, qint64 lngIdOrden, const QString &strMensaje, bool delRun);
    // The eight counters into the window's labels.
    void RellenarContadores() const;
    // The three beneficiary counters into the window's labels.
    void RellenarContadoresBeneficiarios() const;

    QWidget *mFrm;
    std::optional<TablaFiltro> mFiltro;
    QHash<QString, QString> mPaises;
    LectorFila mFilaOrden;
    QString mCuenta; // the order's account as read, before it is split

    // The file opened by Abrir_Fichero_log.
    std::unique_ptr<QFile> mFichero;
    // The bank file an import run reads.
    LectorLineas mLector;
    // During an export the payment file and its history copy are the change's (mCambio),
    // written through it with the same blocks so that it takes their digests as the bytes go.
    bool mEnCambio = false;
    // What write errors name: the payment file and its copy as they will be called.
    QString mNombreFichero;
    QString mNombreCopia;
    QByteArray mPendiente; // code page 1252
    int mBloquesSinAdelantar = 0;
    QPointer<QProgressBar> mProgreso;

    QString mstrFicheroExportacion;
    QString mstrFicheroHistorico;
    // The Diario::Identidad of the file the user agreed to replace, taken as the question
    // was asked: only that very file is ever replaced.
    QString mstrReemplaza;
    // The run's change of files: the history copy (kHistorico), then the payment file
    // (kPago), which takes its name last. From the choice of their names to their end,
    // with the key mClave its transaction stores.
    std::unique_ptr<Cambio> mCambio;
    static constexpr int kHistorico = 0;
    static constexpr int kPago = 1;
    CambiosPendientes::Clave mClave;
    // The files the run stored with its key, by their names and bytes.
    CambiosPendientes::Pendiente mGuardada;

    qint64 mlngRegistros = 0;
    qint64 mlngRegistrosGrupo = 0;
    qint64 mlngOrdenesGrupo = 0;
    qint64 mlngOrdenes = 0;
    qint64 mcurSumaImportesExp = 0;
    qint64 mlngIdOrden = 0; // the order being written, for error descriptions
    qint64 mlngCaracteresInvalidos = 0;
    // Those of the records not yet named in an incident: how many, and each once.
    qint64 mlngInvalidosSinAviso = 0;
    QString mInvalidosSinAviso;
    QDate mdatHoy;

    TipoRemesa tRemesa;
    TipoOrdenante tOrdenante;
    TipoOrden tOrden;
    TipoBenef tBenef;

    EstadoImportacion mImp;
    // The incidents of the beneficiary checks in hand number beneficiaries, not documents
    // (the beneficiaries-only import).
    bool mblnBenefImp = false;
};
