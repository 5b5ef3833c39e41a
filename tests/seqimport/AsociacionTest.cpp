// Tying template fields to database columns in the editor and untying them: the size and
// type checks, the line table's roles and counts, and the captions and pictures of the
// columns that hold fields.
#include "EditorPlantilla.h"

#include <QLabel>

namespace {

using Fila = frmCrearPlantilla::FilaLineas;

// Fixture for tying fields: each test starts with the editor open, Remesas in the catalogue and a
// line D of value 06 selected. The helpers below add fields under that line and tie them to
// columns by key.
class Asociacion : public EditorPlantilla {
protected:
    void SetUp() override
    {
        // The Remesas table goes after the catalogue's other tables, which makes it the sixth and
        // gives its columns keys such as 5-Remesas/3*FechaEnvio for the fourth Campo listed. Abrir
        // comes after the append, so the editor opens with Remesas already in its catalogue.
        EditorPlantilla::SetUp();
        using C = CatalogoBD::Campo;
        // Remesas at 5: a text of 40, the product type, a date and a text of 10.
        catalogo.tablas.append({QStringLiteral("Remesas"),
                                {C{"IdRemesa", 4, 4}, C{"Descripcion", 10, 40}, C{"IdTipoProducto", 10, 10},
                                 C{"FechaEnvio", 8, 8}, C{"Codigo", 10, 10}}});
        Abrir();
        linea = Linea(QStringLiteral("D"), QStringLiteral("06"));
        // A click on the line enables Borrar, Modificar and Alta campo.
        Clic(Lineas(), linea);
    }
    // Adds a line with the given name and value, and 1 and 2 as its other values, and records a
    // failure if the editor refuses it. Returns the node at index Cuenta(), taken to be the line
    // just added.
    QTreeWidgetItem *Linea(const QString &nombre, const QString &valor)
    {
        EXPECT_TRUE(editor->AnadirLineaArbol(nombre, valor, QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}));
        return Lineas()->Nodo(Lineas()->Cuenta());
    }
    // A field of the line, marked on row 1 from column 3.
    QTreeWidgetItem *Campo(QTreeWidgetItem *deLinea, const QString &nombre, int tamano, const char *tipo)
    {
        // Adds the field under the line's key and text, then finds it by the key the editor
        // builds: line text, "|1/", name, "=3,", size, "," and type. For line D, Cta, 10 and
        // NUMERICO that gives D|1/Cta=3,10,NUMERICO, the untied key checked at the end of the role
        // test.
        EXPECT_TRUE(editor->AnadirCampoArbol(ArbolClaves::Clave(deLinea), ArbolClaves::Texto(deLinea), nombre,
                                             QStringLiteral("1"), QStringLiteral("3"), QString::number(tamano),
                                             QString::fromLatin1(tipo)));
        return Lineas()->NodoDeClave(ArbolClaves::Texto(deLinea) + QStringLiteral("|1/") + nombre +
                                     QStringLiteral("=3,%1,").arg(tamano) + QString::fromLatin1(tipo));
    }
    // Caption and picture of a column in the column tree, found by a key such as
    // 4-Ordenantes/2*Domicilio.
    QString Rotulo(const char *columna) const { return ArbolClaves::Texto(Columna(columna)); }
    int Imagen(const char *columna) const { return ArbolClaves::Imagen(Columna(columna)); }

    QTreeWidgetItem *linea = nullptr;
};

// Expected refusal dialogs as Textos reports them: the shared head, then after its CRLF the
// reason, size in kMayor and type in kTipos.
const QString kNoSePueden = QStringLiteral("Asociacion de datos|No se pueden asociar los campos.\r\n");
const QString kMayor = kNoSePueden + QStringLiteral("El campo de la plantilla no puede ser mayor que el de la Base de datos");
const QString kTipos = kNoSePueden + QStringLiteral("Los tipos de dato son distintos");

