#pragma once
// How many incidents of one import run reach its window and its import log. A wrong file
// (millions of lines that no importer can read) would otherwise put a line in the
// window's box and a row in the log for each of them: minutes and gigabytes for text
// that nobody reads there. Below the bounds every incident is shown and logged as it
// always was; beyond them the window and the log each end with one line counting the
// rest, and the error file, where there is one, keeps every incident.
#include <QString>
#include <QtGlobal>

namespace TopeIncidencias {

// Incidents a run shows in its window's box. More than anyone reads in the box (the error
// file has them all), and a box that size still takes each line and repaints at once.
inline constexpr qint64 kVentana = 1000;
// Incident rows of one run in the import log. The log viewer's grid and the printed
// report of a run stay a few dozen pages long, and the database does not grow by a row
// for every line of a wrong file.
inline constexpr qint64 kFilasLog = 1000;

// Counts one run's incidents against a bound.
class Contador {
public:
    explicit Contador(qint64 tope) : mTope(tope) {}
    // Counts one more; true while the bound is not passed, so that it is shown or stored.
    bool Cabe() { return ++mTotal <= mTope; }
    qint64 Total() const { return mTotal; }
    // Those counted beyond the bound.
    qint64 Omitidas() const { return mTotal > mTope ? mTotal - mTope : 0; }
    void Reiniciar() { mTotal = 0; }

private:
    qint64 mTope;
    qint64 mTotal = 0;
};

// A count with a dot between thousands, as the windows show numbers: 1.999.000.
QString Miles(qint64 n);

// "2.000.000 líneas rechazadas", "1 línea rechazada"; empty for 0.
QString LineasRechazadas(qint64 n);
// "3 registros rechazados", "1 registro rechazado"; empty for 0.
QString RegistrosRechazados(qint64 n);

// The line that ends a run's shown incidents when some were left out:
// "… y 1.999.000 incidencias más (2.000.000 líneas rechazadas en total): véanse todas en
// /datos/lote.err", without the part in brackets when rechazados is empty and ending
// with "." when there is no error file to name.
QString LineaResto(qint64 omitidas, const QString &rechazados, const QString &rutaErrores);

} // namespace TopeIncidencias
