// The account panel of the beneficiary window: its layout by the account country, the
// live IBAN display, a change of country with typed values, the office picker and the
// pick lists.
#include "FrmMtoBeneficiariosTestComun.h"

#include "core/VentanaBase.h"

namespace {

class PanelCuenta : public VentanaBeneficiarios {
protected:
    // A new account for O'NEIL, whose accounts have no "No" direct-credit order.
    void NuevaCuenta()
    {
        Abrir();
        // The click has to come before cmdAltaCuenta, because the account Alta goes to the
        // beneficiary that is selected. FilaDe finds O'NEIL's row by its key, so the row number
        // does not matter.
        Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
        Pulsar("cmdAltaCuenta");
    }
    void CambiarPais(const QString &pais)
    {
        // Selecting all first makes the typed code replace the old one. Without it, typing "US"
        // into a box holding "FR" would add to the text instead of replacing it.
        Caja("txtCodPais")->selectAll();
        Teclear("txtCodPais", pais);
    }
    // This is the widget's y in pixels within its parent. Cases give positions in twips and turn
    // them into pixels with VentanaBase::Px before comparing.
    int TopPx(const char *n) const { return Hijo<QWidget>(n)->y(); }
};

TEST_F(PanelCuenta, NacionalTecleadaMuestraElIBANYSeGraba)
{
    NuevaCuenta();
    // The code is typed in lower case, and the box shows it in upper case.
    Teclear("txtCodPais", "es");
    EXPECT_EQ(Texto("txtCodPais"), "ES");
    EXPECT_EQ(Rotulo("lblTipoCuenta"), "NACIONAL");
    EXPECT_EQ(Rotulo("lblDescPais"), QString::fromUtf8("ESPAÑA"));
    EXPECT_TRUE(Opcion("optNo")->isChecked());

    Teclear("txtEntidad", "1234");
    Teclear("txtOficina", "5678");
    Teclear("txtDC", "01");
    // Entity, office, DC and account are typed into their own boxes. The IBAN labels are rebuilt
    // after each key, and the next lines check that.
    Teclear("txtCuenta", "012345678");
    // Nine digits: the groups follow, the first one waits.
    EXPECT_EQ(IBAN(), (QStringList{"", "1234", "5678", "0101", "2345", "678"}));
    // The tenth account digit completes the account. Only then does the leading group appear with
    // its two check digits, and the last group fill to four digits.
    Teclear("txtCuenta", "9");
    EXPECT_EQ(IBAN(), (QStringList{"ES58", "1234", "5678", "0101", "2345", "6789"}));
    // Taking one digit back empties the leading group again, so the display follows the account
    // both ways.
    Tecla("txtCuenta", Qt::Key_Backspace);
    EXPECT_EQ(IBAN(), (QStringList{"", "1234", "5678", "0101", "2345", "678"}));
    Teclear("txtCuenta", "9");

    // This option is what makes AbonoDirecto "1" in the stored row.
    Opcion("optSi")->click();
    Pulsar("cmdAceptar");
    EXPECT_TRUE(Mostrados().isEmpty()) << TextosMostrados().join(u'|').toStdString();
    // O'NEIL's fixture accounts are a1 and a2, so leaving them out keeps only the row this save
    // inserted.
    const Coleccion c = Fila(QStringLiteral("SELECT Cuenta, AbonoDirecto, Pais, Swift FROM Cuentas_Beneficiario"
                                            " WHERE IdBeneficiario = ? AND IdCuenta NOT IN (?, ?)"),
                             {idA, a1, a2});
    // The stored text is the bare IBAN: "ES58", then 1234, 5678, 01, 0123456789. The list at 438
    // shows the same digits grouped by four with "·".
    EXPECT_EQ(c.Texto("Cuenta"), "ES5812345678010123456789");
    EXPECT_EQ(c.Texto("AbonoDirecto"), "1");
    EXPECT_EQ(c.Texto("Pais"), "ES");
    // The account is saved with no Swift typed, and the stored Swift is a single space.
    EXPECT_EQ(c.Texto("Swift"), " ");
    // The new account ends selected, the last row of the list.
    EXPECT_EQ(Rejilla("sprCuentas")->MaxRows(), 3);
    EXPECT_EQ(Rejilla("sprCuentas")->ActiveRow(), 3);
    EXPECT_EQ(Rejilla("sprCuentas")->GetText(1, 3), QString::fromUtf8("ES58·1234·5678·0101·2345·6789"));
    EXPECT_EQ(Texto("txtEntidad"), "1234");
    EXPECT_TRUE(Opcion("optSi")->isChecked());
    // After the save the window is back to browsing, so Aceptar is disabled until the next edit.
    EXPECT_FALSE(Habilitado("cmdAceptar"));
}

// This is one row of the layout table. palabra is the expected lblTipoCuenta, and rotulo is the
// expected lblEntidad. nacional says whether the split national boxes and their labels show.
// cuentaTexto says whether the single account text box shows.
struct CasoDisposicion {
    const char *nombre;
    const char *pais;
    const char *palabra, *rotulo;
    bool nacional, cuentaTexto;
    int topSwift;  // twips; 0: left as it was
};
void PrintTo(const CasoDisposicion &c, std::ostream *os) { *os << c.nombre; }

// An empty code, a code not in Paises and a non-EU country all get the same "NOUE" layout, with
// Swift at 1965 twips. FR gets the "IBAN" caption, and its Swift position is not checked. ES gets
// the split boxes, with Swift lower at 2270.
const CasoDisposicion kDisposiciones[] = {
    {"Vacio", "", "NOUE", "Cuenta", false, true, 1965},
    {"NoListado", "XX", "NOUE", "Cuenta", false, true, 1965},
    {"Otro", "US", "NOUE", "Cuenta", false, true, 1965},
    {"UE", "FR", "UE", "IBAN", false, true, 0},
    {"Nacional", "ES", "NACIONAL", "Entidad", true, false, 2270},
};

class Disposicion : public PanelCuenta, public ::testing::WithParamInterface<CasoDisposicion> {};

TEST_P(Disposicion, PorTipoDeCuenta)
{
    const CasoDisposicion &c = GetParam();
    NuevaCuenta();
    // setText puts in the whole code at once without key events, and the layout still follows it.
    Caja("txtCodPais")->setText(QString::fromLatin1(c.pais));
    EXPECT_EQ(Rotulo("lblTipoCuenta"), QString::fromLatin1(c.palabra));
    EXPECT_EQ(Rotulo("lblEntidad"), QString::fromLatin1(c.rotulo));
    for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta", "lblOficina", "lblNumeroCuenta",
                          "cmdSelEntidad", "lblIBAN", "lblDatosIBAN5", "lblSep1", "fraOrdenAD"})
        EXPECT_EQ(Visible(n), c.nacional) << n;
    // In none of these layouts is the office picker shown; it needs the entity 0999 (see 535).
    EXPECT_FALSE(Visible("cmdSelOficina"));
    EXPECT_EQ(Visible("txtDescCuenta"), c.cuentaTexto);
    EXPECT_TRUE(Visible("txtDirSwift"));
    if (c.cuentaTexto) {
        // The account text box takes the place of txtEntidad, at the same top-left corner.
        EXPECT_EQ(Hijo<QWidget>("txtDescCuenta")->geometry().topLeft(), Hijo<QWidget>("txtEntidad")->geometry().topLeft());
    }
    if (c.topSwift) {
        EXPECT_EQ(TopPx("txtDirSwift"), VentanaBase::Px(c.topSwift));
    }
    if (c.nacional) {
        EXPECT_TRUE(Opcion("optNo")->isChecked());
    }
}
INSTANTIATE_TEST_SUITE_P(Casos, Disposicion, ::testing::ValuesIn(kDisposiciones),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(PanelCuenta, DeUEAOtroConservaCuentaYSwift)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Clic("sprCuentas", 1, 1);
    // The ASSERT makes sure the first row is the EU account before the change of country, since
    // the test depends on it.
    ASSERT_EQ(Rotulo("lblTipoCuenta"), "UE");
    CambiarPais("US");
    EXPECT_EQ(Rotulo("lblTipoCuenta"), "NOUE");
    EXPECT_EQ(Texto("txtDescCuenta"), "FR7630006000011234567890189");
    EXPECT_EQ(Texto("txtDirSwift"), "BNPAFRPP");
    EXPECT_EQ(Rotulo("lblEntidad"), "Cuenta");
    EXPECT_EQ(TopPx("txtDirSwift"), VentanaBase::Px(1965));
    // A change of country alone counts as an account edit.
    EXPECT_TRUE(Flag("mblnCambioCuenta"));
}

