// An export of 60,000 orders run in a child process and killed at random moments: never a
// payment file under its final name without its history entry and issue dates; the
// database always passes its integrity check; the next start gives a recorded run's files
// their names, so that every entry has its files; the next export clears what the killed
// one left. The child is this same test program, running the disabled test below.
#include "ComunExportacion.h"

#include "core/PlantillaBD.h"
#include "export/FicheroTemporal.h"
#include "platform/Diario.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr int kRemesas = 6;
constexpr int kOrdenesPorRemesa = 10000;
constexpr int kBeneficiarios = 500;
// Children are started, four at a time, until 50 of them have been killed (some finish
// first, more of them on a busy machine, where a run's length varies most); never more
// than 200.
constexpr int kMuertes = 50;
constexpr int kALaVez = 4;
constexpr int kMaximo = 200;
const char *const kVariable = "LIRVANE_EXPORTACION_HIJA";
const char *const kEmpieza = "empieza la exportacion";

// The database of 60,000 active national transfers, built once per test program; the
// working connection is on `anterior` before and after.
QString BaseDeSesentaMil(const QString &anterior)
{
    static QTemporaryDir carpeta;
    static const QString ruta = [&anterior] {
        const QString r = carpeta.filePath(QStringLiteral("Lirvane.mcr"));
        cConexion &cn = gConexion();
        cn.closeConnection();
        PlantillaBD::Construir(r, Globals::g.gstrPasswordBD);
        cn.openConnection(r);
        {
            Transaccion t(cn);
            Generador::InsertarOrdenante(Generador::Acme());
            for (int b = 1; b <= kBeneficiarios; ++b) {
                cn.Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, Pais, TipoPersona)"
                                          " VALUES (?, ?, 'CALLE MAYOR 1', 'ES', 'F')"),
                           false, {QStringLiteral("X%1").arg(b, 8, 10, QChar(u'0')), QStringLiteral("BENEFICIARIO %1").arg(b)});
                cn.Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, AbonoDirecto, Pais)"
                                          " VALUES (?, '21000418450200051332', '1', 'ES')"),
                           false, {cn.UltimoId()});
            }
            for (int r = 1; r <= kRemesas; ++r) {
                cn.Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, IdTipoProducto) VALUES (?, '1')"), false,
                           {QStringLiteral("Remesa %1").arg(r)});
                const qint64 id = cn.UltimoId();
                for (int o = 0; o < kOrdenesPorRemesa; ++o) {
                    const int b = 1 + (o * 7 + r) % kBeneficiarios;
                    cn.Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe,"
                                              " Observaciones, Estado) VALUES (?, ?, ?, ?, 'PAGO DE FACTURA', 1)"),
                               false, {id, b, b, 1000 + o});
                }
            }
            t.Confirmar();
        }
        cn.closeConnection();
        cn.openConnection(anterior);
        return r;
    }();
    return ruta;
}

// What a process finds in one run's folder after the child ended or was killed.
struct Hallado {
    bool integra = false;
    qint64 historicos = 0, enlaces = 0, fechas = 0;
    QStringList pagos, copias, sobrantes;
};

Hallado Mirar(const QString &carpeta)
{
    Hallado h;
    sqlite3 *db = cConexion::AbrirBD(carpeta + QStringLiteral("/Lirvane.mcr"), Globals::g.gstrPasswordBD, false, "prueba");
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        h.integra = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    h.historicos = cConexion::EnteroBD(db, "SELECT count(*) FROM Historicos", "prueba");
    h.enlaces = cConexion::EnteroBD(db, "SELECT count(*) FROM Remesas_Historico", "prueba");
    h.fechas = cConexion::EnteroBD(db, "SELECT count(*) FROM Remesas WHERE FEmision IS NOT NULL", "prueba");
    cConexion::CerrarBD(db);
    for (const char *sub : {"Exp", "Hist"}) {
        QDirIterator it(carpeta + u'/' + QString::fromLatin1(sub), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString nombre = QFileInfo(f).fileName();
            if (FicheroTemporal::EsSobrante(nombre) || Diario::EsDiario(nombre))
                h.sobrantes << f;
            else
                (qstrcmp(sub, "Exp") == 0 ? h.pagos : h.copias) << f;
        }
    }
    return h;
}

