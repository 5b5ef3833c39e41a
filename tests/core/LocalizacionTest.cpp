/*
 * Tests the form helpers in Globals against small windows built by hand. CargarTextosFormulario
 * replaces each control's caption with the text for the numeric code in its Tag property, covering
 * menus, labels, buttons, boxes, frames, tabs and grid headers, and throws ErrorApp on a Tag it
 * cannot use. TeclaFormulario marks user activity and closes the window on Esc. LimpiarFormulario
 * empties inputs and sets date pickers to the clock's today. CentrarFormulario centres a window on
 * its screen's available area.
 */
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/Textos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/Reloj.h"

namespace {

// Builds a child of padre with an object name and, when given, a text Tag. It adds the child to
// padre's layout, so padre must already have a layout set.
template <class W>
W *Hijo(QWidget *padre, const char *nombre, const char *tag = nullptr)
{
    auto *w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    if (tag)
        w->setProperty("Tag", QString::fromLatin1(tag));
    padre->layout()->addWidget(w);
    return w;
}

// Makes a grid whose header texts are the given strings. A header holding a numeric code is what
// the localisation can replace.
QTableWidget *Rejilla(QWidget *padre, const char *nombre, QStringList cabeceras)
{
    auto *r = Hijo<QTableWidget>(padre, nombre);
    r->setColumnCount(int(cabeceras.size()));
    r->setHorizontalHeaderLabels(cabeceras);
    return r;
}

TEST(LocalizacionTest, ControlsShowTheTextsOfTheirTags)
{
    // Each tag's text is expected to be LoadResString of 10000 plus the tag's code. For example,
    // tag 0040 is checked against LoadResString(10040) and menu tag 509 against the text in the
    // salir expectation below.
    Globals::g.gintIdioma = 1;
    QWidget ventana;
    // The window has no Tag, so this caption must survive the call.
    ventana.setWindowTitle(QStringLiteral("diseño"));
    ventana.setLayout(new QVBoxLayout);
    auto *menu = new QMenuBar(&ventana);
    QMenu *archivo = menu->addMenu(QStringLiteral("0500 (Archivo)"));
    // Menu actions carry an integer Tag, while widgets carry a four-digit text Tag. Tag 0 on
    // sinCodigo must leave its text as it is.
    archivo->menuAction()->setProperty("Tag", 500);
    QAction *salir = archivo->addAction(QStringLiteral("0509"));
    salir->setProperty("Tag", 509);
    QAction *sinCodigo = archivo->addAction(QStringLiteral("queda"));
    sinCodigo->setProperty("Tag", 0);

    auto *etiqueta = Hijo<QLabel>(&ventana, "lblNombre", "0040");
    auto *boton = Hijo<QPushButton>(&ventana, "cmdAceptar", "0004");
    auto *caja = Hijo<QLineEdit>(&ventana, "txtTexto", "0040");
    auto *marco = Hijo<QGroupBox>(&ventana, "fraDatos", "0040");
    auto *sinTag = Hijo<QLabel>(&ventana, "lblFijo");
    sinTag->setText(QStringLiteral("fijo"));
    // Expected result: the first two tabs show the tag's text, the third keeps "tres", and the
    // single-tab widget keeps "sola".
    auto *pestanas = Hijo<QTabWidget>(&ventana, "tabPago", "0026");
    for (const char *t : {"uno", "dos", "tres"})
        pestanas->addTab(new QWidget, QString::fromLatin1(t));
    auto *unaPestana = Hijo<QTabWidget>(&ventana, "tabUna", "0026");
    unaPestana->addTab(new QWidget, QStringLiteral("sola"));
    auto *rejilla = Rejilla(&ventana, "sprLista", {QStringLiteral("0040"), QStringLiteral("Nombre")});
    auto *principal = Rejilla(&ventana, "sprGrid", {QStringLiteral("0040")});
    // Only this grid's header height is fixed. The checks below expect that height to survive the
    // localisation, while the other grid's header ends up at a different height.
    principal->horizontalHeader()->setFixedHeight(40);
    auto *conTag = Rejilla(&ventana, "sprConTag", {QStringLiteral("0040")});
    // A grid that carries its own Tag is expected to keep its header codes untouched.
    conTag->setProperty("Tag", QStringLiteral("0040"));

    Globals::CargarTextosFormulario(&ventana);

    const QString t40 = LoadResString(10040);
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("diseño")); // empty Tag keeps the caption
    EXPECT_EQ(archivo->title(), LoadResString(10500));
    EXPECT_EQ(salir->text(), QStringLiteral("\u00A0S&alir"));
    EXPECT_EQ(sinCodigo->text(), QStringLiteral("queda"));
    EXPECT_EQ(etiqueta->text(), t40);
    EXPECT_EQ(boton->text(), LoadResString(10004));
    EXPECT_EQ(caja->text(), t40);
    EXPECT_EQ(marco->title(), t40);
    EXPECT_EQ(sinTag->text(), QStringLiteral("fijo"));
    EXPECT_EQ(pestanas->tabText(0), QStringLiteral("Pago"));
    EXPECT_EQ(pestanas->tabText(1), QStringLiteral("Pago"));
    EXPECT_EQ(pestanas->tabText(2), QStringLiteral("tres"));
    EXPECT_EQ(unaPestana->tabText(0), QStringLiteral("sola"));
    EXPECT_EQ(rejilla->horizontalHeaderItem(0)->text(), t40);
    EXPECT_EQ(rejilla->horizontalHeaderItem(1)->text(), QStringLiteral("Nombre"));
    EXPECT_EQ(principal->horizontalHeaderItem(0)->text(), t40);
    EXPECT_EQ(principal->horizontalHeader()->height(), 40); // the main grids keep their header height
    EXPECT_NE(rejilla->horizontalHeader()->height(), 40);
    EXPECT_EQ(conTag->horizontalHeaderItem(0)->text(), QStringLiteral("0040")); // a tagged grid is not localised
}

