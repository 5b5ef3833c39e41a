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

// The file beside a temporary one that names its writer.
QString RutaAutor(const QString &temporal)
{
    return temporal.left(temporal.size() - kFinPropio.size()) + kFinAutor;
}

// Names this process as the writer of the temporary file to be made at temporal, before
// that file exists: so that a clean-up, of this computer or another, tells a stopped
// writer's leftover from a file at work even where locks tell nothing. 0, EEXIST when
// that name is taken, or the error number.
int EscribirAutor(const QString &temporal, mode_t modo)
{
    const QByteArray ruta = QFile::encodeName(RutaAutor(temporal));
    const QByteArray texto = Escritor::Texto(Escritor::Propio()) + '\n';
    // Whole or not at all where the file system can: written unnamed, then linked in.
    const int anonimo = ::open(QFile::encodeName(QFileInfo(temporal).absolutePath()).constData(),
                               O_TMPFILE | O_WRONLY | O_CLOEXEC, modo);
    if (anonimo >= 0) {
        int e = ::write(anonimo, texto.constData(), size_t(texto.size())) == texto.size() ? 0 : EIO;
        if (e == 0) {
            const QByteArray propio = "/proc/self/fd/" + QByteArray::number(anonimo);
            e = ::linkat(AT_FDCWD, propio.constData(), AT_FDCWD, ruta.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        }
        ::close(anonimo);
        if (e == 0 || e == EEXIST)
            return e;
    }
    // Elsewhere one short write: a stop between the creation and the write leaves it
    // empty, which names no writer and so keeps nothing but itself.
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (fd < 0)
        return errno;
    const bool ok = ::write(fd, texto.constData(), size_t(texto.size())) == texto.size();
    const int e = ok ? 0 : (errno != 0 ? errno : EIO);
    ::close(fd);
    if (!ok)
        ::unlink(ruta.constData());
    return e;
}

// The writer that the identity beside a temporary file names: nullopt with ninguna when
// there is none, nullopt alone when it cannot be read.
std::optional<Escritor::Autor> LeerAutor(const QString &temporal, bool &ninguna)
{
    ninguna = false;
    const QByteArray ruta = QFile::encodeName(RutaAutor(temporal));
    const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        ninguna = errno == ENOENT;
        return std::nullopt;
    }
    char b[512];
    const ssize_t n = ::read(fd, b, sizeof b);
    ::close(fd);
    return n > 0 ? Escritor::Leer(QByteArray(b, qsizetype(n))) : std::nullopt;
}

QString NombrePropio(const QDir &dir)
{
    static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString nombre = kPrefijoPropio;
    for (int i = 0; i < kLetrasPropias; ++i)
        nombre += QChar::fromLatin1(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras - 1))]);
    return dir.filePath(nombre + kFinPropio);
}

// Creates a new temporary file, its identity beside it first, locked where the file
// system allows it and held by this process; its descriptor, or -1 with errno set and
// ruta emptied: a name this call did not create is never handed on to be removed.
int AbrirTemporalPropio(const QString &carpeta, Para para, QString &ruta)
{
    const QDir dir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta);
    // A file for people gets what the umask leaves of read and write for all.
    const mode_t modo = para == Para::Personas ? 0666 : S_IRUSR | S_IWUSR;
    for (int intento = 0; intento < 100; ++intento) {
        ruta = NombrePropio(dir);
        if (const int e = EscribirAutor(ruta, modo)) {
            if (e == EEXIST)
                continue;
            ruta.clear();
            errno = e;
            return -1;
        }
        const QByteArray nativa = QFile::encodeName(ruta);
        const int fd = ::open(nativa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
        if (fd < 0) {
            const int e = errno;
            QuitarIdentidad(ruta);
            if (e == EEXIST)
                continue;
            ruta.clear();
            errno = e;
            return -1;
        }
        // Where nothing can be locked the identity alone tells.
        const int e = Escritor::Flock(fd, LOCK_EX | LOCK_NB);
        if (e != EWOULDBLOCK) {
            Escritor::Retener(fd);
            return fd;
        }
        // Another writer's clean-up probes it this very moment: another name.
        ::unlink(nativa.constData());
        QuitarIdentidad(ruta);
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
    // The copy, or the engine's journal of it that a stop in its writing leaves.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{8}(-journal)?$"));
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

bool EsIdentidad(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.autor$"));
    return patron.match(nombre).hasMatch();
}

void BorrarTemporalesPropios(const QString &carpeta)
{
    // Named as the kernel resolves the folder, as records name their files.
    const QString canonica = Diario::Canonica(QDir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta)
                                                  .absoluteFilePath(QStringLiteral("x")));
    const QDir dir(QFileInfo(canonica).path());
    // Marks of runs whose record is known to be gone go first, with their files.
    for (const Diario::Registro &m : Diario::Huerfanas(dir.path()))
        Diario::Deshacer(m);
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
            if (!Diario::Anotados(dir.path(), *anotados))
                return;
        }
        const QString temporal = dir.filePath(n);
        const QByteArray ruta = QFile::encodeName(temporal);
        // This process's own files at work are never opened here: see Escritor::Retener.
        if (anotados->contains(temporal) || Escritor::Retenido(ruta))
            continue;
        const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Only a file known to be nobody's goes: its writer gone by its identity, or by its
        // lock for a file of an earlier version that named none. The name must still be
        // this file when it goes.
        struct stat st {};
        bool ninguna = false;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            const Escritor::Cerrojo c = Escritor::Probar(fd);
            const std::optional<Escritor::Autor> autor = LeerAutor(temporal, ninguna);
            if ((autor || ninguna) && Escritor::Juzgar(autor, c) == Escritor::Estado::Ido &&
                MismoFichero(fd, ruta)) {
                ::unlink(ruta.constData());
                QuitarIdentidad(temporal);
            }
        }
        ::close(fd);
    }
    // An identity whose file has gone or taken its name, once its writer is gone too: a
    // live writer names itself before it makes its file.
    for (const QString &n : nombres) {
        if (!EsIdentidad(n))
            continue;
        const QString temporal = dir.filePath(n.left(n.size() - kFinAutor.size()) + kFinPropio);
        struct stat st {};
        bool ninguna = false;
        if (!EsTemporalPropio(QFileInfo(temporal).fileName()) ||
            ::lstat(QFile::encodeName(temporal).constData(), &st) == 0 || errno != ENOENT)
            continue;
        const std::optional<Escritor::Autor> autor = LeerAutor(temporal, ninguna);
        if (autor && Escritor::Juzgar(autor, Escritor::Cerrojo::Incierto) == Escritor::Estado::Ido)
            QuitarIdentidad(temporal);
    }
}

