// The order table through COrdenesDB: storing the entry window's record, states,
// amounts and the reads of the grid, the load and the export.
#include "ComunOrdenes.h"

#include "core/ErrorApp.h"
#include "orders/COrdenesDB.h"

#include <gtest/gtest.h>

namespace {

// The record of a new order with every optional value empty.
Coleccion RegistroVacio(qint64 remesa)
{
    // Keys as UpdateOrden reads them, some differing from column names. An IdOrden of "0" makes it
    // insert a new row. Importe uses a dot decimal, so "10.5" is stored as 1050 cents.
    return Coleccion{{"IdOrden", "0"},
                     {"IdRemesa", QString::number(remesa)},
                     {"IdBeneficiario", ""},
                     {"IdCuenta", ""},
                     {"FechaOrden", ""},
                     {"FechaVto", ""},
                     {"Importe", "10.5"},
                     {"Referencia12", ""},
                     {"Referencia16", ""},
                     {"Gastos", ""},
                     {"IndEstado", ""},
                     {"CodEstadistico", ""},
                     {"PaisCodEstadistico", ""},
                     {"ConceptoPagoExterior", ""},
                     {"Observaciones", ""},
                     {"Estado", "1"}};
}

// Table column names, not record keys. FechaOrden is stored in FechaTalon, IndEstado in
// IndicadorEstado, CodEstadistico in CodigoEstadistico and PaisCodEstadistico in PaisMercancia.
const char *const kColumnasOpcionales[] = {"IdBeneficiario", "IdCuenta", "FechaTalon", "FechaVto",
                                           "Referencia12", "Referencia16", "Gastos", "IndicadorEstado",
                                           "CodigoEstadistico", "PaisMercancia", "ConceptoPagoExterior",
                                           "Observaciones"};

class OrdenesDB : public PruebaOrdenes {
protected:
    void SetUp() override
    {
        PruebaOrdenes::SetUp();
        // Every test's orders go into this remittance; other remittances are made locally to check
        // that reads and deletes keep to one.
        rem = Remesa(QStringLiteral("3"));
    }
    // Reads the stored row directly, without going through COrdenesDB.
    Coleccion Guardada(qint64 id) { return Fila(QStringLiteral("SELECT * FROM Ordenes WHERE IdOrden = ?"), {id}); }
    COrdenesDB db;
    qint64 rem = 0;
};

// Checks the schema: only IdRemesa, Importe and Estado are NOT NULL, and Importe is an INTEGER of
// cents. The remittance index must exist as well.
TEST_F(OrdenesDB, LaPlantillaTraeLaTablaDeOrdenesConSusColumnasEIndice)
{
    QStringList columnas;
    for (const Coleccion &c : gConexion().Consultar(QStringLiteral("PRAGMA table_info(Ordenes)")))
        columnas << c.Texto(QStringLiteral("name")) + u' ' + c.Texto(QStringLiteral("type")) +
                        (c.Item(QStringLiteral("notnull")).toInt() ? QStringLiteral(" NN") : QString());
    EXPECT_EQ(columnas.join(u','),
              "IdOrden INTEGER,IdRemesa INTEGER NN,IdBeneficiario INTEGER,IdCuenta INTEGER,FechaTalon TEXT,"
              "FechaVto TEXT,Importe INTEGER NN,Referencia12 TEXT,Referencia16 TEXT,Gastos TEXT,IndicadorEstado TEXT,"
              "CodigoEstadistico TEXT,PaisMercancia TEXT,ConceptoPagoExterior TEXT,Observaciones TEXT,Estado INTEGER NN");
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'IX_Ordenes_Remesa'")), 1);
}

// Empty texts for optional keys must be stored as NULL, not as empty strings.
TEST_F(OrdenesDB, NuevoConOpcionalesVaciosGuardaNulos)
{
    ASSERT_TRUE(db.UpdateOrden(RegistroVacio(rem)));
    const Coleccion f = Fila(QStringLiteral("SELECT * FROM Ordenes"));
    ASSERT_GT(f.Count(), 0);
    for (const char *c : kColumnasOpcionales)
        EXPECT_TRUE(f.Item(QString::fromLatin1(c)).isNull()) << c;
    EXPECT_EQ(f.Item("IdRemesa").toLongLong(), rem);
    EXPECT_EQ(f.Item("Importe").toLongLong(), 1050);
    EXPECT_EQ(f.Item("Estado").toLongLong(), 1);
}

// With an existing IdOrden the row is rewritten in place, the count staying at 1, and it may move
// to another remittance. Dates go from MM-DD-YYYY to YYYY-MM-DD, so "03-31-2024" becomes
// "2024-03-31". "-1234.56" becomes -123456 cents and "|" becomes "/". A lone space is stored as an
// empty text rather than NULL, and outer spaces are trimmed.
TEST_F(OrdenesDB, ConIdReescribeLasQuinceColumnas)
{
    const qint64 otraRem = Remesa(QStringLiteral("7"));
    const qint64 ben = Beneficiario(QStringLiteral("B1"));
    const qint64 cta = Cuenta(ben, QStringLiteral("FR7630006000011234567890189"), QStringLiteral("FR"));
    const qint64 id = Orden(rem, ben, 500, 3, QStringLiteral("2020-01-01"));
    const Coleccion r{{"IdOrden", QString::number(id)},
                      {"IdRemesa", QString::number(otraRem)},
                      {"IdBeneficiario", QString::number(ben)},
                      {"IdCuenta", QString::number(cta)},
                      {"FechaOrden", "03-31-2024"},
                      {"FechaVto", "12-01-2024"},
                      {"Importe", "-1234.56"},
                      {"Referencia12", "O'Brien|X"},
                      {"Referencia16", " "},
                      {"Gastos", "2"},
                      {"IndEstado", "01"},
                      {"CodEstadistico", "123456"},
                      {"PaisCodEstadistico", "FR"},
                      {"ConceptoPagoExterior", "  Concepto  "},
                      {"Observaciones", "Nota"},
                      {"Estado", "1"}};
    ASSERT_TRUE(db.UpdateOrden(r));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 1);
    const Coleccion f = Guardada(id);
    const QList<QPair<const char *, QVariant>> esperado{
        {"IdRemesa", otraRem},           {"IdBeneficiario", ben},        {"IdCuenta", cta},
        {"FechaTalon", "2024-03-31"},    {"FechaVto", "2024-12-01"},     {"Importe", qint64(-123456)},
        {"Referencia12", "O'Brien/X"},   {"Referencia16", ""},           {"Gastos", "2"},
        {"IndicadorEstado", "01"},       {"CodigoEstadistico", "123456"}, {"PaisMercancia", "FR"},
        {"ConceptoPagoExterior", "Concepto"}, {"Observaciones", "Nota"}, {"Estado", qint64(1)}};
    for (const auto &[col, valor] : esperado) {
        const QVariant v = f.Item(QString::fromLatin1(col));
        // Checked apart from the text compare, because a Null QVariant's toString is "" and would
        // pass for Referencia16's expected "".
        EXPECT_FALSE(v.isNull()) << col;
        EXPECT_EQ(v.toString(), valor.toString()) << col;
    }
}

