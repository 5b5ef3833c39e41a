// The ordering-party window against a fresh database: its start, the locks of an
// imported party, the key rules of the fields, the IBAN display, Aceptar, closing,
// deleting and the user's links.
#include "reference/frmMantenimientoOrdenantes.h"
#include "ComunOrdenantes.h"

#include "core/Globals.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "platform/vaSpread.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/COrdenantesDB.h"
#include "reference/FrmBusquedas.h"
#include "support/BaseDatosPrueba.h"
#include "support/Capturas.h"
#include "support/Dobles.h"
#include "support/Acciones.h"
#include "support/TextosEnteros.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// As strings kCifA < kCifB < kCifC, the order the tests expect when lists come out sorted by key.
const QString kCifA = QStringLiteral("A28015865");
const QString kCifB = QStringLiteral("B12345674");
const QString kCifC = QStringLiteral("B76543214");
// Accounts whose control digits are right (IBAN heads ES70, ES91, ES40).
const QString kCuenta1 = QStringLiteral("00491500010512345678");
// The accounts begin 0049, 2100 and 0182, so txtEntidad alone tells which account is loaded.
const QString kCuenta2 = QStringLiteral("21000418450200051332");
const QString kCuenta3 = QStringLiteral("01822370460011223344");

// Builds on PruebaOrdenantes, whose users yo and otro own the account links; SetUp gives the
// current user a name so the user label can be checked.
class VentanaOrdenantes : public PruebaOrdenantes {
protected:
    void SetUp() override
    {
        PruebaOrdenantes::SetUp();
        gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Nombre = ? WHERE IdUsuario = ?"), false,
                            {QStringLiteral("Ana Pérez"), qint64(yo)});
    }
    // Both windows are unloaded and deferred deletes flushed before the database fixture goes, so
    // no widget outlives the test.
    void TearDown() override
    {
        Ventanas::Descargar<FrmBusquedas>();
        Ventanas::Descargar<frmMantenimientoOrdenantes>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaConBD::TearDown();
    }

    // Writes a party straight through COrdenantesDB with fixed address data; importada stores
    // intImportada "1", which the window shows as an imported, locked party.
    static void Ordenante(const QString &id, const QString &nombre, bool importada = false)
    {
        Coleccion r{{"strIdOrdenante", id},
                    {"strTipoPersona", "C"},
                    {"strNombre", nombre},
                    {"strPlaza", "Calle Mayor"},
                    {"strNumero", "12"},
                    {"strNombreRepresentante", "Luis Gil"},
                    {"strDomicilioRepresentante", "Plaza Nueva 3"},
                    {"strLocalidad", "Soria"},
                    {"intImportada", importada ? "1" : "0"},
                    {"strSufijo", "001"}};
        COrdenantesDB().UpdateOrdenante(r);
    }
    // The account, linked to that user; returns its IdCuenta.
    static QString Cuenta(const QString &id, const QString &cuenta, long usuario, const QString &alias = {})
    {
        // The user goes in as a string; the new IdCuenta is then read back by account number and
        // party.
        COrdenantesDB().blninsertarCuenta({{"strCuenta", cuenta},
                                           {"strIdOrdenante", id},
                                           {"strAliasCuenta", alias},
                                           {"strDescCuenta", QString()}},
                                          QString::number(usuario));
        return COrdenantesCtrl().GetIdCuentaOrdenante(cuenta, id);
    }

    // The valid-accounts list is set before the window is shown; an empty list, the default, sets
    // no account-type filter.
    void Abrir(const QString &lista = {})
    {
        w = Ventanas::Obtener<frmMantenimientoOrdenantes>();
        w->FijarCuentasValidas(lista);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    template <class T>
    T *Hijo(const char *nombre) const
    {
        return ::Hijo<T>(w, nombre);
    }
    QLineEdit *Caja(const char *n) const { return Hijo<QLineEdit>(n); }
    QPushButton *Boton(const char *n) const { return Hijo<QPushButton>(n); }
    vaSpread *Rejilla(const char *n) const { return Hijo<vaSpread>(n); }
    QString Texto(const char *n) const { return Caja(n)->text(); }
    void Pulsar(const char *n) const { QTest::mouseClick(Boton(n), Qt::LeftButton); }
    // Typed key by key; letters beyond ASCII as the keyboard sends them.
    void Teclear(const char *n, const QString &texto) const
    {
        for (const QChar c : texto) {
            // ASCII goes through keyClick; any other character goes as the key of its upper case
            // with the character itself as text, so "ñ" is sent as key Ñ with text "ñ".
            if (c.unicode() < 128)
                QTest::keyClick(Caja(n), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, Caja(n), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
    // Visibility is judged relative to the window, not the screen.
    bool Visible(const char *n) const { return Hijo<QWidget>(n)->isVisibleTo(w); }
    // The change flags live as dynamic properties on the window.
    bool Flag(const char *n) const { return w->property(n).toBool(); }
    // The window writes "Alta" into a button's Tag while that button's new mode is on.
    QString Tag(const char *n) const { return Hijo<QWidget>(n)->property("Tag").toString(); }

    // A user's click on a grid cell or header.
    void Clic(const char *grid, int col, int row) const { ClicCelda(Rejilla(grid), col, row); }
    void Cabecera(const char *grid, int col) const { ClicCabecera(Rejilla(grid), col); }
    // Rows run from 1 to MaxRows; row 0 is the header, read at the sort-mark test.
    QStringList Columna(const char *grid, int col) const
    {
        QStringList l;
        for (int r = 1; r <= Rejilla(grid)->MaxRows(); ++r)
            l << Rejilla(grid)->GetText(col, r);
        return l;
    }
    // Types the four parts of an account into the account panel.
    void TeclearCuenta(const QString &c) const
    {
        // The boxes are cleared first because typing appends; a 20-digit account goes in as 4, 4,
        // 2 and 10 digits.
        for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta"})
            Caja(n)->clear();
        Teclear("txtEntidad", c.left(4));
        Teclear("txtOficina", c.mid(4, 4));
        Teclear("txtDC", c.mid(8, 2));
        Teclear("txtCuenta", c.mid(10));
    }
    // Messages recorded by the dialog doubles, in order; Dobles::Reiniciar empties them so later
    // checks see only later messages.
    const QList<Dobles::MensajeMostrado> &Mostrados() const { return Dobles::Dialogos().mostrados; }
    QStringList TextosMostrados() const
    {
        QStringList l;
        for (const auto &m : Mostrados())
            l << m.texto;
        return l;
    }

    // Set by Abrir or by the window's own appearance; null until then.
    frmMantenimientoOrdenantes *w = nullptr;
};


// ---------------------------------------------------------------- start and locks

TEST_F(VentanaOrdenantes, UserWithoutLinkedAccountsStartsInNewPartyMode)
{
    Ordenante(kCifA, QStringLiteral("AJENA SA"));
    // The only account is linked to the other user, so under the default filter this user sees no
    // party and the window starts in new-party mode.
    Cuenta(kCifA, kCuenta1, otro);
    Abrir();

    EXPECT_EQ(Hijo<QLabel>("lblUsuario")->text(), QStringLiteral("Ana Pérez"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mantenimiento de Empresas"));
    EXPECT_EQ(Rejilla("sprOrdenantes")->MaxRows(), 0);
    EXPECT_EQ(Tag("cmdAltaOrdenante"), QStringLiteral("Alta"));
    EXPECT_TRUE(Visible("FraContrato"));
    // A new party's suffix starts as "000".
    EXPECT_EQ(Texto("TxtSufijo"), QStringLiteral("000"));
    EXPECT_FALSE(Caja("txtIdOrdenante")->isReadOnly());
    EXPECT_NE(w->focusWidget(), Caja("txtIdOrdenante")); // the load does not move the focus
    EXPECT_TRUE(Boton("cmdAltaOrdenante")->isEnabled());
    // Every button that needs a selected party or a pending change starts disabled.
    for (const char *b : {"cmdAceptar", "cmdBajaOrdenante", "cmdAltaCuentas", "cmdBajaCuentas", "cmdAsociar",
                          "cmdDesasociar", "cmdAsocTodos", "cmdDesasocTodos"})
        EXPECT_FALSE(Boton(b)->isEnabled()) << b;

    // One typed letter enables Aceptar and marks only the party flag.
    Teclear("txtNombre", QStringLiteral("N"));
    EXPECT_TRUE(Boton("cmdAceptar")->isEnabled());
    EXPECT_TRUE(Flag("mblnHayCambioOrdenante"));
    EXPECT_FALSE(Flag("mblnHayCambioCuenta"));

    // "Todos" lists every party; the first one is shown.
    QTest::mouseClick(Hijo<QRadioButton>("OptOrdTodos"), Qt::LeftButton);
    ASSERT_EQ(Rejilla("sprOrdenantes")->MaxRows(), 1);
    EXPECT_EQ(Texto("txtIdOrdenante"), kCifA);
    EXPECT_EQ(Rejilla("sprCuenta")->MaxRows(), 0); // its account is not mine
    EXPECT_FALSE(Visible("FraContrato"));
    EXPECT_TRUE(Boton("cmdAltaCuentas")->isEnabled());
    // Linking stays off while no account row is shown.
    EXPECT_FALSE(Boton("cmdAsociar")->isEnabled());
}

TEST_F(VentanaOrdenantes, ImportedPartyLocksItsKeyNameAndAccountNumber)
{
    // kCifA sorts first, so the imported party is the one loaded on opening.
    Ordenante(kCifA, QStringLiteral("IMPORTADA SA"), true);
    Cuenta(kCifA, kCuenta1, yo);
    Ordenante(kCifB, QStringLiteral("PROPIA SL"));
    Cuenta(kCifB, kCuenta2, yo);
    Abrir();

    // The key, the name and the four account parts lock for an imported party; every other box
    // stays editable.
    const char *const bloqueables[] = {"txtIdOrdenante", "txtNombre", "txtEntidad", "txtOficina", "txtDC", "txtCuenta"};
    const char *const libres[] = {"TxtSufijo", "txtPlaza", "txtNumero", "txtLocalidad", "txtRepresentante",
                                  "txtDomicilio", "txtalias", "txtDescCta"};
    ASSERT_EQ(Texto("txtIdOrdenante"), kCifA);
    EXPECT_TRUE(Hijo<QCheckBox>("ChkImportado")->isChecked());
    EXPECT_FALSE(Hijo<QFrame>("fraImportado")->isEnabled());
    for (const char *n : bloqueables)
        EXPECT_TRUE(Caja(n)->isReadOnly()) << n;
    for (const char *n : libres)
        EXPECT_FALSE(Caja(n)->isReadOnly()) << n;
    Teclear("txtNombre", QStringLiteral("X"));
    // Typing into a locked box leaves its text unchanged.
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("IMPORTADA SA"));
    // Delete marks a change even in a locked field.
    EXPECT_FALSE(Flag("mblnHayCambioCuenta"));
    // The flag was still false just before, so Delete alone is what sets it.
    QTest::keyClick(Caja("txtCuenta"), Qt::Key_Delete);
    EXPECT_TRUE(Flag("mblnHayCambioCuenta"));

    // A party of our own: only its stored key stays locked.
    Clic("sprOrdenantes", 2, 2);
    // Row 2 is kCifB, the party entered by hand.
    ASSERT_EQ(Texto("txtIdOrdenante"), kCifB);
    EXPECT_FALSE(Hijo<QCheckBox>("ChkImportado")->isChecked());
    // A stored key stays read-only; only new-party mode opens it.
    EXPECT_TRUE(Caja("txtIdOrdenante")->isReadOnly());
    for (const char *n : bloqueables) {
        if (QByteArray(n) != "txtIdOrdenante") {
            EXPECT_FALSE(Caja(n)->isReadOnly()) << n;
        }
    }
    // Loading an account row must not unlock the key.
    Clic("sprCuenta", 1, 1);
    EXPECT_TRUE(Caja("txtIdOrdenante")->isReadOnly());
}

// ---------------------------------------------------------------- keys and display

struct CasoTecla {
    const char *nombre;
    const char *campo;
    const char *tecleado;
    const char *esperado;
    bool marcaOrdenante, marcaCuenta;
};

class TeclasCampos : public VentanaOrdenantes, public ::testing::WithParamInterface<CasoTecla> {};

// Each case starts in new-party mode with the box cleared; the flags show which group the field
// belongs to, party or account, and that rejected keys mark nothing.
TEST_P(TeclasCampos, FilterThenMarkTheFieldsGroup)
{
    const CasoTecla &c = GetParam();
    Abrir(); // no party: new-party mode, every field open
    Caja(c.campo)->clear();
    Teclear(c.campo, QString::fromUtf8(c.tecleado));
    EXPECT_EQ(Texto(c.campo), QString::fromUtf8(c.esperado));
    EXPECT_EQ(Flag("mblnHayCambioOrdenante"), c.marcaOrdenante);
    EXPECT_EQ(Flag("mblnHayCambioCuenta"), c.marcaCuenta);
}

// The case's nombre becomes the test name, so each must be unique and a valid identifier. Worked
// key case: "b-1'2*x" gives "B12X", raised to upper case with '-', an apostrophe and '*' dropped,
// while "ñé" stays as typed; keys that are all rejected leave the box empty and no flag set.
INSTANTIATE_TEST_SUITE_P(
    VentanaOrdenantes, TeclasCampos,
    ::testing::Values(CasoTecla{"ClaveEnMayusculasSinGuionApostrofeNiAsterisco", "txtIdOrdenante", "b-1'2*x",
                                "B12X", true, false},
                      CasoTecla{"ClaveConOtrasLetrasComoSeTeclean", "txtIdOrdenante", "ñé", "ñé", true, false},
                      CasoTecla{"ClaveSoloConTeclasRechazadasNoMarca", "txtIdOrdenante", "-*'", "", false, false},
                      CasoTecla{"SufijoSoloDigitos", "TxtSufijo", "1a2", "12", true, false},
                      CasoTecla{"NumeroSoloDigitos", "txtNumero", "x7", "7", true, false},
                      CasoTecla{"NombreLibre", "txtNombre", "Ñu-*'", "Ñu-*'", true, false},
                      CasoTecla{"EntidadSoloDigitos", "txtEntidad", "0a99", "099", false, true},
                      CasoTecla{"CuentaSoloDigitos", "txtCuenta", "12.3", "123", false, true},
                      CasoTecla{"LetraEnEntidadNoMarca", "txtEntidad", "z", "", false, false},
                      CasoTecla{"AliasLibre", "txtalias", "Caja 1", "Caja 1", false, true}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(VentanaOrdenantes, IbanShowsOnlyOnceEveryPartHasItsFullLength)
{
    Abrir();
    const auto lbl = [&](const char *n) { return Hijo<QLabel>(n)->text(); };
    // The account part gets 9 of its 10 digits, so no IBAN head is shown yet.
    Teclear("txtEntidad", QStringLiteral("0049"));
    Teclear("txtOficina", QStringLiteral("1500"));
    Teclear("txtDC", kCuenta1.mid(8, 2));
    Teclear("txtCuenta", QStringLiteral("051234567"));
    EXPECT_EQ(lbl("lblIBAN"), QString());
    // The grouped labels already show what is typed: entity, office, then the control digits "01"
    // joined to the account's first two, "0105", then blocks of four, with the 3 digits left at
    // the end.
    EXPECT_EQ(lbl("lblDatosIBAN1"), QStringLiteral("0049"));
    EXPECT_EQ(lbl("lblDatosIBAN2"), QStringLiteral("1500"));
    EXPECT_EQ(lbl("lblDatosIBAN3"), QStringLiteral("0105"));
    EXPECT_EQ(lbl("lblDatosIBAN4"), QStringLiteral("1234"));
    EXPECT_EQ(lbl("lblDatosIBAN5"), QStringLiteral("567"));

    // The tenth digit completes every part and the IBAN head appears.
    Teclear("txtCuenta", QStringLiteral("8"));
    EXPECT_EQ(lbl("lblIBAN"), QStringLiteral("ES70"));

    // Removing one control digit makes that part short again and clears the head.
    QTest::keyClick(Caja("txtDC"), Qt::Key_Backspace);
    EXPECT_EQ(lbl("lblIBAN"), QString());
}

TEST_F(VentanaOrdenantes, OfficePickerOnlyForTheBanksOwnEntityAndPickedValuesMarkNothing)
{
    Abrir();
    // The office picker shows only while txtEntidad reads 0999; deleting a digit hides it again.
    EXPECT_FALSE(Visible("cmdSelOficina"));
    Teclear("txtEntidad", QStringLiteral("0999"));
    EXPECT_TRUE(Visible("cmdSelOficina"));
    QTest::keyClick(Caja("txtEntidad"), Qt::Key_Backspace);
    EXPECT_FALSE(Visible("cmdSelOficina"));

    // The bank chosen from the list fills the entity as code does: no change is marked.
    Caja("txtEntidad")->clear();
    // Reset after clear() so the check below sees only the effect of the pick.
    w->setProperty("mblnHayCambioCuenta", false);
    // Drives the bank list once it opens: selects the row whose column 2 reads 0999 (row 0 if
    // none) and accepts it.
    EsperaVentana bancos("FrmBusquedas", [](QWidget *lista) {
        auto *b = static_cast<FrmBusquedas *>(lista);
        const int fila = [&] {
            for (int r = 1; r <= b->sprBusqueda()->MaxRows(); ++r)
                if (b->sprBusqueda()->GetText(2, r) == QStringLiteral("0999"))
                    return r;
            return 0;
        }();
        b->sprBusqueda()->SetActiveCell(2, fila);
        QTest::mouseClick(b->cmdAceptar(), Qt::LeftButton);
    });
    Pulsar("cmdSelEntidad");
    EXPECT_EQ(Texto("txtEntidad"), QStringLiteral("0999"));
    EXPECT_TRUE(Visible("cmdSelOficina"));
    EXPECT_FALSE(Flag("mblnHayCambioCuenta"));
}


// ---------------------------------------------------------------- Aceptar

TEST_F(VentanaOrdenantes, NewPartyWithTheKeyOfAnImportedPartyIsRefused)
{
    Ordenante(kCifA, QStringLiteral("IMPORTADA SA"), true);
    Cuenta(kCifA, kCuenta1, yo);
    Abrir();
    // Starting a new party moves the focus to the key.
    Pulsar("cmdAltaOrdenante");
    EXPECT_EQ(w->focusWidget(), Caja("txtIdOrdenante"));
    // Typed in lower case; the key filter raises it, so it collides with the imported key.
    Teclear("txtIdOrdenante", kCifA.toLower());
    Teclear("txtNombre", QStringLiteral("OTRA"));
    TeclearCuenta(kCuenta2);
    Pulsar("cmdAceptar");

    // One refusal message and nothing written: still one party, one account, and the stored name
    // unchanged.
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados().first().texto, QStringLiteral("El Ordenante que intenta dar de alta ya existe y es importado."));
    EXPECT_EQ(Mostrados().first().titulo, Globals::Texto(621));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenantes")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes")), 1);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Nombre FROM Ordenantes")).toString(), QStringLiteral("IMPORTADA SA"));
    // The selected row is shown again.
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("IMPORTADA SA"));
    EXPECT_EQ(Texto("txtEntidad"), kCuenta1.left(4));
}

TEST_F(VentanaOrdenantes, NewPartyIsSavedWithItsAccountAndTheListsReload)
{
    Ordenante(kCifB, QStringLiteral("SEGUNDA SL"));
    Cuenta(kCifB, kCuenta1, yo);
    Abrir();
    Pulsar("cmdAltaOrdenante");
    Teclear("txtIdOrdenante", kCifA);
    Teclear("txtNombre", QStringLiteral("PRIMERA SA"));
    // An emptied suffix is expected to be saved as '000'.
    Caja("TxtSufijo")->clear();
    TeclearCuenta(kCuenta2);
    Pulsar("cmdAceptar");

    EXPECT_TRUE(Mostrados().isEmpty()) << TextosMostrados().join(u'|').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenantes WHERE IdOrdenante = ? AND Sufijo = '000'"), {kCifA}), 1);
    // Checks the new account and its link to the current user in one count.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes c JOIN Cuentas_Ordenantes_Usuarios u"
                                    " ON u.IdCuenta = c.IdCuenta WHERE c.IdOrdenante = ? AND c.Cuenta = ? AND u.IdUsuario = ?"),
                     {kCifA, kCuenta2, qint64(yo)}),
              1);
    // The list reloads sorted by key, kCifA first, and that first row is loaded.
    EXPECT_EQ(Columna("sprOrdenantes", 1), (QStringList{kCifA, kCifB}));
    EXPECT_EQ(Texto("txtIdOrdenante"), kCifA); // the first party of the list
    // New-party mode ends: the Tag empties, the key locks and both flags clear.
    EXPECT_EQ(Tag("cmdAltaOrdenante"), QString());
    EXPECT_TRUE(Caja("txtIdOrdenante")->isReadOnly());
    EXPECT_FALSE(Flag("mblnHayCambioOrdenante"));
    EXPECT_FALSE(Flag("mblnHayCambioCuenta"));
}