TEST_F(PanelCuenta, DeEspanaAUEVaciaLasCajasYEmpiezaElIBAN)
{
    NuevaCuenta();
    Teclear("txtCodPais", "ES");
    Teclear("txtEntidad", "1234");
    Teclear("txtOficina", "5678");
    Teclear("txtDirSwift", "CAIXESBB");
    // Going from ES to an EU country empties every national box and the Swift. It seeds the
    // account text with the new country code, "FR".
    CambiarPais("FR");
    EXPECT_EQ(Rotulo("lblTipoCuenta"), "UE");
    for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta", "txtDirSwift"})
        EXPECT_TRUE(Texto(n).isEmpty()) << n;
    EXPECT_EQ(Texto("txtDescCuenta"), "FR");
    EXPECT_EQ(IBAN(), (QStringList{"", "", "", "", "", ""}));
    // Another EU country starts the box again with its own code.
    Pais("DE", "ALEMANIA", -1);
    Teclear("txtDescCuenta", "76300");
    // The box held "FR76300" after typing. The new EU country replaces the whole text with its own
    // code, instead of keeping the digits.
    Caja("txtCodPais")->setText(QStringLiteral("DE"));
    EXPECT_EQ(Texto("txtDescCuenta"), "DE");
}

TEST_F(PanelCuenta, LaDisposicionNacionalEligeNo)
{
    NuevaCuenta();
    Teclear("txtCodPais", "ES");
    Opcion("optSi")->click();
    EXPECT_TRUE(Opcion("optSi")->isChecked());
    // Typing ES again applies the national layout again, and that puts the option back to No.
    CambiarPais("ES");
    EXPECT_TRUE(Opcion("optNo")->isChecked());
    EXPECT_FALSE(Opcion("optSi")->isChecked());
}

