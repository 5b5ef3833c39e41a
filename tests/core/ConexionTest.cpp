/*
 * Exercises the single encrypted connection gConexion(): opening and closing, bound parameters,
 * forward cursors, nested transactions, refused commits, file and lock errors reported in Spanish,
 * and the origin that ConOrigen sets on ErrorApp. Each fixture test builds a fresh database from
 * PlantillaBD in a temporary folder, sets the global password and opens the file, and TearDown
 * closes the connection. Failures arrive as ErrorApp with a number, a description and an origin
 * naming the cConexion method that raised it.
 */
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "reference/COficinasQXDB.h"
#include "support/CarpetaSinEscritura.h"
#include "support/SinLectura.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Key used both to build and to open the test databases; any other value must make the open fail.
const QString kClave = QStringLiteral("qolv71mex58");

class ConexionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Initialised from dir, so dir must stay declared above it: members are built in declaration
    // order.
    QString ruta = dir.filePath(QStringLiteral("datos.mcr"));
    // The one shared connection, so every test works on the same object.
    cConexion &cn = gConexion();

    void SetUp() override
    {
        // Builds the file with the key, then sets the global password that openConnection reads (a
        // wrong one makes it fail), then opens.
        PlantillaBD::Construir(ruta, kClave);
        Globals::g.gstrPasswordBD = kClave;
        cn.openConnection(ruta);
    }
    void TearDown() override { cn.closeConnection(); }
};

// The file starts without the plain SQLite header, so it is encrypted. A wrong key makes
// openConnection throw with origin "CConexion.OpenConnection" and leaves the connection closed.
// The right key opens it again and shows the template's single user.
TEST_F(ConexionTest, FileIsEncryptedAndOpensOnlyWithItsKey)
{
    cn.closeConnection();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    f.close();

    Globals::g.gstrPasswordBD = QStringLiteral("mala");
    try {
        cn.openConnection(ruta);
        FAIL() << "opened with a wrong key";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CConexion.OpenConnection"));
        EXPECT_FALSE(e.descripcion.isEmpty());
    }
    EXPECT_FALSE(cn.Abierta());

    Globals::g.gstrPasswordBD = kClave;
    EXPECT_TRUE(cn.openConnection(ruta));
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM Usuarios")).toInt(), 1);
}

// Opening a missing path throws and creates no file, so a mistyped path never becomes an empty
// database.
TEST_F(ConexionTest, MissingFileIsAnErrorNotANewDatabase)
{
    const QString otra = dir.filePath(QStringLiteral("no.mcr"));
    EXPECT_THROW(cn.openConnection(otra), ErrorApp);
    EXPECT_FALSE(QFile::exists(otra));
}

// Opening an open connection again and closing twice both return true, and closing an empty
// recordset returns true. On a closed connection, Execute and openrecordset throw with their own
// origins.
TEST_F(ConexionTest, OpenCloseAreRepeatable)
{
    EXPECT_TRUE(cn.openConnection(ruta)); // reopens: one database afterwards
    EXPECT_TRUE(cn.Abierta());
    EXPECT_TRUE(cn.closeConnection());
    EXPECT_TRUE(cn.closeConnection());
    Recordset rs;
    EXPECT_TRUE(cn.closerecordset(rs));
    try {
        cn.Execute(QStringLiteral("DELETE FROM Usuarios"));
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CConexion.Execute"));
    }
    try {
        cn.openrecordset(rs, QStringLiteral("SELECT 1"));
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CConexion.openrecordset"));
    }
}

// With the second argument true, Execute returns false when no row changes ("nadie" matches no
// user) and true when one does; with false it returns true either way. FilasAfectadas gives the
// count of the last statement.
TEST_F(ConexionTest, ExecuteReportsAffectedRowsOnlyWhenAsked)
{
    const QString sql = QStringLiteral("UPDATE Usuarios SET Nombre = ? WHERE CodUsuario = ?");
    EXPECT_TRUE(cn.Execute(sql, false, {QStringLiteral("x"), QStringLiteral("nadie")}));
    EXPECT_FALSE(cn.Execute(sql, true, {QStringLiteral("x"), QStringLiteral("nadie")}));
    EXPECT_TRUE(cn.Execute(sql, true, {QStringLiteral("x"), QStringLiteral("ADMIN")}));
    EXPECT_EQ(cn.FilasAfectadas(), 1);
}

