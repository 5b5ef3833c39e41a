// The line and field dialogs of the template editor: their defaults from the Datos frame,
// their key filters, the row rule, the characters they refuse and what they write back.
#include "EditorPlantilla.h"

#include "support/Capturas.h"
#include "support/TextosEnteros.h"

#include <QGroupBox>

namespace {

// The fixture opens the editor with a one-line sample and marks row 7 from position 12 with size
// 5, the selection the dialogs take their defaults from.
class DialogosPlantilla : public EditorPlantilla {
protected:
    void SetUp() override
    {
        EditorPlantilla::SetUp();
        Abrir();
        AbrirMuestra("06\r\n");
        // This marking has to come after the sample is open; the new-line dialog's from and size,
        // and the field dialog's row, are read from it.
        Marcar(QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("5"));
    }
    // Control names such as txtTamaño hold a non-ASCII letter, so they are looked up through their
    // UTF-8 bytes.
    static QString Texto(QWidget *d, const char *control) { return Controles(d).Texto(QString::fromUtf8(control)); }
    // Adds a line with key 06 at 1 size 2 and second key 010 at 27 size 3, stored as
    // "Detalle=06,1,2@010,27,3#", then selects it so that modify and new-field act on it.
    void LineaDetalle()
    {
        NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("2"),
                   QStringLiteral("010"), QStringLiteral("27"), QStringLiteral("3"));
        Clic(Lineas(), Lineas()->Nodo(1));
        // Marks the selection again after the click, so a field dialog still starts from row 7,
        // position 12, size 5.
        Marcar(QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("5"));
    }
};

TEST_F(DialogosPlantilla, NewLineStartsFromTheLastSelectionAndWritesDatosBack)
{
    // The lambda checks the dialog that the button opens.
    ConDialogo<frmLineas>("cmdNuevaLinea", "frmLineas", [&](frmLineas *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("línea"));
        // Mode 1 is the new-line mode; the modify tests expect mode 2.
        EXPECT_EQ(d->intModo, 1);
        EXPECT_EQ(Texto(d, "txtDesde"), QStringLiteral("12"));
        EXPECT_EQ(Texto(d, "txtTamaño"), QStringLiteral("5"));
        for (const char *caja : {"txtDescripcion", "txtValor", "txtValor2", "txtDesde2", "txtTamaño2"})
            EXPECT_EQ(Texto(d, caja), QString()) << caja;
        EXPECT_EQ(Texto(d, "Frame1"), QStringLiteral("Segunda Clave (opcional)"));
        Escribir(d, "txtDescripcion", QStringLiteral("Cabecera"));
        Escribir(d, "txtValor", QStringLiteral("01"));
        Aceptar(d);
        // Accepting with valid values hides the dialog.
        EXPECT_FALSE(d->isVisible());
    });
    // A line with only its first key is stored as description=value,from,size, with no @…# part;
    // Datos then shows it with the marked row 7.
    EXPECT_EQ(ClavesLineas(), QStringList{QStringLiteral("Cabecera=01,12,5")});
    EXPECT_EQ(Dato("lblDescripcion"), QStringLiteral("Cabecera"));
    EXPECT_EQ(Dato("lblValor"), QStringLiteral("01"));
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("12"));
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("5"));
    EXPECT_EQ(Dato("lblLinea"), QStringLiteral("7"));
}

TEST_F(DialogosPlantilla, ModifyingALineShowsAllSevenParts)
{
    LineaDetalle();
    ConDialogo<frmLineas>("cmdModificar", "frmLineas", [&](frmLineas *d) {
        EXPECT_EQ(d->intModo, 2);
        EXPECT_EQ(Texto(d, "txtDescripcion"), QStringLiteral("Detalle"));
        EXPECT_EQ(Texto(d, "txtValor"), QStringLiteral("06"));
        EXPECT_EQ(Texto(d, "txtDesde"), QStringLiteral("1"));
        EXPECT_EQ(Texto(d, "txtTamaño"), QStringLiteral("2"));
        EXPECT_EQ(Texto(d, "txtValor2"), QStringLiteral("010"));
        EXPECT_EQ(Texto(d, "txtDesde2"), QStringLiteral("27"));
        EXPECT_EQ(Texto(d, "txtTamaño2"), QStringLiteral("3"));
        // Cancelling leaves the key exactly as it was before the dialog opened.
        QTest::mouseClick(::Hijo<QPushButton>(d, "cmdCancelar"), Qt::LeftButton);
    });
    EXPECT_EQ(ClavesLineas(), QStringList{QStringLiteral("Detalle=06,1,2@010,27,3#")});
}

