#pragma once
// The beneficiaries report's layout: one line per account of each beneficiary, its key,
// name and address on its first line only; "-" where it has no account.
#include "reports/Informe.h"

class ActRptBeneficiarios : public Informes::Informe {
public:
    ActRptBeneficiarios();

protected:
    void Initialize() override;
    void DataInitialize() override;
    void FetchData(bool eof) override;

private:
    bool mblnPrimerRegistro = true;
    // The beneficiary of the row being fetched and of the last first line printed, by
    // IdBeneficiario: two beneficiaries sharing a key, or both without one, stay apart.
    QString mstrCifActual;
    QString mstrCifAnterior;
};
