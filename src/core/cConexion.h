#pragma once
// The one gateway to the encrypted database file. The open handle is process-wide
// (Globals::gBaseDatos), so every cConexion works on the same database. Every outside
// value reaches SQL as a bound parameter ("?" placeholders, in order).
#include "core/Coleccion.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// Forward-only, read-only cursor; fields by name without regard to case.
class CRecordset {
public:
    ~CRecordset();
    bool Eof() const { return mEof; }
    void MoveNext();
    int FieldCount() const;
    QString FieldName(int i) const;
    QVariant Field(int i) const;
    // Raises ErrorApp 3265 when the result has no such field.
    QVariant Field(const QString &nombre) const;
    // Field(i).toString() written into destino, whose storage is reused: a reader of many
    // rows then allocates nothing per field. False for a Null (destino is left as it was).
    // soloAscii, when given, tells whether the text was plain ASCII.
    bool Texto(int i, QString &destino, bool *soloAscii = nullptr) const;
    QVariant operator[](const QString &nombre) const { return Field(nombre); }
    // The current row as a record keyed by the result's column names.
    Coleccion Registro() const;

private:
    friend class cConexion;
    explicit CRecordset(sqlite3_stmt *stmt) : mStmt(stmt) {}
    void Paso(const char *origen);
    sqlite3_stmt *mStmt = nullptr;
    bool mEof = true;
};
using Recordset = std::unique_ptr<CRecordset>;

// What a commit that did not raise tells of the disk.
enum class Guardado {
    Confirmado,
    // Stored, but the folder of the database could not be synced once its journal was gone:
    // a power loss could still take the transaction back.
    SinConfirmar,
};

// What the user is told of a run stored without the disk's confirmation; quien is
// "La importación" or "La exportación".
QString TextoGuardadoSinConfirmar(const QString &quien);

// What the user is told when a change saved by a statement of its own (outside a
// transaction) was stored but not confirmed by the disk.
QString TextoCambioSinConfirmar();

// The error number of a database that another connection holds (busy or locked), and
// what the windows say of it.
constexpr long kErrorBDEnUso = 3356;
QString TextoBDEnUso();
// How long a statement waits for another connection's lock before it fails so.
constexpr int kEsperaBDMs = 2000;

// There is one connection object, gConexion(): every data class works through it, so
// the affected-row count and the transaction depth are the ones of the last statement
// and the open transaction, whoever ran them.
class cConexion {
public:
    cConexion(const cConexion &) = delete;
    cConexion &operator=(const cConexion &) = delete;

    // Closes any open database, then opens the file with the key gstrPasswordBD and
    // brings its schema up to date (a newer or table-less file is refused unchanged).
    // Failure raises ErrorApp with source "CConexion.OpenConnection".
    bool openConnection(const QString &ruta);
    bool closeConnection();
    bool openrecordset(Recordset &rs, const QString &sql, const QVariantList &parametros = {});
    bool closerecordset(Recordset &rs);
    // With blnFilasAfectadas the result is true only when a row changed.
    bool Execute(const QString &sql, bool blnFilasAfectadas = false, const QVariantList &parametros = {});

    // Every row of a query as records; the first column of the first row; none: Null.
    QList<Coleccion> Consultar(const QString &sql, const QVariantList &parametros = {});
    QVariant Escalar(const QString &sql, const QVariantList &parametros = {});

    qint64 UltimoId() const;
    int FilasAfectadas() const;
    bool Abierta() const;
    // The open database's file; empty when none is open.
    QString Ruta() const;
    // That file as the kernel resolves it (no link, no ".."): what records of runs name
    // their database by.
    QString RutaCanonica() const;

    // Transactions nest: the outermost one begins and commits, inner ones are savepoints.
    // A commit that fails rolls its level back and raises: nothing stays half open, and
    // the depth always matches what the engine has open. The one failure that comes after
    // the commit point (the database's folder could not be synced, the journal already
    // gone) is no failure: the transaction is stored and ended, and the result says
    // SinConfirmar.
    void BeginTrans();
    Guardado CommitTrans();
    void Rollback();
    // Some caller's transaction is still open (its commit or rollback is yet to come).
    bool EnTransaccion() const;

    // Opens (or creates, with crear) a database file with the given key on a private
    // handle that the caller closes with CerrarBD; used by the template builder and the
    // maintenance, never for the working connection.
    static sqlite3 *AbrirBD(const QString &ruta, const QString &clave, bool crear, const char *origen);
    static void CerrarBD(sqlite3 *db);
    // Runs a script of statements on a handle.
    static void EjecutarScript(sqlite3 *db, const QString &sql, const char *origen);
    // The first column of the first row of one statement on a handle (0 without a row).
    static qint64 EnteroBD(sqlite3 *db, const char *sql, const char *origen);
    // Raises the engine's last error on a handle.
    [[noreturn]] static void Lanzar(sqlite3 *db, int rc, const char *origen);
    // The "synchronous" setting for a database file: EXTRA, which also syncs its folder
    // once the journal is gone, unless that folder's file system cannot sync a folder at
    // all (EINVAL, EROFS); there every such commit would fail after storing, and FULL,
    // which syncs the files only, is used.
    static QString Sincronia(const QString &rutaBD);
    // For tests: what syncing a database's folder gives (0 or the system's error number)
    // instead of asking the system; an empty function restores the system.
    static void FijarVolcadoCarpeta(std::function<int(const QString &carpeta)> volcado);

private:
    friend cConexion &gConexion();
    cConexion() = default;
    // Rolls back the innermost level quietly; the depth follows the engine.
    void DeshacerNivel();
    sqlite3_stmt *Preparar(const QString &sql, const QVariantList &parametros, const char *origen);
    int mFilasAfectadas = 0;
};

// The connection object.
cConexion &gConexion();

// A database file to this process alone, for the maintenance that replaces it: taken only
// when no other process (nor another handle of this one) has the file open, else error
// 3356. While it lives, opens of other processes wait and then fail with 3356; handles this
// process opens meanwhile share it, and keep their share when it ends. Every handle of
// cConexion on an existing database file holds a share of it for as long as it is open.
class BDExclusiva {
public:
    BDExclusiva(const QString &rutaBD, const char *origen);
    ~BDExclusiva();
    BDExclusiva(const BDExclusiva &) = delete;
    BDExclusiva &operator=(const BDExclusiva &) = delete;

private:
    QString mUso;
};

// RAII transaction: rolled back unless Confirmar() succeeded. Confirmar ends the
// transaction either way (committed, or rolled back and raised); its result is
// CommitTrans's.
class Transaccion {
public:
    explicit Transaccion(cConexion &cn) : mCn(cn) { mCn.BeginTrans(); }
    ~Transaccion();
    Guardado Confirmar();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;

private:
    cConexion &mCn;
    bool mHecha = false;
};
