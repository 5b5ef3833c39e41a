#pragma once
// Data class of the import log LogImportaciones.
#include <QString>
#include <QtGlobal>

class CLogDb {
public:
    // The log lines of a remittance; true once the statement ran.
    bool DeleteLogRemesa(qint64 lngidRemesa);
    // The log lines of every order of a beneficiary (its IdBeneficiario in decimal).
    bool DeleteLogOrdenBenef(const QString &strBenef);
};
