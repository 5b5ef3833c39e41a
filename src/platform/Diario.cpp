// Records and marks: what they hold, how they are written, read, claimed and removed, and
// what they say to their readers.
#include "platform/CambioInterno.h"

#include "platform/Dialogos.h"
#include "platform/Registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The settings store, named apart from the record type below.
namespace Ajustes = ::Registro;

using Diario::Nombre;
using Diario::Registro;
using Ficheros::Para;
using Ficheros::Paso;

namespace {

// Where carpeta stands now, if the folder a record or mark was written into (escrita)
// now stands at ahora: the same tree at another mount point, or under a renamed parent.
// Empty when the two are one.
QString Trasladada(const QString &escrita, const QString &ahora, const QString &carpeta)
{
    if (!QDir::isAbsolutePath(escrita) || escrita == ahora)
        return {};
    return QDir::cleanPath(ahora + u'/' + QDir(escrita).relativeFilePath(carpeta));
}

} // namespace

namespace CambioInterno {

// The settings key where this computer keeps the changes of other computers that the user
// said no longer to tell of (their files cannot be reached from here).
const QString kClaveAvisos = QStringLiteral("SOFTWARE\\Kesmo\\Diario");

const QByteArray kCabecera = "LIRVANE DIARIO 1";
const QByteArray kFin = "FIN";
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

// "device:inode" of the folder at ruta (followed); empty when there is none.
QString IdCarpeta(const QString &ruta)
{
    return QFileInfo(ruta).isDir() ? Ficheros::DispositivoInodo(ruta) : QString();
}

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
    r.autor = autor;
    // A clone of this machine keeps its machine id but not its boot.
    r.esteEquipo = autor && !autor->equipo.isEmpty() && autor->equipo == Escritor::Propio().equipo &&
                   autor->arranque == Escritor::Propio().arranque;
    r.desde = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtime));
    r.propietario = uint(st.st_uid);
    return true;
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
// instant shows both; a folder that cannot be synced after that rename leaves neither
// (the error number, and no record under sobre).
int EscribirUno(const QString &carpeta, Registro &r, const QString &sobre)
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

// The record and then its marks go, and this process's hold on them: a record never
// stands without its marks, without which its folders would look like other folders. A
// stop between leaves marks whose record is known to be gone, which reserve no name and
// go with the next clean-up of their folders (Huerfanas).
void Quitar(const Registro &r)
{
    const bool marcas = !r.marcas.isEmpty();
    if (marcas)
        Averia(Paso::Quitar);
    ::unlink(Nativa(r.ruta).constData());
    for (const QString &m : r.marcas) {
        Averia(Paso::Quitar);
        ::unlink(Nativa(m).constData());
    }
    if (marcas)
        Averia(Paso::Quitar);
    Soltar(r);
}

// What the records that may name files of a folder (its own, and the common folder's)
// name: their temporary files (of their own owner), or the names they are still to give
// there, excepto left out. False when one of the folder's own records cannot be followed.
bool NombresAnotados(const QString &propia, QSet<QString> &r, bool temporales, const QStringList &excepto)
{
    QList<Diario::Ilegible> ilegibles;
    QList<Registro> registros = Leidos(propia, EsComun(propia), &ilegibles);
    if (!gComun.isEmpty() && CarpetaCanonica(gComun) != propia)
        registros += Leidos(CarpetaCanonica(gComun), true, nullptr);
    // A mark whose record is known to be gone names what nobody will give: its names are
    // free (the next clean-up takes the mark and its files).
    QStringList huerfanas = excepto;
    if (!temporales)
        for (const Registro &m : Huerfanas(propia))
            huerfanas << m.ruta;
    for (const Registro &reg : std::as_const(registros)) {
        if (huerfanas.contains(reg.ruta))
            continue;
        for (const Nombre &n : reg.nombres)
            if (temporales ? DelRegistro(reg, n.temporal) != EPERM : QFileInfo(n.destino).path() == propia)
                r.insert(temporales ? n.temporal : n.destino);
    }
    return ilegibles.isEmpty();
}

