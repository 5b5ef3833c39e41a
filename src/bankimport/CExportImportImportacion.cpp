// The bank-file import run, and the frame it shares with the beneficiaries-only run: the
// file opened, one transaction around the reading, the opening and closing texts of the
// incidents box, the error file beside the imported file; the group check of the
// remittances the run stored and the counters.
#include "export/CExportImport.h"

#include "bankimport/CierreImportacion.h"
#include "bankimport/FicheroErrores.h"
#include "bankimport/ImportacionGlobal.h"
#include "bankimport/IncidenciasImportacion.h"
#include "bankimport/LectorBanco.h"
#include "core/CachePaginas.h"
#include "core/Controles.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/TopeIncidencias.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"
#include "reference/COrdenantesCtrl.h"
#include "reports/CLogDb.h"

#include <QWidget>

#include <memory>
#include <utility>

namespace {
const QString kComenzando = QStringLiteral("** COMENZANDO LA IMPORTACIÓN **\r\n\r\n");
const QString kFinalizada = QStringLiteral("\r\n\r\n** IMPORTACIÓN FINALIZADA **\r\n");
} // namespace

bool CExportImport::Importacion_global(const QString &strFichero, const QString &strRemesa, QWidget *frm,
                                       bool blnPreview, bool blnPrevBenef)
{
    if (blnPreview)
        return ImportacionGlobal::Importacion_global(strFichero, strRemesa, frm, blnPreview, blnPrevBenef);

    mImp.Iniciar();
    if (AbrirImportacion(strFichero, frm)) {
        mImp.mstrCuentasValidas = COrdenantesCtrl().Rellenar_strcuentas();
        if (mImp.mstrCuentasValidas.isEmpty())
            Cerrar_Fichero(); // the list's reader has told the user when it is missing
        else
            ImportarEnTransaccion(strFichero, [&] { LeerImportacion(strFichero, strRemesa); });
    }
    RellenarContadores();
    mImp.mintOrdenLog = 0;
    return true;
}

bool CExportImport::AbrirImportacion(const QString &strFichero, QWidget *frm)
{
    // The run writes into the window it is given, and filters with that window's filter.
    if (frm && frm != mFrm) {
        mFrm = frm;
        mFiltro.reset();
        mProgreso.clear();
    }
    if (Abrir_Fichero(strFichero))
        return true;
    Dlg::MsgBox(Globals::Texto(1087), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(1067), mFrm);
    return false;
}

