// An export of 60,000 orders run in a child process and killed at random moments: never a
// payment file under its final name without its history entry and issue dates; the
// database always passes its integrity check; the next start gives a recorded run's files
// their names, so that every entry has its files, whole and equal; the next export clears
// what a killed one left. Each child dies a random delay after a point of the export it
// reached, or at the next point at the latest, so that the number of children and the
// work they do are the same on a fast machine and on a busy one. The runs and their
// checks are shared among a few processes of this same test program, running the
// disabled test below, which fork the children.
#include "ComunExportacion.h"

#include "core/ErrorApp.h"
#include "core/PlantillaBD.h"
#include "platform/Ficheros.h"
#include "support/Matar.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include <sys/prctl.h>

namespace {

constexpr int kRemesas = 6;
constexpr int kOrdenesPorRemesa = 10000;
constexpr int kBeneficiarios = 500;
// Four whole runs and 52 kills, shared among eight processes that work at once.
constexpr int kEnteras = 4;
constexpr int kMuertes = 52;
constexpr int kProcesos = 8;
const char *const kCarpeta = "LIRVANE_EXPORTACION_CARPETA"; // where the runs' folders go
const char *const kBase = "LIRVANE_EXPORTACION_BASE";       // the database each run copies
const char *const kTrabajos = "LIRVANE_EXPORTACION_TRABAJOS";
const char *const kInforme = "informe de la exportacion";

// The points a child's export passes, in order: its call ("empieza", 0), its names and
// temporary files recorded ("anotado"), each value v of its progress bar (0 to 1000, one
// for every 60 orders), the end of the run step by step, and the export's return ("fin").
constexpr int kEmpieza = 0;
constexpr int kAnotado = 1;
constexpr int AlProgreso(int v) { return 2 + v; }
const char *const kFinales[] = {"escrito", "confirmado", "historico", "publicado", "fin"};
constexpr int kEscrito = AlProgreso(1000) + 1;
constexpr int kFin = kEscrito + 4;

QString Punto(int p)
{
    if (p == kEmpieza)
        return QStringLiteral("empieza");
    if (p == kAnotado)
        return QStringLiteral("anotado");
    if (p < kEscrito)
        return QStringLiteral("progreso %1").arg(p - AlProgreso(0));
    return QString::fromLatin1(kFinales[p - kEscrito]);
}

// One run, in the folder run<n>: a whole one; one killed espera µs after the point desde,
// or at the next point if it gets there first, then started again as the program starts
// (Muerte) or left as it is for the next export (Dejada); or the next export in a folder
// a run left (Siguiente).
struct Trabajo {
    enum Tipo : char { Entera = 'E', Muerte = 'M', Dejada = 'D', Siguiente = 'S' };
    char tipo = Entera;
    int n = 0;
    int desde = -1;
    qint64 espera = 0;

    QString Texto() const { return QStringLiteral("%1 %2 %3 %4").arg(QChar(tipo)).arg(n).arg(desde).arg(espera); }
    static Trabajo Leer(const QString &texto)
    {
        const QStringList p = texto.split(u' ');
        Trabajo t;
        if (p.size() == 4) {
            t.tipo = p[0].at(0).toLatin1();
            t.n = p[1].toInt();
            t.desde = p[2].toInt();
            t.espera = p[3].toLongLong();
        }
        return t;
    }
    std::string Cual(const QString &carpeta) const
    {
        return (carpeta + QStringLiteral(", ") +
                (desde < 0 ? QStringLiteral("whole run")
                           : QStringLiteral("killed %1 µs after %2").arg(espera).arg(Punto(desde))))
            .toStdString();
    }
};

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
            if (Sobrante(nombre) || Anotar::EsRegistro(nombre))
                h.sobrantes << f;
            else
                (qstrcmp(sub, "Exp") == 0 ? h.pagos : h.copias) << f;
        }
    }
    return h;
}

