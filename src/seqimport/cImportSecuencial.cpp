// The sequential import run: opening the files, the reading loop with progress and
// cancel, the closing saves and group check, the counters, and the error file.
#include "seqimport/cImportSecuencial.h"

#include "bankimport/CierreImportacion.h"
#include "bankimport/FicheroErrores.h"
#include "bankimport/IncidenciasImportacion.h"
#include "core/CachePaginas.h"
#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/TopeIncidencias.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "orders/COrdenesDB.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"
#include "platform/Eventos.h"
#include "reference/COrdenantesCtrl.h"
#include "seqimport/FicheroPlantilla.h"
#include "seqimport/FormatosSecuenciales.h"
#include "users/CUsuariosCtrl.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStringBuilder>
#include <QTextCursor>

#include <utility>

namespace {
const QString kGruposNegativos = QStringLiteral(" Existen grupos cuyo importe es menor o igual a 0 ");
const QString kInterrumpida = QStringLiteral(" Importación Secuencial interrumpida por el usuario ");
const QString kDemasiados = QStringLiteral("El fichero contiene demasiados datos erróneos o un formato incorrecto.");
} // namespace

cImportSecuencial::cImportSecuencial(QWidget *frmImportar, ITuberiaSecuencial &tuberia)
    : mFrm(frmImportar), mTuberia(tuberia)
{
}

cImportSecuencial::~cImportSecuencial() = default;

void cImportSecuencial::ImportacionSecuencial(const QString &strPlantilla, const QString &strFichero,
                                              const QString &strFicheroOpciones)
{
    try {
        ConOrigen("cImportSecuencial.ImportacionSecuencial",
                  [&] { Ejecutar(strPlantilla, strFichero, strFicheroOpciones); });
    } catch (...) {
        // The transaction is rolled back by now; nothing of the run stays open. The box
        // keeps the lines the run wrote, which must not read as stored. No error file
        // is written.
        if (const auto incidencias = std::exchange(mIncidencias, nullptr))
            incidencias->Anular(Rechazados());
        if (!mConfirmada)
            Incidencia(CierreImportacion::TextoAnulada());
        CerrarFicheros();
        mLineaActual = 0;
        Globals::g.glngPrimeraOrdenImportada = 0;
        throw;
    }
}

void cImportSecuencial::Ejecutar(const QString &strPlantilla, const QString &strFichero,
                                 const QString &strFicheroOpciones)
{
    Reiniciar();
    // A stopped import's error file takes its name, or goes, before this run writes one.
    CExportImport::TerminarInterrumpidas(mFrm, true);
    // The template and its options are read here as one pair, both of the same save (a
    // save that a stop cut short finished first); they are taken apart below as before.
    const FicheroPlantilla::Par par = FicheroPlantilla::LeerPar(strPlantilla, strFicheroOpciones);
    // The error file is written as the run goes, from the window's opening line on: no
    // incident is held for it.
    const QString strFicheroLog = FicheroErrores::Ruta(strFichero);
    mIncidencias = std::make_unique<IncidenciasImportacion>(mFrm, strFicheroLog, IncidenciasImportacion::Saltos::Antes);
    mIncidencias->EmpezarConCaja();
    mTuberia.AlEmpezar(*this);
    if (!AbrirFicheros(par.plantilla, strFichero)) {
        Dlg::MsgBox(Globals::Texto(1087), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(1067));
    } else {
        mEstado.mstrCuentasValidas = COrdenantesCtrl().Rellenar_strcuentas();
        if (mEstado.mstrCuentasValidas.isEmpty())
            CerrarFicheros(); // the list's reader has told the user when it is missing
        else
            Leer(par.opciones, strFicheroOpciones);
    }
    Progreso(1000);
    const EstadoSecuencial &e = mEstado;
    if (e.mlngNumRemesa == 0 && e.mlngOrdenesImp == 0 && e.mlngOrdenanteImp == 0 && e.mlngBeneficiariosImp == 0 &&
        !e.mblnSinPermiso)
        Dlg::MsgBox(kDemasiados, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(1000));
    // Written when the box's text would hold more than blanks; only then does the line
    // counting what the box left out come, naming the file only when it was written.
    const bool conFichero = mIncidencias->ConTexto();
    const bool escrito = conFichero && GuardarFicheroLog(strFicheroLog);
    mIncidencias->CerrarIncidencias(Rechazados());
    if (escrito)
        mIncidencias->Caja(QStringLiteral("\r\nConsulte el fichero de log: ") + strFicheroLog);
    mIncidencias.reset();
    if (mSinConfirmar)
        Dlg::MsgBox(TextoGuardadoSinConfirmar(QStringLiteral("La importación")), Dlg::Botones::Aceptar,
                    Dlg::Icono::Exclamacion, Globals::Texto(1000), mFrm);
}

