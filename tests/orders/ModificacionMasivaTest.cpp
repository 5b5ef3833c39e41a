// The mass change of the marked orders (COrdenesCtrl::UpdateCampoOrden with the
// single-field updates): amounts, due dates and remarks on the marked rows only, all or
// nothing under the remittance's rules and the payment file's amount length.
#include "ComunRejillaOrdenes.h"

#include "core/ErrorApp.h"
#include "core/ValoresSQL.h"
#include "orders/COrdenesCtrl.h"
#include "orders/COrdenesDB.h"
#include "orders/ValorMasivo.h"

#include <gtest/gtest.h>

namespace {

// Fixed opening of every refusal text; each expected message below appends the product or group
// name and the rule the change would break.
const QString kNo = QStringLiteral("Los cambios no se realizarán porque se generarían ");

// A transfer remittance with 100,00 and 33,33 marked and 50,00 not.
class ModificacionMasiva : public PruebaRejillaOrdenes {
protected:
    // Three orders of one beneficiary in a remittance of type "1", with amounts in cents. They
    // must exist before Cargar loads the grid, because the tests take grid rows 1 and 2 to be cien
    // and tercio and row 3 to be cincuenta.
    void SetUp() override
    {
        PruebaRejillaOrdenes::SetUp();
        rem = Remesa(QStringLiteral("1"));
        const qint64 b = Beneficiario(QStringLiteral("B1"));
        cien = Orden(rem, b, 10000);
        tercio = Orden(rem, b, 3333);
        cincuenta = Orden(rem, b, 5000);
        Cargar();
    }
    void Cargar()
    {
        // ASSERT_EQ inside a helper only leaves Cargar, not the test. The load answers 0 when it
        // succeeds.
        ASSERT_EQ(COrdenesCtrl().LoadSprOrdenes(rejilla.get(), rem, QStringLiteral("Transferencias")), 0);
        Marcar({1, 2});
    }
    // The value as the value window passes it: read under the user's settings.
    void CambiarImportes(const char *tecleado)
    {
        // An empty optional means the typed text is no amount change. ATexto then gives the
        // locale-free text that UpdateCampoOrden receives, for example "+5" becomes "+5.00".
        const auto cambio = ValorMasivo::LeerCambio(QString::fromUtf8(tecleado));
        ASSERT_TRUE(cambio.has_value()) << tecleado;
        COrdenesCtrl().UpdateCampoOrden(ValorMasivo::kImportes, ValorMasivo::ATexto(*cambio), rejilla.get(), rem);
    }
    // Amounts in a fixed order: the two marked orders first, then the unmarked one.
    QList<qint64> Actuales() const { return Importes({cien, tercio, cincuenta}); }

    qint64 rem = 0, cien = 0, tercio = 0, cincuenta = 0;
};

// Traces in cents: "+5" adds 500, so 10000 becomes 10500 and 3333 becomes 3833. "7" sets both to
// 700. "+1.234" reads the point as the Spanish grouping separator and adds 123400, so 10000
// becomes 133400. "-10,5%" turns 10000 into 8950. "10%" without a sign acts as "+10%".
TEST_F(ModificacionMasiva, AmountsOfTheMarkedOrdersChange)
{
    const struct {
        const char *valor;
        qint64 cien, tercio;
    } casos[] = {
        {"+10%", 11000, 3666}, {"10%", 11000, 3666}, {"+5", 10500, 3833},
        {"7", 700, 700},       {"+1.234", 133400, 126733}, {"-10,5%", 8950, 2983},
    };
    for (const auto &c : casos) {
        // Every case starts again from 10000, 3333 and 5000, so the cases do not build on each
        // other.
        gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = CASE IdOrden WHEN ? THEN 10000 WHEN ? THEN 3333"
                                           " ELSE 5000 END"),
                            false, {cien, tercio});
        // Only dialogs from this case are recorded, so the emptiness check below sees the current
        // change alone.
        Dobles::Dialogos().Limpiar();
        CambiarImportes(c.valor);
        EXPECT_EQ(Actuales(), (QList<qint64>{c.cien, c.tercio, 5000})) << c.valor;
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << c.valor;
        // Whether it commits or not, the change must not leave a transaction open.
        EXPECT_FALSE(gConexion().EnTransaccion());
    }
}

TEST_F(ModificacionMasiva, APercentageRoundsHalfACentAwayFromZero)
{
    // A 5-cent amount: +10% gives 5.5, and the test expects it to round up to 6.
    gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = 5 WHERE IdOrden = ?"), false, {cien});
    // Only row 1 stays marked, so only cien is touched.
    Marcar({1});
    CambiarImportes("10%");
    EXPECT_EQ(ImporteDe(cien), 6);
    CambiarImportes("-10%");
    EXPECT_EQ(ImporteDe(cien), 5); // 0,06 less 0,006 rounds to 0,05
}