TEST_F(ConexionTest, BoundValuesAreDataNotSql)
{
    // Quotes and a semicolon that would end the statement if spliced into SQL; bound, they must be
    // stored as written.
    const QString raro = QStringLiteral("O'Brien'); DROP TABLE Usuarios; --");
    cn.Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo) VALUES (?, ?, ?, ?)"), false,
               {QStringLiteral("obrien"), raro, QStringLiteral("0011110000111111"), true});
    const qint64 id = cn.UltimoId();
    // The template holds one user, so the new row's id is above 1.
    EXPECT_GT(id, 1);
    const auto filas = cn.Consultar(QStringLiteral("SELECT * FROM Usuarios WHERE IdUsuario = ?"), {id});
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].Texto(QStringLiteral("nombre")), raro);
    // A true bound value is stored as -1, and the column left out of the INSERT reads back as
    // null.
    EXPECT_EQ(filas[0].Item(QStringLiteral("ACTIVO")).toLongLong(), -1); // Yes is -1
    EXPECT_TRUE(filas[0].Item(QStringLiteral("Pasword")).isNull());
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM Usuarios")).toInt(), 2);
    // Binding fewer values than the statement has placeholders throws.
    EXPECT_THROW(cn.Execute(QStringLiteral("SELECT ?"), false, {}), ErrorApp);
}

TEST_F(ConexionTest, CursorWalksForwardWithFieldsByName)
{
    // Inserted as b, a, c so that the cursor's a, b, c order can only come from ORDER BY.
    for (const char *c : {"b", "a", "c"})
        cn.Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES (?, ?, '000', 0)"), false,
                   {QString::fromUtf8(c), QString::fromUtf8(c).toUpper()});
    Recordset rs;
    cn.openrecordset(rs, QStringLiteral("SELECT PaisSwf AS strPais, Descripcion FROM Paises ORDER BY PaisSwf"));
    QStringList vistos;
    for (; !rs->Eof(); rs->MoveNext())
        vistos << rs->Field(QStringLiteral("STRPAIS")).toString() + rs->Field(QStringLiteral("descripcion")).toString();
    EXPECT_EQ(vistos, QStringList({QStringLiteral("aA"), QStringLiteral("bB"), QStringLiteral("cC")}));
    // Moving past the end throws, and closerecordset sets rs to null.
    EXPECT_THROW(rs->MoveNext(), ErrorApp);
    cn.closerecordset(rs);
    EXPECT_EQ(rs, nullptr);

    cn.openrecordset(rs, QStringLiteral("SELECT PaisSwf FROM Paises"));
    EXPECT_THROW(rs->Field(QStringLiteral("NoExiste")), ErrorApp);
}

// A statement run again takes only its new values: none of the last run's, also after it
// failed; a cursor still open is never handed to another caller; and the connection
// closes and opens another database with statements kept from the first.
TEST_F(ConexionTest, AStatementRunAgainTakesOnlyItsNewValues)
{
    const QString alta = QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES (?, ?, ?, 0)");
    cn.Execute(alta, false, {QStringLiteral("FR"), QStringLiteral("FRANCIA"), QStringLiteral("001")});
    cn.Execute(alta, false, {QStringLiteral("DE"), QStringLiteral("ALEMANIA"), QVariant()});
    // Duplicate PaisSwf: this run fails, and its "002" must not reach the next run of the same
    // statement.
    EXPECT_THROW(cn.Execute(alta, false, {QStringLiteral("FR"), QStringLiteral("OTRA"), QStringLiteral("002")}),
                 ErrorApp);
    cn.Execute(alta, false, {QStringLiteral("IT"), QStringLiteral("ITALIA"), QVariant()});
    // IT shows "-" for PaisDGA, so neither the failed run's "002" nor anything else was left
    // bound.
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT group_concat(PaisSwf || ':' || ifnull(PaisDGA, '-'), ' ')"
                                        " FROM (SELECT * FROM Paises ORDER BY PaisSwf)"))
                  .toString(),
              QStringLiteral("DE:- FR:001 IT:-"));

    const QString consulta = QStringLiteral("SELECT PaisSwf FROM Paises WHERE PaisSwf >= ? ORDER BY PaisSwf");
    Recordset abierto;
    cn.openrecordset(abierto, consulta, {QStringLiteral("A")});
    // Runs the same SQL while the cursor is open; it must get a statement of its own, and the
    // cursor still yields all three rows.
    EXPECT_EQ(cn.Escalar(consulta, {QStringLiteral("G")}).toString(), QStringLiteral("IT"));
    QStringList vistos;
    for (; !abierto->Eof(); abierto->MoveNext())
        vistos << abierto->Field(0).toString();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("DE"), QStringLiteral("FR"), QStringLiteral("IT")}));
    // Releases the cursor before the connection moves to another file.
    abierto.reset();

    const QString otra = dir.filePath(QStringLiteral("otra.mcr"));
    PlantillaBD::Construir(otra, kClave);
    EXPECT_TRUE(cn.closeConnection());
    cn.openConnection(otra);
    // Statements kept from the first file must run against the new one, which holds no countries,
    // so the result is null.
    EXPECT_TRUE(cn.Escalar(consulta, {QStringLiteral("A")}).isNull());
    cn.Execute(alta, false, {QStringLiteral("PT"), QStringLiteral("PORTUGAL"), QVariant()});
    EXPECT_EQ(cn.Escalar(consulta, {QStringLiteral("A")}).toString(), QStringLiteral("PT"));
}

