// The remittance table through CRemesasDB: stored descriptions and dates, look-ups by
// description, the grid and totals readers, and the errors' source texts.
#include "ComunRemesas.h"

#include "core/ErrorApp.h"
#include "remittances/CRemesasDB.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Builds maps in the forms the remittance window and the import pass to CRemesasDB, and reads
// stored descriptions directly.
class RemesasDB : public PruebaRemesas {
protected:
    // The window's form: IdRemesa 0 inserts a new row and any other id updates that row. The date
    // is mm-dd-yyyy and the currency is "001".
    StrCRemesas Ventana(qint64 id, const QString &desc, const QString &tipo = QStringLiteral("1"))
    {
        return StrCRemesas{{"IdRemesa", id},          {"Descripcion", desc},      {"IdDivisa", "001"},
                           {"TipoProducto", tipo},    {"FEmision", "03-25-2024"}, {"Referencia12", "REF12"},
                           {"Referencia16", "REF16"}};
    }
    // The import's form: no currency, product "5", empty references, and a dd/mm/yyyy date that
    // may also be given as ISO.
    StrCRemesas Importada(qint64 id, const QString &desc, const QString &fecha = QStringLiteral("25/03/2024"))
    {
        return StrCRemesas{{"IdRemesa", id},       {"Descripcion", desc},  {"FEmision", fecha},
                           {"TipoProducto", "5"},  {"Referencia12", ""},   {"Referencia16", ""}};
    }
    // Reads the column straight from the table, so the stored text is compared rather than a
    // reader's version of it.
    static QString Descripcion(qint64 id)
    {
        return Fila("SELECT Descripcion FROM Remesas WHERE IdRemesa = ?", {id}).Texto("Descripcion");
    }
    CRemesasDB db;
};

// ---------------------------------------------------------------- descriptions

TEST_F(RemesasDB, VentanaGuardaLaDescripcionRecortadaConBarraComoSlashYElApostrofeUnaVez)
{
    // Spaces are trimmed and '|' becomes '/'. An apostrophe is stored once, not doubled as an SQL
    // escape, and two typed apostrophes stay two.
    struct Caso {
        const char *escrita;
        const char *guardada;
    } casos[] = {
        {"Pago O'Brien", "Pago O'Brien"},
        {"A|B", "A/B"},
        {"  Nómina marzo  ", "Nómina marzo"},
        {"It''s", "It''s"}, // plain text: two apostrophes typed stay two
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escrita);
        // Id 0 inserts, and the returned id is the new row's.
        const qint64 id = db.UpdateRemesa(Ventana(0, QString::fromUtf8(c.escrita)));
        ASSERT_GT(id, 0);
        EXPECT_EQ(Descripcion(id), QString::fromUtf8(c.guardada));
        // Saved again from the window, unchanged.
        EXPECT_EQ(db.UpdateRemesa(Ventana(id, QString::fromUtf8(c.escrita))), id);
        // Saving the same text twice yields the same stored text, so the changes are not applied
        // twice.
        EXPECT_EQ(Descripcion(id), QString::fromUtf8(c.guardada));
    }
    // Four cases give four rows, so the second save of each case updated rather than inserted.
    EXPECT_EQ(Contar("SELECT count(*) FROM Remesas"), 4);
}

TEST_F(RemesasDB, VentanaEscribeFechaTipoYReferenciasYDevuelveElIdNuevo)
{
    const qint64 a = db.UpdateRemesa(Ventana(0, "Primera"));
    const qint64 b = db.UpdateRemesa(Ventana(0, "Segunda", "6"));
    // Ids come back consecutive: the next insert returns a + 1.
    EXPECT_EQ(b, a + 1);
    // GetRemesa returns a list, and value(0) gives an empty Coleccion when the list has no row.
    // Its columns carry str and fec prefixes.
    const Coleccion r = db.GetRemesa(b).value(0);
    EXPECT_EQ(r.Texto("strDescripcion"), "Segunda");
    EXPECT_EQ(r.Texto("fecFEmision"), "2024-03-25"); // the window's mm-dd-yyyy
    EXPECT_EQ(r.Texto("strTipoProducto"), "6");
    EXPECT_EQ(r.Texto("strReferencia12"), "REF12");
    EXPECT_EQ(r.Texto("strReferencia16"), "REF16");
    // The currency is not among GetRemesa's columns, so it is read from the table.
    EXPECT_EQ(Fila("SELECT IdDivisa FROM Remesas WHERE IdRemesa = ?", {b}).Texto("IdDivisa"), "001");
    // A missing id yields an empty list.
    EXPECT_TRUE(db.GetRemesa(999).isEmpty());
    // A missing row is no error and changes nothing.
    EXPECT_EQ(db.UpdateRemesa(Ventana(999, "Nada")), 999);
    // Only the two inserts exist; the update of 999 added nothing.
    EXPECT_EQ(Contar("SELECT count(*) FROM Remesas"), 2);
}

