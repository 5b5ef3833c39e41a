// The editor's database-field tree: built from the working database's catalogue, clicks on
// tables and columns, the size and type shown, and the lookup that marks the column an
// association reference names.
#include "EditorPlantilla.h"

#include "core/ErrorApp.h"
#include "support/BaseDatosPrueba.h"

namespace {

// A node's key without its table's position, which depends on every table of the database.
QString SinPosicion(const QString &clave)
{
    // With no dash, indexOf gives -1 and mid(0) returns the whole key.
    return clave.mid(clave.indexOf(u'-') + 1);
}

// Walks the nodes from 1 to Cuenta(), the indexing ArbolClaves uses, and lists each as its
// position-free key and its text.
QStringList Nodos(const ArbolClaves *arbol)
{
    QStringList nodos;
    for (long i = 1; i <= arbol->Cuenta(); ++i)
        nodos << SinPosicion(ArbolClaves::Clave(arbol->Nodo(i))) + QStringLiteral(" | ") +
                     ArbolClaves::Texto(arbol->Nodo(i));
    return nodos;
}

// The working database's own catalogue.
class ArbolCamposReal : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        // Points the working folder at the test database's folder before the editor is built, so
        // the tree comes from that database's catalogue.
        OpcionesTrabajo::FijarCarpeta(dir.path());
        editor = new frmCrearPlantilla;
        editor->show();
        // The window must be exposed before the tests click on its items.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    }
    void TearDown() override
    {
        // Deletes the editor before the folder is cleared. QPointer makes editor null if the
        // window was already destroyed.
        delete editor;
        OpcionesTrabajo::FijarCarpeta(QString());
        PruebaConBD::TearDown();
    }
    QPointer<frmCrearPlantilla> editor;
};

