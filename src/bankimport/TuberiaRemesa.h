#pragma once
// An imported remittance's check, record and store, shared by both importers: a name
// when it has none, the run's suffix, the question when one of that name and product
// exists (EleccionRemesa), the store and its notice.
#include "core/Coleccion.h"

#include <QtGlobal>

class PoliticaImportacion;

namespace TuberiaRemesa {

// ComprobarTypeRemesa: a remittance without a description of its own takes the window's
// name; one without process date is told to the policy. Always true.
bool Comprobar(PoliticaImportacion &p);

// ConstruirColRemesa: the record, named after the run's count (N, N1, N2, ...), asking
// when a remittance of that name and product exists; the answer stays in the policy's
// OpcionRemesa. An overwritten remittance loses its orders, log lines and history links
// here (its archived files wait for the commit).
Coleccion Registro(PoliticaImportacion &p);

// The record stored; the remittance's id (0: none). A stored one gets its notice and
// clears the answer.
qint64 Guardar(PoliticaImportacion &p);

} // namespace TuberiaRemesa
