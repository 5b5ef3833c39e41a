#pragma once
// An import run killed at each write step of its end (the error file, its mark and
// record, the commit, the name and the folder's sync after it, the removal of its record
// and mark), then another write in the error file's folder and the next start, which says
// nothing: the error file is the earlier one while the run was not stored and the stored
// run's once it was, and nothing of the program's is left beside it or beside the
// database, nor in the database. One loop for every importer that writes an error file.
#include "platform/Cambio.h"
#include "support/Matar.h"
#include "support/Pausa.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace ParadaImportacion {

struct Importacion {
    QString bd;           // the database the run stores into, open on entry
    QString carpeta;      // the folder of the error file, as the run names it
    QString err;          // the error file
    QByteArray nuevo;     // what the stored run's error file holds
    QStringList ficheros; // the folder's files after each run, "otro.txt" (the other write) among them
    std::function<void()> antes;  // in the test, before each run; may be empty
    std::function<void()> correr; // the run, in a child, with the database open
};

// A start in a child, with the database at bd open: the finish of what stops left
// (CExportImport::TerminarInterrumpidas), killed once a run's key is deleted and before
// its record goes. Matado() when that step was reached.
Matar::Final ArranqueParadoTrasLaClave(const QString &bd);

// Kills the run at its first write step, then at its second, and so on until a run ends
// by itself; each run starts from the database as it was on entry, with "anterior\r\n"
// as its error file. At least three kills fall after the commit (at the name, at the
// folder's sync, and the whole run), and every one after the first that does leaves the
// run stored. The database is as on entry at the end, and open.
void MatarEnCadaPaso(const Importacion &importacion);

// Another computer's finish of the run held in hijo, by the start's rule (whether it was
// stored is decided under the database's lock), while hijo goes on after a moment: the
// finish may wait for a commit of the run's.
Diario::Fin FinDeOtroEquipo(const Diario::Registro &r, Pausa::Hijo &hijo);

// The start (CExportImport::TerminarInterrumpidas) of another computer that shares the
// database's locks but not flock's (each computer sees only its own), while the run held in
// hijo stays between its claim and its commit past the database's busy wait: its user is
// asked about the run, which it cannot judge, and answers that it has stopped. What that
// start tells its user, the question first; hijo goes on afterwards.
QStringList ArranqueMientrasEspera(const QString &bd, Pausa::Hijo &hijo);

// The run held in a child where another computer's user answers that it has stopped:
// once its error file's record is written, before its key, and once its key is written
// and its record claimed, before its commit. That computer's finish decides under the
// database's lock: the first run is not stored (it says so, and the earlier error file
// stays), the second is stored with its new error file. Held there past the database's
// busy wait while that computer's start is answered (ArranqueMientrasEspera), the start
// says the run is still at work, and the run, stored, names its own file without a word of
// another computer. The database is as on entry at the end, and open.
void OtroEquipoLaDaPorParada(const Importacion &importacion);

// The run killed before its commit, then after it: the database's bytes kept aside under
// another name, and the database as on entry (a backup of before the run) written over the
// file in place. The start on that earlier database leaves the earlier error file and the
// run's record and says which file may settle it; the start on the kept one names the
// stored run's file, or drops the one never stored. So with the database held busy by
// another process as the run opens its error file: within the database's wait the run
// waits for it, and its record holds its intention; past it the run refuses with the
// busy text and writes nothing. The database is as on entry at the end, and open.
void UnaCopiaAnteriorEnSuSitio(const Importacion &importacion);

} // namespace ParadaImportacion