TEST_F(RemesasDB, GrabarDescripcionDesdeLaRejillaRecortaYCambiaLaBarra)
{
    const qint64 id = Remesa("Antes", "1");
    // The grid's save trims and swaps '|' for '/', as the window does, and keeps the apostrophe
    // single.
    db.SaveDescRemesa(QStringLiteral("  Pago O'Brien|2 "), id);
    EXPECT_EQ(Descripcion(id), "Pago O'Brien/2");
}

TEST_F(RemesasDB, ImportacionGuardaLaDescripcionTalCualAlInsertarYAlActualizar)
{
    // The import keeps the bar and the trailing space. Only the date is turned from dd/mm/yyyy
    // into ISO.
    const qint64 id = db.UpdateRemesaImportacion(Importada(0, "O'Neil|Pagos "));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Descripcion(id), "O'Neil|Pagos ");
    EXPECT_EQ(Fila("SELECT FEmision FROM Remesas WHERE IdRemesa = ?", {id}).Texto("FEmision"), "2024-03-25");
    // The look-up trims both sides, so the stored trailing space does not stop the match.
    EXPECT_EQ(db.lngBuscarDescripcion("O'Neil|Pagos", "5", false), id);

    const qint64 otra = Remesa("Vieja", "5");
    // An existing id is updated and returned, and an ISO date is accepted as it is.
    EXPECT_EQ(db.UpdateRemesaImportacion(Importada(otra, "D'Arc|X", "2024-04-01")), otra);
    EXPECT_EQ(Descripcion(otra), "D'Arc|X");
    EXPECT_EQ(Fila("SELECT FEmision FROM Remesas WHERE IdRemesa = ?", {otra}).Texto("FEmision"), "2024-04-01");
    // Letter case, surrounding spaces and an empty product type still find the row.
    EXPECT_EQ(db.lngBuscarDescripcion(" d'arc|x ", "", false), otra);
}

TEST_F(RemesasDB, UnaFechaQueNoEsFechaNoSeGuarda)
{
    // 31 February is no date, so the import throws.
    EXPECT_THROW(db.UpdateRemesaImportacion(Importada(0, "X", "31/02/2024")), ErrorApp);
    StrCRemesas r = Ventana(0, "Y");
    // Month 13 and day 45 in the window's mm-dd-yyyy form.
    r.Add("FEmision", "13-45-2024");
    EXPECT_THROW(db.UpdateRemesa(r), ErrorApp);
    // Neither failed save left a row behind.
    EXPECT_EQ(Contar("SELECT count(*) FROM Remesas"), 0);
}

// ---------------------------------------------------------------- look-up by description

