#pragma once
// The error file that both import engines write beside the file they imported: the
// whole text of the run's incidents box, Windows-1252, CR LF line ends.
#include <QString>

class QWidget;

namespace FicheroErrores {

// The imported file's path with the last three characters of its name replaced by "err"
// (lote.txt gives lote.err, abcd gives aerr). When that would be the imported file
// itself (its name ends in "err", in any case) ".err" is appended, so the error file
// never replaces the data.
QString Ruta(const QString &rutaImportado);

// Writes the text, every line end made CR LF and one more CR LF after it, through a
// temporary file renamed over ruta. The name must be free or a regular file of the user:
// a link (the file it points to is never written), a folder, a device or one of the
// program's own files (its database folder, backups, INI, filter, valid-accounts and
// settings files) is left alone. False when nothing was written, with the reason in
// Spanish in *motivo; an earlier file then stays as it was.
bool Escribir(const QString &ruta, const QString &texto, QString *motivo = nullptr);

// Escribir, telling the user over ventana, with that title, when the file could not be
// written and why.
bool EscribirAvisando(const QString &ruta, const QString &texto, QWidget *ventana, const QString &titulo);

} // namespace FicheroErrores
