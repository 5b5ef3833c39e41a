#include "platform/Diario.h"

#include "platform/Escritor.h"
#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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
const QString kTipo = QStringLiteral("tipo");
const QString kMarca = QStringLiteral("marca");
// Keys of the program's own in a record's data, apart from its writer's.
const QString kClave = QStringLiteral("diario.marcas");
const QString kComun = QStringLiteral("diario.comun");
// A record is a few lines; anything larger is no record of ours.
constexpr qint64 kMaximo = 1 << 20;

QString gComun;

// The records and marks that live writers of this process hold.
QSet<QString> &Retenidos()
{
    static QSet<QString> r;
    return r;
}

QByteArray Codificado(const QString &texto) { return texto.toUtf8().toPercentEncoding(); }
QString Descodificado(const QByteArray &b) { return QString::fromUtf8(QByteArray::fromPercentEncoding(b)); }

QString CarpetaCanonica(const QString &carpeta)
{
    const QString absoluta = QDir::cleanPath(QDir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta).absolutePath());
    const QString c = QDir(absoluta).canonicalPath();
    return c.isEmpty() ? absoluta : c;
}

QByteArray Contenido(const QList<Nombre> &nombres, const QMap<QString, QString> &datos, const QStringList &marcas,
                     bool conCerrojo)
{
    QByteArray b = kCabecera + '\n';
    b += "A " + QByteArray(conCerrojo ? "1" : "0") + ' ' + Escritor::Texto(Escritor::Propio()) + '\n';
    for (auto it = datos.cbegin(); it != datos.cend(); ++it)
        b += "D " + Codificado(it.key()) + ' ' + Codificado(it.value()) + '\n';
    for (const Nombre &n : nombres)
        b += "N " + QByteArray(n.reemplazar ? "1" : "0") + ' ' + Codificado(n.temporal) + ' ' +
             Codificado(n.destino) + '\n';
    for (const QString &m : marcas)
        b += "M " + Codificado(m) + '\n';
    return b + kFin + '\n';
}

struct Leido {
    Registro r;
    std::optional<Escritor::Autor> autor;
    bool conCerrojo = false;
};

// Reads the record at ruta from its open descriptor; false when it is not one whole.
bool Leer(int fd, const QString &ruta, Leido &l)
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
    l = Leido{};
    l.r.ruta = ruta;
    for (qsizetype i = 1; i < lineas.size() - 2; ++i) {
        const QByteArray &linea = lineas.at(i);
        const QList<QByteArray> partes = linea.split(' ');
        if (partes.size() == 3 && partes.at(0) == "D") {
            l.r.datos.insert(Descodificado(partes.at(1)), Descodificado(partes.at(2)));
        } else if (partes.size() == 4 && partes.at(0) == "N" && (partes.at(1) == "0" || partes.at(1) == "1")) {
            l.r.nombres.append({Descodificado(partes.at(2)), Descodificado(partes.at(3)), partes.at(1) == "1"});
        } else if (partes.size() == 2 && partes.at(0) == "M") {
            l.r.marcas.append(Descodificado(partes.at(1)));
        } else if (partes.size() > 2 && partes.at(0) == "A" && (partes.at(1) == "0" || partes.at(1) == "1") &&
                   !l.autor) {
            l.autor = Escritor::Leer(linea.mid(4));
            if (!l.autor)
                return false;
            l.conCerrojo = partes.at(1) == "1";
        } else {
            return false;
        }
    }
    return true;
}

// A folder as written in a record: absolute, clean, and with no link on its way, so that
// the kernel finds there what the text says.
bool CarpetaReal(const QString &carpeta)
{
    return QDir::isAbsolutePath(carpeta) && QDir::cleanPath(carpeta) == carpeta &&
           QDir(carpeta).canonicalPath() == carpeta;
}

// A record moves only temporary files of the program's pattern to another name in the
// same folder, judged as the kernel resolves the names; outside the common folder (the
// program's own), only within the record's own folder: it can do nothing there that its
// writer could not have done himself.
bool Aceptable(const Registro &r, const QString &carpeta, bool comun)
{
    for (const Nombre &n : r.nombres) {
        const QFileInfo t(n.temporal), d(n.destino);
        const QString nombre = d.fileName();
        if (!t.isAbsolute() || !d.isAbsolute() || !Ficheros::EsTemporalPropio(t.fileName()) || t.path() != d.path() ||
            nombre.isEmpty() || nombre == u'.' || nombre == QLatin1String("..") || !CarpetaReal(t.path()))
            return false;
        if (!comun && t.path() != carpeta)
            return false;
    }
    for (const QString &m : r.marcas) {
        const QFileInfo i(m);
        if (!comun || !i.isAbsolute() || !EsDiario(i.fileName()) || !CarpetaReal(i.path()))
            return false;
    }
    return true;
}

