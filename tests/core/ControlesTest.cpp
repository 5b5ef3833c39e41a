// The typed accessor of a window's controls by name, as the controllers use it.
#include "core/Controles.h"
#include "core/ErrorApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with one control of each kind the controllers fill.
class VentanaControles : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool mblnHayCambios MEMBER mblnHayCambios)
public:
    // Every control is a child named as a controller looks it up; cboPais is a fixed list whose
    // "fr-ca" is lower case for the case-insensitive match, while cboLibre is editable.
    VentanaControles()
    {
        Nuevo<QLineEdit>("txtNombre");
        Nuevo<QLabel>("lblTotal");
        Nuevo<QPushButton>("cmdAceptar");
        Nuevo<QCheckBox>("chkActivo");
        Nuevo<QRadioButton>("optTodos");
        Nuevo<QGroupBox>("fraDatos");
        Nuevo<QPlainTextEdit>("txtIncidencias");
        auto *paises = Nuevo<QComboBox>("cboPais");
        paises->addItems({QStringLiteral("ES"), QStringLiteral("FR"), QStringLiteral("fr-ca")});
        auto *libre = Nuevo<QComboBox>("cboLibre");
        libre->setEditable(true);
        libre->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
        Nuevo<QListWidget>("lstRemesas");
        Nuevo<QDateEdit>("dtpFecha");
    }
    // Exposed as a Q_PROPERTY with MEMBER, so FijarMiembro and Miembro reach it by its name.
    bool mblnHayCambios = false;

private:
    // The window becomes each control's parent, so findChild finds the control and the window
    // deletes it.
    template <class W>
    W *Nuevo(const char *nombre)
    {
        auto *w = new W(this);
        w->setObjectName(QString::fromLatin1(nombre));
        return w;
    }
};

// Returns the number of the ErrorApp that f throws, or 0 when f returns; any other exception
// passes through.
long NumeroDeError(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErrorApp &e) {
        return e.numero;
    }
    return 0;
}

TEST(Controles, FijarTextoOnADropDownListSelectsTheItem)
{
    VentanaControles v;
    const Controles f(&v);
    auto *cbo = v.findChild<QComboBox *>(QStringLiteral("cboPais"));
    // Counts the index changes, to show that FijarTexto fires the same signal as a choice made by
    // hand.
    QSignalSpy cambios(cbo, &QComboBox::currentIndexChanged);
    f.FijarTexto("cboPais", "FR");
    EXPECT_EQ(cbo->currentIndex(), 1);
    EXPECT_EQ(f.Texto("cboPais"), QStringLiteral("FR"));
    EXPECT_EQ(cambios.count(), 1); // the change handler runs as for a user's choice
    // An exact match first, then one that differs only in case.
    f.FijarTexto("cboPais", "FR-CA");
    EXPECT_EQ(cbo->currentIndex(), 2);
    // No item is exactly "fr", so the case-insensitive match picks "FR" at index 1.
    f.FijarTexto("cboPais", "fr");
    EXPECT_EQ(cbo->currentIndex(), 1);
    // "" chooses nothing; a text the list does not hold is refused and changes nothing.
    f.FijarTexto("cboPais", "");
    // An empty text clears the selection to -1 instead of being refused.
    EXPECT_EQ(cbo->currentIndex(), -1);
    f.FijarTexto("cboPais", "ES");
    // "DE" is not in the list: the call throws and the index stays at the 0 set just before.
    EXPECT_EQ(NumeroDeError([&] { f.FijarTexto("cboPais", "DE"); }), 383);
    EXPECT_EQ(cbo->currentIndex(), 0);
    // An editable drop-down takes any text.
    f.FijarTexto("cboLibre", "tres");
    EXPECT_EQ(f.Texto("cboLibre"), QStringLiteral("tres"));
    // Free text does not add an item: the list still holds its two.
    EXPECT_EQ(f.ListCount("cboLibre"), 2);
}

// A control's name and the text that must read back from it unchanged.
struct CasoTexto {
    const char *control;
    const char *texto;
};

TEST(Controles, TextOfEveryKindOfControl)
{
    VentanaControles v;
    const Controles f(&v);
    // The ampersand in "&Aceptar" must read back as written, and the two lines of the multi-line
    // box keep their newline.
    const CasoTexto casos[] = {{"txtNombre", "Ana"},   {"lblTotal", "1.234,50"}, {"cmdAceptar", "&Aceptar"},
                               {"chkActivo", "Activo"}, {"optTodos", "Todos"},   {"fraDatos", "Datos"},
                               {"txtIncidencias", "línea 1\nlínea 2"}};
    for (const auto &c : casos) {
        f.FijarTexto(c.control, QString::fromUtf8(c.texto));
        EXPECT_EQ(f.Texto(c.control), QString::fromUtf8(c.texto)) << c.control;
    }
    // An unknown name and a control that has no text, such as the date picker, raise the same
    // error number.
    EXPECT_EQ(NumeroDeError([&] { f.Texto("txtNoExiste"); }), 438);
    EXPECT_EQ(NumeroDeError([&] { f.FijarTexto("dtpFecha", "x"); }), 438);
    // A null window is refused as soon as Controles is built.
    EXPECT_EQ(NumeroDeError([] { Controles{nullptr}; }), 91);
}