class MuerteExportacion : public PruebaExportacion {
protected:
    // A run's own folder: a copy of the database and empty export and history folders.
    QString NuevaCarpeta(int n)
    {
        const QString carpeta = dir.filePath(QStringLiteral("run%1").arg(n));
        QDir().mkpath(carpeta + QStringLiteral("/Exp"));
        QDir().mkpath(carpeta + QStringLiteral("/Hist"));
        EXPECT_TRUE(QFile::copy(BaseDeSesentaMil(RutaBD()), carpeta + QStringLiteral("/Lirvane.mcr")));
        return carpeta;
    }
    // A child on its folder: started, and from the moment it says its export begins,
    // killed once `espera` ms have passed (never, with a negative wait).
    struct Hijo {
        QString carpeta;
        qint64 espera = -1;
        std::unique_ptr<QProcess> proceso = std::make_unique<QProcess>();
        QByteArray salida;
        QElapsedTimer reloj; // from the start of its export
        bool muerta = false;
        qint64 duracion = -1; // of a child that finished
    };
    void Lanzar(Hijo &h)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVariable), h.carpeta);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        h.proceso->setProcessEnvironment(env);
        h.proceso->setProcessChannelMode(QProcess::MergedChannels);
        h.proceso->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=MuerteExportacion.DISABLED_Hija"),
                          QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(h.proceso->waitForStarted(10000));
    }
    // Runs the children at once until each has finished or been killed.
    void Seguir(std::vector<Hijo> &hijos)
    {
        for (Hijo &h : hijos)
            Lanzar(h);
        QElapsedTimer limite;
        limite.start();
        for (bool quedan = true; quedan && limite.elapsed() < 120000;) {
            quedan = false;
            for (Hijo &h : hijos) {
                if (h.proceso->state() == QProcess::NotRunning)
                    continue;
                quedan = true;
                h.proceso->waitForReadyRead(1);
                h.salida += h.proceso->readAll();
                if (!h.reloj.isValid()) {
                    if (h.salida.contains(kEmpieza))
                        h.reloj.start();
                } else if (h.espera >= 0 && h.reloj.elapsed() >= h.espera) {
                    h.proceso->kill();
                    h.proceso->waitForFinished(30000);
                    h.muerta = true;
                }
                if (!h.muerta && h.proceso->state() == QProcess::NotRunning && h.reloj.isValid())
                    h.duracion = h.reloj.elapsed();
            }
        }
        for (Hijo &h : hijos) {
            h.salida += h.proceso->readAll();
            ASSERT_EQ(h.proceso->state(), QProcess::NotRunning) << h.salida.toStdString();
            ASSERT_TRUE(h.reloj.isValid()) << "the child never began: " << h.salida.toStdString();
            if (!h.muerta) {
                ASSERT_EQ(h.proceso->exitCode(), 0) << h.salida.toStdString();
            }
        }
    }
    // What the program's next start makes of a run's folder.
    Hallado TrasArrancar(const QString &carpeta)
    {
        cConexion &cn = gConexion();
        cn.closeConnection();
        cn.openConnection(carpeta + QStringLiteral("/Lirvane.mcr"));
        CExportImport::TerminarInterrumpidas();
        cn.closeConnection();
        cn.openConnection(RutaBD());
        return Mirar(carpeta);
    }
    // A finished run, as the user would find it.
    void Completa(const Hallado &h, const QString &cual)
    {
        EXPECT_TRUE(h.integra) << cual.toStdString();
        EXPECT_EQ(h.pagos.size(), 1) << cual.toStdString();
        EXPECT_EQ(h.copias.size(), 1) << cual.toStdString();
        EXPECT_EQ(h.sobrantes, QStringList()) << cual.toStdString();
        EXPECT_EQ(h.historicos, 1) << cual.toStdString();
        EXPECT_EQ(h.enlaces, kRemesas) << cual.toStdString();
        EXPECT_EQ(h.fechas, kRemesas) << cual.toStdString();
        QFile f(h.pagos.value(0));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << cual.toStdString();
        EXPECT_TRUE(f.size() > 74 && f.seek(f.size() - 74) && f.read(4) == "0962") << cual.toStdString();
    }
};

// The child: one export of every remittance in the folder named by the variable.
TEST_F(MuerteExportacion, DISABLED_Hija)
{
    const QString carpeta = qEnvironmentVariable(kVariable);
    ASSERT_FALSE(carpeta.isEmpty());
    gConexion().closeConnection();
    Globals::g.gstrRutaBD = carpeta + QStringLiteral("/Lirvane.mcr");
    gConexion().openConnection(Globals::g.gstrRutaBD);
    Globals::g.gstrRutaExportacion = carpeta + QStringLiteral("/Exp/");
    Globals::g.gstrRutaHistorico = carpeta + QStringLiteral("/Hist/");
    mOrdenante = Acme();
    mIdCuenta = gConexion().Escalar(QStringLiteral("SELECT min(IdCuenta) FROM Cuentas_Ordenantes")).toLongLong();
    QList<qint64> ids;
    for (const Coleccion &f : gConexion().Consultar(QStringLiteral("SELECT IdRemesa FROM Remesas ORDER BY IdRemesa")))
        ids << f.Valor(0).toLongLong();
    std::printf("%s\n", kEmpieza);
    std::fflush(stdout);
    ASSERT_TRUE(Exportar(ids));
}

