// Text boxes take only what code page 1252 holds, typed, pasted (keys and the box's own
// menu), dropped or composed, in every box of a window built the usual way, without the
// window doing anything; text written by code is left alone; boxes of one-line fields
// take no line break.
#include "core/EntradaTexto.h"
#include "core/VentanaBase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(EntradaTexto, LoQueTomaUnaCajaDeLoTecleadoYDeLoPegado)
{
    const struct {
        const char *nombre;
        const char *texto;
        const char *tecleado;
        const char *pegadoVarias;
        const char *pegadoUnaLinea;
    } casos[] = {
        {"letras de otras paginas y un emoji", "Łódź 😀", "ód ", "ód ", "ód "},
        {"euro y oe de la 1252", "€ œ Š ñ", "€ œ Š ñ", "€ œ Š ñ", "€ œ Š ñ"},
        {"CR LF", "A\r\nB", "A\r\nB", "A\r\nB", "A B"},
        {"saltos seguidos y sueltos", "1\n\n2\r3", "1\n\n2\r3", "1\n\n2\r3", "1 2 3"},
        {"tabulador NUL y DEL", "a\tb", "a\tb", "a\tb", "a b"},
        {"separadores de linea de Unicode", "x\u2028y", "xy", "xy", "xy"},
        {"vacio", "", "", "", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(EntradaTexto::Tecleado(U(c.texto)), U(c.tecleado)) << c.nombre;
        EXPECT_EQ(EntradaTexto::Pegado(U(c.texto), false), U(c.pegadoVarias)) << c.nombre;
        EXPECT_EQ(EntradaTexto::Pegado(U(c.texto), true), U(c.pegadoUnaLinea)) << c.nombre;
    }
    const QString controles = QStringLiteral("n") + QChar(u'\0') + QStringLiteral("d") + QChar(0x7F) + u'e';
    EXPECT_EQ(EntradaTexto::Pegado(controles, true), QStringLiteral("n d e"));
}

// A window as every window of the application is built: nothing in it asks for the filter.
class Ventana : public QDialog {
public:
    Ventana()
    {
        VentanaBase::Preparar(this, "frmPrueba", nullptr, 6000, 3000);
        nombre = VentanaBase::Caja(this, "txtNombre", {120, 120, 3000, 315}, 36);
        combo = VentanaBase::Combo(this, "cboPlaza", {120, 600, 3000, 315}, true);
        varias = VentanaBase::Control<QTextEdit>(this, "txtNotas", nullptr, {120, 1080, 3000, 600});
        llana = VentanaBase::Control<QPlainTextEdit>(this, "txtLlana", nullptr, {120, 1800, 3000, 600});
        show();
    }
    QLineEdit *nombre;
    QComboBox *combo;
    QTextEdit *varias;
    QPlainTextEdit *llana;
};

QString Texto(QWidget *caja)
{
    if (auto *l = qobject_cast<QLineEdit *>(caja))
        return l->text();
    if (auto *t = qobject_cast<QTextEdit *>(caja))
        return t->toPlainText();
    return qobject_cast<QPlainTextEdit *>(caja)->toPlainText();
}

// The widget that gets a box's mouse, drop and menu events.
QWidget *Superficie(QWidget *caja)
{
    if (auto *t = qobject_cast<QTextEdit *>(caja))
        return t->viewport();
    if (auto *p = qobject_cast<QPlainTextEdit *>(caja))
        return p->viewport();
    return caja;
}

// One key per UTF-16 unit, as a keyboard (or an input method sending keys) gives them; an
// emoji comes as its two halves.
void Teclear(QWidget *caja, const QString &texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(caja, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
void PegarConTeclas(QWidget *caja, const QString &texto)
{
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
}
void PegarConMenu(QWidget *caja, const QString &texto)
{
    QGuiApplication::clipboard()->setText(texto);
    QWidget *s = Superficie(caja);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), s->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(s, &menu);
    auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(m, nullptr);
    QAction *pegar = nullptr;
    for (QAction *a : m->actions())
        if (a->text().contains(QStringLiteral("Ctrl+V")))
            pegar = a;
    ASSERT_NE(pegar, nullptr);
    pegar->trigger();
    m->close();
}
// Dropped at the end of what the box holds (its far right, or its bottom).
void Soltar(QWidget *caja, const QString &texto)
{
    QMimeData datos;
    datos.setText(texto);
    QWidget *s = Superficie(caja);
    const QPointF p(s->width() - 3, s->height() - 3);
    QDragEnterEvent entra(p.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &entra);
    QDragMoveEvent mueve(p.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &mueve);
    QDropEvent suelta(p, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &suelta);
}
// The selection pasted with the middle button, at the end of what the box holds (only where
// the system has a selection: X11, not the test's own screen).
void PegarSeleccion(QWidget *caja, const QString &texto)
{
    QGuiApplication::clipboard()->setText(texto, QClipboard::Selection);
    QWidget *s = Superficie(caja);
    QTest::mouseClick(s, Qt::MiddleButton, {}, QPoint(s->width() - 3, s->height() - 3));
}
void Componer(QWidget *caja, const QString &texto)
{
    QInputMethodEvent im;
    im.setCommitString(texto);
    QCoreApplication::sendEvent(caja, &im);
}

struct CasoCaja {
    const char *nombre;
    std::function<QWidget *(Ventana &)> caja;
};
struct CasoVia {
    const char *nombre;
    std::function<void(QWidget *, const QString &)> via;
};

TEST(EntradaTexto, CadaCajaDeUnaVentanaTomaSoloLoQueLa1252Tiene)
{
    const CasoCaja cajas[] = {
        {"caja", [](Ventana &v) -> QWidget * { return v.nombre; }},
        {"combo editable", [](Ventana &v) -> QWidget * { return v.combo->lineEdit(); }},
        {"texto de varias lineas", [](Ventana &v) -> QWidget * { return v.varias; }},
        {"texto llano", [](Ventana &v) -> QWidget * { return v.llana; }},
    };
    const CasoVia vias[] = {
        {"tecleado", Teclear},         {"pegado con Ctrl+V", PegarConTeclas}, {"pegado con el menu", PegarConMenu},
        {"soltado", Soltar},           {"compuesto", Componer},       {"pegado con el boton central", PegarSeleccion},
    };
    for (const CasoCaja &c : cajas) {
        for (const CasoVia &v : vias) {
            if (qstrcmp(v.nombre, "pegado con el boton central") == 0 && !QGuiApplication::clipboard()->supportsSelection())
                continue;
            Ventana ventana;
            QWidget *caja = c.caja(ventana);
            caja->setFocus();
            v.via(caja, U("Łódź 😀"));
            EXPECT_EQ(Texto(caja), U("ód ")) << c.nombre << ", " << v.nombre;
            v.via(caja, U("€œ"));
            EXPECT_EQ(Texto(caja), U("ód €œ")) << c.nombre << ", " << v.nombre;
        }
    }
}

// What code writes (stored data) is the box's text as it is: the writer of the payment file
// turns what page 1252 lacks into "?".
TEST(EntradaTexto, ElTextoPuestoPorCodigoNoSeToca)
{
    Ventana v;
    v.nombre->setText(U("Łódź"));
    v.varias->setPlainText(U("Łódź"));
    v.nombre->setFocus();
    v.nombre->end(false);
    Teclear(v.nombre, U("ź!"));
    EXPECT_EQ(v.nombre->text(), U("Łódź!"));
    EXPECT_EQ(v.varias->toPlainText(), U("Łódź"));
}

TEST(EntradaTexto, UnaCajaDeUnaLineaNoTomaSaltos)
{
    Ventana v;
    EntradaTexto::UnaLinea(v.llana);
    v.llana->setFocus();
    QTest::keyClicks(v.llana, QStringLiteral("PRIMERA"));
    QTest::keyClick(v.llana, Qt::Key_Return);
    QTest::keyClick(v.llana, Qt::Key_Enter);
    QTest::keyClicks(v.llana, QStringLiteral(" SEGUNDA"));
    EXPECT_EQ(v.llana->toPlainText(), QStringLiteral("PRIMERA SEGUNDA"));
    PegarConTeclas(v.llana, QStringLiteral(" A\r\nB"));
    EXPECT_EQ(v.llana->toPlainText(), QStringLiteral("PRIMERA SEGUNDA A B"));
    // A box not so marked keeps its line breaks.
    v.varias->setFocus();
    QTest::keyClicks(v.varias, QStringLiteral("1"));
    QTest::keyClick(v.varias, Qt::Key_Return);
    QTest::keyClicks(v.varias, QStringLiteral("2"));
    EXPECT_EQ(v.varias->toPlainText(), QStringLiteral("1\n2"));
    // A one-line box pastes a line break as a blank.
    v.nombre->setFocus();
    PegarConTeclas(v.nombre, QStringLiteral("A\r\nB"));
    EXPECT_EQ(v.nombre->text(), QStringLiteral("A B"));
}

TEST(EntradaTexto, LasCajasDeSoloLecturaNoSeTocan)
{
    Ventana v;
    v.llana->setReadOnly(true);
    v.llana->setPlainText(U("Łódź"));
    v.llana->appendPlainText(U("línea\tcon ź"));
    EXPECT_EQ(v.llana->toPlainText(), U("Łódź\nlínea\tcon ź"));
}

} // namespace
