#pragma once
// Fills the import-log viewer (FrmConsultaLog) from CLogDb: its list of days, its list of
// a day's runs, its grid of one run's lines, and forwards the deletion of a run. Errors
// are raised again under "CLogCtrl." and the operation's name.
#include <QDate>

class QComboBox;
class vaSpread;

class CLogCtrl {
public:
    // Empties ComboFechas and its window's cboOrden, then lists the days that have lines
    // in the user's date format, ascending. Returns 0.
    int LoadComboFechaImp(QComboBox *ComboFechas);
    // Adds the day's run numbers, ascending, after what the list holds. Returns 0.
    int LoadComboOrdenImp(QComboBox *ComboOrden, const QDate &strFecha);
    // The run's lines, one row each: 1 remittance, 2 product in words, 4 beneficiary, 5
    // cheque date in the user's format, 6 amount (cents, two decimals), 7 incident text;
    // column 3 is left alone. Returns 0.
    int LoadLineasImp(vaSpread *SprLog, const QDate &strFecha, int intOrden);
    bool DeleteLog(const QDate &strFecha, int lngOrden);
};