TEST_F(PanelCuenta, LaEntidadPropiaMuestraElSelectorDeOficinas)
{
    NuevaCuenta();
    Teclear("txtCodPais", "ES");
    Teclear("txtEntidad", "0999");
    EXPECT_TRUE(Visible("cmdSelOficina"));
    // Backspace leaves "099", and typing 8 at 543 gives "0998". The picker shows only for exactly
    // "0999".
    Tecla("txtEntidad", Qt::Key_Backspace);
    EXPECT_FALSE(Visible("cmdSelOficina"));
    Teclear("txtEntidad", "8");
    EXPECT_FALSE(Visible("cmdSelOficina"));
}

// A stored national account with orders keeps its country; selecting another account
// frees the box again.
TEST_F(PanelCuenta, NacionalConOrdenesBloqueaElPais)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    // The second account is the national one with orders, and the country box and picker are
    // disabled while it is selected.
    Clic("sprCuentas", 1, 2);
    EXPECT_EQ(Rotulo("lblTipoCuenta"), "NACIONAL");
    EXPECT_EQ(Texto("txtCuenta"), "1234567890");
    EXPECT_FALSE(Habilitado("txtCodPais"));
    EXPECT_FALSE(Habilitado("cmdSelPais"));
    Clic("sprCuentas", 1, 1);
    EXPECT_TRUE(Habilitado("txtCodPais"));
    EXPECT_TRUE(Habilitado("cmdSelPais"));
}

