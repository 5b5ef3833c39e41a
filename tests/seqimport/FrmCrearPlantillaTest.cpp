// The template editor as a whole: its load, the sample grid and what a click or dragged
// block marks in it, the line and field keys it builds, Borrar, the association-button
// rule and the closing question.
#include "EditorPlantilla.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>

namespace {

// Editor adds to EditorPlantilla small readers of button state and grid text, plus two scripted
// gestures, so that each test can drive the editor as a user would and read back what it shows.
class Editor : public EditorPlantilla {
protected:
    // Buttons are found by object name, so a name that matches no button is a test error rather
    // than a disabled button.
    bool Habilitado(const char *boton) const { return Boton(boton)->isEnabled(); }
    // The column comes first, then the row, and both count from 1, as the loop in FilaDeRejilla
    // shows.
    QString Celda(int col, int fila) const { return Rejilla()->GetText(col, fila); }
    // Joins the text of cells 1 to hasta of one row. Empty cells add nothing, so asking for more
    // columns than the line holds is harmless: a row "ab" read with hasta 3 still gives "ab",
    // because column 3 is empty.
    QString FilaDeRejilla(int fila, int hasta) const
    {
        QString texto;
        for (int c = 1; c <= hasta; ++c)
            texto += Celda(c, fila);
        return texto;
    }
    // Presses on one cell and drags to another with the button held, releasing there.
    static void Arrastrar(vaSpread *g, int col, int fila, int col2, int fila2)
    {
        // Both points are cell centres in viewport coordinates, which is what the mouse events
        // below expect.
        const QPoint desde = CentroCelda(g, col, fila);
        const QPoint hasta = CentroCelda(g, col2, fila2);
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, desde);
        // The move is built by hand so that it reports the left button as held (the buttons mask)
        // while no button changes (Qt::NoButton). The grid needs this to take the gesture as a
        // drag and not as a hover.
        QMouseEvent mover(QEvent::MouseMove, QPointF(hasta), g->viewport()->mapToGlobal(QPointF(hasta)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &mover);
        // The release is on the target cell, so the block spans from the press cell to this one
        // whatever their order.
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, hasta);
    }
    // A line "Detalle" recognised by "06" in columns 1-2, with a field Importe on row 4.
    void LineaConCampo()
    {
        // Row 4, start 1, size 2: these fill the new line's dialog with the place of its value
        // "06".
        Marcar(QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"));
        NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("2"));
        // The line is selected before AltaCampo, so the field hangs under it. The mark on the next
        // line gives the field row 4, start 30 and size 12, which later tests read back as the key
        // Detalle|4/Importe=30,12,NUMERICO.
        Clic(Lineas(), Lineas()->Nodo(1));
        Marcar(QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("12"));
        AltaCampo(QStringLiteral("Importe"), QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("NUMERICO"));
    }
};

TEST_F(Editor, LoadEnablesOnlyOpeningASampleAndClosing)
{
    // Nothing is loaded yet, so only the sample chooser and Cerrar may act; every button that
    // needs a sample or a line stays off.
    Abrir();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Definir Plantilla de Importación Secuencial"));
    EXPECT_EQ(Boton("cmdBorrar")->text(), QStringLiteral("Bo&rrar "));
    EXPECT_EQ(Hijo<QLabel>("lblPath")->text(), QStringLiteral("Archivo:"));
    for (const char *b : {"cmdAbrirFichero", "cmdCerrar"})
        EXPECT_TRUE(Habilitado(b)) << b;
    for (const char *b : {"cmdNuevaLinea", "cmdAltaCampo", "cmdModificar", "cmdBorrar", "cmdAsociar", "cmdDesasociar",
                          "cmdAbrirPlantilla", "cmdOpcionesPlantilla", "cmdGuardarPlantilla"})
        EXPECT_FALSE(Habilitado(b)) << b;
    EXPECT_EQ(Dato("lblLinea"), QStringLiteral("1"));
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("1"));
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("1"));
    EXPECT_EQ(Dato("lblValor"), QString());
    // Before any line is added, mstrLineas already holds one default row, not an empty list.
    EXPECT_EQ(editor->mstrLineas, (QList<frmCrearPlantilla::FilaLineas>{{}}));
    EXPECT_FALSE(editor->mblnCambios);
    // The grid has its 150 columns before any sample is opened.
    EXPECT_EQ(Rejilla()->MaxCols(), 150);
}

