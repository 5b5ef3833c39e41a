// The existing-remittance question as the user answers it: the option taken with
// Aceptar, nothing (add) for every other way of closing it, a fresh window each time.
#include "bankimport/EleccionRemesa.h"
#include "bankimport/FrmElecRemImport.h"
#include "core/Ventanas.h"
#include "mainwindow/Subsistemas.h"
#include "support/Acciones.h"
#include "support/Dobles.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns the i-th radio button named OptAccion, counted from 0; the tests use 0 for overwrite, 1
// for add and 2 for create another, the order that TextosDeLaVentana checks.
QRadioButton *Opcion(QWidget *v, int i) { return Hijo<QRadioButton>(v, "OptAccion", i); }
QPushButton *Aceptar(QWidget *v) { return Hijo<QPushButton>(v, "CmdAceptar"); }
// A real mouse click on Aceptar, so the dialog closes through its own button handling and
// Preguntar can return.
void Pulsar(QWidget *v) { QTest::mouseClick(Aceptar(v), Qt::LeftButton); }
// Clicks 5 pixels in from the left edge, half way down, so the press lands at the start of the
// button where the indicator is drawn; the centre of a wide radio button can lie past its label.
void Elegir(QWidget *v, int i) { QTest::mouseClick(Opcion(v, i), Qt::LeftButton, {}, QPoint(5, Opcion(v, i)->height() / 2)); }

class EleccionVentana : public ::testing::Test {
protected:
    void SetUp() override { Dobles::Reiniciar(); }
    // Removes the installed answerer, unloads the window and flushes deferred deletes, so no
    // window is left over and the next question has to build its own.
    void TearDown() override
    {
        EleccionRemesa::Instalar({});
        Ventanas::Descargar("FrmElecRemImport");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asks about "Pagos" and does `accion` on the window while it is open.
    static QString Responder(const std::function<void(QWidget *)> &accion)
    {
        // The waiter is set up first because Preguntar does not return until the modal window
        // closes; `accion` is what has to close it.
        EsperaVentana espera(QStringLiteral("FrmElecRemImport"), accion);
        return FrmElecRemImport::Preguntar(QStringLiteral("Pagos"));
    }
};

TEST_F(EleccionVentana, TextosDeLaVentana)
{
    Responder([](QWidget *v) {
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Crear Fichero de Exportación"));
        EXPECT_TRUE(static_cast<QDialog *>(v)->isModal());
        EXPECT_EQ(Hijo<QLabel>(v, "LblRemesa")->text(), QStringLiteral("La remesa Pagos ya existe."));
        EXPECT_EQ(Opcion(v, 0)->text(), QStringLiteral("Sobreescribir"));
        EXPECT_EQ(Opcion(v, 1)->text(), QStringLiteral("Agregar las Ordenes a la existente"));
        EXPECT_EQ(Opcion(v, 2)->text(), QStringLiteral("Crear una nueva con la misma descripción"));
        EXPECT_EQ(Aceptar(v)->text(), QStringLiteral("&Aceptar"));
        EXPECT_TRUE(Opcion(v, 0)->isChecked());
        EXPECT_FALSE(Aceptar(v)->isDefault());
        EXPECT_FALSE(Aceptar(v)->autoDefault());
        // Without this click the modal window would stay open and Responder would never return.
        QTest::mouseClick(Aceptar(v), Qt::LeftButton);
    });
}

struct CasoEleccion {
    const char *nombre;
    std::function<void(QWidget *)> accion;
    // "1", "2" or "3" for the option taken with Aceptar, counted from the first; empty when the
    // window goes without Aceptar.
    const char *respuesta;
};
void PrintTo(const CasoEleccion &c, std::ostream *os) { *os << c.nombre; }

// Only pressing Aceptar answers: Esc, the close box and Space on Aceptar all give an empty answer,
// whatever option is marked.
const CasoEleccion kCasos[] = {
    {"AceptarSinTocarSobreescribe", [](QWidget *v) { Pulsar(v); }, "1"},
    {"SegundaOpcionAgrega", [](QWidget *v) { Elegir(v, 1); Pulsar(v); }, "2"},
    {"TerceraOpcionCreaOtra", [](QWidget *v) { Elegir(v, 2); Pulsar(v); }, "3"},
    {"VolverALaPrimera", [](QWidget *v) { Elegir(v, 2); Elegir(v, 0); Pulsar(v); }, "1"},
    {"IntroEnAceptar",
     [](QWidget *v) {
         Aceptar(v)->setFocus();
         QTest::keyClick(Aceptar(v), Qt::Key_Return);
     },
     "1"},
    {"EscNoResponde", [](QWidget *v) { PulsarTecla(v, Qt::Key_Escape); }, ""},
    {"EscConElFocoEnUnaOpcion",
     [](QWidget *v) {
         Elegir(v, 2);
         // Esc goes to the focused option, not to the window, and still closes it with no answer.
         QTest::keyClick(Opcion(v, 2), Qt::Key_Escape);
     },
     ""},
    // Closing is no choice: never an overwrite that deletes stored orders.
    {"CierreTrasElegirLaPrimera", [](QWidget *v) { Elegir(v, 0); v->close(); }, ""},
    {"CierreTrasElegirLaSegunda", [](QWidget *v) { Elegir(v, 1); v->close(); }, ""},
    {"EspacioEnAceptarNoPulsa",
     [](QWidget *v) {
         Aceptar(v)->setFocus();
         QTest::keyClick(Aceptar(v), Qt::Key_Space);
         // Space did not press Aceptar: the window is still up and has to be closed here, or the
         // question would never end.
         EXPECT_TRUE(v->isVisible());
         v->close();
     },
     ""},
};

class RespuestasEleccion : public EleccionVentana, public ::testing::WithParamInterface<CasoEleccion> {};

TEST_P(RespuestasEleccion, Respuesta)
{
    EXPECT_EQ(Responder(GetParam().accion), QString::fromLatin1(GetParam().respuesta));
    // Once answered, the window is gone from the registry, not just hidden.
    EXPECT_EQ(Ventanas::Buscar("FrmElecRemImport"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Eleccion, RespuestasEleccion, ::testing::ValuesIn(kCasos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(EleccionVentana, CadaPreguntaEmpiezaEnUnaVentanaNueva)
{
    // Registers the bank import subsystem, so the seam's Preguntar below opens this window.
    Subsistemas::RegistrarImportacionBanco();
    QStringList etiquetas;
    bool primeraMarcada = false;
    {
        // Waits for two windows in turn: the first takes option 3 and Aceptar, the second records
        // whether option 1 is marked and is closed.
        EsperaVentana espera(
            QStringLiteral("FrmElecRemImport"),
            [&](QWidget *v) {
                etiquetas << Hijo<QLabel>(v, "LblRemesa")->text();
                if (etiquetas.size() == 1) {
                    Elegir(v, 2);
                    Pulsar(v);
                } else {
                    // Option 1 marked again after the first window had option 3 taken shows that
                    // the second question did not reuse the first window.
                    primeraMarcada = Opcion(v, 0)->isChecked();
                    v->close();
                }
            },
            2);
        // The importers ask through the seam.
        EXPECT_EQ(EleccionRemesa::Preguntar(QStringLiteral("Pagos")), QStringLiteral("3"));
        EXPECT_EQ(EleccionRemesa::Preguntar(QStringLiteral("Pagos1")), QString());
    }
    EXPECT_EQ(etiquetas, (QStringList{"La remesa Pagos ya existe.", "La remesa Pagos1 ya existe."}));
    EXPECT_TRUE(primeraMarcada);
}

} // namespace