// An unknown id updates no row and inserts none, yet still reports success.
TEST_F(OrdenesDB, ActualizarUnaOrdenQueYaNoExisteNoCambiaNadaYDaTrue)
{
    Coleccion r = RegistroVacio(rem);
    r.Add("IdOrden", "999");
    EXPECT_TRUE(db.UpdateOrden(r));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 0);
}

TEST_F(OrdenesDB, RegistroIncompletoOMalFormadoNoEscribeNada)
{
    struct Caso {
        const char *nombre;
        const char *clave;
        QVariant valor; // Null: the key is removed
    };
    const Caso casos[] = {
        {"sin Gastos", "Gastos", {}},
        {"sin IndEstado", "IndEstado", {}},
        {"importe con coma", "Importe", "12,5"},
        {"importe vacío", "Importe", ""},
        {"fecha imposible", "FechaVto", "02-30-2024"},
        {"fecha en otro orden", "FechaOrden", "2024-03-01"},
        {"remesa vacía", "IdRemesa", ""},
    };
    // Each case starts from a valid record and changes or removes one key. Every case must throw
    // ErrorApp from UpdateOrden. The final count shows no failed case left a partial row.
    for (const Caso &c : casos) {
        Coleccion r = RegistroVacio(rem);
        if (c.valor.isNull())
            r.Remove(QString::fromLatin1(c.clave));
        else
            r.Add(QString::fromLatin1(c.clave), c.valor);
        try {
            db.UpdateOrden(r);
            // Reached only if UpdateOrden returned instead of throwing.
            ADD_FAILURE() << c.nombre << ": se esperaba un error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.origen, "COrdenesDB.UpdateOrden") << c.nombre;
        }
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 0);
}

