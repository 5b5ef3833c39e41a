// The account section: its layout by the country's account type, what a change of type
// empties and pre-fills, the IBAN display, and clearing the window for the next order.
#include "ComunVentanaOrdenes.h"

#include "support/Capturas.h"
#include "support/TextosEnteros.h"

namespace {

// Parts of the IBAN line, which shows only for a national account: its head, the first and last
// groups, and the first and last dashes.
const char *const kFilaIBAN[] = {"lblIBANEtq", "lblIBAN", "lblDatosIBAN1", "lblDatosIBAN5", "lblSep1", "lblSep5"};

// Fixture for the account section, with a check of the whole layout for each form of account.
class Cuenta : public VentanaOrdenes {
protected:
    // The three layouts the country's type selects: four national boxes, one IBAN box, or one box
    // for any other account.
    enum class Forma { Nacional, IBAN, Otra };

    // What shows of the section for each form of account.
    void Comprobar(Forma forma, int altoMarco) const
    {
        const bool nacional = forma == Forma::Nacional;
        // The entity label's text tells which layout is in use.
        EXPECT_EQ(Texto("lblEntidad"), nacional              ? QStringLiteral("Entidad")
                                       : forma == Forma::IBAN ? QStringLiteral("IBAN")
                                                              : QStringLiteral("Cuenta"));
        EXPECT_TRUE(Visible("lblEntidad"));
        for (const char *n : {"lblOficina", "lblDC", "lblNumCuenta"})
            EXPECT_EQ(Visible(n), nacional) << n;
        for (const char *n : kFilaIBAN)
            EXPECT_EQ(Visible(n), nacional) << n;
        EXPECT_EQ(Visible("txtDescCuenta"), !nacional);
        EXPECT_TRUE(Visible("txtDirSwift"));
        EXPECT_FALSE(Visible("fraOrdenAbonoDirecto"));
        // `Px` divides twips by 15: 2685 gives 179 px for the national frame and 2485 gives 165 px
        // for the others.
        EXPECT_EQ(Alto("fraBancoBeneficiario"), Px(altoMarco));
        if (!nacional) {
            // The account box lies over the four national ones.
            EXPECT_EQ(Hijo<QWidget>("txtDescCuenta")->geometry().topLeft(), Hijo<QWidget>("txtEntidad")->geometry().topLeft());
            // 3735 twips gives 249 px.
            EXPECT_EQ(Ancho("txtDescCuenta"), Px(3735));
            // The Swift box moves up: the IBAN row's top plus the Swift label's height plus 6 px.
            EXPECT_EQ(Hijo<QWidget>("txtDirSwift")->y(),
                      Hijo<QWidget>("lblIBANEtq")->y() + Hijo<QWidget>("lblDirSwift")->height() + 6);
        } else {
            // 2205 twips gives 147 px.
            EXPECT_EQ(Top("txtDirSwift"), Px(2205));
        }
        // The national parts are reached with Tab only for a national account.
        for (const char *n : {"txtEntidad", "cmdSelEntidad", "txtOficina", "cmdSelOficina", "txtDC", "txtCuenta"})
            EXPECT_EQ(bool(Hijo<QWidget>(n)->focusPolicy() & Qt::TabFocus), nacional) << n;
        // Whatever `TextosCortados` returns is joined and compared with "" as a `std::string`, so
        // a failure prints every entry.
        EXPECT_EQ(TextosCortados(w).join(u'\n').toStdString(), "");
    }
    // Set with `setText`, not typed, so the country's change handling runs without the key rules.
    void Pais(const char *codigo) const { Caja("txtCodPais")->setText(QString::fromLatin1(codigo)); }
    // Writes the four national parts directly: entity, office, control digits and number.
    void Cuatro(const char *e, const char *o, const char *dc, const char *n) const
    {
        Caja("txtEntidad")->setText(QString::fromLatin1(e));
        Caja("txtOficina")->setText(QString::fromLatin1(o));
        Caja("txtDC")->setText(QString::fromLatin1(dc));
        Caja("txtCuenta")->setText(QString::fromLatin1(n));
    }
};

TEST_F(Cuenta, ElTipoDelPaisDecideLaForma)
{
    for (const int tipo : {2, 3}) {
        SCOPED_TRACE(tipo);
        Abrir(tipo);
        Pais("ES");
        EXPECT_EQ(Texto("lblDescPaisBeneficiario"), QStringLiteral("España"));
        EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("NACIONAL"));
        Comprobar(Forma::Nacional, 2685);
        // The national boxes and their pickers take tab positions 12 to 17, the account box 18.
        QStringList cadena;
        // Walks the focus chain from `txtCodPais` and keeps each of the nine names the first time
        // it is seen, which gives their Tab order.
        for (QWidget *f = Hijo<QWidget>("txtCodPais"); cadena.size() < 9; f = f->nextInFocusChain())
            if (!f->objectName().isEmpty() && !cadena.contains(f->objectName()) &&
                QStringList{"txtCodPais", "cmdSelPais", "txtEntidad", "cmdSelEntidad", "txtOficina", "cmdSelOficina",
                            "txtDC", "txtCuenta", "txtDescCuenta"}
                    .contains(f->objectName()))
                cadena << f->objectName();
        EXPECT_EQ(cadena, (QStringList{"txtCodPais", "cmdSelPais", "txtEntidad", "cmdSelEntidad", "txtOficina",
                                       "cmdSelOficina", "txtDC", "txtCuenta", "txtDescCuenta"}));

        Pais("FR");
        EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("UE"));
        Comprobar(Forma::IBAN, 2485);
        Pais("US");
        EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("NOUE"));
        Comprobar(Forma::Otra, 2485);
        // An empty country is another country's account here.
        Pais("");
        EXPECT_EQ(Texto("lblDescPaisBeneficiario"), QString());
        Comprobar(Forma::Otra, 2485);
    }
}