TEST_F(ArbolCamposReal, OffersTheSixTablesAndTheirImportableColumns)
{
    // In this catalogue each table lists its added nodes first, then its account parts, then its
    // other kept columns by position. The numbers skip the columns that are left out.
    EXPECT_EQ(Nodos(editor->trwCampos()),
              (QStringList{
                  "Beneficiarios | Beneficiarios",
                  "Beneficiarios/12*Descripcion_Pais | Descripción Pais",
                  "Beneficiarios/12*DGA_Pais | DGA Pais",
                  "Beneficiarios/1*CifBeneficiario | Clave Beneficiario",
                  "Beneficiarios/2*Nombre | * NOMBRE",
                  "Beneficiarios/3*Plaza | Plaza",
                  "Beneficiarios/4*CodPostal | Código Postal",
                  "Beneficiarios/5*Provincia | Provincia",
                  "Beneficiarios/6*Localidad | Localidad",
                  "Beneficiarios/7*Telefono | Teléfono",
                  "Beneficiarios/8*Email | Email",
                  "Beneficiarios/9*Identificacion | Identificacion",
                  "Beneficiarios/10*Pais | Iso Pais",
                  "Cuentas_Beneficiario | Cuentas_Beneficiario",
                  "Cuentas_Beneficiario/6*DGA | DGA",
                  "Cuentas_Beneficiario/6*Iso | Iso Pais",
                  "Cuentas_Beneficiario/24*Entidad | Entidad_Beneficiario",
                  "Cuentas_Beneficiario/25*Oficina | Oficina_Beneficiario",
                  "Cuentas_Beneficiario/26*DC | DC_Beneficiario",
                  "Cuentas_Beneficiario/27*Cuenta | Cuenta_Beneficiario",
                  "Cuentas_Beneficiario/28*IBAN | IBAN_Beneficiario",
                  "Cuentas_Beneficiario/29*BBAN | BBAN_Beneficiario",
                  "Cuentas_Beneficiario/3*Swift | Swift",
                  "Cuentas_Beneficiario/4*AbonoDirecto | AbonoDirecto",
                  "Cuentas_Ordenantes | Cuentas_Ordenantes",
                  "Cuentas_Ordenantes/20*Entidad | Entidad_Ordenante",
                  "Cuentas_Ordenantes/21*Oficina | Oficina_Ordenante",
                  "Cuentas_Ordenantes/22*DC | DC_Ordenante",
                  "Cuentas_Ordenantes/23*Cuenta | Cuenta_Ordenante",
                  "Cuentas_Ordenantes/3*AliasCuenta | Alias Cuenta",
                  "Cuentas_Ordenantes/4*DescCuenta | Descripción Cuenta",
                  "Ordenantes | Ordenantes",
                  "Ordenantes/0*IdOrdenante | Clave Ordenante",
                  "Ordenantes/2*Nombre | Nombre",
                  "Ordenantes/3*Plaza | Plaza",
                  "Ordenantes/4*Numero | Número",
                  "Ordenantes/5*Localidad | Localidad",
                  "Ordenantes/6*NombreRepresentante | Nombre Representante",
                  "Ordenantes/7*DomicilioRepresentante | Domicilio Representante",
                  "Ordenantes/9*Sufijo | Sufijo",
                  "Ordenes | Ordenes",
                  "Ordenes/16*Signo_Importe | Signo_Importe",
                  "Ordenes/16*Concepto_Orden | Concepto_Orden",
                  "Ordenes/16*DGA_Mercancia | DGA Mercancia",
                  "Ordenes/4*FechaTalon | Fecha Orden",
                  "Ordenes/5*FechaVto | Fecha Vencimiento",
                  "Ordenes/6*Importe | * IMPORTE",
                  "Ordenes/7*Referencia12 | Referencia 12",
                  "Ordenes/8*Referencia16 | Referencia 16",
                  "Ordenes/9*Gastos | Gastos",
                  "Ordenes/10*IndicadorEstado | Ind. Estado",
                  "Ordenes/11*CodigoEstadistico | Código Estadistico",
                  "Ordenes/12*PaisMercancia | Pais Mercancia",
                  "Ordenes/13*ConceptoPagoExterior | Cóncepto pago ext.",
                  "Ordenes/14*Observaciones | Observaciones",
                  "Remesas | Remesas",
                  "Remesas/1*Descripcion | Descripción",
                  "Remesas/3*IdTipoProducto | * TIPO PRODUCTO",
                  "Remesas/4*Referencia12 | Referencia 12",
                  "Remesas/5*Referencia16 | Referencia 16",
                  "Remesas/6*IdDivisa | IdDivisa",
              }));
    // Only the six tables are top-level items, and building the tree showed no dialog.
    EXPECT_EQ(editor->trwCampos()->topLevelItemCount(), 6);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(ArbolCamposReal, AClickShowsTheColumnsSizeAndTypeATableClickEmptiesThem)
{
    ArbolClaves *campos = editor->trwCampos();
    const Controles c(editor);
    QTreeWidgetItem *importe = nullptr;
    QTreeWidgetItem *ordenes = nullptr;
    // Finds the Importe column by its position-free key and the Ordenes table by its text, so the
    // test does not depend on table positions.
    for (long i = 1; i <= campos->Cuenta(); ++i) {
        if (SinPosicion(ArbolClaves::Clave(campos->Nodo(i))) == u"Ordenes/6*Importe")
            importe = campos->Nodo(i);
        if (ArbolClaves::Texto(campos->Nodo(i)) == u"Ordenes")
            ordenes = campos->Nodo(i);
    }
    ASSERT_NE(importe, nullptr);
    ASSERT_NE(ordenes, nullptr);
    // Items must be expanded and scrolled into view to have a rectangle for the mouse click.
    campos->expandAll();
    campos->scrollToItem(importe);
    QTest::mouseClick(campos->viewport(), Qt::LeftButton, {}, campos->visualItemRect(importe).center());
    // A click on Importe shows 13, as TamanoYTipo gives for a click, and sets intNivelCampos to 1
    // for a column.
    EXPECT_EQ(c.Texto(QStringLiteral("lblTamano")), QStringLiteral("13"));
    EXPECT_EQ(c.Texto(QStringLiteral("lblTipo")), QStringLiteral("NUMERICO"));
    EXPECT_EQ(editor->intNivelCampos, 1);

    // Both buttons are enabled by hand, so the table click below is seen to disable them.
    c.Habilitar(QStringLiteral("cmdAsociar"), true);
    c.Habilitar(QStringLiteral("cmdDesasociar"), true);
    campos->scrollToItem(ordenes);
    QTest::mouseClick(campos->viewport(), Qt::LeftButton, {}, campos->visualItemRect(ordenes).center());
    EXPECT_EQ(c.Texto(QStringLiteral("lblTamano")), QString());
    EXPECT_EQ(c.Texto(QStringLiteral("lblTipo")), QString());
    EXPECT_FALSE(c.Habilitado(QStringLiteral("cmdAsociar")));
    EXPECT_FALSE(c.Habilitado(QStringLiteral("cmdDesasociar")));
    // A table click sets the level back to 0.
    EXPECT_EQ(editor->intNivelCampos, 0);
}

// Uses the EditorPlantilla fixture's catalogue, editor and helpers such as Abrir, Clic, Columna,
// Dato, Boton, Campos and Lineas.
class ArbolCampos : public EditorPlantilla {};

TEST_F(ArbolCampos, TypeTextsOfEveryKindOfColumn)
{
    using C = CatalogoBD::Campo;
    // The catalogue is set before Abrir, so the tree is built from one table with a column of each
    // type from 1 to 12 except 4.
    catalogo.tablas = {{QStringLiteral("Remesas"),
                        {C{"Booleano", 1, 1}, C{"Byte", 2, 1}, C{"Entero", 3, 2}, C{"Moneda", 5, 8}, C{"Simple", 6, 4},
                         C{"Doble", 7, 8}, C{"Fecha", 8, 8}, C{"Binario", 9, 0}, C{"Texto", 10, 20}, C{"OLE", 11, 0},
                         C{"Memo", 12, 0}}}};
    Abrir();
    const struct {
        const char *clave;
        const char *tamano;
        const char *tipo;
    } casos[] = {
        {"0-Remesas/0*Booleano", "1", ""},      {"0-Remesas/1*Byte", "1", "NUMERICO"},
        {"0-Remesas/2*Entero", "2", "NUMERICO"}, {"0-Remesas/3*Moneda", "8", ""},
        {"0-Remesas/4*Simple", "4", ""},        {"0-Remesas/5*Doble", "13", "NUMERICO"},
        {"0-Remesas/6*Fecha", "8", "FECHA"},    {"0-Remesas/7*Binario", "0", ""},
        {"0-Remesas/8*Texto", "20", "ALFANUMERICO"}, {"0-Remesas/9*OLE", "0", "Desconocido"},
        {"0-Remesas/10*Memo", "0", "Desconocido"},
    };
    // Each column is clicked and both labels are compared. Doble shows 13, as Importe does on a
    // click. Moneda, Simple and Booleano leave lblTipo empty, while OLE and Memo show Desconocido.
    for (const auto &c : casos) {
        Clic(Campos(), Columna(c.clave));
        EXPECT_EQ(Dato("lblTamano"), QString::fromLatin1(c.tamano)) << c.clave;
        EXPECT_EQ(Dato("lblTipo"), QString::fromLatin1(c.tipo)) << c.clave;
    }
}

TEST_F(ArbolCampos, ACatalogueThatCannotBeReadIsSaidAndTheWindowGoesOn)
{
    // A catalogue whose reading throws ErrorApp with code 3024 and a text; the message shown uses
    // that text.
    struct Roto : CatalogoBD::ICatalogo {
        CatalogoBD::Tablas Leer() override { throw ErrorApp(3024, QStringLiteral("No se encontró la base de datos")); }
    } roto;
    // The catalogue is installed before the editor is created, and the message has been shown
    // exactly once by the time the window is exposed.
    CatalogoBD::Instalar(&roto);
    editor = new frmCrearPlantilla;
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("No se encontró la base de datos"));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Importación Secuencial"));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Informacion);
    // The tree stays empty, but the window stays open with cmdAbrirFichero enabled.
    EXPECT_EQ(Campos()->Cuenta(), 0);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(Boton("cmdAbrirFichero")->isEnabled());
}

