// The main window's order grid and the commands on one order: the grid by product, the
// state pictures and cell texts; the state change; the deletion with the import log; the
// amount edited in the grid under the remittance's amount rules.
#include "ComunRejillaOrdenes.h"

#include "core/ErrorApp.h"
#include "orders/COrdenesCtrl.h"

#include <gtest/gtest.h>

namespace {

using RejillaOrdenes = PruebaRejillaOrdenes;

// Both remittances are of type "1", so column visibility is driven by the product name passed to
// the load, for an empty grid and for one with rows alike.
TEST_F(RejillaOrdenes, ColumnsFollowTheProductWithOrWithoutOrders)
{
    const struct {
        const char *producto;
        bool ocultas[3]; // columns 3, 4, 6
    } casos[] = {
        {"Transferencias", {true, false, true}},
        {"Nóminas", {true, false, true}},
        {"Cheques", {false, true, true}},
        {"Pagarés", {false, true, false}},
    };
    const qint64 vacia = Remesa(QStringLiteral("1"));
    const qint64 llena = Remesa(QStringLiteral("1"));
    Orden(llena, Beneficiario(QStringLiteral("B1")), 100);
    for (const auto &c : casos) {
        for (const qint64 rem : {vacia, llena}) {
            // Start from the opposite visibility, so every column has to be set.
            for (const int col : {3, 4, 6})
                rejilla->SetColHidden(col, !c.ocultas[col == 3 ? 0 : col == 4 ? 1 : 2]);
            EXPECT_EQ(COrdenesCtrl().LoadSprOrdenes(rejilla.get(), rem, QString::fromUtf8(c.producto)), 0);
            EXPECT_EQ(rejilla->MaxRows(), rem == vacia ? 0 : 1);
            EXPECT_EQ(rejilla->ColHidden(3), c.ocultas[0]) << c.producto;
            EXPECT_EQ(rejilla->ColHidden(4), c.ocultas[1]) << c.producto;
            EXPECT_EQ(rejilla->ColHidden(6), c.ocultas[2]) << c.producto;
        }
    }
}

TEST_F(RejillaOrdenes, RowsShowStatePicturesAndTexts)
{
    const qint64 rem = Remesa(QStringLiteral("8"));
    // In SQL, '''' inside a literal stores two quotes, so the name is stored as O''Neil. The grid
    // is expected to show it with one.
    gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza) VALUES"
                                       " ('N1', 'O''''Neil', 'C/ D''''Or 3')"));
    const qint64 oneil = gConexion().UltimoId();
    const qint64 cuenta = Cuenta(oneil, QStringLiteral("ES6812345678061234567890"));
    const qint64 activa = Orden(rem, oneil, 150000, 1, QStringLiteral("2030-03-15"), cuenta);
    // Rows are built with 1, 2, 3 and 0 as the fourth argument and show pictures 7, 8, 9 and 9.
    Orden(rem, oneil, -5, 2);
    Orden(rem, QVariant(), 1, 3);
    Orden(rem, oneil, 1, 0);

    ASSERT_EQ(COrdenesCtrl().LoadSprOrdenes(rejilla.get(), rem, QStringLiteral("Pagarés")), 0);
    ASSERT_EQ(rejilla->MaxRows(), 4);
    const int imagenes[] = {7, 8, 9, 9};
    for (int fila = 1; fila <= 4; ++fila)
        EXPECT_EQ(rejilla->GetImagen(1, fila), imagenes[fila - 1]) << fila;
    EXPECT_EQ(rejilla->GetText(2, 1), QStringLiteral("O'Neil"));
    EXPECT_EQ(rejilla->GetText(3, 1), QStringLiteral("C/ D'Or 3"));
    // The IBAN is shown in groups of four joined by a middle dot.
    EXPECT_EQ(rejilla->GetText(4, 1), QStringLiteral("ES68·1234·5678·0612·3456·7890"));
    // 150000 cents is shown with a thousands point and a decimal comma. A -5 amount is shown as
    // "-0,05".
    EXPECT_EQ(rejilla->GetText(5, 1), QStringLiteral("1.500,00"));
    EXPECT_EQ(rejilla->GetText(6, 1), QStringLiteral("15/03/2030"));
    EXPECT_EQ(rejilla->GetText(7, 1), QString::number(activa));
    EXPECT_EQ(rejilla->GetText(5, 2), QStringLiteral("-0,05"));
    EXPECT_EQ(rejilla->GetText(6, 2), QString());
    EXPECT_EQ(rejilla->GetText(2, 3), QString()); // no beneficiary
    EXPECT_EQ(rejilla->GetText(4, 3), QString()); // no account
    // After the load only the first row comes marked.
    EXPECT_EQ(rejilla->FilasMarcadas(), QList<int>{1});

    // The date column follows the user's date format on the next load.
    Globals::g.gstrFormatoFecha = QStringLiteral("mm/dd/yyyy");
    ASSERT_EQ(COrdenesCtrl().LoadSprOrdenes(rejilla.get(), rem, QStringLiteral("Pagarés")), 0);
    EXPECT_EQ(rejilla->GetText(6, 1), QStringLiteral("03/15/2030"));
}