// The marks in the folder whose writer is gone and whose record is known to be gone (its
// common folder is the very folder it was written for, and every record there can be
// followed): their run was never recorded, or its record was finished or dropped. A
// folder made anew at that path (the database's folder moved away) knows nothing of them.
QList<Registro> Huerfanas(const QString &propia)
{
    QList<Registro> r;
    QMap<QString, std::optional<QSet<QString>>> leidas; // the keys of each common folder, read once
    for (const Registro &reg : Leidos(propia, EsComun(propia), nullptr)) {
        if (reg.estado != Escritor::Estado::Ido || reg.datos.value(kTipo) != kMarca)
            continue;
        QString comun = reg.datos.value(kComun);
        const QString id = reg.datos.value(kComunId);
        // Not at its path (a renamed parent, another mount point): the record's folder is
        // looked for where it stood relative to this mark's own, and known by its id.
        if (!id.isEmpty() && IdCarpeta(comun) != id)
            if (const QString aqui = Trasladada(reg.datos.value(kPropia), propia, comun);
                !aqui.isEmpty() && IdCarpeta(aqui) == id)
                comun = aqui;
        const QString cual = comun + u'\n' + id;
        if (!leidas.contains(cual)) {
            const QFileInfo info(comun);
            const bool legible = !comun.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable() &&
                                 (id.isEmpty() || id == IdCarpeta(comun));
            QList<Diario::Ilegible> ilegibles;
            QSet<QString> claves;
            for (const Registro &c : legible ? Leidos(CarpetaCanonica(comun), true, &ilegibles) : QList<Registro>())
                if (c.datos.value(kTipo) != kMarca)
                    claves.insert(c.datos.value(kClave));
            leidas.insert(cual, legible && ilegibles.isEmpty() ? std::optional(claves) : std::nullopt);
        }
        const std::optional<QSet<QString>> &claves = leidas.value(cual);
        if (claves && !claves->contains(reg.datos.value(kClave)))
            r.append(reg);
    }
    return r;
}

} // namespace CambioInterno

using namespace CambioInterno;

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

