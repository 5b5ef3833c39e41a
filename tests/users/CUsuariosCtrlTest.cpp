/*
 * Tests the user controller against a test database: logging on, and reading a user's id, name,
 * state and role. They also cover filling the users combo and the administration grid, storing
 * permissions, and saving users through the maintenance dialog. Each test starts from
 * PruebaConBD's database with password hashing at its minimum cost, and reads results straight
 * from the Usuarios table through small helpers. The dialog tests fill frmMantUsuarios's controls
 * by object name and check the messages recorded by the dialog double.
 */
#include "users/CUsuariosCtrl.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "platform/vaSpread.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "users/CUsuariosDB.h"
#include "users/Password.h"
#include "users/frmMantUsuarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

class UsuariosCtrl : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        // Undone in TearDown, so the minimum cost does not outlast this fixture's tests.
        Password::FijarCosteMinimo(true);
    }
    void TearDown() override
    {
        Password::FijarCosteMinimo(false);
        PruebaConBD::TearDown();
    }

    static long IdAdmin()
    {
        // The built-in administrator is the user whose permission string begins with "11"; one
        // beginning with "10" is not matched here.
        return long(gConexion().Escalar(QStringLiteral("SELECT IdUsuario FROM Usuarios WHERE Permisos LIKE '11%'")).toLongLong());
    }
    static QVariant Columna(long id, const char *columna)
    {
        // The column name is pasted into the SQL while the id is bound; only literal column names
        // from these tests are passed.
        return gConexion().Escalar(QStringLiteral("SELECT %1 FROM Usuarios WHERE IdUsuario = ?").arg(QLatin1String(columna)),
                                   {qint64(id)});
    }
    static void FijarPassword(long id, const QString &password)
    {
        // Stores the hash, not the text, so that blnLogonCtrl can verify a typed password against
        // it.
        gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Pasword = ? WHERE IdUsuario = ?"), false,
                            {Password::strHash(password), qint64(id)});
    }

    CUsuariosCtrl ctrl;
};

// ------------------------------------------------------------------ what the logon window asks

TEST_F(UsuariosCtrl, LogonStateAndRoleOfEachKindOfUser)
{
    const long activo = InsertarUsuario(QStringLiteral("activo"));
    // Inactive, yet still expected to log on below, with blnActivo reporting false.
    const long inactivo = InsertarUsuario(QStringLiteral("inactivo"), QStringLiteral("0011111111111111"), false);
    // Its permission string begins with "10": counted by Count_Admin but not an administrator.
    const long jefe = InsertarUsuario(QStringLiteral("jefe"), QStringLiteral("1011111111111111"));
    for (const long id : {activo, inactivo, jefe, IdAdmin()})
        FijarPassword(id, QStringLiteral("Clave"));

    const QString cod = Columna(IdAdmin(), "CodUsuario").toString();
    struct Caso {
        QString codigo;
        long id;
        bool activo, administrador;
    } casos[] = {{QStringLiteral("ACTIVO"), activo, true, false},
                 {QStringLiteral("inactivo"), inactivo, false, false},
                 {QStringLiteral("jefe"), jefe, true, false},
                 {cod, IdAdmin(), true, true}};
    // Each case logs on with the code as given ("ACTIVO" against the stored "activo") and looks
    // the id up again in lower case. It then fails with the password in lower case, so codes match
    // without regard to case while passwords match with it.
    for (const Caso &c : casos) {
        const QString tecleada = QStringLiteral("Clave");
        // Reset before each logon, so that the expected id can only come from this call.
        Globals::g.glngIdUsuario = 0;
        EXPECT_TRUE(ctrl.blnLogonCtrl(c.codigo, tecleada)) << c.codigo.toStdString();
        EXPECT_EQ(Globals::g.glngIdUsuario, c.id);
        EXPECT_EQ(ctrl.getIdUsuario(c.codigo.toLower()), c.id);
        EXPECT_EQ(ctrl.blnActivo(c.id), c.activo);
        EXPECT_EQ(ctrl.blnAdministrador(c.id), c.administrador);
        EXPECT_FALSE(ctrl.blnLogonCtrl(c.codigo, QStringLiteral("clave")));
    }
    // Count_Admin counts every string beginning with "1"; only "11" is the built-in one.
    EXPECT_EQ(ctrl.Count_Admin(), 2);
    // An id with no user is neither active nor an administrator, and an unknown code gives id 0.
    EXPECT_FALSE(ctrl.blnActivo(4242));
    EXPECT_FALSE(ctrl.blnAdministrador(4242));
    EXPECT_EQ(ctrl.getIdUsuario(QStringLiteral("nadie")), 0);
}

