#pragma once
// The beneficiaries and accounts one import run has stored, shared by both importers: a
// file names the same beneficiary with the same account again and again, and storing the
// same record again would change nothing, so it is not written again. Rows are found as
// the store finds them (the key, or the owner and the account text), so a record stored
// under another spelling of the same key is written and remembered in its place.
#include "core/Coleccion.h"

#include <QHash>
#include <QString>

class RegistrosGuardados {
public:
    // CBeneficiariosDB::UpdateBeneficiarioImport, unless the same record was the last
    // one stored under its key in the run; the beneficiary's id either way.
    qint64 Beneficiario(const Coleccion &registro);
    // CBeneficiariosDB::UpdateCuentaImport of the beneficiary's account, likewise.
    qint64 Cuenta(const Coleccion &registro, qint64 lngIdBen);
    // A new run, or what was stored since went back with a savepoint.
    void Olvidar();

private:
    struct Guardado {
        Coleccion registro;
        qint64 id = 0;
    };
    QHash<QString, Guardado> mBeneficiarios;
    QHash<QString, Guardado> mCuentas;
};
