// The key filters on real widgets: typed keys, Delete, paste, Enter and the combo search.
#include "core/FiltroCaja.h"
#include "core/FiltroCombo.h"
#include "core/FiltrosTeclado.h"
#include "support/Acciones.h"
#include "support/LocaleEspanol.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

QString Q(const char16_t *s) { return QString::fromUtf16(s); }

// A window that records the keys reaching it, as a window's own key handling would.
class Ventana : public QWidget {
public:
    QList<int> teclas;

protected:
    // Records each key and does not call the base handler, so the list holds exactly the keys that
    // the child box left unaccepted and Qt passed on to this parent; tests check Return and Escape
    // arrive here after a filter refuses them.
    void keyPressEvent(QKeyEvent *e) override { teclas << e->key(); }
};

// Opens the box's context menu and, once it shows, runs "elegir" on it and closes it.
void ConMenuContextual(QWidget *caja, const std::function<void(QMenu *)> &elegir)
{
    // The waiter is created before the event is sent so that it is already in place when the menu
    // appears.
    EsperaVentana menu("QMenu", [&](QWidget *m) { elegir(static_cast<QMenu *>(m)); });
    // A keyboard-reason event at local point (1,1), with the same point mapped to global
    // coordinates for the menu's position.
    QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(1, 1), caja->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(caja, &e);
}

// Finds the menu action by its standard key through FiltrosTeclado::EsAccionEstandar and not by
// its text, and returns nullptr when no action matches; some callers dereference the result
// without checking it.
QAction *Accion(QMenu *menu, QKeySequence::StandardKey clave)
{
    for (QAction *a : menu->actions())
        if (FiltrosTeclado::EsAccionEstandar(a, clave))
            return a;
    return nullptr;
}

// Each test gets a new window with one line edit as its child, shown and focused, so QTest key
// events go through the box. The box is owned by the window and is destroyed with it when the
// unique_ptr is reset.
class FiltrosEnCajas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ventana = std::make_unique<Ventana>();
        caja = new QLineEdit(ventana.get());
        ventana->show();
        caja->setFocus();
    }

    // keyClicks sends a separate press and release for each character, so the filter judges every
    // character on its own.
    void Teclear(const QString &texto) { QTest::keyClicks(caja, texto); }

    // Declared before the window, so it is constructed first and destroyed last, and the locale it
    // sets covers the whole life of the box.
    LocaleEspanol localeAnterior; // "," is the decimal symbol
    std::unique_ptr<Ventana> ventana;
    QLineEdit *caja = nullptr;
};

// What each kind of filter lets through, key by key. A row may fill the box and select
// its text before typing.
struct CasoTecleo {
    const char *nombre;
    FiltrosTeclado::Tipo tipo;
    FiltrosTeclado::Opciones opciones;
    // An empty string means the box starts empty and nothing is selected.
    const char16_t *previo;
    const char16_t *tecleado;
    const char16_t *esperado;
};

// Options for the Texto row, where digits, apostrophe and asterisk are refused: "O'Ñ*a 1" leaves
// "OÑa ".
FiltrosTeclado::Opciones SinNumerosNiApostrofeNiAsterisco()
{
    FiltrosTeclado::Opciones o;
    o.sinNumeros = true;
    o.sinApostrofe = true;
    o.sinAsterisco = true;
    return o;
}

FiltrosTeclado::Opciones CuatroEnteros()
{
    FiltrosTeclado::Opciones o;
    // Four integer digits and no decimal part. In the account row, "01,-.2345" keeps "01", drops
    // the comma, minus and dot, takes "23", and refuses "45" once four digits are present: "0123".
    o.enteros = 4;
    o.decimales = 0;
    return o;
}

// Worked rows: Decimal "12.5.3,4" gives "12,534", because the first "." is written as the user's
// "," and every later separator is refused. Importe with default options gives "1234567890,12":
// the eleventh integer digit and the third decimal are refused, and "." becomes ",".
const CasoTecleo kTecleos[] = {
    {"NumericaSoloDejaDigitos", FiltrosTeclado::Tipo::Numerica, {}, u"", u"a1-b2 3", u"123"},
    {"LetraSoloLetrasSinEnie", FiltrosTeclado::Tipo::Letra, {}, u"", u"aÑ1_z", u"a_z"},
    {"TextoSinNumerosApostrofeNiAsterisco", FiltrosTeclado::Tipo::Texto, SinNumerosNiApostrofeNiAsterisco(), u"",
     u"O'Ñ*a 1", u"OÑa "},
    {"DecimalEscribeElSeparadorDelUsuario", FiltrosTeclado::Tipo::Decimal, {}, u"", u"12.5.3,4", u"12,534"},
    {"ImporteLimitaEnterosYDecimales", FiltrosTeclado::Tipo::Importe, {}, u"", u"12345678901.123",
     u"1234567890,12"},
    {"CuentaDeCuatroDigitos", FiltrosTeclado::Tipo::Importe, CuatroEnteros(), u"", u"01,-.2345", u"0123"},
    {"CuentaLlenaNoSeSustituyeTecleando", FiltrosTeclado::Tipo::Importe, CuatroEnteros(), u"0123", u"9", u"0123"},
};

