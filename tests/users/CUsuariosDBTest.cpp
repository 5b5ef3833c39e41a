/*
 * Runs CUsuariosDB against the test database that PruebaConBD prepares, and reads back what it
 * leaves in Usuarios and Cuentas_Ordenantes_Usuarios with direct queries on gConexion(). A fresh
 * database holds one user, the built-in administrator, whose Permisos begin with "11". Fila,
 * IdAdmin and CodAdmin find rows by exact code or by that prefix. UpdateUsuario receives two
 * record shapes: an import with only a code and a name, and a full record from Completa.
 * Parameterised suites cover import normalisation, logon outcomes, and the ErrorApp source each
 * method reports once the connection is closed.
 */
#include "users/CUsuariosDB.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "support/BaseDatosPrueba.h"
#include "users/Password.h"

#include <functional>

namespace {

// Builds the two-key import record. It has no password, permissions or state, so UpdateUsuario
// must supply its own defaults for a new row, which ImportacionNueva checks.
Coleccion Importada(const QString &codigo, const QString &nombre)
{
    return {{QStringLiteral("strCodUsuario"), codigo}, {QStringLiteral("strNombre"), nombre}};
}

// Builds a full record. IdUsuario is always 0, yet a second call with the same code updates the
// existing row, so rows are matched by code. Activo is sent as the text "True" or "False" and is
// stored as -1 or 0.
Coleccion Completa(const QString &codigo, const QString &password, const QString &nombre,
                   const QString &permisos = QStringLiteral("0011110000111111"),
                   const QString &activo = QStringLiteral("True"))
{
    return {{QStringLiteral("IdUsuario"), 0},
            {QStringLiteral("strCodUsuario"), codigo},
            {QStringLiteral("strPassword"), password},
            {QStringLiteral("strNombre"), nombre},
            {QStringLiteral("strPermisos"), permisos},
            {QStringLiteral("strActivo"), activo}};
}

// Fixture over the template database. Two inserted users bring lngCount_Usuarios to 3, so the
// template holds exactly one user, the administrator.
class UsuariosDB : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        // Switched on after the base SetUp and back off in TearDown, before the base TearDown.
        // Every hash these tests write or check is made with this setting, and the setting is
        // cleared again after each test.
        Password::FijarCosteMinimo(true);
    }
    void TearDown() override
    {
        Password::FijarCosteMinimo(false);
        PruebaConBD::TearDown();
    }

    // The stored row of a code, by the exact stored code.
    static Coleccion Fila(const QString &codigo)
    {
        // Matching uses '=', so a trimmed or recased code finds nothing. An empty Coleccion then
        // has Count 0, and that is what the six-column asserts report.
        const auto filas = gConexion().Consultar(QStringLiteral("SELECT * FROM Usuarios WHERE CodUsuario = ?"), {codigo});
        return filas.isEmpty() ? Coleccion() : filas.first();
    }
    static long IdAdmin()
    {
        // Escalar returns the first column of the first matching row. No test that calls these
        // helpers adds a second row whose Permisos start with "11", so the row found is always the
        // built-in administrator.
        return long(gConexion().Escalar(QStringLiteral("SELECT IdUsuario FROM Usuarios WHERE Permisos LIKE '11%'")).toLongLong());
    }
    static QString CodAdmin()
    {
        return gConexion().Escalar(QStringLiteral("SELECT CodUsuario FROM Usuarios WHERE Permisos LIKE '11%'")).toString();
    }

    CUsuariosDB db;
};

// ------------------------------------------------------------------ saving

struct CasoImportacion {
    const char *nombre;
    QString codigo, nombreUsuario;
    // Code and name as they must be stored. A null QVariant for the name means the Nombre column
    // must be NULL, not empty text.
    QString codigoGuardado;
    QVariant nombreGuardado;
};
// Lets gtest name a failing case by its label instead of printing the struct's bytes.
void PrintTo(const CasoImportacion &c, std::ostream *os) { *os << c.nombre; }

