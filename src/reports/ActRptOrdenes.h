#pragma once
// The orders report's layout: per remittance a heading with its product and description,
// one line per order and a footer with the number of orders and their total; every
// remittance but the last ends its page. Its fetch formats the account, the charges, the
// product, the amount and the maturity date of each order, and from the first order of a
// cross-border or special cheque on drops the reference and charges columns for the rest
// of the run.
#include "reports/Informe.h"

class ActRptOrdenes : public Informes::Informe {
public:
    ActRptOrdenes();

protected:
    void Initialize() override;
    void DataInitialize() override;
    void FetchData(bool eof) override;
    void Format(Informes::SeccionInforme &seccion) override;
    void AfterPrint(Informes::SeccionInforme &seccion) override;

private:
    // The printed amounts of the current remittance, in cents.
    qint64 mdblTotalImporte = 0;
    bool mblnFinDatos = false;
};
