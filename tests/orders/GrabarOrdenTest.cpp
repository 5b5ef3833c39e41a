// Saving the order entry window (a stand-in with its named controls) into beneficiary,
// account and order, under Spanish regional settings.
#include "ComunOrdenes.h"
#include "VentanaOrdenesDoble.h"

#include "core/ErrorApp.h"
#include "orders/COrdenesCtrl.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Each test builds its window directly and passes it by pointer to GrabarOrden, which writes the
// new ids back into its labels.
class GrabarOrden : public PruebaOrdenes {
protected:
    // A window of the screen for a new order of the remittance, beneficiary "B1".
    void Preparar(VentanaOrdenesDoble &w, qint64 rem, const QString &codigo = QStringLiteral("B1"))
    {
        // LblRemesa gives the remittance the saved order joins; the first test checks IdRemesa
        // against it. The name is padded so the tests show that saving trims it.
        w.Fijar("LblRemesa", QString::number(rem));
        w.Fijar("txtCodBen", codigo);
        w.Fijar("txtNombre", QStringLiteral("  ANA PEREZ "));
        w.Fijar("txtPlaza", QStringLiteral("Mayor 1"));
        w.Fijar("txtCP", QStringLiteral("28004"));
        w.Fijar("txtCodPaisBenef", QStringLiteral("ES"));
        // "100,00" is read as 10000 cents, which UnaOrdenEditadaSeGuardaActivaEnSuFila checks.
        w.Fijar("txtImporte", QStringLiteral("100,00"));
    }
    // Screen 1, national account 1234/5678/06/1234567890 with the window's IBAN head.
    void Nacional(VentanaOrdenesDoble &w, const QString &numero = QStringLiteral("1234567890"))
    {
        w.Fijar("txtCodPais", QStringLiteral("ES"));
        // The IBAN head and the four parts are joined into the stored account: "ES68" + "1234" +
        // "5678" + "06" + "1234567890" gives "ES6812345678061234567890".
        w.Fijar("lblIBAN", QStringLiteral("ES68"));
        w.Cuenta(QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("06"), numero);
        w.Fijar("txtDirSwift", QStringLiteral(" BSCHESMM "));
        // optSi is stored as AbonoDirecto "1"; the second test shows optNo stored as "2".
        w.Marcar("optSi");
    }
    // Highest IdOrden first, so the newest order is the first row.
    Coleccion UltimaOrden() { return Fila(QStringLiteral("SELECT * FROM Ordenes ORDER BY IdOrden DESC")); }
    // The table name is spliced into the SQL, so only fixed table names are passed.
    qint64 Filas(const char *tabla) { return Contar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))); }

    COrdenesCtrl ctrl;
    LocaleEspanol localeAnterior;
};