TEST_F(MuerteExportacion, NuncaUnFicheroDePagoSinSuHistorico)
{
    // Four whole runs first: what a complete run leaves, and how long an export takes
    // with four at once (the shortest of them).
    int n = 0;
    std::vector<Hijo> enteras(kALaVez);
    for (Hijo &h : enteras)
        h.carpeta = NuevaCarpeta(n++);
    Seguir(enteras);
    if (HasFatalFailure())
        return;
    qint64 duracion = std::numeric_limits<qint64>::max();
    for (const Hijo &h : enteras) {
        Completa(Mirar(h.carpeta), h.carpeta);
        duracion = std::min(duracion, h.duracion);
    }

    // Then the kills, four children at a time: half of them at any moment of the export,
    // half around its end (from 80% to 120% of it), where the files are closed, recorded
    // and named; a child that ends before its kill counts as a finished run.
    QRandomGenerator azar(20240611);
    QString conSobrantes;
    int muertas = 0, completas = 0, publicados = 0, sinFichero = 0;
    while (muertas < kMuertes && n < kMaximo) {
        std::vector<Hijo> hijos(kALaVez);
        for (Hijo &h : hijos) {
            h.carpeta = NuevaCarpeta(n);
            const qint64 desde = n % 2 ? 0 : duracion * 4 / 5;
            const qint64 hasta = n % 2 ? duracion : duracion * 6 / 5;
            h.espera = desde + qint64(azar.bounded(quint32(hasta - desde + 1)));
            ++n;
        }
        Seguir(hijos);
        if (HasFatalFailure())
            return;
        for (const Hijo &hijo : hijos) {
            const Hallado h = Mirar(hijo.carpeta);
            const std::string cual = QStringLiteral("%1, %2 %3 ms")
                                         .arg(hijo.carpeta, hijo.muerta ? QStringLiteral("killed after")
                                                                        : QStringLiteral("finished in"))
                                         .arg(hijo.muerta ? hijo.espera : hijo.duracion)
                                         .toStdString();
            EXPECT_TRUE(h.integra) << cual;
            EXPECT_LE(h.pagos.size(), 1) << cual;
            EXPECT_LE(h.copias.size(), 1) << cual;
            if (!h.pagos.isEmpty() || !h.copias.isEmpty()) {
                // A file under its final name: its entry, links and dates are all there.
                EXPECT_EQ(h.historicos, 1) << cual;
                EXPECT_EQ(h.enlaces, kRemesas) << cual;
                EXPECT_EQ(h.fechas, kRemesas) << cual;
                ++publicados;
            }
            // The entry and the dates come together, or not at all.
            EXPECT_TRUE((h.historicos == 1 && h.fechas == kRemesas) || (h.historicos == 0 && h.fechas == 0)) << cual;
            if (h.historicos == 1 && h.pagos.isEmpty())
                ++sinFichero;
            // The next start finishes a recorded run: then an entry always has both files.
            if (hijo.muerta) {
                const Hallado tras = TrasArrancar(hijo.carpeta);
                EXPECT_TRUE(tras.integra) << cual;
                EXPECT_EQ(tras.historicos, h.historicos) << cual;
                EXPECT_EQ(tras.pagos.size(), tras.historicos) << cual;
                EXPECT_EQ(tras.copias.size(), tras.historicos) << cual;
                if (tras.historicos == 1) {
                    EXPECT_EQ(tras.sobrantes, QStringList()) << cual;
                }
            }
            if (hijo.muerta) {
                ++muertas;
            } else {
                Completa(h, QString::fromStdString(cual));
                ++completas;
            }
            if (!h.sobrantes.isEmpty() && conSobrantes.isEmpty())
                conSobrantes = hijo.carpeta;
        }
        if (HasFailure())
            break;
    }
    std::printf("export %lld ms with four at once; %d killed, %d finished anyway; %d with the files named, %d with "
                "the entry before its file until the next start\n",
                static_cast<long long>(duracion), muertas, completas, publicados, sinFichero);
    EXPECT_GE(muertas, kMuertes);

    // The next export in a folder a killed run left temporary files in clears them.
    ASSERT_FALSE(conSobrantes.isEmpty()) << "no kill left temporary files";
    std::vector<Hijo> siguiente(1);
    siguiente[0].carpeta = conSobrantes;
    Seguir(siguiente);
    const Hallado despues = Mirar(conSobrantes);
    EXPECT_TRUE(despues.integra);
    EXPECT_EQ(despues.sobrantes, QStringList());
    EXPECT_GE(despues.pagos.size(), 1);
}

} // namespace
