// A file of two million garbage lines ("0123456789", the kind of file a clerk picks by
// mistake) through every importer: users, bank offices, countries, favourites, the bank
// file, the beneficiaries-only file and the sequential import with a small template. Each
// importer runs in a child process of its own (this program run again with the
// importer's name), over a fresh encrypted database, and reports its time and its peak
// resident memory. Each importer has a baseline of its own, measured in this process
// right after it: the same lines read with the program's line reader and, for an
// importer that writes an error file, one of the same size written as the importers
// write theirs; the reference importers write none, and their baseline writes nothing.
// Every importer and its baseline run kRondas times, in the same order of processes each
// round, and each keeps its best time: a busy moment of a shared machine then weighs on
// neither side. Every importer's ratio (its best time over its baseline's) is printed,
// then the worst; the memory is the highest peak of any importer's run.
//
// Every importer must complete its run (the users import: stop at the first record, too
// short), store nothing and keep the import log of its run bounded, and every baseline
// must read every line and write exactly its bytes (or no file); when one does not, the
// reason goes to stderr, no ratio line is printed and the program exits non-zero.
// "--lineas N" runs it over a file of N lines instead.
#include "BenchComun.h"
#include "support/VentanaImportadores.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/LectorLineas.h"
#include "core/TopeIncidencias.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "platform/Cambio.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"
#include "platform/PerfilIni.h"
#include "refimport/CImportacionOrdenantes.h"
#include "seqimport/OpcionesPlantilla.h"
#include "seqimport/TuberiaSecuencialBD.h"
#include "seqimport/cImportSecuencial.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr qint64 kLineas = 2000000;
const char kLinea[] = "0123456789\r\n";

const char *const kImportadores[] = {"users",     "offices",           "countries", "favourites",
                                     "bank file", "beneficiaries-only", "sequential"};
constexpr int kRondas = 5;

// The tables an import could write; none may gain a row from this file.
const char *const kTablas[] = {"OficinasQX", "Paises",     "Beneficiarios", "Cuentas_Beneficiario", "Ordenantes",
                               "Cuentas_Ordenantes", "Remesas", "Ordenes", "Usuarios"};

// An ordering party a line: "01" at 1-2, its id at 3-11. Every line of the garbage file is
// one, refused for its account.
const char kPlantilla[] = "[LINEAS]\r\n"
                          "Ordenante=01,1,2/Cabecera<1>0(0\\\r\n"
                          "[CAMPOS]\r\n"
                          "[Ordenante]\r\n"
                          "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante\r\n";

// Answers every message box with Aceptar and keeps what it said.
class Respuestas : public Dlg::IDialogos {
public:
    QStringList textos;
    Dlg::Respuesta MsgBox(QWidget *, const QString &texto, Dlg::Botones, Dlg::Icono, const QString &) override
    {
        textos << texto;
        return Dlg::Respuesta::Aceptar;
    }
    bool InputBox(QWidget *, const QString &, const QString &, const QString &, QString &) override { return false; }
    QString ElegirFichero(QWidget *, const Dlg::PeticionFichero &) override { return {}; }
};

qint64 Filas(const char *tabla)
{
    return gConexion().Escalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toLongLong();
}