// The pick lists: a country picked is an edit, a bank or office picked alone is not, and
// a list closed without a choice changes nothing.
class ListasCuenta : public PanelCuenta {
protected:
    // Accepts the row of the list whose code (column 2) is `codigo`; "" closes it.
    static std::function<void(QWidget *)> Elegir(const QString &codigo)
    {
        // The callback gets the list window once it opens. It goes over rows 1..MaxRows, compares
        // column 2 after trimming and makes the matching row active, then accepts. An empty code
        // cancels the list instead.
        return [codigo](QWidget *v) {
            auto *lista = static_cast<FrmBusquedas *>(v);
            if (codigo.isEmpty()) {
                lista->cmdCancelar()->click();
                return;
            }
            vaSpread *g = lista->sprBusqueda();
            for (int r = 1; r <= g->MaxRows(); ++r)
                if (g->GetText(2, r).trimmed() == codigo)
                    g->SetActiveCell(1, r);
            lista->cmdAceptar()->click();
        };
    }
};

TEST_F(ListasCuenta, PaisElegidoMarcaEntidadNo)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Clic("sprCuentas", 1, 1);
    {
        // Each EsperaVentana lives only within its braces, so it covers the one Pulsar inside
        // them.
        EsperaVentana espera(QStringLiteral("FrmBusquedas"), Elegir(QString()));
        Pulsar("cmdSelPais");
    }
    // The list was closed without a choice, so the country stays FR and nothing counts as edited.
    EXPECT_EQ(Texto("txtCodPais"), "FR");
    EXPECT_FALSE(Habilitado("cmdAceptar"));
    {
        EsperaVentana espera(QStringLiteral("FrmBusquedas"), Elegir(QStringLiteral("US")));
        Pulsar("cmdSelPais");
    }
    EXPECT_EQ(Texto("txtCodPais"), "US");
    EXPECT_EQ(Rotulo("lblDescPais"), "ESTADOS UNIDOS");
    EXPECT_TRUE(Habilitado("cmdAceptar"));
    EXPECT_TRUE(Flag("mblnCambioCuenta"));

    Clic("sprCuentas", 1, 2);
    // After selecting the other account nothing is pending. The ASSERT checks this so that the
    // state after the bank pick comes from that pick alone.
    ASSERT_FALSE(Habilitado("cmdAceptar"));
    {
        EsperaVentana espera(QStringLiteral("FrmBusquedas"), Elegir(QStringLiteral("0182")));
        Pulsar("cmdSelEntidad");
    }
    // The bank is filled in, but neither Aceptar nor mblnCambioCuenta is set.
    EXPECT_EQ(Texto("txtEntidad"), "0182");
    EXPECT_FALSE(Habilitado("cmdAceptar"));
    EXPECT_FALSE(Flag("mblnCambioCuenta"));
}

TEST_F(ListasCuenta, PaisDelBeneficiarioElegidoMarcaElBeneficiario)
{
    Abrir();
    {
        EsperaVentana espera(QStringLiteral("FrmBusquedas"), Elegir(QStringLiteral("ES")));
        Pulsar("cmdSelPaisBenef");
    }
    EXPECT_EQ(Texto("txtCodPaisBenef"), "ES");
    EXPECT_EQ(Rotulo("lblDescPaisBenef"), QString::fromUtf8("ESPAÑA"));
    // Picking the beneficiary's country marks the beneficiary as edited, not the account, and that
    // enables Aceptar.
    EXPECT_TRUE(Flag("mblnCambioBeneficiario"));
    EXPECT_TRUE(Habilitado("cmdAceptar"));
}

} // namespace

namespace {

// A stored account that cannot be shown: its error is said, and later edits still count.
TEST_F(PanelCuenta, RellenoFallidoNoDejaLaCargaAbierta)
{
    // "ES1" is too short to split into the national boxes. As O'NEIL's third account, it is row 3
    // in the list.
    const qint64 corta = Cuenta(idA, "ES1", "ES", QStringLiteral("1"), " ");
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Clic("sprCuentas", 1, 3);
    ASSERT_EQ(Rotulo("lblCuenta"), Ids(corta));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados().first().titulo, "CBeneficiariosCtrl.GetDatosCuentaElegida");
    EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Exclamacion);
    // Both loading flags are down after the failure, so the Swift keystroke at 646 counts as an
    // edit and enables Aceptar.
    EXPECT_FALSE(Flag("mblnCargandoCuenta"));
    EXPECT_FALSE(Flag("mblnCargandoDatos"));
    Teclear("txtDirSwift", "A");
    EXPECT_TRUE(Habilitado("cmdAceptar"));
}

} // namespace
