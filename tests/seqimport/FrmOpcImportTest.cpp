// The options dialog: loading the working copy "tmp.opc" by key, the checks in their order
// with their messages and focus, and writing the working copy back.
#include "EditorPlantilla.h"

#include "core/Textos.h"
#include "seqimport/ComprobacionOpciones.h"

#include <QDir>
#include <QFile>

namespace {

using OpcionesPlantilla::Opciones;

// Fixture for the options dialog: Mostrar must run first, since Texto, Visible and the tests read
// everything through dialogo. TmpOpc writes the working copy into dir, while LeerTmpOpc reads it
// back through OpcionesTrabajo::Ruta(). The tests rely on both naming the same file.
class OpcionesDialogo : public EditorPlantilla {
protected:
    void Mostrar()
    {
        // The dialog is shown and then waited on until exposed, so visibility checks and simulated
        // clicks reach a window that is really on screen.
        dialogo = Ventanas::Obtener<frmOpcImport>();
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    }
    // Controls are looked up by objectName, so these names must match the names the dialog gives
    // its widgets.
    QString Texto(const char *control) const { return Controles(dialogo).Texto(QString::fromLatin1(control)); }
    bool Visible(const char *control) const { return Controles(dialogo).Visible(QString::fromLatin1(control)); }
    void TmpOpc(const QByteArray &bytes) const { Fixturas::Escribir(dir.path(), QStringLiteral("tmp.opc"), bytes); }
    QByteArray LeerTmpOpc() const { return Fixturas::Leer(OpcionesTrabajo::Ruta()); }

    // Complete general and special sections: what the checks accept.
    static Opciones Validas()
    {
        // The general and special sections are filled in. Decimals, national and cross-border
        // entries are left as default-constructed, so only the special section is complete.
        Opciones v;
        v[OpcionesPlantilla::SeparadorDecimal] = QStringLiteral(",");
        v[OpcionesPlantilla::GastosBeneficiario] = QStringLiteral("B");
        v[OpcionesPlantilla::GastosCompartidos] = QStringLiteral("C");
        v[OpcionesPlantilla::GastosOrdenante] = QStringLiteral("O");
        // Each special entry gets its own index as text, for example "E" followed by the index.
        // This makes every value distinct, so a value written to the wrong key would show up in
        // the byte comparison.
        for (int i = OpcionesPlantilla::EspTipoTransferencia; i <= OpcionesPlantilla::EspIndicadorNoMercancia; ++i)
            v[size_t(i)] = QStringLiteral("E%1").arg(i);
        return v;
    }