// Each case adds a new field to line D, records its key, the column caption and the line table,
// clears the change flag and ties the field. A tie appends "," and the column reference to the
// key, sets picture 3, adds " : F<n>" to the caption and swaps which buttons are enabled. A
// refusal shows one information dialog and leaves all of that unchanged. The last case is wrong in
// both size and type but gets only the size message, so size is checked first.
TEST_F(Asociacion, SizeAndTypeChecks)
{
    const struct {
        const char *caso;
        int tamano;
        const char *tipo;
        const char *columna;
        QString mensaje; // "" when tied
        const char *referencia;
    } casos[] = {
        {"as long as the column", 36, "ALFANUMERICO", "0-Beneficiarios/2*Nombre", {}, "[0-Beneficiarios].Nombre"},
        {"one longer", 37, "ALFANUMERICO", "0-Beneficiarios/2*Nombre", kMayor, nullptr},
        {"ordering party's key one longer", 10, "ALFANUMERICO", "4-Ordenantes/0*IdOrdenante", {},
         "[4-Ordenantes].IdOrdenante"},
        {"ordering party's key two longer", 11, "ALFANUMERICO", "4-Ordenantes/0*IdOrdenante", kMayor, nullptr},
        {"any date order to a date", 8, "FECHA_AAAAMMDD", "5-Remesas/3*FechaEnvio", {}, "[5-Remesas].FechaEnvio"},
        {"number to an account part", 10, "NUMERICO", "1-Cuentas_Beneficiario/27*Cuenta", {},
         "[1-Cuentas_Beneficiario].Cuenta"},
        {"text to a number", 12, "ALFANUMERICO", "3-Ordenes/1*Importe", kTipos, nullptr},
        {"longer and of another type: the size first", 14, "ALFANUMERICO", "3-Ordenes/1*Importe", kMayor, nullptr},
    };
    // Numbers the fields F1, F2 and so on, so each case's field and caption suffix are distinct.
    int n = 0;
    for (const auto &c : casos) {
        Dobles::Dialogos().Limpiar();
        QTreeWidgetItem *campo = Campo(linea, QStringLiteral("F%1").arg(++n), c.tamano, c.tipo);
        ASSERT_NE(campo, nullptr) << c.caso;
        const QString clave = ArbolClaves::Clave(campo);
        const QString rotulo = Rotulo(c.columna);
        // Copies taken before the tie, so a refusal can be shown to change neither the line table
        // nor the change flag.
        const QList<Fila> filas = editor->mstrLineas;
        editor->mblnCambios = false;
        Asociar(campo, c.columna);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(Textos().isEmpty()) << c.caso;
            EXPECT_EQ(ArbolClaves::Clave(campo), clave + u',' + QString::fromLatin1(c.referencia)) << c.caso;
            EXPECT_EQ(ArbolClaves::Imagen(campo), 3) << c.caso;
            EXPECT_EQ(Rotulo(c.columna), rotulo + QStringLiteral(" : F%1").arg(n)) << c.caso;
            EXPECT_TRUE(editor->mblnCambios) << c.caso;
            EXPECT_FALSE(Boton("cmdAsociar")->isEnabled()) << c.caso;
            EXPECT_TRUE(Boton("cmdDesasociar")->isEnabled()) << c.caso;
        } else {
            // ASSERT ends the case here when the texts differ, before Mostrados().first() is read.
            ASSERT_EQ(Textos(), QStringList{c.mensaje}) << c.caso;
            EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Informacion) << c.caso;
            // Nothing changed.
            EXPECT_EQ(ArbolClaves::Clave(campo), clave) << c.caso;
            EXPECT_EQ(ArbolClaves::Imagen(campo), 2) << c.caso;
            EXPECT_EQ(Rotulo(c.columna), rotulo) << c.caso;
            EXPECT_EQ(editor->mstrLineas, filas) << c.caso;
            EXPECT_FALSE(editor->mblnCambios) << c.caso;
            EXPECT_TRUE(Boton("cmdAsociar")->isEnabled()) << c.caso;
        }
    }
}

