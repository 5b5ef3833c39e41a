// The beneficiaries-only import of a bank file.
#include "export/CExportImport.h"

bool CExportImport::Importacion_Benef(const QString &, QWidget *) { return false; }