TEST_F(RemesasDB, BuscarDescripcion)
{
    const qint64 alquiler = Remesa("Alquiler", "1");
    const qint64 alquilerRelleno = Remesa(" alquiler  ", "1");
    const qint64 alquilerTrans = Remesa("Alquiler", "2");
    // Stored with its bar, as an import leaves it.
    const qint64 barra = Remesa("A|B", "1");      // as an import stores it
    // Stored with a slash, as the window turns "C|D" into "C/D".
    const qint64 slash = Remesa("C/D", "1");      // as the window stores "C|D"
    const qint64 enie = Remesa("Ñandú", "5");
    // "Alquiler" matches three rows once trimmed and case-folded. Without blnUltima it returns the
    // first inserted (alquiler), and with it the newest (alquilerTrans). Limited to type "1", the
    // newest is alquilerRelleno. A '|' in the search finds either a stored '|' or a stored '/'.
    // Case folding also covers Ñ and Ú.
    struct Caso {
        const char *nombre;
        const char *texto;
        const char *tipo;
        bool ultima;
        qint64 esperado;
    } casos[] = {
        {"el primero sin tipo ni orden", "Alquiler", "", false, alquiler},
        {"el más nuevo con blnUltima", "Alquiler", "", true, alquilerTrans},
        {"relleno y en mayúsculas, del tipo", "  ALQUILER ", "1", true, alquilerRelleno},
        {"solo del tipo pedido", "alquiler", "2", false, alquilerTrans},
        {"otro tipo: nada", "Alquiler", "4", false, 0},
        {"con barra, como se guardó al importar", "A|B", "", false, barra},
        {"con barra, como la guardó la ventana", "C|D", "", false, slash},
        {"letras españolas sin mayúsculas", "ñANDÚ", "", false, enie},
        {"nada", "Nada", "", false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(db.lngBuscarDescripcion(QString::fromUtf8(c.texto), QString::fromUtf8(c.tipo), c.ultima), c.esperado);
    }
}

// ---------------------------------------------------------------- dates, product, totals

TEST_F(RemesasDB, FechaDeEmision)
{
    // Text that is empty, impossible (31/02), not a date, or in the wrong order for the format
    // leaves the stored 2024-01-15. ISO text is accepted under either format, and "1-3-24" under
    // dd/mm/yyyy reads as 1 March 2024.
    struct Caso {
        const char *formato;
        const char *texto;
        const char *guardada;
    } casos[] = {
        {"dd/mm/yyyy", "", "2024-01-15"},
        {"dd/mm/yyyy", "31/02/2024", "2024-01-15"},
        {"dd/mm/yyyy", "mañana", "2024-01-15"},
        {"dd/mm/yyyy", "29/02/2024", "2024-02-29"},
        {"mm/dd/yyyy", "02/28/2024", "2024-02-28"},
        {"mm/dd/yyyy", "28/02/2024", "2024-01-15"},
        {"dd/mm/yyyy", "2024-06-30", "2024-06-30"},
        {"dd/mm/yyyy", "1-3-24", "2024-03-01"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.texto);
        // Set per case because the parsing follows the global format.
        Globals::g.gstrFormatoFecha = QString::fromUtf8(c.formato);
        // A fresh remittance per case starts at 2024-01-15, the value that rejected text must
        // leave in place.
        const qint64 id = Remesa("R", "1");
        // A bad date is ignored, not raised.
        EXPECT_NO_THROW(db.UpdateFechaRemesa(QString::fromUtf8(c.texto), id));
        EXPECT_EQ(Fila("SELECT FEmision FROM Remesas WHERE IdRemesa = ?", {id}).Texto("FEmision"), c.guardada);
    }
}

TEST_F(RemesasDB, RejillaYTotales)
{
    // Inserted before "A llena", so it is the ordering by description, not by id, that puts llena
    // first.
    const qint64 vacia = Remesa("B vacía", "1");
    const qint64 llena = Remesa("A llena", "1");
    // Product 2 is not listed among the national transfers.
    Remesa("Otra", "2");
    const qint64 ben = Beneficiario("Ana");
    // The three orders add up to 10010 + 20 − 5 = 10025. The third, passed 2 as its last argument,
    // is left out of the active figures: 10010 + 20 = 10030 over two orders.
    Orden(llena, ben, 10010);
    Orden(llena, ben, 20);
    Orden(llena, ben, -5, 2);

    // Only the two product-1 remittances appear, sorted by description.
    const QList<Coleccion> filas = db.GetRemesasSpr("Transferencias", "NACIONALES");
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].Item("IdRemesa").toLongLong(), llena); // by description
    EXPECT_EQ(filas[0].Item("SumaImporte").toLongLong(), 10025);
    EXPECT_EQ(filas[0].Item("NumOrdenes").toLongLong(), 3);
    EXPECT_EQ(filas[0].Texto("FEmision"), "2024-01-15");
    EXPECT_EQ(filas[1].Item("IdRemesa").toLongLong(), vacia);
    EXPECT_EQ(filas[1].Item("NumOrdenes").toLongLong(), 0);
    // An empty remittance still gets a grid row with count 0, but its sum is NULL, as SQL SUM over
    // no rows gives.
    EXPECT_TRUE(filas[1].Item("SumaImporte").isNull());

    // The totals readers return no row at all for an empty remittance, unlike the grid.
    EXPECT_TRUE(db.rsGetTotales(vacia).isEmpty());
    EXPECT_TRUE(db.rsGetActivos(vacia).isEmpty());
    const Coleccion t = db.rsGetTotales(llena).value(0);
    EXPECT_EQ(t.Item("SumaImporte").toLongLong(), 10025);
    EXPECT_EQ(t.Item("NumOrdenes").toLongLong(), 3);
    const Coleccion a = db.rsGetActivos(llena).value(0);
    EXPECT_EQ(a.Item("SumaImporteActivos").toLongLong(), 10030);
    EXPECT_EQ(a.Item("NumOrdenesActivas").toLongLong(), 2);

    // Cross-border transfers list only the product-2 remittance.
    const QList<Coleccion> tipo = db.GetRemesasTipo("Transferencias", "TRANSFRONTERIZOS");
    ASSERT_EQ(tipo.size(), 1);
    EXPECT_EQ(tipo[0].Texto("Descripcion"), "Otra");
    EXPECT_EQ(tipo[0].Texto("IdTipoProducto"), "2");

    EXPECT_EQ(db.GetProductoRemesa(llena), "1");
    // An unknown id gives an empty string, not an error.
    EXPECT_EQ(db.GetProductoRemesa(999), "");
    // This delete removes the remittance row directly.
    db.DeleteRemesa(vacia);
    EXPECT_EQ(Contar("SELECT count(*) FROM Remesas WHERE IdRemesa = ?", {vacia}), 0);
}