// The field of 40 is selected together with Nombre, a column of 36, and a later grid click sets
// the displayed length to 1. The tie is still refused with kMayor, so the check reads the field's
// own size, not the Datos panel.
TEST_F(Asociacion, TheFieldsOwnSizeIsCheckedWhateverTheGridMarkedSince)
{
    QTreeWidgetItem *campo = Campo(linea, QStringLiteral("Largo"), 40, "ALFANUMERICO");
    Clic(Campos(), Columna("0-Beneficiarios/2*Nombre"));
    Clic(Lineas(), campo);
    // A click in the sample afterwards shows a length of 1 in Datos.
    AbrirMuestra("06 texto\r\n");
    ClicCelda(Rejilla(), 4, 1);
    ASSERT_EQ(Dato("lblTamanoLinea"), QStringLiteral("1"));
    Pulsar("cmdAsociar");
    EXPECT_EQ(Textos(), QStringList{kMayor});
    EXPECT_EQ(ArbolClaves::Imagen(campo), 2);
}

// Row 1 of mstrLineas follows line D: name, role, then tie counts for Ordenantes,
// Cuentas_Beneficiario and Remesas columns. The role is that of the highest group tied: Cabecera
// over Remesas over Linea. A count goes from blank to "1" on its first tie and drops to "0", not
// blank, on untie. The whole row is blanked only when the last tie goes.
TEST_F(Asociacion, RowsOfTheLineTableTakeTheRoleOfTheirHighestGroup)
{
    QTreeWidgetItem *cuenta = Campo(linea, QStringLiteral("Cta"), 10, "NUMERICO");
    QTreeWidgetItem *empresa = Campo(linea, QStringLiteral("Empresa"), 36, "ALFANUMERICO");
    QTreeWidgetItem *remesa = Campo(linea, QStringLiteral("Rem"), 10, "ALFANUMERICO");
    const Fila vacia{};
    Asociar(cuenta, "1-Cuentas_Beneficiario/27*Cuenta");
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{vacia, {"D", "Linea", "", "1", ""}}));
    Asociar(empresa, "4-Ordenantes/1*Nombre");
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{vacia, {"D", "Cabecera", "1", "1", ""}}));
    // A remittance tie ranks below Cabecera.
    Asociar(remesa, "5-Remesas/4*Codigo");
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{vacia, {"D", "Cabecera", "1", "1", "1"}}));
    Desasociar(empresa);
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{vacia, {"D", "Remesas", "0", "1", "1"}}));
    Desasociar(remesa);
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{vacia, {"D", "Linea", "0", "1", "0"}}));
    Desasociar(cuenta);
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{vacia, {"D", "", "", "", ""}}));
    // The row whose ties are gone is written as a line without any.
    EXPECT_TRUE(editor->RellenarFichero().contains("D=06,1,2/Nula<0>0(0\\\r\n"));
    EXPECT_EQ(ArbolClaves::Clave(cuenta), QStringLiteral("D|1/Cta=3,10,NUMERICO"));
}

