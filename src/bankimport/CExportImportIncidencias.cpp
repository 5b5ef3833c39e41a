// The import's incidents: error codes composed into their messages, pending messages
// written out as import-log lines and lines of the incidents box, and the keys met.
#include "export/CExportImport.h"

#include "bankimport/CodigosError.h"
#include "core/Controles.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "platform/Reloj.h"
#include "reports/CLogDb.h"

#include <QWidget>

void CExportImport::Rellena_strErrores(int intError, bool blnBenefImp)
{
    mImp.mintError = 0;
    const CodigosError::Codigo *codigo = CodigosError::Buscar(intError);
    if (!codigo)
        return;
    CodigosError::Numeros n;
    n.documento = mImp.mlngOrdenesImp + 1;
    n.beneficiario = mImp.mlngBeneficiariosImp + mImp.mlngBeneficiariosErroneos + 1;
    n.ordenante = mImp.mlngOrdenanteImp + mImp.mlngOrdenanteError;
    mImp.mstrErrores += u'~' + CodigosError::Componer(*codigo, blnBenefImp, n, DatoError(codigo->dato));
}

QString CExportImport::DatoError(CodigosError::Dato dato) const
{
    using D = CodigosError::Dato;
    switch (dato) {
    case D::Ninguno:
        break;
    case D::MaximoNomina:
        return Importe::ATexto(Importe::DeLimiteINI(Globals::g.gstrValorMaximoNomina, "Valor Maximo Nomina"));
    case D::MaximoTransfronterizo:
        return Importe::ATexto(
            Importe::DeLimiteINI(Globals::g.gstrValorMaximoTransfronterizo, "Valor Maximo Transfronterizo"));
    case D::Linea:
        return QString::number(mImp.mlngRegistrosTotal + mImp.mlngRegistrosGrupo);
    case D::Pago:
        return QString::number(mImp.mlngOrdenesTotal + mImp.mlngOrdenesGrupo);
    case D::OficinaCuenta:
        return tBenef.strOficinaCta.trimmed();
    case D::OficinaBban:
        return tBenef.strBbanCta.mid(4, 4).trimmed();
    case D::OficinaOrdenante:
        return tOrdenante.strOficina.trimmed();
    }
    return {};
}

void CExportImport::GrabarLogImportacion(qint64 lngIdRemesa, qint64 lngIdOrden, const QString &strMensaje)
{
    // A message given here goes alone; what is pending waits for the next write.
    if (!strMensaje.isEmpty()) {
        LineaLog(lngIdRemesa, lngIdOrden, strMensaje, true);
        return;
    }
    if (mImp.mstrErrores.isEmpty())
        return;
    // A wrong file may hold millions of totals records: past their own bound, their lines
    // are incidents like any other, counted with the rest.
    for (const QString &pieza : mImp.mstrErrores.split(u'~', Qt::SkipEmptyParts))
        LineaLog(lngIdRemesa, lngIdOrden, pieza,
                 CodigosError::DelRun(pieza) && (!CodigosError::Totales(pieza) || mImp.mTotalesDelRun.Cabe()));
    // Only once all are written: after a failure they are all still pending.
    mImp.mstrErrores.clear();
}

void CExportImport::LineaLog(qint64 lngIdRemesa, qint64 lngIdOrden, const QString &strMensaje, bool delRun)
{
    // Beyond the bound an incident is only counted: the run's last row tells how many.
    // The run's own texts are no incidents: they neither count nor are left out.
    if (delRun || mImp.mFilasLog.Cabe()) {
        CLogDb log;
        // The run keeps the number of its first line's day, also past midnight.
        if (mImp.mintOrdenLog == 0)
            mImp.mintOrdenLog = log.GetUltimoOrden(Reloj::Hoy());
        log.InsertLog(Coleccion{{QStringLiteral("idOrden"), lngIdOrden},
                                {QStringLiteral("Orden"), mImp.mintOrdenLog},
                                {QStringLiteral("idRemesa"), lngIdRemesa},
                                {QStringLiteral("Descripcion"), strMensaje}});
        if (mFrm)
            Controles(mFrm).FijarMiembro("intOrdenLog", mImp.mintOrdenLog);
    }
    // The box keeps the message as composed; the log stores it as its quoting rule does.
    if (delRun)
        TextoDelRun(strMensaje);
    else
        Incidencia(strMensaje);
}

bool CExportImport::Buscar_Beneficiario(const QString &strIdBenef) const
{
    return mImp.mastrBeneficiarios.Contiene(strIdBenef);
}

bool CExportImport::Buscar_Ordenante(const QString &strIdOrdenante) const
{
    return mImp.mastrOrdenantes.Contiene(strIdOrdenante);
}
