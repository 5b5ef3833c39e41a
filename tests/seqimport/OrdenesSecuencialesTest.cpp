// Orders stored by the sequential import: the checks by the file's product code with
// their lines, which mark the order erroneous and which only warn, the values they repair,
// and the record's mapping of the file's codes, sign and amount.
#include "ComunTuberia.h"

#include <gtest/gtest.h>

namespace {

// A special payment's foreign data, complete.
Valores Especial(const Valores &cambios = {})
{
    // The amount 20.000,00 lies above the 12.500,00 special limit, so the base case passes. The
    // values in cambios replace these by key, as the limit cases show with their stored amounts.
    return Extranjero(Con({{"Importe", "20.000,00"},
                           {"ConceptoPagoExterior", "SERVICIOS"},
                           {"CodigoEstadistico", "12.34.56"},
                           {"PaisMercancia", "FR"},
                           {"IndicadorEstado", "M"}},
                          cambios));
}

// The join gives each order the product type of its remittance, so a single row string also shows
// which remittance the code created.
const QString kOrden = QStringLiteral(
    "SELECT o.Estado, o.Importe, o.Gastos, o.FechaVto, o.FechaTalon, o.IndicadorEstado, o.PaisMercancia,"
    " r.IdTipoProducto FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa");

// Documento imports one detail line under a remittance with the given product code. It returns
// that document's incident lines and fills orden with the stored row.
class OrdenesSecuenciales : public PruebaTuberia {
protected:
    // One document of the product code; the incidents and the stored order.
    QStringList Documento(const char *codigo, const Valores &detalle, QString &orden)
    {
        // Limpiar runs first, so the rows and labels read afterwards belong to this document
        // alone.
        Limpiar();
        const QStringList lineas = ImportarDetalle(detalle, {{"IdTipoProducto", codigo}});
        const QStringList filas = Filas(kOrden);
        // Several rows are joined with "/", so an unexpected second order makes the single
        // compared string differ.
        orden = filas.size() == 1 ? filas.first() : filas.join(u'/');
        // Only the document's own lines: not the remittance's notice, nor the line of a
        // payroll remittance closed before its first payment gave the concept that makes
        // it payroll.
        QStringList propias;
        for (const QString &l : lineas)
            if (l.contains(QStringLiteral(" en el documento nº ")))
                propias << l;
        return propias;
    }
};

// kDoc is the prefix of every incident of the first document. The cases give only the text after
// it, and other tests filter by it.
const QString kDoc = QStringLiteral("Error en el documento nº 1 - ");

TEST_F(OrdenesSecuenciales, EachCheckWithItsLineWhetherItMarksAndWhatItRepairs)
{
    const struct {
        const char *nombre;
        const char *codigo;
        Valores detalle;
        QStringList lineas; // after "Error en el documento nº 1 - "
        // Estado|Importe|Gastos|FechaVto|FechaTalon|IndicadorEstado|PaisMercancia|product type
        const char *orden;
    } casos[] = {
        {"a complete national transfer", "TR", {}, {}, "1|10000|1|NULL|NULL|NULL|NULL|1"},
        {"a note without due date", "PG", {{"FechaTalon", "20062008"}},
         {"La fecha Vto. es incorrecta, actualizada con la del día"}, "3|10000|1|2008-06-20|2008-06-20|NULL|NULL|8"},
        {"a note due yesterday", "PG", {{"FechaVto", "19062008"}, {"FechaTalon", "20062008"}},
         {"La fecha Vto. es menor a la fecha de hoy"}, "3|10000|1|2008-06-19|2008-06-20|NULL|NULL|8"},
        {"a note due today", "PG", {{"FechaVto", "20062008"}, {"FechaTalon", "20062008"}}, {},
         "1|10000|1|2008-06-20|2008-06-20|NULL|NULL|8"},
        // A warning: the order stays active.
        {"a cheque without cheque date", "CH", {}, {" La fecha del pago es erronea, actualizada con la del día"},
         "1|10000|1|NULL|2008-06-20|NULL|NULL|5"},
        // Half a cent down to nothing.
        {"0,004", "TR", {{"Importe", "0,004"}}, {"El importe debe ser numérico y distinto de 0 "},
         "3|0|1|NULL|NULL|NULL|NULL|1"},
        {"payroll at its limit, charges of the beneficiary", "NO",
         {{"Concepto_Orden", "NOM"}, {"Importe", "3.000,00"}, {"Gastos", "B"}},
         {"El importe del pago es superior al permitido para Nóminas ( 3.000,00 € ).",
          "El valor de Gasto es erróneo, se ha modificado por 'a cuenta del ordenante'."},
         "3|300000|1|NULL|NULL|NULL|NULL|4"},
        {"payroll a cent below", "NO", {{"Concepto_Orden", "NOM"}, {"Importe", "2.999,99"}}, {},
         "1|299999|1|NULL|NULL|NULL|NULL|4"},
        {"cross-border, negative", "TT", Extranjero({{"Importe", "-1,00"}}),
         {"El importe del pago no puede ser negativo."}, "3|-100|1|NULL|NULL|NULL|NULL|2"},
        {"cross-border at the limit", "TT", Extranjero({{"Importe", "12.500,00"}}), {},
         "1|1250000|1|NULL|NULL|NULL|NULL|2"},
        {"cross-border a cent above", "TT", Extranjero({{"Importe", "12.500,01"}}),
         {"El importe del pago es superior al permitido para pagos Transfronterizos( 12.500,00 € )."},
         "3|1250001|1|NULL|NULL|NULL|NULL|2"},
        {"special at the limit", "ET", Especial({{"Importe", "12.500,00"}}),
         {"El importe del pago debe ser superior a ( 12.500,00 € )."}, "3|1250000|1|NULL|NULL|01|FR|3"},
        {"special without its foreign data", "ET",
         Especial({{"ConceptoPagoExterior", ""}, {"CodigoEstadistico", "12345"}, {"PaisMercancia", ""},
                   {"IndicadorEstado", ""}}),
         // A blank goods indicator cut from the file is no empty one.
         {"Falta especificar el concepto de Pago Exterior.", "El Código Estadístico no es correcto.",
          "Falta especificar el País del Pago Exterior.", "El Indicador de Estado del Pago no es válido."},
         "3|2000000|1|NULL|NULL|NULL|NULL|3"},
        {"special, goods' country unknown and a wrong indicator", "ET",
         Especial({{"PaisMercancia", "ZZ"}, {"IndicadorEstado", "Q"}}),
         {"El código de País del País del Pago Exterior no es válido.", "El Indicador de Estado del Pago no es válido."},
         "3|2000000|1|NULL|NULL|NULL|ZZ|3"},
        {"special, goods' country as a customs code", "ET", Especial({{"PaisMercancia", ""}, {"DGA_Mercancia", "004"}}),
         {}, "1|2000000|1|NULL|NULL|01|DE|3"},
        {"national transfer, charges X", "TR", {{"Gastos", "X"}},
         {"El valor de Gasto es erróneo, se ha modificado por 'a cuenta del ordenante'."},
         "3|10000|1|NULL|NULL|NULL|NULL|1"},
        {"cross-border, charges X", "TT", Extranjero({{"Gastos", "X"}}),
         {"El valor de Gasto es erróneo, se ha modificado por 'Gastos Compartidos'."},
         "3|10000|3|NULL|NULL|NULL|NULL|2"},
        {"more than 10 whole digits", "TR", {{"Importe", "12.345.678.901,00"}},
         {"El importe es demasiado grande, actualizado a 10 enteros y 2 decimales."},
         "3|234567890100|1|NULL|NULL|NULL|NULL|1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QString orden;
        QStringList esperadas;
        for (const QString &l : c.lineas)
            esperadas << kDoc + l;
        EXPECT_EQ(Documento(c.codigo, c.detalle, orden), esperadas);
        EXPECT_EQ(orden, QString::fromUtf8(c.orden));
        // The expected erroneous label is read from the first character of the expected Estado, so
        // each case states the mark only once.
        const bool erronea = QString::fromLatin1(c.orden).startsWith(u'3');
        EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("1"));
        EXPECT_EQ(ventana.Etiqueta("LblOrdenesErroneas"), erronea ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The charges codes O, B and C are stored as 1, 2 and 3. Goods indicators M and X are stored as 01
// and 02. A negative sign is kept on a cheque (-5000), but on a transfer 5000 is stored unsigned.
TEST_F(OrdenesSecuenciales, TheRecordTakesTheFilesCodesAndSign)
{
    const struct {
        const char *nombre;
        const char *codigo;
        Valores detalle;
        // Importe is in cents, and a column may read NULL or print empty, as the cheque with
        // charges Z shows.
        const char *orden; // Importe|Gastos|IndicadorEstado
    } casos[] = {
        {"ordering party's charges", "TR", {{"Gastos", "O"}}, "10000|1|NULL"},
        {"beneficiary's charges", "TR", {{"Gastos", "B"}}, "10000|2|NULL"},
        {"shared charges", "TT", Extranjero({{"Gastos", "C"}}), "10000|3|NULL"},
        // Cheques have no charges check: any other code is stored empty.
        {"a charges code of none", "CH", {{"Gastos", "Z"}, {"FechaTalon", "20062008"}}, "10000||NULL"},
        {"goods", "ET", Especial({{"IndicadorEstado", "M"}}), "2000000|1|01"},
        {"no goods", "ET", Especial({{"IndicadorEstado", "X"}}), "2000000|1|02"},
        {"a goods code of none on a cheque", "CH", {{"IndicadorEstado", "Q"}, {"FechaTalon", "20062008"}},
         "10000|1|NULL"},
        {"a cheque signed negative", "CH", {{"Importe", "50,00"}, {"Signo_Importe", "-"}, {"FechaTalon", "20062008"}},
         "-5000|1|NULL"},
        {"a transfer signed negative", "TR", {{"Importe", "50,00"}, {"Signo_Importe", "-"}}, "5000|1|NULL"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpiar();
        ImportarDetalle(c.detalle, {{"IdTipoProducto", c.codigo}});
        // Exactly one order row must exist, in the order of the three columns selected.
        EXPECT_EQ(Filas("SELECT Importe, Gastos, IndicadorEstado FROM Ordenes"), QStringList{c.orden});
    }
}

// With both foreign transfer options set to the same code EX, the amount picks the product type.
// 12.500,00 goes to type 2, the cross-border one, and 12.500,01 goes to type 3, the special one.
// Both orders stay active with no incident.
TEST_F(OrdenesSecuenciales, OneCodeForBothForeignTransfersSplitByTheLimit)
{
    opciones[OpcionesPlantilla::TransTipoTransferencia] = QStringLiteral("EX");
    opciones[OpcionesPlantilla::EspTipoTransferencia] = QStringLiteral("EX");
    const struct {
        const char *importe;
        const char *orden; // Estado and the product type of its remittance
    } casos[] = {{"12.500,00", "1|2"}, {"12.500,01", "1|3"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.importe);
        Limpiar();
        // Filtering by kDoc leaves out lines that are not this document's, such as the
        // remittance's notice.
        EXPECT_EQ(ImportarDetalle(Especial({{"Importe", c.importe}}), {{"IdTipoProducto", "EX"}}).filter(kDoc),
                  QStringList{});
        EXPECT_EQ(Filas("SELECT o.Estado, r.IdTipoProducto FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa"),
                  QStringList{c.orden});
    }
}

// A payroll limit that is not a number stops the checks. The order is still stored with Estado 3
// and counted as imported and erroneous.
TEST_F(OrdenesSecuenciales, AnUnexpectedFailureOfTheChecksMarksTheOrderAndCountsIt)
{
    // A limit that cannot be read stops the checks; the order is stored erroneous, told
    // with the last failed check's message (none here).
    Globals::g.gstrValorMaximoNomina = QStringLiteral("tres mil");
    // The one document line is kDoc with nothing after it, because no check gave a message before
    // the failure.
    EXPECT_EQ(ImportarDetalle({{"Concepto_Orden", "NOM"}, {"Importe", "50,00"}}, {{"IdTipoProducto", "NO"}})
                  .filter(QStringLiteral("documento")),
              QStringList{kDoc});
    EXPECT_EQ(Filas("SELECT Estado, Importe FROM Ordenes"), QStringList{"3|5000"});
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("1"));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesErroneas"), QStringLiteral("1"));
}

// The view replaces the countries table. Only for PaisSwf US does it compute the absolute value of
// -9223372036854775807 - 1, the smallest 64-bit integer, which has no 64-bit positive counterpart.
// So only the US lookup fails, and every other country reads UE as before.
TEST_F(OrdenesSecuenciales, ADatabaseErrorInTheChecksEndsTheRunRolledBack)
{
    // The countries table fails when the goods' country US is looked up, and only then.
    gConexion().Execute(QStringLiteral("ALTER TABLE Paises RENAME TO PaisesGuardados"));
    gConexion().Execute(QStringLiteral("CREATE VIEW Paises AS SELECT PaisSwf, Descripcion, PaisDGA,"
                                       " CASE WHEN PaisSwf = 'US' THEN abs(-9223372036854775807 - 1) ELSE UE END AS UE"
                                       " FROM PaisesGuardados"));
    // The failure escapes as ErrorApp instead of becoming an incident. No table keeps a row, not
    // even the ordering party imported before the failing detail, so the whole run is undone.
    EXPECT_THROW(Importar({Ordenante(), Remesa({{"IdTipoProducto", "ET"}}), Detalle(Especial({{"PaisMercancia", "US"}}))}),
                 ErrorApp);
    for (const char *t : {"Remesas", "Ordenes", "Beneficiarios", "Ordenantes"})
        EXPECT_EQ(Contar(t), 0) << t;
}

} // namespace
