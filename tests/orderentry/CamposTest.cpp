// The boxes of the order entry window under real keys: their rules, look-ups, formats on
// entering and leaving, pastes, and which keys and changes mark the order.
#include "ComunVentanaOrdenes.h"

#include <QApplication>
#include <QClipboard>

namespace {

// Fixture for the boxes. Moving the focus runs each box's formatting on entering and on leaving,
// and these helpers drive that.
class Campos : public VentanaOrdenes {
protected:
    // Leaves the box for another one, as Tab does.
    void Salir() const { Hijo<QWidget>("txtNombre")->setFocus(); }
    // Giving the box the focus applies its entering format before any key is typed.
    void Entrar(const char *n) const { Hijo<QWidget>(n)->setFocus(); }
};

TEST_F(Campos, PaisDeLaCuentaEnMayusculasConSuNombreYSuForma)
{
    Abrir(2);
    // On the cross-border screen a blank is refused: the box stays empty, nothing is marked and
    // Aceptar stays off.
    Teclear("txtCodPais", QStringLiteral(" "));
    EXPECT_EQ(Texto("txtCodPais"), QString());
    EXPECT_FALSE(Cambios()) << "a blank is refused without marking";
    EXPECT_FALSE(Aceptar());

    // Lower case is raised. Two letters complete a code that `Paises` names España, and the
    // section takes the national labels.
    Teclear("txtCodPais", QStringLiteral("es"));
    EXPECT_EQ(Texto("txtCodPais"), QStringLiteral("ES"));
    EXPECT_EQ(Texto("lblDescPaisBeneficiario"), QStringLiteral("España"));
    EXPECT_EQ(Texto("lblEntidad"), QStringLiteral("Entidad"));
    EXPECT_TRUE(Visible("lblIBAN"));
    EXPECT_TRUE(Cambios());
}

TEST_F(Campos, EnLosPaisesUnDigitoSeRechazaYUnCorcheteEntraYAmbosMarcan)
{
    for (const char *caja : {"txtPaisIE", "txtCodPaisBenef"}) {
        SCOPED_TRACE(caja);
        // `txtPaisIE` is tested on the special transfer (3), `txtCodPaisBenef` on the cross-border
        // cheque (6).
        Abrir(qstrcmp(caja, "txtPaisIE") == 0 ? 3 : 6);
        // The digit is refused, yet it marks, unlike the blank in `txtCodPais` above.
        Teclear(caja, QStringLiteral("1"));
        EXPECT_EQ(Texto(caja), QString());
        EXPECT_TRUE(Cambios());
        // The bracket is kept and "f" is raised, giving "[F".
        Teclear(caja, QStringLiteral("[f"));
        EXPECT_EQ(Texto(caja), QStringLiteral("[F"));
    }
    // After the loop the window is type 6. Clearing the box lets the lookup start from a single
    // letter.
    Caja("txtCodPaisBenef")->clear();
    Teclear("txtCodPaisBenef", QStringLiteral("f"));
    EXPECT_EQ(Texto("lblDescPaisBenef"), QString()) << "an incomplete code names no country";
    Teclear("txtCodPaisBenef", QStringLiteral("r"));
    EXPECT_EQ(Texto("lblDescPaisBenef"), QStringLiteral("Francia"));
}

TEST_F(Campos, ElCodigoPostalEspanolTraeLaProvincia)
{
    Abrir(1);
    // Set without typing, so the postal-code rule sees Spain.
    Caja("txtCodPaisBenef")->setText(QStringLiteral("ES"));
    Teclear("txtCP", QStringLiteral("a"));
    EXPECT_EQ(Texto("txtCP"), QString());
    // "28" brings Madrid. A Backspace leaves "2", and the province is emptied again.
    Teclear("txtCP", QStringLiteral("28"));
    EXPECT_EQ(Texto("txtProvincia"), QStringLiteral("Madrid"));
    Tecla("txtCP", Qt::Key_Backspace);
    EXPECT_EQ(Texto("txtProvincia"), QString());

    // Another country: letters in upper case, the province left alone.
    Caja("txtCP")->clear();
    Caja("txtCodPaisBenef")->setText(QStringLiteral("FR"));
    Caja("txtProvincia")->setText(QStringLiteral("Bretaña"));
    // For FR the letter is accepted and raised, giving A28. The province typed by hand is kept.
    Teclear("txtCP", QStringLiteral("a28"));
    EXPECT_EQ(Texto("txtCP"), QStringLiteral("A28"));
    EXPECT_EQ(Texto("txtProvincia"), QStringLiteral("Bretaña"));
}

TEST_F(Campos, CuentaDeOtroPaisEnMayusculasSinSignosNiEspacios)
{
    Abrir(2);
    Caja("txtCodPais")->setText(QStringLiteral("FR"));
    // "fr76-/ ñ3" becomes FR763: letters are raised, while the dash, slash, blank and ñ are
    // dropped.
    Teclear("txtDescCuenta", QStringLiteral("fr76-/ ñ3"));
    EXPECT_EQ(Texto("txtDescCuenta"), QStringLiteral("FR763"));
}

TEST_F(Campos, LaClaveDelBeneficiarioEnMayusculasYPendienteDeBuscar)
{
    Abrir(5);
    ASSERT_FALSE(w->mblnMostrarSelBeneficiario);
    Teclear("txtCodBen", QStringLiteral("abcñ"));
    // Only a to z are raised: ñ stays lower case. Typing also leaves the beneficiary lookup
    // pending.
    EXPECT_EQ(Texto("txtCodBen"), QStringLiteral("ABCñ"));
    EXPECT_TRUE(w->mblnMostrarSelBeneficiario);
    EXPECT_TRUE(Cambios());
}

TEST_F(Campos, ElMenosCambiaElSignoEnChequesYPagaresSinMarcar)
{
    for (const int tipo : {5, 8}) {
        SCOPED_TRACE(tipo);
        Abrir(tipo);
        // Cheques (5) and promissory notes (8): the first minus puts the sign in front and the
        // second takes it away. Neither press marks a change, but Aceptar is enabled.
        Caja("txtImporte")->setText(QStringLiteral("12,50"));
        Entrar("txtImporte");
        Teclear("txtImporte", QStringLiteral("-"));
        EXPECT_EQ(Texto("txtImporte"), QStringLiteral("-12,50"));
        EXPECT_FALSE(Cambios());
        EXPECT_TRUE(Aceptar());
        Teclear("txtImporte", QStringLiteral("-"));
        EXPECT_EQ(Texto("txtImporte"), QStringLiteral("12,50"));
        EXPECT_FALSE(Cambios());
    }
    // For types 1, 2 and 6, the cross-border cheque included, the minus is refused and Aceptar
    // stays off.
    for (const int tipo : {1, 2, 6}) {
        SCOPED_TRACE(tipo);
        Abrir(tipo);
        Teclear("txtImporte", QStringLiteral("-"));
        EXPECT_EQ(Texto("txtImporte"), QString());
        EXPECT_FALSE(Aceptar());
        Teclear("txtImporte", QStringLiteral("12.5"));
        EXPECT_EQ(Texto("txtImporte"), QStringLiteral("12,5")) << "the point is the decimal separator";
        EXPECT_TRUE(Cambios());
    }
}

TEST_F(Campos, ElImporteSinSeparadoresAlEntrarYAgrupadoAlSalir)
{
    const struct {
        QLocale locale;
        const char *mostrado;
        const char *editado;
        const char *cero;
    } casos[] = {
        {QLocale(QLocale::Spanish, QLocale::Spain), "1.234,50", "1234,50", "0,00"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1,234.50", "1234.50", "0.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cero);
        // Set before `Abrir`, so the window is built under that locale.
        QLocale::setDefault(c.locale);
        Abrir(1);
        // Entering removes the grouping, turning 1.234,50 into 1234,50 (or 1,234.50 into 1234.50).
        // Leaving puts it back.
        Caja("txtImporte")->setText(QString::fromLatin1(c.mostrado));
        Entrar("txtImporte");
        EXPECT_EQ(Texto("txtImporte"), QString::fromLatin1(c.editado));
        Salir();
        EXPECT_EQ(Texto("txtImporte"), QString::fromLatin1(c.mostrado));
        // An empty box stays empty on entering and becomes a zero with two decimals on leaving.
        Caja("txtImporte")->clear();
        Entrar("txtImporte");
        EXPECT_EQ(Texto("txtImporte"), QString());
        Salir();
        EXPECT_EQ(Texto("txtImporte"), QString::fromLatin1(c.cero));
        EXPECT_FALSE(Cambios()) << "formatting is no change";
    }
}

TEST_F(Campos, CodigoEstadisticoSeisDigitosConPuntosFueraDeLaCaja)
{
    Abrir(3);
    Entrar("txtCodEstadistico");
    // Each accepted digit marks on its own.
    Teclear("txtCodEstadistico", QStringLiteral("1"));
    EXPECT_TRUE(Cambios()) << "every digit marks";
    // The letter is refused and the digits join the first one to make 123456. A seventh digit is
    // refused.
    Teclear("txtCodEstadistico", QStringLiteral("a23456"));
    EXPECT_EQ(Texto("txtCodEstadistico"), QStringLiteral("123456"));
    Teclear("txtCodEstadistico", QStringLiteral("7"));
    EXPECT_EQ(Texto("txtCodEstadistico"), QStringLiteral("123456"));
    Salir();
    EXPECT_EQ(Texto("txtCodEstadistico"), QStringLiteral("12.34.56"));
    Entrar("txtCodEstadistico");
    EXPECT_EQ(Texto("txtCodEstadistico"), QStringLiteral("123456"));
    // Two Backspaces leave 1234. On leaving, the dots still follow each pair, giving "12.34.".
    Tecla("txtCodEstadistico", Qt::Key_Backspace);
    Tecla("txtCodEstadistico", Qt::Key_Backspace);
    Salir();
    EXPECT_EQ(Texto("txtCodEstadistico"), QStringLiteral("12.34."));
}

TEST_F(Campos, SuprimirMarcaAunEnUnaCajaVacia)
{
    // One fresh type 3 window per box, so each mark comes only from the Delete in that box.
    for (const char *caja : {"txtNombre", "txtObservaciones", "txtImporte", "txtCodEstadistico", "txtEntidad"}) {
        SCOPED_TRACE(caja);
        Abrir(3);
        Entrar(caja);
        Tecla(caja, Qt::Key_Delete);
        EXPECT_TRUE(Cambios());
        EXPECT_TRUE(Aceptar());
    }
}

TEST_F(Campos, UnPegadoObedeceALaReglaDeLaCaja)
{
    Abrir(1);
    QApplication::clipboard()->setText(QStringLiteral("12ab"));
    Entrar("txtEntidad");
    // "12ab" is refused whole, not cut down to "12", and marks nothing. "2100" passes and marks.
    QTest::keyClick(Caja("txtEntidad"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Texto("txtEntidad"), QString()) << "refused whole";
    EXPECT_FALSE(Cambios());
    QApplication::clipboard()->setText(QStringLiteral("2100"));
    QTest::keyClick(Caja("txtEntidad"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Texto("txtEntidad"), QStringLiteral("2100"));
    EXPECT_TRUE(Cambios());
}

TEST_F(Campos, QueMarcaCadaCaja)
{
    // The telephone: a refused key marks nothing; Backspace marks even on an empty box.
    Abrir(1);
    // The letter is refused in the telephone and marks nothing.
    Teclear("txtTelefono", QStringLiteral("x"));
    EXPECT_FALSE(Cambios());
    Tecla("txtTelefono", Qt::Key_Backspace);
    EXPECT_TRUE(Cambios());

    // Control digits and number only enable Aceptar; entity and office mark.
    Abrir(1);
    // Typing in `txtDC` and then in `txtCuenta` enables Aceptar and leaves the change flag set.
    Teclear("txtDC", QStringLiteral("4"));
    Teclear("txtCuenta", QStringLiteral("x"));
    EXPECT_TRUE(Aceptar());
    EXPECT_TRUE(Cambios()) << "the change of the control digits' text marks";
    // `txtCuenta` alone enables Aceptar without marking. Typing into the office box does mark.
    Abrir(1);
    Teclear("txtCuenta", QStringLiteral("x"));
    EXPECT_TRUE(Aceptar());
    EXPECT_FALSE(Cambios());
    Teclear("txtOficina", QStringLiteral("x"));
    EXPECT_TRUE(Cambios());

    // An option clicked, and a date picked.
    Abrir(1);
    // A clicked option marks.
    QTest::mouseClick(Hijo<QRadioButton>("optBeneficiario"), Qt::LeftButton);
    EXPECT_TRUE(Cambios());
    Abrir(5);
    // A date set from code, with no key, also marks.
    Hijo<DTPicker>("dtpFechaPago")->setDate(QDate(2024, 6, 1));
    EXPECT_TRUE(Cambios());
}

TEST_F(Campos, LasObservacionesNoPasanDeSuLongitud)
{
    Abrir(1);
    // 75 letters typed, 72 kept.
    Teclear("txtObservaciones", QString(75, u'x'));
    EXPECT_EQ(Texto("txtObservaciones").size(), 72);
    EXPECT_TRUE(Cambios());
    Abrir(3);
    // Of the 80 characters pasted into the concept box, the first 70 are kept.
    QApplication::clipboard()->setText(QString(80, u'y'));
    Entrar("txtConceptoIE");
    QTest::keyClick(Hijo<QWidget>("txtConceptoIE"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Texto("txtConceptoIE"), QString(70, u'y'));
}

// The remarks and the concept of a payment abroad go whole into one record of the payment
// file: Return types nothing into them, a pasted line break is one blank.
TEST_F(Campos, LasObservacionesNoTomanSaltosDeLinea)
{
    Abrir(3);
    for (const char *caja : {"txtObservaciones", "txtConceptoIE"}) {
        Entrar(caja);
        // This local `w` hides the fixture's window pointer inside the loop.
        QWidget *w = Hijo<QWidget>(caja);
        QTest::keyClicks(w, QStringLiteral("PRIMERA"));
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter);
        // The text adds up as "PRIMERA" plus " SEGUNDA " plus "A B" from the pasted "A\r\nB",
        // giving the expected line.
        QTest::keyClicks(w, QStringLiteral(" SEGUNDA "));
        QApplication::clipboard()->setText(QStringLiteral("A\r\nB"));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Texto(caja), QStringLiteral("PRIMERA SEGUNDA A B")) << caja;
        EXPECT_TRUE(Hijo<QWidget>(caja)->isVisible()) << caja;
    }
}

} // namespace
