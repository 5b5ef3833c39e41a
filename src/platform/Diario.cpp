#include "platform/Diario.h"

#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Diario {
namespace {

const QByteArray kCabecera = "LIRVANE DIARIO 1";
const QByteArray kFin = "FIN";
const QString kExtension = QStringLiteral(".diario");
// A record is a few lines; anything larger is no record of ours.
constexpr qint64 kMaximo = 1 << 20;

QString gComun;

QByteArray Codificado(const QString &texto) { return texto.toUtf8().toPercentEncoding(); }
QString Descodificado(const QByteArray &b) { return QString::fromUtf8(QByteArray::fromPercentEncoding(b)); }

QByteArray Contenido(const QList<Nombre> &nombres, const QMap<QString, QString> &datos)
{
    QByteArray b = kCabecera + '\n';
    for (auto it = datos.cbegin(); it != datos.cend(); ++it)
        b += "D " + Codificado(it.key()) + ' ' + Codificado(it.value()) + '\n';
    for (const Nombre &n : nombres)
        b += "N " + QByteArray(n.reemplazar ? "1" : "0") + ' ' +
             Codificado(QFileInfo(n.temporal).absoluteFilePath()) + ' ' +
             Codificado(QFileInfo(n.destino).absoluteFilePath()) + '\n';
    return b + kFin + '\n';
}

// Reads the record at ruta from its open descriptor; false when it is not one whole.
bool Leer(int fd, const QString &ruta, Registro &r)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaximo)
        return false;
    QByteArray datos(qsizetype(st.st_size), '\0');
    qsizetype leidos = 0;
    while (leidos < datos.size()) {
        const ssize_t n = ::read(fd, datos.data() + leidos, size_t(datos.size() - leidos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        leidos += n;
    }
    const QList<QByteArray> lineas = datos.split('\n');
    // The header, the lines and "FIN", then the empty text after the last line end.
    if (lineas.size() < 3 || lineas.first() != kCabecera || lineas.at(lineas.size() - 2) != kFin ||
        !lineas.last().isEmpty())
        return false;
    r = Registro{ruta, {}, {}};
    for (qsizetype i = 1; i < lineas.size() - 2; ++i) {
        const QList<QByteArray> partes = lineas.at(i).split(' ');
        if (partes.size() == 3 && partes.at(0) == "D") {
            r.datos.insert(Descodificado(partes.at(1)), Descodificado(partes.at(2)));
        } else if (partes.size() == 4 && partes.at(0) == "N" && (partes.at(1) == "0" || partes.at(1) == "1")) {
            r.nombres.append({Descodificado(partes.at(2)), Descodificado(partes.at(3)), partes.at(1) == "1"});
        } else {
            return false;
        }
    }
    return true;
}

// A record in a folder others may write to moves only temporary files of the program's
// pattern, and only within that folder: it can do nothing there that its writer could
// not have done himself. The common folder is the program's own.
bool Aceptable(const Registro &r, const QString &carpeta)
{
    const bool comun = !gComun.isEmpty() && QDir(carpeta) == QDir(gComun);
    for (const Nombre &n : r.nombres) {
        const QFileInfo t(n.temporal), d(n.destino);
        if (!t.isAbsolute() || !d.isAbsolute() || !Ficheros::EsTemporalPropio(t.fileName()) ||
            t.absolutePath() != d.absolutePath())
            return false;
        if (!comun && QDir(t.absolutePath()) != QDir(carpeta))
            return false;
    }
    return true;
}

QStringList Nombres(const QDir &dir)
{
    QStringList r;
    for (const QString &n : dir.entryList({QStringLiteral(".~lirvane-*") + kExtension},
                                          QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name))
        if (EsDiario(n))
            r << dir.absoluteFilePath(n);
    return r;
}

// Every record in the folder; vivos too (those a running writer holds) when asked.
QList<Registro> Registros(const QString &carpeta, bool vivos)
{
    QList<Registro> r;
    const QDir dir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta);
    for (const QString &ruta : Nombres(dir)) {
        const QByteArray nativa = QFile::encodeName(ruta);
        const int fd = ::open(nativa.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A lock refused by a holder is a writer at work; a file system without locks
        // cannot tell, and a record there is taken as left by a stop.
        const bool vivo = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        Registro reg;
        if ((vivos || !vivo) && Leer(fd, ruta, reg) && Aceptable(reg, dir.absolutePath()))
            r.append(reg);
        ::close(fd);
    }
    return r;
}

} // namespace

