// The beneficiaries-only import of a bank file: its reader in the frame of the bank-file
// run (CExportImportImportacion.cpp) and the three beneficiary counters.
#include "export/CExportImport.h"

#include "bankimport/LectorBeneficiarios.h"
#include "core/Controles.h"

#include <QWidget>

bool CExportImport::Importacion_Benef(const QString &strFichero, QWidget *frm)
{
    // All three counters, the keys met and the stored-record cache start empty, so the first
    // beneficiary is numbered 1 and none is taken as already stored.
    mImp.mlngBeneficiariosImp = mImp.mlngBeneficiariosErroneos = mImp.mlngBeneficiariosRepetidos = 0;
    mImp.mastrBeneficiarios = {};
    mImp.mGuardados.Olvidar();
    if (AbrirImportacion(strFichero, frm))
        ImportarEnTransaccion(strFichero, [&] { LeerImportacion_benef(strFichero, mFrm); });
    // The counters are shown even when opening fails; the result is false on every path.
    RellenarContadoresBeneficiarios();
    return false;
}

void CExportImport::LeerImportacion_benef(const QString &, QWidget *)
{
    LectorBeneficiarios(*this).Leer(mLector);
}

void CExportImport::RellenarContadoresBeneficiarios() const
{
    // Without a window there is nowhere to show the counters.
    if (!mFrm)
        return;
    const Controles c(mFrm);
    c.FijarTexto(QStringLiteral("LblBeneficiariosErroneos"), QString::number(mImp.mlngBeneficiariosErroneos));
    c.FijarTexto(QStringLiteral("LblBeneficiariosImp"), QString::number(mImp.mlngBeneficiariosImp));
    c.FijarTexto(QStringLiteral("LblBeneficiariosRepetidos"), QString::number(mImp.mlngBeneficiariosRepetidos));
}