// Both keys' boxes stand whole inside the dialog, the second key's inside its frame and
// in line with the first key's; every caption is whole.
TEST_F(DialogosPlantilla, TheLineDialogShowsBothKeysWhole)
{
    // These key values are longer than those LineaDetalle uses.
    NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("TRANSF"), QStringLiteral("127"), QStringLiteral("999"));
    Clic(Lineas(), Lineas()->Nodo(1));
    ConDialogo<frmLineas>("cmdModificar", "frmLineas", [&](frmLineas *d) {
        auto *marco = ::Hijo<QGroupBox>(d, "Frame1");
        ASSERT_NE(marco, nullptr);
        for (const char *caja : {"txtValor2", "txtDesde2", "txtTamaño2"}) {
            const QWidget *c = d->findChild<QWidget *>(QString::fromUtf8(caja));
            ASSERT_NE(c, nullptr) << caja;
            // The boxes are children of the frame, so their geometry and the frame's contentsRect
            // are in the same coordinates.
            EXPECT_TRUE(marco->contentsRect().contains(c->geometry())) << caja;
        }
        for (const char *par : {"txtValor", "txtDesde", "txtTamaño"}) {
            const QWidget *primera = d->findChild<QWidget *>(QString::fromUtf8(par));
            const QWidget *segunda = d->findChild<QWidget *>(QString::fromUtf8(par) + u'2');
            // A second-key box's x is relative to the frame; adding the frame's own x gives the
            // dialog's coordinate, which must equal the first-key box's x for the two columns to
            // line up.
            EXPECT_EQ(primera->x(), marco->x() + segunda->x()) << par;
            EXPECT_EQ(primera->width(), segunda->width()) << par;
        }
        // An empty list means no caption in the dialog is clipped.
        EXPECT_EQ(TextosCortados(d), QStringList());
        Capturas::Guardar(d, "frmLineas");
        QTest::mouseClick(::Hijo<QPushButton>(d, "cmdCancelar"), Qt::LeftButton);
    });
}

TEST_F(DialogosPlantilla, NewFieldStartsFromDatosWithTheFirstType)
{
    LineaDetalle();
    ConDialogo<frmCampo>("cmdAltaCampo", "frmCampo", [&](frmCampo *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Campo"));
        // The row, from and size come from the marked selection; the description starts empty.
        EXPECT_EQ(Texto(d, "txtLinea"), QStringLiteral("7"));
        EXPECT_EQ(Texto(d, "txtDesde"), QStringLiteral("12"));
        EXPECT_EQ(Texto(d, "txtTamaño"), QStringLiteral("5"));
        EXPECT_EQ(Texto(d, "txtDescripcion"), QString());
        EXPECT_EQ(Texto(d, "lblClaveLinea"), QStringLiteral("Detalle=06,1,2@010,27,3#"));
        EXPECT_EQ(Texto(d, "lblLinea"), QStringLiteral("Detalle"));
        auto *tipo = ::Hijo<QComboBox>(d, "cmbTipo");
        QStringList tipos;
        for (int i = 0; i < tipo->count(); ++i)
            tipos << tipo->itemText(i);
        // The combo lists eight types, alphanumeric first and then numeric and the date formats,
        // and preselects the first.
        EXPECT_EQ(tipos, (QStringList{"ALFANUMERICO", "NUMERICO", "FECHA_DDMMAA", "FECHA_DDMMAAAA", "FECHA_MMDDAA",
                                      "FECHA_MMDDAAAA", "FECHA_AAAAMMDD", "FECHA_AAMMDD"}));
        EXPECT_EQ(tipo->currentText(), QStringLiteral("ALFANUMERICO"));
        Escribir(d, "txtDescripcion", QStringLiteral("Fecha"));
        Escribir(d, "cmbTipo", QStringLiteral("FECHA_DDMMAA"));
        Aceptar(d);
    });
    // A field under a line is stored as line|row/description=from,size,type; node 2 is the field
    // placed after the line's node.
    EXPECT_EQ(ArbolClaves::Clave(Lineas()->Nodo(2)), QStringLiteral("Detalle|7/Fecha=12,5,FECHA_DDMMAA"));
    EXPECT_EQ(Dato("lblDescripcion"), QStringLiteral("Fecha"));
    EXPECT_EQ(Dato("lblLinea"), QStringLiteral("7"));
    EXPECT_EQ(Dato("lblTipoLinea"), QStringLiteral("FECHA_DDMMAA"));
}

