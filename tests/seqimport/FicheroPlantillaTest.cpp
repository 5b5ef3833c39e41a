// The template file in the editor: the worked example built, saved and opened again,
// saving over an existing template, the names chosen, the warnings about required
// columns, opening with the options' working copy, opening finishing a save that a stop
// cut short, and what is said of a template that cannot be read or written.
#include "CancelarEspera.h"
#include "EditorPlantilla.h"
#include "GuardadoCortado.h"

#include "platform/DialogoFichero.h"
#include "support/Pausa.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <thread>

#include <sys/stat.h>

namespace {

using Fila = frmCrearPlantilla::FilaLineas;

// The small catalogue without the columns a template is expected to tie (their warnings
// would come before every save).
CatalogoBD::Tablas SinRequeridas()
{
    // Works on a copy of the small catalogue that is returned by value. Only columns named exactly
    // "Nombre" or "Importe" are renamed, by appending "Otro": "Importe" becomes "ImporteOtro". The
    // rename applies in every table, and any other column keeps its name.
    CatalogoBD::Tablas tablas = TablasPequenas();
    for (auto &t : tablas)
        for (CatalogoBD::Campo &c : t.campos)
            if (c.nombre == u"Nombre" || c.nombre == u"Importe")
                c.nombre += QStringLiteral("Otro");
    return tablas;
}

// Fixture for the template tests. It builds on EditorPlantilla, swaps in the catalogue without the
// required columns, and adds helpers that queue answers for the dialog doubles, press the editor's
// buttons, and read back the test folder, the line tree and the template label.
class FicheroPlantillaEditor : public EditorPlantilla {
protected:
    void SetUp() override
    {
        EditorPlantilla::SetUp();
        // Assigned after the base SetUp, so the tests start from this catalogue and not from
        // whatever the base set. Tests that need the required columns assign TablasPequenas again
        // before opening the editor.
        catalogo.tablas = SinRequeridas();
    }
    void TearDown() override
    {
        // These hooks are process-wide and some tests change them. Resetting them here still runs
        // when an assertion ends a test early, so the next test gets no after-read hook and the
        // default wait for a save in another process.
        FicheroPlantilla::FijarTrasLeer({});
        FicheroPlantilla::FijarEsperaGuardado(FicheroPlantilla::kEsperaGuardado);
        EditorPlantilla::TearDown();
    }
    // Names are relative to the test's temporary folder and may include subfolders, as in
    // "Plantillas/N.sec" or "x.sec/t".
    QString Ruta(const char *nombre) const { return dir.filePath(QString::fromUtf8(nombre)); }
    // A save of P.sec in another process, held at its fourth rename (its record written).
    std::function<void(Pausa::Hijo &)> GuardadoParado(const QByteArray &plantilla) const
    {
        // Runs in the child that Pausa::Hijo starts. The template bytes are captured by value, so
        // the callable does not depend on the caller's argument after GuardadoParado returns. The
        // rename counter lives in this body and outlives the fault hook's use of it, because
        // Guardar runs within the same call.
        return [this, plantilla](Pausa::Hijo &h) {
            int renombres = 0;
            // The fault hook is called at each file step of the save. Returning 0 injects no
            // error, so the save runs normally apart from being stopped; other tests return ENOSPC
            // here to make a step fail.
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                // Only the fourth rename stops the child. The earlier renames complete, so the
                // files on disk hold whatever the save had finished by then.
                if (p == Ficheros::Paso::Renombrar && ++renombres == 4)
                    h.Parar();
                return 0;
            });
            // The options bytes are written as the template's companion .opc, so a test can see
            // whether the template and its options changed together.
            FicheroPlantilla::Guardar(Ruta("P.sec"), plantilla, "opciones nuevas\r\n");
        };
    }
    // Returns the full path of the file written, so the result can go straight to AbrirPlantilla.
    QString Poner(const char *nombre, const QByteArray &datos) const
    {
        return Fixturas::Escribir(dir.path(), QString::fromUtf8(nombre), datos);
    }
    // The working copy lives in tmp.opc. Listado shows tmp.opc in the test folder, so in these
    // tests the working folder is that folder. Without this file, saving is refused with the
    // message about undefined options.
    void OpcionesDeTrabajo(const QByteArray &datos) const
    {
        Fixturas::Escribir(OpcionesTrabajo::Carpeta(), QStringLiteral("tmp.opc"), datos);
    }
    // Saves through the file chooser, answering the questions given.
    void Guardar(const QString &ruta, std::initializer_list<Dlg::Respuesta> respuestas = {})
    {
        // The dialog double hands out queued paths in order. An empty QString acts as a cancelled
        // chooser, as the tests that cancel show. Answers for message boxes are queued separately
        // and consumed in order by the questions the save asks.
        Dobles::Dialogos().ficheros.enqueue(ruta);
        for (const Dlg::Respuesta r : respuestas)
            Dobles::Dialogos().respuestas.enqueue(r);
        Pulsar("cmdGuardarPlantilla");
    }
    void AbrirPlantilla(const QString &ruta)
    {
        // Queued before the press, because the chooser is requested from within the button's
        // handler.
        Dobles::Dialogos().ficheros.enqueue(ruta);
        Pulsar("cmdAbrirPlantilla");
    }
    // A fresh editor with a sample open, so that the template buttons are enabled.
    void EditorConMuestra()
    {
        // Opens a one-line sample first, because the template buttons are only enabled once a
        // sample is open. Clearing the dialog records afterwards means that Textos and
        // peticionesFichero hold only what the test itself triggers.
        Abrir();
        AbrirMuestra("01\r\n");
        Dobles::Dialogos().Limpiar();
    }
    QStringList Listado() const
    {
        // Only plain files are listed, so folders such as "x.sec" or "Plantillas" never appear.
        // The sort is case-sensitive, so "P.bak" comes before "muestra.txt". That gives the lists
        // the tests compare a fixed order that does not depend on the file system.
        QStringList nombres = QDir(dir.path()).entryList(QDir::Files);
        nombres.sort();
        return nombres;
    }
    QList<int> Imagenes() const
    {
        QList<int> imagenes;
        // Tree nodes are numbered from 1 to Cuenta inclusive, in tree order. The list shows each
        // node's image in turn. In these tests, lines show 1, untied fields show 2 and tied fields
        // show 3, as the worked example's {1,1,1,3,3,3,2} and the dropped-fields test's {1,2,3}
        // show.
        for (long i = 1; i <= Lineas()->Cuenta(); ++i)
            imagenes << ArbolClaves::Imagen(Lineas()->Nodo(i));
        return imagenes;
    }
    // The label reads "Plantilla :" with no template, and "Plantilla : " followed by the full path
    // when one is named.
    QString Plantilla() const { return Hijo<QLabel>("lblPlantilla")->text(); }
};