TEST_F(Editor, SampleShowsFortyNineLinesOf150CharactersInCodePage1252)
{
    Abrir();
    // The loop writes 60 short numbered lines. The long line prepended below makes 61 lines in
    // all, more than the grid shows.
    QByteArray muestra;
    for (int i = 1; i <= 60; ++i)
        muestra += QByteArray::number(i) + "\r\n";
    // 200 characters: the 150th is byte E9.
    muestra.prepend(QByteArray(149, 'x') + "\xE9" + "yz" + QByteArray(48, '-') + "\r\n");
    AbrirMuestra(muestra);
    // Only 49 rows are shown: row 1 is the long line, rows 2 to 49 hold "1" to "48", and lines
    // "49" to "60" are left out.
    EXPECT_EQ(Rejilla()->MaxRows(), 49);
    EXPECT_EQ(Celda(149, 1), QStringLiteral("x"));
    // Byte E9 read as code page 1252 gives é in column 150. The "yz" and the 48 dashes after it
    // fall past the last column, so MaxCols stays 150.
    EXPECT_EQ(Celda(150, 1), QStringLiteral("é"));
    EXPECT_EQ(Rejilla()->MaxCols(), 150);
    EXPECT_EQ(FilaDeRejilla(2, 3), QStringLiteral("1"));
    EXPECT_EQ(FilaDeRejilla(49, 3), QStringLiteral("48"));
    EXPECT_EQ(editor->mstrFichero, QDir(dir.path()).filePath(QStringLiteral("muestra.txt")));
    EXPECT_EQ(Hijo<QLabel>("lblPath")->text(), QStringLiteral("Archivo : ") + editor->mstrFichero);
    const Dlg::PeticionFichero &peticion = Dobles::Dialogos().peticionesFichero.last();
    // The chooser filter is a list of description|pattern pairs, each pair ending with a pipe.
    EXPECT_EQ(peticion.filtro, QStringLiteral("Todos los Archivos (*.*)|*.*|TXT (*.txt)|*.txt|"));
    EXPECT_FALSE(peticion.guardar);
    for (const char *b : {"cmdNuevaLinea", "cmdAbrirPlantilla", "cmdOpcionesPlantilla", "cmdGuardarPlantilla"})
        EXPECT_TRUE(Habilitado(b)) << b;
    // A sample alone does not allow a field; AltaCampo also needs a selected line.
    EXPECT_FALSE(Habilitado("cmdAltaCampo"));
}

TEST_F(Editor, SampleLinesEndAsTheImportReadsThem)
{
    const struct {
        const char *nombre;
        QByteArray bytes;
    } casos[] = {
        {"CRLF", "ab\r\ncd\r\n"},
        {"SoloLF", "ab\ncd\n"},
        {"SoloCR", "ab\rcd"},
        {"Mezcla", "ab\r\ncd\ref"},
    };
    Abrir();
    // Each case opens its own file under its own name on the same window, so every case replaces
    // the grid of the one before.
    for (const auto &c : casos) {
        AbrirMuestra(c.bytes, QString::fromLatin1(c.nombre));
        EXPECT_EQ(FilaDeRejilla(1, 3), QStringLiteral("ab")) << c.nombre;
        EXPECT_EQ(FilaDeRejilla(2, 3), QStringLiteral("cd")) << c.nombre;
    }
    // After the loop the grid holds "Mezcla", whose third line "ef" follows a lone CR after a
    // CRLF. Both endings split lines.
    EXPECT_EQ(FilaDeRejilla(3, 3), QStringLiteral("ef"));
}