TEST_F(VentanaOrdenantes, FirstPartyOfAUserWithoutAnyIsSavedFromTheEmptyList)
{
    Abrir();
    ASSERT_EQ(Rejilla("sprOrdenantes")->MaxRows(), 0);
    // The empty list already puts the window in new-party mode, so no Alta press is needed.
    Teclear("txtIdOrdenante", kCifB);
    Teclear("txtNombre", QStringLiteral("NUEVA SL"));
    TeclearCuenta(kCuenta3);
    Teclear("txtalias", QStringLiteral("Principal"));
    Pulsar("cmdAceptar");

    EXPECT_TRUE(Mostrados().isEmpty()) << TextosMostrados().join(u'|').toStdString();
    EXPECT_EQ(Columna("sprOrdenantes", 2), QStringList{QStringLiteral("NUEVA SL")});
    // The grid shows the account as CuentaVisible formats it.
    EXPECT_EQ(Columna("sprCuenta", 1), QStringList{COrdenantesCtrl::CuentaVisible(kCuenta3)});
    EXPECT_EQ(Texto("txtalias"), QStringLiteral("Principal"));
    EXPECT_TRUE(Boton("cmdBajaOrdenante")->isEnabled());
    EXPECT_TRUE(Boton("cmdAsociar")->isEnabled());
}