TEST_F(RejillaOrdenes, AFailedLoadAnswersTheErrorNumber)
{
    const qint64 rem = Remesa(QStringLiteral("1"));
    Orden(rem, QVariant(), 100);
    // Renaming the table makes the load's query fail. The load answers a nonzero number and shows
    // no dialog.
    gConexion().Execute(QStringLiteral("ALTER TABLE Ordenes RENAME TO OrdenesAparte"));
    EXPECT_NE(COrdenesCtrl().LoadSprOrdenes(rejilla.get(), rem, QStringLiteral("Transferencias")), 0);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(RejillaOrdenes, StateIsStoredAndAFailureAnswersFalse)
{
    const qint64 rem = Remesa(QStringLiteral("5"));
    const qint64 orden = Orden(rem, Beneficiario(QStringLiteral("B1")), 100, 1);
    COrdenesCtrl ctrl;
    const struct {
        int pedido, guardado;
    } casos[] = {{2, 2}, {1, 1}, {0, 3}, {3, 3}};
    for (const auto &c : casos) {
        EXPECT_TRUE(ctrl.UpdateEstadoOrden(c.pedido, orden));
        EXPECT_EQ(Estado(orden), c.guardado) << c.pedido;
    }
    EXPECT_FALSE(ctrl.UpdateEstadoOrden(1, orden + 100)); // no such order

    // A failing update answers false instead of throwing, and leaves the last stored state.
    FallarAlActualizar(orden);
    bool resultado = true;
    EXPECT_NO_THROW(resultado = ctrl.UpdateEstadoOrden(1, orden));
    EXPECT_FALSE(resultado);
    EXPECT_EQ(Estado(orden), 3);
}

class BorradoOrden : public PruebaRejillaOrdenes {
protected:
    void SetUp() override
    {
        PruebaRejillaOrdenes::SetUp();
        rem = Remesa(QStringLiteral("1"));
        orden = Orden(rem, QVariant(), 100);
        otra = Orden(rem, QVariant(), 200);
        // Order "orden" gets two log lines and "otra" gets one, so the tests can see which lines a
        // deletion takes.
        for (const qint64 o : {orden, orden, otra})
            gConexion().Execute(QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, IdRemesa,"
                                               " IdOrden, Descripcion) VALUES ('2024-01-15', 1, 0, ?, ?, 'x')"),
                                false, {rem, o});
    }
    static qint64 Lineas(qint64 o)
    {
        return Contar(QStringLiteral("SELECT count(*) FROM LogImportaciones WHERE IdOrden = ?"), {o});
    }
    static qint64 Existe(qint64 o) { return Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE IdOrden = ?"), {o}); }
    qint64 rem = 0, orden = 0, otra = 0;
};

TEST_F(BorradoOrden, TakesTheLogLinesWithTheOrder)
{
    COrdenesCtrl().DeleteOrden(orden);
    EXPECT_EQ(Existe(orden), 0);
    EXPECT_EQ(Lineas(orden), 0);
    EXPECT_EQ(Existe(otra), 1);
    EXPECT_EQ(Lineas(otra), 1);
}

TEST_F(BorradoOrden, AFailureBetweenBothLeavesBoth)
{
    // The temporary trigger aborts any delete on Ordenes, so the order's deletion fails after the
    // log lines may already have gone.
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON Ordenes"
                                       " BEGIN SELECT RAISE(ABORT, 'forzado'); END"));
    try {
        COrdenesCtrl().DeleteOrden(orden);
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("COrdenesCtrl.DeleteOrden"));
        EXPECT_TRUE(e.descripcion.contains(QStringLiteral("forzado")));
    }
    EXPECT_EQ(Existe(orden), 1);
    // Both log lines are still there, so nothing of the deletion stays.
    EXPECT_EQ(Lineas(orden), 2);
    EXPECT_FALSE(gConexion().EnTransaccion());
}

