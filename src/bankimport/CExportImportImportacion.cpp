// The bank-file import run: the file opened, one transaction around the reading, the
// opening and closing texts of the incidents box, the group check of the remittances the
// run stored, the error file beside the imported file and the counters.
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
const QString kFinalizada = QStringLiteral("\r\n\r\n** IMPORTACIÓN FINALIZADA **\r\n");
} // namespace

bool CExportImport::Importacion_global(const QString &strFichero, const QString &strRemesa, QWidget *frm,
                                       bool blnPreview, bool blnPrevBenef)
{
    if (blnPreview)
        return ImportacionGlobal::Importacion_global(strFichero, strRemesa, frm, blnPreview, blnPrevBenef);

    // The run writes into the window it is given, and filters with that window's filter.
    if (frm && frm != mFrm) {
        mFrm = frm;
        mFiltro.reset();
        mProgreso.clear();
    }
    mImp.Iniciar();
    if (!Abrir_Fichero(strFichero)) {
        Dlg::MsgBox(Globals::Texto(1087), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(1067), mFrm);
        RellenarContadores();
        return true;
    }
    mImp.mstrCuentasValidas = COrdenantesCtrl().Rellenar_strcuentas();
    if (mImp.mstrCuentasValidas.isEmpty()) {
        Cerrar_Fichero();
        RellenarContadores();
        return true;
    }

    bool escrito = false;
    QString motivo, aviso;
    try {
        // What the run stores is kept whole or not at all: a failure, or the process
        // killed at any moment, leaves the database as it was.
        const CachePaginas cache;
        Transaccion transaccion(gConexion());
        // The error file is written as the run goes: no incident is held for it.
        mImp.mIncidencias = std::make_shared<IncidenciasImportacion>(mFrm, FicheroErrores::Ruta(strFichero));
        mImp.mIncidencias->Empezar(QStringLiteral("** COMENZANDO LA IMPORTACIÓN **\r\n\r\n"));
        LeerImportacion(strFichero, strRemesa);
        Cerrar_Fichero();
        escrito = TerminarIncidencias(TopeIncidencias::LineasRechazadas(mImp.mlngLineasRechazadas), true, &motivo,
                                      &aviso);
        transaccion.Confirmar();
    } catch (...) {
        Cerrar_Fichero();
        // The box keeps the lines the run wrote; they must not read as stored. No error
        // file names them, except one that took its name before a commit that failed: it
        // has replaced the earlier one, and stays.
        if (const auto incidencias = std::exchange(mImp.mIncidencias, nullptr))
            incidencias->Anular(TopeIncidencias::LineasRechazadas(mImp.mlngLineasRechazadas));
        Incidencia(QStringLiteral("\r\n\r\n") + CierreImportacion::TextoAnulada());
        // The overwritten remittances' history rows come back with the rollback: their
        // archived files stay. The mark of the run's first order goes with its orders.
        mImp.marchivosPendientes.clear();
        Globals::g.glngPrimeraOrdenImportada = 0;
        throw;
    }
    BorrarArchivosPendientes();

    AvisarFicheroLog(FicheroErrores::Ruta(strFichero), escrito, motivo, aviso);
    mImp.mIncidencias.reset();
    RellenarContadores();
    mImp.mintOrdenLog = 0;
    return true;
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

bool CExportImport::TerminarIncidencias(const QString &rechazadas, bool conLog, QString *motivo, QString *aviso)
{
    IncidenciasImportacion &incidencias = *mImp.mIncidencias;
    incidencias.AlFichero(kFinalizada);
    // Before the commit: a run undone after this puts the earlier error file back.
    const bool escrito = incidencias.Guardar(motivo, aviso, true);
    // What the bounds left out of the import log and of the box is counted in one last
    // row and one last line, with the lines the reader refused; they name the error file
    // only now that it is known to be written.
    if (const qint64 filas = mImp.mFilasLog.Omitidas(); conLog && filas > 0)
        CLogDb().InsertLog(Coleccion{{QStringLiteral("idOrden"), 0},
                                     {QStringLiteral("Orden"), mImp.mintOrdenLog},
                                     {QStringLiteral("idRemesa"), 0},
                                     {QStringLiteral("Descripcion"),
                                      TopeIncidencias::LineaResto(filas, rechazadas, incidencias.RutaNombrada())}});
    incidencias.CerrarIncidencias(rechazadas);
    incidencias.Caja(kFinalizada);
    return escrito;
}

void CExportImport::AvisarFicheroLog(const QString &strFicheroLog, bool escrito, const QString &motivo,
                                     const QString &aviso) const
{
    // What was stored stays; the user is told that the file is missing and why.
    if (mFrm && !escrito)
        FicheroErrores::AvisarNoEscrito(strFicheroLog, motivo, mFrm, Globals::Texto(1069));
    else if (mFrm)
        FicheroErrores::AvisarSinVolcar(aviso, mFrm, Globals::Texto(1069));
}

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