// A requested state of 0 is stored as 3; states 2 and 1 are stored as given. A missing order still
// returns true.
TEST_F(OrdenesDB, EstadoCeroSeGuardaComoErroneo)
{
    const qint64 id = Orden(rem, {}, 100);
    for (const auto &[pedido, guardado] : {std::pair{0, 3}, {2, 2}, {1, 1}}) {
        EXPECT_TRUE(db.UpdateEstadoOrden(pedido, id));
        EXPECT_EQ(Estado(id), guardado) << pedido;
    }
    EXPECT_TRUE(db.UpdateEstadoOrden(2, 999)); // no row: still true
}

TEST_F(OrdenesDB, ComprobarOverflowImporte)
{
    struct Caso {
        const char *nombre;
        qint64 centimos;
        bool cabe;
    };
    const Caso casos[] = {
        {"diez cifras enteras", 999999999999LL, true},
        {"once cifras enteras", 1000000000000LL, false},
        {"negativo de nueve cifras redondeado hacia abajo", -12345678901LL, true},
        {"negativo que baja a diez cifras", -99999999901LL, false},
        {"menos cincuenta céntimos es -1", -50, true},
    };
    for (const Caso &c : casos) {
        const qint64 id = Orden(rem, {}, c.centimos);
        EXPECT_EQ(db.ComprobarOverflowImporte(id), c.cabe) << c.nombre;
    }
    // An order that does not exist reports that it fits.
    EXPECT_TRUE(db.ComprobarOverflowImporte(12345)); // missing order
}

TEST_F(OrdenesDB, ImporteEditadoCeroNoSeGuarda)
{
    const qint64 id = Orden(rem, {}, 700);
    // Zero is refused and leaves the 700 stored; negative amounts are accepted. Reading a missing
    // order gives an empty optional, not 0.
    EXPECT_FALSE(db.SaveImporteOrdenes(0, id));
    EXPECT_EQ(db.GetImporteOrdenes(id), 700);
    EXPECT_TRUE(db.SaveImporteOrdenes(-1250, id));
    EXPECT_EQ(db.GetImporteOrdenes(id), -1250);
    EXPECT_FALSE(db.GetImporteOrdenes(999).has_value());
}

TEST_F(OrdenesDB, ContarYBorrar)
{
    const qint64 otra = Remesa(QStringLiteral("1"));
    const qint64 a = Orden(rem, {}, 100, 1);
    Orden(rem, {}, 100, 2);
    Orden(otra, {}, 100, 1);
    // The id is passed as text. The flag narrows the count to one of the two states: 2 orders in
    // all, 1 with it. Unknown remittances count 0.
    EXPECT_EQ(db.CountOrdenes_remesa(QString::number(rem), false), 2);
    EXPECT_EQ(db.CountOrdenes_remesa(QString::number(rem), true), 1);
    EXPECT_EQ(db.CountOrdenes_remesa(QStringLiteral("999"), false), 0);

    db.DeleteOrden(a);
    EXPECT_EQ(db.CountOrdenes_remesa(QString::number(rem), false), 1);
    // Only this remittance's orders go; the other remittance keeps its one.
    EXPECT_TRUE(db.DeleteOrdenesRemesa(rem));
    EXPECT_EQ(db.CountOrdenes_remesa(QString::number(rem), false), 0);
    EXPECT_EQ(db.CountOrdenes_remesa(QString::number(otra), false), 1);
}

