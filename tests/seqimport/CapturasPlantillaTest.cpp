// Screenshots of the options dialog, of the editor with a sample, two lines and three
// fields, and of the editor with the worked example opened from its file, for a person
// to look at (written only when LIRVANE_CAPTURAS names a folder).
#include "EditorPlantilla.h"

#include "support/Capturas.h"

namespace {

// Reuses the EditorPlantilla fixture's setup and helpers under its own name for the screenshot
// tests.
class CapturasPlantilla : public EditorPlantilla {};

TEST_F(CapturasPlantilla, OptionsDialog)
{
    // Copies the worked example's options over the working options file so the dialog opens with
    // them. The "O" check confirms they were loaded before the picture is taken.
    QFile::copy(Fixturas::Ruta("ejemplo.opc"), OpcionesTrabajo::Ruta());
    frmOpcImport dialogo;
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(Controles(&dialogo).Texto(QStringLiteral("txtGenGastosOrd")), QStringLiteral("O"));
    Capturas::Guardar(&dialogo, "opciones_plantilla");
}

TEST_F(CapturasPlantilla, EditorWithSampleLinesAndFields)
{
    Abrir();
    // The sample holds non-ASCII bytes, so the screenshot shows how the grid renders them.
    AbrirMuestra("01B12345678EMPRESA DE PRUEBA SL\r\n"
                 "02JUAN ESPA\xD1OL GARCIA                 T000000012345FACTURA 1\r\n"
                 "02ANA L\xD3PEZ                           T000000000990FACTURA 2\r\n"
                 "99000003\r\n");
    // Marks the sample at the same row, start and size the new line's key then takes.
    Marcar(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"));
    NuevaLinea(QStringLiteral("Cabecera"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("2"));
    // The detail line also has a second key, "T", at column 40, one character long.
    NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("02"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("T"), QStringLiteral("40"), QStringLiteral("1"));
    Clic(Lineas(), Lineas()->Nodo(1));
    Marcar(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("9"));
    AltaCampo(QStringLiteral("Ordenante"), QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("ALFANUMERICO"));
    Clic(Lineas(), Lineas()->Nodo(2));
    Marcar(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("36"));
    AltaCampo(QStringLiteral("Nombre"), QStringLiteral("3"), QStringLiteral("36"), QStringLiteral("ALFANUMERICO"));
    AltaCampo(QStringLiteral("Importe"), QStringLiteral("41"), QStringLiteral("12"), QStringLiteral("NUMERICO"));
    // Two lines and three fields should leave five nodes in the lines tree.
    ASSERT_EQ(Lineas()->Cuenta(), 5);
    Lineas()->expandAll();
    Clic(Lineas(), Lineas()->Nodo(5));
    Campos()->expandAll();
    // Selects the field associated with the order amount and the grid cell at column 41, so both
    // selections appear in the picture.
    Clic(Campos(), Campos()->NodoDeClave(QStringLiteral("3-Ordenes/1*Importe")));
    ClicCelda(Rejilla(), 41, 2);
    Capturas::Guardar(editor, "editor_plantilla");
}

TEST_F(CapturasPlantilla, EditorWithTheWorkedExampleOpen)
{
    Abrir();
    AbrirMuestra("01B12345678\r\n"
                 "02JUAN ESPA\xD1OL GARCIA                 T000000012345FACTURA 1\r\n"
                 "99000001\r\n");
    // Queues the example template as the next path the file dialog double returns, so pressing
    // cmdAbrirPlantilla opens it without a real dialog.
    Dobles::Dialogos().ficheros.enqueue(Fixturas::Ruta("ejemplo.sec"));
    Pulsar("cmdAbrirPlantilla");
    // The worked example is expected to load as seven nodes.
    ASSERT_EQ(Lineas()->Cuenta(), 7);
    Lineas()->expandAll();
    Campos()->expandAll();
    Clic(Campos(), Columna("3-Ordenes/1*Importe"));
    Clic(Lineas(), Lineas()->Nodo(6));
    Capturas::Guardar(editor, "editor_ejemplo");
}

} // namespace
