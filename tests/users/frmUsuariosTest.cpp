/*
 * Tests for the user administration window: listing users in its vaSpread grid, deleting them,
 * switching their active state, adding and changing them through the maintenance dialog, sorting,
 * finding, and closing. SetUp reads the administrator's id and code from the test database. Abrir
 * passes that id to FijarAdministrador before showing the window and locating the grid. Tests then
 * click buttons, cells and headers, and check the grid, the Usuarios table, the search position in
 * Globals::g, and the messages captured by Dobles. TearDown unloads both the dialog and the window
 * and flushes deferred deletes, so no instance survives into the next test.
 */
#include "users/frmUsuarios.h"

#include "core/Globals.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "platform/vaSpread.h"
#include "support/BaseDatosPrueba.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/TextosEnteros.h"
#include "users/CUsuariosCtrl.h"
#include "users/Password.h"
#include "users/frmMantUsuarios.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <functional>

namespace {

class AdministracionUsuarios : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Password::FijarCosteMinimo(true);
        // The administrator is the user whose Permisos start with "11"; the extra administrators
        // the tests insert start with "10", so they do not match this query.
        admin = long(gConexion().Escalar(QStringLiteral("SELECT IdUsuario FROM Usuarios WHERE Permisos LIKE '11%'")).toLongLong());
        codAdmin = gConexion().Escalar(QStringLiteral("SELECT CodUsuario FROM Usuarios WHERE IdUsuario = ?"), {qint64(admin)}).toString();
    }
    void TearDown() override
    {
        Ventanas::Descargar<frmMantUsuarios>();
        Ventanas::Descargar<frmUsuarios>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Password::FijarCosteMinimo(false);
        PruebaConBD::TearDown();
    }

    void Abrir()
    {
        ventana = Ventanas::Obtener<frmUsuarios>();
        // The id must be set before show so the window knows which row is the built-in
        // administrator when it loads.
        ventana->FijarAdministrador(admin);
        ventana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
        // Grid rows and columns count from 1; row 0 holds the header texts. Column 1 is the state
        // icon, 2 the code, 3 the description, and 4 to 7 are hidden.
        grid = ventana->findChild<vaSpread *>(QStringLiteral("sprUsuarios"));
        ASSERT_NE(grid, nullptr);
    }
    QPushButton *Boton(const char *nombre) { return ventana->findChild<QPushButton *>(QString::fromLatin1(nombre)); }
    QLineEdit *Buscar() { return ventana->findChild<QLineEdit *>(QStringLiteral("txtBuscar")); }
    void Pulsar(const char *nombre) { QTest::mouseClick(Boton(nombre), Qt::LeftButton); }

    // Returns the grid row whose column 2 equals the code exactly, or 0 when no row matches; tests
    // use 0 to mean the user is not listed.
    int Fila(const QString &codigo) const
    {
        for (int r = 1; r <= grid->MaxRows(); ++r)
            if (grid->GetText(2, r) == codigo)
                return r;
        return 0;
    }
    void Seleccionar(const QString &codigo) { ClicCelda(grid, 2, Fila(codigo)); }
    // Lists column 2 from top to bottom, so the result shows the grid's current order.
    QStringList Codigos() const
    {
        QStringList c;
        for (int r = 1; r <= grid->MaxRows(); ++r)
            c << grid->GetText(2, r);
        return c;
    }
    // Reads one column of a stored user straight from the table, bypassing the grid.
    static QVariant Columna(long id, const char *columna)
    {
        return gConexion().Escalar(QStringLiteral("SELECT %1 FROM Usuarios WHERE IdUsuario = ?").arg(QLatin1String(columna)),
                                   {qint64(id)});
    }

    // Runs `accion` on the user dialog that the button shows.
    void ConDialogo(const char *boton, std::function<void(frmMantUsuarios *)> accion)
    {
        EsperaVentana dialogo("frmMantUsuarios", [&](QWidget *d) { accion(static_cast<frmMantUsuarios *>(d)); });
        Pulsar(boton);
    }
    static QLineEdit *Caja(frmMantUsuarios *d, const char *nombre) { return d->findChild<QLineEdit *>(QString::fromLatin1(nombre)); }
    static const QList<Dobles::MensajeMostrado> &Mostrados() { return Dobles::Dialogos().mostrados; }

    long admin = 0;
    QString codAdmin;
    QPointer<frmUsuarios> ventana;
    vaSpread *grid = nullptr;
};