TEST_F(UsuariosCtrl, LogonErrorsCarryTheControllersSource)
{
    // With the connection closed, the database error reaches the test as an ErrorApp whose origin
    // names the controller method.
    gConexion().closeConnection();
    try {
        ctrl.blnLogonCtrl(QStringLiteral("a"), QStringLiteral("b"));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CusuariosCtrl.blnLogonCtrl"));
    }
}

TEST_F(UsuariosCtrl, ComboGetsTheCodesInTheOrderOfTheDescriptions)
{
    InsertarUsuario(QStringLiteral("zeta"));
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Nombre = 'Alfa' WHERE CodUsuario = 'zeta'"));
    InsertarUsuario(QStringLiteral("beta"));
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Nombre = 'Zulu' WHERE CodUsuario = 'beta'"));
    const QString admin = Columna(IdAdmin(), "CodUsuario").toString();

    QComboBox combo;
    // A stale item, which CargarCombo must clear before filling.
    combo.addItem(QStringLiteral("viejo"));
    ctrl.CargarCombo(&combo);
    QStringList codigos;
    for (int i = 0; i < combo.count(); ++i)
        codigos << combo.itemText(i);
    // "Administrador" < "Alfa" < "Zulu".
    EXPECT_EQ(codigos, (QStringList{admin, QStringLiteral("zeta"), QStringLiteral("beta")}));
    // After a load the first code is selected; with no users left the combo is empty and nothing
    // is selected (-1).
    EXPECT_EQ(combo.currentIndex(), 0);

    gConexion().Execute(QStringLiteral("DELETE FROM Usuarios"));
    ctrl.CargarCombo(&combo);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(UsuariosCtrl, NameOfAUser)
{
    const long id = InsertarUsuario(QStringLiteral("ana"));
    EXPECT_EQ(ctrl.strGetNombre(id), QStringLiteral("ana"));
    EXPECT_EQ(ctrl.strGetNombre(4242), QString());
    // An imported user with a blank name has none; the main window's caption still works.
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Nombre = NULL WHERE IdUsuario = ?"), false, {qint64(id)});
    EXPECT_EQ(ctrl.strGetNombre(id), QString());
}

// ------------------------------------------------------------------ permissions

struct CasoTipo {
    // The kind as text, passed as given to blnPermisoTipoProducto; the empty string and "0" or "9"
    // are refused.
    QString tipo;
    bool permitido;
};

TEST_F(UsuariosCtrl, ProductTypesOfTheImportString)
{
    Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("ana"), QStringLiteral("0011110000111111"));
    // With this string, kinds 1 to 3 and 5 to 8 are allowed and kind 4 is not.
    const CasoTipo casos[] = {{"1", true}, {"2", true}, {"3", true}, {"4", false}, {"5", true}, {"6", true},
                              {"7", true}, {"8", true}, {"", false},   {"9", false}, {"0", false}};
    for (const CasoTipo &c : casos)
        EXPECT_EQ(Globals::blnPermisoTipoProducto(c.tipo), c.permitido) << "tipo '" << c.tipo.toStdString() << "'";
}

