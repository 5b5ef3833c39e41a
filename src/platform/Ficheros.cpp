// Whole files, readers of regular files and the folder's sync. A whole file is written as
// a change of one file (Cambio); the temporary files' names, holds and clean-up live with
// the change (Temporales.cpp).
#include "platform/Ficheros.h"

#include "core/ListaAcceso.h"
#include "platform/CambioInterno.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

// The state's size, to keep it inside the digestor.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

namespace CambioInterno {

std::function<int(Ficheros::Paso)> gAveria;

int Averia(Ficheros::Paso p) { return gAveria ? gAveria(p) : 0; }

} // namespace CambioInterno

namespace Ficheros {
namespace {
const QString kSufijo = QStringLiteral(".tmp-");

// A temporary name that RutaTemporal could have given for ruta, or the database engine's
// journal of it that a stop in its writing leaves.
bool EsTemporalDe(const QString &ruta, const QString &candidato)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{8}(-journal)?$"));
    const QString prefijo = ruta + kSufijo;
    return candidato.startsWith(prefijo) && hex.match(candidato.mid(prefijo.size())).hasMatch();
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

bool EsTemporalPropio(const QString &nombre) { return CambioInterno::kPatronTemporal.match(nombre).hasMatch(); }

void BorrarTemporalesPropios(const QString &carpeta) { CambioInterno::BorrarSobrantes(carpeta); }

void FijarAveria(std::function<int(Paso)> averia) { CambioInterno::gAveria = std::move(averia); }

// The folder's entries of the renamed files reach the disk too: without this a crash may
// undo a rename whose file was synced.
int VolcarCarpeta(const QString &carpeta)
{
    const int fd = ::open(CambioInterno::Nativa(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int e = CambioInterno::Averia(Paso::VolcarCarpeta);
    if (e == 0 && ::fsync(fd) != 0)
        e = errno;
    ::close(fd);
    return e == EINVAL || e == EROFS ? 0 : e;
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
    // Root writing in a folder of another account (sudo) leaves the file to that account.
    if (e == 0)
        DarDuenoDeCarpeta(ruta);
    if (error)
        *error = e;
    return e == 0;
}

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

namespace {

// Whether other accounts may write the folder, so that what is made in it is theirs too:
// its group may write, it hands its group down (setgid), or it hands down an ACL. The
// latter is given in defecto. A folder that everybody may write (like /tmp) is nobody's
// to share: what is made in it is its maker's only.
bool CarpetaCompartida(const QString &carpeta, const struct stat &st, QByteArray &defecto)
{
    defecto.clear();
    if (st.st_mode & S_IWOTH)
        return false;
    if (ListaAcceso::Leer(carpeta, defecto, ListaAcceso::kAtributoDefecto) != 0)
        defecto.clear();
    return !defecto.isEmpty() || (st.st_mode & (S_IWGRP | S_ISGID)) != 0;
}

// An ACL that gives others nothing: what a shared folder gives everybody is no share.
QByteArray SinOtros(const QByteArray &acl)
{
    QList<ListaAcceso::Entrada> e = ListaAcceso::Entradas(acl);
    for (ListaAcceso::Entrada &x : e)
        if (x.etiqueta == ListaAcceso::Otros)
            x.permiso = 0;
    return e.isEmpty() ? acl : ListaAcceso::Codificar(e);
}

// Gives a folder of this account inside a shared one (fd, as it stands in st) what the
// shared one shares, as its setgid bit and default ACL give a folder made in it: its
// group, where this account may take it; the rights of its group and of its ACL's entries
// (its default ACL, where it has one, also handed down); its setgid and sticky bits; never
// a right for others, nor for a group that is not the parent's. Changes only what differs.
bool Compartir(int fd, struct stat st, const QString &padre, const struct stat &arriba, const QByteArray &defecto)
{
    // Where this account is not of the parent's group, the folder keeps its own, which gets
    // nothing.
    if (st.st_gid != arriba.st_gid && ::fchown(fd, uid_t(-1), arriba.st_gid) == 0)
        st.st_gid = arriba.st_gid;
    const auto poner = [fd](const char *atributo, const QByteArray &acl) {
        QByteArray hay;
        if (ListaAcceso::Leer(fd, hay, atributo) == 0 && hay == acl)
            return true;
        return acl.isEmpty() ? ::fremovexattr(fd, atributo) == 0
                             : ::fsetxattr(fd, atributo, acl.constData(), size_t(acl.size()), 0) == 0;
    };
    bool ok = true;
    bool sinAcl = false;
    ListaAcceso::Derechos d;
    if (!defecto.isEmpty()) {
        ok = poner(ListaAcceso::kAtributo, SinOtros(defecto)) && poner(ListaAcceso::kAtributoDefecto, defecto);
    } else {
        // Every account that may write the parent may make files in this one: its group,
        // the entries of its ACL, its owner.
        QByteArray acl;
        if (ListaAcceso::Leer(padre, acl) != 0)
            acl.clear();
        d = ListaAcceso::DerechosUso(arriba.st_mode & ~mode_t(S_IRWXO), arriba.st_uid, arriba.st_gid, SinOtros(acl),
                                     st.st_uid, st.st_gid, 7);
        sinAcl = !poner(ListaAcceso::kAtributo, d.acl);
    }
    // Its ACL given, the mode says the mask as the group's bits.
    ok = ::fstat(fd, &st) == 0 && ok;
    mode_t modo = defecto.isEmpty() ? d.modo : st.st_mode;
    if (sinAcl)
        // A file system without ACLs: the group gets what it has above, never what the
        // named ones would have had.
        for (const ListaAcceso::Entrada &x : ListaAcceso::Entradas(d.acl))
            if (x.etiqueta == ListaAcceso::Grupo)
                modo = (modo & ~mode_t(070)) | mode_t(x.permiso) << 3;
    modo = (modo & 0770) | (arriba.st_mode & (S_ISGID | S_ISVTX));
    if ((st.st_mode & 07777) != modo)
        ok = ::fchmod(fd, modo) == 0 && ok;
    return ok;
}

// The folder itself, never a link in its place, for its rights to be changed.
int AbrirCarpeta(const QString &c)
{
    return ::open(QFile::encodeName(c).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Makes one folder: the owner's only, or, inside a shared folder, open to the same
// accounts as that folder. 0, or the system's error number (EEXIST for one that stands).
// ok turns false when the folder stands but its rights could not be given.
int CrearUna(const QString &c, bool segunPadre, bool &ok)
{
    const QByteArray n = QFile::encodeName(c);
    const QString padre = QFileInfo(c).path();
    struct stat arriba {};
    QByteArray defecto;
    const bool compartida = segunPadre && ::stat(QFile::encodeName(padre).constData(), &arriba) == 0 &&
                            CarpetaCompartida(padre, arriba, defecto);
    if (!compartida) {
        if (::mkdir(n.constData(), 0700) != 0)
            return errno;
        ok = QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) && ok;
        DarDuenoDeCarpeta(c);
        return 0;
    }
    // Made closed, and opened once its rights are given.
    if (::mkdir(n.constData(), 0700) != 0)
        return errno;
    DarDuenoDeCarpeta(c);
    const int fd = AbrirCarpeta(c);
    struct stat st {};
    ok = fd >= 0 && ::fstat(fd, &st) == 0 && Compartir(fd, st, padre, arriba, defecto) && ok;
    if (fd >= 0)
        ::close(fd);
    return 0;
}

// A folder of this account that stands: inside a shared folder it is given what that
// folder shares (it was made private before the folder was shared, say), and anywhere it
// gives others no right.
void Reparar(const QString &c)
{
    const int fd = AbrirCarpeta(c);
    struct stat st {}, arriba {};
    const QString padre = QFileInfo(c).path();
    QByteArray defecto;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()) {
        if (::stat(QFile::encodeName(padre).constData(), &arriba) == 0 && CarpetaCompartida(padre, arriba, defecto))
            Compartir(fd, st, padre, arriba, defecto);
        else if (st.st_mode & S_IRWXO)
            ::fchmod(fd, st.st_mode & 07770);
    }
    if (fd >= 0)
        ::close(fd);
}

// Makes the folder and its missing parents, each by CrearUna.
bool CrearCarpetas(const QString &ruta, int *error, bool segunPadre)
{
    const auto fallo = [error](int e) {
        if (error)
            *error = e;
        return false;
    };
    const QString absoluta = QDir(ruta).absolutePath();
    QStringList nuevas;
    for (QString c = absoluta; !c.isEmpty() && !QFileInfo::exists(c);) {
        nuevas.prepend(c);
        const QString padre = QFileInfo(c).path();
        if (padre == c)
            break;
        c = padre;
    }
    // Made one by one from the top, so that the reason a folder cannot be made (a
    // read-only disk, a full one) reaches the message.
    bool ok = true;
    for (const QString &c : std::as_const(nuevas)) {
        if (const int e = CambioInterno::Averia(Paso::CrearCarpeta))
            return fallo(e);
        // A folder that another process made meanwhile is not this one's to change.
        if (const int e = CrearUna(c, segunPadre, ok); e != 0 && e != EEXIST)
            return fallo(e);
    }
    if (!QFileInfo(absoluta).isDir())
        return fallo(QFileInfo::exists(absoluta) ? EEXIST : ENOENT);
    if (segunPadre && !nuevas.contains(absoluta))
        Reparar(absoluta);
    if (!ok)
        return fallo(EPERM);
    if (error)
        *error = 0;
    return true;
}

} // namespace

bool CrearCarpetaPrivada(const QString &ruta, int *error) { return CrearCarpetas(ruta, error, false); }

bool CrearCarpetaComoSuPadre(const QString &ruta, int *error) { return CrearCarpetas(ruta, error, true); }

bool Compartida(const QString &carpeta)
{
    struct stat st {};
    QByteArray defecto;
    return ::stat(QFile::encodeName(carpeta).constData(), &st) == 0 && CarpetaCompartida(carpeta, st, defecto);
}

void DarDuenoDeCarpeta(const QString &ruta)
{
    if (::geteuid() != 0)
        return;
    const QFileInfo info(ruta);
    // The file is reached from the folder whose owner it takes, not followed: the account
    // that owns the folder may rename or replace what is in it at any moment.
    const int carpeta = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta < 0)
        return;
    struct stat dueno {};
    if (::fstat(carpeta, &dueno) == 0 && dueno.st_uid != 0) {
        const int fd = ::openat(carpeta, QFile::encodeName(info.fileName()).constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        // Only what root made there: a second name could be that of any file of the system.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == 0 &&
            (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink == 1))) {
            // Where the change fails it stays root's: its bytes are written all the same.
            [[maybe_unused]] const int r = ::fchown(fd, dueno.st_uid, dueno.st_gid);
        }
        if (fd >= 0)
            ::close(fd);
    }
    ::close(carpeta);
}

bool HacerPrivado(const QString &fichero)
{
    return QFile::setPermissions(fichero, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString DispositivoInodo(const QString &ruta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return {};
    return QString::number(quint64(st.st_dev)) + u':' + QString::number(quint64(st.st_ino));
}

namespace {
const QString kXxh3 = QStringLiteral("xxh3:");
static_assert(sizeof(XXH3_state_t) <= 640 && alignof(XXH3_state_t) <= 64);
XXH3_state_t *Estado(unsigned char *bytes) { return reinterpret_cast<XXH3_state_t *>(bytes); }
} // namespace

Digestor::Digestor() { XXH3_128bits_reset(Estado(mEstado)); }

void Digestor::Anadir(const char *datos, qsizetype n) { XXH3_128bits_update(Estado(mEstado), datos, size_t(n)); }

QString Digestor::Resultado() const
{
    const XXH128_hash_t h = XXH3_128bits_digest(reinterpret_cast<const XXH3_state_t *>(mEstado));
    XXH128_canonical_t c;
    XXH128_canonicalFromHash(&c, h);
    return kXxh3 + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(c.digest), sizeof c.digest).toHex());
}

QString DigestoDe(const QString &ruta, const QString &como)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    const bool nuevo = como.startsWith(kXxh3);
    Digestor digestor;
    QCryptographicHash sha(QCryptographicHash::Sha256);
    QByteArray bloque(1 << 16, Qt::Uninitialized);
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    while (ok) {
        const ssize_t n = ::read(fd, bloque.data(), size_t(bloque.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (nuevo)
            digestor.Anadir(bloque.constData(), n);
        else
            sha.addData(QByteArrayView(bloque.constData(), n));
    }
    ::close(fd);
    if (!ok)
        return {};
    return nuevo ? digestor.Resultado() : QString::fromLatin1(sha.result().toHex());
}

} // namespace Ficheros