class ImportacionNueva : public UsuariosDB, public ::testing::WithParamInterface<CasoImportacion> {};

TEST_P(ImportacionNueva, InsertsActiveUserWithoutPasswordAndImportPermissions)
{
    const auto &c = GetParam();
    ASSERT_TRUE(db.UpdateUsuario(Importada(c.codigo, c.nombreUsuario)));
    const Coleccion f = Fila(c.codigoGuardado);
    // Six columns prove the row exists. The message names the looked-up code because an empty row
    // would make every later check fail as well.
    ASSERT_EQ(f.Count(), 6) << "no row for " << c.codigoGuardado.toStdString();
    EXPECT_TRUE(f.Item(QStringLiteral("Pasword")).isNull());
    EXPECT_EQ(f.Item(QStringLiteral("Nombre")), c.nombreGuardado);
    EXPECT_EQ(f.Texto(QStringLiteral("Permisos")), QStringLiteral("0011110000111111"));
    // Activo is -1 for an active user and 0 for an inactive one.
    EXPECT_EQ(f.Item(QStringLiteral("Activo")).toInt(), -1);
}

// Expected normalisation: " A|B " is stored as "A/B", trimmed and with '|' replaced by '/'. An
// empty name becomes NULL, while a name made only of blanks becomes empty text. Apostrophes are
// kept as they are in both the code and the name.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImportacionNueva,
    ::testing::Values(
        CasoImportacion{"WithName", QStringLiteral("U001"), QStringLiteral("Empresa Uno"), QStringLiteral("U001"),
                        QStringLiteral("Empresa Uno")},
        CasoImportacion{"EmptyNameIsNull", QStringLiteral("U002"), QString(""), QStringLiteral("U002"), QVariant()},
        CasoImportacion{"BlankNameIsEmptyText", QStringLiteral("U003"), QStringLiteral("   "), QStringLiteral("U003"),
                        QStringLiteral("")},
        CasoImportacion{"TrimmedAndBarAsSlash", QStringLiteral(" A|B "), QStringLiteral(" X|Y "),
                        QStringLiteral("A/B"), QStringLiteral("X/Y")},
        CasoImportacion{"Apostrophe", QStringLiteral("O'Neil"), QStringLiteral("D'Ors"), QStringLiteral("O'Neil"),
                        QStringLiteral("D'Ors")}),
    [](const auto &info) { return std::string(info.param.nombre); });

// An import for a code that already exists must only rename the user; the password, permissions
// and state set by the full record survive.
TEST_F(UsuariosDB, ImportOfAStoredCodeChangesOnlyTheName)
{
    ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("ana"), QStringLiteral("Secreta1"), QStringLiteral("Ana"),
                                          QStringLiteral("0000000011110000"), QStringLiteral("False"))));
    const Coleccion antes = Fila(QStringLiteral("ana"));
    // The import sends "ANA" and the stored code is "ana", so the match ignores case. The row
    // keeps its stored spelling, because Fila still finds it as "ana".
    ASSERT_TRUE(db.UpdateUsuario(Importada(QStringLiteral("ANA"), QStringLiteral("Ana Nueva"))));
    const Coleccion despues = Fila(QStringLiteral("ana"));
    EXPECT_EQ(despues.Texto(QStringLiteral("Nombre")), QStringLiteral("Ana Nueva"));
    // Compares the four untouched columns one by one, labelling any mismatch with the column name.
    for (const char *campo : {"IdUsuario", "Pasword", "Permisos", "Activo"})
        EXPECT_EQ(despues.Item(QString::fromLatin1(campo)), antes.Item(QString::fromLatin1(campo))) << campo;
    // Two users means the template administrator plus ana: the import added no second row.
    EXPECT_EQ(db.lngCount_Usuarios(), 2);
}