TEST_F(Editor, CancellingTheChooserChangesNothingAndASecondSampleKeepsTheTree)
{
    Abrir();
    AbrirMuestra("01ABC\r\n");
    Marcar(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"));
    NuevaLinea(QStringLiteral("Cabecera"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("2"));
    const QString ruta = editor->mstrFichero;
    // An empty path in the queue is read as the chooser cancelled.
    Dobles::Dialogos().ficheros.enqueue(QString()); // cancelled
    Pulsar("cmdAbrirFichero");
    EXPECT_EQ(editor->mstrFichero, ruta);
    // A cancel leaves both the path and the grid as they were.
    EXPECT_EQ(FilaDeRejilla(1, 6), QStringLiteral("01ABC"));
    AbrirMuestra("99\r\n", QStringLiteral("otra.txt"));
    EXPECT_EQ(FilaDeRejilla(1, 6), QStringLiteral("99"));
    // A new sample replaces the grid but not the tree. The line key reads
    // description=value,start,size.
    EXPECT_EQ(ClavesLineas(), QStringList{QStringLiteral("Cabecera=01,1,2")});
    EXPECT_EQ(Dato("lblDescripcion"), QStringLiteral("Cabecera"));
}

TEST_F(Editor, ASampleThatCannotBeReadSaysItsErrorAndEnablesNothing)
{
    Abrir();
    // A folder where a file is expected makes the read fail.
    const QString carpeta = QDir(dir.path()).filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    Dobles::Dialogos().ficheros.enqueue(carpeta);
    Pulsar("cmdAbrirFichero");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              QStringLiteral("Se produjo el siguiente error: Error 75 Descripción: Error de acceso a la ruta o el archivo"));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Importación Secuencial"));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Informacion);
    // mstrFichero takes the chosen path before the read fails, so it holds the folder even though
    // nothing was shown.
    EXPECT_EQ(editor->mstrFichero, carpeta);
    // The grid keeps its 49 rows and NuevaLinea stays off, since no sample was read.
    EXPECT_EQ(Rejilla()->MaxRows(), 49);
    EXPECT_FALSE(Habilitado("cmdNuevaLinea"));
}

TEST_F(Editor, AClickAndADraggedBlockMarkRowStartAndLength)
{
    Abrir();
    AbrirMuestra(QByteArray(60, 'a') + "\r\n" + QByteArray(60, 'b') + "\r\n" + QByteArray(60, 'c') + "\r\n" +
                 QByteArray(60, 'd') + "\r\n");
    vaSpread *g = Rejilla();
    // One click marks row 4 and column 30 with size 1.
    ClicCelda(g, 30, 4);
    EXPECT_EQ(Dato("lblLinea"), QStringLiteral("4"));
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("30"));
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("1"));

    // Press on column 30, drag to 41 with the button held, release there.
    const QPoint desde = CentroCelda(g, 30, 4);
    const QPoint hasta = CentroCelda(g, 41, 4);
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, desde);
    QMouseEvent mover(QEvent::MouseMove, QPointF(hasta), g->viewport()->mapToGlobal(QPointF(hasta)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &mover);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, hasta);
    EXPECT_EQ(Dato("lblLinea"), QStringLiteral("4"));
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("30"));
    // The size counts both ends: 41 - 30 + 1 = 12. Row and start stay those of the press.
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("12"));

    // Leftwards the block still starts at its leftmost column.
    g->SetSelection(20, 2, 25, 2);
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("20"));
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("6"));

    // A column header marks no row (0), its column as start, and size 1.
    ClicCabecera(g, 7);
    EXPECT_EQ(Dato("lblLinea"), QStringLiteral("0"));
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("7"));
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("1"));

    // A row header click marks the whole row: start 0, and section 2 (counted from 0) shows as row
    // 3.
    QHeaderView *filas = g->verticalHeader();
    QTest::mouseClick(filas->viewport(), Qt::LeftButton, {},
                      QPoint(filas->width() / 2, filas->sectionViewportPosition(2) + filas->sectionSize(2) / 2));
    EXPECT_EQ(Dato("lblLinea"), QStringLiteral("3"));
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("0"));
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("1"));
}

// A drag ends without a click: the row it was made on is marked all the same, and a new
// field is offered on that row.
TEST_F(Editor, ADraggedBlockOnAnotherRowMarksThatRow)
{
    Abrir();
    AbrirMuestra(QByteArray(60, 'a') + "\r\n" + QByteArray(60, 'b') + "\r\n" + QByteArray(60, 'c') + "\r\n");
    vaSpread *g = Rejilla();
    // The active cell is on row 1, so each drag below must move the mark to its own row.
    ClicCelda(g, 30, 1);
    ASSERT_EQ(Dato("lblLinea"), QStringLiteral("1"));
    const struct {
        int col, fila, col2, fila2;
        const char *linea, *desde, *tamano;
    } arrastres[] = {
        {5, 3, 9, 3, "3", "5", "5"},
        {40, 2, 31, 2, "2", "31", "10"}, // leftwards
        {12, 3, 12, 3, "3", "12", "1"},
    };
    // Cases, traced: 5..9 on row 3 gives start 5 and size 5; 40 back to 31 on row 2 gives start 31
    // and size 40 - 31 + 1 = 10; a press and release on one cell gives size 1.
    for (const auto &a : arrastres) {
        Arrastrar(g, a.col, a.fila, a.col2, a.fila2);
        EXPECT_EQ(Dato("lblLinea"), QString::fromLatin1(a.linea)) << a.col << "," << a.fila;
        EXPECT_EQ(Dato("lbldesde"), QString::fromLatin1(a.desde)) << a.col << "," << a.fila;
        EXPECT_EQ(Dato("lblTamanoLinea"), QString::fromLatin1(a.tamano)) << a.col << "," << a.fila;
    }
    // A block set away from the active cell marks its own row.
    ClicCelda(g, 30, 1);
    g->SetSelection(20, 2, 25, 2);
    EXPECT_EQ(Dato("lblLinea"), QStringLiteral("2"));

    // A one-character line "c" at column 1 gives the field below a line to hang under.
    NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("c"), QStringLiteral("1"), QStringLiteral("1"));
    Clic(Lineas(), Lineas()->Nodo(1));
    // Columns 7 to 10 on row 3 should fill the field dialog with row 3, start 7 and size 10 - 7 +
    // 1 = 4.
    Arrastrar(g, 7, 3, 10, 3);
    ConDialogo<frmCampo>("cmdAltaCampo", "frmCampo", [&](frmCampo *d) {
        EXPECT_EQ(Controles(d).Texto(QStringLiteral("txtLinea")), QStringLiteral("3"));
        EXPECT_EQ(Controles(d).Texto(QStringLiteral("txtDesde")), QStringLiteral("7"));
        EXPECT_EQ(Controles(d).Texto(QStringLiteral("txtTamaño")), QStringLiteral("4"));
        // Only the description is typed, so the type stays at its default, which the key shows as
        // ALFANUMERICO.
        Escribir(d, "txtDescripcion", QStringLiteral("Nombre"));
        Aceptar(d);
    });
    // The field key reads line|row/field=start,size,type, under the line's own key.
    EXPECT_EQ(ClavesLineas(), (QStringList{"Detalle=c,1,1", "Detalle|3/Nombre=7,4,ALFANUMERICO"}));
}