class Tecleo : public FiltrosEnCajas, public ::testing::WithParamInterface<CasoTecleo> {};

TEST_P(Tecleo, SoloPasaLoQueElFiltroAdmite)
{
    const CasoTecleo &c = GetParam();
    FiltrosTeclado::Instalar(caja, c.tipo, c.opciones);
    // A non-empty previo fills the box and selects everything, so a typed key would normally
    // replace the selection; the last row checks that a full four-digit box keeps "0123".
    if (*c.previo) {
        caja->setText(Q(c.previo));
        caja->selectAll();
    }
    Teclear(Q(c.tecleado));
    EXPECT_EQ(caja->text(), Q(c.esperado));
}

// Each row's name becomes the test's suffix, so row names must be unique and valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(Filtros, Tecleo, ::testing::ValuesIn(kTecleos),
                         [](const auto &i) { return std::string(i.param.nombre); });

// With signo, "," in an empty box gives "0," with the cursor after the comma. A "-" typed anywhere
// adds a leading minus, and a second "-" removes it again.
TEST_F(FiltrosEnCajas, ImporteSignoYSeparadorDelante)
{
    FiltrosTeclado::Opciones o;
    o.signo = true;
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Importe, o);
    Teclear(QStringLiteral(","));
    EXPECT_EQ(caja->text(), QStringLiteral("0,"));
    EXPECT_EQ(caja->cursorPosition(), 2);
    Teclear(QStringLiteral("5-"));
    EXPECT_EQ(caja->text(), QStringLiteral("-0,5"));
    Teclear(QStringLiteral("-"));
    EXPECT_EQ(caja->text(), QStringLiteral("0,5"));
}

TEST_F(FiltrosEnCajas, ImporteSobreLaCajaDirectamente)
{
    caja->setText(QStringLiteral("15,00"));
    int tecla = '-';
    // Called directly: the key is passed by reference. For "-" the function prefixes the sign
    // itself, sets the key to 0 and returns false, so the caller writes nothing more.
    EXPECT_FALSE(Globals::blnValidarTeclaImporte(caja, tecla, 10, 2, true, false));
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(caja->text(), QStringLiteral("-15,00"));
    caja->setCursorPosition(3);
    // Key 8 is Backspace; with the cursor at 3 in "-15,00", just after the comma, it removes the
    // comma and every decimal and returns true.
    tecla = 8;
    EXPECT_TRUE(Globals::blnValidarTeclaImporte(caja, tecla, 10, 2, true, true));
    EXPECT_EQ(caja->text(), QStringLiteral("-15"));
}

TEST_F(FiltrosEnCajas, RetrocesoTrasComaQuitaLosDecimales)
{
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Importe);
    caja->setText(QStringLiteral("12,34"));
    // The cursor sits just after the comma, so Backspace removes the comma and all decimals and
    // leaves "12", not "1234".
    caja->setCursorPosition(3);
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), QStringLiteral("12"));
}

TEST_F(FiltrosEnCajas, SuprimirAntesDeComaSoloConSuOpcion)
{
    FiltrosTeclado::Opciones o;
    o.suprimir = true;
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Importe, o);
    caja->setText(QStringLiteral("12,34"));
    // The cursor is just before the comma, so Delete with suprimir removes the comma and the
    // decimals.
    caja->setCursorPosition(2);
    QTest::keyClick(caja, Qt::Key_Delete);
    EXPECT_EQ(caja->text(), QStringLiteral("12"));
    // Elsewhere Delete is the box's own.
    caja->setCursorPosition(0);
    QTest::keyClick(caja, Qt::Key_Delete);
    EXPECT_EQ(caja->text(), QStringLiteral("2"));

    // Without the option the box deletes the separator alone.
    auto *cuenta = new QLineEdit(ventana.get());
    FiltrosTeclado::Instalar(cuenta, FiltrosTeclado::Tipo::Importe);
    cuenta->setText(QStringLiteral("12,34"));
    cuenta->setCursorPosition(2);
    QTest::keyClick(cuenta, Qt::Key_Delete);
    EXPECT_EQ(cuenta->text(), QStringLiteral("1234"));
}

