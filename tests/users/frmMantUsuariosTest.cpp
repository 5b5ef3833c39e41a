/*
 * Tests for the user maintenance dialog, run against a test database through the dialog's own
 * widgets. SetUp takes the dialog's single instance from Ventanas. Each test opens it with
 * Preparar for a new or a stored user, fills its boxes, then clicks or presses keys. It then
 * checks the messages captured by the Dobles double, whether the dialog is still visible, and what
 * CUsuariosCtrl reads back from the Usuarios table. TearDown unloads the instance and flushes
 * deferred deletes before undoing the password setting, so no dialog outlives its test.
 */
#include "users/frmMantUsuarios.h"

#include "core/Textos.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/TextosEnteros.h"
#include "users/CUsuariosCtrl.h"
#include "users/Password.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class DialogoMantenimiento : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        // Turned on before the dialog exists and turned off again in TearDown, so the setting does
        // not reach later tests.
        Password::FijarCosteMinimo(true);
        // dlg is a QPointer, so it turns null once the dialog is deleted; the closing tests rely
        // on that.
        dlg = Ventanas::Obtener<frmMantUsuarios>();
    }
    void TearDown() override
    {
        Ventanas::Descargar<frmMantUsuarios>();
        // The dialog's deletion is deferred, so flushing DeferredDelete destroys it here rather
        // than leaving it for the next test's Obtener.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Password::FijarCosteMinimo(false);
        PruebaConBD::TearDown();
    }

    // Shows the dialog as the administration window prepares it.
    void Abrir(bool alta, long id = 0)
    {
        // Preparar takes the id first and the alta flag second, the reverse of this helper's
        // order.
        dlg->Preparar(id, alta);
        dlg->show();
        // Waiting until the window is exposed makes sure later mouse and key events reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    }
    // Lookups go by object name, so these strings must match the widget names the dialog gives its
    // children.
    QLineEdit *Caja(const char *nombre) { return dlg->findChild<QLineEdit *>(QString::fromLatin1(nombre)); }
    QCheckBox *Casilla(const char *nombre) { return dlg->findChild<QCheckBox *>(QString::fromLatin1(nombre)); }
    // setText sends no key events, so any per-key filtering in the dialog is skipped; tests that
    // need the filter use QTest::keyClicks instead.
    void Escribir(const char *nombre, const QString &texto) { Caja(nombre)->setText(texto); }
    void Aceptar() { QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton); }
    // The double records each message the dialog shows, in order, with its text, title, icon and
    // buttons, instead of opening a real box.
    static const QList<Dobles::MensajeMostrado> &Mostrados() { return Dobles::Dialogos().mostrados; }

    QPointer<frmMantUsuarios> dlg;
};

TEST_F(DialogoMantenimiento, NewUserDialogStartsAsDesigned)
{
    Abrir(true);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Alta de Usuarios"));
    // Expected size traced: 6915 / 15 = 461 and 3165 / 15 = 211 pixels.
    EXPECT_EQ(dlg->size(), QSize(6915 / 15, 3165 / 15));
    EXPECT_EQ(dlg->findChild<QWidget *>(QStringLiteral("lblusuario"))->property("text").toString(),
              QStringLiteral("Usuario:"));
    EXPECT_EQ(Caja("txtPassword")->echoMode(), QLineEdit::Password);
    // Both password boxes show an asterisk per character.
    Escribir("txtPassword", QStringLiteral("abc"));
    Escribir("txtConfirmar", QStringLiteral("abcd"));
    EXPECT_EQ(Caja("txtPassword")->displayText(), QStringLiteral("***"));
    EXPECT_EQ(Caja("txtConfirmar")->displayText(), QStringLiteral("****"));
    // An empty list means the helper reported no text in the dialog.
    EXPECT_EQ(TextosCortados(dlg), QStringList());
    EXPECT_TRUE(Casilla("chkActivo")->isChecked());
    EXPECT_TRUE(Casilla("chkTransferencias")->isChecked());
    EXPECT_FALSE(Casilla("chkNominas")->isChecked());
    EXPECT_TRUE(Casilla("chkCheques")->isChecked());
    EXPECT_TRUE(Casilla("chkPagares")->isChecked());
    // Neither button may be default, so Enter is left to the dialog's own handling, which
    // EnterInEveryBoxRunsAceptar checks.
    for (const char *b : {"cmdAceptar", "cmdCancelar"}) {
        auto *boton = dlg->findChild<QPushButton *>(QString::fromLatin1(b));
        EXPECT_FALSE(boton->isDefault() || boton->autoDefault()) << b;
    }
}

