// A commit that the engine reports failed after its commit point: the database's folder
// could not be synced once the journal was gone. The transaction is stored, and every run
// that tells the user about its commit (the bank-file, beneficiaries-only and sequential
// imports, the export) goes on as stored and says that the disk could not confirm it. A
// folder whose file system cannot sync a folder at all gets databases that need no
// folder sync.
#include "bankimport/FicheroBanco.h"
#include "export/ComunExportacion.h"
#include "seqimport/ComunSecuencial.h"

#include "support/BaseDatosPrueba.h"
#include "support/CarpetaSinVolcado.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Mantenimiento.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "platform/Reloj.h"
#include "seqimport/cImportSecuencial.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

void Escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// A count, through a connection of its own to the file.
qint64 ContarEn(const QString &rutaBD, const QString &sql)
{
    sqlite3 *db = cConexion::AbrirBD(rutaBD, Tools::strClaveBD(), false, "prueba");
    const qint64 n = cConexion::EnteroBD(db, sql.toUtf8().constData(), "prueba");
    cConexion::CerrarBD(db);
    return n;
}

// The rows of tables, so counted ("Remesas=1 Ordenes=2").
QString RecuentoDe(const QString &rutaBD, const QStringList &tablas)
{
    QStringList l;
    for (const QString &t : tablas)
        l << t + u'=' + QString::number(ContarEn(rutaBD, QStringLiteral("SELECT count(*) FROM ") + t));
    return l.join(u' ');
}

const QString kNuestrosBancos = QStringLiteral("SELECT count(*) FROM Bancos WHERE Codigo IN ('9001', '9002')");

QStringList Mensajes()
{
    QStringList l;
    for (const auto &m : Dobles::Dialogos().mostrados)
        l << m.titulo + u'|' + m.texto;
    return l;
}

// ------------------------------------------------------------------ the commit itself

class CommitSinVolcado : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        carpeta.emplace();
        // Only a connection opened now goes through the failing folder.
        gConexion().openConnection(RutaBD());
    }
    void TearDown() override
    {
        PruebaConBD::TearDown();
        carpeta.reset();
        cConexion::FijarVolcadoCarpeta({});
    }
    std::optional<CarpetaSinVolcado> carpeta;
};

struct CasoCommit {
    const char *nombre;
    CarpetaSinVolcado::Fichero diario;
    // What CommitTrans gave: its result, or the error it raised.
    const char *resultado;
    // The transaction's rows that a new connection finds.
    int filas;
};

void PrintTo(const CasoCommit &c, std::ostream *os) { *os << c.nombre; }

const CasoCommit kCommits[] = {
    // The engine's own order: the journal deleted, then the folder's sync failed.
    {"journal_gone", CarpetaSinVolcado::Fichero::Borrado, "SinConfirmar", 1},
    // A journal still there is played back by the next reader: nothing was stored.
    {"journal_left", CarpetaSinVolcado::Fichero::Dejado, "Error 3010", 0},
};

class CommitConCarpetaSinVolcar : public CommitSinVolcado, public ::testing::WithParamInterface<CasoCommit> {};

TEST_P(CommitConCarpetaSinVolcar, IsStoredOnlyWhenItsJournalIsGoneAndEndsTheTransactionEitherWay)
{
    const CasoCommit &c = GetParam();
    const QString ins = QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES (?, 'X')");
    cConexion &cn = gConexion();
    cn.BeginTrans();
    cn.Execute(ins, false, {QStringLiteral("9001")});
    carpeta->Fallar(1, c.diario);
    QString resultado;
    try {
        resultado = cn.CommitTrans() == Guardado::SinConfirmar ? QStringLiteral("SinConfirmar")
                                                               : QStringLiteral("Confirmado");
    } catch (const ErrorApp &e) {
        resultado = QStringLiteral("Error %1").arg(e.numero);
    }
    EXPECT_EQ(carpeta->Fallidos(), 1);
    EXPECT_EQ(resultado, QString::fromLatin1(c.resultado));
    EXPECT_FALSE(cn.EnTransaccion());
    EXPECT_EQ(ContarEn(RutaBD(), kNuestrosBancos), c.filas);

    // The connection goes on: the next transaction begins and commits.
    Transaccion t(cn);
    cn.Execute(ins, false, {QStringLiteral("9002")});
    EXPECT_EQ(t.Confirmar(), Guardado::Confirmado);
    EXPECT_EQ(ContarEn(RutaBD(), kNuestrosBancos), c.filas + 1);
}

