// The beneficiary window's load with and without beneficiaries and countries, and the
// state table of its buttons and flags through Alta, edits and selections.
#include "FrmMtoBeneficiariosTestComun.h"
#include "support/Capturas.h"

#include "support/TextosEnteros.h"

#include <QApplication>

namespace {

class CargaBeneficiarios : public VentanaBeneficiarios {};

struct CasoCarga {
    const char *nombre;
    bool sinBeneficiarios, sinPaises;
    bool aviso;
    const char *botones;  // cmdAlta, cmdBaja, cmdAltaCuenta, cmdBajaCuenta
    bool fraBeneficiario, fraCuenta, cuentas, buscar;
};
void PrintTo(const CasoCarga &c, std::ostream *os) { *os << c.nombre; }

const CasoCarga kCargas[] = {
    {"ConTodo", false, false, false, "1111", true, true, true, true},
    {"SinPaises", false, true, true, "1100", true, false, false, true},
    {"SinBeneficiarios", true, false, false, "1000", false, false, true, false},
    // Nothing runs the button rule: Alta and Baja keep their design state.
    {"SinNada", true, true, true, "1100", false, false, false, false},
};

class CargaTabla : public VentanaBeneficiarios, public ::testing::WithParamInterface<CasoCarga> {};

TEST_P(CargaTabla, BotonesMarcosYAviso)
{
    const CasoCarga &c = GetParam();
    if (c.sinBeneficiarios)
        SinBeneficiarios(c.sinPaises);
    else if (c.sinPaises)
        gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
    Abrir();

    EXPECT_EQ(Botones(), QString::fromLatin1(c.botones));
    EXPECT_EQ(Habilitado("fraBeneficiario"), c.fraBeneficiario);
    EXPECT_EQ(Habilitado("fraCuenta"), c.fraCuenta);
    EXPECT_EQ(Habilitado("sprCuentas"), c.cuentas);
    EXPECT_EQ(Habilitado("txtBuscar"), c.buscar);
    EXPECT_EQ(Habilitado("CmdBuscar"), c.buscar);
    EXPECT_FALSE(Habilitado("cmdAceptar"));
    if (c.aviso) {
        ASSERT_EQ(Mostrados().size(), 1);
        EXPECT_EQ(Mostrados().first().texto,
                  QString::fromUtf8("No existe ningún país definido en la Base de Datos, no se pueden\rdar de alta ni "
                                    "modificar cuentas de Beneficiarios.\rImporte el fichero de paises."));
        EXPECT_EQ(Mostrados().first().titulo, "Lirvane");
        EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Informacion);
    } else {
        EXPECT_TRUE(Mostrados().isEmpty()) << TextosMostrados().join(u'|').toStdString();
    }
}
INSTANTIATE_TEST_SUITE_P(Casos, CargaTabla, ::testing::ValuesIn(kCargas),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(CargaBeneficiarios, MuestraElPrimeroPorClaveConSuPrimeraCuentaYSusTextos)
{
    Abrir();
    EXPECT_EQ(w->windowTitle(), "Mantenimiento de Beneficiarios");
    EXPECT_EQ(Columna("sprBeneficiarios", 1), (QStringList{"B2", "O'NEIL"}));
    EXPECT_EQ(Rejilla("sprBeneficiarios")->GetText(1, 0), "Clave - ASC");
    EXPECT_EQ(Rejilla("sprBeneficiarios")->GetText(2, 0), "Nombre Beneficiario");
    EXPECT_EQ(Rejilla("sprCuentas")->GetText(1, 0), "Cuentas");
    EXPECT_EQ(Rotulo("lblEmail"), "E-Mail");
    EXPECT_EQ(Boton("CmdBuscar")->text(), "&Buscar");
    EXPECT_EQ(Hijo<QGroupBox>("fraCuenta")->title(), "Cuenta");

    EXPECT_EQ(Texto("txtCodBen"), "B2");
    EXPECT_EQ(Texto("txtNombre"), "BETA SARL");
    EXPECT_EQ(Rotulo("lblDescPaisBenef"), "FRANCIA");
    EXPECT_TRUE(Caja("txtCodBen")->isReadOnly());
    EXPECT_EQ(Columna("sprCuentas", 1), (QStringList{QString::fromUtf8("1234·5678·9"),
                                                     QString::fromUtf8("ES91·0049·0075·4121·1050·5591")}));
    // The first account: another country's, with its text and SWIFT address.
    EXPECT_EQ(Rotulo("lblCuenta"), Ids(b1));
    EXPECT_EQ(Texto("txtCodPais"), "US");
    EXPECT_EQ(Rotulo("lblTipoCuenta"), "NOUE");
    EXPECT_EQ(Rotulo("lblEntidad"), "Cuenta");
    EXPECT_EQ(Texto("txtDescCuenta"), "123456789");
    EXPECT_EQ(Texto("txtDirSwift"), "CHASUS33");
    for (const char *flag : {"mblnCargandoDatos", "mblnCargandoCuenta", "mblnAltaBeneficiario", "mblnAltaCuenta",
                             "mblnAltaBeneficiarioAbierta", "mblnAltaCuentaAbierta", "mblnCambioBeneficiario",
                             "mblnCambioCuenta"})
        EXPECT_FALSE(Flag(flag)) << flag;
    // Every text whole.
    EXPECT_TRUE(TextosCortados(w).isEmpty()) << TextosCortados(w).join(u'\n').toStdString();
    Capturas::Guardar(w, "Beneficiarios");
}

// Names and addresses as long as their fields are read whole in the list (it scrolls
// sideways), and so is an account in the accounts list.
TEST_F(CargaBeneficiarios, LosNombresYDomiciliosLargosSeLeenEnteros)
{
    Beneficiario("LARGO", QString(36, u'W'), QString(72, u'M'), "ES");
    Abrir();
    EXPECT_EQ(DatosCortados(Rejilla("sprBeneficiarios")), QStringList());
    EXPECT_EQ(DatosCortados(Rejilla("sprCuentas")), QStringList());
    Capturas::Guardar(w, "Beneficiarios_Largos");
}

// Keys of every form (NIF, CIF, NIE, a foreign code) are read whole, to their last letter.
TEST_F(CargaBeneficiarios, LasClavesSeLeenEnteras)
{
    for (const char *clave : {"B12345674", "12345678Z", "X1234567L", "ESX1234567Z", "FR40303265045"})
        Beneficiario(QString::fromLatin1(clave), QStringLiteral("ANA"), QStringLiteral("RUE DU SOL 2"), "ES");
    Abrir();
    vaSpread *g = Rejilla("sprBeneficiarios");
    EXPECT_EQ(DatosCortados(g), QStringList());
    for (int f = 1; f <= g->MaxRows(); ++f)
        EXPECT_EQ(PistaDe(g, g->model()->index(f - 1, 0)), QString()) << g->GetText(1, f).toStdString();
    Capturas::Guardar(w, "Beneficiarios_Claves");
}

// What the window's states say of the flags, Aceptar, the four Alta/Baja buttons and
// the two frames, after each step a user takes.
struct Estado {
    QStringList flags;  // the Alta and change flags set
    bool aceptar;
    const char *botones;
    bool fraBeneficiario, fraCuenta;
};

class EstadosBeneficiarios : public VentanaBeneficiarios {
protected:
    void Comprobar(const Estado &e, const char *paso)
    {
        SCOPED_TRACE(paso);
        QStringList flags;
        for (const char *f : {"mblnAltaBeneficiario", "mblnAltaBeneficiarioAbierta", "mblnAltaCuenta",
                              "mblnAltaCuentaAbierta", "mblnCambioBeneficiario", "mblnCambioCuenta"})
            if (Flag(f))
                flags << QString::fromLatin1(f);
        EXPECT_EQ(flags, e.flags);
        EXPECT_EQ(Habilitado("cmdAceptar"), e.aceptar);
        EXPECT_EQ(Botones(), QString::fromLatin1(e.botones));
        EXPECT_EQ(Habilitado("fraBeneficiario"), e.fraBeneficiario);
        EXPECT_EQ(Habilitado("fraCuenta"), e.fraCuenta);
    }
};

TEST_F(EstadosBeneficiarios, CadaTransicionDejaSuEstado)
{
    Abrir();
    const Estado navegando{{}, false, "1111", true, true};
    Comprobar(navegando, "load");

    Pulsar("cmdAlta");
    Comprobar({{"mblnAltaBeneficiario", "mblnAltaBeneficiarioAbierta"}, true, "0000", true, true}, "Alta");
    EXPECT_FALSE(Caja("txtCodBen")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), Caja("txtCodBen"));
    EXPECT_TRUE(Texto("txtNombre").isEmpty());
    // The account list shows no account of the beneficiary selected before.
    EXPECT_EQ(Rejilla("sprCuentas")->MaxRows(), 0);

    // A click on another beneficiary drops the entry without a question.
    Teclear("txtCodBen", "NUEVO");
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Comprobar(navegando, "click after Alta");
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");
    EXPECT_GT(Rejilla("sprCuentas")->MaxRows(), 0);
    EXPECT_TRUE(Caja("txtCodBen")->isReadOnly());
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Beneficiarios")), 2);

    Teclear("txtNombre", "X");
    Comprobar({{"mblnCambioBeneficiario"}, true, "0000", true, true}, "beneficiary edit");

    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Comprobar(navegando, "selection");
    EXPECT_EQ(Texto("txtNombre"), "ANA O'NEIL");

    Pulsar("cmdAltaCuenta");
    Comprobar({{"mblnAltaCuenta", "mblnAltaCuentaAbierta"}, true, "0000", true, true}, "account Alta");
    EXPECT_EQ(QApplication::focusWidget(), Caja("txtCodPais"));
    EXPECT_TRUE(Texto("txtCodPais").isEmpty());
    EXPECT_TRUE(Texto("txtDescCuenta").isEmpty());
    EXPECT_TRUE(Rotulo("lblCuenta").isEmpty());
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");

    Teclear("txtCodPais", "US");
    Teclear("txtDescCuenta", "77");
    Comprobar({{"mblnAltaCuenta", "mblnAltaCuentaAbierta", "mblnCambioCuenta"}, true, "0000", true, true},
              "new account typed");

    // The first focus of the account grid only closes the Alta; the click selects.
    Clic("sprCuentas", 1, 1);
    Comprobar(navegando, "account click");
    EXPECT_EQ(Rotulo("lblCuenta"), Ids(a1));
    EXPECT_EQ(Texto("txtDescCuenta"), "FR7630006000011234567890189");

    Teclear("txtDirSwift", "B");
    Comprobar({{"mblnCambioCuenta"}, true, "0000", true, true}, "account edit");
}