Temporal::~Temporal()
{
    if (!mRuta.isEmpty())
        Descartar();
}

QString NombreTemporal(const QString &carpeta)
{
    const QDir dir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta);
    QString ruta;
    do
        ruta = NombrePropio(dir);
    while (QFileInfo::exists(ruta) || QFileInfo::exists(RutaAutor(ruta)));
    return ruta;
}

int Temporal::CrearEn(const QString &ruta, Para para)
{
    if (!mRuta.isEmpty())
        Descartar();
    if (const int e = Averia(Paso::Crear))
        return e;
    const mode_t modo = para == Para::Personas ? 0666 : S_IRUSR | S_IWUSR;
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (fd < 0)
        return errno;
    // Where locks work, a probe finds it held; the record tells where they do not.
    Escritor::Flock(fd, LOCK_EX | LOCK_NB);
    Escritor::Retener(fd);
    mRuta = ruta;
    mFd = fd;
    mEscribiendo = true;
    return 0;
}

int Temporal::Crear(const QString &carpeta, Para para)
{
    if (!mRuta.isEmpty())
        Descartar();
    if (const int e = Averia(Paso::Crear))
        return e;
    QString ruta;
    const int fd = AbrirTemporalPropio(carpeta, para, ruta);
    if (fd < 0)
        return errno;
    mRuta = ruta;
    mFd = fd;
    mEscribiendo = true;
    return 0;
}

void Temporal::CopiarPermisos(const QString &ruta)
{
    struct stat st {};
    if (mFd >= 0 && ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(mFd, st.st_mode & 07777);
}

int Temporal::Escribir(const QByteArray &datos)
{
    if (!mEscribiendo)
        return EBADF;
    return EscribirTodo(mFd, datos);
}

int Temporal::Cerrar()
{
    if (!mEscribiendo)
        return mRuta.isEmpty() ? EBADF : 0;
    mEscribiendo = false;
    int e = Averia(Paso::Volcar);
    if (e == 0 && ::fsync(mFd) != 0)
        e = errno;
    if (e == 0)
        e = Averia(Paso::Cerrar);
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
    if (mEscribiendo)
        if (const int e = Cerrar())
            return e;
    if (const int e = Nombrar(mRuta, destino, reemplazar))
        return e;
    QuitarIdentidad(mRuta);
    mRuta.clear();
    Soltar();
    return carpeta == Carpeta::Volcar ? VolcarCarpeta(QFileInfo(destino).absolutePath()) : 0;
}

int Temporal::Renombrar(const QString &destino, Carpeta carpeta) { return Publicar(destino, true, carpeta); }

int Temporal::Enlazar(const QString &destino) { return Publicar(destino, false, Carpeta::Volcar); }

void Temporal::Descartar()
{
    if (!mRuta.isEmpty()) {
        ::unlink(QFile::encodeName(mRuta).constData());
        QuitarIdentidad(mRuta);
    }
    Conservar();
}

void Temporal::Conservar()
{
    mRuta.clear();
    Soltar();
}

int Temporal::CederCerrojo()
{
    const int fd = mFd;
    mFd = -1;
    mEscribiendo = false;
    return fd;
}

// The one descriptor goes only now: where locks are POSIX locks its close drops the lock.
void Temporal::Soltar()
{
    if (mFd >= 0) {
        Escritor::Liberar(mFd);
        ::close(mFd);
    }
    mFd = -1;
    mEscribiendo = false;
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
    case EEXIST:
        return QStringLiteral("ya existe otro fichero con ese nombre");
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
