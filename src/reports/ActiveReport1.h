#pragma once
// The import-log report's layout: one heading line per order (remittance, product,
// beneficiary, amount) followed by the texts of that order's incidents, for one run.
// Its fetch rewrites the product code as words, an empty remittance description as "-"
// and, for lines without an order, the beneficiary and amount as "-".
#include "reports/Informe.h"

class ActiveReport1 : public Informes::Informe {
public:
    ActiveReport1();

protected:
    void Initialize() override;
    void FetchData(bool eof) override;
};
