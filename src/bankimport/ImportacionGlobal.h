#pragma once
// Entry of a bank-file run and of the read-only preview of a bank-format file, the body
// of CExportImport::Importacion_global. The preview checks the path and tells the user
// when the file cannot be shown; the reading is CExportImport::LeerImportacionPreview, on
// a fresh engine writing into the viewer, unless a test installs a reader of its own.
// An import run gives false.
#include <QString>

#include <functional>

class QWidget;

namespace ImportacionGlobal {

// Reads the file at strFichero and fills frm by control name: the three value labels, one
// node per remittance in trwRemesas, one row per payment in sprOrdenes. Errors while
// reading reach the caller of Importacion_global.
using LectorPrevia =
    std::function<void(const QString &strFichero, const QString &strRemesa, QWidget *frm, bool blnPrevBenef)>;

// Installs a preview reader in place of the engine's (an empty one restores the engine's).
void InstalarLectorPrevia(LectorPrevia lector);

// Preview (blnPreview true): false after telling the user when the file cannot be opened;
// otherwise the reader fills frm, frm's trwRemesas_NodeClick is called with the first
// node of its tree when it has one, and the result is true.
bool Importacion_global(const QString &strFichero, const QString &strRemesa, QWidget *frm, bool blnPreview,
                        bool blnPrevBenef);

enum class Apertura { Abierto, NoExiste, Rechazada };
// Whether a file exists at the path and opens for reading. A path the file system refuses
// (too long, not searchable, a NUL inside) and a file that will not open are Rechazada; a
// folder is no file.
Apertura ProbarFichero(const QString &strFichero);

} // namespace ImportacionGlobal