TEST_F(ArbolCampos, ErrorsWhileBuildingAreSaidAndWhatWasAddedStays)
{
    // A second and a third account in one table give the same part keys.
    using C = CatalogoBD::Campo;
    // Cuenta gets the beneficiary's parts and CuentaB the first ordering party's. CuentaC would
    // repeat 0-Ordenes/20*Entidad, which stops the building.
    catalogo.tablas = {
        {QStringLiteral("Ordenes"), {C{"Cuenta", 10, 20}, C{"CuentaB", 10, 20}, C{"CuentaC", 10, 20}, C{"Obs", 10, 9}}}};
    editor = new frmCrearPlantilla;
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("La clave no es única en la colección: 0-Ordenes/20*Entidad"));
    // The table, its three added nodes, the beneficiary's six parts and the four of the
    // first ordering party's.
    EXPECT_EQ(Campos()->Cuenta(), 14);
}

TEST_F(ArbolCampos, LookupMarksTheColumnByItsSizeAndLeavesOthersAlone)
{
    Abrir();
    QTreeWidgetItem *largo = Columna("4-Ordenantes/2*Domicilio"); // 40
    QTreeWidgetItem *corto = Columna("4-Ordenantes/0*IdOrdenante"); // 9
    // A first mark on the 40-long Domicilio gives image 5, selects the column and shows its size.
    editor->MarcaCampoAsociado(QStringLiteral("[4-Ordenantes].Domicilio"), QStringLiteral("F1"));
    EXPECT_EQ(ArbolClaves::Imagen(largo), 5);
    EXPECT_EQ(Campos()->Seleccionado(), largo);
    EXPECT_EQ(Dato("lblTamano"), QStringLiteral("40"));
    // A second mark, with a different position in the reference, finds the same column, turns the
    // image to 3 and appends its caption after another colon.
    editor->MarcaCampoAsociado(QStringLiteral("[7-Ordenantes].Domicilio"), QStringLiteral("F2"));
    EXPECT_EQ(ArbolClaves::Imagen(largo), 3);
    EXPECT_EQ(ArbolClaves::Texto(largo), QStringLiteral("Domicilio : F1 : F2"));

    // On the 9-long IdOrdenante even the first mark gives image 3. The same reference given twice
    // appends both captions.
    editor->MarcaCampoAsociado(QStringLiteral("[4-Ordenantes].IdOrdenante"), QStringLiteral("A"));
    EXPECT_EQ(ArbolClaves::Imagen(corto), 3);
    editor->MarcaCampoAsociado(QStringLiteral("[4-Ordenantes].IdOrdenante"), QStringLiteral("B"));
    EXPECT_EQ(ArbolClaves::Imagen(corto), 3);
    EXPECT_EQ(ArbolClaves::Texto(corto), QStringLiteral("Clave Ordenante : A : B"));

    // An empty caption selects the column and shows it, nothing more; a double shows 12.
    QTreeWidgetItem *importe = Columna("3-Ordenes/1*Importe");
    editor->MarcaCampoAsociado(QStringLiteral("[3-Ordenes].Importe"), QString());
    EXPECT_EQ(Campos()->Seleccionado(), importe);
    EXPECT_EQ(ArbolClaves::Texto(importe), QStringLiteral("* IMPORTE"));
    EXPECT_EQ(ArbolClaves::Imagen(importe), 2);
    EXPECT_EQ(Dato("lblTamano"), QStringLiteral("12"));
    EXPECT_EQ(Dato("lblTipo"), QStringLiteral("NUMERICO"));

    // No column of that name, or no reference: nothing changes.
    for (const char *referencia : {"[x]y", "[3Ordenes].Importe", "[3-Ordenes].importe", ""}) {
        // A lower-case column name is treated like a malformed reference: the selection, the size
        // label and Importe's caption all stay.
        editor->MarcaCampoAsociado(QString::fromLatin1(referencia), QStringLiteral("Z"));
        EXPECT_EQ(Campos()->Seleccionado(), importe) << referencia;
        EXPECT_EQ(Dato("lblTamano"), QStringLiteral("12")) << referencia;
    }
    EXPECT_EQ(ArbolClaves::Texto(importe), QStringLiteral("* IMPORTE"));
}

