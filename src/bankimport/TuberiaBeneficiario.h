#pragma once
// An imported beneficiary and its account, shared by both importers: the checks of the
// beneficiary and of its account (ReglasBeneficiario, ReglasCuentaBeneficiario) reported
// as the engine's policy says, the record, its refresh after the account checks, and the
// save of both with their counters. The ids go to the order buffer.
#include "core/Coleccion.h"

class PoliticaImportacion;

namespace TuberiaBeneficiario {

// ComprobarTypeBenef: false when the beneficiary must not be stored. A lookup that fails
// ends the run (it raises), never a check's answer.
bool Comprobar(PoliticaImportacion &p);
// ComprobarTypeCuentaBenef: false when the account must not be stored.
bool ComprobarCuenta(PoliticaImportacion &p);

// ConstruirColBeneficiario: the record ColBenef (a valid NIF or CIF key upper-cased).
Coleccion Registro(PoliticaImportacion &p);
// ModificarColBeneficiarioCuenta: the record brought in line with what the account
// checks changed; a changed value goes to the end of the record.
Coleccion &Refrescar(PoliticaImportacion &p, Coleccion &colbeneficiario);

// GrabarBeneficiario: checks and stores the beneficiary by its key and, but for cheques
// and notes, its account by its text; writes their ids into both buffers and counts.
void Grabar(PoliticaImportacion &p);

} // namespace TuberiaBeneficiario