TEST_F(UsuariosDB, FullRecordInsertStoresOnlyAHashAndNullForNoPassword)
{
    ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("pepe"), QStringLiteral("Clave7"), QStringLiteral("Pepe"),
                                          QStringLiteral("0000000011110000"), QStringLiteral("False"))));
    const Coleccion f = Fila(QStringLiteral("pepe"));
    const QString hash = f.Texto(QStringLiteral("Pasword"));
    // The stored text must not contain the typed password, yet blnVerificar must still accept that
    // password against it.
    EXPECT_FALSE(hash.contains(QStringLiteral("Clave7")));
    EXPECT_TRUE(Password::blnVerificar(hash, QStringLiteral("Clave7")));
    EXPECT_EQ(f.Texto(QStringLiteral("Permisos")), QStringLiteral("0000000011110000"));
    EXPECT_EQ(f.Item(QStringLiteral("Activo")).toInt(), 0);

    // An empty password and an empty name both become NULL, and the default "True" gives Activo
    // -1.
    ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("luis"), QString(""), QString(""))));
    const Coleccion g = Fila(QStringLiteral("luis"));
    EXPECT_TRUE(g.Item(QStringLiteral("Pasword")).isNull());
    EXPECT_TRUE(g.Item(QStringLiteral("Nombre")).isNull());
    EXPECT_EQ(g.Item(QStringLiteral("Activo")).toInt(), -1);
}

TEST_F(UsuariosDB, FullRecordUpdateKeepsThePasswordWhenNoneIsTyped)
{
    ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("pepe"), QStringLiteral("Clave7"), QStringLiteral("Pepe"))));
    const QString hash = Fila(QStringLiteral("pepe")).Texto(QStringLiteral("Pasword"));

    // A password of a single blank counts as none typed. The stored hash stays unchanged while the
    // name, permissions and state are replaced.
    ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("pepe"), QStringLiteral(" "), QStringLiteral("Pepe B"),
                                          QStringLiteral("0000000011110000"), QStringLiteral("False"))));
    Coleccion f = Fila(QStringLiteral("pepe"));
    EXPECT_EQ(f.Texto(QStringLiteral("Pasword")), hash);
    EXPECT_EQ(f.Texto(QStringLiteral("Nombre")), QStringLiteral("Pepe B"));
    EXPECT_EQ(f.Texto(QStringLiteral("Permisos")), QStringLiteral("0000000011110000"));
    EXPECT_EQ(f.Item(QStringLiteral("Activo")).toInt(), 0);

    // A real password replaces the hash: the new one verifies and the old one no longer does.
    // Omitting Activo restores -1.
    ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("pepe"), QStringLiteral("Otra9"), QStringLiteral("Pepe B"))));
    f = Fila(QStringLiteral("pepe"));
    EXPECT_TRUE(Password::blnVerificar(f.Texto(QStringLiteral("Pasword")), QStringLiteral("Otra9")));
    EXPECT_FALSE(Password::blnVerificar(f.Texto(QStringLiteral("Pasword")), QStringLiteral("Clave7")));
    EXPECT_EQ(f.Item(QStringLiteral("Activo")).toInt(), -1);
}

// For the built-in administrator, UpdateUsuario ignores the requested permissions and inactive
// state but applies the new name and password.
TEST_F(UsuariosDB, BuiltInAdministratorKeepsHisPermissionsAndStaysActive)
{
    const QString cod = CodAdmin();
    // Captured before the call, so the check does not depend on the exact permission text in the
    // template.
    const QString permisos = Fila(cod).Texto(QStringLiteral("Permisos"));
    ASSERT_TRUE(db.UpdateUsuario(Completa(cod, QStringLiteral("NuevaClave"), QStringLiteral("Jefe"),
                                          QStringLiteral("0000000000000000"), QStringLiteral("False"))));
    const Coleccion f = Fila(cod);
    EXPECT_EQ(f.Texto(QStringLiteral("Permisos")), permisos);
    EXPECT_EQ(f.Item(QStringLiteral("Activo")).toInt(), -1);
    EXPECT_EQ(f.Texto(QStringLiteral("Nombre")), QStringLiteral("Jefe"));
    EXPECT_TRUE(Password::blnVerificar(f.Texto(QStringLiteral("Pasword")), QStringLiteral("NuevaClave")));
}