TEST_F(Editor, NothingTypedEntersTheGrid)
{
    Abrir();
    AbrirMuestra("abc\r\n");
    // The click gives the grid focus and an active cell, so the keys below reach it.
    ClicCelda(Rejilla(), 2, 1);
    QTest::keyClicks(Rejilla(), QStringLiteral("xyz"));
    QTest::keyClick(Rejilla(), Qt::Key_F2);
    QTest::keyClicks(Rejilla(), QStringLiteral("q"));
    QTest::keyClick(Rejilla(), Qt::Key_Return);
    // Neither plain typing, nor F2 followed by text, nor Return changes any cell.
    EXPECT_EQ(FilaDeRejilla(1, 4), QStringLiteral("abc"));
}

TEST_F(Editor, LineAndFieldKeysAndTheirDuplicates)
{
    Abrir();
    AbrirMuestra("06\r\n");
    Marcar(QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"));
    // A second key, value 010 at 27 with size 3, is appended to the line key as "@010,27,3#".
    NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("010"), QStringLiteral("27"), QStringLiteral("3"));
    // A second key with a blank part is dropped when a line is added.
    NuevaLinea(QStringLiteral("Pie"), QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("X"),
               QStringLiteral("40"), QStringLiteral(" "));
    // Same description, other value: a line of its own.
    NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("07"), QStringLiteral("1"), QStringLiteral("2"));
    // The three lines differ by their whole key, so none of them raised a message.
    EXPECT_TRUE(Mostrados().isEmpty());
    // Only the exact repeat of a whole key is refused.
    NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("010"), QStringLiteral("27"), QStringLiteral("3"));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              QStringLiteral("La línea no se puede añadir, porque ya existe una línea con el mismo nombre"));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Importación Secuencial"));
    // The refused line is not added; Pie keeps no second key because one of its parts was blank.
    EXPECT_EQ(ClavesLineas(), (QStringList{"Detalle=06,1,2@010,27,3#", "Pie=99,1,2", "Detalle=07,1,2"}));
    EXPECT_EQ(ArbolClaves::Texto(Lineas()->Nodo(1)), QStringLiteral("Detalle"));
    // Line nodes carry image 1; fields carry image 2, as checked below.
    EXPECT_EQ(ArbolClaves::Imagen(Lineas()->Nodo(1)), 1);

    Clic(Lineas(), Lineas()->Nodo(1));
    Marcar(QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("12"));
    AltaCampo(QStringLiteral("Importe"), QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("NUMERICO"));
    // Nodo follows the order in which nodes were added here, not their place in the tree: the
    // field, added fourth, is node 4 though it hangs under node 1.
    QTreeWidgetItem *campo = Lineas()->Nodo(4);
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(ArbolClaves::Clave(campo), QStringLiteral("Detalle|4/Importe=30,12,NUMERICO"));
    EXPECT_EQ(campo->parent(), Lineas()->Nodo(1));
    EXPECT_EQ(ArbolClaves::Imagen(campo), 2);
    Dobles::Dialogos().Limpiar();
    // The same field again under the same line is refused and leaves the count at 4.
    AltaCampo(QStringLiteral("Importe"), QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("NUMERICO"));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              QStringLiteral("El Campo no se puede añadir, porque ya existe un campo con el mismo nombre"));
    EXPECT_EQ(Lineas()->Cuenta(), 4);
    // mblnCambios is set by the additions above; the refusal does not clear it.
    EXPECT_TRUE(editor->mblnCambios);
}

