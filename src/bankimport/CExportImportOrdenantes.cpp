// Imported ordering parties: the checks with their error codes, the record, and the
// store of the party, its account and the current user's link to that account (the
// pipeline of TuberiaOrdenante, with this engine's policy).
#include "export/CExportImport.h"

#include "bankimport/ReglasOrdenante.h"
#include "bankimport/TuberiaOrdenante.h"

bool CExportImport::ComprobarTypeOrdenante() { return TuberiaOrdenante::Comprobar(*this); }

bool CExportImport::blnComprobarIdOrdenante()
{
    if (!ReglasOrdenante::IdentificadorValido(tOrdenante.strIdOrdenante))
        return false;
    tOrdenante.strIdOrdenante = tOrdenante.strIdOrdenante.toUpper();
    return true;
}

bool CExportImport::bComprobarSufijo(const QString &strsufijo) { return ReglasOrdenante::SufijoValido(strsufijo); }

Coleccion CExportImport::ConstruirColOrdenante() { return TuberiaOrdenante::Registro(*this); }

bool CExportImport::UpdateOrdenante()
{
    if (!ComprobarTypeOrdenante())
        return false;
    if (!blnComprobarIdOrdenante())
        return false;
    return TuberiaOrdenante::Guardar(ConstruirColOrdenante());
}
