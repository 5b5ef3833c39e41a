// Which line saves the ordering party, the remittance and each document, by the roles and
// names of the template's lines; the saves are recorded with the data line that caused
// them ("fin" for the run's closing).
#include "ComunSecuencial.h"

#include "core/FiltroCaracteres.h"
#include "platform/Reloj.h"

namespace {

// Adds nothing to PruebaSecuencial: each test sets a template with Plantilla, runs Importar over
// its data lines, then checks what tuberia recorded and what ventana shows.
class Agrupacion : public PruebaSecuencial {};


TEST_F(Agrupacion, PartyRemittancesAndDocuments)
{
    Plantilla(kPlantillaTres);
    Importar({"01A12345678", "02TRRem1", "03Uno       00000100", "03Dos       00000200", "03Tres      00000300",
              "02TRRem2", "03Cuatro    00000400"});
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Ordenante 2 A12345678", "Remesa 3 Rem1 tipo 1", "Documento 4 Uno 100",
                                             "Documento 5 Dos 200", "Documento 6 Tres 300", "Remesa 7 Rem2 tipo 1",
                                             "Documento fin Cuatro 400"}));
    // The labels count the two remittances, the one ordering party and the four documents saved
    // above.
    EXPECT_EQ(ventana.Etiqueta("lblRemesasImp"), QStringLiteral("2"));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenanteImp"), QStringLiteral("1"));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("4"));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesErroneas"), QStringLiteral("0"));
    EXPECT_EQ(fin, cImportSecuencial::Fin::Completa);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(Agrupacion, DocumentsOfSeveralLines)
{
    const struct {
        const char *caso;
        QStringList plantilla;
        QStringList datos;
        QStringList llamadas;
    } casos[] = {
        {"a repeated name starts the next document",
         {"[LINEAS]", "Detalle1=31,1,2/Linea<0>2(0\\", "Detalle2=32,1,2/Linea<0>1(0\\", "[CAMPOS]", "[Detalle1]",
          "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto", "Nombre=5,10,ALFANUMERICO,[0-Beneficiarios].Nombre",
          "[Detalle2]", "Importe=3,8,NUMERICO,[3-Ordenes].Importe"},
         {"31TRUno", "3200000100", "31TRDos", "3200000200"},
         {"Documento 3 Uno 100", "Remesa 3 Pagos tipo 1", "Documento fin Dos 200"}},
        {"a name within a longer one counts as seen",
         {"[LINEAS]", "Detalle2=32,1,2/Linea<0>2(0\\", "Detalle=31,1,2/Linea<0>1(0\\", "[CAMPOS]", "[Detalle2]",
          "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto", "Nombre=5,10,ALFANUMERICO,[0-Beneficiarios].Nombre",
          "[Detalle]", "Importe=3,8,NUMERICO,[3-Ordenes].Importe"},
         {"32TRUno", "3100000100", "32TRDos", "3100000200"},
         {"Documento 2 Uno 0", "Remesa 2 Pagos tipo 1", "Documento 4 Dos 100", "Documento fin  200"}},
        {"lines that match no definition are skipped",
         {"[LINEAS]", "Detalle=31,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Detalle]",
          "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto", "Nombre=5,10,ALFANUMERICO,[0-Beneficiarios].Nombre"},
         {"31TRUno", "xx", "", "31TRDos"},
         {"Documento 4 Uno 0", "Remesa 4 Pagos tipo 1", "Documento fin Dos 0"}},
    };
    for (const auto &c : casos) {
        // The fixture persists across cases, so the recorded calls are cleared before each import;
        // otherwise a case would also see the calls of the cases before it.
        tuberia.llamadas.clear();
        Plantilla(c.plantilla);
        Importar(c.datos);
        EXPECT_EQ(tuberia.llamadas, c.llamadas) << c.caso;
    }
}