    // QPointer turns null if the dialog is deleted, which the close test relies on before
    // dereferencing it.
    QPointer<frmOpcImport> dialogo;
};

// The example file drives the load, and accepting must reproduce it exactly. A blank separator is
// expected to reveal the decimals box and its label.
TEST_F(OpcionesDialogo, ExampleFillsTheBoxesAndIsWrittenBackByteForByte)
{
    ASSERT_TRUE(QFile::copy(Fixturas::Ruta("ejemplo.opc"), OpcionesTrabajo::Ruta()));
    Mostrar();
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Opciones de Plantilla"));
    EXPECT_EQ(Texto("cmbGenSeparador"), QStringLiteral(" "));
    EXPECT_TRUE(Visible("txtGenNumDec"));
    EXPECT_TRUE(Visible("lblNumDec"));
    EXPECT_EQ(Texto("txtGenNumDec"), QStringLiteral("2"));
    EXPECT_EQ(Texto("txtGenGastosOrd"), QStringLiteral("O"));
    EXPECT_EQ(Texto("txtNacTrans"), QStringLiteral("TR"));
    EXPECT_EQ(Texto("txtNacNeg"), QStringLiteral("-"));
    EXPECT_EQ(Texto("txtTransTrans"), QString());

    // The working copy is removed before accepting, so the byte comparison below can only pass if
    // the dialog wrote the file itself. The queued Si answers the confirmation question.
    QFile::remove(OpcionesTrabajo::Ruta());
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    QTest::mouseClick(::Hijo<QPushButton>(dialogo, "cmdAceptar"), Qt::LeftButton);
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("¿Desea establecer estas opciones para la plantilla actual?"));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Opciones de Plantilla"));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Mostrados()[0].botones, Dlg::Botones::SiNo);
    EXPECT_EQ(LeerTmpOpc(), Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
    EXPECT_FALSE(dialogo->isVisible());
}

TEST_F(OpcionesDialogo, LoadsByKeyInAnyOrderAndCaseTheLaterLineWinning)
{
    // Keys match regardless of case, and surrounding blanks are trimmed from the key. Lines with
    // an empty key, no "=", an unknown key or a blank are skipped silently. Lines may end in CRLF,
    // LF or CR alone. The second Gastos Ordenante overrides the first.
    TmpOpc("gastos ordenante = X\r\n"
           "=x\r\n"
           "\r\n"
           "linea sin igual\r\n"
           "ESPECIAL TIPO CHEQUE = ec\n"
           "Clave Desconocida = z\r"
           "Separador Decimal = ,\r\n"
           "Gastos Ordenante = Y  \r\n"
           "Especial Concepto Orden Cheque = a=b\r\n");
    Mostrar();
    EXPECT_TRUE(Mostrados().isEmpty());
    // Only the blank after "=" is dropped, so the value keeps its trailing blanks "Y  ".
    EXPECT_EQ(Texto("txtGenGastosOrd"), QStringLiteral("Y  "));
    EXPECT_EQ(Texto("txtEspChe"), QStringLiteral("ec"));
    EXPECT_EQ(Texto("cmbGenSeparador"), QStringLiteral(","));
    // A "," separator keeps the decimals box hidden.
    EXPECT_FALSE(Visible("txtGenNumDec"));
    // A value holding "=" splits at its own "=" and names no key.
    EXPECT_EQ(Texto("txtEspCOChe"), QString());
}

TEST_F(OpcionesDialogo, WithoutWorkingCopyEverythingStartsEmpty)
{
    // With no working copy present, nothing is said and every value is empty.
    Mostrar();
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(dialogo->Valores(), Opciones{});
    EXPECT_FALSE(Visible("txtGenNumDec"));
    EXPECT_FALSE(Visible("lblNumDec"));
    auto *separador = ::Hijo<QComboBox>(dialogo, "cmbGenSeparador");
    // The separator combo offers three entries, and the third one is a single blank.
    EXPECT_EQ(separador->count(), 3);
    EXPECT_EQ(separador->itemText(2), QStringLiteral(" "));
}

TEST_F(OpcionesDialogo, AWorkingCopyThatCannotBeReadIsSaidAndTheBoxesStayEmpty)
{
    // A directory named tmp.opc makes the working path exist but unreadable as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tmp.opc")));
    Mostrar();
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QStringLiteral("Error de acceso a la ruta o el archivo"));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Opciones de Plantilla"));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Informacion);
    EXPECT_EQ(dialogo->Valores(), Opciones{});
}

// Only an exact single blank reveals the decimals box. Picking item 2 shows it, and item 0 hides
// it again. Typing two blanks into the editable combo hides it as well.
TEST_F(OpcionesDialogo, TheBlankSeparatorShowsTheNumberOfDecimals)
{
    Mostrar();
    auto *separador = ::Hijo<QComboBox>(dialogo, "cmbGenSeparador");
    separador->setCurrentIndex(2);
    EXPECT_TRUE(Visible("txtGenNumDec"));
    separador->setCurrentIndex(0);
    EXPECT_FALSE(Visible("txtGenNumDec"));
    separador->setCurrentIndex(2);
    separador->setFocus();
    QTest::keyClick(separador, Qt::Key_Backspace);
    QTest::keyClicks(separador, QStringLiteral("  "));
    EXPECT_EQ(separador->currentText(), QStringLiteral("  "));
    EXPECT_FALSE(Visible("txtGenNumDec"));
}

// One table row. cambio edits the Validas set, and mensaje may hold %1 for the output path. foco
// is the objectName expected to hold the focus after a refusal.
struct CasoComprobacion {
    const char *nombre;
    std::function<void(Opciones &)> cambio;
    const char *mensaje; // "" when accepted
    const char *foco;
};

class ComprobacionesDialogo : public OpcionesDialogo, public ::testing::WithParamInterface<CasoComprobacion> {};

