#include "platform/Diario.h"

#include "platform/Dialogos.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <pwd.h>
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

// The records and marks that live writers of this process hold, as written: never opened
// by the process itself (see Escritor::Retener).
QMap<QString, Registro> &Retenidos()
{
    static QMap<QString, Registro> r;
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

// A name of the record's own folder is written as its name within that folder: the same
// folder reached at another mount point, link or after a rename reads it alike.
QString EnCarpeta(const QString &ruta, const QString &propia)
{
    const QFileInfo i(ruta);
    return i.path() == propia ? i.fileName() : ruta;
}

QByteArray Contenido(const QString &propia, const QList<Nombre> &nombres, const QMap<QString, QString> &datos,
                     const QStringList &marcas)
{
    QByteArray b = kCabecera + '\n';
    b += "E " + Escritor::Texto(Escritor::Propio()) + '\n';
    for (auto it = datos.cbegin(); it != datos.cend(); ++it)
        b += "D " + Codificado(it.key()) + ' ' + Codificado(it.value()) + '\n';
    // "N", whether it replaces ("s" after it: the next free name when taken), the two
    // names, and the one file it may replace when it says which.
    for (const Nombre &n : nombres)
        b += "N " + QByteArray(n.reemplazar ? "1" : "0") + QByteArray(n.siguiente ? "s" : "") + ' ' +
             Codificado(EnCarpeta(n.temporal, propia)) + ' ' + Codificado(EnCarpeta(n.destino, propia)) +
             (n.reemplaza.isEmpty() ? QByteArray() : ' ' + Codificado(n.reemplaza)) + '\n';
    for (const QString &m : marcas)
        b += "M " + Codificado(m) + '\n';
    return b + kFin + '\n';
}

struct Leido {
    Registro r;
    std::optional<Escritor::Autor> autor;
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
    const QString carpeta = QFileInfo(ruta).path();
    const auto enCarpeta = [&](const QByteArray &b) {
        const QString n = Descodificado(b);
        return n.contains(u'/') ? n : carpeta + u'/' + n;
    };
    for (qsizetype i = 1; i < lineas.size() - 2; ++i) {
        const QByteArray &linea = lineas.at(i);
        const QList<QByteArray> partes = linea.split(' ');
        if (partes.size() == 3 && partes.at(0) == "D") {
            l.r.datos.insert(Descodificado(partes.at(1)), Descodificado(partes.at(2)));
        } else if ((partes.size() == 4 || partes.size() == 5) && partes.at(0) == "N" &&
                   QByteArrayList{"0", "1", "0s", "1s"}.contains(partes.at(1))) {
            l.r.nombres.append({enCarpeta(partes.at(2)), enCarpeta(partes.at(3)),
                                partes.at(1).startsWith('1'),
                                partes.size() == 5 ? Descodificado(partes.at(4)) : QString(),
                                partes.at(1).endsWith('s')});
        } else if (partes.size() == 2 && partes.at(0) == "M") {
            l.r.marcas.append(Descodificado(partes.at(1)));
        } else if (partes.size() > 1 && partes.at(0) == "E" && !l.autor) {
            l.autor = Escritor::Leer(linea.mid(2));
            if (!l.autor)
                return false;
        } else if (partes.size() > 2 && partes.at(0) == "A" && (partes.at(1) == "0" || partes.at(1) == "1") &&
                   !l.autor) {
            // Earlier records said before the writer whether it held a lock; nothing reads
            // that any more.
            l.autor = Escritor::Leer(linea.mid(4));
            if (!l.autor)
                return false;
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

QStringList Nombres(const QDir &dir)
{
    QStringList r;
    for (const QString &n : dir.entryList({QStringLiteral(".~lirvane-*") + kExtension},
                                          QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name))
        if (EsDiario(n))
            r << dir.absoluteFilePath(n);
    return r;
}

// The claim of a record: its file takes another name of the pattern in its folder, one
// rename that only one process can make, as the file is gone for every later one. 0 with
// ruta naming it anew, or the system's error number (ENOENT: another claimed it first).
int Trasladar(QString &ruta)
{
    static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QDir carpeta = QFileInfo(ruta).dir();
    QString nueva;
    do {
        QString n = QStringLiteral(".~lirvane-");
        for (int i = 0; i < 6; ++i)
            n += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(62)]);
        nueva = carpeta.absoluteFilePath(n + kExtension);
    } while (QFileInfo::exists(nueva));
    if (std::rename(QFile::encodeName(ruta).constData(), QFile::encodeName(nueva).constData()) != 0)
        return errno;
    ruta = nueva;
    return 0;
}

// Writes one record under a name of its pattern in carpeta, synced before its name and
// its folder after; the lock that holds it (-1 where none) stays with the caller.
int EscribirUno(const QString &carpeta, const QList<Nombre> &nombres, const QMap<QString, QString> &datos,
                const QStringList &marcas, QString &ruta, int &cerrojo)
{
    for (;;) {
        Ficheros::Temporal t;
        int e = t.Crear(carpeta);
        // Names only: whoever reaches the folder reads them, whatever the umask, so that
        // every account that shares the files sees what waits.
        if (e == 0 && ::fchmod(t.Descriptor(), 0644) != 0)
            e = errno;
        if (e == 0)
            e = t.Escribir(Contenido(carpeta, nombres, datos, marcas));
        if (e == 0)
            e = t.Cerrar();
        if (e != 0)
            return e;
        // The record takes the temporary file's letters; its lock stays with the writer.
        const QFileInfo info(t.Ruta());
        const QString destino = info.absoluteDir().absoluteFilePath(info.completeBaseName() + kExtension);
        const int c = t.CederCerrojo();
        e = t.Enlazar(destino);
        if (e != 0 && c >= 0) {
            Escritor::Liberar(c);
            ::close(c);
        }
        if (e == EEXIST && !t.Ruta().isEmpty())
            continue; // that name is taken: other letters
        if (e != 0) {
            // A record whose name might not outlive a power loss protects nothing.
            if (t.Ruta().isEmpty())
                ::unlink(QFile::encodeName(destino).constData());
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

QString Identidad(const QString &ruta)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // The change time too: a number of a removed file goes to the next new one.
    return QString::number(quint64(st.st_dev)) + u':' + QString::number(quint64(st.st_ino)) + u':' +
           QString::number(qint64(st.st_ctim.tv_sec)) + u'.' + QString::number(qint64(st.st_ctim.tv_nsec));
}

QString Numerado(const QString &ruta, int n)
{
    if (n == 0)
        return ruta;
    const QFileInfo i(ruta);
    const QString nombre = i.fileName();
    const qsizetype punto = nombre.lastIndexOf(u'.');
    const QString nuevo = punto <= 0 ? nombre + QString::number(n)
                                     : nombre.left(punto) + QString::number(n) + nombre.mid(punto);
    return ruta.left(ruta.size() - nombre.size()) + nuevo;
}

Anotacion::~Anotacion() { Borrar(); }

int Anotacion::Escribir(const QString &carpeta, const QList<Nombre> &nombres, const QMap<QString, QString> &datos)
{
    Borrar();
    mFallida.clear();
    const QString propia = CarpetaCanonica(carpeta);
    QList<Nombre> reales;
    QStringList otras; // the other folders, in the order of the names
    QStringList dadas; // each of those as the caller named it
    for (const Nombre &n : nombres) {
        const QString t = Canonica(n.temporal);
        const QString c = QFileInfo(t).path();
        Nombre real = n;
        real.temporal = t;
        real.destino = c + u'/' + QFileInfo(n.destino).fileName();
        reales.append(real);
        if (c != propia && !otras.contains(c)) {
            otras << c;
            dadas << QFileInfo(n.temporal).absolutePath();
        }
    }
    // The marks first: a stop between them and the record leaves marks of a run that was
    // never recorded, which the next clean-up drops.
    QMap<QString, QString> datosMarca{{kTipo, kMarca}, {kComun, propia}};
    QMap<QString, QString> propios = datos;
    if (!otras.isEmpty()) {
        const QString clave = QString::number(QRandomGenerator::system()->generate64(), 16);
        datosMarca.insert(kClave, clave);
        propios.insert(kClave, clave);
    }
    const auto retener = [&](const QString &ruta, const QList<Nombre> &suyos, const QMap<QString, QString> &d,
                             const QStringList &marcas) {
        Registro r;
        r.ruta = ruta;
        r.nombres = suyos;
        r.datos = d;
        r.marcas = marcas;
        r.estado = Escritor::Estado::Vivo;
        r.equipo = Escritor::Propio().maquina;
        r.desde = QDateTime::currentDateTime();
        r.propietario = uint(::geteuid());
        Retenidos().insert(ruta, r);
    };
    for (qsizetype i = 0; i < otras.size(); ++i) {
        const QString &c = otras[i];
        QList<Nombre> suyos;
        for (const Nombre &n : std::as_const(reales))
            if (QFileInfo(n.temporal).path() == c)
                suyos.append(n);
        QString ruta;
        int cerrojo = -1;
        if (const int e = EscribirUno(c, suyos, datosMarca, {}, ruta, cerrojo)) {
            Borrar();
            mFallida = dadas[i];
            return e;
        }
        mMarcas << ruta;
        mCerrojos << cerrojo;
        retener(ruta, suyos, datosMarca, {});
    }
    int cerrojo = -1;
    if (const int e = EscribirUno(propia, reales, propios, mMarcas, mRuta, cerrojo)) {
        mRuta.clear();
        Borrar();
        mFallida = carpeta;
        return e;
    }
    mCerrojos << cerrojo;
    retener(mRuta, reales, propios, mMarcas);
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

int Anotacion::Reclamar()
{
    if (mRuta.isEmpty())
        return ENOENT;
    QString nueva = mRuta;
    if (const int e = Trasladar(nueva)) {
        if (e == ENOENT) {
            // Another process claimed it first: the change is its, record and marks alike.
            mMarcas.clear();
            Soltar();
        }
        return e;
    }
    Registro r = Retenidos().take(mRuta);
    r.ruta = nueva;
    Retenidos().insert(nueva, r);
    mRuta = nueva;
    return 0;
}

void Anotacion::Conservar() { Soltar(); }

void Anotacion::Soltar()
{
    Retenidos().remove(mRuta);
    for (const QString &m : std::as_const(mMarcas))
        Retenidos().remove(m);
    for (const int c : std::as_const(mCerrojos))
        if (c >= 0) {
            Escritor::Liberar(c);
            ::close(c);
        }
    mCerrojos.clear();
    mMarcas.clear();
    mRuta.clear();
}

namespace {

QString Propietario(uint uid)
{
    if (const passwd *p = ::getpwuid(uid_t(uid)))
        return QString::fromLocal8Bit(p->pw_name);
    return QString::number(uid);
}

// Reads every record file of carpeta: those that can be followed, and those that cannot
// (given comun, as the common folder's own rules judge them).
QList<Registro> Leidos(const QString &propia, bool comun, QList<Ilegible> *ilegibles)
{
    QList<Registro> r;
    for (const QString &ruta : Nombres(QDir(propia))) {
        // One this process holds is never opened: its close would drop a POSIX lock.
        if (const auto it = Retenidos().constFind(ruta); it != Retenidos().cend()) {
            r.append(*it);
            continue;
        }
        const QByteArray nativa = QFile::encodeName(ruta);
        const int fd = ::open(nativa.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT && ilegibles) {
                struct stat st {};
                ilegibles->append({ruta, ::lstat(nativa.constData(), &st) == 0 ? Propietario(uint(st.st_uid))
                                                                                 : QString()});
            }
            continue;
        }
        struct stat st {};
        Leido l;
        if (::fstat(fd, &st) == 0 && Leer(fd, ruta, l) && Aceptable(l.r, propia, comun)) {
            l.r.estado = Escritor::Juzgar(l.autor, Escritor::Probar(fd));
            l.r.equipo = l.autor ? l.autor->maquina : QString();
            l.r.esteEquipo = l.autor && !l.autor->equipo.isEmpty() && l.autor->equipo == Escritor::Propio().equipo;
            l.r.desde = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtime));
            l.r.propietario = uint(st.st_uid);
            r.append(l.r);
        } else if (ilegibles) {
            ilegibles->append({ruta, Propietario(uint(st.st_uid))});
        }
        ::close(fd);
    }
    return r;
}

bool EsComun(const QString &propia) { return !gComun.isEmpty() && propia == CarpetaCanonica(gComun); }

} // namespace

QList<Registro> Registros(const QString &carpeta, QList<Ilegible> *ilegibles)
{
    const QString propia = CarpetaCanonica(carpeta);
    return Leidos(propia, EsComun(propia), ilegibles);
}

QList<Registro> Pendientes(const QString &carpeta)
{
    QList<Registro> r;
    for (const Registro &reg : Registros(carpeta))
        if (reg.estado != Escritor::Estado::Vivo)
            r.append(reg);
    return r;
}

namespace {

// Whether the temporary file is the record's to move or remove: a regular file of the
// record's owner. 0, ENOENT when it is gone, EINVAL or EPERM otherwise.
int DelRegistro(const Registro &r, const QString &temporal)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(temporal).constData(), &st) != 0)
        return errno;
    // A link or a folder under a temporary name is no file of the program's.
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    return uint(st.st_uid) == r.propietario ? 0 : EPERM;
}

} // namespace