// Round trip through the fixture files. The template is built, saved and compared byte for byte
// with ejemplo.sec and ejemplo.opc. It is then reopened in a fresh editor and checked node by
// node, and written again unchanged.
TEST_F(FicheroPlantillaEditor, WorkedExampleSavedAndOpenedAgain)
{
    catalogo.tablas = TablasPequenas();
    // The worked example's options are put in place as the working copy, so the .opc saved beside
    // the template can be compared with the fixture.
    QFile::copy(Fixturas::Ruta("ejemplo.opc"), OpcionesTrabajo::Ruta());
    Abrir();
    ConstruirEjemplo();
    Dobles::Dialogos().Limpiar();
    Guardar(Ruta("ejemplo.sec"));
    EXPECT_TRUE(Textos().isEmpty());
    ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1);
    const Dlg::PeticionFichero &peticion = Dobles::Dialogos().peticionesFichero.first();
    EXPECT_TRUE(peticion.guardar);
    // The filter string holds a description and its pattern separated by '|', with a trailing '|'.
    // The chooser starts on the pattern "*.sec", since no template has been named yet.
    EXPECT_EQ(peticion.filtro, QStringLiteral("SEC (*.sec)|*.sec|"));
    EXPECT_EQ(peticion.nombreInicial, QStringLiteral("*.sec"));
    EXPECT_EQ(Fixturas::Leer(Ruta("ejemplo.sec")), Fixturas::Leer(Fixturas::Ruta("ejemplo.sec")));
    EXPECT_EQ(Fixturas::Leer(Ruta("ejemplo.opc")), Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
    // A successful save clears the unsaved flag and names the saved path in the label. That is why
    // the close below must ask nothing.
    EXPECT_FALSE(editor->mblnCambios);
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla : ") + Ruta("ejemplo.sec"));
    // Nothing unsaved: closing asks nothing.
    Ventanas::MarcarCierrePorCodigo(editor);
    editor->close();
    delete editor;

    QFile::remove(OpcionesTrabajo::Ruta());
    EditorConMuestra();
    AbrirPlantilla(Fixturas::Ruta("ejemplo.sec"));
    EXPECT_TRUE(Textos().isEmpty());
    // Each line shows as "Name=key", and each field as "Line|/Field=start,length,type" followed by
    // its tie when it has one. Detalle's key keeps its "@T,40,1#" suffix from the file.
    EXPECT_EQ(ClavesLineas(), (QStringList{"Cabecera=01,1,2", "Detalle=02,1,2@T,40,1#", "Pie=99,1,2",
                                           "Cabecera|/Ordenante=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante",
                                           "Detalle|/Nombre=3,36,ALFANUMERICO,[0-Beneficiarios].Nombre",
                                           "Detalle|/Importe=41,12,NUMERICO,[3-Ordenes].Importe",
                                           "Detalle|/Referencia=53,10,ALFANUMERICO"}));
    EXPECT_EQ(Imagenes(), (QList<int>{1, 1, 1, 3, 3, 3, 2}));
    EXPECT_EQ(ArbolClaves::Texto(Lineas()->Nodo(2)), QStringLiteral("Detalle"));
    EXPECT_EQ(ArbolClaves::Texto(Lineas()->Nodo(6)), QStringLiteral("Importe"));
    // Fields are nested under their line: Importe is the sixth node and its parent is the Detalle
    // line at node 2.
    EXPECT_EQ(Lineas()->Nodo(6)->parent(), Lineas()->Nodo(2));
    // The line table holds one row per line in file order, with five texts each, taken from the
    // role part of each line's definition.
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{{"Cabecera", "Cabecera", "1", "0", "0"},
                                               {"Detalle", "Linea", "0", "2", "0"},
                                               {"Pie", "Nula", "0", "0", "0"}}));
    // A tied catalogue column shows its label, then " : " and the field tied to it. An untied one
    // shows the label alone, as the refused-open test checks.
    EXPECT_EQ(ArbolClaves::Texto(Columna("4-Ordenantes/0*IdOrdenante")), QStringLiteral("Clave Ordenante : Ordenante"));
    EXPECT_EQ(ArbolClaves::Texto(Columna("0-Beneficiarios/2*Nombre")), QStringLiteral("* NOMBRE : Nombre"));
    EXPECT_EQ(ArbolClaves::Texto(Columna("3-Ordenes/1*Importe")), QStringLiteral("* IMPORTE : Importe"));
    EXPECT_EQ(ArbolClaves::Imagen(Columna("3-Ordenes/1*Importe")), 3);
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla : ") + Fixturas::Ruta("ejemplo.sec"));
    EXPECT_EQ(editor->mstrFichero, Fixturas::Ruta("ejemplo.sec"));
    // Its options became the working copy; opening changed nothing to save.
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
    EXPECT_FALSE(editor->mblnCambios);
    // Written again it is the same file.
    EXPECT_EQ(editor->RellenarFichero(), Fixturas::Leer(Fixturas::Ruta("ejemplo.sec")));
}

// Two refusals. The first press has no working options yet, so no chooser is even requested. The
// later presses have options but no usable name.
TEST_F(FicheroPlantillaEditor, SavingNeedsTheOptionsAndAName)
{
    EditorConMuestra();
    Pulsar("cmdGuardarPlantilla");
    EXPECT_EQ(Textos(), QStringList{"Importación Secuencial|No puede guardar la plantilla si no se han definido sus "
                                    "opciones."});
    EXPECT_TRUE(Dobles::Dialogos().peticionesFichero.isEmpty());

    // Options are now present and the work is marked unsaved, so each refusal below can be shown
    // to leave the flag set and write nothing.
    OpcionesDeTrabajo("Separador Decimal = .\r\n");
    editor->mblnCambios = true;
    // Cancelled, or the pattern left as it was (the real dialog gives it in its folder).
    for (const QString &respuesta : {QString(), QStringLiteral("*.sec"), Ruta("*.sec")}) {
        Dobles::Dialogos().Limpiar();
        // The three answers are a cancel, the bare pattern, and the pattern joined to the folder.
        // All three must give the same "no valid file" notice; none of them may create a file
        // named "*.sec".
        Guardar(respuesta);
        EXPECT_EQ(Textos(), QStringList{"Lirvane|No puede guardar la plantilla.\r\nNo ha definido un archivo válido."});
        EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Informacion);
        EXPECT_TRUE(editor->mblnCambios);
        EXPECT_EQ(Listado(), (QStringList{"muestra.txt", "tmp.opc"}));
    }
}

// Overwriting an existing template with No and then with Yes. The .sec, .opc and .bak files are
// checked after each answer.
TEST_F(FicheroPlantillaEditor, SavingOverATemplateAsksFirst)
{
    EditorConMuestra();
    // A single line with key "01", starting at 1 with length 2, and no fields. This gives the
    // saved template a small, predictable content.
    editor->AnadirLineaArbol(QStringLiteral("Nueva"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("2"),
                             {}, {}, {});
    OpcionesDeTrabajo("opciones nuevas\r\n");
    Poner("P.sec", "plantilla vieja\r\n");
    Poner("P.opc", "opciones viejas\r\n");
    Poner("P.bak", "copia muy vieja\r\n");
    // The question text has two spaces before "ya existe", and the comparison is exact.
    const QString pregunta =
        QStringLiteral("Creacion de fichero|El archivo ") + Ruta("P.sec") + QStringLiteral("  ya existe.\r\n¿Desea sobreescribirlo?");

    // No: every file as it was, and the work still unsaved.
    editor->mblnCambios = true;
    // With No, the answer is consumed by the question and the save goes no further. The label
    // keeps reading "Plantilla :", since nothing was named.
    Guardar(Ruta("P.sec"), {Dlg::Respuesta::No});
    EXPECT_EQ(Textos(), QStringList{pregunta});
    EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Mostrados().first().botones, Dlg::Botones::SiNo);
    EXPECT_EQ(Fixturas::Leer(Ruta("P.sec")), QByteArray("plantilla vieja\r\n"));
    EXPECT_EQ(Fixturas::Leer(Ruta("P.opc")), QByteArray("opciones viejas\r\n"));
    EXPECT_EQ(Fixturas::Leer(Ruta("P.bak")), QByteArray("copia muy vieja\r\n"));
    EXPECT_TRUE(editor->mblnCambios);
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla :"));

    // Yes: the old template is the only backup, the options are the working copy.
    Dobles::Dialogos().Limpiar();
    // The dialog records are cleared first, so Textos holds only this second question.
    Guardar(Ruta("P.sec"), {Dlg::Respuesta::Si});
    EXPECT_EQ(Textos(), QStringList{pregunta});
    // The serialised form of the single line: "[LINEAS]", the line with its role part
    // "/Nula<0>0(0\\", "[CAMPOS]", and an empty section for the line.
    EXPECT_EQ(Fixturas::Leer(Ruta("P.sec")), QByteArray("[LINEAS]\r\nNueva=01,1,2/Nula<0>0(0\\\r\n[CAMPOS]\r\n[Nueva]\r\n"));
    // The previous template replaces the older backup, so only one generation of backup is kept.
    EXPECT_EQ(Fixturas::Leer(Ruta("P.bak")), QByteArray("plantilla vieja\r\n"));
    EXPECT_EQ(Fixturas::Leer(Ruta("P.opc")), QByteArray("opciones nuevas\r\n"));
    EXPECT_FALSE(editor->mblnCambios);
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla : ") + Ruta("P.sec"));
    // No temporary file is left beside them.
    EXPECT_EQ(Listado(),
              (QStringList{"P.bak", "P.opc", "P.sec", "muestra.txt", "tmp.opc"}));
}