TEST_F(GrabarOrden, TransferenciaNacionalGuardaBeneficiarioCuentaYOrden)
{
    const qint64 rem = Remesa(QStringLiteral("1"));
    VentanaOrdenesDoble w(1, 1);
    Preparar(w, rem);
    Nacional(w);
    w.Marcar("optOrdenante");
    w.Fijar("txtImporte", QStringLiteral("1.234,56"));
    w.Fijar("txtReferencia12", QStringLiteral(" REF|1 "));
    // After the save, lblCodBen and lblCuenta hold the new ids and lblCodOrden stays "0".
    // Referencia12 is trimmed and its '|' becomes '/'. optOrdenante gives Gastos "1". Columns
    // screen 1 does not use stay NULL.
    ASSERT_TRUE(ctrl.GrabarOrden(&w));

    const Coleccion b = Fila(QStringLiteral("SELECT * FROM Beneficiarios"));
    EXPECT_EQ(b.Texto("CifBeneficiario"), "B1");
    EXPECT_EQ(b.Texto("Nombre"), "ANA PEREZ");
    const Coleccion c = Fila(QStringLiteral("SELECT * FROM Cuentas_Beneficiario"));
    EXPECT_EQ(c.Texto("Cuenta"), "ES6812345678061234567890");
    EXPECT_EQ(c.Texto("Swift"), "BSCHESMM");
    EXPECT_EQ(c.Texto("AbonoDirecto"), "1");
    EXPECT_EQ(c.Texto("Pais"), "ES");
    EXPECT_EQ(w.Texto("lblCodBen"), b.Texto("IdBeneficiario"));
    EXPECT_EQ(w.Texto("lblCuenta"), c.Texto("IdCuenta"));
    EXPECT_EQ(w.Texto("lblCodOrden"), "0");

    const Coleccion o = UltimaOrden();
    EXPECT_EQ(o.Texto("IdBeneficiario"), b.Texto("IdBeneficiario"));
    EXPECT_EQ(o.Texto("IdCuenta"), c.Texto("IdCuenta"));
    EXPECT_EQ(o.Item("IdRemesa").toLongLong(), rem);
    EXPECT_EQ(o.Item("Importe").toLongLong(), 123456);
    EXPECT_EQ(o.Item("Estado").toLongLong(), 1);
    EXPECT_EQ(o.Texto("Gastos"), "1");
    EXPECT_EQ(o.Texto("Referencia12"), "REF/1");
    for (const char *nulo : {"FechaTalon", "FechaVto", "IndicadorEstado", "CodigoEstadistico", "Observaciones"})
        EXPECT_TRUE(o.Item(QString::fromLatin1(nulo)).isNull()) << nulo;
}

TEST_F(GrabarOrden, LaMismaCuentaNoSeRepiteYUnaCambiadaEsNueva)
{
    const qint64 rem = Remesa(QStringLiteral("4"));
    VentanaOrdenesDoble w(1, 4);
    Preparar(w, rem);
    Nacional(w);
    w.Marcar("optOrdenante");
    ASSERT_TRUE(ctrl.GrabarOrden(&w));
    const QString primera = w.Texto("lblCuenta");

    // The window cleared for the next order, the same account typed again.
    w.Fijar("lblCodBen", QStringLiteral("0"));
    w.Fijar("lblCuenta", QString());
    w.Marcar("optNo");
    ASSERT_TRUE(ctrl.GrabarOrden(&w));
    EXPECT_EQ(Filas("Cuentas_Beneficiario"), 1);
    EXPECT_EQ(w.Texto("lblCuenta"), primera);
    EXPECT_EQ(Fila(QStringLiteral("SELECT AbonoDirecto FROM Cuentas_Beneficiario")).Texto("AbonoDirecto"), "2");

    // A single changed digit gives a new account row. The beneficiary stays a single row, and each
    // save adds one order: three in all.
    w.Fijar("txtCuenta", QStringLiteral("1234567891"));
    ASSERT_TRUE(ctrl.GrabarOrden(&w));
    EXPECT_EQ(Filas("Cuentas_Beneficiario"), 2);
    EXPECT_NE(w.Texto("lblCuenta"), primera);
    EXPECT_EQ(UltimaOrden().Texto("IdCuenta"), w.Texto("lblCuenta"));
    EXPECT_EQ(Filas("Beneficiarios"), 1);
    EXPECT_EQ(Filas("Ordenes"), 3);
}

TEST_F(GrabarOrden, ElImporteDeLaCajaSeGuardaEnCentimos)
{
    const qint64 rem = Remesa(QStringLiteral("1"));
    // Parsing uses '.' for thousands and ',' for decimals. "1234,5" gives 123450, and "0,005"
    // gives half a cent, rounded to 1. Text that is not a number, and an empty box, store 0.
    const std::pair<const char *, qint64> casos[] = {
        {"1.234,56", 123456}, {"-12,50", -1250}, {"1234,5", 123450}, {"0,005", 1}, {"abc", 0}, {"", 0}};
    for (const auto &[caja, centimos] : casos) {
        VentanaOrdenesDoble w(1, 1);
        Preparar(w, rem);
        Nacional(w);
        w.Marcar("optOrdenante");
        w.Fijar("txtImporte", QString::fromUtf8(caja));
        ASSERT_TRUE(ctrl.GrabarOrden(&w)) << caja;
        EXPECT_EQ(UltimaOrden().Item("Importe").toLongLong(), centimos) << caja;
    }
}