// "-100%" takes both marked orders to 0. "-100" subtracts 10000 cents, which leaves 0 and -6667.
// "+99999999999" makes 10000000009900 cents, an amount with twelve whole euro digits. All three
// amounts must come back unchanged, so the refusal also undoes the orders that were valid.
TEST_F(ModificacionMasiva, ARefusedChangeUndoesEveryOrderAndSaysWhy)
{
    const struct {
        const char *valor;
        QString mensaje;
    } casos[] = {
        {"-100%", kNo + QStringLiteral("Pagos\rcon importe inferior o igual a 0 €.")},
        {"-100", kNo + QStringLiteral("Pagos\rcon importe inferior o igual a 0 €.")},
        {"+99999999999", kNo + QStringLiteral("Pagos con importes imposibles de exportar.")},
    };
    for (const auto &c : casos) {
        Dobles::Dialogos().Limpiar();
        CambiarImportes(c.valor);
        EXPECT_EQ(Actuales(), (QList<qint64>{10000, 3333, 5000})) << c.valor;
        EXPECT_EQ(Mostrados(), QStringList{c.mensaje}) << c.valor;
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Modificaciones masivas"));
        EXPECT_FALSE(gConexion().EnTransaccion());
    }
}

// Type "2" gives 10000 + 4990100 = 5000100 cents, which is above 50.000,00. Type "3" sets the
// amount to exactly 50.000,00, which that type refuses. Type "4" sets it to 300051, which is above
// 3.000,50.
TEST_F(ModificacionMasiva, TheLimitsAreShownInTheUsersFormat)
{
    const struct {
        const char *tipo;
        const char *valor;
        QString mensaje;
    } casos[] = {
        {"2", "+49901", kNo + QStringLiteral("Pagos Transfronterizos\rcon importe superior a 50.000,00 €.")},
        {"3", "50000", kNo + QStringLiteral("Pagos Especiales\rcon importe inferior o igual a 50.000,00 €.")},
        {"4", "3000,51", kNo + QStringLiteral("Pagos de Nóminas \rcon importe superior a 3.000,50 €.")},
    };
    for (const auto &c : casos) {
        // Only the remittance's type changes. The grid loaded in SetUp is not reloaded, so the
        // same two rows stay marked.
        gConexion().Execute(QStringLiteral("UPDATE Remesas SET IdTipoProducto = ? WHERE IdRemesa = ?"), false,
                            {QString::fromLatin1(c.tipo), rem});
        // Type "3" orders start at 60.000,00, so only the new value can break that type's rule.
        // The unmarked order carries the same start value.
        gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = ?"), false,
                            {qint64(QString::fromLatin1(c.tipo) == u"3" ? 6000000 : 10000)});
        Dobles::Dialogos().Limpiar();
        CambiarImportes(c.valor);
        EXPECT_EQ(Mostrados(), QStringList{c.mensaje}) << c.tipo;
    }
}

// Nothing is marked and no amount changes, yet the unmarked order at -1 is still refused: the rule
// check covers the whole remittance.
TEST_F(ModificacionMasiva, WithNoMarkedRowTheRemittanceIsStillChecked)
{
    gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = -1 WHERE IdOrden = ?"), false, {cincuenta});
    Marcar({});
    CambiarImportes("+5");
    EXPECT_EQ(Actuales(), (QList<qint64>{10000, 3333, -1}));
    EXPECT_EQ(Mostrados(), QStringList{kNo + QStringLiteral("Pagos\rcon importe inferior o igual a 0 €.")});
}

TEST_F(ModificacionMasiva, AnErrorUndoesTheEarlierRowsAndKeepsItsSource)
{
    // The update of the second marked order fails after the first one has already been written.
    // That first write must be rolled back, and the connection's error reaches the caller
    // unchanged.
    FallarAlActualizar(tercio);
    try {
        CambiarImportes("+5");
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CConexion.Execute"));
        EXPECT_TRUE(e.descripcion.contains(QStringLiteral("disco lleno")));
    }
    EXPECT_EQ(Actuales(), (QList<qint64>{10000, 3333, 5000}));
    EXPECT_FALSE(gConexion().EnTransaccion());
}