// The program's question is the only one: the save dialog asks nothing of its own.
TEST_F(FicheroPlantillaEditor, SavingOverATemplateAsksOnlyOnce)
{
    // Only No is queued. If the real dialog or the double asked a second question, Textos would
    // hold more than one entry.
    EditorConMuestra();
    OpcionesDeTrabajo("o\r\n");
    Poner("P.sec", "vieja\r\n");
    Guardar(Ruta("P.sec"), {Dlg::Respuesta::No});
    EXPECT_EQ(Textos().size(), 1);
    ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1);
    const Dlg::PeticionFichero peticion = Dobles::Dialogos().peticionesFichero.first();
    EXPECT_FALSE(peticion.confirmarSobrescritura);
    EXPECT_TRUE(Dlg::CrearDialogoFichero(nullptr, peticion)->testOption(QFileDialog::DontConfirmOverwrite));
}

// Abrir and Guardar plantilla start where a template was last opened or saved; the first
// time in the user's documents, never in the program's working folder.
TEST_F(FicheroPlantillaEditor, TheTemplateDialogsStartInTheLastTemplatesFolder)
{
    // The documents folder is replaced with one inside the test folder, so the first chooser's
    // starting folder can be compared, and it is set back at the end.
    const QString documentos = Dlg::CarpetaDocumentos();
    QDir(dir.path()).mkpath(QStringLiteral("Documentos"));
    QDir(dir.path()).mkpath(QStringLiteral("Plantillas"));
    Dlg::FijarCarpetaDocumentos(Ruta("Documentos"));
    EditorConMuestra();
    // Nothing is queued, so the double cancels. The request is still recorded, and it starts in
    // Documentos.
    Pulsar("cmdAbrirPlantilla"); // cancelled
    Fixturas::Escribir(Ruta("Plantillas"), QStringLiteral("N.sec"), "[LINEAS]\r\n[CAMPOS]\r\n");
    AbrirPlantilla(Ruta("Plantillas/N.sec"));
    // Working options are needed here, otherwise the save would be refused before its chooser is
    // requested.
    OpcionesDeTrabajo("o\r\n");
    Guardar(Ruta("Plantillas/M.sec"));
    const auto &peticiones = Dobles::Dialogos().peticionesFichero;
    ASSERT_EQ(peticiones.size(), 3);
    // The cancelled open and the real open both start in Documentos. Only after N.sec is opened
    // from Plantillas does the save start there.
    EXPECT_EQ(peticiones[0].carpetaInicial, Ruta("Documentos"));
    EXPECT_EQ(peticiones[1].carpetaInicial, Ruta("Documentos"));
    EXPECT_EQ(peticiones[2].carpetaInicial, Ruta("Plantillas"));
    Dlg::FijarCarpetaDocumentos(documentos);
}

// Guardar plantilla proposes the template open (opened, or saved last) in its folder; a
// new one "*.sec". The dialog adds ".sec" as the save does, and asks nothing itself.
TEST_F(FicheroPlantillaEditor, GuardarProposesTheOpenTemplateInItsFolder)
{
    // Checks how the proposed name and folder follow the template that was last opened or saved,
    // including a name saved without its extension.
    QDir(dir.path()).mkpath(QStringLiteral("Plantillas"));
    QDir(dir.path()).mkpath(QStringLiteral("Otras"));
    Fixturas::Escribir(Ruta("Plantillas"), QStringLiteral("N.sec"), "[LINEAS]\r\n[CAMPOS]\r\n");
    EditorConMuestra();
    OpcionesDeTrabajo("o\r\n");
    // Each call cancels a save, by passing an empty path, and reports the last request as "folder
    // | name". This lets the test read the proposal without writing anything.
    const auto propuesta = [this] {
        Guardar({}); // cancelled
        const Dlg::PeticionFichero p = Dobles::Dialogos().peticionesFichero.last();
        EXPECT_TRUE(p.anadirExtension);
        EXPECT_FALSE(p.confirmarSobrescritura);
        return p.carpetaInicial + QStringLiteral(" | ") + p.nombreInicial;
    };
    // Only the name is checked before any template is named, because the starting folder then
    // depends on the user's documents folder.
    EXPECT_TRUE(propuesta().endsWith(QStringLiteral(" | *.sec")));
    AbrirPlantilla(Ruta("Plantillas/N.sec"));
    EXPECT_EQ(propuesta(), Ruta("Plantillas") + QStringLiteral(" | N.sec"));
    // Saved as "Otras/M" with no extension, the label shows "M.sec", so the extension is added on
    // save. The next proposal uses that folder and name.
    Guardar(Ruta("Otras/M"));
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla : ") + Ruta("Otras/M.sec"));
    EXPECT_EQ(propuesta(), Ruta("Otras") + QStringLiteral(" | M.sec"));
    // A sample opened next keeps the template in the editor.
    AbrirMuestra("02\r\n", QStringLiteral("otra.txt"));
    EXPECT_EQ(propuesta(), Ruta("Otras") + QStringLiteral(" | M.sec"));
}

// The real save dialog: a name typed without ".sec", or the template proposed, is asked
// about once, by the save's own question about the file it writes.
TEST_F(FicheroPlantillaEditor, TheRealDialogAsksOnceAboutTheTemplateWritten)
{
    // Uses the real QFileDialog and real message boxes for four cases: a name typed without
    // ".sec", and the proposed template, each answered No and Yes.
    QDir(dir.path()).mkpath(QStringLiteral("Plantillas"));
    const QString plantilla = Ruta("Plantillas/P.sec");
    const QString pregunta =
        QStringLiteral("El archivo ") + plantilla + QStringLiteral("  ya existe.\r\n¿Desea sobreescribirlo?");
    // The bytes the editor writes for its single "Nueva" line. This is the expected result of
    // every Yes.
    const QByteArray nueva = "[LINEAS]\r\nNueva=01,1,2/Nula<0>0(0\\\r\n[CAMPOS]\r\n[Nueva]\r\n";
    const struct {
        const char *caso;
        bool abierta;        // P.sec opened first, so that it is proposed
        const char *escrito; // typed in the name box, or nullptr to accept the proposal
        QMessageBox::ButtonRole respuesta;
        QByteArray resultado;
    } casos[] = {
        {"typed without its extension, answered No", false, "P", QMessageBox::NoRole, "vieja\r\n"},
        {"typed without its extension, answered Yes", false, "P", QMessageBox::YesRole, nueva},
        {"the proposed template, answered No", true, nullptr, QMessageBox::NoRole, "[LINEAS]\r\n[CAMPOS]\r\n"},
        {"the proposed template, answered Yes", true, nullptr, QMessageBox::YesRole, nueva},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (editor) {
            Ventanas::MarcarCierrePorCodigo(editor);
            editor->close();
            delete editor;
        }
        QFile::remove(Ruta("Plantillas/P.bak"));
        // When the case opens the template first, P.sec holds a template that can be read.
        // Otherwise it holds bytes that are never parsed.
        Poner("Plantillas/P.sec", c.abierta ? QByteArray("[LINEAS]\r\n[CAMPOS]\r\n") : QByteArray("vieja\r\n"));
        const QByteArray antes = Fixturas::Leer(plantilla);
        EditorConMuestra();
        OpcionesDeTrabajo("o\r\n");
        if (c.abierta)
            AbrirPlantilla(plantilla);
        editor->AnadirLineaArbol(QStringLiteral("Nueva"), QStringLiteral("01"), QStringLiteral("1"),
                                 QStringLiteral("2"), {}, {}, {});

        // Real dialogs are used while this object lives. The message boxes are answered with the
        // case's role, and the callback records P.sec's content at the moment the question shows.
        const DialogosReales reales;
        QList<QByteArray> mientras;
        RespuestasReales preguntas(c.respuesta, [&] { mientras << Fixturas::Leer(plantilla); });
        {
            // Waits for the QFileDialog the button opens and drives it. A typed name is entered in
            // the Plantillas folder. The proposal is first checked to point at P.sec in Plantillas
            // and is then accepted as shown in the name box.
            EsperaVentana dialogo(QStringLiteral("QFileDialog"), [&](QWidget *ventana) {
                auto *d = static_cast<QFileDialog *>(ventana);
                if (c.escrito) {
                    d->setDirectory(Ruta("Plantillas"));
                    EscribirYAceptar(d, QString::fromUtf8(c.escrito));
                } else {
                    EXPECT_EQ(d->directory().absolutePath(), Ruta("Plantillas"));
                    EXPECT_EQ(d->selectedFiles(), QStringList{plantilla});
                    EscribirYAceptar(d, d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text());
                }
            });
            Pulsar("cmdGuardarPlantilla");
        }
        // The texts are joined with '|', so any second question would make the string longer than
        // the single expected one.
        EXPECT_EQ(preguntas.textos.join(u'|').toStdString(), pregunta.toStdString());
        EXPECT_EQ(mientras.value(0), antes);
        EXPECT_EQ(Fixturas::Leer(plantilla), c.resultado);
        EXPECT_EQ(QFileInfo::exists(Ruta("Plantillas/P.bak")), c.respuesta == QMessageBox::YesRole);
    }
}

