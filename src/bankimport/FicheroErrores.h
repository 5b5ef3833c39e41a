#pragma once
// The error file that both import engines write beside the file they imported: the
// whole text of the run's incidents box, Windows-1252, CR LF line ends.
#include <QString>

namespace FicheroErrores {

// The imported file's path with the last three characters of its name replaced by "err"
// (lote.txt gives lote.err, abcd gives aerr). When that would be the imported file
// itself (its name ends in "err", in any case) ".err" is appended, so the error file
// never replaces the data.
QString Ruta(const QString &rutaImportado);

// Writes the text, every line end made CR LF and one more CR LF after it, through a
// temporary file renamed over ruta. False, with nothing written, when it cannot.
bool Escribir(const QString &ruta, const QString &texto);

} // namespace FicheroErrores
