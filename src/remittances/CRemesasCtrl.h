#pragma once
// Rules of the remittances: the checks before an export and the deletion of a remittance
// with everything that hangs from it. A new instance serves each command.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CRemesasCtrl {
public:
    // Pre-export check of the chosen remittances. Lists are IdRemesa texts each followed
    // by "~": strRemesas the national ones, strRemTotales all of them. Every remittance is
    // checked (one message per failing one); true when all passed or the user answered
    // Yes to every question. Both lists empty: false, nothing shown. An error shows its
    // description in the "Error :" box and answers false.
    bool Comprobar_Remesa_Export(const QString &strRemesas, const QString &strEntidadOrdenante,
                                 QString strRemTotales);
    // Removes in one transaction the remittance's import-log lines, its orders, its history
    // links and the entries no other remittance holds, and, unless blnSobreescribir, its
    // row; then the entries' archived files (CHistoricosCtrl::BorrarArchivos). A caller
    // that runs this inside its own transaction passes archivosPendientes and deletes them
    // through BorrarArchivos after its commit. Errors roll everything back and are raised
    // under " CRemesasCtrl.DeleteRemesa ".
    void DeleteRemesa(qint64 IdRemesa, bool blnSobreescribir, QStringList *archivosPendientes = nullptr);
};
