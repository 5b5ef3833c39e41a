#pragma once
// The reports: each method builds its report's query and run-time texts on the layout,
// lays it out and shows it in the modal print preview (platform/VistaPrevia), returning
// once the user has closed it. Every request starts from the layout as designed. The
// reports read the open connection: no connection text is built and the database key
// is never handled here. Errors are raised again under the method's own source.
#include <QDate>
#include <QString>

class vaSpread;

class CInformes {
public:
    // The orders of the remittances selected in SprRemesas (IdRemesa in column 4), one
    // group per remittance, for operation "1" transfers, "2" payroll, "3" cheques or
    // "4" promissory notes, and the order states ticked (1 = ticked). iTodas is not
    // used: the selection decides. Returns 0.
    int intGetInfOrdenesRemesasActRpt(int iTodas, int iActivos, int iDesactivados, int iErroneos,
                                      vaSpread *SprRemesas, const QString &strOperacion);
    // Every beneficiary with each of its accounts; strOrden 0 by key, else by name.
    // Returns 0.
    int InfBeneficiariosActRpt(int strOrden);
    // The lines of one day's import run. Returns false.
    bool InfLogImportaciones(const QDate &strFecha, int intOrden);
};