TEST_F(DialogosPlantilla, AFieldOnAnotherRowIsRefusedUntilTheRowIsPutBack)
{
    LineaDetalle();
    ConDialogo<frmCampo>("cmdAltaCampo", "frmCampo", [&](frmCampo *d) {
        Escribir(d, "txtDescripcion", QStringLiteral("Nombre"));
        // Row 8 differs from the row 7 the dialog started with, which the rule refuses.
        Escribir(d, "txtLinea", QStringLiteral("8"));
        Aceptar(d);
        ASSERT_EQ(Mostrados().size(), 1);
        EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("Todos los campos de una tabla han de estar en la misma línea"));
        EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Importación Secuencial"));
        // After the refusal the dialog stays open and nothing is added; the count of 1 is the line
        // alone.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Lineas()->Cuenta(), 1);
        // Putting back row 7 lets the same dialog be accepted.
        Escribir(d, "txtLinea", QStringLiteral("7"));
        Aceptar(d);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(Lineas()->Cuenta(), 2);
}

TEST_F(DialogosPlantilla, DigitBoxesTakeNoLetters)
{
    ConDialogo<frmLineas>("cmdNuevaLinea", "frmLineas", [&](frmLineas *d) {
        for (const char *caja : {"txtDesde", "txtTamaño", "txtDesde2", "txtTamaño2"}) {
            auto *c = d->findChild<QLineEdit *>(QString::fromUtf8(caja));
            ASSERT_NE(c, nullptr) << caja;
            // The boxes start filled from the selection, so they are emptied before typing.
            c->clear();
            c->setFocus();
            // Letters, the minus sign and the blank are all dropped; only the digits remain.
            QTest::keyClicks(c, QStringLiteral("1a2-b3 "));
            EXPECT_EQ(c->text(), QStringLiteral("123")) << caja;
        }
    });
    LineaDetalle();
    ConDialogo<frmCampo>("cmdAltaCampo", "frmCampo", [&](frmCampo *d) {
        for (const char *caja : {"txtLinea", "txtDesde", "txtTamaño"}) {
            auto *c = d->findChild<QLineEdit *>(QString::fromUtf8(caja));
            ASSERT_NE(c, nullptr) << caja;
            c->clear();
            c->setFocus();
            // The field dialog's boxes filter keys the same way.
            QTest::keyClicks(c, QStringLiteral("4x5"));
            EXPECT_EQ(c->text(), QStringLiteral("45")) << caja;
        }
    });
}

TEST_F(DialogosPlantilla, TheTypeIsChosenFromTheListByItsBeginning)
{
    LineaDetalle();
    ConDialogo<frmCampo>("cmdAltaCampo", "frmCampo", [&](frmCampo *d) {
        auto *tipo = ::Hijo<QComboBox>(d, "cmbTipo");
        tipo->setFocus();
        // Selecting everything first makes the typed letter replace the text instead of adding to
        // it.
        tipo->lineEdit()->selectAll();
        // F picks the first type in list order that begins with F.
        QTest::keyClicks(tipo, QStringLiteral("F"));
        EXPECT_EQ(tipo->currentText(), QStringLiteral("FECHA_DDMMAA"));
        // Z added after it matches no type, so the choice stays.
        QTest::keyClicks(tipo, QStringLiteral("Z"));
        EXPECT_EQ(tipo->currentText(), QStringLiteral("FECHA_DDMMAA"));
        tipo->lineEdit()->selectAll();
        // The lowercase n still picks NUMERICO, so the match ignores case.
        QTest::keyClicks(tipo, QStringLiteral("n"));
        EXPECT_EQ(tipo->currentText(), QStringLiteral("NUMERICO"));
    });
}

TEST_F(DialogosPlantilla, DescriptionsAndValuesThatWouldSplitAKeyAreRefused)
{
    const QString mensaje =
        QStringLiteral("La descripción y los valores no pueden contener los caracteres = , / \\ @ # | [ < .");
    const struct {
        const char *caja;
        const char *texto;
    } lineas[] = {{"txtDescripcion", "a=b"}, {"txtValor", "0,1"},  {"txtValor2", "x#"},
                  {"txtDescripcion", "a/b"}, {"txtDescripcion", "a<b"}, {"txtValor", "<1"},
                  {"txtValor2", "x<"}};
    // Each case uses a fresh dialog with valid description and value, then one bad box.
    for (const auto &c : lineas) {
        // Clearing the recorded dialogs leaves only this case's message in Mostrados.
        Dobles::Dialogos().Limpiar();
        ConDialogo<frmLineas>("cmdNuevaLinea", "frmLineas", [&](frmLineas *d) {
            Escribir(d, "txtDescripcion", QStringLiteral("L"));
            Escribir(d, "txtValor", QStringLiteral("01"));
            Escribir(d, c.caja, QString::fromLatin1(c.texto));
            Aceptar(d);
            EXPECT_TRUE(d->isVisible()) << c.texto;
            ASSERT_EQ(Mostrados().size(), 1) << c.texto;
            EXPECT_EQ(Mostrados()[0].texto, mensaje);
            EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Importación Secuencial"));
            EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Informacion);
            // After the refusal, focus returns to the box that held the bad character.
            EXPECT_EQ(d->focusWidget()->objectName(), QString::fromLatin1(c.caja));
        });
        // A refused new line adds nothing to the tree.
        EXPECT_EQ(Lineas()->Cuenta(), 0) << c.texto;
    }
    LineaDetalle();
    // Changing a line meets the same refusal.
    Dobles::Dialogos().Limpiar();
    ConDialogo<frmLineas>("cmdModificar", "frmLineas", [&](frmLineas *d) {
        Escribir(d, "txtDescripcion", QStringLiteral("De<talle"));
        Aceptar(d);
        EXPECT_TRUE(d->isVisible());
        // Textos gives each message as title|text.
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("Importación Secuencial|") + mensaje});
    });
    // The refused change leaves the line's stored key as it was.
    EXPECT_EQ(ClavesLineas(), QStringList{QStringLiteral("Detalle=06,1,2@010,27,3#")});
    // Selects the line again so that cmdAltaCampo adds the field under it.
    Clic(Lineas(), Lineas()->Nodo(1));
    // A field's description is refused for =, for . (as in Imp.Total) and for |.
    for (const char *descripcion : {"a=b", "Imp.Total", "x|y"}) {
        Dobles::Dialogos().Limpiar();
        ConDialogo<frmCampo>("cmdAltaCampo", "frmCampo", [&](frmCampo *d) {
            Escribir(d, "txtDescripcion", QString::fromLatin1(descripcion));
            Aceptar(d);
            EXPECT_TRUE(d->isVisible()) << descripcion;
            ASSERT_EQ(Mostrados().size(), 1) << descripcion;
            EXPECT_EQ(Mostrados()[0].texto, mensaje);
        });
    }
    // Only the line remains; none of the three fields was added.
    EXPECT_EQ(Lineas()->Cuenta(), 1);
}

