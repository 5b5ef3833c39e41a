// What every window is built with: the control factory, the key preview, the error box,
// the closing rule of the two top windows, and the check that every text shows whole.
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Proceso.h"
#include "platform/vaSpread.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/TextosEnteros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace VentanaBase;

namespace {

// ---------------------------------------------------------------- the factory

TEST(FabricaControles, NameCodePositionAndKindOfEachControl)
{
    QWidget ventana;
    // Preparar names the window, stores its number in the Tag property and sizes it from design
    // units at fifteen to a pixel, so 6000 by 4500 becomes 400 by 300.
    Preparar(&ventana, "frmPrueba", "0059", 6000, 4500);
    // Rectangles use the same units: left 150, top 300, width 1215 and height 375 become 10, 20,
    // 81 and 25 pixels. Codigo stores a text number in Tag for the window's load to fill in later.
    // Fijo sets the caption at once and leaves Tag unset.
    auto *boton = Boton(&ventana, "cmdAceptar", Codigo("0001"), {150, 300, 1215, 375});
    auto *fijo = Boton(&ventana, "cmdSel", Fijo("..."), {1500, 300, 315, 315});
    auto *etiqueta = Etiqueta(&ventana, "lblNombre", Codigo("0074"), {150, 900, 1500, 240}, Qt::AlignRight);
    // The last argument is the maximum length. The rectangle 1800, 900, 3000, 315 becomes 120, 60,
    // 200, 21.
    auto *caja = Caja(&ventana, "txtNombre", {1800, 900, 3000, 315}, 36);
    auto *clave = CajaClave(&ventana, "txtPassword", {1800, 1350, 3000, 315}, 20);
    auto *casilla = Casilla(&ventana, "chkActivo", Fijo("Activo"), {150, 1800, 1500, 315});
    auto *opcion = Opcion(&ventana, "optTodos", Codigo("0072"), {1800, 1800, 1500, 315});
    auto *combo = Combo(&ventana, "cboPais", {150, 2250, 1500, 315});
    auto *marco = Marco(&ventana, "fraDatos", Fijo("Productos"), {150, 2700, 3000, 900});
    // A panel is placed relative to the frame it belongs to, so 60, 240, 2700, 600 becomes 4, 16,
    // 180, 40 inside marco. It draws no border of its own.
    auto *panel = Panel(marco, "fraInterior", {60, 240, 2700, 600});
    auto *linea = Linea(&ventana, "Line1", {0, 3750, 6000, 30});
    // The last argument sets the grid's columns; the grid starts with no rows.
    auto *grid = Rejilla(&ventana, "sprLista", {3300, 2700, 2550, 1500}, 4);

    EXPECT_EQ(ventana.objectName(), QStringLiteral("frmPrueba"));
    EXPECT_EQ(ventana.property("Tag").toString(), QStringLiteral("0059"));
    EXPECT_EQ(ventana.size(), QSize(400, 300));
    EXPECT_EQ(boton->objectName(), QStringLiteral("cmdAceptar"));
    EXPECT_EQ(boton->property("Tag").toString(), QStringLiteral("0001"));
    EXPECT_EQ(boton->geometry(), QRect(10, 20, 81, 25));
    // No button is the default one, nor becomes it by taking the focus.
    EXPECT_FALSE(boton->autoDefault());
    EXPECT_FALSE(boton->isDefault());
    EXPECT_FALSE(fijo->autoDefault());
    EXPECT_EQ(fijo->text(), QStringLiteral("..."));
    EXPECT_FALSE(fijo->property("Tag").isValid());
    EXPECT_EQ(etiqueta->alignment(), Qt::AlignRight);
    EXPECT_EQ(caja->maxLength(), 36);
    EXPECT_EQ(caja->geometry(), QRect(120, 60, 200, 21));
    EXPECT_EQ(clave->maxLength(), 20);
    EXPECT_EQ(clave->echoMode(), QLineEdit::Password);
    EXPECT_EQ(casilla->text(), QStringLiteral("Activo"));
    EXPECT_EQ(opcion->property("Tag").toString(), QStringLiteral("0072"));
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(marco->title(), QStringLiteral("Productos"));
    EXPECT_EQ(panel->parentWidget(), marco);
    EXPECT_EQ(panel->geometry(), QRect(4, 16, 180, 40));
    EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(linea->frameShape(), QFrame::HLine);
    EXPECT_EQ(grid->MaxCols(), 4);
    EXPECT_EQ(grid->MaxRows(), 0);

    // The window's load gives the coded controls their numbered texts.
    Globals::g.gintIdioma = 1;
    // The load looks up each control's Tag in the language set in gintIdioma, so the language is
    // chosen before the call. Controls built with Fijo keep their own caption.
    Globals::CargarTextosFormulario(&ventana);
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Gestión de Usuarios"));
    EXPECT_EQ(boton->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Nombre"));
    EXPECT_EQ(opcion->text(), QStringLiteral("Todos"));
    EXPECT_EQ(fijo->text(), QStringLiteral("..."));

    // A password shows one asterisk per character.
    clave->setText(QStringLiteral("secreto"));
    EXPECT_EQ(clave->displayText(), QStringLiteral("*******"));
}

TEST(FabricaControles, LabelsShowTheirCaptionWithoutTheKeyMark)
{
    QWidget ventana;
    // The label and the button share a code, and both keep the leading non-breaking space. Only
    // the label drops the & that marks the access key.
    auto *etiqueta = Etiqueta(&ventana, "LblConfiguracion", Codigo("0539"), {0, 0, 3000, 300});
    auto *boton = Boton(&ventana, "cmdConfig", Codigo("0539"), {0, 300, 3000, 375});
    Globals::CargarTextosFormulario(&ventana);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("\u00A0Configuración"));
    EXPECT_EQ(boton->text(), QStringLiteral("\u00A0&Configuración")); // a button keeps its key
}

// A window on a sheet keeps its design size where the screen's free area holds it with its
// frame, and takes the largest size that fits elsewhere (the sheet then scrolls).
TEST(Hoja, DesignSizeWhereItFitsOtherwiseTheLargestThatFits)
{
    const struct {
        const char *nombre;
        QSize libre;
        QSize esperado;
    } casos[] = {
        {"a large screen", {1920, 1040}, {1100, 716}},
        {"exactly the design and its frame", {1110, 756}, {1100, 716}},
        {"a 1024x768 screen", {1024, 768}, {1014, 716}},
        {"a 1024x768 screen with a panel", {1024, 740}, {1014, 700}},
        {"an 800x600 screen", {800, 600}, {790, 560}},
    };
    // TamanoEnPantalla subtracts the frame (10 wide, 40 high) from the free area and shrinks only
    // the sides that do not fit. On 1024x768 the width becomes 1014, while 768 - 40 = 728 still
    // holds the 716 height. With a panel, 740 - 40 leaves 700.
    for (const auto &c : casos)
        EXPECT_EQ(TamanoEnPantalla({1100, 716}, c.libre, {10, 40}), c.esperado) << c.nombre;
}

// ---------------------------------------------------------------- the check of the texts

TEST(TextosEnteros, ReportsEveryClippedCaptionAndNothingElse)
{
    // TextosCortados lists each visible control whose caption is wider than the control, as "name:
    // caption" followed by more text. A line edit's typed content is not reported, and neither is
    // a hidden control, even when clipped. Here the two entries come out in the order the controls
    // were created.
    QWidget ventana;
    ventana.resize(600, 400);
    Etiqueta(&ventana, "lblCorta", Fijo("Clave Empresa (NIF,CIF, NIE)"), {0, 0, 600, 300});
    Boton(&ventana, "cmdCorto", Fijo("Desasociar Todas"), {0, 600, 900, 375});
    Casilla(&ventana, "chkBien", Fijo("Activo"), {0, 1200, 2000, 315});
    Caja(&ventana, "txtDato", {0, 1800, 300, 315})->setText(QStringLiteral("un dato largo que no cabe"));
    auto *oculta = Etiqueta(&ventana, "lblOculta", Fijo("Un texto que no cabe"), {0, 2400, 150, 300});
    oculta->hide();
    const QStringList cortados = TextosCortados(&ventana);
    // ASSERT stops the test before cortados[0] and cortados[1] are read if the count is wrong, and
    // it prints the whole list so the unexpected entries show.
    ASSERT_EQ(cortados.size(), 2) << cortados.join(u'\n').toStdString();
    EXPECT_TRUE(cortados[0].startsWith(QStringLiteral("lblCorta: Clave Empresa (NIF,CIF, NIE)")));
    EXPECT_TRUE(cortados[1].startsWith(QStringLiteral("cmdCorto: Desasociar Todas")));
}

// ---------------------------------------------------------------- the key preview

// A window with a box, a drop-down and the keys its preview saw.
class VistaPrevia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog double is cleared so that nothing recorded by an earlier test is counted
        // here.
        Dobles::Reiniciar();
        ventana = std::make_unique<QWidget>();
        ventana->resize(400, 300);
        caja = Caja(ventana.get(), "txtNombre", {150, 150, 3000, 315});
        combo = Combo(ventana.get(), "cboPais", {150, 750, 3000, 315});
        combo->addItems({QStringLiteral("ES"), QStringLiteral("FR")});
        // VistaPreviaTeclas installs a handler that sees each key meant for the window's controls
        // before they do. Returning true keeps the key from the control. Here every key is
        // recorded, but only F3 is taken.
        VistaPreviaTeclas(ventana.get(), [this](QKeyEvent *e) {
            vistas << e->key();
            return e->key() == Qt::Key_F3; // F3 is the window's own
        });
        ventana->show();
        // QTest key events need a shown, exposed window; if it never appears, the ASSERT stops the
        // fixture instead of letting the test send keys to nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    }

