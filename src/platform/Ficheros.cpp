#include "platform/Ficheros.h"

#include "platform/Diario.h"
#include "platform/Escritor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <optional>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ficheros {
namespace {
const QString kSufijo = QStringLiteral(".tmp-");
constexpr auto kPropietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// ".~lirvane-" + six letters or digits + ".tmp": hidden, and no user names a file so.
const QString kPrefijoPropio = QStringLiteral(".~lirvane-");
const QString kFinPropio = QStringLiteral(".tmp");
const QString kFinAutor = QStringLiteral(".autor");
constexpr int kLetrasPropias = 6;

std::function<int(Paso)> gAveria;

int Averia(Paso p) { return gAveria ? gAveria(p) : 0; }

// Whether the descriptor is still the file under that name in the folder: a clean-up may
// have removed the name between its creation and its lock.
bool MismoFichero(int fd, const QByteArray &ruta)
{
    struct stat abierto {}, nombrado {};
    return ::fstat(fd, &abierto) == 0 && abierto.st_nlink > 0 && ::lstat(ruta.constData(), &nombrado) == 0 &&
           abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

// Locks the open file for its holder alone, without waiting: 0 or the error number.
int Bloquear(int fd)
{
    if (const int e = Averia(Paso::Bloquear))
        return e;
    return Escritor::Flock(fd, LOCK_EX | LOCK_NB);
}

// The file beside a temporary one that names its writer, where no lock can.
QString RutaAutor(const QString &temporal)
{
    return temporal.left(temporal.size() - kFinPropio.size()) + kFinAutor;
}

// Names this process as the writer of the temporary file at nativa: so that where locks
// are refused a clean-up still tells a stopped writer's leftover from a file at work.
// True when written.
bool EscribirAutor(const QString &temporal, mode_t modo)
{
    const QByteArray ruta = QFile::encodeName(RutaAutor(temporal));
    const QByteArray texto = Escritor::Texto(Escritor::Propio()) + '\n';
    for (int intento = 0; intento < 2; ++intento) {
        const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
        if (fd < 0) {
            // A stopped writer's, whose temporary file is gone: this name is ours now.
            if (errno == EEXIST && intento == 0 && ::unlink(ruta.constData()) == 0)
                continue;
            return false;
        }
        const bool ok = ::write(fd, texto.constData(), size_t(texto.size())) == texto.size();
        ::close(fd);
        if (!ok)
            ::unlink(ruta.constData());
        return ok;
    }
    return false;
}

// What the identity beside a temporary file says of its writer.
enum class Identidad { Ninguna, Viva, Muerta, Ilegible };
Identidad LeerIdentidad(const QString &temporal)
{
    const QByteArray ruta = QFile::encodeName(RutaAutor(temporal));
    const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Identidad::Ninguna : Identidad::Ilegible;
    char b[512];
    const ssize_t n = ::read(fd, b, sizeof b);
    ::close(fd);
    const std::optional<Escritor::Autor> a =
        n > 0 ? Escritor::Leer(QByteArray(b, qsizetype(n))) : std::nullopt;
    if (!a)
        return Identidad::Ilegible;
    return Escritor::PuedeVivir(*a) ? Identidad::Viva : Identidad::Muerta;
}

// Whether a file just made under nativa stays its maker's: locked and still under that
// name, or on a file system that refuses locks (then named as this process's in a file
// beside it). A lock another holder has is a clean-up's that opened it first and is
// about to remove it.
bool Retenido(int fd, const QByteArray &nativa, mode_t modo, bool &conCerrojo)
{
    const int e = Bloquear(fd);
    conCerrojo = e == 0;
    if (e == 0)
        return MismoFichero(fd, nativa);
    if (e == EWOULDBLOCK)
        return false;
    EscribirAutor(QFile::decodeName(nativa), modo);
    return true;
}

QString NombrePropio(const QDir &dir)
{
    static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString nombre = kPrefijoPropio;
    for (int i = 0; i < kLetrasPropias; ++i)
        nombre += QChar::fromLatin1(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras - 1))]);
    return dir.filePath(nombre + kFinPropio);
}