TEST_F(DialogosPlantilla, ModifyingAFieldJustClickedTakesAnEmptyRow)
{
    LineaDetalle();
    // The field Importe starts at 30 with size 12 as NUMERICO; it becomes node 2.
    AltaCampo(QStringLiteral("Importe"), QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("NUMERICO"));
    Clic(Lineas(), Lineas()->Nodo(2));
    ConDialogo<frmCampo>("cmdModificar", "frmCampo", [&](frmCampo *d) {
        EXPECT_EQ(d->intModo, 2);
        // A field opened for change this way shows an empty row, and the key it writes back
        // carries an empty row between | and /.
        EXPECT_EQ(Texto(d, "txtLinea"), QString());
        EXPECT_EQ(Texto(d, "txtDescripcion"), QStringLiteral("Importe"));
        EXPECT_EQ(Texto(d, "txtDesde"), QStringLiteral("30"));
        EXPECT_EQ(Texto(d, "txtTamaño"), QStringLiteral("12"));
        EXPECT_EQ(Texto(d, "cmbTipo"), QStringLiteral("NUMERICO"));
        EXPECT_EQ(Texto(d, "lblLinea"), QStringLiteral("Detalle"));
        // An untied field shows this caption where a tied one shows its column's reference.
        EXPECT_EQ(Texto(d, "lblAsociado"), QStringLiteral("Campo Asociado"));
        Escribir(d, "txtTamaño", QStringLiteral("13"));
        Aceptar(d);
    });
    EXPECT_EQ(ArbolClaves::Clave(Lineas()->Nodo(2)), QStringLiteral("Detalle|/Importe=30,13,NUMERICO"));
    // Datos takes the new size 13 from the changed key.
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("13"));
}

TEST_F(DialogosPlantilla, ATiedFieldBeingChangedCarriesItsReference)
{
    LineaDetalle();
    AltaCampo(QStringLiteral("Importe"), QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("NUMERICO"));
    QTreeWidgetItem *campo = Lineas()->Nodo(2);
    // Appending the column's reference to the key and setting image 3 tie the field to
    // [3-Ordenes].Importe.
    Lineas()->FijarClave(campo, ArbolClaves::Clave(campo) + QStringLiteral(",[3-Ordenes].Importe"));
    Lineas()->FijarImagen(campo, 3);
    Clic(Lineas(), campo);
    // The click selected the field's column and shows it.
    EXPECT_EQ(ArbolClaves::Clave(Campos()->Seleccionado()), QStringLiteral("3-Ordenes/1*Importe"));
    EXPECT_EQ(Dato("lblTamano"), QStringLiteral("12"));
    ConDialogo<frmCampo>("cmdModificar", "frmCampo", [&](frmCampo *d) {
        // The modify dialog shows the reference carried in the key.
        EXPECT_EQ(Texto(d, "lblAsociado"), QStringLiteral("[3-Ordenes].Importe"));
        EXPECT_EQ(Texto(d, "cmbTipo"), QStringLiteral("NUMERICO"));
        Aceptar(d);
    });
}

} // namespace