bool EsDiario(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.diario$"));
    return patron.match(nombre).hasMatch();
}

Anotacion::~Anotacion() { Borrar(); }

int Anotacion::Escribir(const QString &carpeta, const QList<Nombre> &nombres, const QMap<QString, QString> &datos)
{
    Borrar();
    const QByteArray contenido = Contenido(nombres, datos);
    for (;;) {
        Ficheros::Temporal t;
        int e = t.Crear(carpeta, Ficheros::Para::Programa);
        if (e == 0)
            e = t.Escribir(contenido);
        if (e == 0)
            e = t.Cerrar();
        if (e != 0)
            return e;
        // The record takes the temporary file's letters; its lock stays with the writer.
        const QFileInfo info(t.Ruta());
        const QString ruta = info.absoluteDir().absoluteFilePath(info.completeBaseName() + kExtension);
        const int cerrojo = t.CederCerrojo();
        e = t.Enlazar(ruta);
        if (e == EEXIST && !t.Ruta().isEmpty()) {
            ::close(cerrojo);
            continue; // that name is taken: other letters
        }
        if (e != 0) {
            // A record whose name might not outlive a power loss protects nothing.
            if (t.Ruta().isEmpty())
                ::unlink(QFile::encodeName(ruta).constData());
            ::close(cerrojo);
            return e;
        }
        mRuta = ruta;
        mCerrojo = cerrojo;
        return 0;
    }
}

void Anotacion::Borrar()
{
    if (!mRuta.isEmpty())
        ::unlink(QFile::encodeName(mRuta).constData());
    mRuta.clear();
    if (mCerrojo >= 0)
        ::close(mCerrojo);
    mCerrojo = -1;
}

QList<Registro> Pendientes(const QString &carpeta) { return Registros(carpeta, false); }

int Terminar(const Registro &r)
{
    QStringList carpetas;
    for (const Nombre &n : r.nombres) {
        struct stat st {};
        if (::lstat(QFile::encodeName(n.temporal).constData(), &st) != 0)
            continue; // named before the stop
        if (const int e = Ficheros::Nombrar(n.temporal, n.destino, n.reemplazar))
            return e;
        const QString carpeta = QFileInfo(n.destino).absolutePath();
        if (!carpetas.contains(carpeta))
            carpetas << carpeta;
    }
    for (const QString &c : std::as_const(carpetas))
        if (const int e = Ficheros::VolcarCarpeta(c))
            return e;
    ::unlink(QFile::encodeName(r.ruta).constData());
    return 0;
}

void Deshacer(const Registro &r)
{
    for (const Nombre &n : r.nombres)
        ::unlink(QFile::encodeName(n.temporal).constData());
    ::unlink(QFile::encodeName(r.ruta).constData());
}

QSet<QString> Anotados(const QString &carpeta)
{
    QSet<QString> r;
    const auto anadir = [&r](const QList<Registro> &registros) {
        for (const Registro &reg : registros)
            for (const Nombre &n : reg.nombres)
                r.insert(n.temporal);
    };
    anadir(Registros(carpeta, true));
    if (!gComun.isEmpty() && QDir(gComun) != QDir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta))
        anadir(Registros(gComun, true));
    return r;
}

void FijarCarpetaComun(const QString &carpeta)
{
    gComun = carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath();
}

} // namespace Diario