TEST_F(Agrupacion, NullLineBeforeTheFirstDocument)
{
    QStringList plantilla = kPlantillaTres;
    // Adds a Nota definition whose code 05 the second import's data uses; the first import has no
    // such line.
    plantilla.insert(3, QStringLiteral("Nota=05,1,2/Nula<0>0(0\\"));
    Plantilla(plantilla);
    // Without it the remittance is saved by the detail line that follows it...
    Importar({"02TRRem1", "03Uno       00000100"});
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Remesa 2 Rem1 tipo 1", "Documento fin Uno 100"}));
    EXPECT_EQ(tuberia.leidas, (QList<qint64>{1}));
    // ...with it, just before its first order is stored, and no remittance group is closed.
    tuberia.llamadas.clear();
    tuberia.leidas.clear();
    Importar({"02TRRem1", "05", "03Uno       00000100", "03Dos       00000200"});
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Documento 4 Uno 100", "Remesa 4 Rem1 tipo 1", "Documento fin Dos 200"}));
    EXPECT_EQ(tuberia.leidas, (QList<qint64>{0}));
}

TEST_F(Agrupacion, RemittanceLinesAtTheEndAreNeverSaved)
{
    Plantilla(kPlantillaTres);
    Importar({"02TRRem1", "03Uno       00000100", "02TRTotal"});
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Remesa 2 Rem1 tipo 1", "Documento 3 Uno 100"}));
}

TEST_F(Agrupacion, DatedRemittanceWithoutProductType)
{
    Plantilla({"[LINEAS]", "Remesa=02,1,2/Remesas<0>0(2\\", "Detalle=03,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Remesa]",
               "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto", "Fecha=5,8,FECHA_DDMMAAAA,[2-Remesas].FEmision",
               "[Detalle]", "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre",
               "Importe=13,8,NUMERICO,[3-Ordenes].Importe"});
    // ZZ is a product type the import does not accept here, so neither the remittance nor its two
    // documents are saved.
    Importar({"02ZZ31122008", "03Uno       00000100", "03Dos       00000200"});
    // The closing has counted the group before the message adds 1: number 2. Its
    // documents go without a word.
    EXPECT_TRUE(tuberia.llamadas.isEmpty());
    // The log file is pagos.err in the fixture's folder; the last line of the incidents box names
    // it.
    const QString ruta = dir.filePath(QStringLiteral("pagos.err"));
    EXPECT_EQ(ventana.Lineas(), (QStringList{"", "Leyendo el fichero...",
                                             "Error en la remesa Nº 2 No se importará ni la remesa ni sus Documentos "
                                             "por no tener definido un tipo de producto",
                                             "", "Consulte el fichero de log: " + ruta}));
    // Dropping the remittance counts as a bad file, so the closing message is shown.
    EXPECT_EQ(Mensajes(), QStringList{"Importación Secuencial|El fichero contiene demasiados datos erróneos o un "
                                      "formato incorrecto."});
    // Without a date nothing is said.
    Plantilla({"[LINEAS]", "Remesa=02,1,2/Remesas<0>0(2\\", "Detalle=03,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Remesa]",
               "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto", "[Detalle]",
               "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre"});
    // Puts the incidents box back to its opening text, so the first run's error lines do not reach
    // the second comparison.
    ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
    Importar({"02ZZ", "03Uno"});
    EXPECT_EQ(ventana.Lineas(), (QStringList{"", "Leyendo el fichero...", "Consulte el fichero de log: " + ruta}));
}

TEST_F(Agrupacion, ProductTypeTheUserMayNotUse)
{
    // Makes the current user one added by InsertarUsuario with this name and key; the expected
    // lines show that this user may not import the TR product type.
    Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("sinpermisos"), QStringLiteral("0000000000000000"));
    Plantilla(kPlantillaTres);
    Importar({"02TRRem1", "03Uno       00000100", "03Dos       00000200"});
    EXPECT_TRUE(tuberia.llamadas.isEmpty());
    const QStringList lineas = ventana.Lineas();
    // Five lines: the two opening ones, one per document numbered from 1, and the log line. The
    // size check guards the indexing below.
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_EQ(lineas[2], QStringLiteral("El Pago nº 1 -  no se importará porque el usuario no tiene permisos"));
    EXPECT_EQ(lineas[3], QStringLiteral("El Pago nº 2 -  no se importará porque el usuario no tiene permisos"));
    EXPECT_TRUE(Mensajes().isEmpty()); // nothing imported, but not for a bad file
    // No order is counted as imported.
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("0"));
}