// ------------------------------------------------------------------ logon

struct CasoLogon {
    const char *nombre;
    QString codigo, password;
    // Expected result of blnLogonDB for this code and password.
    bool aceptado;
};
void PrintTo(const CasoLogon &c, std::ostream *os) { *os << c.nombre; }

class Logon : public UsuariosDB, public ::testing::WithParamInterface<CasoLogon> {
protected:
    // Three kinds of user: one with a password, one whose password stayed empty across an insert
    // and an update, and one created by import.
    void SetUp() override
    {
        UsuariosDB::SetUp();
        ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("Marta"), QStringLiteral("ClaVe1"), QStringLiteral("M"))));
        ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("sinclave"), QString(""), QStringLiteral("S"))));
        // Updated with an empty box: still no password.
        ASSERT_TRUE(db.UpdateUsuario(Completa(QStringLiteral("sinclave"), QString(""), QStringLiteral("S"))));
        ASSERT_TRUE(db.UpdateUsuario(Importada(QStringLiteral("import"), QStringLiteral("I"))));
    }
};

TEST_P(Logon, ChecksCodeWithoutCaseAndPasswordExactly)
{
    const auto &c = GetParam();
    // A marker value. The test expects blnLogonDB to overwrite it with the user's id only when the
    // logon succeeds, and to leave it untouched otherwise.
    Globals::g.glngIdUsuario = 999;
    EXPECT_EQ(db.blnLogonDB(c.codigo, c.password), c.aceptado);
    if (c.aceptado)
        EXPECT_EQ(Globals::g.glngIdUsuario, db.getIdUsuario(QStringLiteral("Marta")));
    else
        EXPECT_EQ(Globals::g.glngIdUsuario, 999);
}

// Codes match regardless of case and after trimming. Passwords are trimmed but compared
// case-sensitively. A user with no stored password is refused whatever is typed, including
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, Logon,
    ::testing::Values(CasoLogon{"Exact", QStringLiteral("Marta"), QStringLiteral("ClaVe1"), true},
                      CasoLogon{"CodeInOtherCase", QStringLiteral("MARTA"), QStringLiteral("ClaVe1"), true},
                      CasoLogon{"BlanksAroundCodeAndPassword", QStringLiteral(" marta "), QStringLiteral(" ClaVe1 "), true},
                      CasoLogon{"PasswordInOtherCase", QStringLiteral("Marta"), QStringLiteral("clave1"), false},
                      CasoLogon{"WrongPassword", QStringLiteral("Marta"), QStringLiteral("ClaVe2"), false},
                      CasoLogon{"EmptyPasswordForUserWithPassword", QStringLiteral("Marta"), QString(""), false},
                      CasoLogon{"NoPasswordUserEmptyTyped", QStringLiteral("sinclave"), QString(""), false},
                      CasoLogon{"NoPasswordUserAnythingTyped", QStringLiteral("sinclave"), QStringLiteral("x"), false},
                      CasoLogon{"ImportedUserEmptyTyped", QStringLiteral("import"), QString(""), false},
                      CasoLogon{"UnknownCode", QStringLiteral("nadie"), QStringLiteral("ClaVe1"), false},
                      CasoLogon{"EmptyCode", QString(""), QString(""), false}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(UsuariosDB, AdministratorLogsOnOnlyWithTheHashedInitialPassword)
{
    // A freshly built template has no password yet: nobody gets in as administrator.
    EXPECT_FALSE(db.blnLogonDB(CodAdmin(), QStringLiteral("Gestionarista")));
    // Stores a hash built with Password::strHash, passed as a bound parameter rather than written
    // into the SQL text.
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Pasword = ? WHERE Permisos LIKE '11%'"), false,
                        {Password::strHash(QStringLiteral("Gestionarista"))});
    EXPECT_TRUE(db.blnLogonDB(CodAdmin(), QStringLiteral("Gestionarista")));
    // A successful logon records the administrator's id as the current user.
    EXPECT_EQ(Globals::g.glngIdUsuario, IdAdmin());
    // The stored text itself is no password.
    const QString hash = Fila(CodAdmin()).Texto(QStringLiteral("Pasword"));
    EXPECT_FALSE(db.blnLogonDB(CodAdmin(), hash));
    // The password check is case-sensitive.
    EXPECT_FALSE(db.blnLogonDB(CodAdmin(), QStringLiteral("gestionarista")));
}