INSTANTIATE_TEST_SUITE_P(CommitSinVolcado, CommitConCarpetaSinVolcar, ::testing::ValuesIn(kCommits),
                         [](const auto &i) { return std::string(i.param.nombre); });

// A statement that commits on its own (a window's save outside a transaction) is judged
// as a commit is: stored, it is done, and the user is told once when the action has
// ended, however many of its statements the disk could not confirm; not stored, it raises
// with a Spanish text.
TEST_F(CommitSinVolcado, AStatementThatCommitsAloneIsToldAsItsCommitIs)
{
    const struct {
        const char *nombre;
        CarpetaSinVolcado::Fichero diario;
        const char *resultado;
        QStringList mensajes;
        int filas;
    } casos[] = {
        {"journal_gone", CarpetaSinVolcado::Fichero::Borrado, "hecho",
         {QStringLiteral("El cambio se ha guardado, pero el disco no pudo confirmar que quedara escrito: un corte de "
                         "luz podría perderlo.")},
         2},
        {"journal_left", CarpetaSinVolcado::Fichero::Dejado,
         "3010 Error de entrada/salida del disco: no se pudo leer o escribir la base de datos", {}, 0},
    };
    const QString ins = QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES (?, 'X')");
    cConexion &cn = gConexion();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Dobles::Reiniciar();
        carpeta->Fallar(2, c.diario);
        QString resultado = QStringLiteral("hecho");
        try {
            cn.Execute(ins, false, {QStringLiteral("9001")});
            cn.Execute(ins, false, {QStringLiteral("9002")});
        } catch (const ErrorApp &e) {
            resultado = QStringLiteral("%1 %2").arg(e.numero).arg(e.descripcion);
        }
        EXPECT_EQ(resultado, QString::fromUtf8(c.resultado));
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()); // not in the middle of the save
        QCoreApplication::processEvents();
        QStringList textos;
        for (const auto &m : Dobles::Dialogos().mostrados)
            textos << m.texto;
        EXPECT_EQ(textos, c.mensajes);
        EXPECT_EQ(ContarEn(RutaBD(), kNuestrosBancos), c.filas);
        carpeta->Fallar(0);
        cn.Execute(QStringLiteral("DELETE FROM Bancos WHERE Codigo IN ('9001', '9002')"));
    }
}

// What syncing the database's folder gives at open decides how the connection commits:
// a folder that can never be synced gets FULL, a failing device keeps EXTRA (its commits
// are then told as not confirmed).
TEST_F(CommitSinVolcado, TheFolderAtOpenDecidesWhetherCommitsSyncIt)
{
    const struct {
        int error;
        qint64 sincronia; // PRAGMA synchronous: 2 FULL, 3 EXTRA
    } casos[] = {{0, 3}, {EINVAL, 2}, {EROFS, 2}, {EIO, 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.error);
        QStringList carpetas;
        cConexion::FijarVolcadoCarpeta([&](const QString &cp) {
            carpetas << cp;
            return c.error;
        });
        gConexion().openConnection(RutaBD());
        EXPECT_EQ(gConexion().Escalar(QStringLiteral("PRAGMA synchronous")).toLongLong(), c.sincronia);
        EXPECT_EQ(carpetas, QStringList{QFileInfo(RutaBD()).absolutePath()});
    }
}

