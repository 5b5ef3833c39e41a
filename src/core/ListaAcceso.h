#pragma once
// The access ACL of a file (system.posix_acl_access) as the kernel keeps it: read whole
// for the maintenance, which copies it onto the new database file, and taken apart for the
// database's lock file, which must let every account that may write the database write it.
#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

namespace ListaAcceso {

constexpr const char *kAtributo = "system.posix_acl_access";
// The ACL that a folder hands to what is made in it.
constexpr const char *kAtributoDefecto = "system.posix_acl_default";

// 0 and the ACL (empty for none, or where the file system keeps none), or the system's
// error number. The access ACL unless atributo says otherwise.
int Leer(const QString &ruta, QByteArray &acl, const char *atributo = kAtributo);
int Leer(int fd, QByteArray &acl, const char *atributo = kAtributo);

enum Etiqueta : quint16 {
    Dueno = 0x01,
    Usuario = 0x02, // a named account
    Grupo = 0x04,
    GrupoNombrado = 0x08,
    Mascara = 0x10,
    Otros = 0x20,
};
struct Entrada {
    quint16 etiqueta;
    quint16 permiso; // 4 read, 2 write, 1 execute
    quint32 id;      // the account or group of a named entry
};
// The entries of an ACL as Leer gives it; none for an empty or unreadable one.
QList<Entrada> Entradas(const QByteArray &acl);
// The ACL of entries in the kernel's order (by tag, then id).
QByteArray Codificar(QList<Entrada> entradas);

// What a file that every writer of the database must open (its lock file, its journal)
// must allow so that every account that may write the database file (mode modoBD, owner
// duenoBD, group grupoBD, ACL aclBD) may write it, and every one that may only read it may
// read it, for a file of owner dueno and group grupo. The owner of the database always may
// write it: its maintenance takes the lock. Gives the mode and the ACL (empty when the mode
// alone says it all). bits are the rights that count: read and write for a file; with
// search (7) for a folder made inside a shared one, whose writers (the "database" here is
// that folder) must make files in it. Root needs no entry: no right stops it.
struct Derechos {
    mode_t modo = 0;
    QByteArray acl;
    // Some account is given rights through ACL entries: without an ACL on this file
    // system, those rights go to the group and to others as well.
    mode_t modoSinAcl = 0;
};
Derechos DerechosUso(mode_t modoBD, uid_t duenoBD, gid_t grupoBD, const QByteArray &aclBD, uid_t dueno, gid_t grupo,
                     quint16 bits = 6);

// An account as the user knows it: its name, or its number where it has none.
QString NombreCuenta(uid_t uid);
} // namespace ListaAcceso