TEST(LocalizacionTest, WindowTagAndBadTags)
{
    QWidget ventana;
    ventana.setLayout(new QVBoxLayout);
    // With a Tag on the window itself, the window title is the one thing set from it.
    ventana.setProperty("Tag", QStringLiteral("0040"));
    Globals::CargarTextosFormulario(&ventana);
    EXPECT_EQ(ventana.windowTitle(), LoadResString(10040));

    QWidget mala;
    mala.setLayout(new QVBoxLayout);
    // "abcd" is not a numeric code, so loading must throw. The next window uses 0090, a code the
    // test expects to have no text, and that must throw too.
    Hijo<QLabel>(&mala, "lblMal", "abcd");
    EXPECT_THROW(Globals::CargarTextosFormulario(&mala), ErrorApp);
    QWidget sinTexto;
    sinTexto.setLayout(new QVBoxLayout);
    Hijo<QLabel>(&sinTexto, "lblHueco", "0090");
    EXPECT_THROW(Globals::CargarTextosFormulario(&sinTexto), ErrorApp);
}

TEST(LocalizacionTest, KeysMarkActivityAndEscCloses)
{
    QWidget ventana;
    // Shown first, so that closing on Esc is observable through isVisible.
    ventana.show();
    // The flag is cleared before each key, so each check sees only the effect of that one key.
    Globals::g.gblnActividad = false;
    Globals::TeclaFormulario(Qt::Key_A, &ventana);
    EXPECT_TRUE(Globals::g.gblnActividad);
    EXPECT_TRUE(ventana.isVisible());
    Globals::g.gblnActividad = false;
    Globals::TeclaFormulario(Qt::Key_Escape, &ventana);
    EXPECT_TRUE(Globals::g.gblnActividad);
    EXPECT_FALSE(ventana.isVisible());
}

TEST(LocalizacionTest, ClearingEmptiesInputsAndSetsToday)
{
    // Pins the clock so "today" is a known date. Fijar({}) at the end releases it for later tests.
    Reloj::Fijar(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    QWidget ventana;
    ventana.setLayout(new QVBoxLayout);
    auto *caja = Hijo<QLineEdit>(&ventana, "txtA");
    caja->setText(QStringLiteral("x"));
    auto *fecha = Hijo<QDateEdit>(&ventana, "dtpFecha");
    fecha->setDate(QDate(2000, 1, 1));
    auto *opcion = Hijo<QRadioButton>(&ventana, "optA");
    opcion->setChecked(true);
    auto *marca = Hijo<QCheckBox>(&ventana, "chkA");
    marca->setChecked(true);
    Globals::LimpiarFormulario(&ventana);
    EXPECT_TRUE(caja->text().isEmpty());
    EXPECT_EQ(fecha->date(), QDate(2026, 3, 4));
    EXPECT_FALSE(opcion->isChecked());
    EXPECT_FALSE(marca->isChecked());
    Reloj::Fijar({});
}

TEST(LocalizacionTest, WindowIsCentred)
{
    QWidget ventana;
    ventana.resize(200, 100);
    // The tolerance of 2 pixels absorbs rounding when the free space is split between the two
    // sides.
    Globals::CentrarFormulario(&ventana);
    const QRect pantalla = ventana.screen()->availableGeometry();
    EXPECT_NEAR(ventana.frameGeometry().center().x(), pantalla.center().x(), 2);
    EXPECT_NEAR(ventana.frameGeometry().center().y(), pantalla.center().y(), 2);
    // Larger than the screen: its title bar and left side stay on it.
    ventana.resize(pantalla.size() + QSize(300, 200));
    // When the window is larger than the screen, centring would push its top-left off screen. The
    // window is expected at the available area's top-left instead.
    Globals::CentrarFormulario(&ventana);
    EXPECT_EQ(ventana.frameGeometry().topLeft(), pantalla.topLeft());
}

} // namespace