class MuerteExportacion : public PruebaExportacion {
protected:
    // In the forked child: the export of every remittance of the folder, which dies
    // where the run says.
    void ExportarEn(const QString &carpeta, const Trabajo &t, const Matar::Aviso &aviso)
    {
        // The child's own connection: the process that forked it has closed its own.
        Globals::g.gstrRutaBD = carpeta + QStringLiteral("/Lirvane.mcr");
        gConexion().openConnection(Globals::g.gstrRutaBD);
        Globals::g.gstrRutaExportacion = carpeta + QStringLiteral("/Exp/");
        Globals::g.gstrRutaHistorico = carpeta + QStringLiteral("/Hist/");
        mOrdenante = Acme();
        mIdCuenta = gConexion().Escalar(QStringLiteral("SELECT min(IdCuenta) FROM Cuentas_Ordenantes")).toLongLong();
        QList<qint64> ids;
        for (const Coleccion &f :
             gConexion().Consultar(QStringLiteral("SELECT IdRemesa FROM Remesas ORDER BY IdRemesa")))
            ids << f.Valor(0).toLongLong();
        // At the run's point the delay starts; the next point kills at once ('n'). Points
        // are compared by their order, should a value be skipped.
        const auto llegar = [&t, &aviso](int punto) {
            if (t.desde < 0 || punto < t.desde)
                return;
            if (punto > t.desde) {
                aviso.Dar('n');
                ::raise(SIGKILL);
            }
            Matar::Tras(std::chrono::microseconds(t.espera));
        };
        QObject::connect(ventana.progreso, &QProgressBar::valueChanged, [&llegar](int v) { llegar(AlProgreso(v)); });
        CExportImport::FijarObservador([&llegar](const char *paso) {
            if (std::strcmp(paso, "anotado") == 0)
                llegar(kAnotado);
            for (int i = 0; i < 4; ++i)
                if (std::strcmp(paso, kFinales[i]) == 0)
                    llegar(kEscrito + i);
        });
        try {
            llegar(kEmpieza);
            if (!Exportar(ids))
                throw ErrorApp(0, QStringLiteral("the export did not begin"));
        } catch (const ErrorApp &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.descripcion));
            throw;
        }
        llegar(kFin);
    }

    // What the program's next start makes of a run's folder.
    Hallado TrasArrancar(const QString &carpeta)
    {
        cConexion &cn = gConexion();
        cn.openConnection(carpeta + QStringLiteral("/Lirvane.mcr"));
        CExportImport::TerminarInterrumpidas();
        cn.closeConnection();
        return Mirar(carpeta);
    }
    // The payment file ends with its total record and its copy holds the same bytes.
    static void EnteroEIgual(const Hallado &h, const std::string &cual)
    {
        QFile f(h.pagos.value(0));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << cual;
        const QByteArray pago = f.readAll();
        EXPECT_TRUE(pago.size() > 74 && pago.mid(pago.size() - 74, 4) == "0962") << cual;
        QFile c(h.copias.value(0));
        EXPECT_TRUE(c.open(QIODevice::ReadOnly)) << cual;
        EXPECT_TRUE(c.readAll() == pago) << cual << ": the copy differs from the payment file";
    }
    // A finished run, as the user would find it.
    static void Completa(const Hallado &h, const std::string &cual)
    {
        EXPECT_TRUE(h.integra) << cual;
        EXPECT_EQ(h.pagos.size(), 1) << cual;
        EXPECT_EQ(h.copias.size(), 1) << cual;
        EXPECT_EQ(h.sobrantes, QStringList()) << cual;
        EXPECT_EQ(h.historicos, 1) << cual;
        EXPECT_EQ(h.enlaces, kRemesas) << cual;
        EXPECT_EQ(h.fechas, kRemesas) << cual;
        EnteroEIgual(h, cual);
    }

    // In a process of the disabled test: one run in a forked child and its checks; what
    // they found goes out in a line that begins with kInforme.
    void Correr(const Trabajo &t, const QString &carpeta, const QString &base)
    {
        const std::string cual = t.Cual(carpeta);
        if (t.tipo != Trabajo::Siguiente) {
            QDir().mkpath(carpeta + QStringLiteral("/Exp"));
            QDir().mkpath(carpeta + QStringLiteral("/Hist"));
            ASSERT_TRUE(QFile::copy(base, carpeta + QStringLiteral("/Lirvane.mcr"))) << cual;
        }
        gConexion().closeConnection();
        const Matar::Final final =
            Matar::EnHijo([&](const Matar::Aviso &aviso) { ExportarEn(carpeta, t, aviso); });
        if (t.desde < 0) {
            ASSERT_TRUE(final.aTiempo && final.Salio(0)) << cual << ": " << final.estado;
            if (t.tipo == Trabajo::Entera) {
                Completa(Mirar(carpeta), cual);
                if (!HasFailure())
                    QDir(carpeta).removeRecursively();
            }
            return;
        }
        // The child dies of its run's kill, by the next point at the latest.
        ASSERT_TRUE(final.aTiempo && final.Matado()) << cual << ": " << final.estado;
        const Hallado h = Mirar(carpeta);
        EXPECT_TRUE(h.integra) << cual;
        EXPECT_LE(h.pagos.size(), 1) << cual;
        EXPECT_LE(h.copias.size(), 1) << cual;
        const bool publicado = !h.pagos.isEmpty() || !h.copias.isEmpty();
        if (publicado) {
            // A file under its final name: its entry, links and dates are all there.
            EXPECT_EQ(h.historicos, 1) << cual;
            EXPECT_EQ(h.enlaces, kRemesas) << cual;
            EXPECT_EQ(h.fechas, kRemesas) << cual;
        }
        // The entry and the dates come together, or not at all.
        EXPECT_TRUE((h.historicos == 1 && h.fechas == kRemesas) || (h.historicos == 0 && h.fechas == 0)) << cual;
        if (t.tipo == Trabajo::Muerte) {
            // The next start finishes a recorded run: then an entry always has both files.
            const Hallado tras = TrasArrancar(carpeta);
            EXPECT_TRUE(tras.integra) << cual;
            EXPECT_EQ(tras.historicos, h.historicos) << cual;
            EXPECT_EQ(tras.pagos.size(), tras.historicos) << cual;
            EXPECT_EQ(tras.copias.size(), tras.historicos) << cual;
            if (tras.historicos == 1) {
                EXPECT_EQ(tras.sobrantes, QStringList()) << cual;
                EnteroEIgual(tras, cual);
            }
            if (!HasFailure())
                QDir(carpeta).removeRecursively();
        }
        std::printf("%s %d %d %d %d %d\n", kInforme, t.n, int(publicado), int(h.historicos == 1 && h.pagos.isEmpty()),
                    int(!h.sobrantes.isEmpty()), int(final.avisos.contains('n')));
        std::fflush(stdout);
    }

    // A process of the disabled test for the runs, with what it wrote.
    struct Proceso {
        QList<Trabajo> trabajos;
        std::unique_ptr<QProcess> proceso = std::make_unique<QProcess>();
        QByteArray salida;
    };
    void Lanzar(Proceso &p, const QString &base)
    {
        QStringList trabajos;
        for (const Trabajo &t : p.trabajos)
            trabajos << t.Texto();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCarpeta), dir.path());
        env.insert(QString::fromLatin1(kBase), base);
        env.insert(QString::fromLatin1(kTrabajos), trabajos.join(u';'));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.proceso->setProcessEnvironment(env);
        p.proceso->setProcessChannelMode(QProcess::MergedChannels);
        // Should this test be stopped at its time limit, its processes go with it.
        p.proceso->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        p.proceso->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=MuerteExportacion.DISABLED_Procesar"),
                          QStringLiteral("--gtest_also_run_disabled_tests")});
        EXPECT_TRUE(p.proceso->waitForStarted(10000));
    }
    // Runs the processes at once until each has ended; each must pass its checks.
    void Seguir(std::vector<Proceso> &procesos, const QString &base)
    {
        for (Proceso &p : procesos)
            Lanzar(p, base);
        QElapsedTimer limite;
        limite.start();
        for (bool quedan = true; quedan && limite.elapsed() < 150000;) {
            quedan = false;
            for (Proceso &p : procesos) {
                if (p.proceso->state() != QProcess::NotRunning) {
                    p.proceso->waitForFinished(20);
                    quedan = true;
                }
            }
        }
        for (Proceso &p : procesos) {
            if (p.proceso->state() != QProcess::NotRunning) {
                p.proceso->kill();
                p.proceso->waitForFinished(30000);
                ADD_FAILURE() << "the runs did not end in time";
            }
            p.salida += p.proceso->readAll();
            EXPECT_TRUE(p.proceso->exitStatus() == QProcess::NormalExit && p.proceso->exitCode() == 0)
                << p.salida.toStdString();
        }
    }
};

