#pragma once
// The entries of the file history (Historicos): writing one with its links, reading a
// remittance's entries and an entry's archived path. The link members that the
// remittance cascade uses are in CRemesasDB. An instance holds no state.
#include "core/Coleccion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CHistoricosDB {
public:
    // Stores one entry (colHistorico: "FechaGeneracion" a date, stored without time;
    // "Descripcion" the archived copy's path) and one link per remittance key of the list
    // (decimal texts, a key given twice linked once), all in one transaction: nothing is
    // stored when any of it fails. An empty list stores nothing and answers false.
    bool UpdateHistorico(const Coleccion &colHistorico, const QStringList &strArrayRemesas);
    // Removes the newest entry naming that copy, with its links (an export whose files
    // could not take their names after the entry was stored).
    void DeshacerHistorico(const QString &strDescripcion);
    // lngIdHistorico, strFechaGeneracion ('yyyy-mm-dd'), strDescripcion of the remittance's
    // entries, by IdHistorico.
    QList<Coleccion> GetHistoricosRemesa(qint64 IdRemesa);
    // Whether the remittance has an entry (the question GetHistoricosRemesa answers, without
    // reading the rows).
    bool blnTieneHistoricos(qint64 IdRemesa);
    // The entry's path; "" when there is no such entry.
    QString GetArchivoHistorico(qint64 IdHistorico);
};
