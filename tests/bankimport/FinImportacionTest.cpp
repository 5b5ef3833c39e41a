// The end of the bank-file run and of the beneficiaries-only run, which share it: a file
// of many totals records keeps the box within its bounds, and a commit that fails sends
// the user to no error file and leaves the earlier one as it was.
#include "FicheroBanco.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "export/CExportImport.h"
#include "platform/Ficheros.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace {

using namespace Banco;

const QString kTotales = QStringLiteral("Los datos validación de totales son incorrectos");
const QString kAnulada = QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las remesas, "
                                        "ordenantes, beneficiarios y documentos citados arriba no se han creado ni "
                                        "modificado.");

// Base()'s two transfers, then n group totals records that count 5 lines where their
// group has 1: each one a totals line that does not match, in either run.
QByteArray ConTotales(int n)
{
    return Unir(Base()) + (Total("0856", "000000001000", "00000000", "0000000005") + "\r\n").repeated(n);
}

// A second connection holding a read transaction on the working database, as a reader
// that keeps it longer than the busy timeout (cut to 50 ms): the run's commit fails.
class LectorRetenido {
public:
    explicit LectorRetenido(const QString &ruta)
        : mBD(cConexion::AbrirBD(ruta, Globals::g.gstrPasswordBD, false, "prueba"))
    {
        sqlite3_busy_timeout(Globals::gBaseDatos, 50);
        cConexion::EjecutarScript(mBD, QStringLiteral("BEGIN; SELECT count(*) FROM Remesas;"), "prueba");
    }
    ~LectorRetenido()
    {
        cConexion::EjecutarScript(mBD, QStringLiteral("COMMIT;"), "prueba");
        cConexion::CerrarBD(mBD);
    }
    LectorRetenido(const LectorRetenido &) = delete;
    LectorRetenido &operator=(const LectorRetenido &) = delete;

private:
    sqlite3 *mBD;
};

// One of the two runs, and what a file of totals records gives through it.
struct CasoRun {
    const char *nombre;
    std::function<void(CExportImport &, const QString &ruta, QWidget *ventana)> importar;
    // The box's line counting the incidents it left out, of 200.000 totals records (%1:
    // the error file) and of 2.500 in a run that is not stored.
    const char *resto200000;
    const char *resto2500;
    // The box's lines and the error file's after the run's 200.000 totals records, and
    // the import log's rows of that run.
    qint64 lineasCaja;
    qint64 lineasFichero;
    qint64 filasLog;
};

void PrintTo(const CasoRun &c, std::ostream *os) { *os << c.nombre; }

const CasoRun kRuns[] = {
    // The missing file totals record at the end is one more incident.
    {"bank file",
     [](CExportImport &m, const QString &r, QWidget *v) { m.Importacion_global(r, QStringLiteral("R"), v, false, false); },
     "… y 198.001 incidencias más: véanse todas en %1", "… y 501 incidencias más.", 2007, 200009, 2002},
    {"beneficiaries only", [](CExportImport &m, const QString &r, QWidget *v) { m.Importacion_Benef(r, v); },
     "… y 198.000 incidencias más: véanse todas en %1", "… y 500 incidencias más.", 2006, 200007, 0},
};

class FinImportacion : public PruebaLector, public ::testing::WithParamInterface<CasoRun> {
protected:
    void Importar(const QByteArray &datos)
    {
        ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
        Escribir(ruta, datos);
        GetParam().importar(*imp, ruta, &ventana);
    }
    QString RutaErrores() const { return QDir(carpeta).filePath(QStringLiteral("lote.err")); }
};

// 200.000 totals records that do not match: the box shows the first 1.000 as the run's
// own lines and 1.000 more as incidents, then one line counting the rest and naming the
// error file, which holds every one; the import log of the bank-file run keeps as many
// and one row counting the rest.
TEST_P(FinImportacion, ManyTotalsRecordsKeepTheBoxWithinItsBounds)
{
    const CasoRun &c = GetParam();
    Importar(ConTotales(200000));
    const QString resto = QString::fromUtf8(c.resto200000).arg(RutaErrores());

    const QStringList caja = ventana.Lineas();
    EXPECT_EQ(caja.count(kTotales), 2000);
    EXPECT_EQ(caja.filter(QStringLiteral("… y ")), QStringList{resto});
    EXPECT_EQ(caja.size(), c.lineasCaja);
    EXPECT_EQ(caja.last(), QStringLiteral("** IMPORTACIÓN FINALIZADA **"));

    const QList<QByteArray> fichero = Leer(RutaErrores()).split('\n');
    EXPECT_EQ(fichero.count(CodePage::A1252(kTotales) + '\r'), 200000);
    EXPECT_EQ(fichero.size(), c.lineasFichero);

    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM LogImportaciones")), c.filasLog);
    if (c.filasLog > 0) {
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM LogImportaciones WHERE Descripcion = ?"), {kTotales}),
                  2000);
        EXPECT_EQ(gConexion()
                      .Escalar(QStringLiteral("SELECT Descripcion FROM LogImportaciones ORDER BY Posicion DESC LIMIT 1"))
                      .toString(),
                  resto);
    }
}

// A reader holds the database past the busy timeout from the run's error file's record
// on (its intention, committed before, is not in the way) until the run's commit has
// failed: nothing is stored, the earlier error file is back byte for byte with nothing
// left beside it, and the box, which names no error file, ends with the line that nothing
// was stored, as that of a run that fails earlier.
TEST_P(FinImportacion, ACommitThatFailsNamesNoErrorFileAndPutsTheEarlierOneBack)
{
    const CasoRun &c = GetParam();
    const QByteArray anterior("** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\nanterior\r\n");
    Escribir(RutaErrores(), anterior);
    const QString contenido = Contenido();
    QString origen;
    {
        std::optional<LectorRetenido> lector;
        bool reclamado = false;
        CExportImport::FijarObservador([&](const char *p) {
            if (std::strcmp(p, "errores anotado") == 0)
                lector.emplace(RutaBD());
            reclamado = reclamado || std::strcmp(p, "errores reclamado") == 0;
        });
        // The first file step after the claim is the undo's, once the commit failed.
        Ficheros::FijarAveria([&](Ficheros::Paso) {
            if (reclamado)
                lector.reset();
            return 0;
        });
        try {
            Importar(ConTotales(2500));
        } catch (const ErrorApp &e) {
            origen = e.origen;
        }
        Ficheros::FijarAveria({});
        CExportImport::FijarObservador({});
        EXPECT_TRUE(reclamado);
    }
    EXPECT_EQ(origen, QStringLiteral("CConexion.CommitTrans"));
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_EQ(Contenido(), contenido);
    EXPECT_EQ(Leer(RutaErrores()), anterior);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"lote.err", "lote.txt"}));

    const QStringList caja = ventana.Lineas();
    EXPECT_TRUE(caja.filter(QStringLiteral("lote.err")).isEmpty());
    EXPECT_FALSE(caja.contains(QStringLiteral("** IMPORTACIÓN FINALIZADA **")));
    ASSERT_GE(caja.size(), 4);
    EXPECT_EQ(caja.mid(caja.size() - 4), (QStringList{QString::fromUtf8(c.resto2500), "", "", kAnulada}));
}

INSTANTIATE_TEST_SUITE_P(FinImportacion, FinImportacion, ::testing::ValuesIn(kRuns), [](const auto &i) {
    std::string n = i.param.nombre;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

} // namespace