// codigo and descripcion are typed in, mensaje is the single expected message, and foco names the
// box that must then hold focus.
struct CasoCampos {
    const char *nombre;
    QString codigo, descripcion;
    QString mensaje;
    const char *foco;
};
// Makes gtest print only the case name instead of the raw bytes of the struct.
void PrintTo(const CasoCampos &c, std::ostream *os) { *os << c.nombre; }

class CamposObligatorios : public DialogoMantenimiento, public ::testing::WithParamInterface<CasoCampos> {};

TEST_P(CamposObligatorios, BlankFieldIsReportedAndFocused)
{
    const auto &c = GetParam();
    Abrir(true);
    Escribir("txtUsuario", c.codigo);
    Escribir("txtDescripcion", c.descripcion);
    Aceptar();
    // Exactly one message shows that validation stops at the first failing field.
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, c.mensaje);
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Mantenimiento de Usuarios."));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Informacion);
    EXPECT_EQ(dlg->focusWidget(), Caja(c.foco));
    EXPECT_TRUE(dlg->isVisible());
    // A result of 0 means no user "ana" was stored.
    EXPECT_EQ(CUsuariosCtrl().getIdUsuario(QStringLiteral("ana")), 0);
}

// The cases follow the order of the checks: with both code and description blank, only the code is
// reported, and the password is checked last.
INSTANTIATE_TEST_SUITE_P(
    Casos, CamposObligatorios,
    ::testing::Values(CasoCampos{"BlankCodeFirst", QStringLiteral("  "), QStringLiteral(" "),
                                 QStringLiteral("Debe Introducir el Usuario"), "txtUsuario"},
                      CasoCampos{"BlankDescription", QStringLiteral("ana"), QStringLiteral("   "),
                                 QStringLiteral("Debe Introducir la Descripción del Usuario"), "txtDescripcion"},
                      // A new user without a password could never log on.
                      CasoCampos{"NewUserWithoutPassword", QStringLiteral("ana"), QStringLiteral("Ana"),
                                 QStringLiteral("Debe Introducir la Password del Usuario"), "txtPassword"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// "ANA " differs from the stored "Ana" only in case and a trailing blank, and it is still refused.
// Note that this message carries a different title from the field checks.
TEST_F(DialogoMantenimiento, AddingACodeThatExistsInAnotherCaseIsRefused)
{
    InsertarUsuario(QStringLiteral("Ana"));
    Abrir(true);
    Escribir("txtUsuario", QStringLiteral("ANA "));
    Escribir("txtDescripcion", QStringLiteral("Otra"));
    Aceptar();
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("Ya existe un Usuario con el mismo Nombre."));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Gestión de Usuarios."));
    EXPECT_TRUE(dlg->isVisible());
    // The existing user keeps its original name.
    EXPECT_EQ(CUsuariosCtrl().strGetNombre(CUsuariosCtrl().getIdUsuario(QStringLiteral("Ana"))), QStringLiteral("Ana"));
}

// In change mode the code box is disabled and no password is typed, yet the save goes through with
// no message.
TEST_F(DialogoMantenimiento, ChangingAStoredUserSavesWithoutTheExistsMessageAndCloses)
{
    const long id = InsertarUsuario(QStringLiteral("ana"));
    Abrir(false, id);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Modificar datos de Usuario"));
    EXPECT_EQ(Caja("txtUsuario")->text(), QStringLiteral("ana"));
    EXPECT_FALSE(Caja("txtUsuario")->isEnabled());
    Escribir("txtDescripcion", QStringLiteral("Ana Nueva"));
    Aceptar();
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(CUsuariosCtrl().strGetNombre(id), QStringLiteral("Ana Nueva"));
    EXPECT_FALSE(dlg->isVisible());
    // Closing released the single instance: the next one starts afresh.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    auto *otro = Ventanas::Obtener<frmMantUsuarios>();
    EXPECT_FALSE(otro->mblnAlta() || otro->mblnCargar() || otro->mlngUsuario() != 0);
}

// Typing "o'k" into each box leaves "ok", so the apostrophe is dropped on key input. Enter in the
// confirm box then saves user "ok" with password "ok".
TEST_F(DialogoMantenimiento, ApostropheIsNeverTypedAndEnterAccepts)
{
    Abrir(true);
    for (const char *caja : {"txtUsuario", "txtPassword", "txtConfirmar", "txtDescripcion"}) {
        QTest::keyClicks(Caja(caja), QStringLiteral("o'k"));
        EXPECT_EQ(Caja(caja)->text(), QStringLiteral("ok")) << caja;
    }
    QTest::keyClick(Caja("txtConfirmar"), Qt::Key_Return);
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(CUsuariosCtrl().blnLogonCtrl(QStringLiteral("ok"), QStringLiteral("ok")));
}

TEST_F(DialogoMantenimiento, EnterInEveryBoxRunsAceptar)
{
    Abrir(true);
    for (const char *caja : {"txtUsuario", "txtPassword", "txtConfirmar", "txtDescripcion"}) {
        // Clears the captured messages so that each box's Enter is counted on its own.
        Dobles::Reiniciar();
        QTest::keyClick(Caja(caja), Qt::Key_Enter);
        ASSERT_EQ(Mostrados().size(), 1) << caja;
        // With every box empty, the first check (the code) is the one reported.
        EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("Debe Introducir el Usuario"));
    }
}

TEST_F(DialogoMantenimiento, TwentyCharacterPasswordIsTheLongest)
{
    Abrir(true);
    const QString veinte = QStringLiteral("Abcdefghij0123456789");
    Escribir("txtUsuario", QStringLiteral("largo"));
    Escribir("txtDescripcion", QStringLiteral("Largo"));
    // Twenty-one keys are typed, and the box keeps only the first twenty.
    QTest::keyClicks(Caja("txtPassword"), veinte + QStringLiteral("X"));
    QTest::keyClicks(Caja("txtConfirmar"), veinte);
    EXPECT_EQ(Caja("txtPassword")->text(), veinte);
    Aceptar();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(CUsuariosCtrl().blnLogonCtrl(QStringLiteral("largo"), veinte));
}

// The password and its confirmation differ; the dialog stays open and nothing typed is cleared.
TEST_F(DialogoMantenimiento, MismatchKeepsTheDialogWithWhatWasTyped)
{
    Abrir(true);
    Escribir("txtUsuario", QStringLiteral("ana"));
    Escribir("txtPassword", QStringLiteral("uno"));
    Escribir("txtConfirmar", QStringLiteral("dos"));
    Escribir("txtDescripcion", QStringLiteral("Ana"));
    Aceptar();
    ASSERT_EQ(Mostrados().size(), 1);
    // The expected text comes from the resource strings, not from a literal.
    EXPECT_EQ(Mostrados()[0].texto, LoadResString(10620));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Caja("txtUsuario")->text(), QStringLiteral("ana"));
    EXPECT_EQ(Caja("txtPassword")->text(), QStringLiteral("uno"));
    EXPECT_EQ(Caja("txtConfirmar")->text(), QStringLiteral("dos"));
    EXPECT_EQ(Caja("txtDescripcion")->text(), QStringLiteral("Ana"));
}