// The real save dialog accepted with its "*.sec" untouched: no template is written under
// that name.
TEST_F(FicheroPlantillaEditor, TheRealDialogsPatternLeftAsItWasSavesNothing)
{
    // Uses the real chooser: "*.sec" is typed in the test folder and accepted. The only notice is
    // the invalid-name one, and the folder keeps just the sample and the working options.
    EditorConMuestra();
    OpcionesDeTrabajo("o\r\n");
    editor->mblnCambios = true;
    const DialogosReales reales;
    RespuestasReales avisos(QMessageBox::AcceptRole);
    {
        EsperaVentana dialogo(QStringLiteral("QFileDialog"), [&](QWidget *ventana) {
            auto *d = static_cast<QFileDialog *>(ventana);
            d->setDirectory(dir.path());
            EscribirYAceptar(d, QStringLiteral("*.sec"));
        });
        Pulsar("cmdGuardarPlantilla");
    }
    EXPECT_EQ(avisos.textos.join(u'|').toStdString(),
              "No puede guardar la plantilla.\r\nNo ha definido un archivo válido.");
    EXPECT_EQ(Listado(), (QStringList{"muestra.txt", "tmp.opc"}));
    EXPECT_TRUE(editor->mblnCambios);
}

// Answering No to the overwrite keeps the work unsaved. The close then asks about leaving without
// saving, and answering No keeps the editor open.
TEST_F(FicheroPlantillaEditor, NoToTheQuestionStillAsksOnClosing)
{
    EditorConMuestra();
    OpcionesDeTrabajo("o\r\n");
    Poner("P.sec", "vieja\r\n");
    editor->mblnCambios = true;
    Guardar(Ruta("P.sec"), {Dlg::Respuesta::No});
    Dobles::Dialogos().Limpiar();
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    editor->close();
    EXPECT_EQ(Textos(), QStringList{"Lirvane|Los datos han cambiado. ¿Desea salir sin grabar?"});
    EXPECT_TRUE(editor->isVisible());
}

// Covers an existing upper-case "P.SEC", a bare name, and a name inside a folder that is itself
// called "x.sec". Each case checks the template written, its .opc and its backup.
TEST_F(FicheroPlantillaEditor, ChosenNamesGetTheirOwnOptionsAndBackup)
{
    EditorConMuestra();
    OpcionesDeTrabajo("o\r\n");
    // A folder whose name ends in ".sec". The third case saves inside it, and the end of the test
    // checks that it was never taken for a template.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("x.sec")));
    const struct {
        const char *elegido;
        const char *existente; // a template there before, or nullptr
        const char *plantilla;
        const char *opciones;
        const char *copia;
    } casos[] = {
        {"P.SEC", "P.SEC", "P.SEC", "P.opc", "P.bak"},
        {"plantilla", nullptr, "plantilla.sec", "plantilla.opc", nullptr},
        {"x.sec/t", nullptr, "x.sec/t.sec", "x.sec/t.opc", nullptr},
    };
    for (const auto &c : casos) {
        Dobles::Dialogos().Limpiar();
        if (c.existente)
            Poner(c.existente, "vieja\r\n");
        Guardar(Ruta(c.elegido), {Dlg::Respuesta::Si});
        // One message, the overwrite question, shows only when a template already existed. The two
        // new names are saved without any question.
        EXPECT_EQ(Mostrados().size(), c.existente ? 1 : 0) << c.elegido;
        EXPECT_TRUE(Fixturas::Leer(Ruta(c.plantilla)).startsWith("[LINEAS]\r\n")) << c.elegido;
        EXPECT_EQ(Fixturas::Leer(Ruta(c.opciones)), QByteArray("o\r\n")) << c.elegido;
        if (c.copia) {
            EXPECT_EQ(Fixturas::Leer(Ruta(c.copia)), QByteArray("vieja\r\n")) << c.elegido;
        }
        EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla : ") + Ruta(c.plantilla)) << c.elegido;
    }
    // The folder named like a template stays a folder.
    EXPECT_TRUE(QFileInfo(Ruta("x.sec")).isDir());
    // No "x.opc" exists, so the folder was not treated as a template named "x.sec".
    EXPECT_FALSE(QFileInfo::exists(Ruta("x.opc")));
}

// A folder in the template's place is reported as error 75 with "no es un fichero normal". The
// folder stays, and the work stays unsaved.
TEST_F(FicheroPlantillaEditor, AFolderInTheTemplatesPlaceIsSaid)
{
    EditorConMuestra();
    OpcionesDeTrabajo("o\r\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("c.sec")));
    editor->mblnCambios = true;
    Guardar(Ruta("c.sec"), {Dlg::Respuesta::Si});
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Importación Secuencial|Se produjo el siguiente error: Error 75 "
                                                   "Descripción: No se pudo escribir el fichero ") +
                                    Ruta("c.sec") + QStringLiteral(": no es un fichero normal.")});
    EXPECT_TRUE(QFileInfo(Ruta("c.sec")).isDir());
    EXPECT_TRUE(editor->mblnCambios);
}

// A link in the template's place is said before the overwrite question, and nothing is
// written; a full disk is said after it, and every file stays as it was.
TEST_F(FicheroPlantillaEditor, ALinkOrAFullDiskIsSaidAndLeavesTheFilesAsTheyWere)
{
    // First a symlink named L.sec, then a disk that fills up, each checking that nothing on disk
    // changes and the work stays unsaved.
    EditorConMuestra();
    OpcionesDeTrabajo("opciones nuevas\r\n");
    QTemporaryDir fuera;
    const QString apuntado = Fixturas::Escribir(fuera.path(), QStringLiteral("de-otro.sec"), "de otro\r\n");
    // The link points outside the test folder. The file it points at must still hold its old bytes
    // after the refused save.
    ASSERT_TRUE(QFile::link(apuntado, Ruta("L.sec")));
    editor->mblnCambios = true;
    Guardar(Ruta("L.sec"));
    // Only one text appears: the link is reported without the overwrite question being shown.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Importación Secuencial|Se produjo el siguiente error: Error 75 "
                                                   "Descripción: No se pudo escribir el fichero ") +
                                    Ruta("L.sec") + QStringLiteral(": es un enlace simbólico.")});
    EXPECT_EQ(Fixturas::Leer(apuntado), QByteArray("de otro\r\n"));
    EXPECT_TRUE(QFileInfo(Ruta("L.sec")).isSymLink());
    EXPECT_EQ(Listado(), (QStringList{"L.sec", "muestra.txt", "tmp.opc"}));
    EXPECT_TRUE(editor->mblnCambios);

    Poner("P.sec", "plantilla vieja\r\n");
    Poner("P.opc", "opciones viejas\r\n");
    Poner("P.bak", "copia vieja\r\n");
    Dobles::Dialogos().Limpiar();
    // Every write step fails with ENOSPC. The error names P.opc, so the options file is the first
    // one the save fails to write.
    Ficheros::FijarAveria([](Ficheros::Paso p) { return p == Ficheros::Paso::Escribir ? ENOSPC : 0; });
    Guardar(Ruta("P.sec"), {Dlg::Respuesta::Si});
    // Two texts: the overwrite question, answered Yes, then the disk-full error.
    ASSERT_EQ(Textos().size(), 2);
    EXPECT_EQ(Textos().last(), QStringLiteral("Importación Secuencial|Se produjo el siguiente error: Error 75 "
                                              "Descripción: No se pudo escribir el fichero ") +
                                   Ruta("P.opc") + QStringLiteral(": el disco está lleno."));
    EXPECT_EQ(Fixturas::Leer(Ruta("P.sec")), QByteArray("plantilla vieja\r\n"));
    EXPECT_EQ(Fixturas::Leer(Ruta("P.opc")), QByteArray("opciones viejas\r\n"));
    EXPECT_EQ(Fixturas::Leer(Ruta("P.bak")), QByteArray("copia vieja\r\n"));
    // The listing is unchanged apart from the files the test itself created, so the failed save
    // leaves no extra file beside the template.
    EXPECT_EQ(Listado(), (QStringList{"L.sec", "P.bak", "P.opc", "P.sec", "muestra.txt", "tmp.opc"}));
    EXPECT_TRUE(editor->mblnCambios);
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla :"));
}