TEST_F(Editor, ARenamedLinesFieldsFollowItAndTakeTheRowShown)
{
    Abrir();
    AbrirMuestra("06\r\n");
    // The field keys below take the row from lblLinea, 4 here.
    LineaConCampo();
    Marcar(QStringLiteral("4"), QStringLiteral("40"), QStringLiteral("3"));
    AltaCampo(QStringLiteral("Nombre"), QStringLiteral("40"), QStringLiteral("3"), QStringLiteral("ALFANUMERICO"));
    Clic(Lineas(), Lineas()->Nodo(1));
    // The row shown is set to 5 before the change, so the fields' keys move from row 4 to row 5.
    FijarDato("lblLinea", QStringLiteral("5"));
    ConDialogo<frmLineas>("cmdModificar", "frmLineas", [&](frmLineas *d) {
        EXPECT_EQ(Controles(d).Texto(QStringLiteral("txtDescripcion")), QStringLiteral("Detalle"));
        Escribir(d, "txtDescripcion", QStringLiteral("Linea06"));
        // Changing keeps a second key with a blank part.
        Escribir(d, "txtValor2", QStringLiteral("Z"));
        Aceptar(d);
    });
    // Renaming the line rewrites the line part of each of its fields' keys.
    EXPECT_EQ(ClavesLineas(), (QStringList{"Linea06=06,1,2@Z,,#", "Linea06|5/Importe=30,12,NUMERICO",
                                           "Linea06|5/Nombre=40,3,ALFANUMERICO"}));
    EXPECT_EQ(ArbolClaves::Texto(Lineas()->Nodo(1)), QStringLiteral("Linea06"));
    EXPECT_EQ(Dato("lblDescripcion"), QStringLiteral("Linea06"));
}

TEST_F(Editor, ChangingIntoAnotherNodesKeyIsRefusedAndLeavesTheNode)
{
    Abrir();
    AbrirMuestra("06\r\n");
    LineaConCampo();
    Marcar(QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"));
    NuevaLinea(QStringLiteral("Pie"), QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("2"));
    // Node 3 is Pie; the change below gives it Detalle's whole key.
    Clic(Lineas(), Lineas()->Nodo(3));
    ConDialogo<frmLineas>("cmdModificar", "frmLineas", [&](frmLineas *d) {
        Escribir(d, "txtDescripcion", QStringLiteral("Detalle"));
        Escribir(d, "txtValor", QStringLiteral("06"));
        Aceptar(d);
    });
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              QStringLiteral("La línea no se puede añadir, porque ya existe una línea con el mismo nombre"));
    // The refused change leaves both keys, and Pie's text, as they were.
    EXPECT_EQ(ClavesLineas(), (QStringList{"Detalle=06,1,2", "Detalle|4/Importe=30,12,NUMERICO", "Pie=99,1,2"}));
    EXPECT_EQ(ArbolClaves::Texto(Lineas()->Nodo(3)), QStringLiteral("Pie"));

    Clic(Lineas(), Lineas()->Nodo(1));
    Marcar(QStringLiteral("4"), QStringLiteral("50"), QStringLiteral("2"));
    AltaCampo(QStringLiteral("Otro"), QStringLiteral("50"), QStringLiteral("2"), QStringLiteral("ALFANUMERICO"));
    Dobles::Dialogos().Limpiar();
    // Node 4 is the field Otro, added after Pie. Turning it into Importe on row 4 gives it the key
    // of node 2.
    Clic(Lineas(), Lineas()->Nodo(4));
    FijarDato("lblLinea", QStringLiteral("4"));
    ConDialogo<frmCampo>("cmdModificar", "frmCampo", [&](frmCampo *d) {
        Escribir(d, "txtLinea", QStringLiteral("4"));
        Escribir(d, "txtDescripcion", QStringLiteral("Importe"));
        Escribir(d, "txtDesde", QStringLiteral("30"));
        Escribir(d, "txtTamaño", QStringLiteral("12"));
        Escribir(d, "cmbTipo", QStringLiteral("NUMERICO"));
        Aceptar(d);
    });
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              QStringLiteral("El Campo no se puede añadir, porque ya existe un campo con el mismo nombre"));
    // Key and text of the refused field stay those of Otro.
    EXPECT_EQ(ArbolClaves::Clave(Lineas()->Nodo(4)), QStringLiteral("Detalle|4/Otro=50,2,ALFANUMERICO"));
    EXPECT_EQ(ArbolClaves::Texto(Lineas()->Nodo(4)), QStringLiteral("Otro"));
}