// The empty list disables the accounts' Alta; once the first party is saved it can be
// given a second account without reopening the window.
TEST_F(VentanaOrdenantes, AccountsAltaIsEnabledAfterTheFirstSave)
{
    Abrir();
    // Account Alta is off while the list is empty.
    ASSERT_FALSE(Boton("cmdAltaCuentas")->isEnabled());
    Teclear("txtIdOrdenante", kCifB);
    Teclear("txtNombre", QStringLiteral("NUEVA SL"));
    TeclearCuenta(kCuenta3);
    Pulsar("cmdAceptar");
    ASSERT_EQ(Rejilla("sprOrdenantes")->MaxRows(), 1);
    // Enabled after the save, with no reopening.
    EXPECT_TRUE(Boton("cmdAltaCuentas")->isEnabled());

    Pulsar("cmdAltaCuentas");
    EXPECT_EQ(Tag("cmdAltaCuentas"), QStringLiteral("Alta"));
    TeclearCuenta(kCuenta2);
    Pulsar("cmdAceptar");
    EXPECT_TRUE(Mostrados().isEmpty()) << TextosMostrados().join(u'|').toStdString();
    EXPECT_EQ(Rejilla("sprCuenta")->MaxRows(), 2);
    EXPECT_TRUE(Boton("cmdAltaCuentas")->isEnabled());
}

