#pragma once
// What closes every import run, whichever engine read the file.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace CierreImportacion {

// The beneficiary-group check of each remittance a run stored, by its id (a look-up by
// name could find another remittance of that name and miss the run's own). Every one is
// checked; true when any has a group totalling 0 or less, whose active orders of the run
// are then marked erroneous. intOrdenLog: the run's number in the import log, 0 when it
// has none yet (the check then logs the marked orders under a run of its own).
bool GruposNoPositivos(const QList<qint64> &remesas, int intOrdenLog);

// The line that ends the incidents of a run whose transaction was rolled back: the lines
// above it name remittances and records ("Se ha creado la remesa ...") that were never
// stored.
QString TextoAnulada();

// Whether the error that ended a run is a full disk: the database's (3026) or a file
// write's (61).
bool DiscoLleno(long numero);
// What the import windows show for it.
QString MensajeDiscoLleno();

// Whether the error is the database's disk failing (the engine's I/O error, 3010); what
// is said of it, alone; and what the import windows show for it: the run, or the checks
// before it, stored nothing.
bool ErrorDeDisco(long numero);
QString TextoErrorDeDisco();
QString MensajeErrorDeDisco();

} // namespace CierreImportacion