// blnGrabarOpciones is called directly, bypassing the Si/No question. An accepted case must write
// exactly Contenido(v) and say nothing. A refused case must say one message, move the focus and
// create no file.
TEST_P(ComprobacionesDialogo, FirstFailingCheckSaysItsMessageAndFocusesItsBox)
{
    Mostrar();
    Opciones v = Validas();
    GetParam().cambio(v);
    dialogo->FijarValores(v);
    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("salida.opc"));
    const bool escrito = dialogo->blnGrabarOpciones(ruta);
    // The path is substituted so the import's message can be compared as a whole. For example, %1
    // becomes dir/salida.opc.
    const QString mensaje = QString::fromUtf8(GetParam().mensaje).replace(QStringLiteral("%1"), ruta);
    if (mensaje.isEmpty()) {
        EXPECT_TRUE(escrito);
        EXPECT_TRUE(Mostrados().isEmpty());
        EXPECT_EQ(Fixturas::Leer(ruta), OpcionesPlantilla::Contenido(v));
        return;
    }
    EXPECT_FALSE(escrito);
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, mensaje);
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Opciones de Plantilla"));
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Informacion);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QWidget *foco = QApplication::focusWidget();
    // The combo's own line edit holds the focus for the combo.
    if (qobject_cast<QLineEdit *>(foco) && qobject_cast<QComboBox *>(foco->parentWidget()))
        foco = foco->parentWidget();
    EXPECT_EQ(foco->objectName(), QString::fromLatin1(GetParam().foco));
    // A refusal must leave no output file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(ruta));
}

using namespace OpcionesPlantilla;

