#pragma once
// What every benchmark program shares: a temporary database opened as the working
// connection, a timer, and the one-line report.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

namespace Bench {

// Prepares the settings in a temporary folder and opens a fresh copy of the template
// database there as the working connection. The folder lives as long as the object.
class Entorno {
public:
    Entorno();
    ~Entorno();
    QString Carpeta() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
};

// The controls the export run writes, and the character filter's, as the export window
// has them.
class VentanaExportacion : public QWidget {
public:
    VentanaExportacion();
};

// Milliseconds f takes.
double Medir(const std::function<void()> &f);

// Runs a and b alternately `veces` times and keeps the best time of each.
void Alternar(int veces, const std::function<void()> &a, const std::function<void()> &b, double &mejorA,
              double &mejorB);

// Writes datos as the whole file at ruta.
void EscribirFichero(const QString &ruta, const QByteArray &datos);

// The imports' bare baseline: every line of the file at ruta read, then one prepared
// insert per order row (grupos remittances of ordenesPorGrupo orders over beneficiarios
// beneficiaries, as the benchmarks' files hold them) in one transaction. False, with the
// reason on stderr, when the file gave nothing or a row was not stored.
bool BaseImportacion(const QString &ruta, int grupos, int ordenesPorGrupo, int beneficiarios);

// Prints "bench <nombre>: ratio R (<etiquetaA> X ms, <etiquetaB> Y ms)". Only for a run
// whose work was checked whole: otherwise the program says why on stderr and exits 1.
void Informar(const char *nombre, const char *etiquetaA, double a, const char *etiquetaB, double b);

} // namespace Bench