Registro Reubicar(const Registro &r, const std::function<QStringList(const QString &)> &donde)
{
    const QString clave = r.datos.value(kClave);
    if (clave.isEmpty())
        return r;
    Registro nuevo = r;
    QMap<QString, QString> movidas; // a folder that is not there, and where its files are
    // The record's folder as written and as found now: where they differ, each other
    // folder is looked for at its place relative to the record's.
    const QString escrita = r.datos.value(kPropia);
    const QString propia = QFileInfo(r.ruta).path();
    for (const Nombre &n : r.nombres) {
        const QString vieja = QFileInfo(n.temporal).path();
        if (movidas.contains(vieja) || (CarpetaReal(vieja) && SuCarpeta(r, vieja)))
            continue;
        const QString temporal = QFileInfo(n.temporal).fileName();
        QStringList candidatas;
        if (const QString aqui = Trasladada(escrita, propia, vieja); !aqui.isEmpty())
            candidatas << aqui;
        if (donde)
            candidatas += donde(vieja);
        for (const QString &candidata : std::as_const(candidatas)) {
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
    if (!fin.espera.isEmpty() && fin.error != ENOENT)
        return QStringLiteral("la carpeta %1, donde esperan sus ficheros, se alcanza por un enlace")
            .arg(QDir::toNativeSeparators(fin.espera));
    if (!fin.espera.isEmpty()) {
        // Every folder of its files that is not found, not only the first; a folder that
        // stands at its path without the change's mark is found, but is another.
        QStringList ausentes, otras;
        for (const Nombre &n : r.nombres)
            if (const QString c = QFileInfo(n.temporal).path(); !CarpetaReal(c) || !SuCarpeta(r, c)) {
                QStringList &cuales = Ausente(c) ? ausentes : otras;
                if (!cuales.contains(QDir::toNativeSeparators(c)))
                    cuales << QDir::toNativeSeparators(c);
            }
        if (ausentes.isEmpty() && otras.isEmpty())
            ausentes << QDir::toNativeSeparators(fin.espera);
        const auto lista = [](QStringList c) {
            const QString ultima = c.takeLast();
            return c.isEmpty() ? ultima : c.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
        };
        QStringList partes;
        if (!ausentes.isEmpty())
            partes << (ausentes.size() < 2 ? QStringLiteral("no se encuentra la carpeta %1, donde esperan sus ficheros")
                                           : QStringLiteral("no se encuentran las carpetas %1, donde esperan sus "
                                                            "ficheros"))
                          .arg(lista(ausentes));
        if (!otras.isEmpty())
            partes << (otras.size() < 2 ? QStringLiteral("la carpeta que hay en %1 no es la que guarda sus ficheros")
                                        : QStringLiteral("las carpetas que hay en %1 no son las que guardan sus "
                                                         "ficheros"))
                          .arg(lista(otras));
        return partes.join(QStringLiteral(", y "));
    }
    switch (fin.error) {
    case EEXIST:
        return QStringLiteral("ya existe otro fichero %1").arg(QDir::toNativeSeparators(fin.fichero));
    case EINVAL:
        return QStringLiteral("uno de sus ficheros temporales no es un fichero normal");
    case EACCES:
    case EPERM: {
        // Another account's file in a folder with the sticky bit: only that account moves
        // or replaces it there, whoever asks.
        uint cuenta = 0;
        if (Fijo(fin.fichero, &cuenta)) {
            const bool temporal = std::any_of(r.nombres.cbegin(), r.nombres.cend(),
                                              [&](const Nombre &n) { return n.temporal == fin.fichero; });
            if (!temporal && fin.fichero != r.ruta)
                return PorQueOtroNombre(fin.fichero);
            return QStringLiteral("%1 %2 es de la cuenta %3, y su carpeta tiene el bit pegajoso (solo el dueño de un "
                                  "fichero puede moverlo allí): %4 el programa de esa cuenta la próxima vez que se abra")
                .arg(temporal ? QStringLiteral("su fichero temporal") : QStringLiteral("su anotación"),
                     QDir::toNativeSeparators(fin.fichero), Propietario(cuenta),
                     temporal ? QStringLiteral("le dará su nombre") : QStringLiteral("la terminará"));
        }
        if (fin.error == EACCES)
            return Ficheros::DescripcionError(fin.error);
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

QString PorQueOtroNombre(const QString &nombre)
{
    uint cuenta = 0;
    if (Fijo(nombre, &cuenta))
        return QStringLiteral("el nombre %1 lo tiene un fichero de la cuenta %2, y su carpeta tiene el bit pegajoso "
                              "(solo el dueño de un fichero puede reemplazarlo allí)")
            .arg(QDir::toNativeSeparators(nombre), Propietario(cuenta));
    return QStringLiteral("el nombre %1 ya lo tiene otro fichero").arg(QDir::toNativeSeparators(nombre));
}

QStringList Borradas(const Registro &r)
{
    QStringList b;
    for (const Nombre &n : r.nombres)
        if (const QString c = QFileInfo(n.temporal).path();
            !b.contains(c) && Ausente(c) && CarpetaReal(QFileInfo(c).path()))
            b << c;
    return b;
}

QString Cuenta(const Registro &r) { return Propietario(r.propietario); }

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
    // Files this computer does not reach (a folder of that computer's own, a share not
    // mounted here) can be neither finished nor dropped from here: the user is not asked
    // to let it go, but told so, until the answer that ends the telling on this computer.
    if (const QStringList lejos = NoEncontradas(r); !lejos.isEmpty()) {
        const QString aviso = r.datos.value(QStringLiteral("clave"), r.datos.value(kClave));
        if (!aviso.isEmpty() && Ajustes::Leer(kClaveAvisos, aviso).isValid())
            return false;
        QStringList nativas;
        for (const QString &c : lejos)
            nativas << QDir::toNativeSeparators(c);
        const bool callar =
            Dlg::MsgBox(QStringLiteral("%1 quedó a medio hacer en %2.\nFicheros: %3\n\nSus ficheros esperan en %4, tal "
                                       "como %5 la alcanzaba, y desde este equipo no se encuentra ni en esa ruta ni en "
                                       "el mismo lugar respecto de su anotación (%6): no se puede terminar ni "
                                       "descartar desde aquí. Lo hará el programa de %5 la próxima vez que se abra "
                                       "allí.\n\n¿Deja de avisar de ello en este equipo? No se toca ningún fichero. Si "
                                       "no lo sabe, responda No: se volverá a avisar en el próximo arranque.")
                            .arg(que, TextoEscritor(r), ficheros.join(QStringLiteral(", ")),
                                 nativas.join(QStringLiteral(", ")), aquel,
                                 QDir::toNativeSeparators(QFileInfo(r.ruta).path())),
                        Dlg::Botones::SiNoPorDefectoNo, Dlg::Icono::Pregunta, QString(), padre) == Dlg::Respuesta::Si;
        if (callar && !aviso.isEmpty())
            Ajustes::Escribir(kClaveAvisos, aviso, 1);
        return false;
    }
    const bool dejado = Dlg::MsgBox(QStringLiteral("%1 quedó a medio hacer en %2, y desde aquí no se puede saber si %4 "
                                      "sigue con ello.\nFicheros: %3\n\n¿Ha dejado %4 de trabajar con ellos? "
                                      "Si es así, se terminará aquí. Si no lo sabe, responda No: no se usarán hasta "
                                      "que se decida.")
                           .arg(que, TextoEscritor(r), ficheros.join(QStringLiteral(", ")), aquel),
                       Dlg::Botones::SiNoPorDefectoNo, Dlg::Icono::Pregunta, QString(), padre) ==
           Dlg::Respuesta::Si;
    if (dejado && r.autor)
        Dejado(*r.autor);
    return dejado;
}

bool Reservados(const QString &carpeta, QSet<QString> &r, const QStringList &excepto)
{
    return NombresAnotados(CarpetaCanonica(carpeta), r, false, excepto);
}

void FijarCarpetaComun(const QString &carpeta)
{
    gComun = carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath();
}

} // namespace Diario
