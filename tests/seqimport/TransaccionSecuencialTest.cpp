// What the database holds after a run that fails: a document whose saving fails alone,
// a database error, a malformed template, and a process killed in the middle.
#include "ComunSecuencial.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One line starting 02, then four starting 03. The tests treat each 03 line as a document with its
// own beneficiary and order.
const QStringList kCuatro = {"02TRRem1", "03Uno       00000100", "03Dos       00000200", "03Tres      00000300",
                             "03Cuatro    00000400"};

// Each test starts from kPlantillaTres with one remittance, one beneficiary and one order already
// stored, so the counts tell rows added by the run from rows that were there.
class TransaccionSecuencial : public PruebaSecuencial {
protected:
    void SetUp() override
    {
        PruebaSecuencial::SetUp();
        Plantilla(kPlantillaTres);
        // What was there before the run, and must stay.
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, IdTipoProducto) VALUES ('Antes', '1')"));
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre) VALUES ('A', 'A')"));
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado)"
                                           " VALUES (1, 1, 100, 1)"));
    }
    // Row counts as "Table n" text, so a failing comparison shows which table differs.
    static QStringList Filas()
    {
        QStringList l;
        for (const char *t : {"Remesas", "Beneficiarios", "Ordenes"})
            l << QStringLiteral("%1 %2").arg(QString::fromLatin1(t)).arg(Contar(t));
        return l;
    }
    // Beneficiary names of all orders in order-id order. This shows both which documents were kept
    // and which beneficiary each order points to.
    static QStringList Nombres()
    {
        QStringList l;
        for (const Coleccion &f : gConexion().Consultar(QStringLiteral(
                 "SELECT b.Nombre FROM Ordenes o JOIN Beneficiarios b ON b.IdBeneficiario = o.IdBeneficiario"
                 " ORDER BY o.IdOrden")))
            l << f.Item(QStringLiteral("Nombre")).toString();
        return l;
    }
    // Files of the test folder this process still has open.
    QStringList Abiertos() const
    {
        QStringList l;
        const QDir fd(QStringLiteral("/proc/self/fd"));
        // Each entry of /proc/self/fd is a link to a file this process has open. Only targets
        // inside the test folder count, leaving out names ending ".mcr" or containing ".mcr-".
        for (const QString &n : fd.entryList(QDir::Files | QDir::System)) {
            const QString destino = QFile::symLinkTarget(fd.filePath(n));
            if (destino.startsWith(dir.path()) && !destino.endsWith(QLatin1String(".mcr")) &&
                !destino.contains(QLatin1String(".mcr-")))
                l << destino;
        }
        return l;
    }
    // Runs the import; the error it ends with, or none.
    std::optional<ErrorApp> ImportarConError(const QStringList &datos)
    {
        // Only ErrorApp is caught; any other exception still ends the test.
        try {
            Importar(datos);
        } catch (const ErrorApp &e) {
            return e;
        }
        return std::nullopt;
    }
};

TEST_F(TransaccionSecuencial, AFailingDocumentIsDroppedAlone)
{
    int ordenes = 0;
    // An ErrorApp thrown while the third document's order is stored drops that document alone and
    // the run goes on.
    tuberia.alInsertarOrden = [&](cImportSecuencial &) {
        if (++ordenes == 3)
            throw ErrorApp(5, QStringLiteral("Fallo de prueba"), QStringLiteral("prueba"));
    };
    Importar(kCuatro);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Fallo de prueba"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Mantenimiento de Documentos"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    // The third document's beneficiary went with it; the fourth did not merge into it.
    EXPECT_EQ(Nombres(), (QStringList{"A", "Uno", "Dos", "Cuatro"}));
    // From one row each, the run adds a remittance and three beneficiaries and orders, so the
    // totals are 2, 4 and 4. The one dialog shows the error text, and the run still ends as
    // Completa.
    EXPECT_EQ(Filas(), (QStringList{"Remesas 2", "Beneficiarios 4", "Ordenes 4"}));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("3"));
    EXPECT_EQ(ventana.Etiqueta("LblClientesImp"), QStringLiteral("3"));
    EXPECT_EQ(fin, cImportSecuencial::Fin::Completa);
}