void cImportSecuencial::Leer(const FicheroPlantilla::Leido &opciones, const QString &strFicheroOpciones)
{
    mOpciones = OpcionesPlantilla::LeerOpciones(opciones, strFicheroOpciones);
    mPlantilla.LeerPlantilla();
    OpcionesPlantilla::ComprobarDecimales(mOpciones, strFicheroOpciones, AnchoImporte());
    mFiltro = TablaFiltro::DeVentana(mFrm);

    const CachePaginas cache;
    Transaccion transaccion(gConexion());
    Globals::g.glngPrimeraOrdenImportada = 0;
    const qint64 tamano = mDatos.Tamano();
    qint64 leido = 0;
    Globals::g.gblnContinuar = true;
    QByteArray bytes;
    while (Globals::g.gblnContinuar && mDatos.Siguiente(bytes)) {
        ++mLineaActual;
        // Line ends are not counted: the bar reaches 1000 only when the run ends.
        leido += bytes.size();
        Progreso(int(qMin<qint64>(1000, leido * 1000 / qMax<qint64>(1, tamano))));
        // Page 1252 gives one character per byte, so positions in the text are byte positions.
        TratarLinea(CodePage::De1252(bytes));
        Eventos::Ceder();
    }
    mLineaActual = 0;
    const bool cancelada = !Globals::g.gblnContinuar;

    Grabarlinea();
    GrabarCabecera();
    TerminarRemesaPorConcepto();
    CerrarFicheros();
    ++mEstado.mlngNumRemesa;
    RellenaDatosImportacion();
    ComprobarGrupos();
    if (cancelada)
        TextoDelRun(kInterrumpida);
    // The error file, when it holds anything, is whole on the disk and recorded before the
    // commit and takes its name right after it: a stop in between leaves the earlier file
    // until the next start names this one.
    mErrores.guardado = mIncidencias->ConTexto();
    if (mErrores.guardado)
        mErrores.escrito = mIncidencias->Guardar(&mErrores.motivo, &mErrores.aviso, true);
    mSinConfirmar = transaccion.Confirmar() == Guardado::SinConfirmar;
    mConfirmada = true;
    if (mErrores.escrito)
        mErrores.escrito = mIncidencias->Confirmar(&mErrores.motivo, &mErrores.aviso);
    mTuberia.AlConfirmar(*this);
    Globals::g.glngPrimeraOrdenImportada = 0;
    mFin = cancelada ? Fin::Cancelada : Fin::Completa;
}

void cImportSecuencial::Reiniciar()
{
    // Every run starts from a fresh state, as a fresh engine would.
    mEstado = EstadoSecuencial{};
    mOpciones = {};
    mPlantilla = {};
    mFiltro = {};
    mPermisos.clear();
    mCamposLeidos.clear();
    mCamposFila.clear();
    mRemesasRun.clear();
    mLineaActual = 0;
    mFin = Fin::SinLectura;
    mConfirmada = false;
    mErrores = {};
    mSinConfirmar = false;
    mRemesasSinTipo.clear();
    mstrTipoLinea.clear();
    mstrTipoLineaAnterior.clear();
    mstrGrupoCabecera.clear();
    mstrGrupoLinea.clear();
    mstrGrupoRemesas.clear();
    mlngGrupoCabecera = mlngGrupoLinea = mlngGrupoRemesas = 0;
    mblnRepeCabecera = mblnRepeLinea = mblnRepeRemesas = false;
    mlngRemesasLeidas = 0;
}

bool cImportSecuencial::AbrirFicheros(const FicheroPlantilla::Leido &plantilla, const QString &strFichero)
{
    if (!QFileInfo(strFichero).isFile() || !mDatos.Abrir(strFichero))
        return false;
    if (!plantilla.Hay()) {
        mDatos.Cerrar();
        return false;
    }
    mPlantilla = PlantillaSecuencial::Plantilla(PlantillaSecuencial::Lineas(plantilla.datos));
    return true;
}

void cImportSecuencial::CerrarFicheros() { mDatos.Cerrar(); }

