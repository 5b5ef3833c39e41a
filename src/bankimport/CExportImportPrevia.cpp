// The preview's reading of a bank file.
#include "export/CExportImport.h"

#include "bankimport/PreviaFichero.h"
#include "core/LectorLineas.h"

void CExportImport::LeerImportacionPreview(const QString &strFichero, const QString &, bool)
{
    LectorLineas fichero;
    // Tested just before; gone or locked since.
    if (!fichero.Abrir(strFichero))
        throw ErrorApp(53, QStringLiteral("No se ha encontrado el fichero."),
                       QStringLiteral("CExportImport.LeerImportacionPreview"));
    PreviaFichero(*this, mFrm).LeerImportacionPreview(fichero);
}