TEST_F(Cuenta, UnCodigoQueLaTablaNoTieneEsOtraCuentaTambienEspana)
{
    // With ES removed from `Paises`, Spain gets the NOUE type and the other layout. The type comes
    // from the table, not from the code itself.
    gConexion().Execute(QStringLiteral("DELETE FROM Paises WHERE PaisSwf = 'ES'"));
    Abrir(2);
    Pais("ES");
    EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("NOUE"));
    Comprobar(Forma::Otra, 2485);
}

TEST_F(Cuenta, LaTransferenciaNacionalEsNacionalConOSinPais)
{
    // Type 1 starts with country ES, the direct-credit frame visible and `optNo` checked.
    Abrir(1);
    EXPECT_EQ(Texto("txtCodPais"), QStringLiteral("ES"));
    EXPECT_TRUE(Visible("fraOrdenAbonoDirecto"));
    EXPECT_TRUE(Marcada("optNo"));
    // An empty country is national on this screen; the type label is never written here.
    Pais("");
    EXPECT_TRUE(Visible("lblIBAN"));
    EXPECT_TRUE(Visible("fraOrdenAbonoDirecto"));
    EXPECT_TRUE(Marcada("optNo"));
    EXPECT_EQ(Texto("lblTipoCuenta"), QString());
}