TEST_F(VentanaOrdenantes, ChangedNameShowsInTheSelectedRowAtOnce)
{
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    Ordenante(kCifB, QStringLiteral("SEGUNDA SL"));
    Cuenta(kCifB, kCuenta2, yo);
    Abrir();
    Clic("sprOrdenantes", 2, 2);
    // The typing is appended to the loaded name.
    Teclear("txtNombre", QStringLiteral(" Y CIA"));
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si); // "El ordenante ya existe. ¿Desea actualizarlo?"
    Pulsar("cmdAceptar");

    // The row is updated in place and the selection stays on row 2.
    EXPECT_EQ(Rejilla("sprOrdenantes")->GetText(2, 2), QStringLiteral("SEGUNDA SL Y CIA"));
    EXPECT_EQ(Rejilla("sprOrdenantes")->ActiveRow(), 2);
    EXPECT_EQ(Texto("txtIdOrdenante"), kCifB);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Nombre FROM Ordenantes WHERE IdOrdenante = ?"), {kCifB}).toString(),
              QStringLiteral("SEGUNDA SL Y CIA"));
    EXPECT_FALSE(Flag("mblnHayCambioOrdenante"));
}

TEST_F(VentanaOrdenantes, OwnEntityWithAnUnknownOfficeWarnsThenSaves)
{
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    // Valid-accounts list as the window receives it, separated by '~'.
    Abrir(QStringLiteral("001~002~"));
    Pulsar("cmdAltaCuentas");
    EXPECT_EQ(Tag("cmdAltaCuentas"), QStringLiteral("Alta"));
    // Account Alta moves the focus to the entity box.
    EXPECT_EQ(w->focusWidget(), Caja("txtEntidad"));
    const QString propia = QStringLiteral("09991234110010000001");
    TeclearCuenta(propia);
    EXPECT_TRUE(Visible("cmdSelOficina"));
    // OficinasQX is empty, so the account's office 1234 is unknown: one warning naming it, then
    // the account is saved anyway.
    Pulsar("cmdAceptar");

    ASSERT_EQ(Mostrados().size(), 1) << TextosMostrados().join(u'|').toStdString();
    EXPECT_TRUE(Mostrados().first().texto.startsWith(QStringLiteral("AVISO INFORMATIVO:")));
    EXPECT_TRUE(Mostrados().first().texto.contains(QStringLiteral("( 1234 )")));
    EXPECT_EQ(Mostrados().first().titulo, QStringLiteral("Empresas"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes WHERE Cuenta = ?"), {propia}), 1);
    EXPECT_EQ(Rejilla("sprCuenta")->MaxRows(), 2);
    // Account new mode ends after the save.
    EXPECT_EQ(Tag("cmdAltaCuentas"), QString());
    // Back on the account that was selected before.
    EXPECT_TRUE(Visible("FraContrato"));
    EXPECT_EQ(Texto("txtEntidad"), kCuenta1.left(4));

    // A type outside the list is refused and the new account stays as typed.
    Pulsar("cmdAltaCuentas");
    const QString otroTipo = QStringLiteral("09991234135550000001");
    TeclearCuenta(otroTipo);
    // Clears the earlier messages so last() is this press's.
    Dobles::Reiniciar();
    Pulsar("cmdAceptar");
    ASSERT_FALSE(Mostrados().isEmpty());
    EXPECT_EQ(Mostrados().last().texto, QStringLiteral("El Tipo de cuenta no es un tipo válido."));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes WHERE Cuenta = ?"), {otroTipo}), 0);
    EXPECT_EQ(Tag("cmdAltaCuentas"), QStringLiteral("Alta"));
    // A refused account leaves its typing and the Alta mode as they were.
    EXPECT_EQ(Texto("txtCuenta"), otroTipo.mid(10));
}

// Opened as the export window opens it: no valid-accounts list, so any type passes.
TEST_F(VentanaOrdenantes, OpenedWithoutTheListEveryAccountTypePasses)
{
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    // The account's office is listed, so no office warning is expected.
    gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('1234')"));
    const QString propia = QStringLiteral("09991234135550000001");
    {
        // Mostrar() does not return until the window closes, so this lambda drives it from inside:
        // add an account, accept, then Cancelar, which closes without a question because the save
        // cleared the flags.
        EsperaVentana ventana("frmMantenimientoOrdenantes", [&](QWidget *v) {
            w = static_cast<frmMantenimientoOrdenantes *>(v);
            EXPECT_TRUE(w->strAuxCuentas().isEmpty());
            Pulsar("cmdAltaCuentas");
            TeclearCuenta(propia);
            Pulsar("cmdAceptar");
            Pulsar("cmdCancelar");
        });
        frmMantenimientoOrdenantes::Mostrar();
    }
    EXPECT_TRUE(Mostrados().isEmpty()) << TextosMostrados().join(u'|').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes WHERE Cuenta = ?"), {propia}), 1);
    EXPECT_FALSE(Ventanas::Cargada<frmMantenimientoOrdenantes>()); // closing unloads it
    // The window it pointed to is gone.
    w = nullptr;
}

// A save that fails with an error is not a completed save: what was typed and the
// change flags stay, and closing still asks.
TEST_F(VentanaOrdenantes, SaveThatFailsKeepsTheTypingAndTheFlags)
{
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    // The trigger makes every update of Ordenantes fail with that text, so Aceptar hits a database
    // error.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON Ordenantes"
                                       " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    Abrir();
    Teclear("txtNombre", QStringLiteral(" Y CIA"));
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si); // update the existing party
    Pulsar("cmdAceptar");

    ASSERT_FALSE(Mostrados().isEmpty());
    const auto &error = Mostrados().last();
    // The error shows text 617, a newline and the database message, with the critical icon.
    EXPECT_TRUE(error.texto.startsWith(Globals::Texto(617) + u'\n')) << error.texto.toStdString();
    EXPECT_TRUE(error.texto.contains(QStringLiteral("disco lleno")));
    EXPECT_EQ(error.icono, Dlg::Icono::Critico);
    EXPECT_EQ(error.titulo, Globals::Texto(621));
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("PRIMERA SA Y CIA"));
    EXPECT_TRUE(Flag("mblnHayCambioOrdenante"));
    EXPECT_TRUE(Boton("cmdAceptar")->isEnabled());
    // The grid keeps the stored name, not the typed one.
    EXPECT_EQ(Rejilla("sprOrdenantes")->GetText(2, 1), QStringLiteral("PRIMERA SA"));

    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    // Unsaved typing makes closing ask; answering No keeps the window open.
    w->close();
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados().first().texto, LoadResString(11142));
    EXPECT_TRUE(w->isVisible());

    // The same for a new account: its typing and the new-account mode stay.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER bloqueo2 BEFORE INSERT ON Cuentas_Ordenantes"
                                       " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    Pulsar("cmdAltaCuentas");
    TeclearCuenta(kCuenta2);
    Dobles::Reiniciar();
    Pulsar("cmdAceptar");
    ASSERT_FALSE(Mostrados().isEmpty());
    EXPECT_TRUE(Mostrados().last().texto.startsWith(Globals::Texto(617) + u'\n'));
    EXPECT_EQ(Tag("cmdAltaCuentas"), QStringLiteral("Alta"));
    EXPECT_EQ(Texto("txtCuenta"), kCuenta2.mid(10));
    EXPECT_TRUE(Visible("FraContrato"));
}