void CExportImport::ImportarEnTransaccion(const QString &strFichero, const std::function<void()> &leer)
{
    // A stopped run's error file takes its name, or goes, before this run writes its own.
    TerminarInterrumpidas(mFrm, true);
    const QString rutaErrores = FicheroErrores::Ruta(strFichero);
    mImp.IniciarTopes();
    const auto rechazadas = [this] { return TopeIncidencias::LineasRechazadas(mImp.mlngLineasRechazadas); };
    bool escrito = false;
    Guardado guardado = Guardado::Confirmado;
    QString motivo, aviso;
    try {
        // What the run stores is kept whole or not at all: a failure, or the process
        // killed at any moment, leaves the database as it was. A cancel keeps what was read.
        const CachePaginas cache;
        // The error file is written as the run goes: no incident is held for it. Opened
        // before the transaction, which its intention must precede.
        mImp.mIncidencias = std::make_shared<IncidenciasImportacion>(mFrm, rutaErrores);
        Transaccion transaccion(gConexion());
        mImp.mIncidencias->Empezar(kComenzando);
        leer();
        Cerrar_Fichero();
        IncidenciasImportacion &incidencias = *mImp.mIncidencias;
        incidencias.AlFichero(kFinalizada);
        // Whole on the disk and recorded before the commit; it takes its name once the
        // run is stored, so that the earlier error file stands until then.
        escrito = incidencias.Guardar(&motivo, &aviso, true);
        // The import log's last row counts what its bound left out, with the lines the
        // reader refused; it is stored with the run, so it names the file only when the
        // run's record makes sure the file gets its name.
        if (const qint64 filas = mImp.mFilasLog.Omitidas(); filas > 0)
            CLogDb().InsertLog(Coleccion{{QStringLiteral("idOrden"), 0},
                                         {QStringLiteral("Orden"), mImp.mintOrdenLog},
                                         {QStringLiteral("idRemesa"), 0},
                                         {QStringLiteral("Descripcion"),
                                          TopeIncidencias::LineaResto(filas, rechazadas(), incidencias.RutaSegura())}});
        guardado = transaccion.Confirmar();
    } catch (...) {
        Cerrar_Fichero();
        // The box keeps the lines the run wrote; they must not read as stored, and no
        // line sends the user to an error file for them: the new one goes, the earlier
        // one stays.
        if (const auto incidencias = std::exchange(mImp.mIncidencias, nullptr))
            incidencias->Anular(rechazadas());
        Incidencia(QStringLiteral("\r\n\r\n") + CierreImportacion::TextoAnulada());
        // The overwritten remittances' history rows come back with the rollback: their
        // archived files stay. The mark of the run's first order goes with its orders.
        mImp.marchivosPendientes.clear();
        Globals::g.glngPrimeraOrdenImportada = 0;
        throw;
    }
    // Stored: the error file takes its name, and only now may the box count what it left
    // out and name that file.
    const auto incidencias = std::exchange(mImp.mIncidencias, nullptr);
    if (escrito)
        escrito = incidencias->Confirmar(&motivo, &aviso);
    incidencias->CerrarIncidencias(rechazadas());
    incidencias->Caja(kFinalizada);
    BorrarArchivosPendientes();
    if (mFrm && guardado == Guardado::SinConfirmar)
        Dlg::MsgBox(TextoGuardadoSinConfirmar(QStringLiteral("La importación")), Dlg::Botones::Aceptar,
                    Dlg::Icono::Exclamacion, Globals::Texto(1069), mFrm);
    // What was stored stays; the user is told that the file is missing and why.
    if (mFrm && !escrito)
        FicheroErrores::AvisarNoEscrito(rutaErrores, motivo, mFrm, Globals::Texto(1069));
    else if (mFrm)
        FicheroErrores::AvisarSinVolcar(aviso, mFrm, Globals::Texto(1069));
}

bool CExportImport::Abrir_Fichero(const QString &strFichero)
{
    Cerrar_Fichero();
    if (!ImportacionGlobal::AbrirFichero(strFichero, mFrm))
        return false;
    if (mLector.Abrir(strFichero))
        return true;
    // Gone or locked since it was tested.
    Dlg::MsgBox(QStringLiteral("Ruta de archivo Histórico incorrecta."), Dlg::Botones::Aceptar,
                Dlg::Icono::Informacion, Globals::Texto(561), mFrm);
    return false;
}

void CExportImport::Cerrar_Fichero() { mLector.Cerrar(); }

void CExportImport::ComprobarGruposImportados()
{
    mImp.mlngIdRemesa = 0;
    if (!CierreImportacion::GruposNoPositivos(mImp.mRemesasImportadas, mImp.mintOrdenLog))
        return;
    Rellena_strErrores(56);
    GrabarLogImportacion(0, 0, {});
}

void CExportImport::RellenarContadores() const
{
    if (!mFrm)
        return;
    const Controles c(mFrm);
    const auto fijar = [&c](const char *etiqueta, qint64 valor) {
        c.FijarTexto(QString::fromLatin1(etiqueta), QString::number(valor));
    };
    fijar("LblOrdenanteImp", mImp.mlngOrdenanteImp);
    fijar("LblOrdenanteRepetido", mImp.mlngOrdenanteRepetido);
    fijar("LblOrdenanteError", mImp.mlngOrdenanteError);
    fijar("LblBeneficiariosImp", mImp.mlngBeneficiariosImp);
    fijar("LblBeneficiariosRepetidos", mImp.mlngBeneficiariosRepetidos);
    fijar("LblBeneficiariosErroneos", mImp.mlngBeneficiariosErroneos);
    fijar("LblOrdenesImp", mImp.mlngOrdenesImp);
    fijar("LblOrdenesErroneas", mImp.mlngOrdenesErroneas);
}

void CExportImport::LeerImportacion(const QString &strFichero, const QString &strRemesa)
{
    Q_UNUSED(strFichero); // the reader takes the length from the open file
    LectorBanco(*this, strRemesa).Leer(mLector);
}