// Descripcion compares letters without case, Ñ/ñ and Ú/ú included, but a letter with an accent
// differs from the plain letter.
TEST_F(ConexionTest, SpanishTextComparesWithoutCaseButWithAccents)
{
    cn.Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion) VALUES ('XX', ?)"), false, {QStringLiteral("ÑANDÚ")});
    struct Caso { const char *buscado; int esperado; } casos[] = {
        {"ñandú", 1}, {"ÑANDÚ", 1}, {"Ñandú", 1}, {"nandu", 0}, {"ñandu", 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM Paises WHERE Descripcion = ?"), {QString::fromUtf8(c.buscado)})
                      .toInt(),
                  c.esperado)
            << c.buscado;
    // Codes compare the same way: a user code in another case is the same user.
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM Usuarios WHERE CodUsuario = 'AdMiN'")).toInt(), 1);
}

// Transaccion rolls back at scope end unless Confirmar was called. The inner one rolls back only
// its 9002 while the outer confirm keeps 9001. A duplicate key raises 3022, and the guard also
// removes the 9003 inserted before it.
TEST_F(ConexionTest, TransactionsRollBackWholeAndNest)
{
    const QString ins = QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES (?, 'X')");
    const auto cuenta = [&] { return cn.Escalar(QStringLiteral("SELECT count(*) FROM Bancos")).toInt(); };
    const int antes = cuenta();
    {
        Transaccion t(cn);
        cn.Execute(ins, false, {QStringLiteral("9001")});
        cn.Execute(ins, false, {QStringLiteral("9002")});
    } // not confirmed
    EXPECT_EQ(cuenta(), antes);

    {
        Transaccion externa(cn);
        cn.Execute(ins, false, {QStringLiteral("9001")});
        {
            Transaccion interna(cn);
            cn.Execute(ins, false, {QStringLiteral("9002")});
        } // inner rolled back alone
        externa.Confirmar();
    }
    EXPECT_EQ(cuenta(), antes + 1);

    // A failing statement inside a transaction leaves nothing behind.
    try {
        Transaccion t(cn);
        cn.Execute(ins, false, {QStringLiteral("9003")});
        cn.Execute(ins, false, {QStringLiteral("9001")}); // duplicate key
        t.Confirmar();
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 3022);
    }
    EXPECT_EQ(cuenta(), antes + 1);
}