// ---------------------------------------------------------------- closing

struct CasoCierre {
    const char *nombre;
    bool teclear;        // a key typed in txtNombre
    bool aceptar;        // then a completed Aceptar
    bool clicOtraFila;   // then a click on the other party
    long contador;       // glngContadorInactividad when closing
    int forma;           // 0 close box, 1 Esc, 2 Cancelar
    Dlg::Respuesta respuesta;
    bool pregunta, sigueAbierta;
};

class Cierre : public VentanaOrdenantes, public ::testing::WithParamInterface<CasoCierre> {};

// Two stored parties give a second row to click.
TEST_P(Cierre, AsksOnlyAfterUnsavedTyping)
{
    const CasoCierre &c = GetParam();
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    Ordenante(kCifB, QStringLiteral("SEGUNDA SL"));
    Cuenta(kCifB, kCuenta2, yo);
    Abrir();
    if (c.teclear)
        Teclear("txtNombre", QStringLiteral("X"));
    if (c.aceptar) {
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        Pulsar("cmdAceptar");
        // Answering Si to the update question completes the save.
        ASSERT_EQ(Texto("txtNombre"), QStringLiteral("PRIMERA SAX"));
    }
    if (c.clicOtraFila) {
        // Loading the other party replaces the typed text without asking, but the case expects
        // closing still to ask.
        Clic("sprOrdenantes", 1, 2);
        ASSERT_EQ(Texto("txtNombre"), QStringLiteral("SEGUNDA SL")); // typing replaced, no question
    }
    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas.enqueue(c.respuesta);
    // The inactivity counter is read when closing; -1 closes without any question.
    Globals::g.glngContadorInactividad = c.contador;
    if (c.forma == 1)
        QTest::keyClick(Caja("txtPlaza"), Qt::Key_Escape);
    else if (c.forma == 2)
        Pulsar("cmdCancelar");
    else
        w->close();
    EXPECT_EQ(Mostrados().size(), c.pregunta ? 1 : 0);
    if (c.pregunta) {
        EXPECT_EQ(Mostrados().first().texto, LoadResString(11142));
        EXPECT_EQ(Mostrados().first().titulo, QStringLiteral("Mantenimiento de Empresas"));
        EXPECT_EQ(Mostrados().first().botones, Dlg::Botones::SiNo);
    }
    EXPECT_EQ(w->isVisible(), c.sigueAbierta);
    // The global is reset so later tests do not inherit it.
    Globals::g.glngContadorInactividad = 0;
}

