#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ficheros {
namespace {
const QString kSufijo = QStringLiteral(".tmp-");
constexpr auto kPropietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// ".~lirvane-" + six letters or digits + ".tmp": hidden, and no user names a file so.
const QString kPrefijoPropio = QStringLiteral(".~lirvane-");
const QString kFinPropio = QStringLiteral(".tmp");
constexpr int kLetrasPropias = 6;

std::function<int(Paso)> gAveria;

int Averia(Paso p) { return gAveria ? gAveria(p) : 0; }

// Creates the temporary file and gives its descriptor; -1 with errno set when it cannot.
int AbrirTemporalPropio(const QString &carpeta, QString &ruta)
{
    static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QDir dir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta);
    for (int intento = 0; intento < 100; ++intento) {
        QString nombre = kPrefijoPropio;
        for (int i = 0; i < kLetrasPropias; ++i)
            nombre += QChar::fromLatin1(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras - 1))]);
        nombre += kFinPropio;
        ruta = dir.filePath(nombre);
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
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

// The folder's entry of the renamed file reaches the disk too; a file system that cannot
// sync a folder has nothing more to do.
void VolcarCarpeta(const QString &carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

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
    const QStringList nombres = dir.entryList({kPrefijoPropio + u'*' + kFinPropio},
                                              QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &n : nombres)
        if (EsTemporalPropio(n))
            QFile::remove(dir.filePath(n));
}

QString CrearTemporalPropio(const QString &carpeta)
{
    QString ruta;
    const int fd = AbrirTemporalPropio(carpeta, ruta);
    if (fd < 0)
        return {};
    ::close(fd);
    return ruta;
}

bool EscribirAtomico(const QString &ruta, const QByteArray &datos, int *error)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    const QByteArray destino = QFile::encodeName(ruta);
    BorrarTemporalesPropios(carpeta);

    QString temporal;
    int fd = -1;
    int e = Averia(Paso::Crear);
    if (e == 0) {
        fd = AbrirTemporalPropio(carpeta, temporal);
        if (fd < 0)
            e = errno;
    }
    if (e == 0) {
        // An existing file keeps its permissions; a new one stays its owner's only.
        struct stat st {};
        if (::lstat(destino.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(fd, st.st_mode & 07777);
        e = EscribirTodo(fd, datos);
    }
    if (e == 0) {
        e = Averia(Paso::Volcar);
        if (e == 0 && ::fsync(fd) != 0)
            e = errno;
    }
    if (fd >= 0) {
        // A delayed write error may only show at the close.
        if (::close(fd) != 0 && e == 0)
            e = errno;
    }
    if (e == 0) {
        e = Averia(Paso::Renombrar);
        if (e == 0 && std::rename(QFile::encodeName(temporal).constData(), destino.constData()) != 0)
            e = errno;
    }
    if (e != 0) {
        if (!temporal.isEmpty())
            ::unlink(QFile::encodeName(temporal).constData());
        if (error)
            *error = e;
        return false;
    }
    VolcarCarpeta(carpeta);
    if (error)
        *error = 0;
    return true;
}

void FijarAveria(std::function<int(Paso)> averia) { gAveria = std::move(averia); }

QString DescripcionError(int error)
{
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("el disco está lleno");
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
