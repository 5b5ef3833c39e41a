#include "core/Mantenimiento.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/ListaAcceso.h"
#include "core/PlantillaBD.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Tools {
namespace {

constexpr long kErrorEnUso = kErrorBDEnUso;
constexpr long kErrorDiscoLleno = 3026;
constexpr long kErrorDisco = 3010; // the engine's input/output error
// This account may not replace the file (read-only disk, no write right, another's file):
// the exit leaves it quietly, as it leaves a database in use.
constexpr long kErrorSinEscritura = 70;

struct RelojArena {
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { Quitar(); }
    void Quitar()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

QString T(long id) { return LoadResString(id); }

// A file that could not be written: a full disk is told as the engine's full disk is.
ErrorApp ErrorFichero(int error, const QString &ruta, const char *fuente)
{
    if (error == ENOSPC || error == EDQUOT)
        return ErrorApp(kErrorDiscoLleno, QStringLiteral("El disco está lleno: %1").arg(ruta), QString::fromLatin1(fuente));
    return ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta), QString::fromLatin1(fuente));
}

// The file a name reaches. A symbolic link is followed to its end: the new file takes the
// place of the one it points to (even one not there yet), and the link stays a link, so
// that the configured name and the file never become two databases.
QString Real(const QString &ruta)
{
    QFileInfo info(ruta);
    if (!info.isSymLink())
        return ruta;
    if (const QString c = info.canonicalFilePath(); !c.isEmpty())
        return c;
    for (int i = 0; i < 40 && info.isSymLink(); ++i)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

bool MismoFichero(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The ACL of a file is copied whole (ListaAcceso::Leer), so that a named account keeps
// exactly the rights it had and the group gains none.
ErrorApp ErrorAcl(int error, const QString &modelo, const char *fuente)
{
    return ErrorApp(75,
                    QStringLiteral("No se pudo dar al fichero nuevo la lista de control de acceso (ACL) de %1: %2. "
                                   "No se ha reemplazado; queda como estaba.")
                        .arg(modelo, Ficheros::DescripcionError(error)),
                    QString::fromLatin1(fuente));
}

// The new file takes the owner, permissions, group and ACL of the one it will replace, so
// that every account the database is shared with keeps its access and no other gains any;
// a new file stays its owner's only. The database never changes hands: an owner that
// cannot be given refuses its replacement; a copy takes it where the process may give it,
// as the group is given.
enum class Modelo {
    BaseDeDatos,   // the database file the new one replaces
    CopiaAnterior, // the earlier backup copy the new one replaces
    DuenoDeCopia,  // a new backup copy: the database's owner only (root's copy stays the user's)
};
void IgualarPermisos(const QString &modelo, const QString &fichero, const char *fuente,
                     Modelo modo = Modelo::BaseDeDatos)
{
    const bool soloDueno = modo == Modelo::DuenoDeCopia;
    struct stat st {};
    if (::stat(QFile::encodeName(modelo).constData(), &st) != 0)
        return;
    QByteArray acl;
    if (!soloDueno)
        if (const int e = ListaAcceso::Leer(modelo, acl))
            throw ErrorAcl(e, modelo, fuente);
    const int fd = ::open(QFile::encodeName(fichero).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ErrorFichero(errno, fichero, fuente);
    struct stat propio {};
    int error = ::fstat(fd, &propio) == 0 ? 0 : errno;
    if (!error && propio.st_uid != st.st_uid && ::fchown(fd, st.st_uid, uid_t(-1)) != 0 &&
        (modo == Modelo::BaseDeDatos || errno != EPERM)) {
        ::close(fd);
        throw ErrorApp(kErrorSinEscritura,
                       QStringLiteral("El fichero nuevo no puede quedar a nombre del dueño de %1, la cuenta %2: no se "
                                      "ha reemplazado.")
                           .arg(modelo)
                           .arg(st.st_uid),
                       QString::fromLatin1(fuente));
    }
    if (!soloDueno) {
        if (!error && propio.st_gid != st.st_gid && ::fchown(fd, uid_t(-1), st.st_gid) != 0 && errno != EPERM)
            error = errno;
        if (!error && ::fchmod(fd, st.st_mode & 07777) != 0)
            error = errno;
        // An ACL the new file inherited from its folder goes too: it is the old file's or none.
        if (!error && !acl.isEmpty() &&
            ::fsetxattr(fd, ListaAcceso::kAtributo, acl.constData(), size_t(acl.size()), 0) != 0) {
            const int e = errno;
            ::close(fd);
            throw ErrorAcl(e, modelo, fuente);
        }
        if (!error && acl.isEmpty() && ::fremovexattr(fd, ListaAcceso::kAtributo) != 0 && errno != ENODATA &&
            errno != ENOTSUP)
            error = errno;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    if (error)
        throw ErrorFichero(error, fichero, fuente);
}

// The hard-link refusal: the exit tells it with what to do at the next start.
class ErrorEnlaceDuro : public ErrorApp {
public:
    using ErrorApp::ErrorApp;
};

// Another name of the file st in the folder of real (a hard link there), if any.
QString OtroNombre(const QString &real, const struct stat &st)
{
    const QFileInfo info(real);
    const QDir carpeta(info.absolutePath());
    for (const QString &n : carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat otro {};
        const QString r = carpeta.filePath(n);
        if (n != info.fileName() && ::lstat(QFile::encodeName(r).constData(), &otro) == 0 &&
            otro.st_ino == st.st_ino && otro.st_dev == st.st_dev)
            return QDir::toNativeSeparators(r);
    }
    return {};
}

// Raises the real reason why this account may not replace the database file real, if
// any: its disk is read-only, the account may not write the file or create files in its
// folder, the file is another account's (the new file could not stay its), or it has
// another name (a hard link, which a new file under one name would split into two
// databases). alSalir words the hard link for the exit, which the user is leaving.
void ComprobarReemplazable(const QString &real, const char *fuente, bool alSalir = false)
{
    const QByteArray n = QFile::encodeName(real);
    struct stat st {};
    if (::stat(n.constData(), &st) != 0)
        return; // nothing to replace: the maintenance fails on its own
    const QString bd = QDir::toNativeSeparators(real);
    const QString carpeta = QFileInfo(real).absolutePath();
    const QByteArray c = QFile::encodeName(carpeta);
    const auto sin = [&](const QString &texto) {
        return ErrorApp(kErrorSinEscritura, texto.arg(bd), QString::fromLatin1(fuente));
    };
    struct statvfs disco {};
    if ((::statvfs(c.constData(), &disco) == 0 && (disco.f_flag & ST_RDONLY)) ||
        (::faccessat(AT_FDCWD, n.constData(), W_OK, AT_EACCESS) != 0 && errno == EROFS))
        throw sin(QStringLiteral("La base de datos %1 está en un disco de solo lectura: no se puede compactar ni "
                                 "copiar.\nHágalo con el disco montado para escritura."));
    if (::faccessat(AT_FDCWD, n.constData(), W_OK, AT_EACCESS) != 0)
        throw sin(QStringLiteral("Su cuenta no puede escribir en la base de datos %1: solo una cuenta que pueda "
                                 "escribir en ella puede compactarla o hacer su copia de seguridad."));
    if (st.st_uid != ::geteuid() && ::geteuid() != 0)
        throw ErrorApp(kErrorSinEscritura,
                       QStringLiteral("La base de datos %1 es de otra cuenta (%2): solo su dueño puede compactarla o "
                                      "hacer su copia de seguridad, para que siga siendo suya.")
                           .arg(bd, ListaAcceso::NombreCuenta(st.st_uid)),
                       QString::fromLatin1(fuente));
    if (::faccessat(AT_FDCWD, c.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        throw sin(QStringLiteral("Su cuenta no puede crear ficheros en la carpeta de la base de datos %1, y el fichero "
                                 "nuevo se escribe allí: no se puede compactar ni copiar.\nHágalo con una cuenta que "
                                 "pueda escribir en esa carpeta."));
    if (st.st_nlink > 1) {
        const QString otro = OtroNombre(real, st);
        const QString nombre = otro.isEmpty() ? QString() : QStringLiteral(", %1").arg(otro);
        const QString borrar = otro.isEmpty() ? QStringLiteral("el otro enlace") : otro;
        throw ErrorEnlaceDuro(
            75,
            alSalir ? QStringLiteral("El fichero de la base de datos %1 tiene otro nombre (un enlace duro)%2: "
                                     "compactarlo haría de los dos nombres dos bases de datos distintas, y no se ha "
                                     "compactado al salir; sus datos quedan guardados.\nLa próxima vez que abra el "
                                     "programa, deje al fichero un solo nombre (borre %3, o haga de él un enlace "
                                     "simbólico) y compacte la base de datos desde el menú de la pantalla principal.")
                          .arg(bd, nombre, borrar)
                    : QStringLiteral("El fichero de la base de datos %1 tiene otro nombre (un enlace duro)%2: "
                                     "compactarlo o copiarlo haría de los dos nombres dos bases de datos distintas, y no "
                                     "se ha hecho.\nDeje al fichero un solo nombre (borre %3, o haga de él un enlace "
                                     "simbólico) y vuelva a intentarlo.")
                          .arg(bd, nombre, borrar),
            QString::fromLatin1(fuente));
    }
}

// In a folder with the sticky bit only a file's owner (or the folder's) may replace it:
// another account's earlier copy there is refused before any copy is written, rather than
// left beside it.
void ComprobarCopiaReemplazable(const QString &ruta, const char *fuente)
{
    struct stat st {}, carpeta {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 ||
        ::stat(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), &carpeta) != 0)
        return;
    const uid_t yo = ::geteuid();
    if (!(carpeta.st_mode & S_ISVTX) || yo == 0 || st.st_uid == yo || carpeta.st_uid == yo)
        return;
    throw ErrorApp(kErrorSinEscritura,
                   QStringLiteral("La copia de seguridad anterior %1 es de otra cuenta, y su carpeta solo deja "
                                  "reemplazar un fichero a su dueño: no se ha hecho la copia.\nPida a esa cuenta que "
                                  "la retire, o configure otra ruta para la copia.")
                       .arg(QDir::toNativeSeparators(ruta)),
                   QString::fromLatin1(fuente));
}

// Replaces destino with origen in one step (the old file stays whole until then), then
// syncs the folder, so that the new name outlives a power loss as the database's does.
void Reemplazar(const QString &origen, const QString &destino, const char *fuente)
{
    if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0)
        throw ErrorFichero(errno, destino, fuente);
    const QString carpeta = QFileInfo(destino).absolutePath();
    if (const int e = Ficheros::VolcarCarpeta(carpeta))
        throw ErrorApp(75,
                       Ficheros::TextoSinVolcar(carpeta, e, QStringLiteral("El fichero %1 queda escrito").arg(destino)),
                       QString::fromLatin1(fuente));
}

// Where the backup copy configured at copia is written: a link at either of its names is
// followed, and the copy lands where it points.
QString DestinoCopia(const QString &copia)
{
    const QString mcr = strRutaMcr(copia);
    return QFileInfo(copia).isSymLink()                     ? Real(copia)
           : mcr != copia && QFileInfo(mcr).isSymLink() ? Real(mcr)
                                                          : copia;
}

// Removes the leftovers of interrupted runs under each of the names (a link's own and
// its file's: an earlier version wrote beside the link).
void BorrarTemporales(const QStringList &rutas)
{
    QStringList hechas;
    for (const QString &r : rutas) {
        const QString a = QFileInfo(r).absoluteFilePath();
        if (!hechas.contains(a)) {
            hechas << a;
            Ficheros::BorrarTemporalesDe(a);
        }
    }
}

void ErrorConexion(bool alCerrar, const QString &titulo)
{
    Dlg::MsgBox(T(10677) + u'\n' + T(alCerrar ? 10678 : 10679), Dlg::Botones::Aceptar, Dlg::Icono::Critico, titulo);
}

bool Reabrir(const QString &titulo)
{
    try {
        gConexion().openConnection(Globals::g.gstrRutaBD);
        return true;
    } catch (const ErrorApp &) {
        ErrorConexion(false, titulo);
        return false;
    }
}

// What a maintenance puts where: a compacted copy of the database configured at ruta (the
// file real) lands at destino, written first under temporal beside it.
struct Reemplazo {
    const char *fuente;
    QString ruta;
    QString real;
    QString destino;
    QString temporal;
    // The names whose leftovers of interrupted runs go, once nobody else can be making them.
    QStringList sobrantes = {};
    // Further refusals, before anything is written or locked.
    std::function<void()> comprobar = {};
    // The owner, permissions and ACL the new file takes: the database's by default.
    std::function<void()> derechos = {};
    bool alSalir = false;
};

// The one sequence by which the compaction, the backup and the exit put a compacted copy of
// the database in place: the reasons this account may not, the database to this process
// alone (left in sola: the caller holds it until the database is back in place and open),
// the leftovers, the copy under its temporary name, its rights, and the rename that puts it
// whole in place. On any failure the temporary file is gone and the error is raised.
void ReemplazarCompactada(const Reemplazo &r, std::optional<BDExclusiva> &sola)
{
    try {
        ComprobarReemplazable(r.real, r.fuente, r.alSalir);
        if (r.comprobar)
            r.comprobar();
        // Held already by a maintenance that puts a second file in place.
        if (!sola)
            sola.emplace(r.ruta, r.fuente);
        BorrarTemporales(r.sobrantes);
        CompactarFichero(r.real, r.temporal, Globals::g.gstrPasswordBD);
        if (r.derechos)
            r.derechos();
        else
            IgualarPermisos(r.real, r.temporal, r.fuente);
        Reemplazar(r.temporal, r.destino, r.fuente);
    } catch (...) {
        QFile::remove(r.temporal);
        throw;
    }
}

// A failing disk (the engine's input/output error) met while the new file was written: the
// database and any earlier copy stand as they were.
QString TextoErrorDiscoCompactacion()
{
    return QStringLiteral("Error de entrada/salida en el disco al compactar la base de datos: la base de datos queda "
                          "como estaba.");
}
QString TextoErrorDiscoCopia()
{
    return QStringLiteral("Error de entrada/salida en el disco al realizar la copia de seguridad: no se ha hecho la "
                          "copia y la base de datos queda como estaba.");
}

// The shared handler of the menu compaction and the backup.
void ManejarError(const ErrorApp &e, bool copia, const QString &tituloConexion)
{
    if (e.numero == kErrorEnUso) {
        Dlg::MsgBox(TextoBDEnUso(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, T(10675));
    } else if (e.numero == kErrorDiscoLleno) {
        const QString motivo = copia ? QStringLiteral("realizar la copia de seguridad ")
                                     : QStringLiteral("Compactar la Base de datos ");
        Dlg::MsgBox(QStringLiteral("No dispone de suficiente espacio en Disco para ") + motivo +
                        QStringLiteral("\nLibere espacio y vuelva a intentarlo."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Ninguno);
    } else if (e.numero == kErrorDisco) {
        Dlg::MsgBox((copia ? TextoErrorDiscoCopia() : TextoErrorDiscoCompactacion()) +
                        QStringLiteral("\nCompruebe el disco y vuelva a intentarlo."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, T(10675));
    } else {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, T(10675));
    }
    Reabrir(tituloConexion);
}

} // namespace

void CompactarFichero(const QString &origen, const QString &destino, const QString &clave)
{
    if (QFileInfo::exists(destino))
        throw ErrorApp(3204, QStringLiteral("La base de datos '%1' ya existe.").arg(destino), QStringLiteral("Tools.CompactarFichero"));
    if (!QFileInfo(origen).isFile())
        throw ErrorApp(3024, QStringLiteral("No se encontró el archivo '%1'.").arg(origen), QStringLiteral("Tools.CompactarFichero"));
    // Opened with the right to create, which the attached copy inherits.
    sqlite3 *db = cConexion::AbrirBD(origen, clave, true, "Tools.CompactarFichero");
    try {
        // An empty or foreign file compacted would become an empty database over the real one.
        PlantillaBD::ComprobarTablas(db, origen, "Tools.CompactarFichero");
    } catch (...) {
        cConexion::CerrarBD(db);
        throw;
    }
    try {
        // The copy is private from its first byte: it holds every payment of the database.
        const int fd = ::open(QFile::encodeName(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            throw ErrorFichero(errno, destino, "Tools.CompactarFichero");
        ::close(fd);
        QString ruta = destino;
        ruta.replace(u'\'', QStringLiteral("''"));
        QString k = clave;
        k.replace(u'\'', QStringLiteral("''"));
        // The copy is written as durably as the working database: it takes that one's place.
        cConexion::EjecutarScript(db,
                                  QStringLiteral("ATTACH DATABASE '%1' AS compactada KEY '%2'; "
                                                 "PRAGMA compactada.synchronous = %3;")
                                      .arg(ruta, k, cConexion::Sincronia(destino)),
                                  "Tools.CompactarFichero");
        // sqlcipher_export copies rows, not the header's user_version: without it the copy
        // reads as schema 0, is upgraded again at every start (deleted seed rows come back)
        // and a newer database stops being refused.
        const qint64 version = cConexion::EnteroBD(db, "PRAGMA main.user_version", "Tools.CompactarFichero");
        try {
            cConexion::EjecutarScript(db,
                                      QStringLiteral("SELECT sqlcipher_export('compactada'); PRAGMA "
                                                     "compactada.user_version = %1; DETACH DATABASE compactada;")
                                          .arg(version),
                                      "Tools.CompactarFichero");
        } catch (const ErrorApp &e) {
            // The copy is this handle's alone and the database is held exclusively: a lock
            // the export reports is what the engine left after a write the disk failed.
            if (e.numero == 3001 && e.descripcion == QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)))
                throw ErrorApp(kErrorDisco, QStringLiteral("Error de entrada/salida del disco: no se pudo escribir %1")
                                                .arg(destino),
                               e.origen);
            throw;
        }
    } catch (...) {
        // sqlcipher_export failing on a full or failing disk leaves a statement of its own
        // unfinalized: the handle would stay open on the copy (its space held, its lock
        // seen by a later file on the same inode) until the process ends.
        while (sqlite3_stmt *st = sqlite3_next_stmt(db, nullptr))
            sqlite3_finalize(st);
        cConexion::CerrarBD(db);
        QFile::remove(destino);
        throw;
    }
    cConexion::CerrarBD(db);
    Ficheros::HacerPrivado(destino);
}

QString strRutaTemporalSalida(const QString &rutaBD) { return Ficheros::RutaTemporal(rutaBD); }

void PrepararBDInicial()
{
    try {
        const QString ruta = Globals::g.gstrRutaBD;
        const QString mcr = strRutaMcr(ruta);
        const QString carpeta = strCarpetaDe(ruta);
        if (!QFileInfo(ruta).isFile() && !QFileInfo(mcr).isFile()) {
            const QString plantilla = strBuscarFichero(carpeta, QStringLiteral("inicio.mcr"));
            if (plantilla.isEmpty())
                throw ErrorApp(53, QStringLiteral("No se encontró el archivo"), QStringLiteral("Tools.PrepararBDInicial"));
            // The administrator's password goes in before the file takes the database's
            // name, so a half-placed database never exists under that name.
            // A configured name that is a link, even to no file yet, places it where it points.
            const QString destino = QFileInfo(ruta).isSymLink() ? Real(ruta) : Real(mcr);
            const QString preparada = Ficheros::RutaTemporal(destino);
            if (!QFile::copy(plantilla, preparada) || !Ficheros::HacerPrivado(preparada))
                throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo"), QStringLiteral("Tools.PrepararBDInicial"));
            try {
                gConexion().openConnection(preparada);
                PlantillaBD::FijarPasswordAdministrador(strPasswordAdministradorInicial());
                gConexion().closeConnection();
            } catch (...) {
                gConexion().closeConnection();
                QFile::remove(preparada);
                throw;
            }
            Reemplazar(preparada, destino, "Tools.PrepararBDInicial");
        }
        const QString sobrante = strBuscarFichero(carpeta, QStringLiteral("inicio.mcr"));
        if (!sobrante.isEmpty())
            QFile::remove(sobrante);
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion);
    }
}

void CompactarBD(const QString &modo)
{
    RelojArena arena;
    try {
        gConexion().closeConnection();
    } catch (const ErrorApp &) {
        arena.Quitar();
        ErrorConexion(true, QString());
        return;
    }
    const QString ruta = Globals::g.gstrRutaBD;
    const QString real = Real(ruta);
    // Held until the database is back in place and reopened: no other process has it open
    // meanwhile, nor opens it.
    std::optional<BDExclusiva> sola;
    try {
        // A name of its own beside the database: never the database, a backup or a user's file.
        ReemplazarCompactada({.fuente = "Tools.CompactarBD",
                              .ruta = ruta,
                              .real = real,
                              .destino = real,
                              .temporal = Ficheros::RutaTemporal(real),
                              .sobrantes = {ruta, real}},
                             sola);
    } catch (const ErrorApp &e) {
        sola.reset();
        arena.Quitar();
        ManejarError(e, false, QString());
        return;
    }
    try {
        gConexion().openConnection(ruta);
    } catch (const ErrorApp &) {
        sola.reset();
        arena.Quitar();
        ErrorConexion(false, QString());
        return;
    }
    sola.reset();
    arena.Quitar();
    Dlg::MsgBox(T(modo.isEmpty() ? 10682 : 10683), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, T(10675));
}

bool RenombrarCopiaSeguridad()
{
    const QString copia = Globals::g.gstrRutaCopiaBD;
    const QString mcr = strRutaMcr(copia);
    if (mcr == copia)
        return true; // no .mcr name of its own: the copy keeps its configured name
    // A copy reached through a link was written where the link points: the link stays.
    if (QFileInfo(copia).isSymLink() || QFileInfo(mcr).isSymLink())
        return true;
    try {
        Reemplazar(copia, mcr, "Tools.RenombrarCopiaSeguridad");
        return true;
    } catch (const ErrorApp &e) {
        if (e.numero != kErrorEnUso)
            Dlg::MsgBox(e.descripcion);
        return false;
    }
}

void CopiaSeguridadBD()
{
    const QString titulo = T(10824);
    RelojArena arena;
    try {
        gConexion().closeConnection();
    } catch (const ErrorApp &) {
        arena.Quitar();
        ErrorConexion(true, titulo);
        return;
    }
    const QString ruta = Globals::g.gstrRutaBD;
    const QString copia = Globals::g.gstrRutaCopiaBD;
    if (QFileInfo::exists(copia) || QFileInfo::exists(strRutaMcr(copia))) {
        arena.Quitar();
        const auto r = Dlg::MsgBox(T(10821) + copia + T(10822) + QStringLiteral("\n\n") + T(10823), Dlg::Botones::SiNo,
                                   Dlg::Icono::Ninguno, titulo);
        if (r != Dlg::Respuesta::Si) {
            Reabrir(titulo);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    const QString real = Real(ruta);
    const QString mcrCopia = strRutaMcr(copia);
    const QString destino = DestinoCopia(copia);
    // The new copy is written beside the old one and only then takes its name.
    const QString temporal = Ficheros::RutaTemporal(destino);
    // Held until the working database is back in place and reopened (see CompactarBD).
    std::optional<BDExclusiva> sola;
    try {
        ReemplazarCompactada(
            {.fuente = "Tools.CopiaSeguridadBD",
             .ruta = ruta,
             .real = real,
             .destino = destino,
             .temporal = temporal,
             // What an interrupted backup left under a temporary name of the copy.
             .sobrantes = {copia, destino},
             .comprobar =
                 [&] {
                     ComprobarCopiaReemplazable(destino, "Tools.CopiaSeguridadBD");
                     if (destino == copia && mcrCopia != copia && !QFileInfo(mcrCopia).isSymLink())
                         ComprobarCopiaReemplazable(mcrCopia, "Tools.CopiaSeguridadBD");
                 },
             // An earlier copy under its .mcr name is the one the new copy replaces.
             .derechos =
                 [&] {
                     if (QFileInfo::exists(destino) || QFileInfo::exists(mcrCopia))
                         IgualarPermisos(QFileInfo::exists(destino) ? destino : mcrCopia, temporal,
                                         "Tools.CopiaSeguridadBD", Modelo::CopiaAnterior);
                     else
                         IgualarPermisos(real, temporal, "Tools.CopiaSeguridadBD", Modelo::DuenoDeCopia);
                 }},
            sola);
        // The backup also compacts the database in place, by an export of its own: the two
        // files never share the salt their first page begins with, so that a journal the
        // one leaves is never played into the other put in its place.
        ReemplazarCompactada({.fuente = "Tools.CopiaSeguridadBD",
                              .ruta = ruta,
                              .real = real,
                              .destino = real,
                              .temporal = Ficheros::RutaTemporal(real)},
                             sola);
    } catch (const ErrorApp &e) {
        sola.reset();
        arena.Quitar();
        ManejarError(e, true, titulo);
        return;
    }
    const bool renombrada = RenombrarCopiaSeguridad();
    try {
        gConexion().openConnection(ruta);
    } catch (const ErrorApp &) {
        sola.reset();
        arena.Quitar();
        ErrorConexion(false, titulo);
        return;
    }
    sola.reset();
    arena.Quitar();
    // A step that failed has shown its error: it is never followed by the success message.
    if (renombrada)
        Dlg::MsgBox(T(10825), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, titulo);
}

void CompactarAlSalir()
{
    const QString ruta = Globals::g.gstrRutaBD;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return;
    const QString real = Real(ruta);
    // The database takes its .mcr name; one reached through a link stays where the link
    // points, under the link's name.
    const QString mcr = strRutaMcr(ruta);
    const QString destino = QFileInfo(ruta).isSymLink() ? real : Real(mcr);
    const bool mismo = MismoFichero(real, destino);
    Globals::g.gstrRutaBDTemporal = strRutaTemporalSalida(destino);
    const QString temporal = Globals::g.gstrRutaBDTemporal;
    // Leftovers of an interrupted exit, compaction or backup carry the name of the database
    // or of its copy and our own suffix: only those are removed, and only while no other
    // process can be making them. The backup's beside its configured name and where a link
    // there points.
    QStringList sobrantes{ruta, real, destino};
    if (const QString copia = Globals::g.gstrRutaCopiaBD; !copia.trimmed().isEmpty())
        sobrantes << copia << DestinoCopia(copia);
    try {
        // An account that may not replace the file leaves it as it is, quietly; another
        // process with the database open keeps it as it is (and is not told).
        std::optional<BDExclusiva> sola;
        ReemplazarCompactada({.fuente = "Tools.CompactarAlSalir",
                              .ruta = ruta,
                              .real = real,
                              .destino = destino,
                              .temporal = temporal,
                              .sobrantes = sobrantes,
                              .alSalir = true},
                             sola);
        if (!mismo)
            QFile::remove(real);
    } catch (const ErrorEnlaceDuro &e) {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion);
    } catch (const ErrorApp &e) {
        if (e.numero == kErrorDiscoLleno)
            Dlg::MsgBox(QStringLiteral("No dispone de suficiente espacio en Disco para Compactar la Base de datos \n"
                                       "Libere espacio y proceda a su compactación desde el menú de la pantalla principal."));
        else if (e.numero == kErrorDisco)
            Dlg::MsgBox(TextoErrorDiscoCompactacion() +
                        QStringLiteral("\nCompruebe el disco y proceda a su compactación desde el menú de la pantalla "
                                       "principal."));
        else if (e.numero != kErrorEnUso && e.numero != kErrorSinEscritura)
            Dlg::MsgBox(e.descripcion);
    }
}

} // namespace Tools