TEST_F(TransaccionSecuencial, AFailingFirstDocumentTakesItsRemittanceAlong)
{
    // Without a remittance line the first order stores the remittance, inside its document.
    Plantilla({"[LINEAS]", "Detalle=03,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Detalle]",
               "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre", "Importe=13,8,NUMERICO,[3-Ordenes].Importe",
               "Tipo=21,2,ALFANUMERICO,[2-Remesas].IdTipoProducto"});
    // With the first document failing, the remittance it stored is undone with it, and a later
    // document stores one again.
    int ordenes = 0;
    tuberia.alInsertarOrden = [&](cImportSecuencial &) {
        if (++ordenes == 1)
            throw ErrorApp(5, QStringLiteral("Fallo de prueba"), QStringLiteral("prueba"));
    };
    Importar({"03Uno       00000100TR", "03Dos       00000200TR", "03Tres      00000300TR"});
    EXPECT_EQ(Filas(), (QStringList{"Remesas 2", "Beneficiarios 3", "Ordenes 3"}));
    // No order may be left pointing at a remittance that was undone.
    EXPECT_EQ(gConexion()
                  .Escalar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE IdRemesa NOT IN (SELECT IdRemesa FROM Remesas)"))
                  .toLongLong(),
              0);
    EXPECT_EQ(ventana.Etiqueta("lblRemesasImp"), QStringLiteral("1"));
    EXPECT_EQ(tuberia.llamadas.count(QStringLiteral("Remesa 2 Pagos tipo 1")), 1);
}

TEST_F(TransaccionSecuencial, ADatabaseErrorUndoesTheWholeRun)
{
    int ordenes = 0;
    tuberia.alInsertarOrden = [&](cImportSecuencial &) {
        // A refused row is a database error, not an ErrorApp, so unlike the first test the whole
        // run is undone. Counts stay as before, no dialog is shown, no transaction stays open and
        // no file of the folder stays open.
        if (++ordenes == 3) // a row the table refuses
            gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, Importe, Estado) VALUES (NULL, 1, 1)"));
    };
    const QStringList antes = Filas();
    const auto error = ImportarConError(kCuatro);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->numero, 3022);
    EXPECT_EQ(Filas(), antes);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_TRUE(Abiertos().isEmpty()) << Abiertos().join(u' ').toStdString();
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_EQ(Globals::g.glngPrimeraOrdenImportada, 0);
    // The steps after the failure are not taken: no error file, no labels.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pagos.err"))));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("0"));
}

// A run holds a larger page cache for its transaction; the connection gets its own back
// after the run, also after one that failed.
TEST_F(TransaccionSecuencial, TheConnectionKeepsItsPageCacheAfterEveryRun)
{
    // In SQLite a negative cache_size is a size in KiB. Reading -500 back after a good run and
    // after a failing one shows the connection's own setting returned both times.
    gConexion().Execute(QStringLiteral("PRAGMA cache_size = -500"));
    Importar(kCuatro);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), -500);
    tuberia.alInsertarOrden = [](cImportSecuencial &) {
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, Importe, Estado) VALUES (NULL, 1, 1)"));
    };
    ASSERT_TRUE(ImportarConError(kCuatro).has_value());
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("PRAGMA cache_size")).toLongLong(), -500);
}

