#pragma once
// Data class of the import log LogImportaciones.
#include <QDate>
#include <QString>
#include <QtGlobal>

class Coleccion;

class CLogDb {
public:
    // Writes one line of a run under today's date (clock seam) at the run's next
    // position: the record's "Orden", "IdRemesa" and "IdOrden" (0 stored as Null) and
    // "Descripcion" (trimmed, "|" as "/"), keys matched without regard to case; true
    // once the statement ran.
    bool InsertLog(const Coleccion &colImporLog);
    // The log lines of a remittance; true once the statement ran.
    bool DeleteLogRemesa(qint64 lngidRemesa);
    // The log lines of one order; true once the statement ran.
    bool DeleteLogOrden(qint64 lngOrden);
    // The next run number of a day: its highest Orden plus 1; 1 when the day has none.
    int GetUltimoOrden(const QDate &fecha);
    // The next position within a day's run: its highest Posicion plus 1; 0 when none.
    long GetUltimaPosicion(const QDate &fecha, int intOrden);
    // The log lines of every order of a beneficiary (its IdBeneficiario in decimal).
    bool DeleteLogOrdenBenef(const QString &strBenef);
};