TEST_F(AdministracionUsuarios, LoadListsUsersByCodeWithLocalisedTexts)
{
    InsertarUsuario(QStringLiteral("zoe"));
    InsertarUsuario(QStringLiteral("Bea"));
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Gestión de Usuarios"));
    // Expected size traced: 5205 / 15 = 347 and 5235 / 15 = 349 pixels.
    EXPECT_EQ(ventana->size(), QSize(5205 / 15, 5235 / 15));
    EXPECT_EQ(Boton("CmdBuscar")->text(), QStringLiteral("&Buscar"));
    EXPECT_EQ(Boton("cmdCancelar")->text(), QStringLiteral("&Cerrar"));
    // The header of the sort column carries " - ASC"; loading sorts by code.
    EXPECT_EQ(grid->GetText(2, 0), QStringLiteral("Usuario - ASC"));
    EXPECT_EQ(grid->GetText(3, 0), QStringLiteral("Descripción de usuario"));
    for (int c = 4; c <= 7; ++c)
        EXPECT_TRUE(grid->ColHidden(c)) << c;
    // "admin", "Bea", "zoe" shows that the code order ignores case.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("admin"), QStringLiteral("Bea"), QStringLiteral("zoe")}));
    EXPECT_TRUE(Buscar()->isEnabled());
    EXPECT_TRUE(Boton("CmdBuscar")->isEnabled());
    // Loading resets the search to column 1, row 1.
    EXPECT_EQ(Globals::g.gintColumnaBusqueda, 1);
    EXPECT_EQ(Globals::g.gintFilaBusqueda, 1);
}

// The headers with their sort marks, and a code of ten letters, show whole.
TEST_F(AdministracionUsuarios, HeadersAndCodesShowWhole)
{
    InsertarUsuario(QStringLiteral("marialopez"));
    Abrir();
    const auto codigoEntero = [&] {
        // The model counts from 0 while the grid counts from 1, so grid row r and column 2 map to
        // model row r - 1 and column 1. The margin is the focus-frame margin plus 1, taken twice.
        const QRect celda = grid->visualRect(grid->model()->index(Fila(QStringLiteral("marialopez")) - 1, 1));
        const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        return celda.width() >= grid->fontMetrics().horizontalAdvance(QStringLiteral("marialopez")) + margen;
    };
    EXPECT_EQ(TextosCortados(ventana), QStringList());
    EXPECT_TRUE(codigoEntero());
    // The first click sorts ascending and the second descending; the code header then loses its
    // mark.
    ClicCabecera(grid, 3);
    ClicCabecera(grid, 3);
    ASSERT_EQ(grid->GetText(3, 0), QStringLiteral("Descripción de usuario - DESC"));
    EXPECT_EQ(grid->GetText(2, 0), QStringLiteral("Usuario"));
    EXPECT_EQ(TextosCortados(ventana), QStringList());
    EXPECT_TRUE(codigoEntero());
}

TEST_F(AdministracionUsuarios, EmptyTableDisablesTheFind)
{
    // With no users the grid has no rows, and the find box and button are disabled.
    gConexion().Execute(QStringLiteral("DELETE FROM Usuarios"));
    Abrir();
    EXPECT_EQ(grid->MaxRows(), 0);
    EXPECT_FALSE(Buscar()->isEnabled());
    EXPECT_FALSE(Boton("CmdBuscar")->isEnabled());
}

// ------------------------------------------------------------------ deleting