void cImportSecuencial::ComprobarGrupos()
{
    // Said once, also when the box no longer shows what was said.
    bool dicho = IncidenciasContienen(kGruposNegativos);
    // The remittances this run stored or added to, by id: an older remittance that merely
    // shares a name keeps its states, and the mark of the run's first order spares the
    // orders that were there before.
    for (const qint64 id : std::as_const(mRemesasRun)) {
        if (!COrdenesDB().ComprobarGrupoImp(1, QString::number(id)) && !dicho) {
            TextoDelRun(kGruposNegativos);
            dicho = true;
        }
    }
}

void cImportSecuencial::RellenaDatosImportacion()
{
    const Controles c(mFrm);
    const EstadoSecuencial &e = mEstado;
    c.FijarTexto(QStringLiteral("lblRemesasImp"), QString::number(e.mlngNumRemesa));
    c.FijarTexto(QStringLiteral("lblRemesasError"), QStringLiteral("0"));
    c.FijarTexto(QStringLiteral("LblOrdenanteImp"), QString::number(e.mlngOrdenanteImp));
    c.FijarTexto(QStringLiteral("LblOrdenanteError"), QString::number(e.mlngOrdenanteError));
    c.FijarTexto(QStringLiteral("LblClientesImp"), QString::number(e.mlngBeneficiariosImp));
    c.FijarTexto(QStringLiteral("LblClientesErroneos"), QString::number(e.mlngBeneficiariosErroneos));
    c.FijarTexto(QStringLiteral("LblOrdenesImp"), QString::number(e.mlngOrdenesImp));
    c.FijarTexto(QStringLiteral("LblOrdenesErroneas"), QString::number(e.mlngOrdenesErroneas));
}

bool cImportSecuencial::GuardarFicheroLog(const QString &strFicheroLog)
{
    // A run that stored nothing changed nothing the file must agree with: named now.
    if (!mErrores.guardado)
        mErrores.escrito = mIncidencias->Guardar(&mErrores.motivo, &mErrores.aviso);
    // Not written: the user is told why, and no note points at a file that is not there.
    if (!mErrores.escrito) {
        FicheroErrores::AvisarNoEscrito(strFicheroLog, mErrores.motivo, mFrm, Globals::Texto(1000));
        return false;
    }
    FicheroErrores::AvisarSinVolcar(mErrores.aviso, mFrm, Globals::Texto(1000));
    return true;
}

QString cImportSecuencial::Rechazados() const
{
    const EstadoSecuencial &e = mEstado;
    return TopeIncidencias::RegistrosRechazados(e.mlngOrdenanteError + (e.mlngDocumentos - e.mlngOrdenesImp));
}

void cImportSecuencial::Progreso(int valor)
{
    if (!mProgreso)
        mProgreso = Controles(mFrm).Como<QProgressBar>(QStringLiteral("prbProgreso"));
    mProgreso->setValue(valor);
}

QString cImportSecuencial::TextoIncidencias() const { return Controles(mFrm).Texto(QStringLiteral("txtIncidencias")); }

void cImportSecuencial::Incidencia(const QString &texto)
{
    if (mIncidencias) {
        mIncidencias->Incidencia(u"\r\n" % texto);
        return;
    }
    const Controles c(mFrm);
    // A long run appends many lines: at the box's end, without rewriting what it holds.
    if (auto *caja = qobject_cast<QPlainTextEdit *>(c.Control(QStringLiteral("txtIncidencias")))) {
        QString t = QStringLiteral("\r\n") + texto;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTextCursor cursor(caja->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(t);
        return;
    }
    c.FijarTexto(QStringLiteral("txtIncidencias"), TextoIncidencias() + QStringLiteral("\r\n") + texto);
}

void cImportSecuencial::TextoDelRun(const QString &texto)
{
    if (mIncidencias) {
        mIncidencias->Texto(QStringLiteral("\r\n") + texto);
        return;
    }
    Incidencia(texto);
}

bool cImportSecuencial::IncidenciasContienen(const QString &texto) const { return TextoIncidencias().contains(texto); }

QString cImportSecuencial::TxtRemesa() const { return Controles(mFrm).Texto(QStringLiteral("txtRemesa")); }

QString cImportSecuencial::TipoProducto() const
{
    return FormatosSecuenciales::TipoProducto(mOpciones, mEstado.tRemesa.strTipoProducto, mEstado.tOrden.strConcepto,
                                              mEstado.tOrden.curImporte);
}

bool cImportSecuencial::Permiso(const QString &tipo)
{
    auto it = mPermisos.constFind(tipo);
    if (it == mPermisos.cend())
        it = mPermisos.insert(tipo, Globals::blnPermisoTipoProducto(tipo));
    return it.value();
}
