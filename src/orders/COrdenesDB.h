#pragma once
// Data class of the order table Ordenes.
#include <QString>
#include <QtGlobal>

class COrdenesDB {
public:
    // Deletes every order of the remittance; true once the statement ran.
    bool DeleteOrdenesRemesa(qint64 IdRemesa);
    // Orders of the remittance (only state 1 with blnActivas); 0 when none.
    long CountOrdenes_remesa(const QString &strIdRemesa, bool blnActivas);
};