TEST_F(FiltrosEnCajas, TeclaRechazadaSigueHastaLaVentana)
{
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Importe);
    // A second box with a numeric filter stays in the window, so the Return and Escape results
    // below come from the same window that holds both boxes.
    FiltrosTeclado::Instalar(new QLineEdit(ventana.get()), FiltrosTeclado::Tipo::Numerica);
    QSignalSpy intro(caja, &QLineEdit::returnPressed);
    QTest::keyClick(caja, Qt::Key_Return);
    // The amount box refuses Enter: it does not act on it, the window still sees it.
    EXPECT_EQ(intro.count(), 0);
    EXPECT_TRUE(ventana->teclas.contains(Qt::Key_Return));
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_TRUE(ventana->teclas.contains(Qt::Key_Escape));
}

TEST_F(FiltrosEnCajas, NumericaDejaPasarIntro)
{
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Numerica);
    QSignalSpy intro(caja, &QLineEdit::returnPressed);
    QTest::keyClick(caja, Qt::Key_Return);
    // The numeric filter accepts Return, so returnPressed fires exactly once.
    EXPECT_EQ(intro.count(), 1);
}

TEST_F(FiltrosEnCajas, AvisaDeCadaTecla)
{
    // Instalar returns the filter object that it created, which is what the spy watches.
    FiltroCaja *f = FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Decimal);
    QSignalSpy avisos(f, &FiltroCaja::teclaFiltrada);
    Teclear(QStringLiteral("1.x"));
    ASSERT_EQ(avisos.count(), 3);
    // Each signal carries the typed key and the key actually written: "." arrives as ",", and a
    // refused "x" reports 0.
    EXPECT_EQ(avisos.at(0), (QList<QVariant>{int('1'), int('1')}));
    EXPECT_EQ(avisos.at(1), (QList<QVariant>{int('.'), int(',')}));
    EXPECT_EQ(avisos.at(2), (QList<QVariant>{int('x'), 0}));
}

TEST_F(FiltrosEnCajas, PegarPasaPorElFiltro)
{
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Importe);
    QClipboard *portapapeles = QGuiApplication::clipboard();
    // "1234.5" goes in as "1234,5": the "." becomes the user's decimal separator.
    portapapeles->setText(QStringLiteral("1234.5"));
    QTest::keySequence(caja, QKeySequence::Paste);
    EXPECT_EQ(caja->text(), QStringLiteral("1234,5"));

    // A text the box would not take whole is refused whole.
    caja->selectAll();
    // This paste is refused whole, so the box keeps "1234,5" even though all its text was
    // selected.
    portapapeles->setText(QStringLiteral("1.234,56"));
    QTest::keySequence(caja, QKeySequence::Paste);
    EXPECT_EQ(caja->text(), QStringLiteral("1234,5"));
}

TEST_F(FiltrosEnCajas, PegarDesdeElMenuContextualPasaPorElFiltro)
{
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Numerica);
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    ConMenuContextual(caja, [](QMenu *menu) {
        QAction *pegar = Accion(menu, QKeySequence::Paste);
        ASSERT_NE(pegar, nullptr);
        pegar->trigger();
    });
    // "12a" holds a character the numeric filter refuses, so the whole menu paste is dropped and
    // the box stays empty.
    EXPECT_EQ(caja->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    // The unchecked dereference relies on the first call above having found the Paste action.
    ConMenuContextual(caja, [](QMenu *menu) { Accion(menu, QKeySequence::Paste)->trigger(); });
    EXPECT_EQ(caja->text(), QStringLiteral("12"));
}

TEST_F(FiltrosEnCajas, CaracteresCompuestosSeFiltranComoTeclas)
{
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Numerica);
    QInputMethodEvent e;
    // The commit string is judged character by character: the accented letters are dropped and
    // "12" remains.
    e.setCommitString(Q(u"á1é2"));
    QApplication::sendEvent(caja, &e);
    EXPECT_EQ(caja->text(), QStringLiteral("12"));
}

TEST_F(FiltrosEnCajas, UnSegundoFiltroSustituyeAlPrimero)
{
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Letra);
    FiltrosTeclado::Instalar(caja, FiltrosTeclado::Tipo::Numerica);
    Teclear(QStringLiteral("a1"));
    EXPECT_EQ(caja->text(), QStringLiteral("1"));
    // The second Instalar replaces the first filter instead of adding one: "a" is refused, and
    // only one FiltroCaja child remains.
    EXPECT_EQ(caja->findChildren<FiltroCaja *>().size(), 1);
}

// ---------------------------------------------------------------------------
// The combo search
// ---------------------------------------------------------------------------

class FiltroEnCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ventana = std::make_unique<Ventana>();
        cbo = new QComboBox(ventana.get());
        cbo->addItems({QStringLiteral("ALEMANIA"), Q(u"ESPAÑA"), QStringLiteral("ESTONIA")});
        // No item is current at first, so the first matching key causes exactly one index change.
        cbo->setCurrentIndex(-1);
        // Installed on the combo itself, with no filter type given.
        FiltrosTeclado::Instalar(cbo);
        ventana->show();
        cbo->setFocus();
    }

    std::unique_ptr<Ventana> ventana;
    QComboBox *cbo = nullptr;
};

TEST_F(FiltroEnCombo, CompletaYResaltaElResto)
{
    QSignalSpy cambios(cbo, &QComboBox::currentIndexChanged);
    // The lowercase "e" matches the uppercase items. ESPAÑA comes before ESTONIA in the list, so
    // index 1 is chosen; the unmatched rest is selected and the cursor stays after the one typed
    // character.
    QTest::keyClick(cbo, 'e');
    EXPECT_EQ(cbo->currentIndex(), 1);
    EXPECT_EQ(cbo->currentText(), Q(u"ESPAÑA"));
    EXPECT_EQ(cbo->lineEdit()->selectedText(), Q(u"SPAÑA"));
    EXPECT_EQ(cbo->lineEdit()->cursorPosition(), 1);
    EXPECT_EQ(cambios.count(), 1);

    // "st" narrows the prefix to "EST", so ESTONIA is chosen and only "ONIA" stays selected.
    QTest::keyClicks(cbo, QStringLiteral("st"));
    EXPECT_EQ(cbo->currentText(), QStringLiteral("ESTONIA"));
    EXPECT_EQ(cbo->lineEdit()->selectedText(), QStringLiteral("ONIA"));
}

TEST_F(FiltroEnCombo, NingunaOtraTeclaEditaNiMueve)
{
    QTest::keyClick(cbo, 'e');
    const QString texto = cbo->currentText();
    // "x" matches no item after "E", so it is ignored. Backspace, Delete, Down and a paste also
    // leave the index and the text unchanged.
    QTest::keyClick(cbo, 'x');
    QTest::keyClick(cbo, Qt::Key_Backspace);
    QTest::keyClick(cbo, Qt::Key_Delete);
    QTest::keyClick(cbo, Qt::Key_Down);
    QGuiApplication::clipboard()->setText(QStringLiteral("LIBRE"));
    QTest::keySequence(cbo, QKeySequence::Paste);
    EXPECT_EQ(cbo->currentIndex(), 1);
    EXPECT_EQ(cbo->currentText(), texto);
    EXPECT_EQ(cbo->count(), 3);
    // Enter adds no item, and the window sees it.
    QTest::keyClick(cbo, Qt::Key_Return);
    EXPECT_EQ(cbo->count(), 3);
    EXPECT_TRUE(ventana->teclas.contains(Qt::Key_Return));
}

TEST_F(FiltroEnCombo, MenuContextualSoloCopia)
{
    QTest::keyClick(cbo, 'e');
    ConMenuContextual(cbo->lineEdit(), [](QMenu *menu) {
        // Only Copy is enabled in the box's menu; Paste and Cut are disabled, and the chosen text
        // survives.
        EXPECT_TRUE(Accion(menu, QKeySequence::Copy)->isEnabled());
        EXPECT_FALSE(Accion(menu, QKeySequence::Paste)->isEnabled());
        EXPECT_FALSE(Accion(menu, QKeySequence::Cut)->isEnabled());
    });
    EXPECT_EQ(cbo->currentText(), Q(u"ESPAÑA"));
}

} // namespace

// An amount copied with its thousands separators loses them before the filter sees it;
// anything else reaches the filter as pasted.
TEST(SinSeparadorMiles, OnlyAWellFormedGroupingLosesItsSeparators)
{
    // es groups thousands with "." and en with ","; a separator is removed only when every group
    // after the first has exactly three digits.
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char *pegado;
        const QLocale &locale;
        const char *queda;
    } casos[] = {
        {"+1.234", es, "+1234"},          {"1.234,56", es, "1234,56"}, {"-12.345.678,5%", es, "-12345678,5%"},
        {" 1.234 ", es, "1234"},          {"1.5", es, "1.5"},          {"1.2345", es, "1.2345"},
        {"12.34.56", es, "12.34.56"},     {"1234,5", es, "1234,5"},    {"abc", es, "abc"},
        {"1,234.50", en, "1234.50"},      {"1.234", en, "1.234"},
    };
    // "1.5" and "1.2345" have malformed groups and stay as pasted. Surrounding blanks are trimmed,
    // and the sign and "%" are kept.
    for (const auto &c : casos)
        EXPECT_EQ(FiltrosTeclado::SinSeparadorMiles(QString::fromUtf8(c.pegado), c.locale), QString::fromUtf8(c.queda))
            << c.pegado;
}