// ------------------------------------------------------------------ lookups

TEST_F(UsuariosDB, LookupsOfAnUnknownCode)
{
    // An unknown code gives 0, a null QString, false and an empty list, and none of these lookups
    // throws.
    EXPECT_EQ(db.getIdUsuario(QStringLiteral("nadie")), 0);
    EXPECT_EQ(db.getPermisos(QStringLiteral("nadie")), QString());
    EXPECT_FALSE(db.ExisteUsuario(QStringLiteral("nadie")));
    EXPECT_TRUE(db.GetUsuario(4242).isEmpty());
}

TEST_F(UsuariosDB, LookupsOfAKnownCode)
{
    // A code with a non-ASCII letter; the É/é pair shows that case folding covers more than ASCII.
    const long id = InsertarUsuario(QStringLiteral("Zoé"), QStringLiteral("0011000000000000"));
    EXPECT_TRUE(db.ExisteUsuario(QStringLiteral("ZOÉ")));
    EXPECT_TRUE(db.ExisteUsuario(QStringLiteral(" zoé ")));
    EXPECT_EQ(db.getPermisos(QStringLiteral("zoé")), QStringLiteral("0011000000000000"));
    EXPECT_EQ(db.getIdUsuario(QStringLiteral("zoé")), id);
    // The id lookup takes the code as it comes, untrimmed.
    EXPECT_EQ(db.getIdUsuario(QStringLiteral(" Zoé")), 0);

    // GetUsuario returns a list of rows whose keys carry type prefixes (lngIdUsuario, strActivo),
    // not the raw column names Fila reads. For an active user, strActivo converts to true.
    const auto filas = db.GetUsuario(id);
    ASSERT_EQ(filas.size(), 1);
    for (const char *campo : {"lngIdUsuario", "strCodUsuario", "strPassword", "strNombre", "strPermisos", "strActivo"})
        EXPECT_TRUE(filas[0].Exists(QString::fromLatin1(campo))) << campo;
    EXPECT_EQ(filas[0].Item(QStringLiteral("lngIdUsuario")).toLongLong(), id);
    EXPECT_TRUE(filas[0].Item(QStringLiteral("strActivo")).toBool());
}

TEST_F(UsuariosDB, CodeWithAnApostropheIsFoundInsteadOfBreakingTheStatement)
{
    const long id = InsertarUsuario(QStringLiteral("o'hara"));
    // The stored code contains an apostrophe and is looked up in another case. The lookup must
    // match case-insensitively and keep the quote inside the value.
    EXPECT_EQ(db.getIdUsuario(QStringLiteral("O'Hara")), id);
}

TEST_F(UsuariosDB, NullPermissionsFailTheirLookup)
{
    // A raw insert, so the row can have NULL Permisos. getPermisos must throw on that row instead
    // of returning a string.
    gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Permisos, Activo) VALUES ('raro', NULL, -1)"));
    try {
        db.getPermisos(QStringLiteral("raro"));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        // Only the error number is checked, not the message text.
        EXPECT_EQ(e.numero, 94);
    }
}

