/*
 * Reads a file's POSIX access ACL through getxattr or fgetxattr, splits its little-endian binary
 * form into entries and rebuilds it, and derives the mode and ACL a companion file of the database
 * needs. Leer gives the raw bytes. Entradas splits them into tag, permission and id, and Codificar
 * writes them back sorted. DerechosUso joins the two to build its result. NombreCuenta turns an
 * account number into a name for messages.
 */
#include "core/ListaAcceso.h"

#include <QFile>
#include <QMap>

#include <algorithm>
#include <cerrno>
#include <functional>

#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace ListaAcceso {
namespace {

// getxattr or fgetxattr, retried while the ACL grows between the two calls.
int LeerCon(const std::function<ssize_t(void *, size_t)> &leer, QByteArray &acl)
{
    acl.clear();
    // The first call, with no buffer, gives the size and the second fills the buffer. ERANGE on
    // the second call means the attribute grew in between, so the size is asked again, at most
    // three times, after which ERANGE is returned.
    for (int intento = 0; intento < 3; ++intento) {
        const ssize_t largo = leer(nullptr, 0);
        if (largo < 0)
            return errno == ENODATA || errno == ENOTSUP ? 0 : errno;
        acl.resize(largo);
        const ssize_t leido = leer(acl.data(), size_t(acl.size()));
        if (leido >= 0) {
            acl.resize(leido);
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
    return ERANGE;
}

// The header is this 4-byte version, and each entry after it is 8 bytes: a 16-bit tag, a 16-bit
// permission and a 32-bit id, all little-endian.
constexpr quint32 kVersion = 2;
constexpr int kLargoEntrada = 8;

quint32 Leer32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    // Assembled byte by byte, so the result does not depend on the host's byte order.
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

void Poner(QByteArray &b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

} // namespace

int Leer(const QString &ruta, QByteArray &acl, const char *atributo)
{
    const QByteArray n = QFile::encodeName(ruta);
    return LeerCon([&](void *b, size_t t) { return ::getxattr(n.constData(), atributo, b, t); }, acl);
}

int Leer(int fd, QByteArray &acl, const char *atributo)
{
    return LeerCon([&](void *b, size_t t) { return ::fgetxattr(fd, atributo, b, t); }, acl);
}

QList<Entrada> Entradas(const QByteArray &acl)
{
    QList<Entrada> e;
    // A size that is not 4 plus whole entries, or another version, gives no entries: 28 bytes are
    // three entries, 27 bytes give none.
    if (acl.size() < 4 || (acl.size() - 4) % kLargoEntrada != 0 || Leer32(acl.constData()) != kVersion)
        return e;
    for (qsizetype i = 4; i < acl.size(); i += kLargoEntrada) {
        const char *p = acl.constData() + i;
        e.append({quint16(Leer32(p) & 0xffff), quint16(Leer32(p) >> 16), Leer32(p + 4)});
    }
    return e;
}

QByteArray Codificar(QList<Entrada> entradas)
{
    // The list was taken by value, so this sort leaves the caller's list untouched.
    std::sort(entradas.begin(), entradas.end(), [](const Entrada &a, const Entrada &b) {
        return a.etiqueta != b.etiqueta ? a.etiqueta < b.etiqueta : a.id < b.id;
    });
    QByteArray b;
    Poner(b, kVersion, 4);
    for (const Entrada &x : entradas) {
        Poner(b, x.etiqueta, 2);
        Poner(b, x.permiso, 2);
        Poner(b, x.id, 4);
    }
    return b;
}

Derechos DerechosUso(mode_t modoBD, uid_t duenoBD, gid_t grupoBD, const QByteArray &aclBD, uid_t dueno, gid_t grupo,
                     quint16 bits)
{
    // What each class may do to the database, the mask applied as the kernel applies it.
    quint16 grupoPropio = (modoBD >> 3) & 7, otros = modoBD & 7;
    QMap<quint32, quint16> usuarios, grupos;
    const QList<Entrada> entradas = Entradas(aclBD);
    // Without a mask entry nothing is masked (7). The mask cuts named users, named groups and the
    // owning group, but not others.
    quint16 mascara = 7;
    for (const Entrada &x : entradas)
        if (x.etiqueta == Mascara)
            mascara = x.permiso;
    for (const Entrada &x : entradas) {
        switch (x.etiqueta) {
        case Grupo: grupoPropio = x.permiso & mascara; break;
        case Usuario: usuarios[x.id] |= x.permiso & mascara; break;
        case GrupoNombrado: grupos[x.id] |= x.permiso & mascara; break;
        case Otros: otros = x.permiso; break;
        default: break;
        }
    }
    // Nobody runs a lock file or a journal: read and write only, unless told.
    const quint16 rw = bits & 7;
    // A database owned by root gets no entry. Any other database owner gets read and write, unless
    // it is the lock file's own owner, whose owner bits already cover it.
    if (duenoBD != 0)
        usuarios[duenoBD] = rw;
    usuarios.remove(dueno); // the lock file's owner reads and writes it
    grupos[grupoBD] |= grupoPropio;
    // The lock file's own group: what the database gives that group, else what it gives
    // everybody (its members who are nothing else to the database).
    const quint16 grupoUso = (grupos.contains(grupo) ? grupos.take(grupo) : otros) & rw;
    Derechos d;
    QList<Entrada> acl{{Dueno, rw, quint32(-1)}, {Grupo, grupoUso, quint32(-1)}, {Otros, quint16(otros & rw), quint32(-1)}};
    quint16 todos = grupoUso, nombrados = 0;
    for (auto it = usuarios.cbegin(); it != usuarios.cend(); ++it) {
        acl.append({Usuario, quint16(*it & rw), it.key()});
        nombrados |= *it & rw;
    }
    for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
        acl.append({GrupoNombrado, quint16(*it & rw), it.key()});
        nombrados |= *it & rw;
    }
    todos |= nombrados;
    // Example: database 0640 with no ACL, owner 1000, group 100, and a file of owner 1000 and
    // group 100. usuarios ends empty, group 100 is taken out as grupoUso 4, and the result is mode
    // 0640 with no ACL.
    if (usuarios.isEmpty() && grupos.isEmpty()) {
        d.modo = rw << 6 | grupoUso << 3 | (otros & rw);
        d.modoSinAcl = d.modo;
        return d;
    }
    // The mask is the union of every right given to the group class, so it cuts no named entry.
    acl.append({Mascara, todos, quint32(-1)});
    d.modo = rw << 6 | todos << 3 | (otros & rw);
    d.acl = Codificar(acl);
    // Example: one named user with 6, group 4 and others 0 gives 0660 with the ACL, and 0666 where
    // no ACL can be kept.
    d.modoSinAcl = rw << 6 | (grupoUso | nombrados) << 3 | ((otros & rw) | nombrados);
    return d;
}

QString NombreCuenta(uid_t uid)
{
    long largo = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
    QByteArray b(largo > 0 ? largo : 16384, '\0');
    passwd pw {}, *r = nullptr;
    if (::getpwuid_r(uid, &pw, b.data(), size_t(b.size()), &r) == 0 && r && r->pw_name && *r->pw_name)
        return QString::fromLocal8Bit(r->pw_name);
    return QString::number(uid);
}

} // namespace ListaAcceso