TEST_F(ArbolCampos, ClickOnATiedColumnSelectsTheFirstTemplateFieldItNames)
{
    Abrir();
    // Builds a line D with fields IMP1 at 1, ' IMP1' at 9 and IMP2 at 20. The first two also
    // differ in their last argument.
    auto *linea = Lineas()->Agregar(nullptr, QStringLiteral("D=1,1,1"), QStringLiteral("D"), 1);
    Lineas()->Agregar(linea, QStringLiteral("D|/IMP1=1,5,ALFANUMERICO"), QStringLiteral("IMP1"), 2);
    auto *imp1 = Lineas()->Agregar(linea, QStringLiteral("D|/IMP1=9,5,ALFANUMERICO"), QStringLiteral(" IMP1"), 3);
    Lineas()->Agregar(linea, QStringLiteral("D|/IMP2=20,5,ALFANUMERICO"), QStringLiteral("IMP2"), 3);
    QTreeWidgetItem *columna = Columna("4-Ordenantes/2*Domicilio");
    // Ties the Domicilio column to IMP1 and IMP2 through the caption and image 3, as
    // MarcaCampoAsociado leaves a column after two marks.
    Campos()->FijarTexto(columna, QStringLiteral("Domicilio : IMP1 : IMP2"));
    Campos()->FijarImagen(columna, 3);
    // Node 4 is IMP2, so a field is clicked before the column.
    Clic(Lineas(), Lineas()->Nodo(4));
    Clic(Campos(), columna);
    // The field chosen is the one starting at 9, not the IMP1 at 1 listed before it. Its
    // description is shown without the leading space.
    EXPECT_EQ(Lineas()->Seleccionado(), imp1);
    EXPECT_EQ(Dato("lblDescripcion"), QStringLiteral("IMP1"));
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("9"));
    // After a template field was clicked: size 40, a second field, the first name matches
    // whole, so it may be untied.
    EXPECT_FALSE(Boton("cmdAsociar")->isEnabled());
    EXPECT_TRUE(Boton("cmdDesasociar")->isEnabled());
}