// An amount edited in the grid: kept only when the remittance keeps its rules.
TEST_F(RejillaOrdenes, EditedAmountObeysTheRemittanceRules)
{
    // Same opening as the mass-change refusals. The grid edit reports under the same title.
    const QString no = QStringLiteral("Los cambios no se realizarán porque se generarían ");
    const struct {
        const char *nombre;
        const char *tipo;
        qint64 nuevo;
        const char *mensaje; // nullptr: kept, nothing shown
    } casos[] = {
        {"cross-border above the limit", "2", 6000000, "Pagos Transfronterizos\rcon importe superior a 50.000,00 €."},
        {"cross-border at the limit", "2", 5000000, nullptr},
        {"special at the limit", "3", 5000000, "Pagos Especiales\rcon importe inferior o igual a 50.000,00 €."},
        {"payroll above its limit", "4", 300051, "Pagos de Nóminas \rcon importe superior a 3.000,50 €."},
        {"payroll at its limit", "4", 300050, nullptr},
        {"transfer below zero", "1", -500, "Pagos con importe inferior o igual a 0 €."},
        {"cheque group at zero", "5", -10000, "Pagos \rcon importe igual a 0 €."},
        {"cheque group above zero", "5", -9999, nullptr},
    };
    int n = 0;
    for (const auto &c : casos) {
        Dobles::Dialogos().Limpiar();
        const qint64 rem = Remesa(QString::fromLatin1(c.tipo));
        // A new beneficiary for each case keeps the pairs of orders from mixing across cases.
        const qint64 benef = Beneficiario(QStringLiteral("B%1").arg(++n));
        // Type "3" orders start at 60.000,00 so that the start amount obeys that type's rule.
        const qint64 inicial = QString::fromLatin1(c.tipo) == u"3" ? 6000000 : 10000;
        // The first order is the partner that shares the beneficiary with the edited one.
        Orden(rem, benef, inicial);
        const qint64 orden = Orden(rem, benef, inicial);
        // The method answers true both when the amount is kept and when it is refused with a
        // message.
        EXPECT_TRUE(COrdenesCtrl().SaveImporteOrdenes(c.nuevo, orden, rem)) << c.nombre;
        if (c.mensaje) {
            EXPECT_EQ(ImporteDe(orden), inicial) << c.nombre;
            ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1) << c.nombre;
            EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, no + QString::fromUtf8(c.mensaje)) << c.nombre;
            EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Modificaciones masivas"));
            EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
        } else {
            EXPECT_EQ(ImporteDe(orden), c.nuevo) << c.nombre;
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << c.nombre;
        }
        EXPECT_FALSE(gConexion().EnTransaccion());
    }
}

TEST_F(RejillaOrdenes, ZeroAmountWritesNothingAndAnswersFalse)
{
    const qint64 rem = Remesa(QStringLiteral("2"));
    const qint64 orden = Orden(rem, Beneficiario(QStringLiteral("B1")), 10000);
    // A zero amount is turned away before any rule is checked: nothing is written and no dialog is
    // shown.
    EXPECT_FALSE(COrdenesCtrl().SaveImporteOrdenes(0, orden, rem));
    EXPECT_EQ(ImporteDe(orden), 10000);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    EXPECT_EQ(COrdenesCtrl().GetImporteOrdenes(orden), 10000);
    // An unknown order's amount reads as 0.
    EXPECT_EQ(COrdenesCtrl().GetImporteOrdenes(orden + 1), 0);
}

TEST_F(RejillaOrdenes, AnErrorInTheAmountEditUndoesItAndIsRaised)
{
    const qint64 rem = Remesa(QStringLiteral("1"));
    const qint64 orden = Orden(rem, Beneficiario(QStringLiteral("B1")), 10000);
    gConexion().Execute(QStringLiteral("UPDATE Remesas SET IdTipoProducto = '2' WHERE IdRemesa = ?"), false, {rem});
    // The cross-border limit cannot be read as a number, so the check throws. The edit is undone
    // and its transaction closed.
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("no es un límite");
    EXPECT_THROW(COrdenesCtrl().SaveImporteOrdenes(20000, orden, rem), ErrorApp);
    EXPECT_EQ(ImporteDe(orden), 10000);
    EXPECT_FALSE(gConexion().EnTransaccion());
}

} // namespace