// Each row starts from Validas and changes one thing. Rows with both mensaje and foco empty must
// be accepted. The order the rows expose is separator, then decimals, expenses, national,
// cross-border, special, and finally the need for some complete non-general section.
const CasoComprobacion kComprobaciones[] = {
    {"Validas", [](Opciones &) {}, "", ""},
    {"SinSeparador", [](Opciones &v) { v[SeparadorDecimal].clear(); },
     "Debe rellenar el campo Separador Decimal de la Remesa.", "cmbGenSeparador"},
    {"BlancoSinDecimales", [](Opciones &v) { v[SeparadorDecimal] = QStringLiteral(" "); },
     "Debe rellenar el campo Numero de Decimales de la Remesa.", "cmbGenSeparador"},
    {"BlancoDecimalesEnBlanco",
     [](Opciones &v) {
         // A decimals value made only of blanks counts as missing, not as invalid.
         v[SeparadorDecimal] = QStringLiteral(" ");
         v[NumeroDecimales] = QStringLiteral("  ");
     },
     "Debe rellenar el campo Numero de Decimales de la Remesa.", "cmbGenSeparador"},
    // A count the import would refuse is refused with the import's message (%1: the file).
    {"BlancoDecimalesLetras",
     [](Opciones &v) {
         v[SeparadorDecimal] = QStringLiteral(" ");
         v[NumeroDecimales] = QStringLiteral("ab");
     },
     "El valor \"Numero de decimales\" de las opciones %1 no es un número de decimales válido: \"ab\".",
     "txtGenNumDec"},
    {"BlancoDecimalesFraccion",
     [](Opciones &v) {
         v[SeparadorDecimal] = QStringLiteral(" ");
         v[NumeroDecimales] = QStringLiteral("2.5");
     },
     "El valor \"Numero de decimales\" de las opciones %1 no es un número de decimales válido: \"2.5\".",
     "txtGenNumDec"},
    {"BlancoDecimalesNegativos",
     [](Opciones &v) {
         v[SeparadorDecimal] = QStringLiteral(" ");
         v[NumeroDecimales] = QStringLiteral("-3");
     },
     "El valor \"Numero de decimales\" de las opciones %1 no es un número de decimales válido: \"-3\".",
     "txtGenNumDec"},
    {"BlancoDecimalesEntreBlancos",
     [](Opciones &v) {
         v[SeparadorDecimal] = QStringLiteral(" ");
         // Blanks around the digits are tolerated, so " 3 " passes.
         v[NumeroDecimales] = QStringLiteral(" 3 ");
     },
     "", ""},
    // Decimals of a separator that is no single blank are not read.
    {"PuntoConDecimalesLetras",
     [](Opciones &v) {
         // With "." as separator the decimals are never parsed, so "ab" is accepted.
         v[SeparadorDecimal] = QStringLiteral(".");
         v[NumeroDecimales] = QStringLiteral("ab");
     },
     "", ""},
    {"DosBlancosSinDecimales", [](Opciones &v) { v[SeparadorDecimal] = QStringLiteral("  "); }, "", ""},
    // The separator comes first, whatever else is missing.
    {"SeparadorAntesQueGastos",
     [](Opciones &v) {
         // Both fields are emptied to show that the separator message wins over the expenses one.
         v[SeparadorDecimal].clear();
         v[GastosOrdenante].clear();
     },
     "Debe rellenar el campo Separador Decimal de la Remesa.", "cmbGenSeparador"},
    {"UnGastoVacio", [](Opciones &v) { v[GastosOrdenante].clear(); }, "Debe rellenar los valores para el campo Gastos.",
     "txtGenGastosBenef"},
    {"GastosEnBlanco",
     [](Opciones &v) {
         // A single blank counts as filled for the expense fields.
         v[GastosBeneficiario] = v[GastosCompartidos] = v[GastosOrdenante] = QStringLiteral(" ");
     },
     "", ""},
    {"UnNacional", [](Opciones &v) { v[NacSignoPositivo] = QStringLiteral("+"); },
     "Debe rellenar todos los valores de la seccion de Nacionales.", "txtNacTrans"},
    {"UnTransfronterizo", [](Opciones &v) { v[TransConceptoCheque] = QStringLiteral("1"); },
     "Debe rellenar todos los valores de la seccion de Transfronterizos.", "txtTransTrans"},
    {"EspecialIncompleta", [](Opciones &v) { v[EspIndicadorMercancia].clear(); },
     "Debe rellenar todos los valores de la seccion de Especiales.", "txtEspTrans"},
    {"NingunaCompleta",
     [](Opciones &v) {
         // With the special section cleared and no other section filled, the focus goes to the
         // special section's first box.
         for (int i = EspTipoTransferencia; i <= EspIndicadorNoMercancia; ++i)
             v[size_t(i)].clear();
     },
     "Debe rellenar los valores de alguna seccion que no sea la general.", "txtEspTrans"},
    {"SoloTransfronteriza",
     [](Opciones &v) {
         // A complete cross-border section alone is enough to be accepted.
         for (int i = EspTipoTransferencia; i <= EspIndicadorNoMercancia; ++i)
             v[size_t(i)].clear();
         for (int i = TransTipoTransferencia; i <= TransConceptoCheque; ++i)
             v[size_t(i)] = QStringLiteral("T");
     },
     "", ""},
};

