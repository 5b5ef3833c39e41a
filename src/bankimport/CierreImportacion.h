#pragma once
// What closes every import run, whichever engine read the file.
#include <QList>
#include <QtGlobal>

namespace CierreImportacion {

// The beneficiary-group check of each remittance a run stored, by its id (a look-up by
// name could find another remittance of that name and miss the run's own). Every one is
// checked; true when any has a group totalling 0 or less, whose active orders of the run
// are then marked erroneous. intOrdenLog: the run's number in the import log, 0 when it
// has none yet (the check then logs the marked orders under a run of its own).
bool GruposNoPositivos(const QList<qint64> &remesas, int intOrdenLog);

} // namespace CierreImportacion