TEST_F(Agrupacion, RemittanceNamedAfterTheWindowThroughItsFilter)
{
    Globals::g.gstrFicheroFiltroCaracteres =
        Fichero(QStringLiteral("filtro.txt"), "[FILTRO CARACTERES]\r\n165=N\r\n");
    ASSERT_TRUE(Tools::blnCargarFiltroCaracteres(&ventana));
    ventana.remesa->setText(QStringLiteral("PEÑA"));
    Plantilla({"[LINEAS]", "Detalle=03,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Detalle]",
               "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre", "Importe=13,8,NUMERICO,[3-Ordenes].Importe",
               "Tipo=21,2,ALFANUMERICO,[2-Remesas].IdTipoProducto"});
    Importar({"03Uno       00000100TR"});
    // The window's PEÑA comes out as PENA through the filter. The remittance is saved after its
    // document, and both are saved at the closing.
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Documento fin Uno 100", "Remesa fin PENA tipo 1"}));
}

TEST_F(Agrupacion, FieldsAreCutByBytePosition)
{
    // Bytes that page 1252 leaves undefined still take one position each.
    Plantilla({"[LINEAS]", "Detalle=03,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Detalle]",
               "Nombre=8,4,ALFANUMERICO,[0-Beneficiarios].Nombre", "Tipo=12,2,ALFANUMERICO,[2-Remesas].IdTipoProducto"});
    // Positions 3 to 7 hold five such characters. So Nombre, 4 positions from 8, reads José, and
    // Tipo, 2 positions from 12, reads TR.
    Importar({QStringLiteral("03\u0081\u008d\u008f\u0090\u009dJos\u00e9TR")});
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Documento fin José 0", "Remesa fin Pagos tipo 1"}));
}

TEST_F(Agrupacion, TemplateDates)
{
    // Fixing the clock makes known the date that replaces a bad issue date: 6 May 2024.
    Reloj::Fijar(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    Plantilla({"[LINEAS]", "Remesa=02,1,2/Remesas<0>0(2\\", "Detalle=03,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Remesa]",
               "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto", "Fecha=5,6,FECHA_DDMMAA,[2-Remesas].FEmision",
               "[Detalle]", "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre",
               "Importe=13,8,NUMERICO,[3-Ordenes].Importe", "Vto=21,10,FECHA_DDMMAA,[3-Ordenes].FechaVto"});
    QList<QDate> emision, vencimientos;
    // The hooks copy the issue date when the remittance is saved, and the due date when each order
    // is inserted, from the import's state at that moment.
    tuberia.alGrabarRemesa = [&](cImportSecuencial &m) { emision << m.Estado().tRemesa.datFEmision; };
    tuberia.alInsertarOrden = [&](cImportSecuencial &m) { vencimientos << m.Estado().tOrden.datFechaVto; };
    Importar({"02TR310208", "03Uno       00000100310208", "03Dos       00000200311208",
              "03Tres      0000030031/12/2008", "03Cuatro    00000400300130"});
    // An impossible issue date becomes today, told; an impossible due date no date, silently.
    EXPECT_EQ(emision, QList<QDate>{QDate(2024, 5, 6)});
    // 310208 gives no date, 311208 gives 31 Dec 2008, and 31/12/2008 in the ten-position field
    // also gives 31 Dec 2008. 300130 gives 1930, so the two-digit years 08 and 30 fall in
    // different centuries.
    EXPECT_EQ(vencimientos, (QList<QDate>{QDate(), QDate(2008, 12, 31), QDate(2008, 12, 31), QDate(1930, 1, 30)}));
    EXPECT_EQ(ventana.Lineas().at(2),
              QStringLiteral("Error en la remesa nº 0 - Fecha de Emisión erronea, actualizada con la del día"));
    // The issue-date message is the only line between the two opening lines and the last one; the
    // due dates add nothing.
    EXPECT_EQ(ventana.Lineas().size(), 4);
}

} // namespace