    std::unique_ptr<QWidget> ventana;
    QLineEdit *caja = nullptr;
    QComboBox *combo = nullptr;
    QList<int> vistas;
};

TEST_F(VistaPrevia, SeesEachKeyOfItsControlsOnceBeforeTheControl)
{
    caja->setFocus();
    // "a" and "b" are each seen once, before the box inserts them, so the box still ends up with
    // "ab".
    QTest::keyClicks(caja, QStringLiteral("ab"));
    // A box ignores Enter, which travels up to the window: still one sighting.
    QTest::keyClick(caja, Qt::Key_Return);
    QTest::keyClick(caja, Qt::Key_Return);
    QTest::keyClick(ventana.get(), Qt::Key_Escape);
    EXPECT_EQ(vistas, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape}));
    EXPECT_EQ(caja->text(), QStringLiteral("ab"));
    // A key the handler takes never reaches the control.
    QTest::keyClick(caja, Qt::Key_F3, Qt::NoModifier);
    EXPECT_EQ(vistas.last(), int(Qt::Key_F3));
}

TEST_F(VistaPrevia, ControlsAddedLaterAreSeenToo)
{
    // This box is created after the preview was installed, yet its X is recorded, so the preview
    // also covers controls added later.
    auto *nueva = Caja(ventana.get(), "txtNueva", {150, 1350, 3000, 315});
    nueva->show();
    QTest::keyClick(nueva, Qt::Key_X);
    EXPECT_EQ(vistas, QList<int>{Qt::Key_X});
}

