#pragma once
// The read-only preview of a bank-format file, the preview side of
// CExportImport::Importacion_global (the import side is the engine's own run). The
// preview checks the path and tells the user when the file cannot be shown; the reading
// is CExportImport::LeerImportacionPreview, on a fresh engine writing into the viewer,
// unless a test installs a reader of its own.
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

// Abrir_Fichero's test of a file to read: true when it exists and opens. A missing file
// gives false in silence; a path the system refuses, or a file that will not open, gives
// false after "Ruta de archivo Histórico incorrecta." over frm.
bool AbrirFichero(const QString &strFichero, QWidget *frm);

enum class Apertura { Abierto, NoExiste, Rechazada };
// Whether a file exists at the path and opens for reading. A path the file system refuses
// (too long, not searchable, a NUL inside), a file that will not open and anything but a
// regular file (a device, a pipe, a socket; a link counts as what it points to) are
// Rechazada, found without reading or waiting on it; a folder is no file.
Apertura ProbarFichero(const QString &strFichero);

} // namespace ImportacionGlobal