TEST_F(UsuariosDB, UsersComeByDescription)
{
    InsertarUsuario(QStringLiteral("b"));
    // The names are set directly so that lowercase "aaa" sorts before the administrator's
    // capitalised name and uppercase "ZZZ" comes after it.
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Nombre = 'aaa' WHERE CodUsuario = 'b'"));
    InsertarUsuario(QStringLiteral("a"));
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Nombre = 'ZZZ' WHERE CodUsuario = 'a'"));
    QStringList nombres;
    for (const Coleccion &f : db.GetUsuarios()) {
        // GetUsuarios keys the id as intIdUsuario, whereas GetUsuario uses lngIdUsuario.
        EXPECT_TRUE(f.Exists(QStringLiteral("intIdUsuario")));
        nombres << f.Texto(QStringLiteral("strNombre"));
    }
    // Without regard to case: "aaa" before "Administrador".
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("aaa"), QStringLiteral("Administrador"), QStringLiteral("ZZZ")}));
}

TEST_F(UsuariosDB, CountsAndStateChanges)
{
    // Count_Admin counts "jefe2", whose Permisos start with "1" but not "11". Together with the
    // template administrator that makes 2, while "normal", starting with "0", is not counted.
    InsertarUsuario(QStringLiteral("jefe2"), QStringLiteral("1000000000000000"));
    const long id = InsertarUsuario(QStringLiteral("normal"), QStringLiteral("0111111111111111"));
    EXPECT_EQ(db.Count_Admin().first().Item(QStringLiteral("cuenta")).toInt(), 2);
    // Three users: the template administrator and the two inserted here.
    EXPECT_EQ(db.lngCount_Usuarios(), 3);

    // CambiaEstado writes 0 for false and -1 for true, the same encoding UpdateUsuario uses.
    EXPECT_TRUE(db.CambiaEstado(id, false));
    EXPECT_EQ(Fila(QStringLiteral("normal")).Item(QStringLiteral("Activo")).toInt(), 0);
    EXPECT_TRUE(db.CambiaEstado(id, true));
    EXPECT_EQ(Fila(QStringLiteral("normal")).Item(QStringLiteral("Activo")).toInt(), -1);

    // Even with the table empty, Count_Admin still returns one row with cuenta 0, so first() has a
    // row to read.
    gConexion().Execute(QStringLiteral("DELETE FROM Usuarios"));
    EXPECT_EQ(db.lngCount_Usuarios(), 0);
    EXPECT_EQ(db.Count_Admin().first().Item(QStringLiteral("cuenta")).toInt(), 0);
}

// The id is passed as text. A numeric id updates that user; text that is not a plain number makes
// UpdatePermisosDB throw under its own source and leaves ana's permissions as they were.
TEST_F(UsuariosDB, PermissionsAreWrittenByIdText)
{
    const long id = InsertarUsuario(QStringLiteral("ana"));
    EXPECT_TRUE(db.UpdatePermisosDB(QString::number(id), QStringLiteral("0010100000000000")));
    EXPECT_EQ(db.getPermisos(QStringLiteral("ana")), QStringLiteral("0010100000000000"));
    try {
        db.UpdatePermisosDB(QStringLiteral("1 OR 1=1"), QStringLiteral("1111111111111111"));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CUsuarioDB.UpdatePermisos"));
    }
    EXPECT_EQ(db.getPermisos(QStringLiteral("ana")), QStringLiteral("0010100000000000"));
}

// ------------------------------------------------------------------ deletion

TEST_F(UsuariosDB, DeleteRemovesTheUsersLinksAndTheUser)
{
    // Both users get a link to account 7, so the test can check that the delete removes only
    // ana's.
    const long ana = InsertarUsuario(QStringLiteral("ana"));
    const long luis = InsertarUsuario(QStringLiteral("luis"));
    for (const long u : {ana, luis})
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes_Usuarios (IdUsuario, IdCuenta) VALUES (?, 7)"),
                            false, {qint64(u)});
    EXPECT_TRUE(db.DeleteUsuario(ana));
    EXPECT_FALSE(db.ExisteUsuario(QStringLiteral("ana")));
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdUsuario = ?"),
                                  {qint64(ana)}).toInt(), 0);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdUsuario = ?"),
                                  {qint64(luis)}).toInt(), 1);
    // Deleting an id that does not exist still reports success.
    EXPECT_TRUE(db.DeleteUsuario(4242));
}