// With the connection closed, every member throws ErrorApp numbered 3420. Each origin is matched
// as exact text, padding included. Some members report another member's name: lngBuscarDescripcion
// as CRemesasDB.GetRemesas, UpdateFechaRemesa as CRemesasDB.UpdateRemesa, and
// Comprobar_Update_Importe_Mant as Comprobar_Remesa_Update_Importe.
TEST_F(RemesasDB, CadaMiembroLevantaElErrorConSuOrigen)
{
    gConexion().closeConnection();
    // The expected origin paired with the call that should raise it.
    struct Caso {
        const char *origen;
        std::function<void(CRemesasDB &)> llamada;
    } casos[] = {
        {"  GetRemesasCheque  ", [](CRemesasDB &d) { d.GetRemesasTipo("Cheques", "NACIONALES"); }},
        {"  CRemesasDB.GetRemesas  ", [](CRemesasDB &d) { d.GetRemesasSpr("Cheques", "NACIONALES"); }},
        {"  CRemesasDB.GetRemesas  ", [](CRemesasDB &d) { d.lngBuscarDescripcion("x", "", false); }},
        {"  CRemesasDB.GetRemesa  ", [](CRemesasDB &d) { d.GetRemesa(1); }},
        {"  CRemesasDB.UpdateRemesa  ",
         [](CRemesasDB &d) {
             d.UpdateRemesa({{"IdRemesa", 0}, {"Descripcion", "x"}, {"TipoProducto", "1"}, {"FEmision", "01-02-2024"},
                             {"Referencia12", ""}, {"Referencia16", ""}});
         }},
        {"  CRemesasDB.UpdateRemesa  ", [](CRemesasDB &d) { d.UpdateFechaRemesa("01/02/2024", 1); }},
        {"  GetProductoRemesa  ", [](CRemesasDB &d) { d.GetProductoRemesa(1); }},
        {"CRemesasDB.DeleteRemesa", [](CRemesasDB &d) { d.DeleteRemesa(1); }},
        {"  CRemesasDB.UpdateRemesaImportacion  ",
         [](CRemesasDB &d) {
             d.UpdateRemesaImportacion({{"IdRemesa", 0}, {"Descripcion", "x"}, {"TipoProducto", "1"},
                                        {"FEmision", "01/02/2024"}, {"Referencia12", ""}, {"Referencia16", ""}});
         }},
        {"  CRemesasDB.rsGetActivos  ", [](CRemesasDB &d) { d.rsGetActivos(1); }},
        {"  CRemesasDB.rsGetTotales  ", [](CRemesasDB &d) { d.rsGetTotales(1); }},
        {"  CRemesasDB.SaveDescRemesa  ", [](CRemesasDB &d) { d.SaveDescRemesa("x", 1); }},
        {"  CRemesasDB.GetRemesaHist  ", [](CRemesasDB &d) { d.GetRemesaHist(1); }},
        {"CRemesasDB.GetRemesasHist", [](CRemesasDB &d) { d.GetRemesasHist(1); }},
        {"  CRemesasDB.DeleteRemesasHist  ", [](CRemesasDB &d) { d.DeleteRemesasHist(1); }},
        {"  CRemesasDB.DeleteHist  ", [](CRemesasDB &d) { d.DeleteHist(1); }},
        {"  CRemesasDB.Comprobar_Remesa_Nac_Export  ", [](CRemesasDB &d) { d.Comprobar_Remesa_Nac_Export("1", ""); }},
        {"  CRemesasDB.Comprobar_Remesa_Export  ", [](CRemesasDB &d) { d.Comprobar_Remesa_Export("1"); }},
        {"  CRemesasDB.Comprobar_Remesa_Update_Importe  ",
         [](CRemesasDB &d) { d.Comprobar_Remesa_Update_Importe("1"); }},
        {"  CRemesasDB.Comprobar_Remesa_Update_Importe  ",
         [](CRemesasDB &d) { d.Comprobar_Update_Importe_Mant(1, 2, "1", "1", "x", ""); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.origen);
        try {
            c.llamada(db);
            // ADD_FAILURE is non-fatal, so a member that does not throw still lets the remaining
            // cases run.
            ADD_FAILURE() << "se esperaba un error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.origen, QString::fromLatin1(c.origen));
            EXPECT_EQ(e.numero, 3420); // no open database
        }
    }
}

} // namespace