// Worked case: TecleadoNoDejaAbierta types, presses Esc and answers No, so the question shows and
// the window stays open; answering Si to the same question closes it without saving.
INSTANTIATE_TEST_SUITE_P(
    VentanaOrdenantes, Cierre,
    ::testing::Values(
        CasoCierre{"SinTeclearNoPregunta", false, false, false, 0, 0, Dlg::Respuesta::No, false, false},
        CasoCierre{"TecleadoNoDejaAbierta", true, false, false, 0, 1, Dlg::Respuesta::No, true, true},
        CasoCierre{"TecleadoSiCierraSinGrabar", true, false, false, 0, 2, Dlg::Respuesta::Si, true, false},
        CasoCierre{"TrasAceptarCompletoNoPregunta", true, true, false, 0, 1, Dlg::Respuesta::No, false, false},
        CasoCierre{"ClicEnOtraFilaNoOlvidaLoTecleado", true, false, true, 0, 0, Dlg::Respuesta::No, true, true},
        CasoCierre{"InactividadNuncaPregunta", true, false, false, -1, 0, Dlg::Respuesta::No, false, false}),
    [](const auto &info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- deleting

TEST_F(VentanaOrdenantes, DeletingTheOnlyVisibleAccountIsRefused)
{
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    Cuenta(kCifA, kCuenta2, otro); // stored, but hidden by "Asociados a Usuario"
    Abrir();
    // The second account belongs to the other user, so only one row is shown.
    ASSERT_EQ(Rejilla("sprCuenta")->MaxRows(), 1);
    Pulsar("cmdBajaCuentas");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados().first().texto,
              QStringLiteral("No se permite eliminar. Un ordenante debe tener asociada, como minimo una cuenta"));
    EXPECT_EQ(Mostrados().first().titulo, QStringLiteral("Eliminar Cuenta"));
    // Both stored accounts remain after the refusal.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes")), 2);
}

TEST_F(VentanaOrdenantes, DeletesActOnTheRowShown)
{
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    Ordenante(kCifB, QStringLiteral("SEGUNDA SL"));
    // kCuenta1 is also linked to kCifA, so deleting kCifB's accounts must not touch kCifA's.
    Cuenta(kCifB, kCuenta1, yo);
    const QString id2 = Cuenta(kCifB, kCuenta2, yo);
    Cuenta(kCifB, kCuenta3, yo);
    Abrir();
    Clic("sprOrdenantes", 1, 2);
    ASSERT_EQ(Rejilla("sprCuenta")->MaxRows(), 3);

    // The account grid sorted by its header: row 1 is loaded and is the one deleted.
    Cabecera("sprCuenta", 1);
    Cabecera("sprCuenta", 1); // descending: kCuenta2 (2100...) first
    // Column 2 holds IdCuenta.
    ASSERT_EQ(Rejilla("sprCuenta")->GetText(2, 1), id2);
    EXPECT_EQ(Texto("txtEntidad"), kCuenta2.left(4));
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Aceptar);
    Pulsar("cmdBajaCuentas");
    EXPECT_EQ(Mostrados().first().texto, QStringLiteral("¿Desea eliminar la cuenta del ordenante.?"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes WHERE IdCuenta = ?"), {id2.toLongLong()}), 0);
    // Only that account goes; kCifB keeps the other two.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes WHERE IdOrdenante = ?"), {kCifB}), 2);
    EXPECT_EQ(Rejilla("sprCuenta")->MaxRows(), 2);

    // The party: Cancel keeps it, OK deletes the selected one only.
    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Cancelar);
    // Cancelar to the question keeps both parties.
    Pulsar("cmdBajaOrdenante");
    EXPECT_EQ(Mostrados().first().texto, Globals::Texto(673));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenantes")), 2);
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Aceptar);
    Pulsar("cmdBajaOrdenante");
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenantes WHERE IdOrdenante = ?"), {kCifB}), 0);
    // kCifA's account, which shares its number with one of kCifB's, survives.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes WHERE IdOrdenante = ?"), {kCifA}), 1);
    EXPECT_EQ(Columna("sprOrdenantes", 1), QStringList{kCifA});
    // The list reloads and its first row, kCifA, is loaded.
    EXPECT_EQ(Texto("txtIdOrdenante"), kCifA);
}