// Creates a new temporary file, locked where the file system allows it; its descriptor,
// or -1 with errno set and ruta emptied: a name this call did not create is never handed
// on to be removed.
int AbrirTemporalPropio(const QString &carpeta, Para para, QString &ruta, bool &conCerrojo)
{
    const QDir dir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta);
    // A file for people gets what the umask leaves of read and write for all.
    const mode_t modo = para == Para::Personas ? 0666 : S_IRUSR | S_IWUSR;
    for (int intento = 0; intento < 100; ++intento) {
        ruta = NombrePropio(dir);
        const QByteArray nativa = QFile::encodeName(ruta);
        const int fd = ::open(nativa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            const int e = errno;
            ruta.clear();
            errno = e;
            return -1;
        }
        // Where nothing can be locked the file is written without a lock, and no clean-up
        // there can remove it either.
        if (Retenido(fd, nativa, modo, conCerrojo))
            return fd;
        // Another writer's clean-up holds it: leave it that file and take another name.
        ::close(fd);
    }
    ruta.clear();
    errno = EEXIST;
    return -1;
}

// Writes every byte, going on after a short write or an interrupted one.
int EscribirTodo(int fd, const QByteArray &datos)
{
    const char *p = datos.constData();
    qint64 queda = datos.size();
    while (queda > 0) {
        if (const int e = Averia(Paso::Escribir))
            return e;
        const ssize_t n = ::write(fd, p, size_t(qMin<qint64>(queda, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        p += n;
        queda -= n;
    }
    return 0;
}

} // namespace

// The folder's entries of the renamed files reach the disk too: without this a crash may
// undo a rename whose file was synced.
int VolcarCarpeta(const QString &carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int e = Averia(Paso::VolcarCarpeta);
    if (e == 0 && ::fsync(fd) != 0)
        e = errno;
    ::close(fd);
    return e == EINVAL || e == EROFS ? 0 : e;
}

QString RutaTemporal(const QString &ruta)
{
    for (;;) {
        const QString candidato =
            ruta + kSufijo + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
}

bool EsTemporalDe(const QString &ruta, const QString &candidato)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{8}$"));
    const QString prefijo = ruta + kSufijo;
    return candidato.startsWith(prefijo) && hex.match(candidato.mid(prefijo.size())).hasMatch();
}

void BorrarTemporalesDe(const QString &ruta)
{
    const QFileInfo info(ruta);
    const QDir carpeta = info.absoluteDir();
    const QStringList nombres =
        carpeta.entryList({info.fileName() + kSufijo + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : nombres)
        if (EsTemporalDe(info.fileName(), n))
            QFile::remove(carpeta.filePath(n));
}

bool EsTemporalPropio(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.tmp$"));
    return patron.match(nombre).hasMatch();
}

void BorrarTemporalesPropios(const QString &carpeta)
{
    const QDir dir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta);
    const QStringList nombres = dir.entryList({kPrefijoPropio + u'*'},
                                              QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    std::optional<QSet<QString>> anotados; // read once, and only when there is a candidate
    for (const QString &n : nombres) {
        if (!EsTemporalPropio(n))
            continue;
        // A stopped change's file waits for its record to be finished or dropped; a record
        // that cannot be read might name any of them.
        if (!anotados) {
            anotados.emplace();
            if (!Diario::Anotados(dir.absolutePath(), *anotados))
                return;
        }
        if (anotados->contains(dir.absoluteFilePath(n)))
            continue;
        const QString temporal = dir.filePath(n);
        const QByteArray ruta = QFile::encodeName(temporal);
        const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A running writer holds its lock; a killed one's went with it. Where nothing can
        // be locked, the identity its writer left beside it tells; without one the file
        // stays. The name must still be this file when it goes.
        struct stat st {};
        bool borrar = false;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            const int e = Averia(Paso::Bloquear);
            const Escritor::Cerrojo c = e == 0 ? Escritor::Probar(fd)
                                        : e == EWOULDBLOCK ? Escritor::Cerrojo::Tomado
                                                           : Escritor::Cerrojo::Incierto;
            if (c != Escritor::Cerrojo::Tomado) {
                const Identidad id = LeerIdentidad(temporal);
                borrar = c == Escritor::Cerrojo::Libre ? (id == Identidad::Ninguna || id == Identidad::Muerta)
                                                       : id == Identidad::Muerta;
            }
        }
        if (borrar && MismoFichero(fd, ruta)) {
            ::unlink(ruta.constData());
            QuitarIdentidad(temporal);
        }
        ::close(fd);
    }
    // An identity whose file has taken its name or gone.
    for (const QString &n : nombres) {
        if (!n.endsWith(kFinAutor))
            continue;
        const QString temporal = dir.filePath(n.left(n.size() - kFinAutor.size()) + kFinPropio);
        struct stat st {};
        if (EsTemporalPropio(QFileInfo(temporal).fileName()) &&
            ::lstat(QFile::encodeName(temporal).constData(), &st) != 0 && errno == ENOENT)
            ::unlink(QFile::encodeName(dir.filePath(n)).constData());
    }
}

Temporal::~Temporal()
{
    if (!mRuta.isEmpty())
        Descartar();
}

int Temporal::Crear(const QString &carpeta, Para para)
{
    if (!mRuta.isEmpty())
        Descartar();
    if (const int e = Averia(Paso::Crear))
        return e;
    QString ruta;
    bool conCerrojo = false;
    const int fd = AbrirTemporalPropio(carpeta, para, ruta, conCerrojo);
    if (fd < 0)
        return errno;
    // The lock belongs to the open file, which this second descriptor keeps after the
    // writing one is closed.
    const int cerrojo = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (cerrojo < 0) {
        const int e = errno;
        ::unlink(QFile::encodeName(ruta).constData());
        if (!conCerrojo)
            QuitarIdentidad(ruta);
        ::close(fd);
        return e;
    }
    mRuta = ruta;
    mFd = fd;
    mCerrojo = cerrojo;
    mConCerrojo = conCerrojo;
    return 0;
}

void Temporal::CopiarPermisos(const QString &ruta)
{
    struct stat st {};
    if (mCerrojo >= 0 && ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(mCerrojo, st.st_mode & 07777);
}

int Temporal::Escribir(const QByteArray &datos)
{
    if (mFd < 0)
        return EBADF;
    return EscribirTodo(mFd, datos);
}

int Temporal::Cerrar()
{
    if (mFd < 0)
        return mRuta.isEmpty() ? EBADF : 0;
    int e = Averia(Paso::Volcar);
    if (e == 0 && ::fsync(mFd) != 0)
        e = errno;
    if (e == 0)
        e = Averia(Paso::Cerrar);
    // A delayed write error (a quota, a network folder) may only show at the close.
    if (::close(mFd) != 0 && e == 0 && errno != EINTR)
        e = errno;
    mFd = -1;
    return e;
}

int Nombrar(const QString &temporal, const QString &destino, bool reemplazar)
{
    if (const int e = Averia(Paso::Renombrar))
        return e;
    const QByteArray de = QFile::encodeName(temporal);
    const QByteArray a = QFile::encodeName(destino);
    if (reemplazar)
        return std::rename(de.constData(), a.constData()) == 0 ? 0 : errno;
    if (::link(de.constData(), a.constData()) == 0) {
        // A new link never replaces a file that appeared under that name meanwhile.
        ::unlink(de.constData());
        return 0;
    }
    if (errno == EEXIST) {
        // A stop between the link and the unlink leaves the file under both names: the
        // name is taken already.
        struct stat t {}, d {};
        if (::lstat(de.constData(), &t) == 0 && ::lstat(a.constData(), &d) == 0 && S_ISREG(t.st_mode) &&
            t.st_dev == d.st_dev && t.st_ino == d.st_ino) {
            ::unlink(de.constData());
            return 0;
        }
        return EEXIST;
    }
    // A file system without links: a rename after a last look at the name.
    struct stat st {};
    if (::lstat(a.constData(), &st) == 0)
        return EEXIST;
    return std::rename(de.constData(), a.constData()) == 0 ? 0 : errno;
}

int Temporal::Publicar(const QString &destino, bool reemplazar, Carpeta carpeta)
{
    if (mRuta.isEmpty())
        return EBADF;
    if (mFd >= 0)
        if (const int e = Cerrar())
            return e;
    if (const int e = Nombrar(mRuta, destino, reemplazar))
        return e;
    QuitarAutor();
    mRuta.clear();
    Soltar();
    return carpeta == Carpeta::Volcar ? VolcarCarpeta(QFileInfo(destino).absolutePath()) : 0;
}

int Temporal::Renombrar(const QString &destino, Carpeta carpeta) { return Publicar(destino, true, carpeta); }

int Temporal::Enlazar(const QString &destino) { return Publicar(destino, false, Carpeta::Volcar); }

void Temporal::Descartar()
{
    if (!mRuta.isEmpty())
        ::unlink(QFile::encodeName(mRuta).constData());
    QuitarAutor();
    Conservar();
}

void Temporal::Conservar()
{
    mRuta.clear();
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    Soltar();
}

void Temporal::QuitarAutor()
{
    if (!mConCerrojo && !mRuta.isEmpty())
        QuitarIdentidad(mRuta);
    mConCerrojo = false;
}

int Temporal::CederCerrojo()
{
    const int fd = mCerrojo;
    mCerrojo = -1;
    return fd;
}

void Temporal::Soltar()
{
    if (mCerrojo >= 0)
        ::close(mCerrojo);
    mCerrojo = -1;
}

int SegundoNombre(const QString &ruta, QString &copia, int &cerrojo)
{
    copia.clear();
    cerrojo = -1;
    const QByteArray original = QFile::encodeName(ruta);
    const QDir dir = QFileInfo(ruta).absoluteDir();
    for (int intento = 0; intento < 100; ++intento) {
        const QString nombre = NombrePropio(dir);
        const QByteArray nativa = QFile::encodeName(nombre);
        if (::link(original.constData(), nativa.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        // Open for writing where it may be, as a network share grants an exclusive lock
        // only so.
        int fd = ::open(nativa.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fd = ::open(nativa.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const int e = errno;
            ::unlink(nativa.constData());
            return e;
        }
        // As for a new temporary file: a clean-up that took the name first removes it.
        struct stat st {};
        bool conCerrojo = false;
        if (::fstat(fd, &st) == 0 && Retenido(fd, nativa, st.st_mode & 0666, conCerrojo)) {
            copia = nombre;
            cerrojo = fd;
            return 0;
        }
        ::close(fd);
    }
    return EEXIST;
}

void QuitarIdentidad(const QString &temporal)
{
    ::unlink(QFile::encodeName(RutaAutor(temporal)).constData());
}

bool EscribirAtomico(const QString &ruta, const QByteArray &datos, int *error, Para para)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    BorrarTemporalesPropios(carpeta);

    Temporal temporal;
    int e = temporal.Crear(carpeta, para);
    if (e == 0) {
        temporal.CopiarPermisos(ruta);
        e = temporal.Escribir(datos);
    }
    if (e == 0)
        e = temporal.Cerrar();
    if (e == 0)
        e = temporal.Renombrar(ruta);
    if (e != 0)
        temporal.Descartar();
    if (error)
        *error = e;
    return e == 0;
}

void FijarAveria(std::function<int(Paso)> averia) { gAveria = std::move(averia); }

QString DescripcionError(int error)
{
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("el disco está lleno");
    case EFBIG:
        return QStringLiteral("el fichero es demasiado grande para ese disco");
    case EACCES:
    case EPERM:
        return QStringLiteral("permiso denegado");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la carpeta no existe");
    case EISDIR:
        return QStringLiteral("el nombre es el de una carpeta");
    case EIO:
        return QStringLiteral("error de entrada/salida del disco");
    default:
        return QStringLiteral("error del sistema %1").arg(error);
    }
}

QString TextoSinVolcar(const QString &carpeta, int error, const QString &queda)
{
    return QStringLiteral("No se pudo volcar al disco la carpeta %1: %2. %3, pero un corte de luz podría perderlo.")
        .arg(carpeta, DescripcionError(error), queda);
}

bool DestinoRegular(const QString &ruta)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

bool AbrirRegular(QFile &f, const QString &ruta)
{
    if (f.isOpen())
        f.close();
    // Non-blocking, so that a pipe with no writer does not stop the program here.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const int banderas = ::fcntl(fd, F_GETFL);
    if (banderas != -1)
        ::fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK);
    f.setFileName(ruta);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool LeerRegular(const QString &ruta, QByteArray &datos, int *error)
{
    QFile f;
    errno = 0;
    if (!AbrirRegular(f, ruta)) {
        if (error)
            *error = errno;
        return false;
    }
    datos = f.readAll();
    const int e = f.error() == QFileDevice::NoError ? 0 : EIO;
    if (error)
        *error = e;
    return e == 0;
}

bool CrearCarpetaPrivada(const QString &ruta)
{
    const QString absoluta = QDir(ruta).absolutePath();
    QStringList nuevas;
    for (QString c = absoluta; !c.isEmpty() && !QFileInfo::exists(c);) {
        nuevas << c;
        const QString padre = QFileInfo(c).path();
        if (padre == c)
            break;
        c = padre;
    }
    if (!QDir().mkpath(absoluta))
        return false;
    bool ok = true;
    for (const QString &c : std::as_const(nuevas))
        ok = QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) && ok;
    return ok;
}

bool HacerPrivado(const QString &fichero) { return QFile::setPermissions(fichero, kPropietario); }

} // namespace Ficheros