TEST_F(Editor, ClickOnALineOrAFieldShowsItInDatos)
{
    Abrir();
    AbrirMuestra("06\r\n");
    Marcar(QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"));
    NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("010"), QStringLiteral("27"), QStringLiteral("3"));
    Clic(Lineas(), Lineas()->Nodo(1));
    Marcar(QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("12"));
    AltaCampo(QStringLiteral("Importe"), QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("FECHA_AAMMDD"));

    // Node 2 is the field, so Datos shows the field's own values.
    Clic(Lineas(), Lineas()->Nodo(2));
    EXPECT_EQ(Dato("lblDescripcion"), QStringLiteral("Importe"));
    // For a field, Valor shows "0" and is disabled; Línea and the second key are blank.
    EXPECT_EQ(Dato("lblValor"), QStringLiteral("0"));
    EXPECT_FALSE(Hijo<QLabel>("lblValor")->isEnabled());
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("30"));
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("12"));
    EXPECT_EQ(Dato("lblTipoLinea"), QStringLiteral("FECHA_AAMMDD"));
    EXPECT_EQ(Dato("lblLinea"), QString());
    EXPECT_EQ(Dato("lblValor2"), QString());
    // intNivelLineas is 1 for a field and 0 for a line.
    EXPECT_EQ(editor->intNivelLineas, 1);

    Clic(Lineas(), Lineas()->Nodo(1));
    EXPECT_EQ(Dato("lblDescripcion"), QStringLiteral("Detalle"));
    EXPECT_EQ(Dato("lblValor"), QStringLiteral("06"));
    EXPECT_TRUE(Hijo<QLabel>("lblValor")->isEnabled());
    EXPECT_EQ(Dato("lbldesde"), QStringLiteral("1"));
    EXPECT_EQ(Dato("lblTamanoLinea"), QStringLiteral("2"));
    EXPECT_EQ(Dato("lblValor2"), QStringLiteral("010"));
    EXPECT_EQ(Dato("lblDesde2"), QStringLiteral("27"));
    EXPECT_EQ(Dato("lblTamaño2"), QStringLiteral("3"));
    EXPECT_EQ(Dato("lblTipoLinea"), QString());
    EXPECT_EQ(Dato("lblLinea"), QString()); // a line leaves Línea as it was
    EXPECT_EQ(editor->intNivelLineas, 0);
    for (const char *b : {"cmdBorrar", "cmdModificar", "cmdAltaCampo"})
        EXPECT_TRUE(Habilitado(b)) << b;
    // With a line selected, Asociar stays off.
    EXPECT_FALSE(Habilitado("cmdAsociar"));
}

// A case gives the field node's image, the text and image of the table column, the value of
// lblTamano, the button states set before ActivaBoton runs and the states expected after it.
struct CasoBoton {
    const char *nombre;
    int imagenCampo;
    const char *rotuloColumna;
    int imagenColumna;
    const char *tamano;
    bool asociarAntes, desasociarAntes;
    bool asociar, desasociar;
};

// Runs ActivaBoton once for each row of kBotones.
class ReglaBotones : public Editor, public ::testing::WithParamInterface<CasoBoton> {};

TEST_P(ReglaBotones, ActivaBoton)
{
    const CasoBoton &c = GetParam();
    Abrir();
    // The nodes are built directly with keys of the editor's form. The field's text " IMP " has
    // spaces around its name.
    auto *linea = Lineas()->Agregar(nullptr, QStringLiteral("L=1,1,1"), QStringLiteral("L"), 1);
    auto *campo = Lineas()->Agregar(linea, QStringLiteral("L|/IMP=1,1,NUMERICO"), QStringLiteral(" IMP "), c.imagenCampo);
    // The column is found in the Campos tree by its key; its text and image are then set to those
    // of the case.
    auto *columna = Campos()->NodoDeClave(QStringLiteral("4-Ordenantes/2*Domicilio"));
    ASSERT_NE(columna, nullptr);
    Campos()->FijarTexto(columna, QString::fromUtf8(c.rotuloColumna));
    Campos()->FijarImagen(columna, c.imagenColumna);
    // lblTamano is the value the rule reads, 40 or 36 in the cases.
    FijarDato("lblTamano", QString::fromLatin1(c.tamano));
    Boton("cmdAsociar")->setEnabled(c.asociarAntes);
    Boton("cmdDesasociar")->setEnabled(c.desasociarAntes);
    // Called directly with the field and the column, so only ActivaBoton sets the buttons.
    editor->ActivaBoton(campo, columna);
    EXPECT_EQ(Habilitado("cmdAsociar"), c.asociar);
    EXPECT_EQ(Habilitado("cmdDesasociar"), c.desasociar);
}