TEST_F(DialogoMantenimiento, FailedSaveShowsTheUpdateError)
{
    // The trigger makes every insert into Usuarios fail with the text "disco lleno".
    gConexion().Execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE INSERT ON Usuarios BEGIN"
                                       " SELECT RAISE(ABORT, 'disco lleno'); END"));
    Abrir(true);
    Escribir("txtUsuario", QStringLiteral("ana"));
    Escribir("txtPassword", QStringLiteral("clave"));
    Escribir("txtConfirmar", QStringLiteral("clave"));
    Escribir("txtDescripcion", QStringLiteral("Ana"));
    Aceptar();
    ASSERT_EQ(Mostrados().size(), 1);
    // The message is "Error en Actualización:", a line break, then the database's error text.
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("Error en Actualización:\ndisco lleno"));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Mantenimiento de Usuarios."));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Critico);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(DialogoMantenimiento, FailedLoadIsShownAndTheDialogStillOpens)
{
    // Renaming the table makes loading user 1 fail.
    gConexion().Execute(QStringLiteral("ALTER TABLE Usuarios RENAME TO Otros"));
    Abrir(false, 1);
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Exclamacion);
    // The title names the routine that failed to load.
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("CUsuarioDB.GetUsuario"));
    // A load error is reported, but the dialog still opens in change mode.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Modificar datos de Usuario"));
}

TEST_F(DialogoMantenimiento, EscapeAndCancelarCloseWithoutSaving)
{
    for (const bool escape : {true, false}) {
        // Each pass needs a fresh instance, because the previous pass closed and deleted its own.
        dlg = Ventanas::Obtener<frmMantUsuarios>();
        Abrir(true);
        Escribir("txtUsuario", QStringLiteral("ana"));
        Escribir("txtDescripcion", QStringLiteral("Ana"));
        if (escape)
            QTest::keyClick(Caja("txtDescripcion"), Qt::Key_Escape);
        else
            QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible());
        // Neither closing path stores the typed user.
        EXPECT_FALSE(CUsuariosCtrl().ExisteUsuario(QStringLiteral("ana")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