// Opening a template whose options cannot become the working copy says so; the working
// copy stays as it was, and so does the editor: the template is not opened.
TEST_F(FicheroPlantillaEditor, OptionsThatCannotBeCopiedOnOpeningAreSaid)
{
    // The working copy is written before the editor opens, and the template's .opc differs from
    // it. A failed copy therefore shows as the old bytes staying in place.
    OpcionesDeTrabajo("opciones de antes\r\n");
    EditorConMuestra();
    Poner("p.opc", "opciones de la plantilla\r\n");
    const QString plantilla = Poner("p.sec", "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n[A]\r\n");
    // Only the Volcar step fails, with ENOSPC. The error message names the working copy's path.
    Ficheros::FijarAveria([](Ficheros::Paso p) { return p == Ficheros::Paso::Volcar ? ENOSPC : 0; });
    AbrirPlantilla(plantilla);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Importación Secuencial|Se produjo el siguiente error: Error 75 "
                                                   "Descripción: No se pudo escribir el fichero ") +
                                    OpcionesTrabajo::Ruta() + QStringLiteral(": el disco está lleno.")});
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), QByteArray("opciones de antes\r\n"));
    // The tree stays empty and the label names nothing, so the template was not opened after its
    // options failed to copy.
    EXPECT_TRUE(ClavesLineas().isEmpty());
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla :"));
}

// Adds a Remesas table to the full catalogue, giving three required columns left untied: one
// warning each, as information, and the save still writes p.sec.
TEST_F(FicheroPlantillaEditor, UntiedRequiredColumnsAreSaidAndTheSaveGoesOn)
{
    using C = CatalogoBD::Campo;
    catalogo.tablas = TablasPequenas();
    // Each column is a name and two numbers. IdTipoProducto gives the third warning, about Tipo de
    // Producto.
    catalogo.tablas.append({QStringLiteral("Remesas"), {C{"Descripcion", 10, 40}, C{"IdTipoProducto", 10, 10}}});
    EditorConMuestra();
    OpcionesDeTrabajo("o\r\n");
    Guardar(Ruta("p.sec"));
    EXPECT_EQ(Textos(), (QStringList{"Importación Secuencial|Es necesario asociar el campo Clave Beneficiario.",
                                     "Importación Secuencial|Es necesario asociar el campo Importe de Talones.",
                                     "Importación Secuencial|Es necesario asociar el campo Tipo de Producto."}));
    for (const auto &m : Mostrados())
        EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
    EXPECT_TRUE(QFileInfo::exists(Ruta("p.sec")));
}

// A line renamed through frmLineas after one of its fields was tied keeps the Cabecera role that
// the tie gave it, and the saved file uses the new name everywhere.
TEST_F(FicheroPlantillaEditor, ARenamedTiedLineKeepsItsRole)
{
    EditorConMuestra();
    OpcionesDeTrabajo("o\r\n");
    editor->AnadirLineaArbol(QStringLiteral("Cabecera"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("2"),
                             {}, {}, {});
    // The first argument is the parent line's key, "Cabecera=01,1,2", the same form that
    // ClavesLineas shows.
    editor->AnadirCampoArbol(QStringLiteral("Cabecera=01,1,2"), QStringLiteral("Cabecera"), QStringLiteral("Id"),
                             QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("ALFANUMERICO"));
    // Node 2 is the Id field under the only line. Tying it to the Ordenantes key column is what
    // makes the line's role "Cabecera<1>" in the saved file.
    Asociar(Lineas()->Nodo(2), "4-Ordenantes/0*IdOrdenante");
    // The line at node 1 is selected so that Modificar edits the line and not the field.
    Clic(Lineas(), Lineas()->Nodo(1));
    ConDialogo<frmLineas>("cmdModificar", "frmLineas", [&](frmLineas *d) {
        Escribir(d, "txtDescripcion", QStringLiteral("Empresa"));
        Aceptar(d);
    });
    Guardar(Ruta("r.sec"));
    // Both the line definition and its field section carry the new name "Empresa"; the role stays
    // Cabecera.
    EXPECT_EQ(Fixturas::Leer(Ruta("r.sec")), QByteArray("[LINEAS]\r\n"
                                                         "Empresa=01,1,2/Cabecera<1>0(0\\\r\n"
                                                         "[CAMPOS]\r\n"
                                                         "[Empresa]\r\n"
                                                         "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante\r\n"));
}

// A line loaded with the Nula role takes its role from the first tie made after loading. Here it
// is Cabecera, with "1", from an Ordenantes column.
TEST_F(FicheroPlantillaEditor, ALoadedNullLineTakesTheGroupOfItsFirstTie)
{
    EditorConMuestra();
    AbrirPlantilla(Poner("p.sec", "[LINEAS]\r\nPie=99,1,2/Nula<0>0(0\\\r\n[CAMPOS]\r\n[Pie]\r\nId=3,9,ALFANUMERICO\r\n"));
    ASSERT_EQ(editor->mstrLineas, (QList<Fila>{{"Pie", "Nula", "0", "0", "0"}}));
    Asociar(Lineas()->Nodo(2), "4-Ordenantes/0*IdOrdenante");
    EXPECT_EQ(editor->mstrLineas, (QList<Fila>{{"Pie", "Cabecera", "1", "0", "0"}}));
    EXPECT_TRUE(editor->RellenarFichero().startsWith("[LINEAS]\r\nPie=99,1,2/Cabecera<1>0(0\\\r\n"));
}

// Opening copies the template's .opc into the working copy only when that file exists; otherwise
// the working copy is left alone.
TEST_F(FicheroPlantillaEditor, OpeningCopiesItsOptionsWhenThereAreAny)
{
    const QByteArray plantilla = "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n[A]\r\n";
    OpcionesDeTrabajo("opciones de antes\r\n");
    EditorConMuestra();
    // sin.sec has no sin.opc beside it, so the working copy keeps "opciones de antes".
    AbrirPlantilla(Poner("sin.sec", plantilla));
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), QByteArray("opciones de antes\r\n"));
    EXPECT_EQ(ClavesLineas(), QStringList{"A=1,1,1"});

    Poner("con.opc", "opciones de la plantilla\r\n");
    // con.opc exists, so its bytes replace the working copy.
    AbrirPlantilla(Poner("con.sec", plantilla));
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), QByteArray("opciones de la plantilla\r\n"));
    // A second opening starts from empty trees.
    EXPECT_EQ(ClavesLineas(), QStringList{"A=1,1,1"});
    EXPECT_TRUE(Textos().isEmpty());
}