// A field with image 2 enables Asociar alone. With image 3, IMP found whole among the names after
// "Domicilio" enables Desasociar alone, and "IMP " still matches, so spaces around a name do not
// count. IMPORTE matches nothing and at size 40 leaves the buttons unchanged, while at size 36 a
// label without IMP turns both off. A column with image 2 turns both off.
const CasoBoton kBotones[] = {
    {"CampoSinAsociar", 2, "Domicilio : X", 3, "40", false, true, true, false},
    {"CortaQueLoTiene", 3, "Domicilio : A : IMP", 3, "36", true, false, false, true},
    {"CortaSinEl", 3, "Domicilio : A : B", 3, "36", true, true, false, false},
    {"LargaPrimero", 3, "Domicilio : IMP : B", 3, "40", true, false, false, true},
    {"LargaSegundo", 3, "Domicilio : A : IMP ", 3, "40", true, false, false, true},
    // Neither name matches whole: the buttons stay as they were.
    {"LargaSinEl", 3, "Domicilio : IMPORTE : B", 3, "40", true, false, true, false},
    {"ColumnaImpar", 3, "Domicilio : IMP", 5, "40", true, false, false, true},
    {"ColumnaSinAsociar", 3, "Domicilio", 2, "40", true, true, false, false},
};

// Each instance is named after its case's nombre.
INSTANTIATE_TEST_SUITE_P(Tabla, ReglaBotones, ::testing::ValuesIn(kBotones),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(Editor, BorrarAsksByWhatItDeletesAndTheLastNodeDisablesFiveButtons)
{
    Abrir();
    AbrirMuestra("06\r\n");
    LineaConCampo();
    QTreeWidgetItem *campo = Lineas()->Nodo(2);
    // Image 3 makes Borrar treat the field as associated, which asks the question below.
    Lineas()->FijarImagen(campo, 3);
    Clic(Lineas(), campo);
    Dobles::Dialogos().Limpiar();
    editor->mblnCambios = false;
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Pulsar("cmdBorrar");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              QStringLiteral("Este campo está asociado a un campo de la tabla\n¿Desea eliminarlo de todas formas?"));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Importación Secuencial"));
    EXPECT_EQ(Mostrados()[0].botones, Dlg::Botones::SiNo);
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Lineas()->Cuenta(), 2);
    EXPECT_TRUE(editor->mblnCambios); // also after No

    // With image 2 the field counts as not associated and gets the plain question; Si deletes it.
    Lineas()->FijarImagen(campo, 2);
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Pulsar("cmdBorrar");
    EXPECT_EQ(Mostrados().last().texto, QStringLiteral("¿Desea borrar este campo?"));
    EXPECT_EQ(ClavesLineas(), QStringList{QStringLiteral("Detalle=06,1,2")});

    Clic(Lineas(), Lineas()->Nodo(1));
    // Asociar is turned on by hand to show that deleting the last node turns it off again.
    Boton("cmdAsociar")->setEnabled(true);
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Pulsar("cmdBorrar");
    EXPECT_EQ(Mostrados().last().texto, QStringLiteral("¿Desea borrar esta linea?"));
    EXPECT_EQ(Lineas()->Cuenta(), 0);
    // With the tree empty these five buttons go off and only NuevaLinea stays on.
    for (const char *b : {"cmdModificar", "cmdBorrar", "cmdAltaCampo", "cmdAsociar", "cmdDesasociar"})
        EXPECT_FALSE(Habilitado(b)) << b;
    EXPECT_TRUE(Habilitado("cmdNuevaLinea"));
}