// Captions list tied fields as " : name" after the column's own caption, in tying order. The
// Descripcion column's caption is Descripción, so captions are compared as shown, not by key.
TEST_F(Asociacion, CaptionsAndPicturesOfColumnsHoldingFields)
{
    // A text of 40: its picture tells an odd number of fields apart.
    QTreeWidgetItem *f1 = Campo(linea, QStringLiteral("F1"), 20, "ALFANUMERICO");
    QTreeWidgetItem *f2 = Campo(linea, QStringLiteral("F2"), 20, "ALFANUMERICO");
    const char *domicilio = "4-Ordenantes/2*Domicilio";
    Asociar(f1, domicilio);
    EXPECT_EQ(Imagen(domicilio), 5);
    Asociar(f2, domicilio);
    EXPECT_EQ(Imagen(domicilio), 3);
    EXPECT_EQ(Rotulo(domicilio), QStringLiteral("Domicilio : F1 : F2"));
    Desasociar(f1);
    EXPECT_EQ(Imagen(domicilio), 5);
    EXPECT_EQ(Rotulo(domicilio), QStringLiteral("Domicilio : F2"));
    Desasociar(f2);
    EXPECT_EQ(Imagen(domicilio), 2);
    EXPECT_EQ(Rotulo(domicilio), QStringLiteral("Domicilio"));
    EXPECT_EQ(ArbolClaves::Imagen(f2), 2);

    // A text of 10 keeps its mark while it holds a field.
    QTreeWidgetItem *g1 = Campo(linea, QStringLiteral("G1"), 5, "ALFANUMERICO");
    QTreeWidgetItem *g2 = Campo(linea, QStringLiteral("G2"), 5, "ALFANUMERICO");
    Asociar(g1, "5-Remesas/4*Codigo");
    Asociar(g2, "5-Remesas/4*Codigo");
    EXPECT_EQ(Imagen("5-Remesas/4*Codigo"), 3);
    Desasociar(g1);
    EXPECT_EQ(Imagen("5-Remesas/4*Codigo"), 3);
    EXPECT_EQ(Rotulo("5-Remesas/4*Codigo"), QStringLiteral("Codigo : G2"));

    // A field's caption inside another's is not the one untied.
    QTreeWidgetItem *imp2 = Campo(linea, QStringLiteral("IMP2"), 5, "ALFANUMERICO");
    QTreeWidgetItem *imp = Campo(linea, QStringLiteral("IMP"), 5, "ALFANUMERICO");
    const char *descripcion = "5-Remesas/1*Descripcion";
    // IMP2 is tied first, so " : IMP" is both IMP's own segment and text inside " : IMP2". Untying
    // IMP must remove the last segment and leave IMP2 tied.
    Asociar(imp2, descripcion);
    Asociar(imp, descripcion);
    ASSERT_EQ(Rotulo(descripcion), QStringLiteral("Descripción : IMP2 : IMP"));
    Desasociar(imp);
    EXPECT_EQ(Rotulo(descripcion), QStringLiteral("Descripción : IMP2 "));
    EXPECT_EQ(ArbolClaves::Imagen(imp2), 3);
    // The second of two leaves a trailing blank; the first of them leaves the rest.
    Asociar(imp, descripcion);
    Desasociar(imp2);
    EXPECT_EQ(Rotulo(descripcion), QStringLiteral("Descripción : IMP"));
}

// F1's key names 4-Ordenantes and H1's names 5-Remesas. The Remesas column is the one clicked
// last, yet untying F1 clears Domicilio and leaves Descripción with H1.
TEST_F(Asociacion, UntyingActsOnTheColumnTheFieldNamesNotTheOneClickedLast)
{
    QTreeWidgetItem *f1 = Campo(linea, QStringLiteral("F1"), 20, "ALFANUMERICO");
    QTreeWidgetItem *h1 = Campo(linea, QStringLiteral("H1"), 20, "ALFANUMERICO");
    Asociar(f1, "4-Ordenantes/2*Domicilio");
    Asociar(h1, "5-Remesas/1*Descripcion");
    // Both columns show picture 5: the rule lets "<:>" untie F1 with the other selected.
    Clic(Lineas(), f1);
    Clic(Campos(), Columna("5-Remesas/1*Descripcion"));
    Lineas()->Seleccionar(f1);
    // Called directly, so the button's enabled state does not gate the untie.
    editor->cmdDesasociar_Click();
    EXPECT_EQ(Rotulo("4-Ordenantes/2*Domicilio"), QStringLiteral("Domicilio"));
    EXPECT_EQ(Rotulo("5-Remesas/1*Descripcion"), QStringLiteral("Descripción : H1"));
    EXPECT_EQ(Imagen("5-Remesas/1*Descripcion"), 5);
    EXPECT_EQ(ArbolClaves::Clave(f1), QStringLiteral("D|1/F1=3,20,ALFANUMERICO"));
}