// The peak resident memory of this process so far, in kB.
qint64 PicoMemoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// One importer over the file, in this process: prints "resultado <ms> <kB> <error file
// bytes> <log rows>" and returns 0 when the run completed, stored nothing and kept its log
// bounded; otherwise the reason goes to stderr and the result is 1.
int Hijo(const QString &importador, const QString &datos)
{
    Bench::Entorno entorno;
    const QString carpeta = entorno.Carpeta();
    Respuestas respuestas;
    Dlg::Instalar(&respuestas);
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    if (!QFile::copy(datos, ruta)) {
        std::fprintf(stderr, "%s: could not name the data file\n", qUtf8Printable(importador));
        return 1;
    }
    const QString ini = QDir(carpeta).filePath(QStringLiteral("Lirvane.ini"));
    Bench::EscribirFichero(ini, "[Datos Kesmo]\r\nFicheros Importacion=x\r\n");
    ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI"), ini);
    Globals::g.gstrFicheroCuentasValidas = QDir(carpeta).filePath(QStringLiteral("cuentas.ini"));
    Bench::EscribirFichero(Globals::g.gstrFicheroCuentasValidas, "[Cuentas]\r\nCuenta=123\r\n");
    Globals::g.gstrFicheroFiltroCaracteres = QDir(carpeta).filePath(QStringLiteral("Filtro.txt"));
    Bench::EscribirFichero(Globals::g.gstrFicheroFiltroCaracteres, "FILTRO CARACTERES\r\n164=N\r\n165=N\r\n");
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
    Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
    gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo)"
                                       " VALUES ('ana', 'ana', '0011111111111111', -1)"));
    Globals::g.glngIdUsuario = long(gConexion().UltimoId());
    const QString sec = QDir(carpeta).filePath(QStringLiteral("lote.sec"));
    const QString opc = QDir(carpeta).filePath(QStringLiteral("lote.opc"));
    Bench::EscribirFichero(sec, kPlantilla);
    Bench::EscribirFichero(opc, OpcionesPlantilla::Contenido({" ", "2", "2", "3", "1", "2", "1", "1", "", "5", "4",
                                                             "8", "TR", "-", "+", "TT", "TC", "", "", "ET", "EC", "",
                                                             "", "01", "02"}));

    const bool usuarios = importador == u"users";
    const bool referencia =
        usuarios || importador == u"offices" || importador == u"countries" || importador == u"favourites";
    const bool banco = importador == u"bank file" || importador == u"beneficiaries-only";
    VentanaImportadores ventana(referencia);
    if (referencia && !Tools::blnCargarFiltroCaracteres(&ventana)) {
        std::fprintf(stderr, "%s: the character filter did not load\n", qUtf8Printable(importador));
        return 1;
    }
    qint64 antes[std::size(kTablas)];
    for (size_t i = 0; i < std::size(kTablas); ++i)
        antes[i] = Filas(kTablas[i]);

    QString motivo;
    double ms = 0;
    try {
        ms = Bench::Medir([&] {
            if (usuarios) {
                CImportacionOrdenantes(&ventana).Importacion(ruta);
            } else if (importador == u"offices") {
                CImportacionOrdenantes(&ventana).Importacion_OficinasQX(ruta);
            } else if (importador == u"countries") {
                CImportacionOrdenantes(&ventana).Importacion_Paises(ruta);
            } else if (importador == u"favourites") {
                CImportacionOrdenantes(&ventana).Importacion_Favoritos(ruta);
            } else if (importador == u"bank file") {
                CExportImport motor(&ventana);
                motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false);
            } else if (importador == u"beneficiaries-only") {
                CExportImport motor(&ventana);
                motor.Importacion_Benef(ruta, &ventana);
            } else {
                TuberiaSecuencialBD tuberia;
                cImportSecuencial motor(&ventana, tuberia);
                motor.ImportacionSecuencial(sec, ruta, opc);
                if (motor.ComoTermino() != cImportSecuencial::Fin::Completa)
                    motivo = QStringLiteral("the run did not read the file to its end");
            }
        });
    } catch (const std::exception &e) {
        motivo = QStringLiteral("the run failed: ") + QString::fromLocal8Bit(e.what());
    }
    const QString texto = ventana.Incidencias();
    if (motivo.isEmpty() && texto.contains(QStringLiteral("El fichero elegido no existe")))
        motivo = QStringLiteral("the file was not found");
    for (const QString &t : std::as_const(respuestas.textos))
        if (motivo.isEmpty() && (t.contains(QStringLiteral("Error al abrir los ficheros")) ||
                                 t.contains(QStringLiteral("No se ha podido escribir"))))
            motivo = t;
    if (motivo.isEmpty() && banco && !texto.contains(QStringLiteral("IMPORTACIÓN FINALIZADA")))
        motivo = QStringLiteral("the run did not end");
    // The users import stops at its first short record, here the first: a run that said
    // anything else stopped before the records or went past it.
    if (motivo.isEmpty() && usuarios &&
        texto != QStringLiteral("Error en la línea1 : Error en la importación. Se ha detectado un registro "
                                "corrupto..Ordenante y usuario no importado."))
        motivo = QStringLiteral("the run did not stop at the first record: ") + texto.left(200);
    // Any other reference import that read to the end stores the file's CRC-32.
    const QString clave = importador == u"offices"     ? QStringLiteral("CRC OficinasQX")
                          : importador == u"countries" ? QStringLiteral("CRC Paises")
                                                       : QStringLiteral("CRC Favoritos");
    if (motivo.isEmpty() && referencia && !usuarios &&
        PerfilIni::Leer(ini, QStringLiteral("Datos Kesmo"), clave).isEmpty())
        motivo = QStringLiteral("the run stopped before its end (no CRC written)");
    for (size_t i = 0; i < std::size(kTablas); ++i)
        if (motivo.isEmpty() && Filas(kTablas[i]) != antes[i])
            motivo = QStringLiteral("it stored rows in %1").arg(QLatin1String(kTablas[i]));
    const qint64 log = Filas("LogImportaciones");
    if (motivo.isEmpty() && log > TopeIncidencias::kFilasLog + 1)
        motivo = QStringLiteral("it wrote %1 rows of the import log").arg(log);
    const QFileInfo err(QDir(carpeta).filePath(QStringLiteral("lote.err")));
    if (motivo.isEmpty() && !referencia && !err.isFile())
        motivo = QStringLiteral("it wrote no error file");
    if (!motivo.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(importador), qUtf8Printable(motivo));
        return 1;
    }
    std::printf("resultado %.1f %lld %lld %lld\n", ms, static_cast<long long>(PicoMemoria()),
                static_cast<long long>(err.isFile() ? err.size() : 0), static_cast<long long>(log));
    std::fflush(stdout);
    return 0;
}

