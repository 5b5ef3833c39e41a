// The rules of the in-grid edits and of the remittance find, as plain functions, under
// Spanish regional settings (comma decimals, point grouping).
#include "mainwindow/ReglasRejilla.h"
#include "support/LocaleEspanol.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using FiltrosTeclado::EstadoTexto;

// The locale member is built before each test body and destroyed after it, so the Spanish settings
// cover the whole test.
class Espanol : public ::testing::Test {
    LocaleEspanol mAnterior;
};

// One keystroke case: the cell's text, caret and selection length before the key; the text and
// caret after it; and the key the cell still receives, 0 when the key is swallowed.
struct CasoTecla {
    const char *nombre;
    const char *texto;
    int caret;
    int seleccion;
    int tecla;
    const char *textoTras;
    int caretTras;
    int teclaTras; // what the cell still takes
};

class TeclaImporte : public Espanol, public ::testing::WithParamInterface<CasoTecla> {};

TEST_P(TeclaImporte, ReescribeLaCeldaYDiceQueTeclaQueda)
{
    const CasoTecla &c = GetParam();
    EstadoTexto celda{QString::fromUtf8(c.texto), c.caret, c.seleccion};
    // TeclaImporte may rewrite the cell in place and returns the key to pass on.
    const int queda = ReglasRejilla::TeclaImporte(celda, c.tecla);
    EXPECT_EQ(celda.texto, QString::fromUtf8(c.textoTras));
    EXPECT_EQ(celda.selStart, c.caretTras);
    EXPECT_EQ(queda, c.teclaTras);
}