TEST_F(UsuariosCtrl, ProductTypesFollowTheStoredStringAtEveryCall)
{
    const long id = InsertarUsuario(QStringLiteral("ana"), QStringLiteral("0001110000000000"));
    // Grants are read from the stored string at each call, so changing it through
    // UpdatePermisosCtrl changes the answers at once.
    Globals::g.glngIdUsuario = id;
    // Kinds without the grant give nothing.
    for (const char *t : {"1", "2", "3"})
        EXPECT_FALSE(Globals::blnPermisoTipoProducto(QString::fromLatin1(t))) << t;

    // The controller takes the user id as text.
    EXPECT_TRUE(ctrl.UpdatePermisosCtrl(QString::number(id), QStringLiteral("0011010000000000")));
    EXPECT_EQ(ctrl.getPermisos(id), QStringLiteral("0011010000000000"));
    EXPECT_TRUE(Globals::blnPermisoTipoProducto(QStringLiteral("1")));
    EXPECT_FALSE(Globals::blnPermisoTipoProducto(QStringLiteral("2")));
    EXPECT_TRUE(Globals::blnPermisoTipoProducto(QStringLiteral("3")));

    // No user with the logged-on id: everything is refused.
    Globals::g.glngIdUsuario = 4242;
    EXPECT_EQ(ctrl.getPermisos(4242), QString());
    for (const char *t : {"1", "2", "3", "4", "5", "6", "7", "8"})
        EXPECT_FALSE(Globals::blnPermisoTipoProducto(QString::fromLatin1(t))) << t;
}

TEST_F(UsuariosCtrl, PermissionWriteFailureCarriesTheControllersSource)
{
    try {
        // With a non-numeric id the write is expected to fail, raising an ErrorApp whose origin
        // names the controller method.
        ctrl.UpdatePermisosCtrl(QStringLiteral("x"), QStringLiteral("0"));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CusuariosCtrl.UpdatePermisosCtrl"));
    }
}

// ------------------------------------------------------------------ the administration grid