int Dar(const Nombre &n, QString &dado)
{
    dado = n.destino;
    bool reemplazar = n.reemplazar;
    if (reemplazar && !n.reemplaza.isEmpty()) {
        // Only the very file its user agreed to replace.
        const QString ahora = Identidad(n.destino);
        if (ahora != n.reemplaza)
            reemplazar = false;
    }
    int e = Ficheros::Nombrar(n.temporal, n.destino, reemplazar);
    if (e != EEXIST || !n.siguiente)
        return e;
    QSet<QString> reservados;
    Reservados(QFileInfo(n.destino).path(), reservados);
    for (int i = 1; e == EEXIST && i < 10000; ++i) {
        dado = Numerado(n.destino, i);
        if (reservados.contains(Canonica(dado)))
            continue;
        e = Ficheros::Nombrar(n.temporal, dado, false);
    }
    return e;
}

Fin Nombrar(const Registro &r)
{
    Fin fin;
    QStringList carpetas;
    for (const Nombre &n : r.nombres) {
        if (const int e = DelRegistro(r, n.temporal)) {
            if (e == ENOENT)
                continue; // named before the stop
            return {e, n.temporal, fin.otros, false};
        }
        QString dado;
        if (const int e = Dar(n, dado))
            return {e, e == EEXIST ? n.destino : n.temporal, fin.otros, false};
        if (dado != n.destino)
            fin.otros.insert(n.destino, dado);
        Ficheros::QuitarIdentidad(n.temporal);
        const QString carpeta = QFileInfo(n.destino).absolutePath();
        if (!carpetas.contains(carpeta))
            carpetas << carpeta;
    }
    fin.nombrados = true;
    // Every folder, also after one that failed: the others' names are as safe as they
    // can be.
    for (const QString &c : std::as_const(carpetas))
        if (const int e = Ficheros::VolcarCarpeta(c); e != 0 && fin.error == 0) {
            fin.error = e;
            fin.fichero = c;
        }
    return fin;
}