// Whether the writer of a record read from fd may still be at work.
bool Vivo(int fd, const Leido &l)
{
    if (Retenidos().contains(l.r.ruta))
        return true;
    const Escritor::Cerrojo c = Escritor::Probar(fd);
    if (c == Escritor::Cerrojo::Tomado)
        return true;
    // A record of an earlier version: its lock was all that told.
    if (!l.autor)
        return false;
    // This process holds none of it: a run of its own gave it up to a later start.
    if (*l.autor == Escritor::Propio())
        return false;
    if (c == Escritor::Cerrojo::Libre && l.conCerrojo)
        return false;
    return Escritor::PuedeVivir(*l.autor);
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

// Writes one record under a name of its pattern in carpeta, synced before its name and
// its folder after; the lock that holds it (-1 where none) stays with the caller.
int EscribirUno(const QString &carpeta, const QList<Nombre> &nombres, const QMap<QString, QString> &datos,
                const QStringList &marcas, Ficheros::Para para, QString &ruta, int &cerrojo)
{
    for (;;) {
        Ficheros::Temporal t;
        int e = t.Crear(carpeta, para);
        if (e == 0)
            e = t.Escribir(Contenido(nombres, datos, marcas, t.ConCerrojo()));
        if (e == 0)
            e = t.Cerrar();
        if (e != 0)
            return e;
        // The record takes the temporary file's letters; its lock stays with the writer.
        const QFileInfo info(t.Ruta());
        const QString destino = info.absoluteDir().absoluteFilePath(info.completeBaseName() + kExtension);
        const int c = t.CederCerrojo();
        e = t.Enlazar(destino);
        if (e == EEXIST && !t.Ruta().isEmpty()) {
            if (c >= 0)
                ::close(c);
            continue; // that name is taken: other letters
        }
        if (e != 0) {
            // A record whose name might not outlive a power loss protects nothing.
            if (t.Ruta().isEmpty())
                ::unlink(QFile::encodeName(destino).constData());
            if (c >= 0)
                ::close(c);
            return e;
        }
        ruta = destino;
        cerrojo = c;
        return 0;
    }
}

} // namespace

bool EsDiario(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.diario$"));
    return patron.match(nombre).hasMatch();
}

QString Canonica(const QString &ruta)
{
    const QFileInfo i(ruta);
    return CarpetaCanonica(i.absolutePath()) + u'/' + i.fileName();
}

Anotacion::~Anotacion() { Borrar(); }

int Anotacion::Escribir(const QString &carpeta, const QList<Nombre> &nombres, const QMap<QString, QString> &datos,
                        Ficheros::Para para)
{
    Borrar();
    const QString propia = CarpetaCanonica(carpeta);
    QList<Nombre> reales;
    QStringList otras; // the other folders, in the order of the names
    for (const Nombre &n : nombres) {
        const QString t = Canonica(n.temporal);
        const QString c = QFileInfo(t).path();
        reales.append({t, c + u'/' + QFileInfo(n.destino).fileName(), n.reemplazar});
        if (c != propia && !otras.contains(c))
            otras << c;
    }
    // The marks first: a stop between them and the record leaves marks of a run that was
    // never recorded, which the next clean-up by their writer drops.
    QMap<QString, QString> datosMarca{{kTipo, kMarca}, {kComun, propia}};
    QMap<QString, QString> propios = datos;
    if (!otras.isEmpty()) {
        const QString clave = QString::number(QRandomGenerator::system()->generate64(), 16);
        datosMarca.insert(kClave, clave);
        propios.insert(kClave, clave);
    }
    for (const QString &c : std::as_const(otras)) {
        QList<Nombre> suyos;
        for (const Nombre &n : std::as_const(reales))
            if (QFileInfo(n.temporal).path() == c)
                suyos.append(n);
        QString ruta;
        int cerrojo = -1;
        if (const int e = EscribirUno(c, suyos, datosMarca, {}, Ficheros::Para::Personas, ruta, cerrojo)) {
            Borrar();
            return e;
        }
        mMarcas << ruta;
        mCerrojos << cerrojo;
        Retenidos().insert(ruta);
    }
    int cerrojo = -1;
    if (const int e = EscribirUno(propia, reales, propios, mMarcas, para, mRuta, cerrojo)) {
        mRuta.clear();
        Borrar();
        return e;
    }
    mCerrojos << cerrojo;
    Retenidos().insert(mRuta);
    return 0;
}

