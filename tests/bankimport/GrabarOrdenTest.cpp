// Imported orders: the record built from the buffer, what the insert stores, the run's
// counters and the first order of the run.
#include "ComunImportacion.h"

#include "core/ErrorApp.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the PruebaImportacion setup plus one remittance row, so the orders it
// stores can point at a real IdRemesa through the remesa field.
class GrabarOrdenTest : public PruebaImportacion {
protected:
    void SetUp() override
    {
        PruebaImportacion::SetUp();
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto)"
                                           " VALUES ('Pagos', '2008-06-20', '1')"));
        // UltimoId is read straight after the insert, so remesa holds the id of the 'Pagos'
        // remittance, whose product type is '1'.
        remesa = gConexion().UltimoId();
    }
    // A national transfer that passes its checks, its beneficiary and account saved.
    void Transferencia(CExportImport &e)
    {
        // Orden() hands back a reference, so the fields set here are the very buffer that
        // GrabarOrden and ConstruirColOrden read.
        TipoOrden &o = e.Orden();
        o.lngIdRemesa = remesa;
        o.lngIdBeneficiario = 31;
        o.lngIdCuenta = 41;
        // State 1 stands in for checks that already passed; the first test leaves it unset and the
        // order is stored with state 3.
        o.intEstado = 1;
        o.curImporte = 123456;
        o.strGastos = QStringLiteral("1");
        o.strConcepto = QStringLiteral("9");
    }
    // Reads the stored row back by its id; it is static because it needs no fixture state.
    static Coleccion Guardada(qint64 id)
    {
        return Fila(QStringLiteral("SELECT * FROM Ordenes WHERE IdOrden = ?"), {id});
    }
    qint64 remesa = 0;
};

// Without beneficiary or account, the row keeps both ids Null, gets state 3 and is counted both as
// imported and as erroneous.
TEST_F(GrabarOrdenTest, AnOrderWithoutBeneficiaryIsStoredErroneousWithoutIds)
{
    TipoOrden &o = imp->Orden();
    o.lngIdRemesa = remesa;
    o.curImporte = 5000;
    o.strGastos = QStringLiteral("1");
    o.strConcepto = QStringLiteral("9");
    // No beneficiary check ran, so the state was never raised to 1.
    const qint64 id = imp->GrabarOrden(QStringLiteral("1"));
    ASSERT_GT(id, 0);
    const Coleccion r = Guardada(id);
    EXPECT_TRUE(r.Item("IdBeneficiario").isNull());
    EXPECT_TRUE(r.Item("IdCuenta").isNull());
    EXPECT_EQ(r.Item("Estado").toInt(), 3);
    EXPECT_EQ(imp->Estado().mlngOrdenesImp, 1);
    EXPECT_EQ(imp->Estado().mlngOrdenesErroneas, 1);
}

TEST_F(GrabarOrdenTest, WhatIsStored)
{
    Transferencia(*imp);
    TipoOrden &o = imp->Orden();
    // Only blanks here, and padding around the reference, to see how GrabarOrden trims text before
    // the insert.
    o.strObservaciones = QStringLiteral("   ");
    o.strReferencia12 = QStringLiteral(" REF 12 ");
    const qint64 id = imp->GrabarOrden(QStringLiteral("1"));
    const Coleccion r = Guardada(id);
    EXPECT_EQ(r.Item("IdRemesa").toLongLong(), remesa);
    EXPECT_EQ(r.Item("IdBeneficiario").toLongLong(), 31);
    EXPECT_EQ(r.Item("IdCuenta").toLongLong(), 41);
    EXPECT_EQ(r.Item("Importe").toLongLong(), 123456);
    EXPECT_EQ(r.Item("Estado").toInt(), 1);
    EXPECT_EQ(r.Texto("Gastos"), QStringLiteral("1"));
    // Blanks are no empty text: stored empty, not Null.
    EXPECT_FALSE(r.Item("Observaciones").isNull());
    EXPECT_EQ(r.Texto("Observaciones"), QString());
    // " REF 12 " is stored trimmed as "REF 12".
    EXPECT_EQ(r.Texto("Referencia12"), QStringLiteral("REF 12"));
    // Fields never set, Referencia16 and both dates, go in as Null rather than empty text.
    EXPECT_TRUE(r.Item("Referencia16").isNull());
    EXPECT_TRUE(r.Item("FechaVto").isNull());
    EXPECT_TRUE(r.Item("FechaTalon").isNull());
    EXPECT_EQ(imp->Estado().mlngOrdenesImp, 1);
    EXPECT_EQ(imp->Estado().mlngOrdenesErroneas, 0);
    // The checks read the product there; the buffer is left for the caller to empty.
    EXPECT_EQ(imp->Remesa().strTipoProducto, QStringLiteral("1"));
    EXPECT_TRUE(imp->TypeOrdenRelleno());
}