TEST_F(AdministracionUsuarios, BuiltInAdministratorIsNeverDeleted)
{
    // Another administrator does not make the built-in one deletable.
    InsertarUsuario(QStringLiteral("jefe"), QStringLiteral("1011111111111111"));
    // Only one message is shown, so no confirmation is asked before the refusal.
    Abrir();
    Seleccionar(codAdmin);
    Pulsar("cmdBaja");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("No se permite borrar el usuario Administrador del sistema."));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Gestión de Usuarios."));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Informacion);
    EXPECT_TRUE(CUsuariosCtrl().ExisteUsuario(codAdmin));
    EXPECT_NE(Fila(codAdmin), 0);
}

TEST_F(AdministracionUsuarios, OtherUserIsDeletedWithHisLinksAfterConfirmation)
{
    const long jefe = InsertarUsuario(QStringLiteral("jefe"), QStringLiteral("1011111111111111"));
    // Links jefe to an account so the test can check that deleting jefe also removes his links.
    gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes_Usuarios (IdUsuario, IdCuenta) VALUES (?, 3)"), false,
                        {qint64(jefe)});
    Abrir();

    Seleccionar(QStringLiteral("jefe"));
    // Queued answers are consumed in order by the questions asked; Cancelar here leaves jefe
    // stored.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Cancelar);
    Pulsar("cmdBaja");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("¿ Desea borrar este usuario? "));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Gestión de Usuarios."));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Mostrados()[0].botones, Dlg::Botones::AceptarCancelar);
    EXPECT_TRUE(CUsuariosCtrl().ExisteUsuario(QStringLiteral("jefe")));

    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Aceptar);
    Pulsar("cmdBaja");
    // The second press adds just its own confirmation, for two messages in total.
    EXPECT_EQ(Mostrados().size(), 2);
    EXPECT_FALSE(CUsuariosCtrl().ExisteUsuario(QStringLiteral("jefe")));
    // The count covers the whole table, which held only jefe's link.
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios")).toInt(), 0);
    EXPECT_EQ(Fila(QStringLiteral("jefe")), 0);
    // Only the administrator is left.
    EXPECT_EQ(grid->MaxRows(), 1);
}

// ------------------------------------------------------------------ switching the state

TEST_F(AdministracionUsuarios, DoubleClickOnTheIconSwitchesTheStateOfOrdinaryUsersOnly)
{
    const long ana = InsertarUsuario(QStringLiteral("ana"));
    InsertarUsuario(QStringLiteral("bea"));
    Abrir();
    const int fila = Fila(QStringLiteral("ana"));
    // Double-clicking column 1 flips Activo between -1 and 0, sets the icon to 1 when inactive and
    // 2 when active, writes the value to hidden column 7, and moves the active row to that row.
    DobleClicCelda(grid, 1, fila);
    EXPECT_EQ(Columna(ana, "Activo").toInt(), 0);
    EXPECT_EQ(grid->GetImagen(1, fila), 1);
    EXPECT_EQ(grid->GetText(7, fila), QStringLiteral("0"));
    EXPECT_EQ(grid->ActiveRow(), fila);
    DobleClicCelda(grid, 1, fila);
    EXPECT_EQ(Columna(ana, "Activo").toInt(), -1);
    EXPECT_EQ(grid->GetImagen(1, fila), 2);

    // Outside the icon column nothing happens.
    DobleClicCelda(grid, 2, fila);
    EXPECT_EQ(Columna(ana, "Activo").toInt(), -1);

    // The administrator's row does not change and no message is shown.
    DobleClicCelda(grid, 1, Fila(codAdmin));
    EXPECT_EQ(Columna(admin, "Activo").toInt(), -1);
    EXPECT_EQ(grid->GetImagen(1, Fila(codAdmin)), 2);
    EXPECT_TRUE(Mostrados().isEmpty());
}

// ------------------------------------------------------------------ adding and changing