// Each instance is named after its row's nombre, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Tabla, ComprobacionesDialogo, ::testing::ValuesIn(kComprobaciones),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Answering No keeps the dialog open and writes nothing. The one message shown is the question
// itself.
TEST_F(OpcionesDialogo, NoToTheQuestionWritesNothingAndKeepsTheDialog)
{
    Mostrar();
    dialogo->FijarValores(Validas());
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    QTest::mouseClick(::Hijo<QPushButton>(dialogo, "cmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(Mostrados().size(), 1);
    EXPECT_FALSE(QFile::exists(OpcionesTrabajo::Ruta()));
    EXPECT_TRUE(dialogo->isVisible());
}

// Each pass closes the dialog a different way after an edit. The edit must not reach the working
// copy, and no message may appear.
TEST_F(OpcionesDialogo, CancelarEscAndTheCloseBoxWriteNothing)
{
    TmpOpc("Gastos Ordenante = O\r\n");
    for (int via = 0; via < 3; ++via) {
        Mostrar();
        // The box is changed so that a write on close would alter the file's bytes.
        Controles(dialogo).FijarTexto(QStringLiteral("txtGenGastosOrd"), QStringLiteral("cambiado"));
        if (via == 0)
            QTest::mouseClick(::Hijo<QPushButton>(dialogo, "cmdCancelar"), Qt::LeftButton);
        else if (via == 1)
            QTest::keyClick(::Hijo<QLineEdit>(dialogo, "txtGenGastosOrd"), Qt::Key_Escape);
        else
            dialogo->close();
        // Depending on how it closes, the dialog may be deleted or only hidden, and either passes.
        EXPECT_TRUE(!dialogo || !dialogo->isVisible()) << via;
        EXPECT_EQ(LeerTmpOpc(), QByteArray("Gastos Ordenante = O\r\n")) << via;
        // Pending deferred deletes are run before the next pass fetches the dialog again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(Mostrados().isEmpty());
}

TEST_F(OpcionesDialogo, AFolderThatCannotTakeTheFileIsSaidAndNothingIsWritten)
{
    Mostrar();
    dialogo->FijarValores(Validas());
    // The folder's place is taken by a file.
    const QString estorbo = Fixturas::Escribir(dir.path(), QStringLiteral("estorbo"), "x");
    EXPECT_FALSE(dialogo->blnGrabarOpciones(estorbo + QStringLiteral("/tmp.opc")));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              QStringLiteral("No se pudo escribir el fichero ") + estorbo +
                  QStringLiteral("/tmp.opc: la carpeta no existe."));
    EXPECT_EQ(Mostrados()[0].titulo, QStringLiteral("Opciones de Plantilla"));
    // The blocking file keeps its single byte, so the failed write touched nothing.
    EXPECT_EQ(Fixturas::Leer(estorbo), QByteArray("x"));
}

// A full disk is said, the working copy keeps its bytes and the dialog stays open.
TEST_F(OpcionesDialogo, AFullDiskIsSaidAndTheWorkingCopyStaysAsItWas)
{
    TmpOpc("Separador Decimal = ,\r\n");
    Mostrar();
    dialogo->FijarValores(Validas());
    // The fault hook returns ENOSPC only at the write step and 0 for every other step.
    Ficheros::FijarAveria([](Ficheros::Paso p) { return p == Ficheros::Paso::Escribir ? ENOSPC : 0; });
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    QTest::mouseClick(::Hijo<QPushButton>(dialogo, "cmdAceptar"), Qt::LeftButton);
    // Two messages are expected, the confirmation question first and then the write error.
    ASSERT_EQ(Mostrados().size(), 2);
    EXPECT_EQ(Mostrados()[1].texto, QStringLiteral("No se pudo escribir el fichero ") + OpcionesTrabajo::Ruta() +
                                        QStringLiteral(": el disco está lleno."));
    EXPECT_EQ(Mostrados()[1].titulo, QStringLiteral("Opciones de Plantilla"));
    EXPECT_EQ(Mostrados()[1].icono, Dlg::Icono::Informacion);
    EXPECT_EQ(LeerTmpOpc(), QByteArray("Separador Decimal = ,\r\n"));
    EXPECT_TRUE(dialogo->isVisible());
    // Hidden files are listed too, so any leftover temporary file beside tmp.opc would fail this
    // check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tmp.opc"});
}

TEST_F(OpcionesDialogo, TheWorkingCopyIsWrittenInAFolderMadeForIt)
{
    // The working folder is nested and does not exist yet, so accepting must create both levels
    // before writing.
    OpcionesTrabajo::FijarCarpeta(QDir(dir.path()).filePath(QStringLiteral("nueva/datos")));
    Mostrar();
    dialogo->FijarValores(Validas());
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    QTest::mouseClick(::Hijo<QPushButton>(dialogo, "cmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(LeerTmpOpc(), OpcionesPlantilla::Contenido(Validas()));
    // The decimals line is written even when empty, right after the separator, in "key = value"
    // form with CRLF line ends.
    EXPECT_TRUE(LeerTmpOpc().startsWith("Separador Decimal = ,\r\nNumero de decimales = \r\n"));
}

TEST_F(OpcionesDialogo, SpaceBarPressesNoButton)
{
    Mostrar();
    auto *cancelar = ::Hijo<QPushButton>(dialogo, "cmdCancelar");
    cancelar->setFocus();
    // Space on the focused Cancel button must not close the dialog.
    QTest::keyClick(cancelar, Qt::Key_Space);
    EXPECT_TRUE(dialogo->isVisible());
}

} // namespace