TEST_F(Cuenta, ElIBANDeUnaCuentaNacionalYSusGrupos)
{
    Abrir(1);
    // The 20 digits 2100 0418 45 0200051332 are regrouped in fours as 2100, 0418, 4502, 0005 and
    // 1332. The head is ES91.
    Cuatro("2100", "0418", "45", "0200051332");
    EXPECT_EQ(Texto("lblIBAN"), QStringLiteral("ES91"));
    const char *const grupos[] = {"2100", "0418", "4502", "0005", "1332"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Texto(QStringLiteral("lblDatosIBAN%1").arg(i + 1).toLatin1().constData()), QString::fromLatin1(grupos[i]));
    Capturas::Guardar(w, "Orden_IBAN");
    // The dashes stand on the groups' line: same top, same height, centred alike.
    for (int i = 1; i <= 5; ++i) {
        const QWidget *guion = Hijo<QWidget>(QStringLiteral("lblSep%1").arg(i).toLatin1().constData());
        const QWidget *grupo = Hijo<QWidget>(QStringLiteral("lblDatosIBAN%1").arg(i).toLatin1().constData());
        EXPECT_EQ(guion->y(), grupo->y()) << i;
        EXPECT_EQ(guion->height(), grupo->height()) << i;
        EXPECT_EQ(static_cast<const QLabel *>(guion)->alignment(), static_cast<const QLabel *>(grupo)->alignment()) << i;
    }

    // Partial parts fill their groups; the head waits for the whole account.
    Cuatro("2100", "0418", "", "");
    EXPECT_EQ(Texto("lblIBAN"), QString());
    EXPECT_EQ(Texto("lblDatosIBAN1"), QStringLiteral("2100"));
    EXPECT_EQ(Texto("lblDatosIBAN2"), QStringLiteral("0418"));
    for (const char *n : {"lblDatosIBAN3", "lblDatosIBAN4", "lblDatosIBAN5"})
        EXPECT_EQ(Texto(n), QString()) << n;
    Caja("txtDC")->setText(QStringLiteral("45"));
    EXPECT_EQ(Texto("lblDatosIBAN3"), QStringLiteral("45"));
    EXPECT_EQ(Texto("lblDatosIBAN4"), QString());
    EXPECT_EQ(Texto("lblIBAN"), QString());
}

TEST_F(Cuenta, DeEspanaAUnPaisDeLaUEVaciaYEmpiezaElIBANConSuCodigo)
{
    Abrir(2);
    Pais("ES");
    Cuatro("2100", "0418", "45", "0200051332");
    Caja("txtDirSwift")->setText(QStringLiteral("CAIXESBBXXX"));
    // The move to FR empties the national boxes and the Swift box and clears both direct-credit
    // options. The account box is pre-filled with FR.
    Pais("FR");
    for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta", "txtDirSwift"})
        EXPECT_EQ(Texto(n), QString()) << n;
    EXPECT_EQ(Texto("lblIBAN"), QString());
    EXPECT_FALSE(Marcada("optSi"));
    EXPECT_FALSE(Marcada("optNo"));
    EXPECT_EQ(Texto("txtDescCuenta"), QStringLiteral("FR"));

    // From one EU country to another: an IBAN of the old country gives way to the new code;
    // one that already begins with the new code stays.
    Caja("txtDescCuenta")->setText(QStringLiteral("FR7630006000011234567890189"));
    // An IBAN that begins with FR gives way to DE.
    Pais("DE");
    EXPECT_EQ(Texto("txtDescCuenta"), QStringLiteral("DE"));
    Caja("txtDescCuenta")->setText(QStringLiteral("DE89370400440532013000"));
    Caja("txtDirSwift")->setText(QStringLiteral("COBADEFFXXX"));
    // "de" is not the same as "DE", so the DE IBAN gives way to the bare "de".
    Pais("de");
    EXPECT_EQ(Texto("txtDescCuenta"), QStringLiteral("de")) << "compared exactly, case included";
    Pais("FR");
    Caja("txtDescCuenta")->setText(QStringLiteral("FR76"));
    Caja("txtDirSwift")->setText(QStringLiteral("BNPAFRPP"));
    // Setting FR again keeps "FR76", which already begins with FR.
    Pais("FR");
    EXPECT_EQ(Texto("txtDescCuenta"), QStringLiteral("FR76"));
}

TEST_F(Cuenta, TeclearElPaisPasaPorOtraCuentaYVaciaLaCuenta)
{
    Abrir(3);
    Pais("ES");
    Cuatro("2100", "0418", "45", "0200051332");
    // A one-letter code is not in the table: other country, the account emptied.
    Caja("txtCodPais")->clear();
    // "f" alone names no country, so the type is NOUE and the entity box is emptied.
    Teclear("txtCodPais", QStringLiteral("f"));
    EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("NOUE"));
    EXPECT_EQ(Texto("txtEntidad"), QString());
    // Completing "FR" gives the UE type, but coming from NOUE the account box is not pre-filled.
    Teclear("txtCodPais", QStringLiteral("r"));
    EXPECT_EQ(Texto("txtCodPais"), QStringLiteral("FR"));
    EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("UE"));
    EXPECT_EQ(Texto("txtDescCuenta"), QString()) << "from NOUE there is no pre-fill";
}

