#pragma once
// An imported ordering party's checks, record and store, shared by both importers: the
// rules of ReglasOrdenante in their fixed order, reported and counted as the engine's
// policy says; the party with its account and the importing user's link to it.
#include "core/Coleccion.h"

class PoliticaImportacion;

namespace TuberiaOrdenante {

// ComprobarTypeOrdenante: false when the party is refused (nothing is to be stored).
// "-" is taken out of the identifier first. The office lookup's errors are raised.
bool Comprobar(PoliticaImportacion &p);

// The record strCOrdenante of the policy's buffer (14 keys, also the account's record).
Coleccion Registro(PoliticaImportacion &p);

// Stores the party (inserted, or updated but for its imported mark), adds its account when
// it lacks it and lets the logged-on user use the account; an existing account's alias
// and description stay. The party statement's outcome.
bool Guardar(const Coleccion &registro);

} // namespace TuberiaOrdenante