TEST_F(AdministracionUsuarios, AltaAddsAUserThroughTheDialog)
{
    Abrir();
    ConDialogo("cmdAlta", [](frmMantUsuarios *d) {
        EXPECT_TRUE(d->mblnAlta());
        EXPECT_FALSE(d->mblnCargar());
        EXPECT_EQ(d->mlngUsuario(), 0);
        EXPECT_TRUE(Caja(d, "txtUsuario")->isEnabled());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Alta de Usuarios"));
        Caja(d, "txtUsuario")->setText(QStringLiteral("nuevo"));
        Caja(d, "txtPassword")->setText(QStringLiteral("Clave9"));
        Caja(d, "txtConfirmar")->setText(QStringLiteral("Clave9"));
        Caja(d, "txtDescripcion")->setText(QStringLiteral("Usuario Nuevo"));
        // Ticking Nominas is reflected in the permission string expected in column 6.
        d->findChild<QCheckBox *>(QStringLiteral("chkNominas"))->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    const int fila = Fila(QStringLiteral("nuevo"));
    ASSERT_NE(fila, 0);
    EXPECT_EQ(grid->GetText(3, fila), QStringLiteral("Usuario Nuevo"));
    EXPECT_EQ(grid->GetText(6, fila), QStringLiteral("0011111111111111"));
    EXPECT_EQ(grid->GetText(5, fila), QString());
    // Logging on with "NUEVO" works for the code "nuevo", so the logon lookup ignores case.
    EXPECT_TRUE(CUsuariosCtrl().blnLogonCtrl(QStringLiteral("NUEVO"), QStringLiteral("Clave9")));
}

TEST_F(AdministracionUsuarios, ModificarChangesTheSelectedUserAndKeepsHisPassword)
{
    const long ana = InsertarUsuario(QStringLiteral("ana"));
    // Stores the hash of "Secreta" directly in the table, as if the password had been set before.
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Pasword = ? WHERE IdUsuario = ?"), false,
                        {Password::strHash(QStringLiteral("Secreta")), qint64(ana)});
    InsertarUsuario(QStringLiteral("bea"));
    Abrir();
    Seleccionar(QStringLiteral("ana"));
    ConDialogo("cmdModificar", [ana](frmMantUsuarios *d) {
        EXPECT_EQ(d->mlngUsuario(), ana);
        EXPECT_FALSE(d->mblnAlta());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Modificar datos de Usuario"));
        EXPECT_FALSE(Caja(d, "txtUsuario")->isEnabled());
        EXPECT_EQ(Caja(d, "txtUsuario")->text(), QStringLiteral("ana"));
        // The dialog shows an empty password box; saving without typing one keeps the stored hash,
        // as the final logon with "Secreta" shows.
        EXPECT_EQ(Caja(d, "txtPassword")->text(), QString());
        Caja(d, "txtDescripcion")->setText(QStringLiteral("Ana Cambiada"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(grid->GetText(3, Fila(QStringLiteral("ana"))), QStringLiteral("Ana Cambiada"));
    EXPECT_TRUE(CUsuariosCtrl().blnLogonCtrl(QStringLiteral("ana"), QStringLiteral("Secreta")));
}

TEST_F(AdministracionUsuarios, AdministratorsDialogKeepsHimActiveWithHisPermissions)
{
    const QString permisos = Columna(admin, "Permisos").toString();
    Abrir();
    Seleccionar(codAdmin);
    ConDialogo("cmdModificar", [](frmMantUsuarios *d) {
        auto *activo = d->findChild<QCheckBox *>(QStringLiteral("chkActivo"));
        EXPECT_FALSE(activo->isEnabled());
        EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("FraProductos"))->isEnabled());
        // The box is unticked from code even though it is disabled; the saved Activo and Permisos
        // still stay as they were.
        activo->setChecked(false);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    EXPECT_EQ(Columna(admin, "Permisos").toString(), permisos);
    EXPECT_EQ(Columna(admin, "Activo").toInt(), -1);
}

// ------------------------------------------------------------------ sorting, finding, leaving

TEST_F(AdministracionUsuarios, HeaderClicksSortColumnsTwoAndThreeOnly)
{
    InsertarUsuario(QStringLiteral("b"));
    // Gives "b" and "c" descriptions that sort on either side of the administrator's
    // "Administrador".
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Nombre = 'Zeta' WHERE CodUsuario = 'b'"));
    InsertarUsuario(QStringLiteral("c"));
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Nombre = 'Alfa' WHERE CodUsuario = 'c'"));
    Abrir();
    const QStringList porCodigo = Codigos();

    // Clicking column 1 neither reorders the rows nor moves the sort mark.
    ClicCabecera(grid, 1);
    EXPECT_EQ(Codigos(), porCodigo);
    EXPECT_EQ(grid->GetText(2, 0), QStringLiteral("Usuario - ASC"));

    ClicCabecera(grid, 3);
    EXPECT_EQ(grid->GetText(3, 0), QStringLiteral("Descripción de usuario - ASC"));
    EXPECT_EQ(grid->GetText(3, 1), QStringLiteral("Administrador"));
    EXPECT_EQ(grid->GetText(2, 0), QStringLiteral("Usuario"));
    ClicCabecera(grid, 3);
    EXPECT_EQ(grid->GetText(3, 0), QStringLiteral("Descripción de usuario - DESC"));
    EXPECT_EQ(grid->GetText(3, 1), QStringLiteral("Zeta"));
    // Sorting moves the search start to row 1 of the sorted column.
    EXPECT_EQ(Globals::g.gintFilaBusqueda, 1);
    EXPECT_EQ(Globals::g.gintColumnaBusqueda, 3);
}

TEST_F(AdministracionUsuarios, FindWithOnlyBlanksAsksForAText)
{
    InsertarUsuario(QStringLiteral("ana"));
    Abrir();
    // A search position is preset so the test can check that a blank find leaves it unchanged.
    Globals::g.gintColumnaBusqueda = 3;
    Globals::g.gintFilaBusqueda = 2;
    Buscar()->setText(QStringLiteral("   "));
    Pulsar("CmdBuscar");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("Indique texto a buscar."));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Gestión de Usuarios"));
    EXPECT_EQ(Globals::g.gintColumnaBusqueda, 3);
    EXPECT_EQ(Globals::g.gintFilaBusqueda, 2);
}

TEST_F(AdministracionUsuarios, FindAndF3MoveToTheMatchingRows)
{
    InsertarUsuario(QStringLiteral("ana"));
    InsertarUsuario(QStringLiteral("mariana"));
    InsertarUsuario(QStringLiteral("pepe"));
    Abrir();
    Buscar()->setText(QStringLiteral("ANA"));
    Pulsar("CmdBuscar");
    // "ANA" matches "ana" despite the case, and "admin" above it does not match.
    EXPECT_EQ(grid->ActiveRow(), Fila(QStringLiteral("ana")));
    // The next search starts on the row after the match.
    EXPECT_EQ(Globals::g.gintFilaBusqueda, grid->ActiveRow() + 1);
    // F3 goes on with the trimmed text.
    Buscar()->setText(QStringLiteral(" ana "));
    QTest::keyClick(Buscar(), Qt::Key_F3);
    // From the row after "ana", the trimmed text "ana" next matches "mariana".
    EXPECT_EQ(grid->ActiveRow(), Fila(QStringLiteral("mariana")));
    EXPECT_TRUE(Mostrados().isEmpty());
}

TEST_F(AdministracionUsuarios, CerrarAsksTheLogonToRefillItsListEscapeDoesNot)
{
    for (const bool escape : {true, false}) {
        Abrir();
        int recargas = 0;
        // Counts the requests the window sends for the logon to refill its user list.
        QObject::connect(ventana, &frmUsuarios::RecargarUsuarios, [&] { ++recargas; });
        if (escape)
            QTest::keyClick(Buscar(), Qt::Key_Escape);
        else
            Pulsar("cmdCancelar");
        EXPECT_FALSE(ventana->isVisible());
        // Only Cerrar sends the request; Escape closes the window silently.
        EXPECT_EQ(recargas, escape ? 0 : 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the flush the window must be destroyed, so the next pass's Obtener builds a new
        // one.
        EXPECT_TRUE(ventana.isNull()) << "the window's instance was not released";
    }
}

} // namespace