// A second connection holding a read lock makes the engine refuse the commit.
TEST_F(ConexionTest, FailedCommitRollsBackRaisesAndLeavesTheConnectionUsable)
{
    // A 50 ms busy wait makes the blocked commit fail quickly instead of waiting a long time.
    sqlite3_busy_timeout(Globals::gBaseDatos, 50);
    // A second connection to the same file; BEGIN followed by a read holds a read lock that keeps
    // the commit from writing.
    sqlite3 *otra = cConexion::AbrirBD(ruta, kClave, false, "prueba");
    cConexion::EjecutarScript(otra, QStringLiteral("BEGIN; SELECT count(*) FROM Bancos;"), "prueba");
    const QString ins = QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES (?, 'X')");
    const auto hay = [&](const char *codigo) {
        return cn.Escalar(QStringLiteral("SELECT count(*) FROM Bancos WHERE Codigo = ?"), {QString::fromLatin1(codigo)})
            .toInt();
    };

    cn.BeginTrans();
    cn.Execute(ins, false, {QStringLiteral("9001")});
    try {
        // The refused commit raises 3356 from CommitTrans, and the transaction is rolled back, so
        // 9001 is absent.
        cn.CommitTrans();
        FAIL() << "the commit cannot have happened";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 3356);
        EXPECT_EQ(e.origen, QStringLiteral("CConexion.CommitTrans"));
    }
    EXPECT_EQ(hay("9001"), 0); // nothing is reported saved

    // Through the guard: it ends in a known state too.
    try {
        Transaccion t(cn);
        cn.Execute(ins, false, {QStringLiteral("9002")});
        t.Confirmar();
        FAIL();
    } catch (const ErrorApp &) {
    }
    EXPECT_EQ(hay("9002"), 0);

    // Releasing the reader lets commits through. No transaction is left open on cn, so the next
    // one begins afresh.
    cConexion::EjecutarScript(otra, QStringLiteral("COMMIT;"), "prueba");
    cConexion::CerrarBD(otra);
    {
        Transaccion t(cn); // the next transaction begins and commits
        cn.Execute(ins, false, {QStringLiteral("9003")});
        t.Confirmar();
    }
    EXPECT_TRUE(cn.Execute(ins, true, {QStringLiteral("9004")}));
    // Closing and reopening reads the results back from the file itself.
    cn.closeConnection(); // nothing open is rolled back at close
    cn.openConnection(ruta);
    EXPECT_EQ(hay("9001") + hay("9002"), 0);
    EXPECT_EQ(hay("9003") + hay("9004"), 2);
}

// A file the engine cannot open is told in Spanish: a save whose journal the database's
// folder refuses (it takes no new file), of which nothing is stored, and a database file
// the account may not read.
TEST_F(ConexionTest, AFileTheEngineCannotOpenIsToldInSpanish)
{
    // Each case tries one save, either alone or in a confirmed transaction, while the folder
    // refuses new files.
    const QString ins = QStringLiteral("INSERT INTO Bancos (Codigo, Nombre) VALUES (?, 'X')");
    const struct {
        const char *nombre;
        std::function<void()> guardar;
    } casos[] = {
        {"statement of its own", [&] { cn.Execute(ins, false, {QStringLiteral("9101")}); }},
        {"transaction",
         [&] {
             Transaccion t(cn);
             cn.Execute(ins, false, {QStringLiteral("9102")});
             t.Confirmar();
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            // Declared inside try, so its destructor runs before the catch and the folder takes
            // files again afterwards.
            CarpetaSinEscritura cerrada(dir.path());
            c.guardar();
            ADD_FAILURE() << "saved without a journal";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 3024);
            EXPECT_EQ(e.descripcion, QStringLiteral("No se pudo crear el diario de la base de datos en su carpeta ") +
                                         dir.path() +
                                         QStringLiteral(": el cambio no se ha guardado.\nCompruebe que en esa carpeta "
                                                        "se pueden crear ficheros."));
        }
    }
    // LIKE '910_' matches 9101 to 9109, so it counts all three attempts.
    const QString cuenta = QStringLiteral("SELECT count(*) FROM Bancos WHERE Codigo LIKE '910_'");
    EXPECT_EQ(cn.Escalar(cuenta).toInt(), 0);
    cn.Execute(ins, false, {QStringLiteral("9103")}); // the folder open again
    EXPECT_EQ(cn.Escalar(cuenta).toInt(), 1);

    cn.closeConnection();
    try {
        // Declared inside try, like the folder guard above, so reading is allowed again once the
        // block ends.
        SinLectura sin(ruta);
        cn.openConnection(ruta);
        ADD_FAILURE() << "opened a file it may not read";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 3024);
        EXPECT_EQ(e.descripcion, QStringLiteral("No se pudo abrir el archivo de la base de datos: no existe o no "
                                                "tiene permiso para leerlo y escribirlo"));
    }
    // A failed open leaves the connection closed.
    EXPECT_FALSE(cn.Abierta());
}

// Every data class works through the one connection object, so its affected-row count
// is the one of the statement that ran last, whichever class ran it.
static_assert(!std::is_default_constructible_v<cConexion> && !std::is_copy_constructible_v<cConexion>,
              "gConexion() is the only connection object");

