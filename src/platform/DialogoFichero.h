#pragma once
// The file chooser's own side: the folder a dialog starts in, the Qt dialog built for a
// request, and the few texts of that dialog that Qt's Spanish catalogue lacks.
#include "platform/Dialogos.h"

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace Dlg {

// Where a dialog starts, never in the process's working folder: the folder the caller
// names when it is a folder (or, when it names a file or a folder not made yet, the
// folder holding it); otherwise the last folder in which a file of the request's kind was
// chosen; otherwise the user's documents folder.
QString CarpetaInicial(const PeticionFichero &peticion);
// Remembers the folder of a chosen file as the last folder of its kind (for this run).
void RecordarCarpeta(ClaseFichero clase, const QString &ruta);
void OlvidarCarpetas();

// The user's documents folder (the home folder when there is none); tests point it at a
// temporary folder, an empty text restores the user's.
QString CarpetaDocumentos();
void FijarCarpetaDocumentos(const QString &carpeta);

// The dialog that the real chooser shows for a request, not yet shown; the caller owns
// it. It is Qt's own dialog rather than the desktop's, so it speaks the program's
// language and shows sizes and dates in the user's formats whatever the desktop's. It
// lists no hidden file or folder, and opens wide enough to show its columns whole.
std::unique_ptr<QFileDialog> CrearDialogoFichero(QWidget *padre, const PeticionFichero &peticion);

// Installs, once, the Spanish of the file dialog's texts that Qt's catalogue has not got
// (the file types "Carpeta", "Unidad"...). Qt's own catalogue, installed after it, wins
// wherever it has a text.
void InstalarTextosDialogoFichero();

} // namespace Dlg