TEST_F(TransaccionSecuencial, MalformedTemplatesEndTheRunWhereTheyAreRead)
{
    // posicion is the 0-based index in kPlantillaTres where the line is inserted, so the template
    // line the error names is posicion + 1: 4 gives 5, 13 gives 14.
    const struct {
        const char *caso;
        const char *linea;  // added to the template
        int posicion;       // where, in kPlantillaTres
        long numero;
        int lineaPlantilla; // the template line the error names
    } casos[] = {
        {"no =", "Pie99,1,2/Nula<0>0(0\\", 4, 5, 5},
        {"one comma", "Pie=99,1/Nula<0>0(0\\", 4, 5, 5},
        {"no /", "Pie=99,1,2Nula<0>0(0\\", 4, 5, 5},
        {"@ without #", "Pie=99,1,2@T,40,1/Nula<0>0(0\\", 4, 5, 5},
        {"blank line", "", 4, 5, 5},
        // Read only when a data line reaches them, after the documents before were saved.
        {"start x", "Pie=99,x,2/Nula<0>0(0\\", 4, 13, 5},
        {"start 0", "Pie=99,0,2/Nula<0>0(0\\", 4, 5, 5},
        {"association without its table", "A.b=1,2,NUMERICO,foo", 13, 5, 14},
    };
    // The extra "99" data line follows the four documents, for the cases whose error shows only
    // when a data line reaches the added entry.
    const QStringList datos = kCuatro + QStringList{"99"};
    for (const auto &c : casos) {
        QStringList plantilla = kPlantillaTres;
        plantilla.insert(c.posicion, QString::fromUtf8(c.linea));
        Plantilla(plantilla);
        // Counts are taken per case after that case's template is written. Each failing run must
        // leave them so, even when documents before the bad entry were saved.
        const QStringList antes = Filas();
        Dobles::Dialogos().Limpiar();
        // The association case runs on the 02 line and a single document only.
        const auto error = ImportarConError(c.caso == std::string("association without its table")
                                                ? QStringList{"02TRRem1", "03Uno       00000100"}
                                                : datos);
        ASSERT_TRUE(error.has_value()) << c.caso;
        EXPECT_EQ(error->numero, c.numero) << c.caso;
        EXPECT_TRUE(error->descripcion.startsWith(QStringLiteral("La línea %1 de la plantilla").arg(c.lineaPlantilla)))
            << c.caso << ": " << error->descripcion.toStdString();
        EXPECT_EQ(Filas(), antes) << c.caso;
        EXPECT_TRUE(Abiertos().isEmpty()) << c.caso;
        EXPECT_FALSE(gConexion().EnTransaccion()) << c.caso;
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << c.caso;
    }
}

TEST_F(TransaccionSecuencial, AProcessKilledMidRunLeavesTheDatabaseAsItWas)
{
    const QStringList antes = Filas();
    const QString datos = Fichero(QStringLiteral("pagos.txt"), Texto(kCuatro));
    // The connection is closed before fork so that parent and child do not share one open
    // connection; each opens its own.
    gConexion().closeConnection();
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The child imports on its own connection and dies once two documents are written.
        gConexion().openConnection(RutaBD());
        int ordenes = 0;
        tuberia.alInsertarOrden = [&](cImportSecuencial &) {
            if (++ordenes == 3)
                ::kill(::getpid(), SIGKILL);
        };
        try {
            ImportarFichero(datos);
        } catch (...) {
        }
        // _exit skips atexit handlers and static destructors in the child. It is reached only if
        // the kill did not happen, and then the WIFSIGNALED check fails.
        _exit(0);
    }
    int estado = 0;
    QElapsedTimer reloj;
    reloj.start();
    // Polled with WNOHANG every 10 ms. After 60000 ms the child is killed and reaped before the
    // test fails, so no child is left behind.
    while (::waitpid(hijo, &estado, WNOHANG) == 0) {
        if (reloj.elapsed() > 60000) {
            ::kill(hijo, SIGKILL);
            ::waitpid(hijo, &estado, 0);
            FAIL() << "the child did not end";
        }
        QThread::msleep(10);
    }
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
    gConexion().openConnection(RutaBD());
    EXPECT_EQ(Filas(), antes);
}

} // namespace
