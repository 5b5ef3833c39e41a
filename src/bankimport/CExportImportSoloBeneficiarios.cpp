// The beneficiaries-only import of a bank file: the file opened, one transaction around
// the reading, the opening and closing texts of the incidents box, the error file beside
// the imported file and the three beneficiary counters.
#include "export/CExportImport.h"

#include "bankimport/CierreImportacion.h"
#include "bankimport/FicheroErrores.h"
#include "bankimport/IncidenciasImportacion.h"
#include "bankimport/LectorBeneficiarios.h"
#include "core/CachePaginas.h"
#include "core/Controles.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"

#include <QWidget>

#include <memory>
#include <utility>

bool CExportImport::Importacion_Benef(const QString &strFichero, QWidget *frm)
{
    // The run writes into the window it is given, and filters with that window's filter.
    if (frm && frm != mFrm) {
        mFrm = frm;
        mFiltro.reset();
        mProgreso.clear();
    }
    mImp.mlngBeneficiariosImp = mImp.mlngBeneficiariosErroneos = mImp.mlngBeneficiariosRepetidos = 0;
    mImp.mastrBeneficiarios = {};
    mImp.mGuardados.Olvidar();
    if (!Abrir_Fichero(strFichero)) {
        Dlg::MsgBox(Globals::Texto(1087), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(1067), mFrm);
        RellenarContadoresBeneficiarios();
        return false;
    }
    bool escrito = false;
    QString motivo, aviso;
    try {
        // Stored whole or not at all: a failure, or the process killed at any moment,
        // leaves the database as it was. A cancel keeps what was read.
        const CachePaginas cache;
        Transaccion transaccion(gConexion());
        // The error file is written as the run goes: no incident is held for it.
        mImp.mIncidencias = std::make_shared<IncidenciasImportacion>(mFrm, FicheroErrores::Ruta(strFichero));
        mImp.mIncidencias->Empezar(QStringLiteral("** COMENZANDO LA IMPORTACIÓN **\r\n\r\n"));
        LeerImportacion_benef(strFichero, mFrm);
        Cerrar_Fichero();
        // What the box left out is counted after the last incident; the erroneous
        // beneficiaries have their counter.
        escrito = TerminarIncidencias({}, false, &motivo, &aviso);
        transaccion.Confirmar();
    } catch (...) {
        Cerrar_Fichero();
        // The box keeps the lines the run wrote; they must not read as stored. No error
        // file names them, except one that took its name before a commit that failed: it
        // has replaced the earlier one, and stays.
        if (const auto incidencias = std::exchange(mImp.mIncidencias, nullptr))
            incidencias->Anular({});
        Incidencia(QStringLiteral("\r\n\r\n") + CierreImportacion::TextoAnulada());
        throw;
    }
    AvisarFicheroLog(FicheroErrores::Ruta(strFichero), escrito, motivo, aviso);
    mImp.mIncidencias.reset();
    RellenarContadoresBeneficiarios();
    return false;
}

void CExportImport::LeerImportacion_benef(const QString &, QWidget *)
{
    LectorBeneficiarios(*this).Leer(mLector);
}

void CExportImport::RellenarContadoresBeneficiarios() const
{
    if (!mFrm)
        return;
    const Controles c(mFrm);
    c.FijarTexto(QStringLiteral("LblBeneficiariosErroneos"), QString::number(mImp.mlngBeneficiariosErroneos));
    c.FijarTexto(QStringLiteral("LblBeneficiariosImp"), QString::number(mImp.mlngBeneficiariosImp));
    c.FijarTexto(QStringLiteral("LblBeneficiariosRepetidos"), QString::number(mImp.mlngBeneficiariosRepetidos));
}
