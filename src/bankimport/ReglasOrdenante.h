#pragma once
// The rules of an imported ordering party, apart from how an engine reports them: the
// checks in their fixed order, the suffix, the identifier and its person type. The bank
// file import turns their answers into error codes.
#include "export/TiposAEB.h"

#include <QString>

#include <functional>

namespace ReglasOrdenante {

// The first check that failed, in the order they run.
enum class Fallo {
    Ninguno,
    Cuenta,     // an account part missing, or control digits that do not match
    TipoCuenta, // entity 0999 with an account type outside the bank's list
    Id,         // no identifier
    Nombre,
    Domicilio,
    Localidad,
    Nif,        // the identifier is no NIF, CIF or NIE
};

struct Resultado {
    Fallo fallo = Fallo::Ninguno;
    // The account passed and is the bank's own (entity 0999) at an office the bank's
    // offices list lacks: a warning, found before the later checks.
    bool avisoOficina = false;
};

// The checks of the buffer, stopping at the first failure. cuentasValidas is the run's
// list of the bank's account types; existeOficina looks an office up in the bank's list
// (its errors reach the caller).
Resultado Comprobar(const TipoOrdenante &o, const QString &cuentasValidas,
                    const std::function<bool(const QString &)> &existeOficina);

// A NIF, a CIF, or an NIE ("X" in either case and a NIF), tested on the trimmed text.
bool IdentificadorValido(const QString &id);
// "N" for a NIF, "C" for a CIF, "" for anything else (an NIE included).
QString TipoPersona(const QString &id);
// One to three digits once trimmed: the store keeps three, zero-filled.
bool SufijoValido(const QString &sufijo);

} // namespace ReglasOrdenante