// Covers an order with beneficiary and account, one with neither, and one pointing at beneficiary
// 777, which has no row. An order in another remittance must not be listed.
TEST_F(OrdenesDB, LecturasDeLaRemesaListanOrdenesSinBeneficiarioNiCuenta)
{
    const qint64 ana = Beneficiario(QStringLiteral("A1"), QStringLiteral("28004"), QStringLiteral("ZOE"));
    const qint64 cta = Cuenta(ana, QStringLiteral("ES6812345678061234567890"));
    const qint64 o1 = Orden(rem, ana, 123450, 2, QStringLiteral("2024-05-01"), cta);
    const qint64 o2 = Orden(rem, {}, -50, 3);
    const qint64 o3 = Orden(rem, 777, 1, 1); // beneficiary row missing
    Orden(Remesa(QStringLiteral("1")), ana, 1);

    // Grid rows come in insertion order. Beneficiario is the beneficiary's Nombre, Direccion its
    // Plaza and Fecha the due date. Amounts stay in cents.
    const QList<Coleccion> grid = db.GetOrdenesRemesa(rem);
    ASSERT_EQ(grid.size(), 3);
    EXPECT_EQ(grid[0].Item("CodOrden").toLongLong(), o1);
    EXPECT_EQ(grid[0].Texto("Beneficiario"), "ZOE");
    EXPECT_EQ(grid[0].Texto("Direccion"), "Mayor 1");
    EXPECT_EQ(grid[0].Texto("Cuenta"), "ES6812345678061234567890");
    EXPECT_EQ(grid[0].Texto("Fecha"), "2024-05-01");
    EXPECT_EQ(grid[0].Item("importe").toLongLong(), 123450);
    EXPECT_EQ(grid[0].Item("estado").toLongLong(), 2);
    EXPECT_TRUE(grid[1].Item("Beneficiario").isNull());
    EXPECT_TRUE(grid[1].Item("Cuenta").isNull());
    EXPECT_TRUE(grid[2].Item("IdBenef").isNull());

    // The export: every state, by beneficiary id (Null first), amounts as "0.00" texts.
    const QList<Coleccion> exp = db.GetOrdenesBenefRemesaExport(rem);
    ASSERT_EQ(exp.size(), 3);
    // Sorted by beneficiary id: o2 with none first, then ana's id, then 777. Cents become dot
    // texts, -50 giving "-0.50" and 123450 giving "1234.50". Iso and Swift come from the account
    // row.
    EXPECT_EQ(exp[0].Item("codOrden").toLongLong(), o2);
    EXPECT_EQ(exp[0].Texto("importe"), "-0.50");
    EXPECT_EQ(exp[0].Item("Estado").toLongLong(), 3);
    EXPECT_EQ(exp[1].Item("codOrden").toLongLong(), o1);
    EXPECT_EQ(exp[1].Texto("importe"), "1234.50");
    EXPECT_EQ(exp[1].Texto("strCifBenef"), "A1");
    EXPECT_EQ(exp[1].Texto("strIso"), "ES");
    EXPECT_EQ(exp[1].Texto("strSwift"), "BSCHESMM");
    EXPECT_EQ(exp[1].Texto("strFVto"), "2024-05-01");
    EXPECT_EQ(exp[2].Item("codOrden").toLongLong(), o3);
    EXPECT_EQ(exp[0].Count(), 31);

    // GetOrden returns a list holding the one order, or an empty list for an unknown id.
    const QList<Coleccion> una = db.GetOrden(o1);
    ASSERT_EQ(una.size(), 1);
    EXPECT_EQ(una[0].Item("CodBeneficiario").toLongLong(), ana);
    EXPECT_EQ(una[0].Item("IdCuenta").toLongLong(), cta);
    EXPECT_EQ(una[0].Item("importe").toLongLong(), 123450);
    EXPECT_TRUE(db.GetOrden(9999).isEmpty());
}

} // namespace