struct Resultado {
    double ms = 0;
    qint64 kb = 0;
    qint64 errores = 0;
    qint64 log = 0;
};

// The importer in a child process of its own; false, with the reason on stderr, when it
// did not complete.
bool EnHijo(const QString &programa, const QString &importador, const QString &datos, Resultado &r)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa, {QStringLiteral("--importador"), importador, datos});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: the child process did not complete (exit %d, %s)\n", qUtf8Printable(importador),
                     p.exitCode(), p.exitStatus() == QProcess::NormalExit ? "ended" : "crashed");
        return false;
    }
    const QList<QByteArray> campos = p.readAllStandardOutput().trimmed().split('\n').constLast().split(' ');
    if (campos.size() != 5 || campos[0] != "resultado") {
        std::fprintf(stderr, "%s: no result from the child process\n", qUtf8Printable(importador));
        return false;
    }
    r = {campos[1].toDouble(), campos[2].toLongLong(), campos[3].toLongLong(), campos[4].toLongLong()};
    return true;
}

// What a baseline did: the lines it read and the first error of its writes (0: none).
struct Base {
    qint64 lineas = 0;
    int error = 0;
};

// An importer's baseline: the lines read with the program's reader and, for bytes above
// zero, an error file of that many bytes at destino, written as the importers write
// theirs: in blocks through a temporary file renamed into place, the same share of it for
// each of the file's lineas lines.
Base Baseline(const QString &datos, qint64 lineas, const QString &destino, qint64 bytes)
{
    Base b;
    LectorLineas lector(datos);
    Cambio t;
    if (bytes > 0)
        b.error = t.Anadir(destino, Cambio::Regla::Reemplazar, Ficheros::Para::Personas);
    const qint64 porLinea = lineas > 0 ? (bytes + lineas - 1) / lineas : 0;
    const QByteArray relleno = QByteArray(qMax<qint64>(0, porLinea - 2), 'x') + "\r\n";
    QByteArray linea;
    QByteArray bloque;
    qint64 escritos = 0;
    while (lector.Siguiente(linea)) {
        ++b.lineas;
        const qint64 n = qMin<qint64>(porLinea, bytes - escritos);
        if (n <= 0)
            continue;
        bloque += QByteArrayView(relleno).last(n);
        escritos += n;
        if (bloque.size() >= 1 << 16) {
            if (b.error == 0)
                b.error = t.Escribir(0, bloque);
            bloque.resize(0);
        }
    }
    if (bytes > 0) {
        if (b.error == 0)
            b.error = t.Escribir(0, bloque);
        if (b.error == 0)
            b.error = t.Dar(0);
        t.Terminar();
    }
    return b;
}

