#pragma once
// A run stopped at its commit (the database file holds the run, its journal, synced, still
// beside it to undo it), then a backup put in the database's place, as a clerk restores
// last night's copy: the open refuses, changes neither file and says what to do; done as it
// says, the backup opens whole with its own rows. One loop for the export and the
// bank-file import.
#include <QByteArray>
#include <QString>

#include <functional>

namespace CopiaRestaurada {

struct Corrida {
    const char *paso;                        // the run's last step before its commit, as its observer says it
    std::function<void()> correr;            // the run, in a child whose working database is open
    QString rastro;                          // a count of what the run stores: 0 before it, 1 once stored
    std::function<QString()> contenido;      // every row of the working database, in one text
};

// A file's bytes ("-" where it cannot be read).
QByteArray Leer(const QString &ruta);
// Written over what stands at ruta, as a copy over a file does (its inode stays).
bool Poner(const QString &ruta, const QByteArray &datos);

// The refusal of a database whose journal another file left, for the database at bd.
QString TextoDiarioAjeno(const QString &bd);

// With the working database at Globals::g.gstrRutaBD open on entry, ready for the run, and
// Globals::g.gstrRutaCopiaBD a backup's name in a folder of its own. The run is stopped
// once; each backup is then put in place over that stop: the program's backup made the
// evening before, a plain copy of the database made before
// that backup, both written over the stopped database, and the program's backup with the
// stopped database kept beside it under another name. The working connection is on the
// last backup at the end.
void Probar(const Corrida &corrida);

} // namespace CopiaRestaurada