// ---------------------------------------------------------------- lists and links

TEST_F(VentanaOrdenantes, HeaderClickSortsAlternatelyAndLoadsRowOne)
{
    // Names are chosen so name order (ALFA, MEDIO, ZETA) differs from key order (A, B, C).
    Ordenante(kCifA, QStringLiteral("ZETA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    Ordenante(kCifB, QStringLiteral("ALFA SL"));
    Cuenta(kCifB, kCuenta2, yo);
    Ordenante(kCifC, QStringLiteral("MEDIO SL"));
    Cuenta(kCifC, kCuenta3, yo);
    Abrir();
    EXPECT_EQ(Columna("sprOrdenantes", 1), (QStringList{kCifA, kCifB, kCifC}));
    Cabecera("sprOrdenantes", 2);
    EXPECT_EQ(Columna("sprOrdenantes", 2), (QStringList{"ALFA SL", "MEDIO SL", "ZETA SA"}));
    // The first click sorts ascending and loads row 1, ALFA SL, which is kCifB.
    EXPECT_EQ(Texto("txtIdOrdenante"), kCifB);
    EXPECT_EQ(Rejilla("sprOrdenantes")->ActiveRow(), 1);
    Cabecera("sprOrdenantes", 2);
    EXPECT_EQ(Columna("sprOrdenantes", 2), (QStringList{"ZETA SA", "MEDIO SL", "ALFA SL"}));
    // The second click sorts descending and loads ZETA SA with its account.
    EXPECT_EQ(Texto("txtIdOrdenante"), kCifA);
    EXPECT_EQ(Texto("txtEntidad"), kCuenta1.left(4));

    // Moving with the keyboard loads the row as a click does.
    Rejilla("sprOrdenantes")->setFocus();
    // Down moves to row 2, MEDIO SL, which is kCifC.
    QTest::keyClick(Rejilla("sprOrdenantes"), Qt::Key_Down);
    EXPECT_EQ(Texto("txtIdOrdenante"), kCifC);
    EXPECT_EQ(Texto("txtEntidad"), kCuenta3.left(4));
}

// The window's key preview never sees the keys of its message boxes.
TEST_F(VentanaOrdenantes, EscOnAMessageBoxClosesOnlyTheBox)
{
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    Cuenta(kCifA, kCuenta1, yo);
    Abrir();
    QStringList textos;
    {
        // Inside this block messages appear as real QMessageBox windows, which the catcher below
        // answers.
        const DialogosReales reales;
        EsperaVentana cajas(
            "QMessageBox",
            [&](QWidget *caja) {
                textos << static_cast<QMessageBox *>(caja)->text();
                // OK to the question, Esc on the notice.
                PulsarTecla(caja, textos.size() == 1 ? Qt::Key_Return : Qt::Key_Escape);
            },
            3);
        // The link question gets Return; the already-linked notice that follows gets Esc.
        Pulsar("cmdAsociar");
        EXPECT_EQ(cajas.Vistas(), 2);
    }
    EXPECT_EQ(textos, (QStringList{QStringLiteral("¿Desea asociar el usuario actual a la cuenta seleccionada?"),
                                   QStringLiteral("La Empresa seleccionada, ya está asociada.")}));
    // The Esc on the notice did not close the window.
    EXPECT_TRUE(w->isVisible());
}

TEST_F(VentanaOrdenantes, EveryTextShowsWholeWhateverTheSortMarks)
{
    Ordenante(kCifA, QStringLiteral("CONSTRUCCIONES DEL DUERO SA"));
    Cuenta(kCifA, kCuenta1, yo);
    Abrir();
    // No label or header text may be cut off.
    EXPECT_EQ(TextosCortados(w), QStringList());
    // Each header is clicked twice, once for each direction, because the sort mark takes room in
    // the header.
    for (int col : {1, 1, 2, 2, 3, 3}) {
        Cabecera("sprOrdenantes", col);
        EXPECT_EQ(TextosCortados(w), QStringList()) << Rejilla("sprOrdenantes")->GetText(col, 0).toStdString();
    }
    Cabecera("sprCuenta", 1);
    Cabecera("sprCuenta", 1);
    EXPECT_EQ(TextosCortados(w), QStringList());
}

// A party's key and name are in view, whatever the sort marks: a common name whole, a
// longer one whole in its tooltip; the address is read whole by scrolling sideways.
TEST_F(VentanaOrdenantes, NamesShowWholeOrInTheirTooltip)
{
    const QString larga = QStringLiteral("CONSTRUCCIONES Y REFORMAS DEL DUERO");
    Ordenante(kCifA, larga);
    Cuenta(kCifA, kCuenta1, yo);
    Ordenante(kCifB, QStringLiteral("TALLERES DEL DUERO SA"));
    Cuenta(kCifB, kCuenta2, yo);
    Abrir();
    vaSpread *g = Rejilla("sprOrdenantes");
    for (const int orden : {0, 2, 2}) {
        if (orden)
            Cabecera("sprOrdenantes", orden);
        // Sorting moves the long name, so its row is found again each time.
        const int fila = g->GetText(1, 1) == kCifA ? 1 : 2;
        const QStringList cortados = DatosCortados(g);
        // Exactly one cell is cut: the long name in column 2.
        ASSERT_EQ(cortados.size(), 1) << cortados.join(u'\n').toStdString();
        EXPECT_TRUE(cortados.first().startsWith(QStringLiteral("sprOrdenantes row %1 col 2: ").arg(fila) + larga))
            << cortados.first().toStdString();
        // That cell's tooltip holds the whole name; the short name's cell has none.
        EXPECT_EQ(PistaDe(g, g->model()->index(fila - 1, 1)), larga);
        EXPECT_EQ(PistaDe(g, g->model()->index(2 - fila, 1)), QString());
        // Any column out of view must be column 3, the address, reached by scrolling sideways.
        for (const QString &fuera : ColumnasFueraDeVista(g))
            EXPECT_TRUE(fuera.contains(QStringLiteral(" col 3:"))) << fuera.toStdString();
        EXPECT_EQ(TextosCortados(w), QStringList());
    }
    Capturas::Guardar(w, "MantenimientoEmpresas");
}

TEST_F(VentanaOrdenantes, LinkingTheUserToAccounts)
{
    Ordenante(kCifA, QStringLiteral("PRIMERA SA"));
    // Only c1 is linked to this user; the other two belong to otro.
    const QString c1 = Cuenta(kCifA, kCuenta1, yo);
    Cuenta(kCifA, kCuenta2, otro);
    Cuenta(kCifA, kCuenta3, otro);
    const auto enlaces = [&] {
        return Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdUsuario = ?"), {qint64(yo)});
    };
    Abrir();

    // Already linked: said, nothing written.
    Pulsar("cmdAsociar");
    // Two messages: the question, then the already-linked notice.
    ASSERT_EQ(Mostrados().size(), 2);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("¿Desea asociar el usuario actual a la cuenta seleccionada?"));
    EXPECT_EQ(Mostrados()[1].texto, Globals::Texto(818));
    EXPECT_EQ(Mostrados()[1].titulo, Globals::Texto(621));
    EXPECT_EQ(enlaces(), 1);

    // All of them: the missing links are added, the existing one stays single.
    QTest::mouseClick(Hijo<QRadioButton>("OptCueTodos"), Qt::LeftButton);
    ASSERT_EQ(Rejilla("sprCuenta")->MaxRows(), 3);
    Dobles::Reiniciar();
    Pulsar("cmdAsocTodos");
    EXPECT_EQ(Mostrados().first().texto, QStringLiteral("¿Desea asociar el usuario actual a todas las cuentas?"));
    // The two missing links are added and c1 keeps a single link.
    EXPECT_EQ(enlaces(), 3);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta = ?"),
                     {c1.toLongLong()}),
              1);

    // Removing every link while "Asociados a Usuario" is chosen: the party leaves the list.
    Dobles::Reiniciar();
    Pulsar("cmdDesasocTodos");
    EXPECT_EQ(Mostrados().first().texto, Globals::Texto(672));
    EXPECT_EQ(enlaces(), 0);
    // Under the user filter the party no longer has links, so it leaves the list.
    EXPECT_EQ(Rejilla("sprOrdenantes")->MaxRows(), 0);
    // The other user's two links are untouched.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdUsuario = ?"), {qint64(otro)}), 2);
}

} // namespace