TEST_F(EstadosBeneficiarios, BeneficiarioSinCuentasYCabeceras)
{
    Beneficiario("C3", "CARLOS", "", "ES");
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("C3"));
    Comprobar({{}, false, "1110", true, false}, "beneficiary without accounts");
    EXPECT_EQ(Rejilla("sprCuentas")->MaxRows(), 0);
    EXPECT_EQ(Rotulo("lblTipoCuenta"), "NOUE");

    // The load sorted ascending: a header click turns the order, the next one turns it
    // back, and each selects row 1.
    ClicCabecera(Rejilla("sprBeneficiarios"), 1);
    EXPECT_EQ(Columna("sprBeneficiarios", 1), (QStringList{"O'NEIL", "C3", "B2"}));
    EXPECT_EQ(Rejilla("sprBeneficiarios")->GetText(1, 0), "Clave - DESC");
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");
    EXPECT_EQ(Rejilla("sprBeneficiarios")->ActiveRow(), 1);
    ClicCabecera(Rejilla("sprBeneficiarios"), 1);
    EXPECT_EQ(Columna("sprBeneficiarios", 1), (QStringList{"B2", "C3", "O'NEIL"}));
    EXPECT_EQ(Texto("txtCodBen"), "B2");

    // The arrow keys select as they move.
    QTest::keyClick(Rejilla("sprBeneficiarios"), Qt::Key_Down);
    EXPECT_EQ(Texto("txtCodBen"), "C3");
    EXPECT_FALSE(Habilitado("fraCuenta"));
}

// An unsaved beneficiary edit is dropped when the account grid gets the focus: the
// beneficiary comes back first, then the clicked account.
TEST_F(EstadosBeneficiarios, FocoEnCuentasDescartaLaEdicion)
{
    Abrir();
    Teclear("txtNombre", "ZZ");
    EXPECT_EQ(Texto("txtNombre"), "BETA SARLZZ");
    Clic("sprCuentas", 1, 2);
    EXPECT_EQ(Texto("txtNombre"), "BETA SARL");
    EXPECT_EQ(Rotulo("lblCuenta"), Ids(b2));
    EXPECT_EQ(Texto("txtEntidad"), "0049");
    EXPECT_FALSE(Flag("mblnCambioBeneficiario"));
    EXPECT_FALSE(Habilitado("cmdAceptar"));
    // Moving to another account with the keyboard selects it.
    QTest::keyClick(Rejilla("sprCuentas"), Qt::Key_Up);
    EXPECT_EQ(Rotulo("lblCuenta"), Ids(b1));
    EXPECT_EQ(Texto("txtDescCuenta"), "123456789");
}

} // namespace
