// Loading a stored order into the open order entry window (a stand-in registered under
// its name), under Spanish regional settings.
#include "support/LocaleEspanol.h"
#include "ComunOrdenes.h"
#include "VentanaOrdenesDoble.h"

#include "core/ErrorApp.h"
#include "orders/COrdenesCtrl.h"
#include "reference/CPaisesDb.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

class GetOrden : public PruebaOrdenes {
protected:
    void SetUp() override
    {
        PruebaOrdenes::SetUp();
        CPaisesDb paises;
        // UE is -1 for FR and ES and 0 for US. SeccionDeCuentaSegunElPais relies on FR reading as
        // "UE", US as "NOUE", and a code absent from this table (ZZ) as blank.
        paises.blnInsert_Paises({{"PaisDGA", "011"}, {"Descripcion", "ESPAÑA"}, {"PaisSwf", "ES"}, {"UE", -1}});
        paises.blnInsert_Paises({{"PaisDGA", "001"}, {"Descripcion", "FRANCIA"}, {"PaisSwf", "FR"}, {"UE", -1}});
        paises.blnInsert_Paises({{"PaisDGA", "400"}, {"Descripcion", "ESTADOS UNIDOS"}, {"PaisSwf", "US"}, {"UE", 0}});
        // Nombre 'ANA PEREZ ' and Identificacion ' ' are padded on purpose. The first test expects
        // "ANA PEREZ" and "" in the window, so loading must trim both.
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, CodPostal, Provincia,"
                                           " Localidad, Telefono, Email, Identificacion, Pais)"
                                           " VALUES ('B1', 'ANA PEREZ ', 'Mayor 1', '28004', 'Madrid', 'Madrid',"
                                           " '600000000', 'ana@example.com', ' ', 'ES')"));
        // Keeps the generated IdBeneficiario. The tests compare lblCodBen and the orders'
        // beneficiary against it.
        ana = gConexion().UltimoId();
    }
    // Writes the columns of an order of the remittance.
    qint64 OrdenCon(qint64 rem, const QVariant &benef, const QVariant &cuenta, const QVariantMap &columnas = {})
    {
        // Every order starts with 123450 cents and state 1. Under the Spanish locale that amount
        // must appear as "1.234,50" in txtImporte.
        const qint64 id = Orden(rem, benef, 123450, 1, {}, cuenta);
        // Each extra column gets its own UPDATE after the insert. The key is spliced into the SQL
        // as a column name, so only real column names of Ordenes may be passed. The values go as
        // bound parameters.
        for (auto it = columnas.begin(); it != columnas.end(); ++it)
            gConexion().Execute(QStringLiteral("UPDATE Ordenes SET %1 = ? WHERE IdOrden = ?").arg(it.key()), false,
                                {it.value(), id});
        return id;
    }
    // A registered window of the screen, its boxes holding what an earlier layout left.
    std::unique_ptr<VentanaOrdenesDoble> Ventana(int pantalla, int tipo)
    {
        auto w = std::make_unique<VentanaOrdenesDoble>(pantalla, tipo);
        // These boxes start as "antes" so a test can tell a box GetOrden wrote or cleared from one
        // it left alone. txtDirSwift and lblCodBen are not in this list, so tests that need them
        // set them by hand.
        for (const char *n : {"txtCodBen", "txtNombre", "txtEntidad", "txtOficina", "txtDC", "txtCuenta", "txtDescCuenta"})
            w->Fijar(n, QStringLiteral("antes"));
        // The counter starts at 0 before registering. Every country reaction counted afterwards
        // was therefore caused by GetOrden.
        w->reaccionesPais = 0;
        // GetOrden finds the window only through this registration. Once the returned pointer is
        // reset, OrdenQueNoExisteNoEscribeYSinVentanaFalla expects GetOrden to throw.
        w->Registrar();
        return w;
    }

    COrdenesCtrl ctrl;
    // Held as a member so the Spanish settings cover the whole test, including the "1.234,50" and
    // "100,00" amount texts.
    LocaleEspanol localeAnterior;
    qint64 ana = 0;
};