// Product "8" with no account: the negative amount -250075 is stored unchanged and the dates are
// stored as yyyy-MM-dd text.
TEST_F(GrabarOrdenTest, DatesAndSignedAmountsOfAPromissoryNote)
{
    TipoOrden &o = imp->Orden();
    o.lngIdRemesa = remesa;
    o.lngIdBeneficiario = 31;
    o.intEstado = 1;
    o.curImporte = -250075;
    o.datFechaVto = QDate(2008, 6, 20);
    o.datFechaTalon = QDate(2008, 6, 19);
    const qint64 id = imp->GrabarOrden(QStringLiteral("8"));
    const Coleccion r = Guardada(id);
    EXPECT_EQ(r.Texto("FechaVto"), QStringLiteral("2008-06-20"));
    EXPECT_EQ(r.Texto("FechaTalon"), QStringLiteral("2008-06-19"));
    EXPECT_EQ(r.Item("Importe").toLongLong(), -250075);
    EXPECT_EQ(r.Item("Estado").toInt(), 1);
}

TEST_F(GrabarOrdenTest, TheFirstInsertOfTheRunIsRemembered)
{
    // The first imported order is global state, so it is zeroed here; the test then does not
    // depend on an earlier value.
    Globals::g.glngPrimeraOrdenImportada = 0;
    Transferencia(*imp);
    const qint64 primera = imp->GrabarOrden(QStringLiteral("1"));
    EXPECT_EQ(Globals::g.glngPrimeraOrdenImportada, primera);
    // GrabarOrden leaves the buffer filled, so it is emptied here before the second order, as the
    // caller would do.
    imp->VaciaTypeOrden();
    Transferencia(*imp);
    const qint64 segunda = imp->GrabarOrden(QStringLiteral("1"));
    // Ids grow from insert to insert, yet the global keeps the first id, and the run counter
    // reaches 2.
    EXPECT_GT(segunda, primera);
    EXPECT_EQ(Globals::g.glngPrimeraOrdenImportada, primera);
    EXPECT_EQ(imp->Estado().mlngOrdenesImp, 2);
}

// Gastos "3" fails its check: the order is still stored, with Gastos reset to "1" and state 3. It
// counts once as imported and once as erroneous, and one pending message explains the change.
TEST_F(GrabarOrdenTest, AFailedCheckStoresTheOrderErroneousAndCountsItTwice)
{
    Transferencia(*imp);
    imp->Orden().strGastos = QStringLiteral("3");
    const qint64 id = imp->GrabarOrden(QStringLiteral("1"));
    EXPECT_EQ(Guardada(id).Item("Estado").toInt(), 3);
    EXPECT_EQ(Guardada(id).Texto("Gastos"), QStringLiteral("1"));
    EXPECT_EQ(imp->Estado().mlngOrdenesImp, 1);
    EXPECT_EQ(imp->Estado().mlngOrdenesErroneas, 1);
    EXPECT_EQ(Pendientes(), QStringList{QStringLiteral("Error en el documento nº 1 - El valor de Gasto es erróneo, se"
                                                       " ha modificado por 'a cuenta del ordenante'.")});
}

TEST_F(GrabarOrdenTest, AnInsertTheDatabaseRefusesIsRaised)
{
    // The trigger aborts every insert into Ordenes, so GrabarOrden must fail.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON Ordenes"
                                       " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    Transferencia(*imp);
    EXPECT_THROW(imp->GrabarOrden(QStringLiteral("1")), ErrorApp);
    // After the refused insert there is no row, the first-order global is unchanged at 0, and the
    // buffer keeps its amount.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 0);
    EXPECT_EQ(Globals::g.glngPrimeraOrdenImportada, 0);
    EXPECT_EQ(imp->Orden().curImporte, 123456);
}

TEST_F(GrabarOrdenTest, TheRecordInItsOrder)
{
    // The filter comes from filtro.txt and maps character 165 to N; with trimming, " AÑO " becomes
    // "ANO" in the record.
    ASSERT_TRUE(ventana.Filtro(dir.filePath(QStringLiteral("filtro.txt")),
                               QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n")));
    TipoOrden &o = imp->Orden();
    o.lngIdRemesa = 7;
    o.lngIdBeneficiario = 31;
    o.datFechaVto = QDate(2008, 6, 20);
    o.curImporte = -1;
    o.strConcepto = QStringLiteral("9");
    o.strGastos = QStringLiteral("2");
    o.strObservaciones = QStringLiteral(" AÑO ");
    o.intEstado = 0;
    o.strCodigoEstadistico = QStringLiteral("12.34.56");
    o.lngIdCuenta = 41;
    // ConstruirColOrden only builds the record and inserts nothing. CodOrden is "0" and both ids
    // are text, while CodRemesa and Importe stay integers. Unset fields are Null QVariants and
    // state 0 is kept as given.
    const Coleccion r = imp->ConstruirColOrden();
    MismoRegistro(r, Coleccion{{"CodOrden", "0"},
                               {"CodRemesa", qint64(7)},
                               {"IdBenef", "31"},
                               {"Fecha", "2008-06-20"},
                               {"Importe", qint64(-1)},
                               {"MotivoPago", "9"},
                               {"Gastos", "2"},
                               {"Observaciones", "ANO"},
                               {"FechaTalon", QVariant()},
                               {"Estado", 0},
                               {"Referencia12", QVariant()},
                               {"Referencia16", QVariant()},
                               {"IndicadorEstado", QVariant()},
                               {"CodigoEstadistico", "12.34.56"},
                               {"PaisMercancia", QVariant()},
                               {"ConceptoPagoExterior", QVariant()},
                               {"IdCuenta", "41"}});
}

} // namespace