TEST_F(ArbolCampos, ColumnClickAfterAFieldAppliesTheButtonRuleCollapsingATableDisablesIt)
{
    Abrir();
    // A one-line sample 06. Marcar and NuevaLinea define the Detalle line, and AltaCampo adds
    // Nombre under it as node 2.
    AbrirMuestra("06\r\n");
    Marcar(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"));
    NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("2"));
    Clic(Lineas(), Lineas()->Nodo(1));
    AltaCampo(QStringLiteral("Nombre"), QStringLiteral("3"), QStringLiteral("36"), QStringLiteral("ALFANUMERICO"));
    // A column after a line: no association possible.
    Clic(Campos(), Columna("0-Beneficiarios/2*Nombre"));
    EXPECT_FALSE(Boton("cmdAsociar")->isEnabled());
    // With the field clicked first, the column click enables Asociar and leaves Desasociar
    // disabled.
    Clic(Lineas(), Lineas()->Nodo(2));
    Clic(Campos(), Columna("0-Beneficiarios/2*Nombre"));
    EXPECT_TRUE(Boton("cmdAsociar")->isEnabled());
    EXPECT_FALSE(Boton("cmdDesasociar")->isEnabled());
    // Clicking the field again with a column selected keeps the rule.
    Clic(Lineas(), Lineas()->Nodo(2));
    EXPECT_TRUE(Boton("cmdAsociar")->isEnabled());

    // Collapsing the selected table disables Asociar, even though a field was clicked before.
    QTreeWidgetItem *tabla = Columna("0-Beneficiarios");
    Campos()->Seleccionar(tabla);
    Campos()->collapseItem(tabla);
    EXPECT_FALSE(Boton("cmdAsociar")->isEnabled());
}

} // namespace
