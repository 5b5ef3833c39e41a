/*
 * Builds the pieces each benchmark shares. Entorno isolates a run: it puts QStandardPaths in test
 * mode, points the log folder into its temporary directory, builds a database from the template
 * there and opens it as the global connection. Medir times one call. Alternar interleaves two
 * workloads and keeps each one's best time, and Informar prints the ratio line. BaseImportacion
 * reads a file and then inserts order rows with a raw prepared statement on Globals::gBaseDatos,
 * so an Entorno must be alive while it runs.
 */
#include "BenchComun.h"

#include "core/Configuracion.h"
#include "core/Globals.h"
#include "core/LectorLineas.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "platform/Registro.h"

#include <sqlcipher/sqlite3.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace Bench {

Entorno::Entorno()
{
    // Test mode sends QStandardPaths to test locations, so a run never touches the user's real
    // settings.
    QStandardPaths::setTestModeEnabled(true);
    Registro::FijarCarpeta(mDir.filePath(QStringLiteral("registro")));
    const QString ruta = mDir.filePath(QStringLiteral("bench.mcr"));
    // The database is built with Tools::strClaveBD(), and the same key is stored in Globals before
    // openConnection.
    PlantillaBD::Construir(ruta, Tools::strClaveBD());
    Globals::g.gstrPasswordBD = Tools::strClaveBD();
    gConexion().openConnection(ruta);
}

// Members are destroyed after this body runs, so the connection closes before mDir removes the
// folder holding the file.
Entorno::~Entorno() { gConexion().closeConnection(); }

VentanaExportacion::VentanaExportacion()
{
    // Each widget has this window as parent, which deletes it; the widgets are told apart only by
    // their object names.
    for (const char *n : {"TxtRutaExport", "TxtRutaHist"})
        (new QLineEdit(this))->setObjectName(QString::fromLatin1(n));
    (new QPlainTextEdit(this))->setObjectName(QStringLiteral("txtIncidencias"));
    auto *p = new QProgressBar(this);
    p->setObjectName(QStringLiteral("ProgressBar1"));
    p->setRange(0, 1000);
    (new QComboBox(this))->setObjectName(QStringLiteral("cboCaracteres"));
    (new QLabel(QStringLiteral("con Conversion"), this))->setObjectName(QStringLiteral("lblConversion"));
    (new QLabel(QStringLiteral("Invalidos"), this))->setObjectName(QStringLiteral("lblInvalidos"));
}

double Medir(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    // Nanoseconds over 1e6 give fractional milliseconds: 2,500,000 ns gives 2.5.
    return double(t.nsecsElapsed()) / 1e6;
}

void Alternar(int veces, const std::function<void()> &a, const std::function<void()> &b, double &mejorA,
              double &mejorB)
{
    // Starting at max means the first measurement always replaces it; with veces 0 both results
    // stay at max.
    mejorA = mejorB = std::numeric_limits<double>::max();
    for (int i = 0; i < veces; ++i) {
        // Running a and b in the same round lets a slow moment of the machine hit both, and the
        // minimum discards outliers.
        mejorA = std::min(mejorA, Medir(a));
        mejorB = std::min(mejorB, Medir(b));
    }
}

void Informar(const char *nombre, const char *etiquetaA, double a, const char *etiquetaB, double b)
{
    // The ratio is a over b, so 30 ms against 12 ms prints 2.50; it prints 0.00 when b is not
    // positive, to avoid dividing by zero.
    std::printf("bench %s: ratio %.2f (%s %.1f ms, %s %.1f ms)\n", nombre, b > 0 ? a / b : 0.0, etiquetaA, a,
                etiquetaB, b);
    std::fflush(stdout);
}

void EscribirFichero(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(datos);
}

bool BaseImportacion(const QString &ruta, int grupos, int ordenesPorGrupo, int beneficiarios)
{
    // Summing the line sizes only proves that something was read; the total is not used otherwise.
    LectorLineas lector(ruta);
    QByteArray linea;
    qint64 bytes = 0;
    while (lector.Siguiente(linea))
        bytes += linea.size();
    Transaccion t(gConexion());
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(Globals::gBaseDatos,
                       "INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe, Referencia16, Gastos,"
                       " Observaciones, Estado) VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                       -1, &st, nullptr);
    qint64 guardadas = 0;
    for (int g = 0; g < grupos; ++g)
        for (int o = 0; o < ordenesPorGrupo; ++o) {
            // The beneficiary runs from 1 to beneficiarios, for example g 2, o 3 and 2000
            // beneficiaries give 24; the same value is bound as IdCuenta.
            const int b = 1 + (o * 7 + g) % beneficiarios;
            const QByteArray observaciones = QStringLiteral("FACTURA %1").arg(o).toUtf8();
            sqlite3_bind_int64(st, 1, g + 1);
            sqlite3_bind_int64(st, 2, b);
            sqlite3_bind_int64(st, 3, b);
            sqlite3_bind_int64(st, 4, 1000 + o);
            sqlite3_bind_text(st, 5, "REFERENCIA16", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, "1", -1, SQLITE_STATIC);
            // TRANSIENT makes SQLite copy the text, because observaciones dies at the end of the
            // iteration; the literals above live for the whole program, so STATIC is enough.
            sqlite3_bind_text(st, 7, observaciones.constData(), int(observaciones.size()), SQLITE_TRANSIENT);
            // The comparison adds 1 for each row whose step ended with SQLITE_DONE.
            guardadas += sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    // The commit happens before the checks, so the rows stay even when the function returns false.
    t.Confirmar();
    if (bytes == 0) {
        std::fprintf(stderr, "baseline: nothing read\n");
        return false;
    }
    // The cast keeps the product in 64 bits, for example 10 × 10,000 compared with 100,000.
    if (guardadas != qint64(grupos) * ordenesPorGrupo) {
        std::fprintf(stderr, "baseline incomplete: %lld orders\n", static_cast<long long>(guardadas));
        return false;
    }
    return true;
}

} // namespace Bench