// Files take their names on the strength of a commit (an export's entry): the commit must
// outlive a power loss. With the rollback journal only EXTRA syncs the folder after the
// journal is removed, so that it cannot come back and roll the commit back.
TEST_F(ConexionTest, ACommitOutlivesAPowerLoss)
{
    // The rollback journal in delete mode, with synchronous at 3 (EXTRA).
    const QString diario = cn.Escalar(QStringLiteral("PRAGMA journal_mode")).toString();
    const qint64 sincronia = cn.Escalar(QStringLiteral("PRAGMA synchronous")).toLongLong();
    EXPECT_EQ(diario, QStringLiteral("delete"));
    EXPECT_EQ(sincronia, 3) << "EXTRA";
    // The database's folder is where the records of exports in progress are looked for.
    EXPECT_EQ(cn.Ruta(), ruta);
}

// Another process holds the database while it commits: an open waits for it rather than
// failing at its first read, and one that still finds it busy says so in Spanish.
TEST_F(ConexionTest, AnOpenWaitsForAnotherProcesssCommitAndSaysInSpanishWhenItCannot)
{
    // For each case a child process opens the same file, takes an exclusive lock with an insert,
    // signals through the pipe, holds the lock for retenidoMs and rolls back. The open gets
    // through a 1500 ms hold but fails with 3356 under a 4000 ms one, so its wait lies between the
    // two.
    cn.closeConnection();
    const struct {
        int retenidoMs;
        const char *resultado;
    } casos[] = {
        {1500, "abierta"},
        {4000, "3356 No se pudo realizar la operación.\nLa BBDD se encuentra abierta por otro usuario."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.retenidoMs);
        int listo[2];
        ASSERT_EQ(::pipe(listo), 0);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            sqlite3 *db = cConexion::AbrirBD(ruta, kClave, false, "prueba");
            cConexion::EjecutarScript(db, QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO Bancos (Codigo, Nombre) VALUES "
                                                         "('H1', 'X');"),
                                      "prueba");
            ::write(listo[1], "x", 1);
            ::usleep(c.retenidoMs * 1000);
            cConexion::EjecutarScript(db, QStringLiteral("ROLLBACK;"), "prueba");
            // _exit ends the child without running gtest's or Qt's exit handlers, so only the
            // parent reports.
            _exit(0);
        }
        char ch = 0;
        // Blocks until the child holds the lock, so the open always starts while the file is busy.
        ASSERT_EQ(::read(listo[0], &ch, 1), 1);
        QString resultado = QStringLiteral("abierta");
        try {
            cn.openConnection(ruta);
        } catch (const ErrorApp &e) {
            resultado = QStringLiteral("%1 %2").arg(e.numero).arg(e.descripcion);
        }
        ::waitpid(hijo, nullptr, 0);
        ::close(listo[0]);
        ::close(listo[1]);
        EXPECT_EQ(resultado, QString::fromUtf8(c.resultado));
        cn.closeConnection();
    }
    // Reopens so that TearDown closes a connection that is open.
    cn.openConnection(ruta);
}

// The delete-all in COficinasQXDB runs through the same connection, so FilasAfectadas reports its
// 3 rows right after the UPDATE's 1.
TEST_F(ConexionTest, DataClassesShareTheAffectedRowCount)
{
    for (const char *c : {"0001", "0002", "0003"})
        cn.Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES (?)"), false, {QString::fromLatin1(c)});
    cn.Execute(QStringLiteral("UPDATE OficinasQX SET Plaza = 'X' WHERE ClaveOficina = '0001'"));
    EXPECT_EQ(cn.FilasAfectadas(), 1);
    COficinasQXDB().blnDelete_All_OficinasQX();
    EXPECT_EQ(cn.FilasAfectadas(), 3);
}

// ConOrigen runs the callable and returns its value. When the callable raises ErrorApp, the error
// is thrown again with its origin replaced while the number and description stay.
TEST(ErrorAppTest, ConOrigenKeepsNumberAndDescription)
{
    try {
        ConOrigen("COrdenesCtrl.GrabarOrden", [] { throw ErrorApp(3022, QStringLiteral("duplicado"), QStringLiteral("CConexion.Execute")); });
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 3022);
        EXPECT_EQ(e.descripcion, QStringLiteral("duplicado"));
        EXPECT_EQ(e.origen, QStringLiteral("COrdenesCtrl.GrabarOrden"));
    }
    EXPECT_EQ(ConOrigen("X.Y", [] { return 7; }), 7);
}

} // namespace