// A save that a stop cut between the renames of the options and of the template is
// finished when the editor opens that template: the editor shows the new template and
// takes the options saved with it as the working copy.
TEST_F(FicheroPlantillaEditor, OpeningFinishesASaveThatAStopCutShort)
{
    // The two templates differ only in Importe's length, 8 against 9. Whichever one ClavesLineas
    // shows tells which file was loaded.
    const QByteArray vieja = "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n[A]\r\nImporte=3,8,NUMERICO\r\n";
    const QByteArray nueva = "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n[A]\r\nImporte=3,9,NUMERICO\r\n";
    Poner("P.sec", vieja);
    Poner("P.opc", "opciones viejas\r\n");
    // The process saving the new pair is killed part way through. The assertions that follow show
    // where it stopped: P.sec still old, P.opc already new.
    const Matar::Final final = GuardadoCortado(Ruta("P.sec"), nueva, "opciones nuevas\r\n");
    ASSERT_TRUE(final.Matado()) << final.estado;
    ASSERT_EQ(Fixturas::Leer(Ruta("P.sec")), vieja);
    ASSERT_EQ(Fixturas::Leer(Ruta("P.opc")), QByteArray("opciones nuevas\r\n"));
    EditorConMuestra();
    AbrirPlantilla(Ruta("P.sec"));
    EXPECT_TRUE(Textos().isEmpty());
    // The open completed the cut save: the tree shows length 9, the working copy has the new
    // options, and P.sec on disk now holds the new bytes.
    EXPECT_EQ(ClavesLineas(), (QStringList{"A=1,1,1", "A|/Importe=3,9,NUMERICO"}));
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), QByteArray("opciones nuevas\r\n"));
    EXPECT_EQ(Fixturas::Leer(Ruta("P.sec")), nueva);
}

TEST_F(FicheroPlantillaEditor, AMalformedLineStopsTheReadingAndNothingOfItIsTaken)
{
    OpcionesDeTrabajo("opciones de antes\r\n");
    EditorConMuestra();
    Poner("mala.opc", "opciones de la plantilla\r\n");
    const QString mala = Poner("mala.sec", "[LINEAS]\r\n"
                                             "Cabecera=01,1,2/Cabecera<1>0(0\\\r\n"
                                             "Detalle=02,1,2@T,40,1#/Linea<0>2(0\\\r\n"
                                             "Pie=99,1,2\r\n"
                                             "[CAMPOS]\r\n"
                                             "[Cabecera]\r\n"
                                             "Ordenante=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante\r\n");
    // The lines read before the bad one are not kept, and neither is the template's name or its
    // .opc.
    AbrirPlantilla(mala);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Importación Secuencial|Se produjo el siguiente error: Error 5 "
                                                   "Descripción: La línea 4 de la plantilla ") +
                                    mala + QStringLiteral(" no es una definición de línea válida: Pie=99,1,2")});
    // Neither the lines before it, nor its name, nor its options.
    EXPECT_TRUE(ClavesLineas().isEmpty());
    // After the refused open, the line table holds a single empty row, as it does in an editor
    // with no template.
    EXPECT_EQ(editor->mstrLineas, QList<Fila>{Fila{}});
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla :"));
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), QByteArray("opciones de antes\r\n"));
    // The bad file can still be removed after the refused open.
    EXPECT_TRUE(QFile::remove(mala));
}

// An open that is refused, for whatever reason, leaves the editor as it was: the template
// it named (or none), its trees, its line table and the working copy of its options. A
// save then proposes that template and writes its own pair: nothing is written over the
// template that did not open, nor over its options.
TEST_F(FicheroPlantillaEditor, ARefusedOpenLeavesTheEditorAsItWas)
{
    // A is a template tied to an Ordenantes column. B opens cleanly, bMala has an unreadable third
    // line, and bOtra is what another process saves over B.
    const QByteArray a = "[LINEAS]\r\nA=01,1,2/Cabecera<1>0(0\\\r\n[CAMPOS]\r\n[A]\r\n"
                         "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante\r\n";
    const QByteArray b = "[LINEAS]\r\nB=02,1,2/Nula<0>0(0\\\r\n[CAMPOS]\r\n[B]\r\n";
    const QByteArray bMala = "[LINEAS]\r\nB=02,1,2/Nula<0>0(0\\\r\nPie=99,1,2\r\n[CAMPOS]\r\n";
    const QByteArray bOtra = "[LINEAS]\r\nB=03,1,2/Nula<0>0(0\\\r\n[CAMPOS]\r\n[B]\r\n";
    // Four ways an open of B is refused. Each is tried over an open template A, and two of them
    // also with no template named.
    enum class Motivo { LineaMala, NoEsta, GuardandoseEnOtroProceso, OpcionesSinCopiar };
    const struct {
        const char *nombre;
        bool conA; // the template A open before
        Motivo motivo;
        const char *mensaje; // after "Se produjo el siguiente error: "; "@" stands for B, "#" for tmp.opc
        QByteArray plantillaB; // B's files afterwards
        QByteArray opcionesB;
    } casos[] = {
        {"a line it cannot read, over a template", true, Motivo::LineaMala,
         "Error 5 Descripción: La línea 3 de la plantilla @ no es una definición de línea válida: Pie=99,1,2", bMala,
         "opciones de B\r\n"},
        {"a template that is not there, over a template", true, Motivo::NoEsta,
         "Error 53 Descripción: No se encontró el archivo @", "-", "opciones de B\r\n"},
        {"a save of it at work in another process, over a template", true, Motivo::GuardandoseEnOtroProceso,
         "Error 75 Descripción: La plantilla @ se está guardando en otro proceso y no terminó a tiempo. No se ha "
         "usado; inténtelo de nuevo en unos momentos.",
         bOtra, "opciones de otro\r\n"},
        {"options that cannot become the working copy, over a template", true, Motivo::OpcionesSinCopiar,
         "Error 75 Descripción: No se pudo escribir el fichero #: el disco está lleno.", b, "opciones de B\r\n"},
        {"a line it cannot read, with none named", false, Motivo::LineaMala,
         "Error 5 Descripción: La línea 3 de la plantilla @ no es una definición de línea válida: Pie=99,1,2", bMala,
         "opciones de B\r\n"},
        {"a save of it at work in another process, with none named", false, Motivo::GuardandoseEnOtroProceso,
         "Error 75 Descripción: La plantilla @ se está guardando en otro proceso y no terminó a tiempo. No se ha "
         "usado; inténtelo de nuevo en unos momentos.",
         bOtra, "opciones de otro\r\n"},
    };
    const QString rutaA = Ruta("A.sec");
    const QString rutaB = Ruta("B.sec");
    const auto leer = [](const QString &ruta) {
        return QFileInfo::exists(ruta) ? Fixturas::Leer(ruta) : QByteArray("-");
    };
    // Each case rebuilds A, B, their options and the working copy, and starts a fresh editor. A
    // case never inherits files or state from the one before.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (editor) {
            Ventanas::MarcarCierrePorCodigo(editor);
            editor->close();
            delete editor;
        }
        Poner("A.sec", a);
        Poner("A.opc", "opciones de A\r\n");
        Poner("B.sec", b);
        Poner("B.opc", "opciones de B\r\n");
        OpcionesDeTrabajo("opciones de antes\r\n");
        EditorConMuestra();
        if (c.conA)
            AbrirPlantilla(rutaA);
        ASSERT_TRUE(Textos().isEmpty());
        const QString fichero = editor->mstrFichero;

        std::unique_ptr<Pausa::Hijo> otro;
        switch (c.motivo) {
        case Motivo::LineaMala: Poner("B.sec", bMala); break;
        case Motivo::NoEsta: ASSERT_TRUE(QFile::remove(rutaB)); break;
        case Motivo::GuardandoseEnOtroProceso:
            // Held between the options' rename and the template's.
            otro = std::make_unique<Pausa::Hijo>([&](Pausa::Hijo &h) {
                int renombres = 0;
                Ficheros::FijarAveria([&](Ficheros::Paso p) {
                    if (p == Ficheros::Paso::Renombrar && ++renombres == 4)
                        h.Parar();
                    return 0;
                });
                FicheroPlantilla::Guardar(rutaB, bOtra, "opciones de otro\r\n");
            });
            ASSERT_TRUE(otro->Parado());
            // Shortened to 100 ms so the open stops waiting and refuses within the test, instead
            // of waiting for the default time.
            FicheroPlantilla::FijarEsperaGuardado(std::chrono::milliseconds(100));
            break;
        case Motivo::OpcionesSinCopiar:
            Ficheros::FijarAveria([](Ficheros::Paso p) { return p == Ficheros::Paso::Volcar ? ENOSPC : 0; });
            break;
        }
        AbrirPlantilla(rutaB);
        // The fault hook and the wait are reset straight after the open, so the later save in this
        // case runs normally.
        Ficheros::FijarAveria({});
        FicheroPlantilla::FijarEsperaGuardado(FicheroPlantilla::kEsperaGuardado);
        if (otro) {
            // The held save is then allowed to finish. It writes bOtra and its options, which is
            // what the case expects to find for B at the end.
            otro->Seguir();
            EXPECT_EQ(otro->Final(), 0);
        }
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("Importación Secuencial|Se produjo el siguiente error: ") +
                                        QString::fromUtf8(c.mensaje)
                                            .replace(u'@', rutaB)
                                            .replace(u'#', OpcionesTrabajo::Ruta())});

        // The label, the file name, the tree, the line table, the column text and the working copy
        // all read as they did before B was tried. With A open that means A's options, not
        // "opciones de antes".
        EXPECT_EQ(Plantilla(), c.conA ? QStringLiteral("Plantilla : ") + rutaA : QStringLiteral("Plantilla :"));
        EXPECT_EQ(editor->mstrFichero, fichero);
        const QStringList clavesA = {"A=01,1,2", "A|/Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante"};
        EXPECT_EQ(ClavesLineas(), c.conA ? clavesA : QStringList());
        const QList<Fila> filasA = {{"A", "Cabecera", "1", "0", "0"}};
        EXPECT_EQ(editor->mstrLineas, c.conA ? filasA : QList<Fila>{Fila{}});
        EXPECT_EQ(ArbolClaves::Texto(Columna("4-Ordenantes/0*IdOrdenante")),
                  c.conA ? QStringLiteral("Clave Ordenante : Id") : QStringLiteral("Clave Ordenante"));
        EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()),
                  c.conA ? QByteArray("opciones de A\r\n") : QByteArray("opciones de antes\r\n"));

        // Guardar proposes the template shown, and saving there writes that template's pair.
        Dobles::Dialogos().Limpiar();
        // An empty path cancels the save, which shows the proposed name: A.sec when A was open,
        // the bare pattern otherwise.
        Guardar({});
        ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().peticionesFichero.first().nombreInicial,
                  c.conA ? QStringLiteral("A.sec") : QStringLiteral("*.sec"));
        if (c.conA) {
            // Saving over A with Yes writes A's bytes and A's options again, so nothing from B
            // reached the editor or the working copy.
            Guardar(rutaA, {Dlg::Respuesta::Si});
            EXPECT_EQ(Fixturas::Leer(rutaA), a);
            EXPECT_EQ(Fixturas::Leer(Ruta("A.opc")), QByteArray("opciones de A\r\n"));
        }
        // B's files are left as the case made them: the bad template, the removed file (read as
        // "-"), or the other process's pair.
        EXPECT_EQ(leer(rutaB), c.plantillaB);
        EXPECT_EQ(leer(Ruta("B.opc")), c.opcionesB);
    }
}