TEST_F(GrabarOrden, TransferenciaEspecialConCuentaExtranjeraYCodigoEstadistico)
{
    const qint64 rem = Remesa(QStringLiteral("3"));
    VentanaOrdenesDoble w(6, 3);
    Preparar(w, rem);
    // A foreign account is stored exactly as typed in txtDescCuenta, and lblIBAN "XX00" is not
    // used.
    w.Fijar("txtCodPais", QStringLiteral("FR"));
    w.Fijar("lblIBAN", QStringLiteral("XX00"));
    w.Fijar("txtDescCuenta", QStringLiteral("FR7630006000011234567890189"));
    w.Marcar("optComxOrdeBene");
    w.Marcar("optMercancias");
    // Stored without its dots as "123456". optMercancias gives IndicadorEstado "01", and
    // optComxOrdeBene gives Gastos "3".
    w.Fijar("txtCodEstadistico", QStringLiteral("12.34.56"));
    w.Fijar("txtPaisIE", QStringLiteral("DE"));
    w.Fijar("txtConceptoIE", QStringLiteral(" Servicios "));
    ASSERT_TRUE(ctrl.GrabarOrden(&w));
    EXPECT_EQ(Fila(QStringLiteral("SELECT Cuenta FROM Cuentas_Beneficiario")).Texto("Cuenta"), "FR7630006000011234567890189");
    const Coleccion o = UltimaOrden();
    EXPECT_EQ(o.Texto("CodigoEstadistico"), "123456");
    EXPECT_EQ(o.Texto("IndicadorEstado"), "01");
    EXPECT_EQ(o.Texto("Gastos"), "3");
    EXPECT_EQ(o.Texto("PaisMercancia"), "DE");
    EXPECT_EQ(o.Texto("ConceptoPagoExterior"), "Servicios");

    // Screen 4 with the country typed in lower case: a national account.
    VentanaOrdenesDoble t(4, 2);
    Preparar(t, Remesa(QStringLiteral("2")));
    // Lower-case "es" is still treated as national. The account is built from the parts,
    // txtDescCuenta is ignored, and optBeneficiario gives Gastos "2".
    t.Fijar("txtCodPais", QStringLiteral("es"));
    t.Fijar("lblIBAN", QStringLiteral("ES68"));
    t.Cuenta(QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("06"), QStringLiteral("1234567890"));
    t.Fijar("txtDescCuenta", QStringLiteral("no se usa"));
    t.Marcar("optBeneficiario");
    t.Fijar("txtCodEstadistico", QStringLiteral("12.34.56"));
    ASSERT_TRUE(ctrl.GrabarOrden(&t));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Beneficiario WHERE Cuenta = 'ES6812345678061234567890'")), 1);
    EXPECT_EQ(UltimaOrden().Texto("Gastos"), "2");
    EXPECT_TRUE(UltimaOrden().Item("CodigoEstadistico").isNull()); // not a special screen
}