// Appending keeps what the control holds: a multi-line box takes the text at its end
// (line ends as it keeps them), other controls get old text and new text.
TEST(Controles, AnadirTextoAppends)
{
    VentanaControles v;
    const Controles f(&v);
    f.FijarTexto("txtIncidencias", QStringLiteral("** uno **\r\n\r\n"));
    f.AnadirTexto("txtIncidencias", QStringLiteral("línea 1\r\n"));
    f.AnadirTexto("txtIncidencias", QStringLiteral("línea 2\r\n"));
    // The CRLF pairs come back as LF alone, and each appended line lands after what the box held.
    EXPECT_EQ(f.Texto("txtIncidencias"), QStringLiteral("** uno **\n\nlínea 1\nlínea 2\n"));
    f.FijarTexto("lblTotal", QStringLiteral("1"));
    f.AnadirTexto("lblTotal", QStringLiteral("2"));
    EXPECT_EQ(f.Texto("lblTotal"), QStringLiteral("12"));
    EXPECT_EQ(NumeroDeError([&] { f.AnadirTexto("txtNoExiste", QStringLiteral("x")); }), 438);
}

// The list operations, the same on a drop-down and on a list box.
struct CasoListas {
    const char *control;
};

// Runs the same list test on a drop-down and on a list box.
class Listas : public ::testing::TestWithParam<CasoListas> {};

TEST_P(Listas, AddItemListCountListIndexItemDataRemoveItemClear)
{
    VentanaControles v;
    const Controles f(&v);
    const QString n = QString::fromLatin1(GetParam().control);
    f.Clear(n);
    EXPECT_EQ(f.ListCount(n), 0);
    EXPECT_EQ(f.ListIndex(n), -1);
    EXPECT_EQ(f.AddItem(n, "Nacionales"), 0);
    EXPECT_EQ(f.AddItem(n, "Especiales"), 1);
    EXPECT_EQ(f.AddItem(n, "Transfronterizos", 1), 1); // inserted before Especiales
    EXPECT_EQ(f.ListCount(n), 3);
    EXPECT_EQ(f.List(n, 1), QStringLiteral("Transfronterizos"));
    EXPECT_EQ(f.List(n, 2), QStringLiteral("Especiales"));
    EXPECT_EQ(f.List(n, 3), QString()); // past the end: empty
    f.FijarItemData(n, 0, 1);
    f.FijarItemData(n, 1, 2);
    EXPECT_EQ(f.ItemData(n, 1), QVariant(2));
    EXPECT_FALSE(f.ItemData(n, 2).isValid()); // none set
    f.FijarListIndex(n, 1);
    EXPECT_EQ(f.ListIndex(n), 1);
    EXPECT_EQ(f.Texto(n), QStringLiteral("Transfronterizos"));
    // A text that differs only in case selects "Especiales", now at index 2.
    f.FijarTexto(n, "especiales");
    EXPECT_EQ(f.ListIndex(n), 2);
    f.RemoveItem(n, 0);
    EXPECT_EQ(f.ListCount(n), 2);
    EXPECT_EQ(f.ItemData(n, 0), QVariant(2)); // the data goes with its item
    f.FijarListIndex(n, -1);
    EXPECT_EQ(f.ListIndex(n), -1);

    // After the removal only indexes 0 and 1 exist; FijarListIndex gives a different number from
    // the other out-of-range calls.
    EXPECT_EQ(NumeroDeError([&] { f.FijarListIndex(n, 2); }), 380);
    EXPECT_EQ(NumeroDeError([&] { f.ItemData(n, 5); }), 381);
    EXPECT_EQ(NumeroDeError([&] { f.RemoveItem(n, -1); }), 381);
    EXPECT_EQ(NumeroDeError([&] { f.AddItem(n, "x", 9); }), 381);
    f.Clear(n);
    EXPECT_EQ(f.ListCount(n), 0);
    // A control that is not a list refuses list calls.
    EXPECT_EQ(NumeroDeError([&] { f.ListCount("txtNombre"); }), 438);
}

// Each instance is named after its control, for example
// Controles/Listas.AddItemListCountListIndexItemDataRemoveItemClear/cboPais.
INSTANTIATE_TEST_SUITE_P(Controles, Listas, ::testing::Values(CasoListas{"cboPais"}, CasoListas{"lstRemesas"}),
                         [](const auto &i) { return std::string(i.param.control); });

TEST(Controles, ChecksDatesStateTagsAndMembers)
{
    VentanaControles v;
    const Controles f(&v);
    f.Marcar("chkActivo", true);
    EXPECT_TRUE(f.Marcado("chkActivo"));
    EXPECT_EQ(NumeroDeError([&] { f.Marcado("txtNombre"); }), 438);
    // A leap day must round-trip through the date picker unchanged.
    f.FijarFecha("dtpFecha", QDate(2024, 2, 29));
    EXPECT_EQ(f.Fecha("dtpFecha"), QDate(2024, 2, 29));
    f.Habilitar("cmdAceptar", false);
    EXPECT_FALSE(f.Habilitado("cmdAceptar"));
    f.FijarVisible("fraDatos", false);
    EXPECT_FALSE(f.Visible("fraDatos"));
    EXPECT_TRUE(f.Visible("txtNombre")); // shown within the window, not yet on screen
    f.FijarTag("cmdAceptar", "Alta");
    EXPECT_EQ(f.Tag("cmdAceptar"), QStringLiteral("Alta"));
    // FijarMiembro writes the window's own field, which the next line reads directly.
    f.FijarMiembro("mblnHayCambios", true);
    EXPECT_TRUE(v.mblnHayCambios);
    EXPECT_TRUE(f.Miembro("mblnHayCambios").toBool());
    // A member the window does not have raises the same number for reading as for writing.
    EXPECT_EQ(NumeroDeError([&] { f.Miembro("mblnNoExiste"); }), 438);
    EXPECT_EQ(NumeroDeError([&] { f.FijarMiembro("mblnNoExiste", true); }), 438);
}

} // namespace

#include "ControlesTest.moc"