TEST_F(UsuariosCtrl, GridListsUsersByCodeWithTheirStateAndNoPassword)
{
    const long b = InsertarUsuario(QStringLiteral("b"), QStringLiteral("0011110000111111"), false);
    FijarPassword(b, QStringLiteral("Secreta"));
    InsertarUsuario(QStringLiteral("C"));
    InsertarUsuario(QStringLiteral("a"));
    vaSpread grid;
    // The grid gets its seven columns and a header for the code column before loading; the load
    // marks the sorted column by appending " - ASC" to that header.
    grid.SetMaxCols(7);
    grid.SetText(2, 0, QStringLiteral("Usuario"));
    ctrl.loadSpreadUsuarios(&grid);

    ASSERT_EQ(grid.MaxRows(), 4);
    QStringList codigos;
    for (int r = 1; r <= 4; ++r)
        codigos << grid.GetText(2, r);
    const QString admin = Columna(IdAdmin(), "CodUsuario").toString();
    QStringList esperados{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C"), admin};
    // The expected order compares codes without regard to case, so "b" precedes "C", and the
    // administrator's code falls wherever it sorts.
    std::sort(esperados.begin(), esperados.end(),
              [](const QString &x, const QString &y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(codigos, esperados);
    EXPECT_EQ(grid.GetText(2, 0), QStringLiteral("Usuario - ASC"));

    // Grid rows count from 1, indexOf from 0.
    const int fila = int(codigos.indexOf(QStringLiteral("b"))) + 1;
    EXPECT_EQ(grid.GetText(3, fila), QStringLiteral("b"));
    EXPECT_EQ(grid.GetText(4, fila), QString::number(b));
    // Column 5 stays empty for a user whose password is set, so the hash never reaches the grid.
    EXPECT_EQ(grid.GetText(5, fila), QString());
    EXPECT_EQ(grid.GetText(6, fila), QStringLiteral("0011110000111111"));
    // Activo shows as "0" for the inactive user and "-1" for an active one, and column 1 holds
    // image 1 or 2 for the two states.
    EXPECT_EQ(grid.GetText(7, fila), QStringLiteral("0"));
    EXPECT_EQ(grid.GetImagen(1, fila), 1);
    const int otra = fila == 1 ? 2 : 1;
    EXPECT_EQ(grid.GetText(7, otra), QStringLiteral("-1"));
    EXPECT_EQ(grid.GetImagen(1, otra), 2);
    // Every cell of the row is locked against editing.
    for (int c = 1; c <= 7; ++c)
        EXPECT_TRUE(grid.Lock(c, fila)) << c;
}

// ------------------------------------------------------------------ the user dialog, read and written

class DialogoUsuario : public UsuariosCtrl {
protected:
    void Escribir(const char *nombre, const QString &texto) { Caja(nombre)->setText(texto); }
    QLineEdit *Caja(const char *nombre) { return dlg.findChild<QLineEdit *>(QString::fromLatin1(nombre)); }
    QCheckBox *Casilla(const char *nombre) { return dlg.findChild<QCheckBox *>(QString::fromLatin1(nombre)); }
    void Productos(bool t, bool n, bool c, bool p)
    {
        Casilla("chkTransferencias")->setChecked(t);
        Casilla("chkNominas")->setChecked(n);
        Casilla("chkCheques")->setChecked(c);
        Casilla("chkPagares")->setChecked(p);
    }
    void Rellenar(const QString &codigo, const QString &password, const QString &confirmar,
                  const QString &descripcion = QStringLiteral("Descripción"))
    {
        Escribir("txtUsuario", codigo);
        Escribir("txtPassword", password);
        Escribir("txtConfirmar", confirmar);
        Escribir("txtDescripcion", descripcion);
    }
    // Reads the permissions by code through CUsuariosDB instead of the controller.
    QString Permisos(const QString &codigo) { return CUsuariosDB().getPermisos(codigo); }

    // One dialog per test, filled through the helpers above and handed to UpdateUsuario or
    // CargarFormulario.
    frmMantUsuarios dlg;
};

TEST_F(DialogoUsuario, NewUserGetsTheHashOfTheTrimmedPasswordAndTheDialogsProducts)
{
    // Code, password and description are trimmed on save, and the confirmation is compared with
    // the trimmed password: "  Abc 1 " matches "Abc 1". The inner space stays part of the
    // password, as the failed logon with "Abc1" shows.
    Rellenar(QStringLiteral(" nuevo "), QStringLiteral("  Abc 1 "), QStringLiteral("Abc 1"), QStringLiteral(" Nuevo U "));
    ASSERT_TRUE(ctrl.UpdateUsuario(&dlg));
    // A valid save records no message with the dialog double.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    const long id = ctrl.getIdUsuario(QStringLiteral("nuevo"));
    ASSERT_NE(id, 0);
    EXPECT_EQ(Columna(id, "Nombre").toString(), QStringLiteral("Nuevo U"));
    EXPECT_EQ(Columna(id, "Permisos").toString(), QStringLiteral("0011110000111111")); // the dialog's initial ticks
    // Active is stored as -1, with the dialog's active box left as it starts.
    EXPECT_EQ(Columna(id, "Activo").toInt(), -1);
    EXPECT_TRUE(Password::blnVerificar(Columna(id, "Pasword").toString(), QStringLiteral("Abc 1")));
    EXPECT_TRUE(ctrl.blnLogonCtrl(QStringLiteral("nuevo"), QStringLiteral("Abc 1")));
    EXPECT_FALSE(ctrl.blnLogonCtrl(QStringLiteral("nuevo"), QStringLiteral("Abc1")));
}

TEST_F(DialogoUsuario, EmptyPasswordsStoreNoPassword)
{
    // An empty password with an empty confirmation leaves Pasword NULL, and logon with an empty
    // password then fails.
    Rellenar(QStringLiteral("sin"), QString(), QString());
    Productos(false, true, false, false);
    Casilla("chkActivo")->setChecked(false);
    ASSERT_TRUE(ctrl.UpdateUsuario(&dlg));
    const long id = ctrl.getIdUsuario(QStringLiteral("sin"));
    EXPECT_TRUE(Columna(id, "Pasword").isNull());
    EXPECT_EQ(Columna(id, "Permisos").toString(), QStringLiteral("0000001111000000"));
    EXPECT_EQ(Columna(id, "Activo").toInt(), 0);
    EXPECT_FALSE(ctrl.blnLogonCtrl(QStringLiteral("sin"), QString()));
}

struct CasoComprobacion {
    const char *nombre;
    QString password, confirmar;
    int texto; // 0: the '|' message
};
// Names each parameter case by nombre in the test output.
void PrintTo(const CasoComprobacion &c, std::ostream *os) { *os << c.nombre; }

class ComprobacionesPassword : public DialogoUsuario, public ::testing::WithParamInterface<CasoComprobacion> {};

TEST_P(ComprobacionesPassword, RefuseTheSaveWithTheirMessage)
{
    const auto &c = GetParam();
    Rellenar(QStringLiteral("nuevo"), c.password, c.confirmar);
    EXPECT_FALSE(ctrl.UpdateUsuario(&dlg));
    EXPECT_FALSE(ctrl.ExisteUsuario(QStringLiteral("nuevo")));
    const auto &m = Dobles::Dialogos().mostrados;
    ASSERT_EQ(m.size(), 1);
    // A texto of 0 stands for the literal message about the '|' character; any other number picks
    // a message through Globals::Texto.
    EXPECT_EQ(m[0].texto, c.texto ? Globals::Texto(c.texto) : QStringLiteral("Caracter '|' Inválido. Indique la password de nuevo"));
    EXPECT_EQ(m[0].titulo, QStringLiteral("Mantenimiento de Usuarios."));
    EXPECT_EQ(m[0].icono, Dlg::Icono::Informacion);
}

// Mismatch is checked before the '|' character ("a|b" against "a|c" gets the mismatch message),
// and case counts in the comparison.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComprobacionesPassword,
    ::testing::Values(CasoComprobacion{"Differ", QStringLiteral("abc"), QStringLiteral("abd"), 620},
                      CasoComprobacion{"DifferInCase", QStringLiteral("abc"), QStringLiteral("ABC"), 620},
                      CasoComprobacion{"BarInBoth", QStringLiteral("a|b"), QStringLiteral("a|b"), 0},
                      CasoComprobacion{"MismatchBeforeBar", QStringLiteral("a|b"), QStringLiteral("a|c"), 620}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(DialogoUsuario, LoadingAUserNeverShowsHisPasswordAndSavingEmptyBoxesKeepsIt)
{
    const long id = InsertarUsuario(QStringLiteral("ana"), QStringLiteral("0011110000100001"), false);
    FijarPassword(id, QStringLiteral("Secreta"));
    const QString hash = Columna(id, "Pasword").toString();
    // The product boxes are cleared first, so the ticks seen after loading come from the stored
    // permissions, not from the dialog's initial state.
    Productos(false, false, false, false);
    ctrl.CargarFormulario(&dlg, id);
    EXPECT_EQ(Caja("txtUsuario")->text(), QStringLiteral("ana"));
    EXPECT_EQ(Caja("txtPassword")->text(), QString());
    EXPECT_EQ(Caja("txtConfirmar")->text(), QString());
    EXPECT_EQ(Caja("txtDescripcion")->text(), QStringLiteral("ana"));
    EXPECT_FALSE(Casilla("chkActivo")->isChecked());
    EXPECT_TRUE(Casilla("chkActivo")->isEnabled());
    EXPECT_TRUE(dlg.findChild<QGroupBox *>(QStringLiteral("FraProductos"))->isEnabled());
    EXPECT_TRUE(Casilla("chkTransferencias")->isChecked());
    EXPECT_FALSE(Casilla("chkNominas")->isChecked());
    EXPECT_TRUE(Casilla("chkCheques")->isChecked());
    EXPECT_FALSE(Casilla("chkPagares")->isChecked());

    // With the dialog prepared for this id, a save with empty password boxes keeps the stored hash
    // and the loaded permissions.
    dlg.Preparar(id, false);
    Escribir("txtDescripcion", QStringLiteral("Ana María"));
    ASSERT_TRUE(ctrl.UpdateUsuario(&dlg));
    EXPECT_EQ(Columna(id, "Pasword").toString(), hash);
    EXPECT_EQ(Columna(id, "Nombre").toString(), QStringLiteral("Ana María"));
    EXPECT_EQ(Columna(id, "Permisos").toString(), QStringLiteral("0011110000100001"));
}

TEST_F(DialogoUsuario, NullPermissionsLeaveTheDesignTicks)
{
    // A NULL permission string leaves the boxes as designed: every product ticked except
    // chkNominas.
    gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Permisos, Activo) VALUES ('raro', NULL, -1)"));
    ctrl.CargarFormulario(&dlg, ctrl.getIdUsuario(QStringLiteral("raro")));
    EXPECT_TRUE(Casilla("chkTransferencias")->isChecked());
    EXPECT_FALSE(Casilla("chkNominas")->isChecked());
    EXPECT_TRUE(Casilla("chkCheques")->isChecked());
    EXPECT_TRUE(Casilla("chkPagares")->isChecked());
}

TEST_F(DialogoUsuario, ExistingUserProductsFollowTheWriterRules)
{
    const long id = InsertarUsuario(QStringLiteral("ana"), QStringLiteral("0011111111111111"));
    dlg.Preparar(id, false);
    Rellenar(QStringLiteral("ana"), QString(), QString());
    // Withdrawing Cheques changes only its grant.
    Productos(true, true, false, true);
    ASSERT_TRUE(ctrl.UpdateUsuario(&dlg));
    EXPECT_EQ(Permisos(QStringLiteral("ana")), QStringLiteral("0011111111011111"));
    // The user hides a kind meanwhile; granting again restores every kind.
    ASSERT_TRUE(ctrl.UpdatePermisosCtrl(QString::number(id), QStringLiteral("0011111111001111")));
    Productos(true, true, true, true);
    ASSERT_TRUE(ctrl.UpdateUsuario(&dlg));
    EXPECT_EQ(Permisos(QStringLiteral("ana")), QStringLiteral("0011111111111111"));
    // A product already granted keeps the user's kind choices.
    ASSERT_TRUE(ctrl.UpdatePermisosCtrl(QString::number(id), QStringLiteral("0010111111111111")));
    ASSERT_TRUE(ctrl.UpdateUsuario(&dlg));
    // No product box changed, so the save keeps the string as UpdatePermisosCtrl wrote it.
    EXPECT_EQ(Permisos(QStringLiteral("ana")), QStringLiteral("0010111111111111"));
}

TEST_F(DialogoUsuario, BuiltInAdministratorStaysActiveWithHisPermissions)
{
    const long id = IdAdmin();
    const QString permisos = Columna(id, "Permisos").toString();
    FijarPassword(id, QStringLiteral("Gestionarista"));
    // For the built-in administrator the active box and the product frame are disabled. A save
    // ignores an unticked active box and the product ticks, but still takes a new password.
    ctrl.CargarFormulario(&dlg, id);
    EXPECT_FALSE(Casilla("chkActivo")->isEnabled());
    EXPECT_FALSE(dlg.findChild<QGroupBox *>(QStringLiteral("FraProductos"))->isEnabled());
    EXPECT_EQ(Caja("txtPassword")->text(), QString()); // not even the initial password

    dlg.Preparar(id, false);
    Casilla("chkActivo")->setChecked(false);
    Productos(false, true, false, false);
    Escribir("txtPassword", QStringLiteral("Nueva"));
    Escribir("txtConfirmar", QStringLiteral("Nueva"));
    ASSERT_TRUE(ctrl.UpdateUsuario(&dlg));
    EXPECT_EQ(Columna(id, "Permisos").toString(), permisos);
    EXPECT_EQ(Columna(id, "Activo").toInt(), -1);
    EXPECT_TRUE(ctrl.blnLogonCtrl(Columna(id, "CodUsuario").toString(), QStringLiteral("Nueva")));
    // The old password no longer logs on.
    EXPECT_FALSE(ctrl.blnLogonCtrl(Columna(id, "CodUsuario").toString(), QStringLiteral("Gestionarista")));
}

} // namespace