void Anotacion::Borrar()
{
    // The record first: marks without it are dropped by the next clean-up.
    if (!mRuta.isEmpty())
        ::unlink(QFile::encodeName(mRuta).constData());
    for (const QString &m : std::as_const(mMarcas))
        ::unlink(QFile::encodeName(m).constData());
    Soltar();
}

void Anotacion::Conservar() { Soltar(); }

void Anotacion::Soltar()
{
    Retenidos().remove(mRuta);
    for (const QString &m : std::as_const(mMarcas))
        Retenidos().remove(m);
    for (const int c : std::as_const(mCerrojos))
        if (c >= 0)
            ::close(c);
    mCerrojos.clear();
    mMarcas.clear();
    mRuta.clear();
}

QList<Registro> Registros(const QString &carpeta, bool *legibles)
{
    QList<Registro> r;
    const QString propia = CarpetaCanonica(carpeta);
    const bool comun = !gComun.isEmpty() && propia == CarpetaCanonica(gComun);
    for (const QString &ruta : Nombres(QDir(propia))) {
        const QByteArray nativa = QFile::encodeName(ruta);
        const int fd = ::open(nativa.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT && legibles)
                *legibles = false;
            continue;
        }
        Leido l;
        if (Leer(fd, ruta, l) && Aceptable(l.r, propia, comun)) {
            l.r.vivo = Vivo(fd, l);
            r.append(l.r);
        }
        ::close(fd);
    }
    return r;
}

QList<Registro> Pendientes(const QString &carpeta)
{
    QList<Registro> r;
    for (const Registro &reg : Registros(carpeta))
        if (!reg.vivo)
            r.append(reg);
    return r;
}

int Terminar(const Registro &r)
{
    QStringList carpetas;
    for (const Nombre &n : r.nombres) {
        struct stat st {};
        if (::lstat(QFile::encodeName(n.temporal).constData(), &st) != 0) {
            if (errno == ENOENT)
                continue; // named before the stop
            return errno;
        }
        // A link or a folder under a temporary name is no file of the program's.
        if (!S_ISREG(st.st_mode))
            return EINVAL;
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
    for (const QString &m : r.marcas)
        ::unlink(QFile::encodeName(m).constData());
    return 0;
}

void Deshacer(const Registro &r)
{
    for (const Nombre &n : r.nombres) {
        struct stat st {};
        const QByteArray t = QFile::encodeName(n.temporal);
        if (::lstat(t.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(t.constData());
    }
    ::unlink(QFile::encodeName(r.ruta).constData());
    for (const QString &m : r.marcas)
        ::unlink(QFile::encodeName(m).constData());
}

namespace {

// A mark whose writer is gone and whose record, in a folder this account can read, is
// gone too: the run was never recorded, or its record was finished or dropped.
bool MarcaHuerfana(const Registro &marca)
{
    if (marca.vivo || marca.datos.value(kTipo) != kMarca)
        return false;
    const QString comun = marca.datos.value(kComun);
    const QFileInfo info(comun);
    if (comun.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    bool legibles = true;
    const QList<Registro> registros = Registros(comun, &legibles);
    if (!legibles)
        return false;
    const QString clave = marca.datos.value(kClave);
    for (const Registro &r : registros)
        if (r.datos.value(kTipo) != kMarca && r.datos.value(kClave) == clave)
            return false;
    return true;
}

} // namespace

bool Anotados(const QString &carpeta, QSet<QString> &r)
{
    bool legibles = true;
    for (const Registro &reg : Registros(carpeta, &legibles)) {
        if (MarcaHuerfana(reg)) {
            Deshacer(reg);
            continue;
        }
        for (const Nombre &n : reg.nombres)
            r.insert(n.temporal);
    }
    const QString propia = CarpetaCanonica(carpeta);
    if (!gComun.isEmpty() && CarpetaCanonica(gComun) != propia)
        for (const Registro &reg : Registros(gComun))
            for (const Nombre &n : reg.nombres)
                r.insert(n.temporal);
    return legibles;
}

QSet<QString> Anotados(const QString &carpeta)
{
    QSet<QString> r;
    Anotados(carpeta, r);
    return r;
}

QSet<QString> Reservados(const QString &carpeta)
{
    QSet<QString> r;
    const QString propia = CarpetaCanonica(carpeta);
    const auto anadir = [&](const QList<Registro> &registros) {
        for (const Registro &reg : registros)
            for (const Nombre &n : reg.nombres)
                if (QFileInfo(n.destino).path() == propia)
                    r.insert(n.destino);
    };
    anadir(Registros(propia));
    if (!gComun.isEmpty() && CarpetaCanonica(gComun) != propia)
        anadir(Registros(gComun));
    return r;
}

void FijarCarpetaComun(const QString &carpeta)
{
    gComun = carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath();
}

} // namespace Diario
