// Whether the import's record buffers hold anything.
#include "export/CExportImport.h"

bool CExportImport::TypeRemesaRelleno() const
{
    // The 12-character reference is left by the 04 record for the whole group: by itself
    // it asks for no remittance.
    TipoRemesa r = tRemesa;
    r.strReferencia12.clear();
    return !(r == TipoRemesa{});
}

bool CExportImport::TypeOrdenanteRelleno() const { return !(tOrdenante == TipoOrdenante{}); }

bool CExportImport::TypeOrdenRelleno() const { return !(tOrden == TipoOrden{}); }
