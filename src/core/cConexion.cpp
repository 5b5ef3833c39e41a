#include "core/cConexion.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/ListaAcceso.h"
#include "core/PlantillaBD.h"
#include "core/Textos.h"
#include "platform/Cambio.h"
#include "platform/Dialogos.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

int gProfundidadTrans = 0;

// Statements already prepared and reset, by their text, ready to be bound again: a data
// class that runs the same statement for every record of an import does not compile it
// every time. Reset statements hold no lock; they are finalized before the handle closes.
class Preparadas {
public:
    sqlite3_stmt *Tomar(sqlite3 *db, const QByteArray &sql)
    {
        auto it = mLibres.find(sql);
        if (it == mLibres.end() || it->isEmpty())
            return nullptr;
        sqlite3_stmt *st = it->takeLast();
        --mTotal;
        if (sqlite3_db_handle(st) == db)
            return st;
        sqlite3_finalize(st);
        return nullptr;
    }
    void Devolver(sqlite3_stmt *st)
    {
        if (!st)
            return;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (sqlite3_db_handle(st) != Globals::gBaseDatos || mTotal >= kMaximo) {
            sqlite3_finalize(st);
            return;
        }
        mLibres[QByteArray(sqlite3_sql(st))].append(st);
        ++mTotal;
    }
    void Vaciar()
    {
        for (const QList<sqlite3_stmt *> &l : std::as_const(mLibres))
            for (sqlite3_stmt *st : l)
                sqlite3_finalize(st);
        mLibres.clear();
        mTotal = 0;
    }

private:
    static constexpr int kMaximo = 200;
    QHash<QByteArray, QList<sqlite3_stmt *>> mLibres;
    int mTotal = 0;
};

Preparadas &gPreparadas()
{
    static Preparadas p;
    return p;
}

// Engine results become the error numbers the application's messages know.
long NumeroError(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: return 3022; // duplicate or not-null value
    case SQLITE_FULL: return 3026;       // disk full
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return 3356;     // in use by another process
    case SQLITE_NOTADB: return 3031;     // wrong key or not a database
    case SQLITE_CANTOPEN: return 3024;   // file not found
    case SQLITE_CORRUPT: return 3343;    // damaged
    default: return 3000 + (rc & 0xff);
    }
}

// A function of the engine (sqlcipher_export) reports a failure of the disk as a plain
// error with the engine's own text: that text gives back the failure it names, so that it
// is numbered and told as the same failure met by a statement.
int CodigoMotor(int rc, const QString &motor)
{
    if ((rc & 0xff) != SQLITE_ERROR)
        return rc;
    for (const int c : {SQLITE_FULL, SQLITE_IOERR, SQLITE_CANTOPEN, SQLITE_READONLY})
        if (motor == QString::fromUtf8(sqlite3_errstr(c)))
            return c;
    return rc;
}

// The handles opened only for reading because their account could not open the
// database's lock file, with that file.
QHash<sqlite3 *, QString> &gSinBloqueo()
{
    static QHash<sqlite3 *, QString> sin;
    return sin;
}

QString DuenoDe(const QString &uso);

QString TextoSinBloqueo(const QString &uso)
{
    return QStringLiteral("No se puede escribir en la base de datos: su cuenta no puede abrir su fichero de bloqueo "
                          "%1, y sin él otra cuenta podría reemplazar la base de datos mientras usted guarda; por eso "
                          "se ha abierto solo para leer y el cambio no se ha guardado.\nPida a la cuenta %2, dueña de "
                          "ese fichero, que abra el programa una vez (le dará permiso de escritura) o que le dé ese "
                          "permiso, y vuelva a abrir el programa.")
        .arg(QDir::toNativeSeparators(uso), DuenoDe(uso));
}

// The journal of the database a handle has open, where one stands that this account cannot
// play back (it may not open it, or, soloLectura, the handle only reads and the engine
// said so): the writer whose program left it stopped in a change, and every open must play
// it back first. Empty otherwise.
QString DiarioDetenido(sqlite3 *db, bool soloLectura)
{
    const char *fichero = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (!fichero || !*fichero)
        return {};
    const QString diario = QString::fromUtf8(fichero) + QStringLiteral("-journal");
    const QByteArray n = QFile::encodeName(diario);
    struct stat st {};
    if (::lstat(n.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    if (soloLectura ? sqlite3_extended_errcode(db) != SQLITE_READONLY_ROLLBACK
                    : ::euidaccess(n.constData(), R_OK | W_OK) == 0)
        return {};
    return diario;
}

// Who left it, and what ends it: the journal is never the folder's fault, and deleting it
// would lose the undo of a half-written change.
QString TextoDiarioDetenido(const QString &diario, bool soloLectura)
{
    struct stat st {};
    const QString dueno = ::stat(QFile::encodeName(diario).constData(), &st) == 0
                              ? ListaAcceso::NombreCuenta(st.st_uid)
                              : QString();
    return QStringLiteral("No se puede usar la base de datos: el programa de la cuenta %1 se detuvo mientras guardaba "
                          "un cambio y dejó el diario %2, que deshace ese cambio a medias y debe aplicarse antes de "
                          "usarla; %3.\nPida a la cuenta %1%4 que abra el programa una vez: aplicará el diario y la "
                          "base de datos volverá a estar disponible.")
        .arg(dueno, QDir::toNativeSeparators(diario),
             soloLectura ? QStringLiteral("su cuenta solo puede leer la base de datos y no puede aplicarlo")
                         : QStringLiteral("su cuenta no puede abrir ese diario"),
             soloLectura ? QStringLiteral(", o a otra que pueda escribir la base de datos,") : QString());
}

// What the user reads of an engine failure: the busy database and the failing disk in
// Spanish, as every window that meets them must show them; other texts as the engine says.
// db is the open handle a statement failed on; none for a failed open.
QString DescripcionMotor(int rc, const QString &motor, sqlite3 *db = nullptr)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return TextoBDEnUso();
    case SQLITE_IOERR:
        return QStringLiteral("Error de entrada/salida del disco: no se pudo leer o escribir la base de datos");
    case SQLITE_FULL: return QStringLiteral("El disco de la base de datos está lleno");
    case SQLITE_READONLY:
        if (const QString diario = DiarioDetenido(db, true); !diario.isEmpty())
            return TextoDiarioDetenido(diario, true);
        if (const auto it = gSinBloqueo().constFind(db); db && it != gSinBloqueo().cend())
            return TextoSinBloqueo(*it);
        return QStringLiteral("No se puede escribir en la base de datos: es de solo lectura");
    case SQLITE_CANTOPEN: {
        // The database file is opened with its handle: a statement that cannot open a file
        // is a write whose journal the database's folder refused.
        const char *fichero = db ? sqlite3_db_filename(db, "main") : nullptr;
        if (!fichero || !*fichero)
            return QStringLiteral("No se pudo abrir el archivo de la base de datos: no existe o no tiene permiso "
                                  "para leerlo y escribirlo");
        if (const QString diario = DiarioDetenido(db, false); !diario.isEmpty())
            return TextoDiarioDetenido(diario, false);
        return QStringLiteral("No se pudo crear el diario de la base de datos en su carpeta %1: el cambio no se ha "
                              "guardado.\nCompruebe que en esa carpeta se pueden crear ficheros.")
            .arg(QDir::toNativeSeparators(QFileInfo(QString::fromUtf8(fichero)).absolutePath()));
    }
    default: return motor;
    }
}