// Whether the baseline did its whole work: read every line, and wrote exactly its bytes
// at destino, or no file there when it had none to write. Otherwise the reason goes to
// stderr.
bool Entera(const char *importador, const Base &b, qint64 lineas, const QString &destino, qint64 bytes)
{
    const QFileInfo f(destino);
    QString motivo;
    if (b.lineas != lineas)
        motivo = QStringLiteral("it read %1 lines of %2").arg(b.lineas).arg(lineas);
    else if (b.error != 0)
        motivo = QStringLiteral("its error file was not written: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(b.error)));
    else if (bytes > 0 && !f.isFile())
        motivo = QStringLiteral("it wrote no error file");
    else if (bytes > 0 && f.size() != bytes)
        motivo = QStringLiteral("it wrote %1 bytes of %2").arg(f.size()).arg(bytes);
    else if (bytes == 0 && f.exists())
        motivo = QStringLiteral("it wrote an error file it should not have");
    if (motivo.isEmpty())
        return true;
    std::fprintf(stderr, "%s baseline: %s\n", importador, qUtf8Printable(motivo));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--importador") == 0)
        return Hijo(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    qint64 lineas = kLineas;
    if (argc == 3 && std::strcmp(argv[1], "--lineas") == 0)
        lineas = QByteArray(argv[2]).toLongLong();

    QTemporaryDir dir;
    const QString datos = dir.filePath(QStringLiteral("basura.txt"));
    {
        QFile f(datos);
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "could not write the data file\n");
            return 1;
        }
        const QByteArray bloque = QByteArray(kLinea).repeated(10000);
        for (qint64 i = 0; i < lineas; i += 10000)
            f.write(i + 10000 <= lineas ? bloque : QByteArray(kLinea).repeated(lineas - i));
    }

    // Each importer's best times and its highest peak, over the rounds.
    struct Mejor {
        double ms = std::numeric_limits<double>::max();
        double base = std::numeric_limits<double>::max();
        qint64 kb = 0;
        qint64 errores = 0;
        qint64 log = 0;
    };
    Mejor mejores[std::size(kImportadores)];
    const QString destino = dir.filePath(QStringLiteral("base.err"));
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        for (size_t i = 0; i < std::size(kImportadores); ++i) {
            const char *importador = kImportadores[i];
            Resultado r;
            if (!EnHijo(QCoreApplication::applicationFilePath(), QString::fromLatin1(importador), datos, r))
                return 1;
            QFile::remove(destino);
            Base b;
            const double base = Bench::Medir([&] { b = Baseline(datos, lineas, destino, r.errores); });
            if (!Entera(importador, b, lineas, destino, r.errores))
                return 1;
            Mejor &m = mejores[i];
            m.ms = std::min(m.ms, r.ms);
            m.base = std::min(m.base, base);
            m.kb = std::max(m.kb, r.kb);
            m.errores = r.errores;
            m.log = r.log;
        }
    }

    double peor = 0;
    size_t elPeor = 0;
    qint64 memoria = 0;
    for (size_t i = 0; i < std::size(kImportadores); ++i) {
        const Mejor &m = mejores[i];
        const double ratio = m.base > 0 ? m.ms / m.base : 0;
        std::printf("  %s: ratio %.2f (%.0f ms over its baseline %.0f ms, best of %d), %lld MB, error file %lld"
                    " bytes, %lld log rows\n",
                    kImportadores[i], ratio, m.ms, m.base, kRondas, static_cast<long long>((m.kb + 1023) / 1024),
                    static_cast<long long>(m.errores), static_cast<long long>(m.log));
        if (ratio > peor) {
            peor = ratio;
            elPeor = i;
        }
        memoria = std::max(memoria, m.kb);
    }
    std::printf("bench many-lines: ratio %.2f (worst importer %s %.0f ms over its baseline %.0f ms, best of %d;"
                " peak memory %lld MB)\n",
                peor, kImportadores[elPeor], mejores[elPeor].ms, mejores[elPeor].base, kRondas,
                static_cast<long long>((memoria + 1023) / 1024));
    std::fflush(stdout);
    return 0;
}