TEST_F(UsuariosDB, FailedDeleteKeepsTheUsersLinks)
{
    const long ana = InsertarUsuario(QStringLiteral("ana"));
    gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes_Usuarios (IdUsuario, IdCuenta) VALUES (?, 7)"),
                        false, {qint64(ana)});
    // The trigger aborts every delete from Usuarios. The link removal must be undone along with
    // it, so the link count stays 1 and ana still exists.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON Usuarios BEGIN"
                                       " SELECT RAISE(ABORT, 'bloqueado'); END"));
    EXPECT_THROW(db.DeleteUsuario(ana), ErrorApp);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios")).toInt(), 1);
    EXPECT_TRUE(db.ExisteUsuario(QStringLiteral("ana")));
}

// ------------------------------------------------------------------ error sources

struct CasoOrigen {
    const char *nombre;
    std::function<void(CUsuariosDB &)> llamada;
    QString origen;
};
void PrintTo(const CasoOrigen &c, std::ostream *os) { *os << c.nombre; }

class OrigenErrores : public UsuariosDB, public ::testing::WithParamInterface<CasoOrigen> {};

TEST_P(OrigenErrores, EachMethodRaisesUnderItsSource)
{
    // With the connection closed, every call must throw ErrorApp. The test compares only the
    // source the error names.
    gConexion().closeConnection();
    try {
        GetParam().llamada(db);
        ADD_FAILURE() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, GetParam().origen);
    }
}

// Some methods report a source of their own; others pass on the connection layer's source:
// CConexion.openrecordset, CConexion.Execute, or CConexion.BeginTrans for DeleteUsuario, which
// starts a transaction first. Each string is compared exactly, spelling and case included.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrigenErrores,
    ::testing::Values(
        CasoOrigen{"UpdateUsuario", [](CUsuariosDB &d) { d.UpdateUsuario(Importada("a", "b")); },
                   QStringLiteral("CusuarioDB.UpdateUsuario")},
        CasoOrigen{"GetUsuario", [](CUsuariosDB &d) { d.GetUsuario(1); }, QStringLiteral("CUsuarioDB.GetUsuario")},
        CasoOrigen{"GetUsuarios", [](CUsuariosDB &d) { d.GetUsuarios(); }, QStringLiteral("CUsuarioDB.GetUsuarios")},
        CasoOrigen{"DeleteUsuario", [](CUsuariosDB &d) { d.DeleteUsuario(1); }, QStringLiteral("CConexion.BeginTrans")},
        CasoOrigen{"blnLogonDB", [](CUsuariosDB &d) { d.blnLogonDB("a", "b"); }, QStringLiteral("UsuariosDB.blnLogonDB")},
        CasoOrigen{"getIdUsuario", [](CUsuariosDB &d) { d.getIdUsuario("a"); }, QStringLiteral("CConexion.openrecordset")},
        CasoOrigen{"CambiaEstado", [](CUsuariosDB &d) { d.CambiaEstado(1, true); }, QStringLiteral("CConexion.Execute")},
        CasoOrigen{"ExisteUsuario", [](CUsuariosDB &d) { d.ExisteUsuario("a"); },
                   QStringLiteral("CUsuariosDB.ExisteUsuario")},
        CasoOrigen{"getPermisos", [](CUsuariosDB &d) { d.getPermisos("a"); }, QStringLiteral("CConexion.openrecordset")},
        CasoOrigen{"Count_Admin", [](CUsuariosDB &d) { d.Count_Admin(); }, QStringLiteral("CUsuariosDB.Count_Admin")},
        CasoOrigen{"UpdatePermisosDB", [](CUsuariosDB &d) { d.UpdatePermisosDB("1", "0"); },
                   QStringLiteral("CUsuarioDB.UpdatePermisos")},
        CasoOrigen{"lngCount_Usuarios", [](CUsuariosDB &d) { d.lngCount_Usuarios(); },
                   QStringLiteral("CUsuariosDB.lngCount_Usuarios")}),
    [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