namespace {

// The locks on the records this process has claimed, until it removes or lets go of them.
QMap<QString, int> &Reclamados()
{
    static QMap<QString, int> r;
    return r;
}

} // namespace

int Reclamar(Registro &r)
{
    // The record keeps its owner and its writer's identity, so that a claimer that lets go
    // of it leaves it as it found it; while claimed, it is held.
    if (Reclamados().contains(r.ruta))
        return 0; // claimed by this process already
    const int fd = ::open(QFile::encodeName(r.ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    Escritor::Flock(fd, LOCK_EX | LOCK_NB);
    Escritor::Retener(fd);
    QString nueva = r.ruta;
    if (const int e = Trasladar(nueva)) {
        Escritor::Liberar(fd);
        ::close(fd);
        return e;
    }
    r.ruta = nueva;
    Registro propio = r;
    propio.estado = Escritor::Estado::Vivo;
    Retenidos().insert(nueva, propio);
    Reclamados().insert(nueva, fd);
    return 0;
}

void Soltar(const Registro &r)
{
    Retenidos().remove(r.ruta);
    if (const auto it = Reclamados().constFind(r.ruta); it != Reclamados().cend()) {
        if (*it >= 0) {
            Escritor::Liberar(*it);
            ::close(*it);
        }
        Reclamados().erase(it);
    }
}

QString TextoFin(const Registro &r, const Fin &fin)
{
    switch (fin.error) {
    case EEXIST:
        return QStringLiteral("ya existe otro fichero %1").arg(QDir::toNativeSeparators(fin.fichero));
    case EINVAL:
        return QStringLiteral("uno de sus ficheros temporales no es un fichero normal");
    case EPERM: {
        struct stat st {};
        const QString suya = ::lstat(QFile::encodeName(fin.fichero).constData(), &st) == 0
                                 ? Propietario(uint(st.st_uid))
                                 : QStringLiteral("(desconocida)");
        return QStringLiteral("su registro es de la cuenta %1 y sus ficheros temporales de la cuenta %2, así que no se "
                              "mueve nada; consulte con el administrador del equipo")
            .arg(Propietario(r.propietario), suya);
    }
    default:
        return Ficheros::DescripcionError(fin.error);
    }
}

void Quitar(const Registro &r)
{
    ::unlink(QFile::encodeName(r.ruta).constData());
    for (const QString &m : r.marcas)
        ::unlink(QFile::encodeName(m).constData());
    Soltar(r);
}

bool Deshacer(Registro r)
{
    if (Reclamar(r) != 0)
        return false;
    for (const Nombre &n : r.nombres)
        if (DelRegistro(r, n.temporal) == 0) {
            ::unlink(QFile::encodeName(n.temporal).constData());
            Ficheros::QuitarIdentidad(n.temporal);
        }
    Quitar(r);
    return true;
}

QString TextoEscritor(const Registro &r)
{
    const QString equipo = r.equipo.isEmpty() ? QStringLiteral("(desconocido)") : r.equipo;
    return (r.esteEquipo ? QStringLiteral("un contenedor de este equipo (%1), desde el %2")
                         : QStringLiteral("el equipo %1, desde el %2"))
        .arg(equipo, r.desde.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

bool Preguntar(const Registro &r, const QString &que, QWidget *padre)
{
    QStringList ficheros;
    for (const Nombre &n : r.nombres)
        ficheros << QDir::toNativeSeparators(n.destino);
    const QString aquel = r.esteEquipo ? QStringLiteral("aquel contenedor") : QStringLiteral("aquel equipo");
    return Dlg::MsgBox(QStringLiteral("%1 quedó a medio hacer en %2, y desde aquí no se puede saber si %4 "
                                      "sigue con ello.\nFicheros: %3\n\n¿Ha dejado %4 de trabajar con ellos? "
                                      "Si es así, se terminará aquí. Si no lo sabe, responda No: no se usarán hasta "
                                      "que se decida.")
                           .arg(que, TextoEscritor(r), ficheros.join(QStringLiteral(", ")), aquel),
                       Dlg::Botones::SiNoPorDefectoNo, Dlg::Icono::Pregunta, QString(), padre) ==
           Dlg::Respuesta::Si;
}

namespace {

// The keys of the records in the common folder a mark names, however that folder's own
// rules judge them: false when that folder or one of its records cannot be read, for then
// the mark's record may be there.
bool ClavesComunes(const QString &comun, QSet<QString> &claves)
{
    const QFileInfo info(comun);
    if (comun.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    const QString propia = CarpetaCanonica(comun);
    for (const QString &ruta : Nombres(QDir(propia))) {
        if (const auto it = Retenidos().constFind(ruta); it != Retenidos().cend()) {
            claves.insert(it->datos.value(kClave));
            continue;
        }
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            return false;
        }
        Leido l;
        const bool leido = Leer(fd, ruta, l);
        ::close(fd);
        if (!leido)
            return false;
        if (l.r.datos.value(kTipo) != kMarca)
            claves.insert(l.r.datos.value(kClave));
    }
    return true;
}

// The records that may name files of carpeta: its own, and the common folder's; those of
// carpeta that cannot be followed go to ilegibles.
QList<Registro> Alcance(const QString &carpeta, QList<Ilegible> &ilegibles)
{
    const QString propia = CarpetaCanonica(carpeta);
    QList<Registro> r = Registros(propia, &ilegibles);
    if (!gComun.isEmpty() && CarpetaCanonica(gComun) != propia)
        r += Registros(gComun);
    return r;
}

} // namespace

bool Anotados(const QString &carpeta, QSet<QString> &r)
{
    QList<Ilegible> ilegibles;
    for (const Registro &reg : Alcance(carpeta, ilegibles))
        for (const Nombre &n : reg.nombres)
            if (DelRegistro(reg, n.temporal) != EPERM) // another owner's word on it counts for nothing
                r.insert(n.temporal);
    return ilegibles.isEmpty();
}

QList<Registro> Huerfanas(const QString &carpeta)
{
    QList<Registro> r;
    QMap<QString, std::optional<QSet<QString>>> leidas; // each common folder read once
    for (const Registro &reg : Registros(carpeta)) {
        if (reg.estado != Escritor::Estado::Ido || reg.datos.value(kTipo) != kMarca)
            continue;
        const QString comun = reg.datos.value(kComun);
        if (!leidas.contains(comun)) {
            QSet<QString> claves;
            leidas.insert(comun, ClavesComunes(comun, claves) ? std::optional(claves) : std::nullopt);
        }
        const std::optional<QSet<QString>> &claves = leidas.value(comun);
        if (claves && !claves->contains(reg.datos.value(kClave)))
            r.append(reg);
    }
    return r;
}

bool Reservados(const QString &carpeta, QSet<QString> &r, const QStringList &excepto)
{
    QList<Ilegible> ilegibles;
    const QString propia = CarpetaCanonica(carpeta);
    for (const Registro &reg : Alcance(propia, ilegibles)) {
        if (excepto.contains(reg.ruta))
            continue;
        for (const Nombre &n : reg.nombres)
            if (QFileInfo(n.destino).path() == propia)
                r.insert(n.destino);
    }
    return ilegibles.isEmpty();
}

void FijarCarpetaComun(const QString &carpeta)
{
    gComun = carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath();
}

} // namespace Diario
