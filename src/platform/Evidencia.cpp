// The evidence a finisher goes by, and nothing else: a folder is a change's where its mark
// or one of its files stands, a file is the record's to move where it is a regular file
// of the record's owner, and a temporary file missing from the change's own folder took
// its name. Then the names, by one rule for the live run and the finish, and the drop.
#include "platform/CambioInterno.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using Diario::Nombre;
using Diario::Registro;

namespace CambioInterno {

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

// Whether carpeta is the change's folder, by what stands in it: the record's own folder,
// or one where its mark or one of its temporary files stands. A folder at a recorded path
// that holds none of them is another folder (a stick mounted again elsewhere, one made
// anew, a bare mount point): nothing there counts as named, and nothing there is removed.
bool SuCarpeta(const Registro &r, const QString &carpeta)
{
    if (carpeta == QFileInfo(r.ruta).path())
        return true;
    struct stat st {};
    const auto esta = [&](const QString &ruta) {
        return QFileInfo(ruta).path() == carpeta && ::lstat(Nativa(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode);
    };
    return std::any_of(r.marcas.cbegin(), r.marcas.cend(), esta) ||
           std::any_of(r.nombres.cbegin(), r.nombres.cend(), [&](const Nombre &n) { return esta(n.temporal); });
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

bool Fijo(const QString &ruta, uint *cuenta)
{
    struct stat st {}, carpeta {};
    if (::lstat(Nativa(ruta).constData(), &st) != 0 ||
        ::stat(Nativa(QFileInfo(ruta).absolutePath()).constData(), &carpeta) != 0)
        return false;
    const uid_t yo = ::geteuid();
    if (!(carpeta.st_mode & S_ISVTX) || yo == 0 || st.st_uid == yo || carpeta.st_uid == yo)
        return false;
    if (cuenta)
        *cuenta = uint(st.st_uid);
    return true;
}

// Gives one file its name by the rule of n: the very name, or the next free one of its
// series where siguiente allows it and another file holds the name (dado: the name it
// took), or, for a name that replaces, holds it where this process may not replace it
// (another account's file in a folder with the sticky bit). A name that says which file
// it may replace (reemplaza) replaces only that very file, the one its user agreed to
// replace. The folder is not synced. The live run and the finish follow this one rule.
int Dar(const Nombre &n, QString &dado)
{
    dado = n.destino;
    const bool reemplazar = n.reemplazar && (n.reemplaza.isEmpty() || Diario::Identidad(n.destino) == n.reemplaza);
    int e = Mover(n.temporal, n.destino, reemplazar);
    if (!n.siguiente || !(e == EEXIST || (reemplazar && (e == EPERM || e == EACCES) && Fijo(n.destino))))
        return e;
    e = EEXIST;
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
    // Every folder first: a change whose folder is not there, or not found where it was
    // (no mark of it there), waits for it whole.
    for (const Nombre &n : r.nombres)
        if (const QString c = QFileInfo(n.temporal).path(); !CarpetaReal(c) || !SuCarpeta(r, c)) {
            fin.error = CarpetaReal(c) || Ausente(c) ? ENOENT : EINVAL;
            fin.fichero = fin.espera = c;
            return fin;
        }
    for (const Nombre &n : r.nombres) {
        if (const int e = DelRegistro(r, n.temporal)) {
            if (e == ENOENT)
                continue; // named before the stop: its folder is the change's
            return {e, n.temporal, fin.otros};
        }
        QString dado;
        if (const int e = Dar(n, dado))
            // The file in the way: the name's holder, or one this process may not replace.
            return {e, e == EEXIST || ((e == EPERM || e == EACCES) && !Fijo(n.temporal) && Fijo(n.destino))
                           ? n.destino
                           : n.temporal,
                    fin.otros};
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

QStringList NoEncontradas(const Registro &r)
{
    QStringList c;
    for (const Nombre &n : r.nombres)
        if (const QString carpeta = QFileInfo(n.temporal).path();
            !c.contains(carpeta) && !(CarpetaReal(carpeta) && SuCarpeta(r, carpeta)))
            c << carpeta;
    return c;
}

// Claims and drops a change: every temporary file still there (of the record's owner),
// the record and its marks go. Names already given stay. False when it cannot be claimed
// (another process claimed it first, or the record cannot take another name now).
bool Deshacer(Registro r, QStringList *lejos)
{
    if (Reclamar(r) != 0)
        return false;
    if (lejos)
        *lejos = NoEncontradas(r);
    for (const Nombre &n : r.nombres)
        if (const QString c = QFileInfo(n.temporal).path();
            CarpetaReal(c) && SuCarpeta(r, c) && DelRegistro(r, n.temporal) == 0)
            ::unlink(Nativa(n.temporal).constData());
    Quitar(r);
    return true;
}

} // namespace CambioInterno