TEST_F(Editor, DeletingALineTakesItsFieldsAndShowsTheNodeLeftSelected)
{
    Abrir();
    AbrirMuestra("06\r\n");
    LineaConCampo();
    // Pie is placed on row 5 and becomes node 3, after Detalle and its field.
    Marcar(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2"));
    NuevaLinea(QStringLiteral("Pie"), QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("2"));
    Clic(Lineas(), Lineas()->Nodo(1));
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Pulsar("cmdBorrar");
    // Deleting Detalle takes its field Importe with it; Pie is then selected and shown in Datos,
    // and Borrar stays on.
    EXPECT_EQ(ClavesLineas(), QStringList{QStringLiteral("Pie=99,1,2")});
    EXPECT_EQ(Dato("lblDescripcion"), QStringLiteral("Pie"));
    EXPECT_TRUE(Habilitado("cmdBorrar"));
}

TEST_F(Editor, ClosingAfterAChangeAsksEvenWhenTheDialogWasCancelled)
{
    Abrir();
    AbrirMuestra("06\r\n");
    ConDialogo<frmLineas>("cmdNuevaLinea", "frmLineas",
                          [](frmLineas *d) { QTest::mouseClick(::Hijo<QPushButton>(d, "cmdCancelar"), Qt::LeftButton); });
    EXPECT_EQ(Lineas()->Cuenta(), 0);
    EXPECT_TRUE(editor->mblnCambios);
    // No answers "exit without saving?", so the window stays open.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Pulsar("cmdCerrar");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("Los datos han cambiado. ¿Desea salir sin grabar?"));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Lirvane"));
    EXPECT_EQ(Mostrados()[0].botones, Dlg::Botones::SiNo);
    EXPECT_TRUE(editor->isVisible());
    // Esc goes through the same question.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    // Esc goes through the same question; the answer Si closes the window, with two messages in
    // all.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(Mostrados().size(), 2);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(Editor, ClosingAsksNothingWithoutChangesOrWhenTheProgramClosesItself)
{
    Abrir();
    // Without changes, Cerrar closes at once and asks nothing.
    Pulsar("cmdCerrar");
    EXPECT_FALSE(editor->isVisible());
    editor->show();
    editor->mblnCambios = true;
    // With the inactivity counter at -1, close() asks nothing even though mblnCambios is true.
    Globals::g.glngContadorInactividad = -1;
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(Mostrados().isEmpty());
}

TEST_F(Editor, CollapsingALineDisablesTheAssociationButtons)
{
    Abrir();
    AbrirMuestra("06\r\n");
    LineaConCampo();
    Clic(Lineas(), Lineas()->Nodo(2));
    Boton("cmdAsociar")->setEnabled(true);
    // Collapsing the line that holds the selected field moves the selection to the line and turns
    // Asociar off.
    Lineas()->collapseItem(Lineas()->Nodo(1));
    EXPECT_EQ(Lineas()->Seleccionado(), Lineas()->Nodo(1));
    EXPECT_FALSE(Habilitado("cmdAsociar"));
}

// The window fits the free area of its screen, though its design does not (neither does it
// on a 1024x768 screen): its frame lies inside that area, every control lies on the
// scrolled sheet and comes into view when scrolled to, and the focus moving by Tab brings
// each control it reaches into view.
TEST_F(Editor, TheWindowFitsTheScreenAndEveryControlComesIntoView)
{
    Abrir();
    const QRect libre = editor->screen()->availableGeometry();
    // On a screen large enough for the whole design this test would prove nothing, so it stops
    // instead.
    ASSERT_TRUE(libre.width() < 1100 || libre.height() < 756) << "the test's screen holds the whole design";
    EXPECT_TRUE(libre.contains(editor->frameGeometry()));
    auto *area = editor->findChild<QScrollArea *>();
    ASSERT_TRUE(area);
    QWidget *hoja = area->widget();
    QWidget *vista = area->viewport();
    // Whole in view, or filling part of it where it is larger than the view (the path's
    // label, the sample grid).
    const auto enVista = [&](QWidget *c) {
        const QRect r(c->mapTo(vista, QPoint()), c->size());
        return r.width() <= vista->width() && r.height() <= vista->height() ? vista->rect().contains(r)
                                                                              : vista->rect().intersects(r);
    };
    for (const char *nombre :
         {"lblPath", "cmdAbrirFichero", "sprDocumento", "lblDescripcion", "lblTamaño2", "cmdBorrar", "cmdModificar",
          "cmdNuevaLinea", "cmdAltaCampo", "trwLineas", "cmdAsociar", "cmdDesasociar", "trwCampos", "lblTamano",
          "lblTipo", "lblPlantilla", "cmdAbrirPlantilla", "cmdOpcionesPlantilla", "cmdGuardarPlantilla", "cmdCerrar"}) {
        QWidget *c = editor->findChild<QWidget *>(QString::fromUtf8(nombre));
        ASSERT_TRUE(c) << nombre;
        ASSERT_TRUE(hoja->isAncestorOf(c)) << nombre;
        EXPECT_TRUE(hoja->rect().contains(QRect(c->mapTo(hoja, QPoint()), c->size()))) << nombre;
        // With zero margins the widget is brought just into view, no further.
        area->ensureWidgetVisible(c, 0, 0);
        EXPECT_TRUE(enVista(c)) << nombre;
    }
    // Disabled buttons take no focus, so all of them are enabled to let Tab reach them.
    for (QPushButton *b : hoja->findChildren<QPushButton *>())
        b->setEnabled(true);
    Boton("cmdAbrirFichero")->setFocus();
    QStringList recorridos;
    // The loop ends when focus comes back to a widget already seen, or after 20 steps.
    for (int i = 0; i < 20 && !recorridos.contains(editor->focusWidget()->objectName()); ++i) {
        QWidget *foco = editor->focusWidget();
        recorridos << foco->objectName();
        EXPECT_TRUE(enVista(foco)) << foco->objectName().toStdString();
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    // The walk must reach cmdCerrar, the last control listed, or it never passed the whole window.
    EXPECT_TRUE(recorridos.contains(QStringLiteral("cmdCerrar"))) << recorridos.join(u' ').toStdString();
}

TEST_F(Editor, SpaceBarPressesNoButton)
{
    Abrir();
    Boton("cmdCerrar")->setFocus();
    // Space on a focused button presses nothing, so the window stays open.
    QTest::keyClick(Boton("cmdCerrar"), Qt::Key_Space);
    EXPECT_TRUE(editor->isVisible());
}

} // namespace