TEST_F(Cuenta, ElSelectorDeOficinaSoloConLaEntidadPropia)
{
    Abrir(1);
    EXPECT_FALSE(Visible("cmdSelOficina"));
    // The picker shows for entity 0999. Replacing the last digit with 8 hides it again.
    Teclear("txtEntidad", QStringLiteral("0999"));
    EXPECT_TRUE(Visible("cmdSelOficina"));
    Tecla("txtEntidad", Qt::Key_Backspace);
    Teclear("txtEntidad", QStringLiteral("8"));
    EXPECT_FALSE(Visible("cmdSelOficina"));
    // A national layout hides it whatever the entity holds.
    Abrir(2);
    Pais("ES");
    Caja("txtEntidad")->setText(QStringLiteral("0999"));
    ASSERT_TRUE(Visible("cmdSelOficina"));
    // Setting the country again in lower case keeps the entity text but hides the picker.
    Pais("es");
    EXPECT_EQ(Texto("txtEntidad"), QStringLiteral("0999"));
    EXPECT_FALSE(Visible("cmdSelOficina"));
}

TEST_F(Cuenta, LimpiarTrasGuardarUnaTransfronterizaDejaOtraCuentaYGastosCompartidos)
{
    Abrir(2);
    Teclear("txtCodBen", QStringLiteral("b1"));
    Pais("ES");
    Cuatro("2100", "0418", "45", "0200051332");
    Caja("txtImporte")->setText(QStringLiteral("12,50"));
    FijarOpcion("optBeneficiario");
    Caja("txtCodPaisBenef")->setText(QStringLiteral("ES"));

    // A full clear on the cross-border screen empties the country, which gives NOUE and the other
    // layout. The boxes are emptied, the expenses go back to `optComxOrdeBene`, the beneficiary
    // code returns to 0 and the lookup flag is reset.
    w->LimpiaPantalla(true);
    EXPECT_EQ(Texto("txtCodPais"), QString());
    EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("NOUE"));
    Comprobar(Forma::Otra, 2485);
    for (const char *n : {"txtCodBen", "txtEntidad", "txtCuenta", "txtImporte", "txtCodPaisBenef", "txtDescCuenta"})
        EXPECT_EQ(Texto(n), QString()) << n;
    EXPECT_TRUE(Marcada("optComxOrdeBene"));
    EXPECT_EQ(Texto("lblCodBen"), QStringLiteral("0"));
    EXPECT_FALSE(w->mblnMostrarSelBeneficiario);
}

TEST_F(Cuenta, LimpiarSinTodoDejaLosDatosDeLaOrden)
{
    Abrir(1);
    Teclear("txtNombre", QStringLiteral("Ana"));
    Cuatro("2100", "0418", "45", "0200051332");
    Caja("txtImporte")->setText(QStringLiteral("12,50"));
    FijarOpcion("optSi");
    FijarOpcion("optBeneficiario");
    // Without `true`, the beneficiary and account are emptied and ES with `optNo` is restored,
    // while the amount and the expenses option stay. With `true`, the amount is also emptied and
    // `optOrdenante` is checked.
    w->LimpiaPantalla(false);
    EXPECT_EQ(Texto("txtNombre"), QString());
    EXPECT_EQ(Texto("txtEntidad"), QString());
    EXPECT_TRUE(Marcada("optNo"));
    EXPECT_EQ(Texto("txtCodPais"), QStringLiteral("ES"));
    EXPECT_EQ(Texto("txtImporte"), QStringLiteral("12,50"));
    EXPECT_TRUE(Marcada("optBeneficiario"));
    w->LimpiaPantalla(true);
    EXPECT_EQ(Texto("txtImporte"), QString());
    EXPECT_TRUE(Marcada("optOrdenante"));
}

} // namespace