INSTANTIATE_TEST_SUITE_P(
    CeldaDeImporte, TeclaImporte,
    ::testing::Values(
        CasoTecla{"MenosPoneElSignoDelante", "1234,50", 7, 0, '-', "-1234,50", 8, 0},
        CasoTecla{"MasLoQuita", "-1234,50", 8, 0, '+', "1234,50", 7, 0},
        CasoTecla{"SegundoMenosNoCambiaNada", "-1234,50", 3, 0, '-', "-1234,50", 3, 0},
        CasoTecla{"MasSinSignoNoCambiaNada", "1234,50", 2, 0, '+', "1234,50", 2, 0},
        CasoTecla{"MenosEnCeldaVacia", "", 0, 0, '-', "-", 1, 0},
        CasoTecla{"DigitoConNueveEnterosPasa", "123456789,00", 9, 0, '5', "123456789,00", 9, '5'},
        CasoTecla{"DiezEnterosRechazanOtroDigito", "1234567890,00", 10, 0, '5', "1234567890,00", 10, 0},
        CasoTecla{"DiezEnterosRechazanUnDecimal", "1234567890,5", 12, 0, '1', "1234567890,5", 12, 0},
        CasoTecla{"NegativoDeNueveEnterosPasa", "-123456789,00", 10, 0, '5', "-123456789,00", 10, '5'},
        CasoTecla{"NegativoDeDiezEnterosRechaza", "-1234567890,00", 11, 0, '5', "-1234567890,00", 11, 0},
        CasoTecla{"DiezEnterosAunTomanElMenos", "1234567890,00", 0, 0, '-', "-1234567890,00", 1, 0},
        CasoTecla{"DiezEnterosAunBorran", "1234567890,00", 13, 0, 8, "1234567890,00", 13, 8},
        CasoTecla{"DiezEnterosAunTomanIntro", "1234567890,00", 13, 0, 13, "1234567890,00", 13, 13},
        CasoTecla{"ComaLlevaElCursorTrasLaComa", "1234,50", 2, 0, ',', "1234,50", 5, 0},
        CasoTecla{"PuntoTambien", "1234,50", 7, 0, '.', "1234,50", 5, 0},
        CasoTecla{"LetraRechazada", "12,00", 2, 0, 'a', "12,00", 2, 0},
        CasoTecla{"ExclamacionRechazada", "12,00", 2, 0, '!', "12,00", 2, 0},
        CasoTecla{"CeroAntesDeLaComaPasa", ",50", 0, 0, '0', ",50", 0, '0'},
        CasoTecla{"ComaSinOtraSeEscribe", "1234", 4, 0, ',', "1234", 4, ','},
        CasoTecla{"PuntoSinComaSeEscribeComoComa", "7", 1, 0, '.', "7", 1, ','},
        CasoTecla{"ComaSobreTodoLoSeleccionadoSeEscribe", "1000,00", 0, 7, ',', "1000,00", 0, ','},
        CasoTecla{"ComaFueraDeLaSeleccionMueveElCursor", "1000,00", 0, 2, ',', "1000,00", 5, 0},
        CasoTecla{"DiezEnterosSeleccionadosSeReemplazan", "1234567890,00", 0, 13, '5', "1234567890,00", 0, '5'}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(Espanol, LongitudComoLaMuestraAlmohadillaPuntoCeroCero)
{
    // Lengths as shown with two decimals: 1234,5 shows as 1234,50 (7), 1234567890 as 1234567890,00
    // (13), and 9,999 rounds to 10,00 (5); text that is not a number, such as abc, keeps its own
    // length.
    const struct {
        const char *texto;
        int largo;
    } casos[] = {
        {"1234,5", 7}, {"0,5", 3}, {"", 0}, {"-1234,50", 8}, {"1234567890", 13}, {"abc", 3}, {"9,999", 5},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ReglasRejilla::LongitudFormato(QString::fromUtf8(c.texto)), c.largo) << c.texto;
}

TEST(ReglasRejilla, DescripcionRecortadaConBarraComoDiagonalYApostrofesTalCual)
{
    const struct {
        const char *texto;
        const char *guardada;
    } casos[] = {
        {" Nómina|2 ", "Nómina/2"}, {"O'Brien", "O'Brien"}, {"   ", ""}, {"", ""}, {"Enero", "Enero"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ReglasRejilla::DescripcionAGuardar(QString::fromUtf8(c.texto)), QString::fromUtf8(c.guardada))
            << c.texto;
}

TEST(ReglasRejilla, ReglaDelSignoSoloDejaCeroONegativoAChequesYPagaresNacionales)
{
    const struct {
        qint64 centimos;
        const char *producto;
        const char *clase;
        bool permitido;
    } casos[] = {
        {1, "Transferencias", "NACIONALES", true},     {0, "Transferencias", "NACIONALES", false},
        {-500, "Transferencias", "NACIONALES", false}, {-500, "Nóminas", "NACIONALES", false},
        {-500, "Cheques", "NACIONALES", true},         {0, "Pagarés", "NACIONALES", true},
        {-500, "Cheques", "TRANSFRONTERIZOS", false},  {-500, "Transferencias", "ESPECIALES", false},
        {100, "Cheques", "ESPECIALES", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ReglasRejilla::SignoPermitido(c.centimos, QString::fromUtf8(c.producto), QString::fromUtf8(c.clase)),
                  c.permitido)
            << c.centimos << " " << c.producto << " " << c.clase;
}

TEST(ReglasRejilla, MensajeDeGrupoRotoSegunProducto)
{
    // The message breaks its line with a carriage return.
    const QString grupos = QString::fromUtf8("Los cambios no se realizarán porque se generarían grupos\r"
                                             "con importe inferior o igual a 0 €.");
    const QString negativo = QString::fromUtf8("Los cambios no se realizarán porque el importe no puede ser negativo.");
    const struct {
        const char *producto;
        const char *clase;
        const QString &mensaje;
    } casos[] = {
        {"Cheques", "NACIONALES", grupos},          {"Cheques", "TRANSFRONTERIZOS", grupos},
        {"Cheques", "ESPECIALES", grupos},          {"Pagarés", "NACIONALES", grupos},
        {"Transferencias", "NACIONALES", negativo}, {"Nóminas", "NACIONALES", negativo},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ReglasRejilla::MensajeGrupoRoto(QString::fromUtf8(c.producto), QString::fromUtf8(c.clase)), c.mensaje)
            << c.producto << " " << c.clase;
}

TEST_F(Espanol, TextoDeBusquedaDeImporte)
{
    const struct {
        const char *texto;
        const char *buscado;
    } casos[] = {
        {"1234,5", "1.234,50"}, {"1234", "1.234,00"}, {" 1234 ", "1.234,00"}, {"abc", "0"},
        {"0", "0,00"},          {"-3,456", "-3,46"},  {"1.234,5", "1.234,50"}, {"", "0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ReglasRejilla::TextoBusquedaImporte(QString::fromUtf8(c.texto)), QString::fromUtf8(c.buscado))
            << c.texto;
}

TEST(ReglasRejilla, EnSeleccionLaListaDeOrdenesSoloSeMueve)
{
    // While selecting, only the vertical movement keys, Home, End, Control and Tab pass; left and
    // right, letters, digits, space, minus and F2 are held back.
    for (int pasa : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                     Qt::Key_Control, Qt::Key_Tab})
        EXPECT_TRUE(ReglasRejilla::TeclaPasaEnSeleccion(pasa)) << pasa;
    for (int no : {Qt::Key_Left, Qt::Key_Right, Qt::Key_A, Qt::Key_5, Qt::Key_Space, Qt::Key_Minus, Qt::Key_F2})
        EXPECT_FALSE(ReglasRejilla::TeclaPasaEnSeleccion(no)) << no;
}

} // namespace