// An open combo list lives in its own popup window: Down and Escape go to that window and close
// the list, and the preview records neither.
TEST_F(VistaPrevia, AnOpenListGetsItsKeysAlone)
{
    combo->setFocus();
    combo->showPopup();
    QWidget *lista = combo->view();
    ASSERT_TRUE(lista->isVisible());
    PulsarTecla(lista->window(), Qt::Key_Down);
    PulsarTecla(lista->window(), Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(vistas.isEmpty());
}

TEST_F(VistaPrevia, AMessageBoxOrDialogOverTheWindowGetsItsKeysAlone)
{
    {
        // Inside this block the message box is a real QMessageBox. EsperaVentana finds it and
        // presses A and then Escape, which closes it so that MsgBox returns. The preview must see
        // neither key.
        const DialogosReales reales;
        EsperaVentana caja("QMessageBox", [](QWidget *w) {
            PulsarTecla(w, Qt::Key_A);
            PulsarTecla(w, Qt::Key_Escape);
        });
        Dlg::MsgBox(QStringLiteral("Aviso"), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QString(), ventana.get());
    }
    // A dialog of this window, modeless, with its own box.
    auto *dialogo = new QDialog(ventana.get());
    auto *suya = new QLineEdit(dialogo);
    dialogo->show();
    QTest::keyClick(suya, Qt::Key_Z);
    QTest::keyClick(dialogo, Qt::Key_Return);
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_EQ(suya->text(), QStringLiteral("z"));
}

// ---------------------------------------------------------------- the error box

struct CasoError {
    const char *nombre;
    FormaError forma;
    const char *texto;
    const char *titulo;
    Dlg::Icono icono;
};

// The default form shows only the description, titled with the error's origin and with an
// exclamation icon. NumeroYDescripcion puts the number first, and TituloDe::Ventana takes the
// window's title. A cabecera text goes on its own line above an origin-and-description detail.
// TituloDe::Aplicacion uses the application's name.
const CasoError kErrores[] = {
    {"PorDefectoDescripcionYOrigen", {}, "disco lleno", "COrdenantesCtrl.GrabarOrden", Dlg::Icono::Exclamacion},
    {"NumeroYDescripcionConElTituloDeLaVentana",
     {.detalle = FormaError::Detalle::NumeroYDescripcion, .tituloDe = FormaError::TituloDe::Ventana},
     "3022 disco lleno", "Mantenimiento de Empresas", Dlg::Icono::Exclamacion},
    {"CabeceraNumeradaOrigenYDescripcion",
     {.cabecera = 10617, .detalle = FormaError::Detalle::OrigenYDescripcion, .icono = Dlg::Icono::Critico,
      .titulo = 10621},
     "Error en Actualización:\nCOrdenantesCtrl.GrabarOrden disco lleno", "Mantenimiento de Empresas",
     Dlg::Icono::Critico},
    {"TituloDeLaAplicacion", {.icono = Dlg::Icono::Critico, .tituloDe = FormaError::TituloDe::Aplicacion},
     "disco lleno", "Lirvane", Dlg::Icono::Critico},
};

class CajaError : public ::testing::TestWithParam<CasoError> {};

TEST_P(CajaError, ShowsTheErrorInTheWindowsForm)
{
    const CasoError &c = GetParam();
    Dobles::Reiniciar();
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Mantenimiento de Empresas"));
    MostrarError(&ventana, ErrorApp(3022, QStringLiteral("disco lleno"), QStringLiteral("COrdenantesCtrl.GrabarOrden")),
                 c.forma);
    // The count is asserted before Ultimo is read, so an empty list of shown dialogs is never
    // indexed.
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(m.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(m.icono, c.icono);
    EXPECT_EQ(m.botones, Dlg::Botones::Aceptar);
}

INSTANTIATE_TEST_SUITE_P(Formas, CajaError, ::testing::ValuesIn(kErrores),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(CajaErrorOtro, AnErrorOfAnotherKindShowsItsText)
{
    Dobles::Reiniciar();
    // A standard exception carries no number, so -1 is shown before its text. With no origin and
    // no window, the title is the application's name.
    MostrarError(nullptr, std::runtime_error("sin memoria"), {.detalle = FormaError::Detalle::NumeroYDescripcion});
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("-1 sin memoria"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane"));
}

// ---------------------------------------------------------------- the closing rule

struct CasoCierre {
    const char *nombre;
    bool saliendo, porCodigo, terminado;
    Dlg::Respuesta respuesta;
    Cierre esperado;
    bool pregunta;
};

// ReglaCierre asks its Yes/No question only when the user closes the window. A window marked as
// closed by code, an exit already under way or a terminating process each give SinPregunta without
// a dialog. Otherwise the answer gives Confirmado or Rechazado.
const CasoCierre kCierres[] = {
    {"ElUsuarioDiceSi", false, false, false, Dlg::Respuesta::Si, Cierre::Confirmado, true},
    {"ElUsuarioDiceNo", false, false, false, Dlg::Respuesta::No, Cierre::Rechazado, true},
    {"CerradaPorCodigo", false, true, false, Dlg::Respuesta::No, Cierre::SinPregunta, false},
    {"YaSaliendo", true, false, false, Dlg::Respuesta::No, Cierre::SinPregunta, false},
    {"ProcesoTerminando", false, false, true, Dlg::Respuesta::No, Cierre::SinPregunta, false},
};

class ReglaDeCierre : public ::testing::TestWithParam<CasoCierre> {};

TEST_P(ReglaDeCierre, AsksOnlyWhenTheUserCloses)
{
    const CasoCierre &c = GetParam();
    Dobles::Reiniciar();
    // Proceso keeps global state, so it is reset here and again at the end; otherwise Terminar
    // would carry over into later tests.
    Proceso::Reiniciar();
    QWidget ventana;
    if (c.porCodigo)
        Ventanas::MarcarCierrePorCodigo(&ventana);
    if (c.terminado)
        Proceso::Terminar();
    // An answer is queued in every case. Where no question is asked it stays unused, and the count
    // below must be zero.
    Dobles::Dialogos().respuestas.enqueue(c.respuesta);
    EXPECT_EQ(ReglaCierre(&ventana, c.saliendo, 11202), c.esperado);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), c.pregunta ? 1 : 0);
    if (c.pregunta) {
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("¿Desea salir de la Aplicación?"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::SiNo);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Pregunta);
    }
    Proceso::Reiniciar();
}

INSTANTIATE_TEST_SUITE_P(Casos, ReglaDeCierre, ::testing::ValuesIn(kCierres),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------- Qt's own texts

TEST(TraduccionesQt, StandardDialogsSpeakSpanish)
{
    // CargarTraduccionesQt loads Qt's own Spanish texts, so Qt's standard dialogs and buttons show
    // Spanish labels. If it returns false, the ASSERT stops the test before the translations are
    // checked.
    ASSERT_TRUE(Globals::CargarTraduccionesQt());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Abrir"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

} // namespace