TEST_F(GrabarOrden, PagareGuardaSusDosFechasSinGastosNiCuenta)
{
    const qint64 rem = Remesa(QStringLiteral("8"));
    // Both dates are stored as yyyy-MM-dd. Gastos and IdCuenta stay NULL, and no account row is
    // created.
    VentanaOrdenesDoble w(3, 8);
    Preparar(w, rem);
    w.FijarFecha("dtpFechaPago", QDate(2024, 3, 31));
    w.FijarFecha("dtpFechaVtoFactura", QDate(2024, 5, 1));
    w.Fijar("txtObservaciones", QStringLiteral("Concepto"));
    ASSERT_TRUE(ctrl.GrabarOrden(&w));
    const Coleccion o = UltimaOrden();
    EXPECT_EQ(o.Texto("FechaTalon"), "2024-03-31");
    EXPECT_EQ(o.Texto("FechaVto"), "2024-05-01");
    EXPECT_TRUE(o.Item("Gastos").isNull());
    EXPECT_TRUE(o.Item("IdCuenta").isNull());
    EXPECT_EQ(o.Texto("Observaciones"), "Concepto");
    EXPECT_EQ(Filas("Cuentas_Beneficiario"), 0);
}

TEST_F(GrabarOrden, ChequeQueDejaElGrupoEnNegativoNoDejaNada)
{
    const qint64 rem = Remesa(QStringLiteral("5"));
    VentanaOrdenesDoble w(2, 5);
    // A new beneficiary whose only order is -100,00 would leave its group at or below 0.
    // GrabarOrden returns false, inserts neither beneficiary nor order, and shows one information
    // dialog.
    Preparar(w, rem, QStringLiteral("NUEVO"));
    w.Fijar("txtImporte", QStringLiteral("-100,00"));
    EXPECT_FALSE(ctrl.GrabarOrden(&w));
    EXPECT_EQ(Filas("Beneficiarios"), 0);
    EXPECT_EQ(Filas("Ordenes"), 0);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, "Los cambios no se realizarán porque generarían grupos con importe inferior o igual a 0 €.");
    EXPECT_EQ(m.titulo, "Documento de Pago");
    EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
    EXPECT_EQ(m.botones, Dlg::Botones::Aceptar);

    // With an active +150,00 of the same beneficiary the group stays at 50,00.
    Orden(rem, Beneficiario(QStringLiteral("NUEVO")), 15000);
    EXPECT_TRUE(ctrl.GrabarOrden(&w));
    EXPECT_EQ(Filas("Ordenes"), 2);
    EXPECT_EQ(Dobles::Dialogos().mostrados.size(), 1);
}

TEST_F(GrabarOrden, UnErrorDeshaceBeneficiarioYCuenta)
{
    const qint64 rem = Remesa(QStringLiteral("1"));
    VentanaOrdenesDoble w(1, 1);
    Preparar(w, rem);
    Nacional(w); // no charge option set
    // A missing charge option makes GrabarOrden throw. The beneficiary and account written before
    // it are undone, and no transaction is left open.
    try {
        ctrl.GrabarOrden(&w);
        FAIL() << "se esperaba un error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, "COrdenesCtrl.GrabarOrden");
    }
    EXPECT_EQ(Filas("Beneficiarios"), 0);
    EXPECT_EQ(Filas("Cuentas_Beneficiario"), 0);
    EXPECT_EQ(Filas("Ordenes"), 0);
    EXPECT_FALSE(gConexion().EnTransaccion());
}

TEST_F(GrabarOrden, UnaOrdenEditadaSeGuardaActivaEnSuFila)
{
    const qint64 rem = Remesa(QStringLiteral("6"));
    // A stored order in state 2 with 500 cents. Its id in lblCodOrden makes the save update that
    // row: one row, state 1, 10000 cents, and the label keeps the id.
    const qint64 id = Orden(rem, {}, 500, 2);
    VentanaOrdenesDoble w(5, 6);
    Preparar(w, rem);
    w.Fijar("lblCodOrden", QString::number(id));
    w.Marcar("optBeneficiario");
    ASSERT_TRUE(ctrl.GrabarOrden(&w));
    EXPECT_EQ(Filas("Ordenes"), 1);
    EXPECT_EQ(Estado(id), 1);
    EXPECT_EQ(Fila(QStringLiteral("SELECT Importe FROM Ordenes")).Item("Importe").toLongLong(), 10000);
    EXPECT_EQ(w.Texto("lblCodOrden"), QString::number(id));
}

} // namespace