// While a save of the template in another process is awaited the editor is not frozen:
// after a moment a modal dialog says what it waits for, and its Cancelar stops the wait.
// The open is then refused, and the editor stays as it was.
TEST_F(FicheroPlantillaEditor, TheWaitForASaveElsewhereShowsADialogThatStopsIt)
{
    // The editor tries to open P.sec while another process is held part way through saving a new
    // template over it, and the wait ends only through the dialog.
    const QByteArray vieja = "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n";
    const QByteArray nueva = "[LINEAS]\r\nB=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n";
    Poner("P.sec", vieja);
    Poner("P.opc", "opciones viejas\r\n");
    OpcionesDeTrabajo("opciones de antes\r\n");
    EditorConMuestra();
    Pausa::Hijo otro(GuardadoParado(nueva));
    ASSERT_TRUE(otro.Parado());
    // Far longer than the test needs: only the Cancelar ends the wait.
    FicheroPlantilla::FijarEsperaGuardado(std::chrono::seconds(60));
    {
        // While it lives, this object records the text and modality of the wait dialog and presses
        // its Cancelar button. It is scoped so the dialog is finished with before the checks
        // below.
        CancelarEspera cancelar;
        AbrirPlantilla(Ruta("P.sec"));
        EXPECT_EQ(cancelar.texto, QStringLiteral("Esperando a que termine de guardarse la plantilla %1 en otro "
                                                 "proceso…")
                                      .arg(Ruta("P.sec")));
        EXPECT_TRUE(cancelar.modal);
    }
    FicheroPlantilla::FijarEsperaGuardado(FicheroPlantilla::kEsperaGuardado);
    // No wait dialog is left open after the refusal.
    EXPECT_FALSE(CancelarEspera::Abierto());
    // The message says the wait was stopped ("se dejó de esperar"), unlike the timeout message in
    // the refused-open test.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Importación Secuencial|Se produjo el siguiente error: Error 75 "
                                                   "Descripción: La plantilla %1 se está guardando en otro proceso "
                                                   "y se dejó de esperar. No se ha usado; inténtelo de nuevo en unos "
                                                   "momentos.")
                                        .arg(Ruta("P.sec"))});
    EXPECT_TRUE(ClavesLineas().isEmpty());
    EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla :"));
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), QByteArray("opciones de antes\r\n"));
    // The other save was left to end.
    otro.Seguir();
    EXPECT_EQ(otro.Final(), 0);
    // Resumed after the refusal, the other save finishes with status 0 and leaves its template and
    // options in place.
    EXPECT_EQ(Fixturas::Leer(Ruta("P.sec")), nueva);
    EXPECT_EQ(Fixturas::Leer(Ruta("P.opc")), QByteArray("opciones nuevas\r\n"));
}

// The editor is closed while it waits for a save of the template in another process,
// before the wait's dialog shows. Once that save ends, the open goes no further: nothing
// is said, and the working copy of the options stays as it was.
TEST_F(FicheroPlantillaEditor, AnEditorClosedDuringTheWaitOpensNothing)
{
    // The editor is closed and deleted 20 ms into its wait for another process's save. That save
    // is released 150 ms in, and the open must then stop without saying anything.
    const QByteArray nueva = "[LINEAS]\r\nB=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n";
    Poner("P.sec", "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n");
    Poner("P.opc", "opciones viejas\r\n");
    OpcionesDeTrabajo("opciones de antes\r\n");
    EditorConMuestra();
    Pausa::Hijo otro(GuardadoParado(nueva));
    ASSERT_TRUE(otro.Parado());
    bool cerrado = false;
    // The timer runs on the event loop, which keeps turning during the wait, so the close happens
    // while the open is still in progress.
    QTimer::singleShot(20, QCoreApplication::instance(), [this, &cerrado] {
        Ventanas::MarcarCierrePorCodigo(editor);
        editor->close();
        delete editor;
        cerrado = true;
    });
    // A separate thread releases the held save, because the main thread is busy inside the
    // button's handler.
    std::thread sigue([&otro] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        otro.Seguir();
    });
    Dobles::Dialogos().ficheros.enqueue(Ruta("P.sec"));
    // The path is queued and the button clicked directly, because the editor is deleted before
    // click returns.
    Boton("cmdAbrirPlantilla")->click();
    // Joined before the checks, so the other save has been released by the time its result is
    // read.
    sigue.join();
    EXPECT_TRUE(cerrado);
    // editor reads as null after the delete, so it follows the widget's destruction.
    EXPECT_FALSE(editor);
    EXPECT_EQ(otro.Final(), 0);
    EXPECT_EQ(Fixturas::Leer(Ruta("P.sec")), nueva);
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), QByteArray("opciones de antes\r\n"));
}

