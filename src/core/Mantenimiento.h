#pragma once
// Maintenance of the working database file: first-run placement, compaction, backup
// copy and the compaction at exit. None of them raises: each reports its own failures.
// A file is only ever replaced by a complete copy renamed over it.
#include <QString>

namespace Tools {
// First run: the template in the database's folder becomes the database, and the
// built-in administrator gets the initial password. A leftover template is removed.
void PrepararBDInicial();
// Compacts on demand; an empty mode reports compaction, any other text repair.
void CompactarBD(const QString &modo);
void CopiaSeguridadBD();
// False when the copy could not take its .mcr name (the error was shown).
bool RenombrarCopiaSeguridad();
// After the caller closed the connection; never opens it again.
void CompactarAlSalir();

// Writes a compacted, encrypted copy of the database at origen into destino (which
// must not exist), both with the key clave. Raises ErrorApp, also for a source without
// the schema's tables (an empty file).
void CompactarFichero(const QString &origen, const QString &destino, const QString &clave);
// The temporary file of the exit compaction, in the database's own folder: the database's
// name with a unique suffix, so it can never be another file.
QString strRutaTemporalSalida(const QString &rutaBD);
} // namespace Tools