// A process for runs: each of the list, in turn, with its checks.
TEST_F(MuerteExportacion, DISABLED_Procesar)
{
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    const QString base = qEnvironmentVariable(kBase);
    ASSERT_FALSE(carpeta.isEmpty());
    ASSERT_FALSE(base.isEmpty());
    for (const QString &texto : qEnvironmentVariable(kTrabajos).split(u';', Qt::SkipEmptyParts)) {
        const Trabajo t = Trabajo::Leer(texto);
        Correr(t, carpeta + QStringLiteral("/run%1").arg(t.n), base);
        if (HasFailure())
            return;
    }
}

TEST_F(MuerteExportacion, NuncaUnFicheroDePagoSinSuHistorico)
{
    // Four whole runs: what a complete run leaves. Then the kills: half of them in the
    // writing of the orders, a delay after the record or a progress value; half in the
    // steps around it, a delay after the call (names chosen, leftovers cleared, files
    // made and recorded) or after one of the points from the last value on (the files
    // closed, the entry committed, the files named). The delay's scale is drawn too, from
    // none (the kill at the point itself) to some 32 ms, so that kills land anywhere
    // between two points however long this machine takes between them. Last, one killed
    // halfway through its orders and left for the next export.
    const QString base = BaseDeSesentaMil(RutaBD());
    QRandomGenerator azar(20240611);
    std::vector<Proceso> procesos(kProcesos);
    int n = 0, enPasos = 0;
    for (int i = 0; i < kEnteras; ++i)
        procesos[size_t(i % kProcesos)].trabajos << Trabajo{Trabajo::Entera, ++n, -1, 0};
    for (int i = 0; i < kMuertes; ++i) {
        // Each process gets as many kills of each half.
        const bool enLosPasos = (i / kProcesos) % 2;
        Trabajo t{Trabajo::Muerte, ++n, -1, 0};
        if (enLosPasos) {
            // Each of those points in turn, so that each has its share.
            const int p = (enPasos++) % (kFin - AlProgreso(1000) + 1);
            t.desde = p == 0 ? kEmpieza : AlProgreso(1000) + p - 1;
        } else {
            t.desde = kAnotado + int(azar.bounded(AlProgreso(1000) - kAnotado));
        }
        const int escala = int(azar.bounded(enLosPasos ? 16 : 13));
        t.espera = escala == 0 ? 0 : qint64(azar.bounded(quint32(1) << escala));
        procesos[size_t(i % kProcesos)].trabajos << t;
    }
    const Trabajo dejada{Trabajo::Dejada, ++n, AlProgreso(500), 0};
    procesos.back().trabajos << dejada;
    Seguir(procesos, base);

    // What the runs found.
    struct Informe {
        bool publicado = false, sinFichero = false, sobrantes = false, alSiguiente = false;
    };
    std::map<int, Informe> informes;
    for (const Proceso &p : procesos)
        for (const QByteArray &linea : p.salida.split('\n'))
            if (linea.startsWith(kInforme)) {
                const QList<QByteArray> v = linea.mid(int(std::strlen(kInforme))).simplified().split(' ');
                if (v.size() == 5)
                    informes[v[0].toInt()] = {v[1] == "1", v[2] == "1", v[3] == "1", v[4] == "1"};
            }
    int publicados = 0, sinFichero = 0, alSiguiente = 0;
    for (const Proceso &p : procesos)
        for (const Trabajo &t : p.trabajos)
            if (t.desde >= 0) {
                const auto i = informes.find(t.n);
                EXPECT_TRUE(i != informes.end()) << t.Cual(QStringLiteral("run%1").arg(t.n)) << ": no report";
                if (i != informes.end()) {
                    publicados += i->second.publicado;
                    sinFichero += i->second.sinFichero;
                    alSiguiente += i->second.alSiguiente;
                }
            }
    std::printf("%d killed, %d at their next point and the others within their delay; %d with the files named, %d "
                "with the entry before its file until the next start\n",
                kMuertes + 1, alSiguiente, publicados, sinFichero);
    if (HasFailure())
        return;

    // The next export in a folder a killed run left temporary files in clears them.
    ASSERT_TRUE(informes[dejada.n].sobrantes) << "the kill left no temporary files";
    std::vector<Proceso> siguiente(1);
    siguiente[0].trabajos << Trabajo{Trabajo::Siguiente, dejada.n, -1, 0};
    Seguir(siguiente, base);
    const Hallado despues = Mirar(dir.filePath(QStringLiteral("run%1").arg(dejada.n)));
    EXPECT_TRUE(despues.integra);
    EXPECT_EQ(despues.sobrantes, QStringList());
    EXPECT_GE(despues.pagos.size(), 1);
}

} // namespace
