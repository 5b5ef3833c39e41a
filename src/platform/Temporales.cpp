// Temporary files: their names, which say their writer, their hold by this process, their
// bytes and their one way to a name; and the clean-up of what killed writers left.
#include "platform/CambioInterno.h"

#include "platform/Escritor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Diario::Registro;
using Ficheros::Para;
using Ficheros::Paso;

namespace CambioInterno {

const QString kFinAutor = QStringLiteral(".autor");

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
QString Resumen16(const QString &id)
{
    return id.isEmpty() ? QString()
                        : QString::fromLatin1(
                              QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// This process as a temporary file's name says it: machine, boot, pid namespace, number,
// start and host name, which tells a clone of this machine (one machine id) in another
// boot. Worked out once, and again in a forked child, whose number and start differ.
struct Firma {
    QString equipo, arranque, maquina; // the Resumen16 of this machine's and boot's ids and host name
    QString texto;                     // what follows the letters of a temporary name
};

// What a temporary file's name says of the writer a: see Propia.
Firma FirmaDe(const Escritor::Autor &a)
{
    Firma f;
    f.equipo = Resumen16(a.equipo);
    f.arranque = Resumen16(a.arranque);
    f.maquina = Resumen16(a.maquina);
    QString espacio = a.espacio;
    espacio.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    f.texto = QStringLiteral("-%1-%2-%3-%4-%5")
                  .arg(f.equipo, f.arranque, espacio, QString::number(a.pid), QString::number(a.inicio));
    // A host without a name writes the earlier form.
    if (!f.maquina.isEmpty())
        f.texto += u'-' + f.maquina;
    return f;
}

const Firma &Propia()
{
    static Firma f;
    static qint64 de = -1;
    const Escritor::Autor &yo = Escritor::Propio();
    if (de != yo.pid) {
        f = FirmaDe(yo);
        de = yo.pid;
    }
    return f;
}

// The writers of other computers whose change the user said was left (see
// Diario::Preguntar), by what their temporary files' names say of them: their bare
// temporary files are leftovers too.
QSet<QString> &Dejados()
{
    static QSet<QString> r;
    return r;
}

void Dejado(const Escritor::Autor &a) { Dejados().insert(FirmaDe(a).texto); }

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

Temporal::~Temporal() { Descartar(); }

void Temporal::Descartar()
{
    if (!ruta.isEmpty())
        ::unlink(Nativa(ruta).constData());
    Soltar();
}

int Temporal::Crear(const QString &carpeta, Para para)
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

void Temporal::CopiarPermisos(const QString &de) const
{
    struct stat st {};
    if (fd >= 0 && ::lstat(Nativa(de).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
}

namespace {

// Writes every byte through fd, going on after a short write or an interrupted one; each
// piece written goes to hecho.
int EscribirTodo(int fd, const QByteArray &datos, const std::function<void(const char *, qsizetype)> &hecho)
{
    const char *p = datos.constData();
    for (qint64 queda = datos.size(); queda > 0;) {
        if (const int e = Averia(Paso::Escribir))
            return e;
        const ssize_t n = ::write(fd, p, size_t(qMin<qint64>(queda, 1 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        hecho(p, qsizetype(n));
        p += n;
        queda -= n;
    }
    return 0;
}

} // namespace

int Temporal::Escribir(const QByteArray &datos)
{
    if (fallo != 0 || !escribiendo)
        return fallo != 0 ? fallo : EBADF;
    fallo = EscribirTodo(fd, datos, [this](const char *p, qsizetype n) {
        digestor.Anadir(p, n);
        escritos += n;
    });
    return fallo;
}

int Temporal::EscribirComo(const QByteArray &datos, const Temporal &gemelo)
{
    if (fallo != 0 || !escribiendo)
        return fallo != 0 ? fallo : EBADF;
    // Counted as written; the digest is the twin's only once every byte is here.
    fallo = EscribirTodo(fd, datos, [this](const char *, qsizetype n) { escritos += n; });
    if (fallo == 0 && escritos != gemelo.escritos)
        fallo = EINVAL;
    if (fallo == 0)
        digestor = gemelo.digestor;
    return fallo;
}

int Temporal::Cerrar()
{
    if (!escribiendo)
        return ruta.isEmpty() ? EBADF : fallo;
    escribiendo = false;
    if (fallo != 0)
        return fallo;
    // Its digest says what a finisher will look for: a file that holds other bytes than
    // those it covers (written past the change, or cut) never takes its name.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    if (qint64(st.st_size) != escritos)
        return fallo = EIO;
    int e = Averia(Paso::Volcar);
    if (e == 0 && ::fsync(fd) != 0)
        e = errno;
    return e == 0 ? Averia(Paso::Cerrar) : e;
}

void Temporal::Soltar()
{
    Liberar(fd);
    fd = -1;
    escribiendo = false;
    ruta.clear();
}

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

// ---- The clean-up of what killed writers left

void BorrarSobrantes(const QString &carpeta)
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
        if (!kPatronTemporal.match(n).hasMatch())
            continue;
        // A stopped change's file waits for its record to be finished or dropped; a record
        // that cannot be read might name any of them.
        if (!anotados) {
            anotados.emplace();
            if (!NombresAnotados(dir.path(), *anotados, true))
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
        // for a file of an earlier version, whose name says no writer, or said to have left
        // its work by the user. The name must still be this file when it goes.
        const QString firma = n.mid(kPrefijo.size() + 6).chopped(kFinTemporal.size());
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            (Dejados().contains(firma) ||
             Escritor::Juzgar(AutorDelNombre(n), Escritor::Probar(fd)) == Escritor::Estado::Ido) &&
            MismoFichero(fd, ruta))
            ::unlink(ruta.constData());
        ::close(fd);
    }
}

} // namespace CambioInterno