TEST_F(GetOrden, TransferenciaNacionalLlenaBeneficiarioCuentaEImporte)
{
    const qint64 rem = Remesa(QStringLiteral("1"));
    const qint64 cta = Cuenta(ana, QStringLiteral("ES6812345678061234567890"));
    // The order's own beneficiary id is not the account's: the account's is shown.
    const qint64 id = OrdenCon(rem, Beneficiario(QStringLiteral("OTRO")), cta, {{"Referencia12", " R12 "}});
    auto w = Ventana(1, 1);
    // false is expected both here, where every box is filled, and for a missing order. The tests
    // therefore judge a load by the boxes, not by the return value.
    EXPECT_FALSE(ctrl.GetOrden(id));

    // Filling txtCodPais must fire the country reaction at least once. The failure tests expect it
    // never fired.
    EXPECT_GE(w->reaccionesPais, 1);
    // The stored account "ES6812345678061234567890" is split after its four-character head into
    // 1234 / 5678 / 06 / 1234567890. txtDescCuenta is emptied from "antes" because the account is
    // national. Referencia12 " R12 " loads trimmed.
    const std::pair<const char *, const char *> esperado[] = {
        {"txtCodBen", "B1"},       {"txtNombre", "ANA PEREZ"}, {"txtCodPais", "ES"},
        {"txtEntidad", "1234"},    {"txtOficina", "5678"},     {"txtDC", "06"},            {"txtCuenta", "1234567890"},
        {"txtDirSwift", "BSCHESMM"}, {"txtImporte", "1.234,50"}, {"txtReferencia12", "R12"}, {"txtIdentificacion", ""},
        {"txtCodPaisBenef", "ES"}, {"txtEmail", "ana@example.com"}, {"txtDescCuenta", ""}};
    for (const auto &[control, texto] : esperado)
        EXPECT_EQ(w->Texto(control), QString::fromUtf8(texto)) << control;
    EXPECT_EQ(w->Texto("lblCodBen"), QString::number(ana));
    EXPECT_TRUE(w->Marcada("optSi"));
    EXPECT_TRUE(w->Marcada("optOrdenante")); // Null charges
    // With no stored dates, both date pickers are expected to show 1990-01-01.
    EXPECT_EQ(w->Fecha("dtpFechaPago"), QDate(1990, 1, 1));
    EXPECT_EQ(w->Fecha("dtpFechaVtoFactura"), QDate(1990, 1, 1));
    EXPECT_EQ(w->Texto("lblTipoCuenta"), ""); // only screen 6 writes it for a national account
}

TEST_F(GetOrden, GastosPorPantalla)
{
    struct Caso {
        const char *nombre;
        int pantalla, tipo;
        QVariant gastos;
        const char *marcada;
    };
    // The window is pre-marked optBeneficiario. For the cross-border cheque, null Gastos selects
    // optOrdenante and "3" selects optComxOrdeBene. On screens 2 and 3 the options must stay as
    // they were, even with Gastos "1" or null.
    const Caso casos[] = {
        {"cheque transfronterizo sin gastos", 5, 6, {}, "optOrdenante"},
        {"cheque transfronterizo compartido", 5, 6, "3", "optComxOrdeBene"},
        {"cheque nacional: no se tocan", 2, 5, "1", "optBeneficiario"},
        {"pagaré: no se tocan", 3, 8, {}, "optBeneficiario"},
    };
    for (const Caso &c : casos) {
        // Each case gets its own remittance, coded by the type number, with no account.
        const qint64 id = OrdenCon(Remesa(QString::number(c.tipo)), ana, {}, {{"Gastos", c.gastos}});
        auto w = Ventana(c.pantalla, c.tipo);
        w->Marcar("optBeneficiario");
        ctrl.GetOrden(id);
        for (const char *o : {"optOrdenante", "optBeneficiario", "optComxOrdeBene"})
            EXPECT_EQ(w->Marcada(o), QLatin1String(o) == QLatin1String(c.marcada)) << c.nombre << " " << o;
        // The beneficiary loads on every screen, whether or not the charges are touched.
        EXPECT_EQ(w->Texto("txtCodBen"), "B1") << c.nombre;
    }
}

