// The change of a group of files, with everything it rests on: the temporary files, whose
// names carry their writer, the records and marks, their claim, the names, the finisher
// and the clean-up of what killed writers left.
#include "platform/Cambio.h"

#include "platform/Dialogos.h"
#include "platform/Escritor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Diario::Nombre;
using Diario::Registro;
using Ficheros::Para;
using Ficheros::Paso;

namespace {

// ".~lirvane-" + six letters or digits: hidden, and no user names a file so.
const QString kPrefijo = QStringLiteral(".~lirvane-");
const QString kFinTemporal = QStringLiteral(".tmp");
const QString kFinAutor = QStringLiteral(".autor");
const QString kFinRegistro = QStringLiteral(".diario");

std::function<int(Paso)> gAveria;

int Averia(Paso p) { return gAveria ? gAveria(p) : 0; }

QByteArray Nativa(const QString &ruta) { return QFile::encodeName(ruta); }

int AbrirLectura(const QString &ruta)
{
    return ::open(Nativa(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// A temporary file's name: six letters or digits, then its writer (see Propia); earlier
// versions' names end after the letters, or after its start, without its host name.
const QRegularExpression kPatronTemporal(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}"
                                                        "(?:-([0-9a-f]{16})?-([0-9a-f]{16})?-([0-9]*)-([0-9]+)-([0-9]+)"
                                                        "(?:-([0-9a-f]{16}))?)?\\.tmp$"));

// 16 hex digits of a machine or boot id or a host name: enough to tell it, short enough
// for any name (a whole temporary name takes at most 111 characters).
QString Huella(const QString &id)
{
    return id.isEmpty() ? QString()
                        : QString::fromLatin1(
                              QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// This process as a temporary file's name says it: machine, boot, pid namespace, number,
// start and host name, which tells a clone of this machine (one machine id) in another
// boot. Worked out once, and again in a forked child, whose number and start differ.
struct Firma {
    QString equipo, arranque, maquina; // the Huella of this machine's and boot's ids and host name
    QString texto;                     // what follows the letters of a temporary name
};

const Firma &Propia()
{
    static Firma f;
    static qint64 de = -1;
    const Escritor::Autor &yo = Escritor::Propio();
    if (de != yo.pid) {
        f.equipo = Huella(yo.equipo);
        f.arranque = Huella(yo.arranque);
        f.maquina = Huella(yo.maquina);
        QString espacio = yo.espacio;
        espacio.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        f.texto = QStringLiteral("-%1-%2-%3-%4-%5")
                      .arg(f.equipo, f.arranque, espacio, QString::number(yo.pid), QString::number(yo.inicio));
        // A host without a name writes the earlier form.
        if (!f.maquina.isEmpty())
            f.texto += u'-' + f.maquina;
        de = yo.pid;
    }
    return f;
}

// The writer that a temporary file's name carries, as Escritor::Juzgar compares it with
// this process; nullopt for a name of an earlier version.
std::optional<Escritor::Autor> AutorDelNombre(const QString &nombre)
{
    const QRegularExpressionMatch m = kPatronTemporal.match(nombre);
    if (!m.hasMatch() || m.captured(4).isEmpty())
        return std::nullopt;
    const Escritor::Autor &yo = Escritor::Propio();
    Escritor::Autor a;
    a.equipo = m.captured(1) == Propia().equipo ? yo.equipo : m.captured(1);
    a.arranque = m.captured(2) == Propia().arranque ? yo.arranque : m.captured(2);
    a.maquina = m.captured(6) == Propia().maquina ? yo.maquina : m.captured(6);
    a.espacio = m.captured(3).isEmpty() ? QString() : QStringLiteral("pid:[%1]").arg(m.captured(3));
    a.pid = m.captured(4).toLongLong();
    a.inicio = m.captured(5).toULongLong();
    return a;
}

// A free name of the pattern in dir ending in fin; a temporary file's carries its writer.
QString Libre(const QDir &dir, const QString &fin)
{
    static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (;;) {
        QString n = kPrefijo;
        for (int i = 0; i < 6; ++i)
            n += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(62)]);
        n += fin == kFinTemporal ? Propia().texto + fin : fin;
        if (!QFileInfo::exists(dir.filePath(n)))
            return dir.filePath(n);
    }
}

// Whether the descriptor is still the file under that name in the folder: a clean-up may
// have removed the name between its creation and its lock.
bool MismoFichero(int fd, const QByteArray &ruta)
{
    struct stat abierto {}, nombrado {};
    return ::fstat(fd, &abierto) == 0 && abierto.st_nlink > 0 && ::lstat(ruta.constData(), &nombrado) == 0 &&
           abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

// The files this process holds locked, by device and inode, from their lock until their
// descriptor is closed: its own probes and clean-ups never open them, since a close of any
// descriptor of a file drops a POSIX lock on it.
QSet<QPair<quint64, quint64>> &Abiertos()
{
    static QSet<QPair<quint64, quint64>> r;
    return r;
}

void Retener(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        Abiertos().insert({quint64(st.st_dev), quint64(st.st_ino)});
}

// Closes a held file's descriptor, and its lock goes with it.
void Liberar(int fd)
{
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        Abiertos().remove({quint64(st.st_dev), quint64(st.st_ino)});
    ::close(fd);
}

// Whether the file at ruta (not followed) is held.
bool EnUso(const QByteArray &ruta)
{
    struct stat st {};
    return !Abiertos().isEmpty() && ::lstat(ruta.constData(), &st) == 0 &&
           Abiertos().contains({quint64(st.st_dev), quint64(st.st_ino)});
}

// A temporary file of the whole-file writers' pattern, locked where the file system
// allows it through one descriptor that stays open until the file has its name or is
// dropped (a POSIX lock goes with the close of any descriptor of the file), and held by
// this process (Retener). Removed when it goes out of scope without a name.
struct Temporal {
    QString ruta;
    int fd = -1;
    bool escribiendo = false;

    ~Temporal() { Descartar(); }

    // Removed, and no longer held.
    void Descartar()
    {
        if (!ruta.isEmpty())
            ::unlink(Nativa(ruta).constData());
        Soltar();
    }

    // Creates it in carpeta, locked where it can be, and held: 0 or the error number,
    // with no name kept that this call did not create.
    int Crear(const QString &carpeta, Para para)
    {
        if (const int e = Averia(Paso::Crear))
            return e;
        const QDir dir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta);
        for (int intento = 0; intento < 100; ++intento) {
            const QString nueva = Libre(dir, kFinTemporal);
            const QByteArray nativa = Nativa(nueva);
            const int d = ::open(nativa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 para == Para::Personas ? 0666 : 0600); // as the umask says, or the owner only
            if (d < 0 && errno != EEXIST)
                return errno;
            if (d < 0)
                continue;
            // Where nothing can be locked the name alone tells. A lock refused because
            // another holds it is a clean-up probing the new file: another name.
            if (Escritor::Flock(d, LOCK_EX | LOCK_NB) == EWOULDBLOCK) {
                ::unlink(nativa.constData());
                ::close(d);
                continue;
            }
            Retener(d);
            ruta = nueva;
            fd = d;
            escribiendo = true;
            return 0;
        }
        return EEXIST;
    }
    // The permissions of the regular file at de, when there is one.
    void CopiarPermisos(const QString &de) const
    {
        struct stat st {};
        if (fd >= 0 && ::lstat(Nativa(de).constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(fd, st.st_mode & 07777);
    }
    // Writes every byte, going on after a short write or an interrupted one.
    int Escribir(const QByteArray &datos) const
    {
        if (!escribiendo)
            return EBADF;
        const char *p = datos.constData();
        for (qint64 queda = datos.size(); queda > 0;) {
            if (const int e = Averia(Paso::Escribir))
                return e;
            const ssize_t n = ::write(fd, p, size_t(qMin<qint64>(queda, 1 << 20)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? errno : EIO;
            p += n;
            queda -= n;
        }
        return 0;
    }
    // Syncs the bytes to the disk: the writing is over (a write error of a network folder
    // shows here). The descriptor and its lock stay until the file takes its name.
    int Cerrar()
    {
        if (!escribiendo)
            return ruta.isEmpty() ? EBADF : 0;
        escribiendo = false;
        int e = Averia(Paso::Volcar);
        if (e == 0 && ::fsync(fd) != 0)
            e = errno;
        return e == 0 ? Averia(Paso::Cerrar) : e;
    }
    // Neither removed nor held any longer. The one descriptor goes only now.
    void Soltar()
    {
        Liberar(fd);
        fd = -1;
        escribiendo = false;
        ruta.clear();
    }
};

// Gives the file temporal the name destino: replacing what has it with reemplazar,
// otherwise never (EEXIST); a name that is already that very file counts as given. The
// folder is not synced.
int Mover(const QString &temporal, const QString &destino, bool reemplazar)
{
    if (const int e = Averia(Paso::Renombrar))
        return e;
    const QByteArray de = Nativa(temporal);
    const QByteArray a = Nativa(destino);
    if (reemplazar)
        return std::rename(de.constData(), a.constData()) == 0 ? 0 : errno;
    if (::link(de.constData(), a.constData()) == 0) {
        // A new link never replaces a file that appeared under that name meanwhile.
        ::unlink(de.constData());
        return 0;
    }
    struct stat t {}, d {};
    if (errno == EEXIST) {
        // A stop between the link and the unlink leaves the file under both names: the
        // name is taken already.
        if (::lstat(de.constData(), &t) == 0 && ::lstat(a.constData(), &d) == 0 && S_ISREG(t.st_mode) &&
            t.st_dev == d.st_dev && t.st_ino == d.st_ino) {
            ::unlink(de.constData());
            return 0;
        }
        return EEXIST;
    }
    // A file system without links: a rename after a last look at the name.
    if (::lstat(a.constData(), &d) == 0)
        return EEXIST;
    return std::rename(de.constData(), a.constData()) == 0 ? 0 : errno;
}

// ---- Records and marks

const QByteArray kCabecera = "LIRVANE DIARIO 1";
const QByteArray kFin = "FIN";
const QString kTipo = QStringLiteral("tipo");
const QString kMarca = QStringLiteral("marca");
// Keys of the program's own in a record's data, apart from its writer's.
const QString kClave = QStringLiteral("diario.marcas");
const QString kComun = QStringLiteral("diario.comun");
// A record is a few lines; anything larger is no record of ours.
constexpr qint64 kMaximo = 1 << 20;

QString gComun;

// A record or mark this process holds, its writer's or claimed: as written, with the
// descriptor of its lock (-1 where none). Never opened by the process itself while held,
// as a close of any descriptor drops a POSIX lock (see Retener).
struct Retenido {
    Registro r;
    int cerrojo = -1;
    bool reclamado = false; // by this process as its finisher, not its writer
};

QMap<QString, Retenido> &Retenidos()
{
    static QMap<QString, Retenido> r;
    return r;
}

// Lets go of a held record and its marks without removing them.
void Soltar(const Registro &r)
{
    for (const QString &ruta : r.marcas + QStringList{r.ruta})
        Liberar(Retenidos().take(ruta).cerrojo);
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

// Reads the record at ruta from its open descriptor, with what is known of its writer;
// false when it is not one whole.
bool Leer(int fd, const QString &ruta, Registro &r)
{
    struct stat st {};
    QFile f;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaximo ||
        !f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    const QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError || datos.size() != st.st_size)
        return false;
    const QList<QByteArray> lineas = datos.split('\n');
    // The header, the lines and "FIN", then the empty text after the last line end.
    if (lineas.size() < 3 || lineas.first() != kCabecera || lineas.at(lineas.size() - 2) != kFin ||
        !lineas.last().isEmpty())
        return false;
    r = Registro{};
    r.ruta = ruta;
    std::optional<Escritor::Autor> autor;
    const QString carpeta = QFileInfo(ruta).path();
    const auto enCarpeta = [&](const QByteArray &b) {
        const QString n = Descodificado(b);
        return n.contains(u'/') ? n : carpeta + u'/' + n;
    };
    for (qsizetype i = 1; i < lineas.size() - 2; ++i) {
        const QByteArray &linea = lineas.at(i);
        const QList<QByteArray> partes = linea.split(' ');
        if (partes.size() == 3 && partes.at(0) == "D") {
            r.datos.insert(Descodificado(partes.at(1)), Descodificado(partes.at(2)));
        } else if ((partes.size() == 4 || partes.size() == 5) && partes.at(0) == "N" &&
                   QByteArrayList{"0", "1", "0s", "1s"}.contains(partes.at(1))) {
            r.nombres.append({enCarpeta(partes.at(2)), enCarpeta(partes.at(3)), partes.at(1).startsWith('1'),
                              partes.size() == 5 ? Descodificado(partes.at(4)) : QString(),
                              partes.at(1).endsWith('s')});
        } else if (partes.size() == 2 && partes.at(0) == "M") {
            r.marcas.append(Descodificado(partes.at(1)));
        } else if (partes.size() > 1 && !autor && (partes.at(0) == "E" || partes.at(0) == "A")) {
            // Earlier records said before the writer whether it held a lock ("A 0/1"):
            // nothing reads that any more.
            const bool antiguo = partes.at(0) == "A";
            if (antiguo && (partes.size() < 3 || (partes.at(1) != "0" && partes.at(1) != "1")))
                return false;
            autor = Escritor::Leer(linea.mid(antiguo ? 4 : 2));
            if (!autor)
                return false;
        } else {
            return false;
        }
    }
    r.estado = Escritor::Juzgar(autor, Escritor::Probar(fd));
    r.equipo = autor ? autor->maquina : QString();
    // A clone of this machine keeps its machine id but not its boot.
    r.esteEquipo = autor && !autor->equipo.isEmpty() && autor->equipo == Escritor::Propio().equipo &&
                   autor->arranque == Escritor::Propio().arranque;
    r.desde = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtime));
    r.propietario = uint(st.st_uid);
    return true;
}

// A folder as written in a record: absolute, clean, and with no link on its way, so that
// the kernel finds there what the text says.
bool CarpetaReal(const QString &carpeta)
{
    return QDir::isAbsolutePath(carpeta) && QDir::cleanPath(carpeta) == carpeta &&
           QDir(carpeta).canonicalPath() == carpeta;
}

// A folder of a record that is not there at all (a stick mounted under another name, a
// folder moved): its files wait for it, and nothing is done there until it is real.
bool Ausente(const QString &carpeta)
{
    struct stat st {};
    return QDir::isAbsolutePath(carpeta) && QDir::cleanPath(carpeta) == carpeta &&
           ::lstat(Nativa(carpeta).constData(), &st) != 0 && errno == ENOENT;
}

bool EsRegistro(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.diario$"));
    return patron.match(nombre).hasMatch();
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
            nombre.isEmpty() || nombre == u'.' || nombre == QLatin1String("..") ||
            !(CarpetaReal(t.path()) || (comun && Ausente(t.path()))))
            return false;
        if (!comun && t.path() != carpeta)
            return false;
    }
    for (const QString &m : r.marcas) {
        const QFileInfo i(m);
        if (!comun || !i.isAbsolute() || !EsRegistro(i.fileName()) || !(CarpetaReal(i.path()) || Ausente(i.path())))
            return false;
    }
    return true;
}

QStringList Archivos(const QDir &dir)
{
    QStringList r;
    for (const QString &n : dir.entryList({kPrefijo + u'*' + kFinRegistro},
                                          QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name))
        if (EsRegistro(n))
            r << dir.absoluteFilePath(n);
    return r;
}

// Writes the record r into carpeta under a name of its pattern, synced before its name
// and its folder after: 0 with r naming it, held with its lock (-1 where none). With
// sobre, it takes the place of that record of this process's in one rename, so that no
// instant shows both.
int EscribirUno(const QString &carpeta, Registro &r, const QString &sobre = {})
{
    for (;;) {
        Temporal t;
        int e = t.Crear(carpeta, Para::Programa);
        // Names only: whoever reaches the folder reads them, whatever the umask, so that
        // every account that shares the files sees what waits.
        if (e == 0 && ::fchmod(t.fd, 0644) != 0)
            e = errno;
        if (e == 0)
            e = t.Escribir(Contenido(carpeta, r.nombres, r.datos, r.marcas));
        if (e == 0)
            e = t.Cerrar();
        if (e != 0)
            return e;
        // The record takes the temporary file's letters; its lock stays with the writer.
        const QString destino =
            !sobre.isEmpty() ? sobre : t.ruta.left(t.ruta.lastIndexOf(u'/') + 1 + kPrefijo.size() + 6) + kFinRegistro;
        e = Mover(t.ruta, destino, !sobre.isEmpty());
        if (e == EEXIST)
            continue; // that name is taken: other letters
        if (e != 0)
            return e;
        const int c = t.fd;
        t.fd = -1;
        t.Soltar();
        if (!sobre.isEmpty())
            Liberar(Retenidos().take(sobre).cerrojo); // the replaced record's lock
        // A record whose name might not outlive a power loss protects nothing.
        if ((e = Ficheros::VolcarCarpeta(carpeta)) != 0) {
            Liberar(c);
            ::unlink(Nativa(destino).constData());
            return e;
        }
        r.ruta = destino;
        r.estado = Escritor::Estado::Vivo;
        r.equipo = Escritor::Propio().maquina;
        r.desde = QDateTime::currentDateTime();
        r.propietario = uint(::geteuid());
        Retenidos().insert(destino, {r, c});
        return 0;
    }
}

QString Propietario(uint uid)
{
    if (const passwd *p = ::getpwuid(uid_t(uid)))
        return QString::fromLocal8Bit(p->pw_name);
    return QString::number(uid);
}

bool EsComun(const QString &propia) { return !gComun.isEmpty() && propia == CarpetaCanonica(gComun); }

// Every record file of a folder as the kernel resolves it: those that can be followed,
// and those that cannot (comun: judged by the common folder's rules).
QList<Registro> Leidos(const QString &propia, bool comun, QList<Diario::Ilegible> *ilegibles)
{
    QList<Registro> r;
    for (const QString &ruta : Archivos(QDir(propia))) {
        // One this process holds is never opened: its close would drop a POSIX lock.
        if (const auto it = Retenidos().constFind(ruta); it != Retenidos().cend()) {
            r.append(it->r);
            continue;
        }
        const int fd = AbrirLectura(ruta);
        struct stat st {};
        if (fd < 0) {
            if (errno != ENOENT && ilegibles)
                ilegibles->append(
                    {ruta, ::lstat(Nativa(ruta).constData(), &st) == 0 ? Propietario(uint(st.st_uid)) : QString()});
            continue;
        }
        Registro leido;
        if (Leer(fd, ruta, leido) && Aceptable(leido, propia, comun))
            r.append(leido);
        else if (ilegibles)
            ilegibles->append({ruta, ::fstat(fd, &st) == 0 ? Propietario(uint(st.st_uid)) : QString()});
        ::close(fd);
    }
    return r;
}

// Whether the temporary file is the record's to move or remove: a regular file of the
// record's owner. 0, ENOENT when it is gone, EINVAL or EPERM otherwise.
int DelRegistro(const Registro &r, const QString &temporal)
{
    struct stat st {};
    if (::lstat(Nativa(temporal).constData(), &st) != 0)
        return errno;
    // A link or a folder under a temporary name is no file of the program's.
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    return uint(st.st_uid) == r.propietario ? 0 : EPERM;
}

// Gives one file its name by the rule of n: the very name, or the next free one of its
// series where siguiente allows it and another file holds the name (dado: the name it
// took). Only the very file its user agreed to replace is replaced. The folder is not
// synced. The live run and the finish follow this one rule.
int Dar(const Nombre &n, QString &dado)
{
    dado = n.destino;
    const bool reemplazar = n.reemplazar && (n.reemplaza.isEmpty() || Diario::Identidad(n.destino) == n.reemplaza);
    int e = Mover(n.temporal, n.destino, reemplazar);
    if (e != EEXIST || !n.siguiente)
        return e;
    QSet<QString> reservados;
    Diario::Reservados(QFileInfo(n.destino).path(), reservados);
    for (int i = 1; e == EEXIST && i < 10000; ++i) {
        dado = Diario::Numerado(n.destino, i);
        if (!reservados.contains(Diario::Canonica(dado)))
            e = Mover(n.temporal, dado, false);
    }
    return e;
}

// Gives a claimed change its names: every temporary file still there takes its name, in
// order (one under both names counts as named), then every folder of those names is
// synced, also after one that failed. The record stays.
Diario::Fin Nombrar(const Registro &r)
{
    Diario::Fin fin;
    QStringList carpetas;
    // Every folder first: a change whose folder is not there waits for it whole.
    for (const Nombre &n : r.nombres)
        if (const QString c = QFileInfo(n.temporal).path(); !CarpetaReal(c)) {
            fin.error = Ausente(c) ? ENOENT : EINVAL;
            fin.fichero = fin.espera = c;
            return fin;
        }
    for (const Nombre &n : r.nombres) {
        if (const int e = DelRegistro(r, n.temporal)) {
            if (e == ENOENT)
                continue; // named before the stop
            return {e, n.temporal, fin.otros};
        }
        QString dado;
        if (const int e = Dar(n, dado))
            return {e, e == EEXIST ? n.destino : n.temporal, fin.otros};
        if (dado != n.destino)
            fin.otros.insert(n.destino, dado);
        const QString carpeta = QFileInfo(n.destino).absolutePath();
        if (!carpetas.contains(carpeta))
            carpetas << carpeta;
    }
    fin.nombrados = true;
    for (const QString &c : std::as_const(carpetas))
        if (const int e = Ficheros::VolcarCarpeta(c); e != 0 && fin.error == 0) {
            fin.error = e;
            fin.fichero = c;
        }
    return fin;
}

// Claims a record before it is finished or dropped: its file takes another name of its
// pattern, one rename that only one process can make. 0 with r naming it anew, held until
// Quitar or Soltar; ENOENT when another process claimed it first. It keeps its owner and
// its writer's identity, so that a claimer that lets go of it leaves it as it found it.
// Its writer claims it anew each time (another may have taken it since).
int Reclamar(Registro &r)
{
    const bool suyo = Retenidos().contains(r.ruta);
    Retenido h = Retenidos().value(r.ruta, {r});
    if (h.reclamado)
        return 0;
    if (!suyo) {
        if ((h.cerrojo = AbrirLectura(r.ruta)) < 0)
            return errno;
        Escritor::Flock(h.cerrojo, LOCK_EX | LOCK_NB);
        Retener(h.cerrojo);
    }
    const QString nueva = Libre(QFileInfo(r.ruta).dir(), kFinRegistro);
    if (std::rename(Nativa(r.ruta).constData(), Nativa(nueva).constData()) != 0) {
        const int e = errno;
        if (!suyo)
            Liberar(h.cerrojo);
        return e;
    }
    Retenidos().remove(r.ruta);
    r.ruta = h.r.ruta = nueva;
    h.r.estado = Escritor::Estado::Vivo;
    h.reclamado = !suyo;
    Retenidos().insert(nueva, h);
    return 0;
}

// The marks and then the record go, and this process's hold on them: a stop between
// leaves a record that the next finish ends, never marks that only a later write in their
// folders would clear.
void Quitar(const Registro &r)
{
    for (const QString &m : r.marcas)
        ::unlink(Nativa(m).constData());
    ::unlink(Nativa(r.ruta).constData());
    Soltar(r);
}

// Claims and drops a change: every temporary file still there (of the record's owner),
// the record and its marks go. Names already given stay. False when another process
// claimed it first.
bool Deshacer(Registro r)
{
    if (Reclamar(r) != 0)
        return false;
    for (const Nombre &n : r.nombres)
        if (CarpetaReal(QFileInfo(n.temporal).path()) && DelRegistro(r, n.temporal) == 0)
            ::unlink(Nativa(n.temporal).constData());
    Quitar(r);
    return true;
}

// What the records that may name files of a folder (its own, and the common folder's)
// name: their temporary files (of their own owner), or the names they are still to give
// there, excepto left out. False when one of the folder's own records cannot be followed.
bool Nombrados(const QString &propia, QSet<QString> &r, bool temporales, const QStringList &excepto = {})
{
    QList<Diario::Ilegible> ilegibles;
    QList<Registro> registros = Leidos(propia, EsComun(propia), &ilegibles);
    if (!gComun.isEmpty() && CarpetaCanonica(gComun) != propia)
        registros += Leidos(CarpetaCanonica(gComun), true, nullptr);
    for (const Registro &reg : std::as_const(registros)) {
        if (excepto.contains(reg.ruta))
            continue;
        for (const Nombre &n : reg.nombres)
            if (temporales ? DelRegistro(reg, n.temporal) != EPERM : QFileInfo(n.destino).path() == propia)
                r.insert(temporales ? n.temporal : n.destino);
    }
    return ilegibles.isEmpty();
}

// The marks in the folder whose writer is gone and whose record is known to be gone (its
// common folder and every record there can be followed): their run was never recorded,
// or its record was finished or dropped.
QList<Registro> Huerfanas(const QString &propia)
{
    QList<Registro> r;
    QMap<QString, std::optional<QSet<QString>>> leidas; // the keys of each common folder, read once
    for (const Registro &reg : Leidos(propia, EsComun(propia), nullptr)) {
        if (reg.estado != Escritor::Estado::Ido || reg.datos.value(kTipo) != kMarca)
            continue;
        const QString comun = reg.datos.value(kComun);
        if (!leidas.contains(comun)) {
            const QFileInfo info(comun);
            const bool legible = !comun.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
            QList<Diario::Ilegible> ilegibles;
            QSet<QString> claves;
            for (const Registro &c : legible ? Leidos(CarpetaCanonica(comun), true, &ilegibles) : QList<Registro>())
                if (c.datos.value(kTipo) != kMarca)
                    claves.insert(c.datos.value(kClave));
            leidas.insert(comun, legible && ilegibles.isEmpty() ? std::optional(claves) : std::nullopt);
        }
        const std::optional<QSet<QString>> &claves = leidas.value(comun);
        if (claves && !claves->contains(reg.datos.value(kClave)))
            r.append(reg);
    }
    return r;
}

} // namespace

// ---- What the records say, to their readers

namespace Diario {

QString Canonica(const QString &ruta)
{
    const QFileInfo i(ruta);
    return CarpetaCanonica(i.absolutePath()) + u'/' + i.fileName();
}

QString Identidad(const QString &ruta)
{
    struct stat st {};
    if (::lstat(Nativa(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // The change time too: a number of a removed file goes to the next new one.
    return QString::number(quint64(st.st_dev)) + u':' + QString::number(quint64(st.st_ino)) + u':' +
           QString::number(qint64(st.st_ctim.tv_sec)) + u'.' + QString::number(qint64(st.st_ctim.tv_nsec));
}

QString Numerado(const QString &ruta, int n)
{
    if (n == 0)
        return ruta;
    const QString nombre = QFileInfo(ruta).fileName();
    const qsizetype punto = nombre.lastIndexOf(u'.');
    const QString nuevo = punto <= 0 ? nombre + QString::number(n)
                                     : nombre.left(punto) + QString::number(n) + nombre.mid(punto);
    return ruta.left(ruta.size() - nombre.size()) + nuevo;
}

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

Registro Reubicar(const Registro &r, const std::function<QStringList(const QString &)> &donde)
{
    const QString clave = r.datos.value(kClave);
    if (clave.isEmpty())
        return r;
    Registro nuevo = r;
    QMap<QString, QString> movidas; // a folder that is not there, and where its files are
    for (const Nombre &n : r.nombres) {
        const QString vieja = QFileInfo(n.temporal).path();
        if (movidas.contains(vieja) || !Ausente(vieja))
            continue;
        const QString temporal = QFileInfo(n.temporal).fileName();
        for (const QString &candidata : donde(vieja)) {
            const QString propia = CarpetaCanonica(candidata);
            if (!QFileInfo(propia).isDir())
                continue;
            for (const Registro &m : Leidos(propia, EsComun(propia), nullptr)) {
                if (m.datos.value(kTipo) != kMarca || m.datos.value(kClave) != clave ||
                    std::none_of(m.nombres.cbegin(), m.nombres.cend(),
                                 [&](const Nombre &x) { return QFileInfo(x.temporal).fileName() == temporal; }))
                    continue;
                movidas.insert(vieja, propia);
                for (QString &marca : nuevo.marcas)
                    if (QFileInfo(marca).path() == vieja)
                        marca = m.ruta;
                break;
            }
            if (movidas.contains(vieja))
                break;
        }
    }
    for (Nombre &n : nuevo.nombres)
        if (const QString c = movidas.value(QFileInfo(n.temporal).path()); !c.isEmpty()) {
            n.temporal = c + u'/' + QFileInfo(n.temporal).fileName();
            n.destino = c + u'/' + QFileInfo(n.destino).fileName();
        }
    return nuevo;
}

QString TextoFin(const Registro &r, const Fin &fin)
{
    if (!fin.espera.isEmpty())
        return fin.error == ENOENT
                   ? QStringLiteral("no se encuentra la carpeta %1, donde esperan sus ficheros")
                         .arg(QDir::toNativeSeparators(fin.espera))
                   : QStringLiteral("la carpeta %1, donde esperan sus ficheros, se alcanza por un enlace")
                         .arg(QDir::toNativeSeparators(fin.espera));
    switch (fin.error) {
    case EEXIST:
        return QStringLiteral("ya existe otro fichero %1").arg(QDir::toNativeSeparators(fin.fichero));
    case EINVAL:
        return QStringLiteral("uno de sus ficheros temporales no es un fichero normal");
    case EPERM: {
        struct stat st {};
        const QString suya = ::lstat(Nativa(fin.fichero).constData(), &st) == 0 ? Propietario(uint(st.st_uid))
                                                                                  : QStringLiteral("(desconocida)");
        return QStringLiteral("su registro es de la cuenta %1 y sus ficheros temporales de la cuenta %2, así que no se "
                              "mueve nada; consulte con el administrador del equipo")
            .arg(Propietario(r.propietario), suya);
    }
    default:
        return Ficheros::DescripcionError(fin.error);
    }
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

bool Reservados(const QString &carpeta, QSet<QString> &r, const QStringList &excepto)
{
    return Nombrados(CarpetaCanonica(carpeta), r, false, excepto);
}

void FijarCarpetaComun(const QString &carpeta)
{
    gComun = carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath();
}

} // namespace Diario

// ---- Whole files and the clean-up of leftovers

namespace Ficheros {

bool EsTemporalPropio(const QString &nombre) { return kPatronTemporal.match(nombre).hasMatch(); }

void FijarAveria(std::function<int(Paso)> averia) { gAveria = std::move(averia); }

// The folder's entries of the renamed files reach the disk too: without this a crash may
// undo a rename whose file was synced.
int VolcarCarpeta(const QString &carpeta)
{
    const int fd = ::open(Nativa(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int e = Averia(Paso::VolcarCarpeta);
    if (e == 0 && ::fsync(fd) != 0)
        e = errno;
    ::close(fd);
    return e == EINVAL || e == EROFS ? 0 : e;
}

void BorrarTemporalesPropios(const QString &carpeta)
{
    // Named as the kernel resolves the folder, as records name their files.
    const QDir dir(CarpetaCanonica(carpeta));
    // Marks of runs whose record is known to be gone go first, with their files.
    for (const Registro &m : Huerfanas(dir.path()))
        Deshacer(m);
    static const QRegularExpression identidad(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.autor$"));
    std::optional<QSet<QString>> anotados; // read once, and only when there is a candidate
    const auto filtro = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
    // In reverse name order, so that an identity comes after the temporary file it names.
    for (const QString &n : dir.entryList({kPrefijo + u'*'}, filtro, QDir::Name | QDir::Reversed)) {
        struct stat st {};
        // The identity some earlier versions wrote beside a temporary file goes once that
        // file has gone or taken its name.
        if (identidad.match(n).hasMatch()) {
            const QByteArray temporal = Nativa(dir.filePath(n.chopped(kFinAutor.size()) + kFinTemporal));
            if (::lstat(temporal.constData(), &st) != 0 && errno == ENOENT)
                ::unlink(Nativa(dir.filePath(n)).constData());
            continue;
        }
        if (!EsTemporalPropio(n))
            continue;
        // A stopped change's file waits for its record to be finished or dropped; a record
        // that cannot be read might name any of them.
        if (!anotados) {
            anotados.emplace();
            if (!Nombrados(dir.path(), *anotados, true))
                return;
        }
        const QString temporal = dir.filePath(n);
        const QByteArray ruta = Nativa(temporal);
        // This process's own files at work are never opened here: see Retener.
        if (anotados->contains(temporal) || EnUso(ruta))
            continue;
        const int fd = AbrirLectura(temporal);
        if (fd < 0)
            continue;
        // Only a file known to be nobody's goes: its writer gone by its name, or by its lock
        // for a file of an earlier version, whose name says no writer. The name must still
        // be this file when it goes.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            Escritor::Juzgar(AutorDelNombre(n), Escritor::Probar(fd)) == Escritor::Estado::Ido &&
            MismoFichero(fd, ruta))
            ::unlink(ruta.constData());
        ::close(fd);
    }
}

bool EscribirAtomico(const QString &ruta, const QByteArray &datos, int *error, Para para)
{
    BorrarTemporalesPropios(QFileInfo(ruta).absolutePath());
    Cambio cambio;
    int e = cambio.Anadir(ruta, Cambio::Regla::Reemplazar, para, ruta);
    if (e == 0)
        e = cambio.Escribir(0, datos);
    if (e == 0)
        e = cambio.Dar(0);
    cambio.Terminar();
    if (error)
        *error = e;
    return e == 0;
}

} // namespace Ficheros

// ---- The change

struct Cambio::Fichero {
    Temporal temporal;
    Nombre nombre;
    QString dado;          // the name it took
    bool retirado = false; // back under its temporary name, no longer held

    // Its bytes go unless they took their name: the temporary file, held or given back.
    void Descartar()
    {
        if (retirado)
            ::remove(Nativa(nombre.temporal).constData());
        retirado = false;
        temporal.Descartar();
    }
};

Cambio::Cambio() = default;

// Finished or kept, it holds nothing more: the undo then has nothing to do.
Cambio::~Cambio() { Deshacer(); }

int Cambio::Anadir(const QString &destino, Regla regla, Para para, const QString &permisos)
{
    auto f = std::make_unique<Fichero>();
    if (const int e = f->temporal.Crear(QFileInfo(destino).absolutePath(), para))
        return e;
    if (!permisos.isEmpty())
        f->temporal.CopiarPermisos(permisos);
    f->nombre = {f->temporal.ruta, destino, regla == Regla::Reemplazar, {}, regla == Regla::Siguiente};
    mFicheros.push_back(std::move(f));
    return 0;
}

void Cambio::Reemplazar(int i, const QString &identidad)
{
    Fichero &f = *mFicheros.at(size_t(i));
    f.nombre.reemplazar = !identidad.isEmpty();
    f.nombre.reemplaza = identidad;
    // Given now, so that a change finished after a stop gives the file the same mode.
    f.temporal.CopiarPermisos(f.nombre.destino);
}

int Cambio::Descriptor(int i) const
{
    const Temporal &t = mFicheros.at(size_t(i))->temporal;
    return t.escribiendo ? t.fd : -1;
}

int Cambio::Escribir(int i, const QByteArray &datos) { return mFicheros.at(size_t(i))->temporal.Escribir(datos); }

int Cambio::Cerrar(int *cual)
{
    for (size_t i = 0; i < mFicheros.size(); ++i)
        if (const int e = mFicheros[i]->temporal.Cerrar()) {
            if (cual)
                *cual = int(i);
            return e;
        }
    return 0;
}

int Cambio::Anotar(const QString &carpeta, const QMap<QString, QString> &datos)
{
    mFallida.clear();
    const QString propia = CarpetaCanonica(carpeta);
    Registro nota;
    nota.datos = datos;
    QStringList otras; // the other folders, in the order of the names
    QStringList dadas; // each of those as the caller named it
    for (const auto &f : mFicheros) {
        Nombre real = f->nombre;
        real.temporal = Diario::Canonica(real.temporal);
        const QString c = QFileInfo(real.temporal).path();
        real.destino = c + u'/' + QFileInfo(real.destino).fileName();
        nota.nombres.append(real);
        if (c != propia && !otras.contains(c)) {
            otras << c;
            dadas << QFileInfo(f->nombre.temporal).absolutePath();
        }
    }
    // The marks first: a stop between them and the record leaves marks of a run that was
    // never recorded, which the next clean-up drops.
    const QString clave = QString::number(QRandomGenerator::system()->generate64(), 16);
    if (!otras.isEmpty())
        nota.datos.insert(kClave, clave);
    for (qsizetype i = 0; i < otras.size(); ++i) {
        Registro marca;
        marca.datos = {{kTipo, kMarca}, {kComun, propia}, {kClave, clave}};
        for (const Nombre &n : std::as_const(nota.nombres))
            if (QFileInfo(n.temporal).path() == otras[i])
                marca.nombres.append(n);
        if (const int e = EscribirUno(otras[i], marca)) {
            Quitar(nota);
            mFallida = dadas[i];
            return e;
        }
        nota.marcas << marca.ruta;
    }
    if (const int e = EscribirUno(propia, nota)) {
        Quitar(nota);
        mFallida = carpeta;
        return e;
    }
    // The earlier record, if any, goes only now.
    if (!mNota.ruta.isEmpty())
        Quitar(mNota);
    mNota = nota;
    return 0;
}

QStringList Cambio::Registros() const
{
    return mNota.ruta.isEmpty() ? QStringList() : mNota.marcas + QStringList{mNota.ruta};
}

std::optional<Diario::Fin> Cambio::Rematar(const QString &carpeta, const QString &dato, const QString &valor,
                                           int espera, const std::function<void(const Registro &)> &hecho,
                                           Registro *hallado)
{
    if (valor.isEmpty())
        return std::nullopt;
    // The other claimer may still be deciding, or naming once it decided: it is left the
    // record for espera, and while it holds its lock, rather than raced. A claim that finds
    // the record gone reads the folder again, where the record stands under that claimer's
    // name, or no more.
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        const QList<Registro> registros = Diario::Registros(carpeta);
        const auto r = std::find_if(registros.cbegin(), registros.cend(),
                                    [&](const Registro &r) { return r.datos.value(dato) == valor; });
        if (r == registros.cend())
            return std::nullopt;
        if (hallado)
            *hallado = *r;
        bool tomado = !reloj.hasExpired(espera);
        if (!tomado)
            if (const int fd = AbrirLectura(r->ruta); fd >= 0) {
                tomado = Escritor::Probar(fd) == Escritor::Cerrojo::Tomado;
                ::close(fd);
            }
        const Diario::Fin fin = tomado ? Diario::Fin{ENOENT, r->ruta, {}, false, true} : Finalizar(*r, {}, hecho);
        if (!fin.ajeno || reloj.hasExpired(espera + 10000))
            return fin;
        QThread::msleep(50);
    }
}

int Cambio::Reclamar()
{
    const int e = mNota.ruta.isEmpty() ? 0 : ::Reclamar(mNota);
    // Another process claimed it first (the change is its, record and marks alike), or it
    // cannot be told who may end it now: nothing is undone on a guess.
    if (e != 0)
        Conservar();
    return e;
}

int Cambio::Dar(int i, Ficheros::Carpeta carpeta)
{
    Fichero &f = *mFicheros.at(size_t(i));
    if (const int e = f.temporal.Cerrar())
        return e;
    QString dado;
    if (const int e = ::Dar(f.nombre, dado))
        return e;
    // Under its name: the temporary one and its lock go.
    f.temporal.Soltar();
    f.dado = dado;
    return carpeta == Ficheros::Carpeta::Volcar ? Ficheros::VolcarCarpeta(QFileInfo(dado).absolutePath()) : 0;
}

QString Cambio::Destino(int i) const
{
    const Fichero &f = *mFicheros.at(size_t(i));
    return f.dado.isEmpty() ? f.nombre.destino : f.dado;
}

bool Cambio::Dado(int i) const { return !mFicheros.at(size_t(i))->dado.isEmpty(); }

int Cambio::Retirar(int i)
{
    Fichero &f = *mFicheros.at(size_t(i));
    if (f.dado.isEmpty())
        return 0;
    // A temporary name of its own, which nothing else takes.
    if (std::rename(Nativa(f.dado).constData(), Nativa(f.nombre.temporal).constData()) != 0)
        return errno;
    f.dado.clear();
    f.retirado = true;
    return 0;
}

void Cambio::Terminar()
{
    if (!mNota.ruta.isEmpty())
        Quitar(mNota);
    mNota = {};
    mFicheros.clear();
}

void Cambio::Conservar()
{
    for (const auto &f : mFicheros)
        f->temporal.Soltar();
    mFicheros.clear();
    Soltar(mNota);
    mNota = {};
}

int Cambio::Deshacer()
{
    if (const int e = Reclamar())
        return e;
    // The files before the record: a stop between leaves a record with nothing to name.
    for (const auto &f : mFicheros)
        f->Descartar();
    mFicheros.clear();
    Terminar();
    return 0;
}

int Cambio::Reponer(const QList<std::optional<QByteArray>> &antes, QMap<int, int> &fallidos, QSet<int> &puestos)
{
    if (const int e = Reclamar())
        return e;
    const size_t nuevos = mFicheros.size();
    // A name that held nothing: its new file goes back to its temporary name, which this
    // record still names, so that a stop until the record below rolls the change forward.
    for (size_t i = 0; i < nuevos; ++i)
        if (Dado(int(i)) && !antes.value(qsizetype(i))) {
            if (const int e = Retirar(int(i)))
                fallidos.insert(int(i), e);
            else
                puestos.insert(int(i));
        }
    // The old bytes of every other name given, each in a temporary file of its own.
    QMap<int, int> copias; // the file given, and the one that holds its old bytes
    for (size_t i = 0; i < nuevos; ++i) {
        if (!Dado(int(i)) || !antes.value(qsizetype(i)))
            continue;
        const QString destino = mFicheros[i]->dado;
        const size_t hechos = mFicheros.size();
        int e = Anadir(destino, Regla::Reemplazar, Para::Programa, destino);
        if (e == 0)
            e = Escribir(int(mFicheros.size() - 1), *antes.value(qsizetype(i)));
        if (e == 0)
            e = mFicheros.back()->temporal.Cerrar();
        if (e != 0) {
            if (mFicheros.size() > hechos)
                mFicheros.pop_back();
            fallidos.insert(int(i), e);
            continue;
        }
        copias.insert(int(i), int(mFicheros.size() - 1));
    }
    // The record becomes that of the old bytes in one rename: a stop from here on puts
    // them back, and the new files that took no name are nobody's.
    int e = copias.isEmpty() || !mNota.marcas.isEmpty() ? EINVAL : 0;
    if (e == 0) {
        Registro nota = mNota;
        nota.nombres.clear();
        for (const int j : std::as_const(copias)) {
            Nombre n = mFicheros[size_t(j)]->nombre;
            n.temporal = Diario::Canonica(n.temporal);
            n.destino = QFileInfo(n.temporal).path() + u'/' + QFileInfo(n.destino).fileName();
            nota.nombres.append(n);
        }
        const QString carpeta = QFileInfo(mNota.ruta).path();
        e = EscribirUno(carpeta, nota, mNota.ruta);
        if (e == 0)
            mNota = nota;
    }
    if (e != 0) {
        for (auto it = copias.cbegin(); it != copias.cend(); ++it)
            if (!fallidos.contains(it.key()))
                fallidos.insert(it.key(), e);
        copias.clear();
    }
    // What this change wrote and no name is to take goes: the old bytes not named, the
    // new files not given, those that went back to their temporary names.
    const QList<int> aNombrar = copias.values();
    for (size_t i = 0; i < mFicheros.size(); ++i)
        if (!aNombrar.contains(int(i)) && !Dado(int(i)))
            mFicheros[i]->Descartar();
    QString carpeta;
    for (auto it = copias.cbegin(); it != copias.cend(); ++it) {
        if (const int d = Dar(it.value(), Ficheros::Carpeta::SinVolcar)) {
            fallidos.insert(it.key(), d);
            continue;
        }
        puestos.insert(it.key());
        carpeta = QFileInfo(Destino(it.value())).absolutePath();
    }
    // Under their names again, though a power loss could still undo them.
    if (!carpeta.isEmpty())
        if (const int d = Ficheros::VolcarCarpeta(carpeta))
            for (auto it = copias.cbegin(); it != copias.cend(); ++it)
                if (!fallidos.contains(it.key()))
                    fallidos.insert(it.key(), d);
    Terminar();
    return 0;
}

Diario::Fin Cambio::Finalizar(Registro r, const std::function<bool(const Registro &)> &guardado,
                              const std::function<void(const Registro &)> &hecho)
{
    if (const int e = ::Reclamar(r))
        return {e, r.ruta, {}, false, e == ENOENT};
    Diario::Fin fin;
    try {
        if (guardado && !guardado(r)) {
            ::Deshacer(r);
            fin.deshecho = true;
            return fin;
        }
        fin = Nombrar(r);
        // The key before the record: a stop between them leaves a record with nothing
        // left to name, which the next finish drops, and never the key for good.
        if (fin.nombrados && hecho)
            hecho(r);
    } catch (...) {
        Soltar(r);
        throw;
    }
    if (fin.nombrados && (fin.error == 0 || hecho))
        Quitar(r);
    else
        Soltar(r);
    return fin;
}