// A file system that cannot sync a folder (EINVAL) fails every folder sync: a new
// database is built there, opened, written and compacted without one.
TEST_F(CommitSinVolcado, ANewDatabaseInAFolderThatCannotBeSyncedOpensAndCommits)
{
    gConexion().closeConnection();
    cConexion::FijarVolcadoCarpeta([](const QString &) { return EINVAL; });
    carpeta->Fallar(-1);
    const QString nueva = dir.filePath(QStringLiteral("nueva/Lirvane.mcr"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(nueva).absolutePath()));
    try {
        PlantillaBD::Construir(nueva, Tools::strClaveBD());
        gConexion().openConnection(nueva);
        Transaccion t(gConexion());
        gConexion().Execute(QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES ('9001', 'X')"));
        EXPECT_EQ(t.Confirmar(), Guardado::Confirmado);
        EXPECT_TRUE(gConexion().Execute(QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES ('9002', 'X')"),
                                        true));
        gConexion().closeConnection();
        Tools::CompactarFichero(nueva, dir.filePath(QStringLiteral("nueva/compactada.mcr")), Tools::strClaveBD());
    } catch (const ErrorApp &e) {
        ADD_FAILURE() << e.numero << " " << e.descripcion.toStdString();
    }
    EXPECT_EQ(carpeta->Pedidos(), 0);
    EXPECT_EQ(ContarEn(dir.filePath(QStringLiteral("nueva/compactada.mcr")), kNuestrosBancos), 2);
}

// ------------------------------------------------------------------ the runs

// One run, its input written into carpeta; the folder sync of its commit fails. Gives
// the incidents box's text.
struct CasoRun {
    const char *nombre;
    std::function<QString(const QString &carpeta, CarpetaSinVolcado &)> ejecutar;
    // The message shown, "title|text".
    const char *mensaje;
    // Tables and their rows, as a new connection finds them.
    QStringList tablas;
    const char *recuento;
    // The file the run names, relative to carpeta.
    const char *fichero;
};

void PrintTo(const CasoRun &c, std::ostream *os) { *os << c.nombre; }

QString ImportarBanco(const QString &carpeta, CarpetaSinVolcado &sinVolcado, bool soloBeneficiarios)
{
    Escribir(QDir(carpeta).filePath(QStringLiteral("cuentas.ini")), "[Cuentas]\r\nCuenta=123\r\n");
    Globals::g.gstrFicheroCuentasValidas = QDir(carpeta).filePath(QStringLiteral("cuentas.ini"));
    gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    Escribir(ruta, Banco::Unir(Banco::Base()));
    VentanaImportacionDoble ventana;
    ventana.remesa->setText(QStringLiteral("R"));
    CExportImport motor(&ventana);
    // The commit of the run's intention, then the run's own.
    sinVolcado.Fallar(2);
    if (soloBeneficiarios)
        motor.Importacion_Benef(ruta, &ventana);
    else
        motor.Importacion_global(ruta, QStringLiteral("R"), &ventana, false, false);
    return ventana.incidencias->toPlainText();
}

QString ImportarSecuencial(const QString &carpeta, CarpetaSinVolcado &sinVolcado)
{
    Globals::g.gstrFicheroCuentasValidas =
        Fixturas::Escribir(carpeta, QStringLiteral("cuentas.ini"), "[Cuentas]\r\n1=100\r\n");
    const QString plantilla =
        Fixturas::Escribir(carpeta, QStringLiteral("p.sec"), kPlantillaTres.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    const QString datos = Fixturas::Escribir(
        carpeta, QStringLiteral("pagos.txt"),
        "02TRRem1\r\n03Uno       00000100\r\n03Dos       00000200\r\n03Tres      00000300\r\n");
    VentanaImportarDoble ventana;
    ventana.remesa->setText(QStringLiteral("Pagos"));
    TuberiaGrabadora tuberia;
    cImportSecuencial motor(&ventana, tuberia);
    // The commit of the run's intention, then the run's own.
    sinVolcado.Fallar(2);
    motor.ImportacionSecuencial(plantilla, datos, Fixturas::Ruta("ejemplo.opc"));
    return ventana.incidencias->toPlainText();
}

QString Exportar(const QString &carpeta, CarpetaSinVolcado &sinVolcado)
{
    QDir(carpeta).mkpath(QStringLiteral("Exp"));
    QDir(carpeta).mkpath(QStringLiteral("Hist"));
    Globals::g.gstrRutaExportacion = QDir(carpeta).filePath(QStringLiteral("Exp/"));
    Globals::g.gstrRutaHistorico = QDir(carpeta).filePath(QStringLiteral("Hist/"));
    const Generador::Ordenante acme = Generador::Acme();
    const qint64 idCuenta = Generador::InsertarOrdenante(acme);
    Generador::Remesa remesa;
    remesa.tipo = QStringLiteral("1");
    remesa.descripcion = QStringLiteral("Remesa 1");
    Generador::Orden orden;
    orden.centimos = 1000;
    orden.beneficiario.cif = QStringLiteral("12345678Z");
    orden.beneficiario.nombre = QStringLiteral("ANA");
    orden.cuenta = Generador::Cuenta{QStringLiteral("21000418450200051332"), {}, QStringLiteral("1"), QStringLiteral("ES")};
    remesa.ordenes = {orden};
    Generador::InsertarRemesa(remesa);
    const Coleccion ordenante{{"NbOrdenante", acme.nombre}, {"IdOrdenante", acme.idOrdenante},
                              {"IdCuenta", QString::number(idCuenta)}};
    VentanaExportacionDoble ventana;
    CExportImport motor(&ventana);
    bool cambiar = false;
    // The commit of the run's intention, then the run's own.
    sinVolcado.Fallar(2);
    motor.Exportacion_global(ordenante, QString::number(remesa.idRemesa) + u'~', QStringLiteral("25/06/2008"),
                             QStringLiteral("0"), QStringLiteral("Transferencias"), QString(), cambiar, 1, QString());
    return ventana.incidencias->toPlainText();
}

const CasoRun kRuns[] = {
    {"bank_file", [](const QString &c, CarpetaSinVolcado &s) { return ImportarBanco(c, s, false); },
     "Importación|La importación se ha guardado, pero el disco no pudo confirmar que quedara escrita: un corte de luz "
     "podría perderla.",
     {"Remesas", "Ordenes", "Beneficiarios", "CambiosPendientes"},
     "Remesas=1 Ordenes=2 Beneficiarios=2 CambiosPendientes=0", "lote.err"},
    {"beneficiaries_only", [](const QString &c, CarpetaSinVolcado &s) { return ImportarBanco(c, s, true); },
     "Importación|La importación se ha guardado, pero el disco no pudo confirmar que quedara escrita: un corte de luz "
     "podría perderla.",
     {"Remesas", "Beneficiarios", "Cuentas_Beneficiario", "CambiosPendientes"},
     "Remesas=0 Beneficiarios=2 Cuentas_Beneficiario=2 CambiosPendientes=0", "lote.err"},
    {"sequential", ImportarSecuencial,
     "Importación Secuencial|La importación se ha guardado, pero el disco no pudo confirmar que quedara escrita: un "
     "corte de luz podría perderla.",
     {"Remesas", "Ordenes", "Beneficiarios"}, "Remesas=1 Ordenes=3 Beneficiarios=3", "pagos.err"},
    {"export", Exportar,
     "Exportación|La exportación se ha guardado, pero el disco no pudo confirmar que quedara escrita: un corte de luz "
     "podría perderla.",
     {"Historicos", "CambiosPendientes"}, "Historicos=1 CambiosPendientes=0",
     "Exp/Transferencias/ACME SA_200608.txt"},
};

class RunSinConfirmar : public CommitSinVolcado, public ::testing::WithParamInterface<CasoRun> {
protected:
    void SetUp() override
    {
        CommitSinVolcado::SetUp();
        Reloj::Fijar(QDateTime(QDate(2008, 6, 20), QTime(10, 0)));
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
        Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("ana"));
        Dobles::Dialogos().Limpiar();
    }
    void TearDown() override
    {
        Reloj::Fijar({});
        CommitSinVolcado::TearDown();
    }
    LocaleEspanol locale;
};

TEST_P(RunSinConfirmar, GoesOnAsStoredAndSaysTheDiskCouldNotConfirmIt)
{
    const CasoRun &c = GetParam();
    QString caja;
    try {
        caja = c.ejecutar(dir.path(), *carpeta);
    } catch (const ErrorApp &e) {
        ADD_FAILURE() << "the run failed: " << e.numero << " " << e.descripcion.toStdString();
    }
    EXPECT_EQ(carpeta->Fallidos(), 2);
    EXPECT_EQ(Mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
    EXPECT_FALSE(caja.contains(QStringLiteral("anulada"))) << caja.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromUtf8(c.fichero))).isFile());
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden), QStringList());
    gConexion().closeConnection();
    EXPECT_EQ(RecuentoDe(RutaBD(), c.tablas), QString::fromLatin1(c.recuento));
}

INSTANTIATE_TEST_SUITE_P(CommitSinVolcado, RunSinConfirmar, ::testing::ValuesIn(kRuns),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