// The remittance argument is 0 here. The text is stored with the pipe turned into a slash, the
// single quote kept as typed and the outer blanks trimmed. The unmarked order keeps a Null remark.
TEST_F(ModificacionMasiva, RemarksAreStoredAsTheQuotingWouldHaveStoredThem)
{
    const struct {
        const char *valor;
        const char *guardado;
    } casos[] = {{"a|b", "a/b"}, {"O'Brien", "O'Brien"}, {"  con blancos  ", "con blancos"}};
    for (const auto &c : casos) {
        COrdenesCtrl().UpdateCampoOrden(ValorMasivo::kObservaciones, QString::fromUtf8(c.valor), rejilla.get(), 0);
        for (const qint64 o : {cien, tercio})
            EXPECT_EQ(Fila(QStringLiteral("SELECT Observaciones FROM Ordenes WHERE IdOrden = ?"), {o})
                          .Texto(QStringLiteral("Observaciones")),
                      QString::fromUtf8(c.guardado));
        EXPECT_TRUE(ValoresSQL::EsNulo(
            Fila(QStringLiteral("SELECT Observaciones FROM Ordenes WHERE IdOrden = ?"), {cincuenta}).Item(QStringLiteral("Observaciones"))));
    }
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// Remarks go through the same remittance check as amounts. The stored 100000000000000 cents has
// thirteen whole euro digits, so even cien, written before tercio, is left without its remark.
TEST_F(ModificacionMasiva, AnOrderTooLargeToExportStopsTheRemarksAndUndoesThem)
{
    // The second marked order already holds more than ten whole digits.
    gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = 100000000000000 WHERE IdOrden = ?"), false, {tercio});
    COrdenesCtrl().UpdateCampoOrden(ValorMasivo::kObservaciones, QStringLiteral("nota"), rejilla.get(), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE Observaciones IS NOT NULL")), 0);
    EXPECT_EQ(Mostrados(), QStringList{kNo + QStringLiteral("Pagos con importes imposibles de exportar.")});
    EXPECT_FALSE(gConexion().EnTransaccion());
}

// Promissory notes: Ana has 100,00 and -50,00 due on 1 March and 30,00 due on 1 April.
class FechasMasivas : public PruebaRejillaOrdenes {
protected:
    // The grid is loaded for promissory notes. No row is marked until each test marks its own.
    void SetUp() override
    {
        PruebaRejillaOrdenes::SetUp();
        rem = Remesa(QStringLiteral("8"));
        const qint64 ana = Beneficiario(QStringLiteral("A1"));
        positiva = Orden(rem, ana, 10000, 1, QStringLiteral("2030-03-01"));
        negativa = Orden(rem, ana, -5000, 1, QStringLiteral("2030-03-01"));
        abril = Orden(rem, ana, 3000, 1, QStringLiteral("2030-04-01"));
        ASSERT_EQ(COrdenesCtrl().LoadSprOrdenes(rejilla.get(), rem, QStringLiteral("Pagarés")), 0);
    }
    // Reads the due date exactly as stored, so the ISO text can be compared directly.
    static QString Vencimiento(qint64 o)
    {
        return Fila(QStringLiteral("SELECT FechaVto FROM Ordenes WHERE IdOrden = ?"), {o}).Texto(QStringLiteral("FechaVto"));
    }
    qint64 rem = 0, positiva = 0, negativa = 0, abril = 0;
};

TEST_F(FechasMasivas, DueDatesAreStoredAsISOAndCarryLikeTheCalendar)
{
    Marcar({1, 2});
    // The date is typed in the user's order but stored as ISO. The unmarked April order keeps its
    // date.
    COrdenesCtrl().UpdateCampoOrden(ValorMasivo::kFechas, QStringLiteral("15/03/2030"), rejilla.get(), rem);
    EXPECT_EQ(Vencimiento(positiva).toStdString(), "2030-03-15");
    EXPECT_EQ(Vencimiento(negativa).toStdString(), "2030-03-15");
    EXPECT_EQ(Vencimiento(abril).toStdString(), "2030-04-01");
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    Marcar({3});
    // "31/04/2030" is no real day; calendar arithmetic carries it to 1 May.
    COrdenesCtrl().UpdateCampoOrden(ValorMasivo::kFechas, QStringLiteral("31/04/2030"), rejilla.get(), rem);
    EXPECT_EQ(Vencimiento(abril).toStdString(), "2030-05-01");

    // A date that cannot be composed throws from the database layer and leaves the stored date as
    // it was.
    EXPECT_THROW(COrdenesDB().UpdateFechaOrden(QStringLiteral("aa/03/2030"), abril), ErrorApp);
    EXPECT_EQ(Vencimiento(abril).toStdString(), "2030-05-01");
}

// Moving the -50,00 order to 1 April would leave Ana's April orders at 30,00 − 50,00 = −20,00, so
// the change is refused and the message names the group.
TEST_F(FechasMasivas, AGroupBrokenByANewDueDateUndoesTheChange)
{
    Marcar({2});
    COrdenesCtrl().UpdateCampoOrden(ValorMasivo::kFechas, QStringLiteral("01/04/2030"), rejilla.get(), rem);
    EXPECT_EQ(Vencimiento(negativa).toStdString(), "2030-03-01");
    EXPECT_EQ(Mostrados(), QStringList{kNo + QStringLiteral("grupos\rcon importe inferior o igual a 0 €.")});
}

} // namespace