// The field of 30 is tied to Nombre, a column of 36. Opening Modificar unties it. On accept, a
// size of 36 ties it again, while 37 brings kMayor and leaves it untied with picture 2. The 37
// pass starts from the tie the 36 pass restored.
TEST_F(Asociacion, ModifyingATiedFieldTiesItAgainOnlyWhenItStillFits)
{
    QTreeWidgetItem *campo = Campo(linea, QStringLiteral("Nombre"), 30, "ALFANUMERICO");
    Asociar(campo, "0-Beneficiarios/2*Nombre");
    ASSERT_EQ(Rotulo("0-Beneficiarios/2*Nombre"), QStringLiteral("* NOMBRE : Nombre"));
    for (const char *tamano : {"36", "37"}) {
        Dobles::Dialogos().Limpiar();
        Clic(Lineas(), campo);
        // ConDialogo presses cmdModificar and runs the lambda on the frmCampo it opens, so the
        // caption check comes before Aceptar.
        ConDialogo<frmCampo>("cmdModificar", "frmCampo", [&](frmCampo *d) {
            // Untied while the dialog is open.
            EXPECT_EQ(Rotulo("0-Beneficiarios/2*Nombre"), QStringLiteral("* NOMBRE"));
            Escribir(d, "txtTamaño", QString::fromLatin1(tamano));
            Aceptar(d);
        });
        if (QByteArray(tamano) == "36") {
            EXPECT_TRUE(Textos().isEmpty());
            EXPECT_EQ(ArbolClaves::Clave(campo), QStringLiteral("D|/Nombre=3,36,ALFANUMERICO,[0-Beneficiarios].Nombre"));
            EXPECT_EQ(Rotulo("0-Beneficiarios/2*Nombre"), QStringLiteral("* NOMBRE : Nombre"));
        } else {
            EXPECT_EQ(Textos(), QStringList{kMayor});
            EXPECT_EQ(ArbolClaves::Clave(campo), QStringLiteral("D|/Nombre=3,37,ALFANUMERICO"));
            EXPECT_EQ(ArbolClaves::Imagen(campo), 2);
            EXPECT_EQ(Rotulo("0-Beneficiarios/2*Nombre"), QStringLiteral("* NOMBRE"));
        }
    }
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{{}, {"D", "", "", "", ""}}));
}

// Both fields are tied to Ordenantes columns, so deleting F1 unties Domicilio and leaves that
// count at 1. Deleting the line then unties F2 as well, leaving no lines, Nombre's bare caption
// and a blank row.
TEST_F(Asociacion, DeletingTiedFieldsAndLinesUntiesThemFirst)
{
    QTreeWidgetItem *f1 = Campo(linea, QStringLiteral("F1"), 20, "ALFANUMERICO");
    QTreeWidgetItem *f2 = Campo(linea, QStringLiteral("F2"), 20, "ALFANUMERICO");
    Asociar(f1, "4-Ordenantes/2*Domicilio");
    Asociar(f2, "4-Ordenantes/1*Nombre");
    Clic(Lineas(), f1);
    // The Si answer is queued before each press so that the delete confirmation takes it; each
    // delete uses one answer.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Pulsar("cmdBorrar");
    EXPECT_EQ(Rotulo("4-Ordenantes/2*Domicilio"), QStringLiteral("Domicilio"));
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{{}, {"D", "Cabecera", "1", "", ""}}));
    Clic(Lineas(), linea);
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Pulsar("cmdBorrar");
    EXPECT_EQ(Lineas()->Cuenta(), 0);
    EXPECT_EQ(Rotulo("4-Ordenantes/1*Nombre"), QStringLiteral("Nombre"));
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{{}, {"D", "", "", "", ""}}));
}

} // namespace