// A save of the template ends right after the editor has read the template, before it
// reads the options: the editor shows the new template and takes the new options, the
// pair saved together.
TEST_F(FicheroPlantillaEditor, ASaveEndedWhileOpeningGivesTheNewPair)
{
    // The hook saves the new pair right after the editor reads P.sec and before it reads the
    // options. The editor still ends with both new files, taken as a pair.
    const QByteArray vieja = "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n[A]\r\nImporte=3,8,NUMERICO\r\n";
    const QByteArray nueva = "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n[A]\r\nImporte=3,9,NUMERICO\r\n";
    Poner("P.sec", vieja);
    Poner("P.opc", "opciones viejas\r\n");
    EditorConMuestra();
    bool guardada = false;
    // The hook receives the path of each file read. The flag makes it save only once, so a second
    // read of P.sec does not start another save.
    FicheroPlantilla::FijarTrasLeer([&](const QString &ruta) {
        if (ruta == Ruta("P.sec") && !guardada) {
            guardada = true;
            FicheroPlantilla::Guardar(Ruta("P.sec"), nueva, "opciones nuevas\r\n");
        }
    });
    AbrirPlantilla(Ruta("P.sec"));
    // Cleared straight away; TearDown clears it as well if an assertion ends the test early.
    FicheroPlantilla::FijarTrasLeer({});
    EXPECT_TRUE(guardada);
    EXPECT_TRUE(Textos().isEmpty());
    // Length 9 in the tree and the new options in the working copy show that the template and
    // options came from the same save.
    EXPECT_EQ(ClavesLineas(), (QStringList{"A=1,1,1", "A|/Importe=3,9,NUMERICO"}));
    EXPECT_EQ(Fixturas::Leer(OpcionesTrabajo::Ruta()), QByteArray("opciones nuevas\r\n"));
}

// A template that cannot be opened or read says which file it is and, for a line it
// cannot take, which line, in the words of the import.
TEST_F(FicheroPlantillaEditor, TemplatesThatCannotBeReadNameTheFileAndTheLine)
{
    // A folder, a named pipe and a dangling symlink, each ending in ".sec". Each must be refused
    // with an error that names its path.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta.sec")));
    // Created with mode 0600. The expected error for it is "no es un fichero normal", the same as
    // for the folder.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Ruta("tuberia.sec")).constData(), 0600), 0);
    // The link points at "no-esta.sec", which is never created. It reports "No se encontró el
    // archivo", like the missing file.
    ASSERT_TRUE(QFile::link(Ruta("no-esta.sec"), Ruta("enlace.sec")));
    QByteArray basura("\x89PNG\r\n\x1a\n");
    basura += QByteArray(200, 'x');
    const struct {
        const char *nombre;
        QByteArray contenido; // empty: made above, or not there
        const char *error;    // after the path, which follows "Error <n> Descripción: "
        const char *antes;
    } casos[] = {
        {"no-esta.sec", {}, "", "Error 53 Descripción: No se encontró el archivo "},
        {"enlace.sec", {}, "", "Error 53 Descripción: No se encontró el archivo "},
        {"carpeta.sec", {}, ": no es un fichero normal.", "Error 75 Descripción: No se pudo leer el fichero "},
        {"tuberia.sec", {}, ": no es un fichero normal.", "Error 75 Descripción: No se pudo leer el fichero "},
        {"basura.sec", basura, " no es una definición de línea válida: \u2030PNG",
         "Error 5 Descripción: La línea 1 de la plantilla "},
        {"larga.sec", "[LINEAS]\r\n" + QByteArray(100, 'a') + "\x01\r\n",
         " no es una definición de línea válida: "
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u2026",
         "Error 5 Descripción: La línea 2 de la plantilla "},
        {"rol.sec", "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\nB=2,1,1/Nula\x7f<0>0\\\r\n",
         " no es una definición de línea válida: B=2,1,1/Nula?<0>0\\",
         "Error 5 Descripción: La línea 3 de la plantilla "},
        {"linea.sec", "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\nA=1,1,1/Linea<0>1(0\\\r\n",
         " repite la clave de otra línea: A=1,1,1/Linea<0>1(0\\",
         "Error 35602 Descripción: La línea 3 de la plantilla "},
        {"campo.sec", "[LINEAS]\r\nA=1,1,1/Nula<0>0(0\\\r\n[CAMPOS]\r\n[A]\r\nX=1,2,NUMERICO\r\nX=1,2,NUMERICO\r\n",
         " repite la clave de otro campo: X=1,2,NUMERICO", "Error 35602 Descripción: La línea 6 de la plantilla "},
    };
    EditorConMuestra();
    // Each case clears the records first, so exactly one message is expected per file. An empty
    // content means the entry was made above or deliberately does not exist.
    for (const auto &c : casos) {
        Dobles::Dialogos().Limpiar();
        // Cases with content are written now; the others use the path as it stands.
        const QString ruta = c.contenido.isEmpty() ? Ruta(c.nombre) : Poner(c.nombre, c.contenido);
        AbrirPlantilla(ruta);
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("Importación Secuencial|Se produjo el siguiente error: ") +
                                        QString::fromUtf8(c.antes) + ruta + QString::fromUtf8(c.error)})
            << c.nombre;
    }
}

TEST_F(FicheroPlantillaEditor, FieldsThatNameNoLineAreDropped)
{
    EditorConMuestra();
    // "Suelto" comes before any line section, "[Otra]" names no line, and "sin igual" has no '='.
    // Only Bueno and Perdido, under "[A]", are kept.
    AbrirPlantilla(Poner("p.sec", "[LINEAS]\r\n"
                                     "A=1,1,1/Nula<0>0(0\\\r\n"
                                     "[CAMPOS]\r\n"
                                     "Suelto=1,1,ALFANUMERICO\r\n"
                                     "[Otra]\r\n"
                                     "DeOtra=1,1,ALFANUMERICO\r\n"
                                     "[A]\r\n"
                                     "sin igual\r\n"
                                     "Bueno=2,3,NUMERICO\r\n"
                                     "Perdido=4,5,NUMERICO,[9-Nada].Columna\r\n"));
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(ClavesLineas(), (QStringList{"A=1,1,1", "A|/Bueno=2,3,NUMERICO", "A|/Perdido=4,5,NUMERICO,[9-Nada].Columna"}));
    // A reference to a column the tree does not have still shows the field tied.
    EXPECT_EQ(Imagenes(), (QList<int>{1, 2, 3}));
}

// Pressing Abrir plantilla disables the editing buttons even when the chooser is cancelled or
// given the bare pattern. The tree and the label stay as they were.
TEST_F(FicheroPlantillaEditor, OpeningDisablesTheEditingButtonsEvenWhenCancelled)
{
    EditorConMuestra();
    editor->AnadirLineaArbol(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), {}, {},
                             {});
    // With the line selected, Borrar is enabled. That shows the disabling below comes from the
    // open and not from an empty selection.
    Clic(Lineas(), Lineas()->Nodo(1));
    ASSERT_TRUE(Boton("cmdBorrar")->isEnabled());
    for (const QString &respuesta : {QString(), QStringLiteral("*.sec")}) {
        // Selected again before each attempt, so the second pass also starts with the buttons
        // enabled.
        Clic(Lineas(), Lineas()->Nodo(1));
        AbrirPlantilla(respuesta);
        for (const char *b : {"cmdBorrar", "cmdAltaCampo", "cmdModificar", "cmdAsociar", "cmdDesasociar"})
            EXPECT_FALSE(Boton(b)->isEnabled()) << b;
        // Cancelled: the tree and the label as they were.
        EXPECT_EQ(ClavesLineas(), QStringList{"A=1,1,1"});
        EXPECT_EQ(Plantilla(), QStringLiteral("Plantilla :"));
    }
    // The open chooser uses the same filter and initial pattern as the save chooser, but does not
    // ask for a save.
    ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 2);
    EXPECT_FALSE(Dobles::Dialogos().peticionesFichero.first().guardar);
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero.first().filtro, QStringLiteral("SEC (*.sec)|*.sec|"));
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero.first().nombreInicial, QStringLiteral("*.sec"));
}

// Cancelling the options dialog still marks the template as changed, and it does not create the
// working copy.
TEST_F(FicheroPlantillaEditor, TheOptionsDialogMarksTheTemplateChangedWhateverItsAnswer)
{
    EditorConMuestra();
    ASSERT_FALSE(editor->mblnCambios);
    ConDialogo<frmOpcImport>("cmdOpcionesPlantilla", "frmOpcImport", [&](frmOpcImport *d) {
        QTest::mouseClick(::Hijo<QPushButton>(d, "cmdCancelar"), Qt::LeftButton);
    });
    EXPECT_TRUE(editor->mblnCambios);
    EXPECT_FALSE(QFileInfo::exists(OpcionesTrabajo::Ruta()));
}

} // namespace
