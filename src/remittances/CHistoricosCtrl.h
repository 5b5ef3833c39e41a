#pragma once
// Rules of the file history: the history list of one remittance, the history mark of the
// remittance grid, and letting go of an entry. An entry goes with its last link, and its
// archived copy goes after the rows' commit, only from inside the history folder.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class vaSpread;

class CHistoricosCtrl {
public:
    // Fills the history list grid with the remittance's entries: column 1 the archived
    // path, 2 the generation date as the user writes dates, 3 the IdHistorico. With both
    // dates given (user's short-date texts) only the entries of that range, both days
    // included. Always 0.
    int LoadSpreadHistorico(vaSpread *sprHistorico, qint64 IdRemesa, const QString &strFechaDesde,
                            const QString &strFechaHasta);
    // Removes the remittance's link to the entry in one transaction; when no link is left,
    // the entry too, and then its archived file. True when done.
    bool DeleteHistoricoRemesa(qint64 lngIdHist, qint64 IdRemesa);
    // The remittance has an entry (the grid's history mark).
    bool TieneHistoricos(qint64 IdRemesa);

    // The steps DeleteHistoricoRemesa and the remittance cascade share, run inside the
    // caller's transaction: the link goes and, when it was the entry's last, the entry.
    // Returns the path of the archived file to delete after the commit ("" when none).
    QString QuitarEnlace(qint64 lngIdHist, qint64 IdRemesa);
    // After the commit: deletes the archived files whose real path lies inside the history
    // folder (gstrRutaHistorico) and that no remaining entry names; a missing file is no
    // error, and the ones that cannot be deleted are named in one message. While a caller's
    // transaction is still open nothing is deleted (its rollback would bring the rows back).
    void BorrarArchivos(const QStringList &rutas);
};