TEST_F(GetOrden, ChequeEspecialYTransferenciaEspecial)
{
    // The statistic code is shown in dot-separated pairs: "1234" becomes "12.34." here and
    // "123456" becomes "12.34.56" below. IndicadorEstado "02" marks optNoMercancias, "01" marks
    // optMercancias. FechaTalon fills dtpFechaPago, and Observaciones is trimmed.
    const qint64 cheque = OrdenCon(Remesa(QStringLiteral("7")), ana, {},
                                   {{"IndicadorEstado", "02"}, {"CodigoEstadistico", "1234"}, {"PaisMercancia", "DE"},
                                    {"ConceptoPagoExterior", "Servicios"}, {"FechaTalon", "2024-03-31"},
                                    {"Observaciones", "Nota "}});
    auto w = Ventana(7, 7);
    ctrl.GetOrden(cheque);
    EXPECT_TRUE(w->Marcada("optNoMercancias"));
    EXPECT_EQ(w->Texto("txtCodEstadistico"), "12.34.");
    EXPECT_EQ(w->Texto("txtPaisIE"), "DE");
    EXPECT_EQ(w->Texto("txtConceptoIE"), "Servicios");
    EXPECT_EQ(w->Texto("txtObservaciones"), "Nota");
    EXPECT_EQ(w->Fecha("dtpFechaPago"), QDate(2024, 3, 31));
    EXPECT_EQ(w->Texto("txtEntidad"), "antes"); // a cheque screen has no account section

    // The cheque window is destroyed before the transfer window is created and registered, so the
    // second GetOrden fills the new window.
    w.reset();
    const qint64 cta = Cuenta(ana, QStringLiteral("ES6812345678061234567890"));
    const qint64 transf = OrdenCon(Remesa(QStringLiteral("3")), ana, cta, {{"CodigoEstadistico", "123456"}, {"IndicadorEstado", "01"}});
    auto t = Ventana(6, 3);
    ctrl.GetOrden(transf);
    // On screen 6 a national account writes "NACIONAL". On screen 1 the label stays empty, as the
    // first test shows.
    EXPECT_EQ(t->Texto("lblTipoCuenta"), "NACIONAL");
    EXPECT_EQ(t->Texto("txtCodEstadistico"), "12.34.56");
    EXPECT_TRUE(t->Marcada("optMercancias"));
    EXPECT_EQ(t->Texto("txtCuenta"), "1234567890");
}

TEST_F(GetOrden, SeccionDeCuentaSegunElPais)
{
    struct Caso {
        const char *nombre;
        int pantalla;
        const char *cuenta;
        const char *pais;
        const char *tipoCuenta;
        const char *descCuenta;
    };
    // lblTipoCuenta follows the country's UE column, and txtDescCuenta takes the whole account
    // text. A country missing from Paises blanks both, while txtCodPais still shows the stored
    // code.
    const Caso casos[] = {
        {"UE", 4, "FR7630006000011234567890189", "FR", "UE", "FR7630006000011234567890189"},
        {"fuera de la UE", 4, "123-456", "US", "NOUE", "123-456"},
        {"país que no está en la tabla", 4, "X1", "ZZ", "", ""},
    };
    for (const Caso &c : casos) {
        const qint64 cta = Cuenta(ana, QString::fromLatin1(c.cuenta), QString::fromLatin1(c.pais));
        const qint64 id = OrdenCon(Remesa(QStringLiteral("2")), ana, cta);
        auto w = Ventana(c.pantalla, 2);
        ctrl.GetOrden(id);
        EXPECT_EQ(w->Texto("txtCodPais"), QString::fromLatin1(c.pais)) << c.nombre;
        EXPECT_EQ(w->Texto("lblTipoCuenta"), QString::fromLatin1(c.tipoCuenta)) << c.nombre;
        EXPECT_EQ(w->Texto("txtDescCuenta"), QString::fromLatin1(c.descCuenta)) << c.nombre;
    }
}