ErrorApp ErrorMotor(int rc, const QString &motor, sqlite3 *db, const char *origen)
{
    const int codigo = CodigoMotor(rc, motor);
    return ErrorApp(NumeroError(codigo), DescripcionMotor(codigo, motor, db), QString::fromLatin1(origen));
}

// Spanish letters compared without regard to case, accents kept ("ÑANDÚ" = "ñandú").
int CompararSinMayusculas(void *, int n1, const void *p1, int n2, const void *p2)
{
    // Keys are mostly plain ASCII: those compare byte by byte with the letters folded,
    // in the order the full comparison below gives them.
    const auto *x = static_cast<const unsigned char *>(p1);
    const auto *y = static_cast<const unsigned char *>(p2);
    bool ascii = true;
    for (int i = 0; ascii && i < n1; ++i)
        ascii = x[i] < 0x80;
    for (int i = 0; ascii && i < n2; ++i)
        ascii = y[i] < 0x80;
    if (ascii) {
        const auto plegar = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
        for (int i = 0; i < n1 && i < n2; ++i)
            if (const int d = plegar(x[i]) - plegar(y[i]); d != 0)
                return d;
        return n1 - n2;
    }
    const QString a = QString::fromUtf8(static_cast<const char *>(p1), n1);
    const QString b = QString::fromUtf8(static_cast<const char *>(p2), n2);
    return a.compare(b, Qt::CaseInsensitive);
}

