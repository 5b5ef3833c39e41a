#pragma once
// Data class of the import log LogImportaciones: runs numbered per day, lines numbered
// within a run, the lists of days and runs, one run's lines and the deletions. Days are
// date values, stored as 'yyyy-mm-dd'.
#include "core/Coleccion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

class CLogDb {
public:
    // Writes one line of a run under today's date (clock seam) at the run's next
    // position: the record's "Orden", "IdRemesa" and "IdOrden" (0 stored as Null) and
    // "Descripcion" (trimmed, "|" as "/"), keys matched without regard to case; true
    // once the statement ran.
    bool InsertLog(const Coleccion &colImporLog);
    // The days that have lines, ascending.
    QList<QDate> GetDistintImportacionesFecha();
    // The run numbers of a day, ascending.
    QList<int> GetDistintImportacionesOrden(const QDate &fecha);
    // One run's lines by position: strDescripcionRem, strNombreBen, strFechaTalon,
    // dblImporteOrd (cents), strDescripcionLog, posicion, IdTipoProducto. A line naming
    // an order of its remittance carries that order's data; a line without order or
    // without remittance carries the remittance it names (Null when none), "" as name
    // and date and the amount 0; any other line (its order gone or moved) is left out.
    QList<Coleccion> GetLog(const QDate &fecha, int intOrden);
    // The log lines of a remittance; true once the statement ran.
    bool DeleteLogRemesa(qint64 lngidRemesa);
    // The log lines of one order; true once the statement ran.
    bool DeleteLogOrden(qint64 lngOrden);
    // Every line of one day's run; true once the statement ran, also when none matched.
    bool DeleteLog(const QDate &fecha, int lngOrden);
    // The next run number of a day: its highest Orden plus 1; 1 when the day has none.
    int GetUltimoOrden(const QDate &fecha);
    // The next position within a day's run: its highest Posicion plus 1; 0 when none.
    long GetUltimaPosicion(const QDate &fecha, int intOrden);
    // The log lines of every order of a beneficiary (its IdBeneficiario in decimal).
    bool DeleteLogOrdenBenef(const QString &strBenef);

    // The statement of one run's lines and its four parameters (the day twice, the run
    // twice), for GetLog and the import-log report. blnIds adds strIdRemesa and strIdOrden
    // (the line's order, "" in the selection of lines without one).
    static QString ConsultaLineas(bool blnIds);
    static QVariantList ParametrosLineas(const QDate &fecha, int intOrden);
};