TEST_F(GetOrden, CuentaQueYaNoExisteYOrdenSinBeneficiario)
{
    // 4242 is an account id with no row. The account boxes and SWIFT must be cleared, and neither
    // direct-credit option marked, while the beneficiary still loads.
    const qint64 transf = OrdenCon(Remesa(QStringLiteral("1")), ana, 4242);
    auto w = Ventana(1, 1);
    // Pre-filled here because Ventana does not set it. This proves GetOrden clears it.
    w->Fijar("txtDirSwift", QStringLiteral("antes"));
    ctrl.GetOrden(transf);
    EXPECT_EQ(w->Texto("txtCodBen"), "B1");
    for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta", "txtDirSwift"})
        EXPECT_EQ(w->Texto(n), "") << n;
    EXPECT_FALSE(w->Marcada("optSi"));
    EXPECT_FALSE(w->Marcada("optNo"));

    w.reset();
    // An order with a null beneficiary and a null account: the name boxes are emptied and
    // lblCodBen goes from "77" to "0".
    const qint64 cheque = OrdenCon(Remesa(QStringLiteral("5")), {}, {});
    auto c = Ventana(2, 5);
    c->Fijar("lblCodBen", QStringLiteral("77"));
    ctrl.GetOrden(cheque);
    EXPECT_EQ(c->Texto("txtCodBen"), "");
    EXPECT_EQ(c->Texto("txtNombre"), "");
    EXPECT_EQ(c->Texto("lblCodBen"), "0");
}

TEST_F(GetOrden, SinBeneficiarioValidoFallaSinEscribirNada)
{
    const qint64 rem = Remesa(QStringLiteral("5"));
    // A beneficiary row with a NULL CifBeneficiario. Along with 4242, which has no row at all, it
    // must make GetOrden throw.
    gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre) VALUES (NULL, 'SIN CLAVE')"));
    const qint64 sinClave = gConexion().UltimoId();
    for (const qint64 benef : {qint64(4242), sinClave}) {
        const qint64 id = OrdenCon(rem, benef, {});
        auto w = Ventana(2, 5);
        try {
            ctrl.GetOrden(id);
            // ADD_FAILURE, not FAIL, so the box checks below still run for both ids.
            ADD_FAILURE() << benef << ": se esperaba un error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.descripcion, "La orden no tiene un beneficiario válido.");
            EXPECT_EQ(e.origen, "COrdenesCtrl.GetOrden");
        }
        // The error must come before any writing: txtCodBen keeps "antes", txtImporte stays empty
        // and no country reaction fired.
        EXPECT_EQ(w->Texto("txtCodBen"), "antes");
        EXPECT_EQ(w->Texto("txtImporte"), "");
        EXPECT_EQ(w->reaccionesPais, 0);
    }
}

TEST_F(GetOrden, OrdenQueNoExisteNoEscribeYSinVentanaFalla)
{
    auto w = Ventana(1, 1);
    // 9999 has no order row. GetOrden returns false and writes nothing.
    EXPECT_FALSE(ctrl.GetOrden(9999));
    EXPECT_EQ(w->Texto("txtCodBen"), "antes");
    EXPECT_EQ(w->reaccionesPais, 0);
    w.reset();
    // With no registered window left, loading an order that does exist throws ErrorApp.
    EXPECT_THROW(ctrl.GetOrden(OrdenCon(Remesa(QStringLiteral("1")), ana, {})), ErrorApp);
}

} // namespace