void Enlazar(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int64(st, i, v.toBool() ? -1 : 0); // Yes/No columns hold -1/0
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(st, i, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        break;
    case QMetaType::QDate: {
        const QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

QVariant Columna(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default: return {};
    }
}

QByteArray LiteralSql(const QString &s)
{
    QString t = s;
    t.replace(u'\'', QStringLiteral("''"));
    return (u'\'' + t + u'\'').toUtf8();
}

void ExigirAbierta(const char *origen)
{
    if (!Globals::gBaseDatos)
        throw ErrorApp(3420, QStringLiteral("No hay ninguna base de datos abierta."), QString::fromLatin1(origen));
}

std::function<int(const QString &)> &VolcadoFijado()
{
    static std::function<int(const QString &)> volcado;
    return volcado;
}

// Syncs the folder as the engine does after deleting a journal: 0, or the system's error
// number. A folder that cannot be opened counts as synced, as the engine counts it.
int VolcarCarpeta(const QString &carpeta)
{
    if (VolcadoFijado())
        return VolcadoFijado()(carpeta);
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// After a failed COMMIT: whether the engine got past its commit point and failed only to
// sync the folder once the journal was deleted. The transaction is then over and no
// journal is left for the next reader to play back: it is stored.
bool GuardadoSinVolcar(sqlite3 *db)
{
    if (sqlite3_extended_errcode(db) != SQLITE_IOERR_DIR_FSYNC || !sqlite3_get_autocommit(db))
        return false;
    const QFileInfo diario(QString::fromUtf8(sqlite3_db_filename(db, "main")) + QStringLiteral("-journal"));
    return !diario.exists() || diario.size() == 0;
}

// A change saved by a statement of its own that the disk could not confirm: the user is
// told once, when the action that saved it has ended (a save runs several statements).
void AvisarSinConfirmar()
{
    static bool pendiente = false;
    if (pendiente || !QCoreApplication::instance())
        return;
    pendiente = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        pendiente = false;
        Dlg::MsgBox(TextoCambioSinConfirmar(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion);
    });
}

// ---------------------------------------------------------------- shares of a database

// Every handle on an existing database file holds a shared lock on one small hidden file
// beside it (named within its folder, so the same folder reached at another path locks
// the same file), for as long as it is open; the maintenance takes it exclusively before
// it replaces the file. The locks belong to the open file (not to the process), so one
// per file per process is taken and counted, and a descriptor closed elsewhere never
// drops it.
struct Uso {
    int fd = -1;
    int usos = 0;
    pid_t pid = 0;
};

// The process's share of a lock file, if it holds one. A child made by fork inherits its
// parent's descriptors, and the locks with them: it closes its copies and takes its own.
QHash<QString, Uso> &gUsos()
{
    static QHash<QString, Uso> usos;
    const pid_t pid = ::getpid();
    for (auto it = usos.begin(); it != usos.end();)
        if (it->pid != pid) {
            ::close(it->fd);
            it = usos.erase(it);
        } else {
            ++it;
        }
    return usos;
}

// The lock file each handle took, by handle.
QHash<sqlite3 *, QString> &gUsosHandle()
{
    static QHash<sqlite3 *, QString> usos;
    return usos;
}

// How long an open waits for another process's maintenance to end.
constexpr int kEsperaUsoMs = 5000;

QString RutaUso(const QString &rutaBD)
{
    const QFileInfo info(rutaBD);
    const QString real = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QFileInfo r(real);
    // The exit compaction leaves the database under its .mcr name: both names share one.
    return r.absolutePath() + QStringLiteral("/.") + Tools::strRutaMcr(r.fileName()) + QStringLiteral("-uso");
}

int Cerrojo(int fd, short tipo)
{
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0 ? 0 : errno;
}

// Gives a file that every writer of the database must open (its lock file, its journal)
// the rights that let every account that may write the database write it too, and every
// one that may read the database read it: the database's owner, its group where the group
// may write, each entry of its ACL. Only the file's owner (or root) may: true when it was
// ours to give. Root also gives it the database's owner and group; another account gives
// it the database's group where it is of that group. A right the system refuses leaves
// the file as it was: an account left without it is told when it opens.
bool DarDerechosEscritores(int fd, const QString &rutaBD)
{
    struct stat f {}, bd {};
    const uid_t yo = ::geteuid();
    if (::fstat(fd, &f) != 0 || (f.st_uid != yo && yo != 0) || ::stat(QFile::encodeName(rutaBD).constData(), &bd) != 0)
        return false;
    if (yo == 0 && (f.st_uid != bd.st_uid || f.st_gid != bd.st_gid))
        ::fchown(fd, bd.st_uid, bd.st_gid);
    else if (f.st_gid != bd.st_gid)
        ::fchown(fd, uid_t(-1), bd.st_gid);
    QByteArray aclBD, acl;
    if (::fstat(fd, &f) != 0 || ListaAcceso::Leer(rutaBD, aclBD) != 0 || ListaAcceso::Leer(fd, acl) != 0)
        return true;
    const ListaAcceso::Derechos d =
        ListaAcceso::DerechosUso(bd.st_mode, bd.st_uid, bd.st_gid, aclBD, f.st_uid, f.st_gid);
    if (d.acl.isEmpty()) {
        if (!acl.isEmpty())
            ::fremovexattr(fd, ListaAcceso::kAtributo);
        if ((f.st_mode & 07777) != d.modo)
            ::fchmod(fd, d.modo);
    } else if (acl != d.acl &&
               ::fsetxattr(fd, ListaAcceso::kAtributo, d.acl.constData(), size_t(d.acl.size()), 0) != 0 &&
               (f.st_mode & 07777) != d.modoSinAcl) {
        // A file system without ACLs: those the entries name get the rights through the
        // group and the others.
        ::fchmod(fd, d.modoSinAcl);
    }
    return true;
}

// Opens the lock file of a database, for writing where this account may (see
// DarDerechosEscritores), else, unless escribir, for reading (a shared lock needs no more). One
// this account may mend is mended first. -1 with errno when it cannot be opened so.
int AbrirUso(const QString &uso, const QString &rutaBD, bool escribir)
{
    const QByteArray n = QFile::encodeName(uso);
    int fd = ::open(n.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        DarDerechosEscritores(fd, rutaBD);
        return fd;
    }
    if (errno != EACCES)
        return -1;
    const int lectura = ::open(n.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lectura < 0)
        return -1;
    if (DarDerechosEscritores(lectura, rutaBD) && (fd = ::open(n.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW)) >= 0) {
        ::close(lectura);
        return fd;
    }
    if (!escribir)
        return lectura;
    ::close(lectura);
    errno = EACCES;
    return -1;
}

// A journal of the engine beside a shared database: it is made with the database's mode
// and its maker's group, so that the journal a killed writer leaves would be closed to the
// colleagues who must play it back. Its maker (or root) gives it the lock file's rights,
// and so does whoever opens the database while one stands. Anything else is left alone.
void DarDerechosDiario(const QString &diario)
{
    static const QString kSufijo = QStringLiteral("-journal");
    if (!diario.endsWith(kSufijo))
        return;
    const int fd = ::open(QFile::encodeName(diario).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1)
        DarDerechosEscritores(fd, diario.chopped(kSufijo.size()));
    ::close(fd);
}

// The engine's files go through the default file layer, but a journal gets its rights the
// moment the engine opens it, before any page of a change is written into it: a writer
// killed at any later instant leaves a journal that every writer may play back. (The
// layer is wrapped, not replaced: the engine's own locking and syncs stay as they are.)
sqlite3_vfs *gVfsBase = nullptr;

int AbrirFicheroMotor(sqlite3_vfs *, const char *ruta, sqlite3_file *f, int banderas, int *salida)
{
    const int rc = gVfsBase->xOpen(gVfsBase, ruta, f, banderas, salida);
    if (rc == SQLITE_OK && ruta && (banderas & SQLITE_OPEN_MAIN_JOURNAL))
        DarDerechosDiario(QString::fromUtf8(ruta));
    return rc;
}

// Registered before any handle opens, so that a layer a test wraps around the default
// one wraps this one too.
[[maybe_unused]] const bool gVfsDiarios = [] {
    static sqlite3_vfs vfs;
    gVfsBase = sqlite3_vfs_find(nullptr);
    if (!gVfsBase)
        return false;
    vfs = *gVfsBase;
    vfs.zName = "lirvane-diarios";
    vfs.pNext = nullptr;
    vfs.xOpen = AbrirFicheroMotor;
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}();

// The account that owns a lock file, by name, for the texts that send the user to it.
QString DuenoDe(const QString &uso)
{
    struct stat st {};
    return ::stat(QFile::encodeName(uso).constData(), &st) == 0 ? ListaAcceso::NombreCuenta(st.st_uid) : QString();
}

// Takes this process's share of an existing database file before a handle opens it,
// waiting for another process's maintenance to end. Gives the lock file, or empty when
// none could be taken: a folder closed to us (where no journal can be written either), or
// a file system without locks (see the README). An account that may write the database
// but cannot open its lock file gets that file in sinBloqueo: its handle must not write,
// since a maintenance could replace the database under it.
QString Entrar(const QString &rutaBD, const char *origen, QString *sinBloqueo = nullptr)
{
    if (!QFileInfo(rutaBD).isFile())
        return {};
    // A database under a temporary name of ours (one being prepared or compacted) is this
    // process's alone, and would leave its lock file behind once renamed.
    static const QRegularExpression temporal(QStringLiteral("\\.tmp-[0-9a-f]{8}$"));
    if (temporal.match(rutaBD).hasMatch())
        return {};
    const QString uso = RutaUso(rutaBD);
    if (auto it = gUsos().find(uso); it != gUsos().end()) {
        ++it->usos;
        return uso;
    }
    const int fd = AbrirUso(uso, rutaBD, false);
    if (fd < 0) {
        const int error = errno;
        if ((error == EACCES || error == EPERM) && sinBloqueo && QFileInfo::exists(uso) &&
            ::euidaccess(QFile::encodeName(rutaBD).constData(), W_OK) == 0)
            *sinBloqueo = uso;
        return {};
    }
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        const int e = Cerrojo(fd, F_RDLCK);
        if (e == 0)
            break;
        if (e != EAGAIN && e != EACCES) {
            ::close(fd);
            return {};
        }
        if (reloj.elapsed() >= kEsperaUsoMs) {
            ::close(fd);
            throw ErrorApp(kErrorBDEnUso, TextoBDEnUso(), QString::fromLatin1(origen));
        }
        QThread::msleep(20);
    }
    gUsos().insert(uso, Uso{fd, 1, ::getpid()});
    return uso;
}

void Salir(const QString &uso)
{
    auto it = gUsos().find(uso);
    if (uso.isEmpty() || it == gUsos().end())
        return;
    if (--it->usos > 0)
        return;
    ::close(it->fd);
    gUsos().erase(it);
}

// A rollback journal that is empty or whose header is zeros holds nothing to play back.
bool DiarioVacio(const QString &diario)
{
    const int fd = ::open(QFile::encodeName(diario).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    unsigned char cabecera[28] = {};
    const ssize_t n = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::pread(fd, cabecera, sizeof cabecera, 0) : -1;
    ::close(fd);
    return n >= 0 && (n == st.st_size || n == ssize_t(sizeof cabecera)) &&
           std::all_of(cabecera, cabecera + n, [](unsigned char c) { return c == 0; });
}

// A run killed during its end can leave the database's journal empty or zeroed: harmless
// to the engine, litter to the user. It is removed only while nobody else can be writing:
// this process's first handle holds the lock file exclusively (no other process has the
// database open, none opens it meanwhile) and the engine's exclusive lock on the file.
void BorrarDiarioVacio(sqlite3 *db, const QString &uso)
{
    const char *fichero = sqlite3_db_filename(db, "main");
    if (!fichero || !*fichero)
        return;
    const QString diario = QString::fromUtf8(fichero) + QStringLiteral("-journal");
    const auto it = gUsos().find(uso);
    if (it == gUsos().end() || it->usos != 1 || !DiarioVacio(diario) || Cerrojo(it->fd, F_WRLCK) != 0)
        return;
    sqlite3_busy_timeout(db, 0);
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (DiarioVacio(diario))
            ::unlink(QFile::encodeName(diario).constData());
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, kEsperaBDMs);
    Cerrojo(it->fd, F_RDLCK);
}

// ---------------------------------------------------------------- a journal and its file

// The number the program gives a database file it will not open as it stands (as one
// without the program's tables).
constexpr long kBDNoSeAbre = 3343;

// The engine's rollback journal (every integer big-endian): a header of `sector` bytes (the
// magic, the number of records, a checksum seed, the file's size in pages when the journal
// began, the sector size, the page size), then the records (page number, the page as it
// was, a checksum); past its records, the next header at the next multiple of the sector
// size. A journal not yet synced has zeros where its magic goes, and the engine plays
// nothing of it. With SQLCipher a page is kept encrypted, as on the disk: page 1 begins
// with the file's salt, as the file itself does.
constexpr unsigned char kMagiaDiario[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr int kSal = 16;

quint32 Entero32(const unsigned char *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// What a journal tells of the file it was written for, read as the engine plays it back.
struct HuellaDiario {
    bool aplicable = false;  // a header the engine plays back
    bool sinPaginas = false; // its first part holds no page: the playback only sets the file's size
    qint64 tamano = 0;       // that size, in bytes
    QByteArray sal;          // the first bytes of page 1, where the journal holds that page
};

// Reads the headers and the records' page numbers only, and 16 bytes of page 1: an open
// pays a few reads, however long the journal.
HuellaDiario LeerDiario(int fd)
{
    HuellaDiario h;
    struct stat st {};
    unsigned char c[28];
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::pread(fd, c, sizeof c, 0) != ssize_t(sizeof c) ||
        std::memcmp(c, kMagiaDiario, sizeof kMagiaDiario) != 0)
        return h;
    const quint32 sector = Entero32(c + 20), pagina = Entero32(c + 24);
    const auto potencia = [](quint32 v, quint32 menor) { return v >= menor && v <= 65536 && (v & (v - 1)) == 0; };
    // The engine stops at a header of other sizes and plays nothing.
    if (!potencia(sector, 32) || !potencia(pagina, 512))
        return h;
    h.aplicable = true;
    h.tamano = qint64(Entero32(c + 16)) * pagina;
    const qint64 fin = st.st_size, registro = qint64(pagina) + 8;
    qint64 pos = 0;
    for (bool primera = true;; primera = false) {
        if (pos + sector > fin || ::pread(fd, c, 12, pos) != 12 ||
            std::memcmp(c, kMagiaDiario, sizeof kMagiaDiario) != 0)
            return h;
        pos += sector;
        // A journal written without syncs counts its records by its size.
        const quint32 n = Entero32(c + 8);
        const qint64 registros = n == 0xffffffffu ? (fin - pos) / registro : qint64(n);
        if (primera)
            h.sinPaginas = registros == 0;
        for (qint64 i = 0; i < registros; ++i, pos += registro) {
            unsigned char r[4 + kSal];
            if (pos + registro > fin || ::pread(fd, r, sizeof r, pos) != ssize_t(sizeof r) || Entero32(r) == 0)
                return h;
            if (Entero32(r) == 1) {
                h.sal = QByteArray(reinterpret_cast<const char *>(r + 4), kSal);
                return h;
            }
        }
        pos = (pos + sector - 1) / sector * sector;
    }
}

// The database file at ruta as the engine names it (a symbolic link at its name followed
// to the file), when the journal the engine would play back into it was written for
// another file: a backup put in the place of a database that stopped during a commit,
// whose pages would be played into the backup. Page 1 tells, by the file's salt; a
// journal without pages, by the size its playback gives the file, which the file it was
// written for still has (a change journals page 1 before it writes the file). Empty where
// the journal is this file's or nothing tells (no journal to play back, no page 1 in it):
// a copy of the very same file has its salt, and counts as that file.
QString ConDiarioAjeno(const QString &ruta)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return {};
    QByteArray nombre(vfs->mxPathname + 1, '\0');
    if (vfs->xFullPathname(vfs, ruta.toUtf8().constData(), int(nombre.size()), nombre.data()) != SQLITE_OK)
        return {};
    const QString fichero = QString::fromUtf8(nombre.constData());
    const int fd = ::open(QFile::encodeName(fichero + QStringLiteral("-journal")).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    const HuellaDiario h = LeerDiario(fd);
    ::close(fd);
    if (!h.aplicable || (h.sal.isEmpty() && !h.sinPaginas))
        return {};
    // A database this account cannot read: the engine says so.
    const int bd = ::open(QFile::encodeName(fichero).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (bd < 0)
        return {};
    struct stat st {};
    char sal[kSal];
    const ssize_t n = ::fstat(bd, &st) == 0 ? ::pread(bd, sal, kSal, 0) : -1;
    ::close(bd);
    if (n < 0)
        return {};
    const bool ajeno = !h.sal.isEmpty() ? h.sal != QByteArray(sal, int(n)) : st.st_size != h.tamano;
    return ajeno ? fichero : QString();
}

QString TextoDiarioAjeno(const QString &fichero)
{
    return QStringLiteral("Junto a la base de datos %1 hay un diario de un cambio a medio guardar (%2) que no es de "
                          "este fichero: lo dejó el fichero que estaba en su lugar cuando el programa se detuvo (por "
                          "ejemplo, la base de datos que se detuvo, si después se ha puesto en su sitio una copia de "
                          "seguridad). No se ha abierto ni cambiado nada.\nSi conserva aquel fichero, vuelva a "
                          "ponerlo en %1 y abra el programa una vez: aplicará el diario a ese fichero; después, con "
                          "el programa cerrado, ponga la copia en su sitio. Si ya no lo conserva, mueva el diario %2 "
                          "a otra carpeta (no lo borre) y vuelva a abrir el programa.")
        .arg(QDir::toNativeSeparators(fichero), QDir::toNativeSeparators(fichero + QStringLiteral("-journal")));
}

} // namespace

BDExclusiva::BDExclusiva(const QString &rutaBD, const char *origen)
{
    if (!QFileInfo(rutaBD).isFile())
        return; // nothing to replace: the maintenance fails on its own
    const QString uso = RutaUso(rutaBD);
    const auto enUso = [&] { return ErrorApp(kErrorBDEnUso, TextoBDEnUso(), QString::fromLatin1(origen)); };
    // Another handle of this process is as much in the way as another process.
    if (gUsos().contains(uso))
        throw enUso();
    const int fd = AbrirUso(uso, rutaBD, true);
    if (fd < 0) {
        // Nobody need have it open: say what stands in the way.
        const int error = errno;
        const QString bd = QDir::toNativeSeparators(rutaBD);
        if (error == EROFS)
            throw ErrorApp(70,
                           QStringLiteral("La base de datos %1 está en un disco de solo lectura: no se puede compactar "
                                          "ni copiar.\nHágalo con el disco montado para escritura.")
                               .arg(bd),
                           QString::fromLatin1(origen));
        // A lock file this account may not write is told, at the exit too: the user can
        // have it mended.
        if ((error == EACCES || error == EPERM) && QFileInfo::exists(uso)) {
            const QString puede = ::euidaccess(QFile::encodeName(uso).constData(), R_OK) == 0
                                      ? QStringLiteral("solo puede leer")
                                      : QStringLiteral("no puede abrir");
            throw ErrorApp(75,
                           QStringLiteral("Su cuenta %1 el fichero de bloqueo %2 de la base de datos, y sin escribirlo "
                                          "no puede tenerla en exclusiva: no se puede compactar ni copiar.\nPida a la "
                                          "cuenta %3, dueña de ese fichero, que abra el programa una vez (le dará "
                                          "permiso de escritura) o que le dé ese permiso.")
                               .arg(puede, QDir::toNativeSeparators(uso), DuenoDe(uso)),
                           QString::fromLatin1(origen));
        }
        if (error == EACCES || error == EPERM)
            throw ErrorApp(70,
                           QStringLiteral("Su cuenta no puede crear ficheros en la carpeta de la base de datos %1, y el "
                                          "fichero nuevo se escribe allí: no se puede compactar ni copiar.\nHágalo con "
                                          "una cuenta que pueda escribir en esa carpeta.")
                               .arg(bd),
                           QString::fromLatin1(origen));
        throw enUso();
    }
    // A file system without locks cannot tell that the file is free: it counts as taken.
    if (Cerrojo(fd, F_WRLCK) != 0) {
        ::close(fd);
        throw enUso();
    }
    gUsos().insert(uso, Uso{fd, 1, ::getpid()});
    mUso = uso;
}

BDExclusiva::~BDExclusiva()
{
    auto it = gUsos().find(mUso);
    if (mUso.isEmpty() || it == gUsos().end())
        return;
    // The handles opened meanwhile (the working connection reopened) keep a shared lock,
    // taken in the same step.
    if (it->usos > 1)
        Cerrojo(it->fd, F_RDLCK);
    Salir(mUso);
}

QString TextoCambioSinConfirmar()
{
    return QStringLiteral("El cambio se ha guardado, pero el disco no pudo confirmar que quedara escrito: un corte de "
                          "luz podría perderlo.");
}

QString TextoGuardadoSinConfirmar(const QString &quien)
{
    return QStringLiteral("%1 se ha guardado, pero el disco no pudo confirmar que quedara escrita: un corte de luz "
                          "podría perderla.")
        .arg(quien);
}

QString TextoBDEnUso() { return LoadResString(10680) + QStringLiteral(".\n") + LoadResString(10681) + u'.'; }

// ---------------------------------------------------------------- CRecordset

CRecordset::~CRecordset() { gPreparadas().Devolver(mStmt); }

void CRecordset::Paso(const char *origen)
{
    const int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW) {
        mEof = false;
    } else if (rc == SQLITE_DONE) {
        mEof = true;
    } else {
        mEof = true;
        cConexion::Lanzar(sqlite3_db_handle(mStmt), rc, origen);
    }
}

void CRecordset::MoveNext()
{
    if (mEof)
        throw ErrorApp(3021, QStringLiteral("No hay ningún registro activo."), QStringLiteral("CRecordset.MoveNext"));
    Paso("CRecordset.MoveNext");
}

int CRecordset::FieldCount() const { return sqlite3_column_count(mStmt); }

QString CRecordset::FieldName(int i) const { return QString::fromUtf8(sqlite3_column_name(mStmt, i)); }

QVariant CRecordset::Field(int i) const
{
    if (mEof)
        throw ErrorApp(3021, QStringLiteral("No hay ningún registro activo."), QStringLiteral("CRecordset.Field"));
    return Columna(mStmt, i);
}

bool CRecordset::Texto(int i, QString &destino, bool *soloAscii) const
{
    if (soloAscii)
        *soloAscii = false;
    if (mEof)
        throw ErrorApp(3021, QStringLiteral("No hay ningún registro activo."), QStringLiteral("CRecordset.Field"));
    // One call to the engine per field: the column functions each take the connection's
    // lock, the value's own do not (the cursor is read on one thread only).
    sqlite3_value *valor = sqlite3_column_value(mStmt, i);
    switch (sqlite3_value_type(valor)) {
    case SQLITE_NULL: return false;
    case SQLITE_TEXT: break;
    default: destino = Columna(mStmt, i).toString(); return true;
    }
    const auto *p = sqlite3_value_text(valor);
    const int n = sqlite3_value_bytes(valor);
    unsigned char todos = 0;
    for (int k = 0; k < n; ++k)
        todos |= p[k];
    if (todos >= 0x80) {
        destino = QString::fromUtf8(reinterpret_cast<const char *>(p), n);
        return true;
    }
    // Plain ASCII: one character per byte.
    if (soloAscii)
        *soloAscii = true;
    destino.resize(n);
    QChar *d = destino.data();
    for (int k = 0; k < n; ++k)
        d[k] = QChar(char16_t(p[k]));
    return true;
}

QVariant CRecordset::Field(const QString &nombre) const
{
    const int n = FieldCount();
    for (int i = 0; i < n; ++i)
        if (FieldName(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return Field(i);
    throw ErrorApp(3265, QStringLiteral("No se encontró el elemento %1 en esta colección.").arg(nombre),
                   QStringLiteral("CRecordset.Field"));
}

Coleccion CRecordset::Registro() const
{
    Coleccion c;
    const int n = FieldCount();
    for (int i = 0; i < n; ++i)
        c.Add(FieldName(i), Field(i));
    return c;
}

// ---------------------------------------------------------------- cConexion

void cConexion::Lanzar(sqlite3 *db, int rc, const char *origen)
{
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw ErrorMotor(rc, msg, db, origen);
}

sqlite3 *cConexion::AbrirBD(const QString &ruta, const QString &clave, bool crear, const char *origen)
{
    if (!crear && !QFileInfo(ruta).isFile())
        throw ErrorApp(3024, QStringLiteral("No se encontró el archivo '%1'.").arg(ruta), QString::fromLatin1(origen));
    // The share first: a maintenance of another process never replaces the file under an
    // open handle, and one in progress is waited for.
    QString sinBloqueo;
    const QString uso = Entrar(ruta, origen, &sinBloqueo);
    // A journal is played back only into the file it was written for: where another file
    // left it, neither is touched and nothing opens.
    if (const QString fichero = ConDiarioAjeno(ruta); !fichero.isEmpty()) {
        Salir(uso);
        throw ErrorApp(kBDNoSeAbre, TextoDiarioAjeno(fichero), QString::fromLatin1(origen));
    }
    // A journal that stands, closed to the colleagues (an earlier version's), is mended by
    // its maker's open, whoever plays it back.
    if (!uso.isEmpty()) {
        const QFileInfo info(ruta);
        DarDerechosDiario((info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath()) +
                          QStringLiteral("-journal"));
    }
    sqlite3 *db = nullptr;
    // Without its share the handle only reads: its writes would be lost to a maintenance.
    const int flags = !sinBloqueo.isEmpty() ? SQLITE_OPEN_READONLY
                                            : SQLITE_OPEN_READWRITE | (crear ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(ruta.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        Salir(uso);
        throw ErrorMotor(rc, msg, nullptr, origen);
    }
    // The busy wait before the first read: a commit of another process in progress is
    // waited for, not failed on.
    sqlite3_busy_timeout(db, kEsperaBDMs);
    try {
        // The key goes first, before any other statement touches the file.
        EjecutarScript(db, QString::fromUtf8("PRAGMA key = " + LiteralSql(clave) + ";"), origen);
        EjecutarScript(db, QStringLiteral("SELECT count(*) FROM sqlite_master;"), origen);
        // The first read has played back any hot journal: what is left may be litter.
        if (!uso.isEmpty())
            BorrarDiarioVacio(db, uso);
        // A commit that files depend on (an export's entry) must outlive a power loss: with
        // the rollback journal, only EXTRA also syncs the folder once the journal is gone,
        // where the folder can be synced at all.
        EjecutarScript(db, QStringLiteral("PRAGMA synchronous = %1;").arg(Sincronia(ruta)), origen);
    } catch (...) {
        sqlite3_close(db);
        Salir(uso);
        throw;
    }
    sqlite3_create_collation(db, "NOCASE_ES", SQLITE_UTF8, nullptr, CompararSinMayusculas);
    if (!uso.isEmpty())
        gUsosHandle().insert(db, uso);
    if (!sinBloqueo.isEmpty())
        gSinBloqueo().insert(db, sinBloqueo);
    return db;
}

void cConexion::CerrarBD(sqlite3 *db)
{
    sqlite3_close_v2(db);
    gSinBloqueo().remove(db);
    Salir(gUsosHandle().take(db));
}

QString cConexion::Sincronia(const QString &rutaBD)
{
    const int error = VolcarCarpeta(QFileInfo(rutaBD).absolutePath());
    return error == EINVAL || error == EROFS ? QStringLiteral("FULL") : QStringLiteral("EXTRA");
}

void cConexion::FijarVolcadoCarpeta(std::function<int(const QString &)> volcado)
{
    VolcadoFijado() = std::move(volcado);
}

void cConexion::EjecutarScript(sqlite3 *db, const QString &sql, const char *origen)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw ErrorMotor(rc, msg, db, origen);
    }
}

qint64 cConexion::EnteroBD(sqlite3 *db, const char *sql, const char *origen)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        Lanzar(db, rc, origen);
    rc = sqlite3_step(st);
    const qint64 valor = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Lanzar(db, rc, origen);
    return valor;
}

bool cConexion::openConnection(const QString &ruta)
{
    if (Globals::gBaseDatos)
        closeConnection();
    sqlite3 *db = nullptr;
    try {
        db = AbrirBD(ruta, Globals::g.gstrPasswordBD, false, "CConexion.OpenDatabaseAccess");
        PlantillaBD::AsegurarEsquema(db, ruta, "CConexion.OpenDatabaseAccess");
    } catch (const ErrorApp &e) {
        if (db)
            CerrarBD(db);
        throw ErrorApp(e.numero, e.descripcion, QStringLiteral("CConexion.OpenConnection"));
    }
    Globals::gBaseDatos = db;
    gProfundidadTrans = 0;
    // The records of exports in progress lie beside the database (the file itself, where
    // its name is a link): the clean-up of any folder leaves the files they name alone.
    Diario::FijarCarpetaComun(QFileInfo(Ruta()).absolutePath());
    return true;
}

bool cConexion::closeConnection()
{
    if (!Globals::gBaseDatos)
        return true;
    gPreparadas().Vaciar();
    const int rc = sqlite3_close(Globals::gBaseDatos);
    if (rc != SQLITE_OK)
        Lanzar(Globals::gBaseDatos, rc, "CConexion.CloseConnection");
    gSinBloqueo().remove(Globals::gBaseDatos);
    Salir(gUsosHandle().take(Globals::gBaseDatos));
    Globals::gBaseDatos = nullptr;
    gProfundidadTrans = 0;
    return true;
}

bool cConexion::Abierta() const { return Globals::gBaseDatos != nullptr; }

QString cConexion::Ruta() const
{
    if (!Globals::gBaseDatos)
        return {};
    const char *ruta = sqlite3_db_filename(Globals::gBaseDatos, "main");
    return ruta ? QString::fromUtf8(ruta) : QString();
}

QString cConexion::RutaCanonica() const
{
    const QFileInfo info(Ruta());
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

sqlite3_stmt *cConexion::Preparar(const QString &sql, const QVariantList &parametros, const char *origen)
{
    ExigirAbierta(origen);
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt *st = gPreparadas().Tomar(Globals::gBaseDatos, texto);
    if (!st) {
        const int rc = sqlite3_prepare_v2(Globals::gBaseDatos, texto.constData(), int(texto.size()), &st, nullptr);
        if (rc != SQLITE_OK)
            Lanzar(Globals::gBaseDatos, rc, origen);
    }
    if (const int esperados = sqlite3_bind_parameter_count(st); esperados != parametros.size()) {
        gPreparadas().Devolver(st);
        throw ErrorApp(3061, QStringLiteral("Número de parámetros incorrecto: se esperaban %1.").arg(esperados),
                       QString::fromLatin1(origen));
    }
    for (int i = 0; i < parametros.size(); ++i)
        Enlazar(st, i + 1, parametros[i]);
    return st;
}

bool cConexion::openrecordset(Recordset &rs, const QString &sql, const QVariantList &parametros)
{
    sqlite3_stmt *st = Preparar(sql, parametros, "CConexion.openrecordset");
    Recordset nuevo(new CRecordset(st));
    nuevo->Paso("CConexion.openrecordset");
    rs = std::move(nuevo);
    return true;
}

bool cConexion::closerecordset(Recordset &rs)
{
    rs.reset();
    return true;
}

bool cConexion::Execute(const QString &sql, bool blnFilasAfectadas, const QVariantList &parametros)
{
    sqlite3_stmt *st = Preparar(sql, parametros, "CConexion.Execute");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE && gProfundidadTrans == 0 && GuardadoSinVolcar(Globals::gBaseDatos)) {
        // A statement that commits on its own, stored before the folder's sync failed: told
        // as stored, as a run's commit is.
        AvisarSinConfirmar();
        rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE) {
        // The message first: resetting the statement keeps the error, not always its text.
        const QString msg = QString::fromUtf8(sqlite3_errmsg(Globals::gBaseDatos));
        gPreparadas().Devolver(st);
        throw ErrorMotor(rc, msg, Globals::gBaseDatos, "CConexion.Execute");
    }
    mFilasAfectadas = sqlite3_changes(Globals::gBaseDatos);
    gPreparadas().Devolver(st);
    return blnFilasAfectadas ? mFilasAfectadas > 0 : true;
}

QList<Coleccion> cConexion::Consultar(const QString &sql, const QVariantList &parametros)
{
    Recordset rs;
    openrecordset(rs, sql, parametros);
    QList<Coleccion> filas;
    // The column names are the same for every row: read once.
    QStringList nombres;
    for (int i = 0; i < rs->FieldCount(); ++i)
        nombres << rs->FieldName(i);
    for (; !rs->Eof(); rs->MoveNext()) {
        Coleccion c;
        for (int i = 0; i < nombres.size(); ++i)
            c.Add(nombres[i], rs->Field(i));
        filas.append(std::move(c));
    }
    return filas;
}

QVariant cConexion::Escalar(const QString &sql, const QVariantList &parametros)
{
    Recordset rs;
    openrecordset(rs, sql, parametros);
    return rs->Eof() ? QVariant() : rs->Field(0);
}

qint64 cConexion::UltimoId() const
{
    return Globals::gBaseDatos ? sqlite3_last_insert_rowid(Globals::gBaseDatos) : 0;
}

int cConexion::FilasAfectadas() const { return mFilasAfectadas; }

void cConexion::BeginTrans()
{
    ExigirAbierta("CConexion.BeginTrans");
    EjecutarScript(Globals::gBaseDatos,
                   gProfundidadTrans == 0 ? QStringLiteral("BEGIN IMMEDIATE;")
                                          : QStringLiteral("SAVEPOINT t%1;").arg(gProfundidadTrans),
                   "CConexion.BeginTrans");
    ++gProfundidadTrans;
}

Guardado cConexion::CommitTrans()
{
    ExigirAbierta("CConexion.CommitTrans");
    if (gProfundidadTrans <= 0)
        return Guardado::Confirmado;
    const int nivel = gProfundidadTrans - 1;
    try {
        EjecutarScript(Globals::gBaseDatos,
                       nivel == 0 ? QStringLiteral("COMMIT;") : QStringLiteral("RELEASE SAVEPOINT t%1;").arg(nivel),
                       "CConexion.CommitTrans");
    } catch (const ErrorApp &) {
        // Stored, only not confirmed by the disk: told as stored, or the user would store
        // the run again.
        if (nivel == 0 && GuardadoSinVolcar(Globals::gBaseDatos)) {
            gProfundidadTrans = 0;
            return Guardado::SinConfirmar;
        }
        // A commit the engine refused (the file busy, the disk full) would leave the
        // transaction open, and every later write would vanish with it at close.
        DeshacerNivel();
        throw;
    }
    gProfundidadTrans = nivel;
    return Guardado::Confirmado;
}

void cConexion::DeshacerNivel()
{
    const int nivel = gProfundidadTrans - 1;
    const QByteArray sql = nivel == 0 ? QByteArray("ROLLBACK;")
                                      : QStringLiteral("ROLLBACK TO SAVEPOINT t%1; RELEASE SAVEPOINT t%1;")
                                            .arg(nivel)
                                            .toUtf8();
    sqlite3_exec(Globals::gBaseDatos, sql.constData(), nullptr, nullptr, nullptr);
    gProfundidadTrans = sqlite3_get_autocommit(Globals::gBaseDatos) ? 0 : std::max(nivel, 1);
}

void cConexion::Rollback()
{
    ExigirAbierta("CConexion.Rollback");
    if (gProfundidadTrans <= 0)
        return;
    const int nivel = gProfundidadTrans - 1;
    try {
        EjecutarScript(Globals::gBaseDatos,
                       nivel == 0 ? QStringLiteral("ROLLBACK;")
                                  : QStringLiteral("ROLLBACK TO SAVEPOINT t%1; RELEASE SAVEPOINT t%1;").arg(nivel),
                       "CConexion.Rollback");
    } catch (const ErrorApp &) {
        // The engine may already have rolled the whole transaction back on its own.
        gProfundidadTrans = sqlite3_get_autocommit(Globals::gBaseDatos) ? 0 : std::max(nivel, 1);
        throw;
    }
    gProfundidadTrans = nivel;
}

bool cConexion::EnTransaccion() const { return Globals::gBaseDatos && gProfundidadTrans > 0; }

cConexion &gConexion()
{
    static cConexion instancia;
    return instancia;
}

// ---------------------------------------------------------------- Transaccion

Transaccion::~Transaccion()
{
    if (!mHecha && mCn.Abierta()) {
        try {
            mCn.Rollback();
        } catch (...) {
        }
    }
}

Guardado Transaccion::Confirmar()
{
    // A failed commit has already rolled its level back: nothing is left to undo.
    mHecha = true;
    return mCn.CommitTrans();
}
