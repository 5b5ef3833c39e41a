/*
 * Fills each window's captions with numbered texts chosen by the configured language, and holds
 * the shared window helpers: centring, clearing inputs, Esc handling, F1 help and loading Qt's
 * Spanish catalogue. CargarTextosFormulario walks the window's title, its actions and every child
 * widget. Each Tag is read as a number and offset by the language's base before LoadResString
 * looks it up. Grids without a Tag get their numeric column headers translated the same way.
 */
#include "core/Localizacion.h"

#include "core/Globals.h"
#include "core/Textos.h"
#include "platform/DialogoFichero.h"
#include "platform/Reloj.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>

#include <algorithm>

namespace {

// Language 1 adds 10000 to a code, 2 adds 20000, and any other value adds 30000: code 15 under
// language 2 is text 20015.
long Base()
{
    switch (Globals::g.gintIdioma) {
    case 1: return 10000;
    case 2: return 20000;
    default: return 30000;
    }
}

QString Tag(const QObject *o) { return o->property("Tag").toString(); }

// A Tag that is not a number raises the lookup error, as a code without a text does.
QString TextoDeTag(const QString &tag)
{
    bool ok = false;
    const long codigo = tag.trimmed().toLong(&ok);
    return LoadResString(ok ? Base() + codigo : -1);
}

// A caption as a label without a buddy shows it: "&" marks no key there, "&&" is one "&".
QString SinMnemonico(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    // Each '&' that is not last is dropped and the next character kept as it is: "&Nombre" gives
    // "Nombre", "a&&b" gives "a&b", and a trailing "&" stays.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'&' && i + 1 < texto.size())
            ++i;
        r += texto[i];
    }
    return r;
}

bool EsNumerico(const QString &s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

void LocalizarRejilla(QTableWidget *rejilla)
{
    // A grid named sprGrid keeps its header height. The others get 14 points in pixels, which is
    // 19 at 96 dpi.
    if (rejilla->objectName() != u"sprGrid") {
        // The header row's height of 14 points.
        rejilla->horizontalHeader()->setFixedHeight(qRound(14 * rejilla->logicalDpiY() / 72.0));
    }
    for (int c = 0; c < rejilla->columnCount(); ++c) {
        QTableWidgetItem *item = rejilla->horizontalHeaderItem(c);
        // A header whose text reads as a number gets the text at base plus that number, with the
        // fraction cut: "12" and "12.7" both give code 12.
        if (item && EsNumerico(item->text()))
            item->setText(LoadResString(Base() + long(item->text().trimmed().toDouble())));
    }
}

void LocalizarControl(QWidget *w)
{
    const QString tag = Tag(w);
    // A widget without a Tag is left alone unless it is a grid, whose headers carry their own
    // codes.
    if (tag.isEmpty()) {
        if (auto *rejilla = qobject_cast<QTableWidget *>(w))
            LocalizarRejilla(rejilla);
        return;
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(TextoDeTag(tag));
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(TextoDeTag(tag));
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(TextoDeTag(tag));
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setText(TextoDeTag(tag));
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        // A label with a buddy keeps its '&' as the shortcut to that buddy. Without one the marks
        // are removed.
        l->setText(l->buddy() ? TextoDeTag(tag) : SinMnemonico(TextoDeTag(tag)));
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        g->setTitle(TextoDeTag(tag));
    } else if (auto *tw = qobject_cast<QTabWidget *>(w)) {
        // Every tab but the last gets the text.
        const QString texto = TextoDeTag(tag);
        for (int i = 0; i + 1 < tw->count(); ++i)
            tw->setTabText(i, texto);
    } else if (auto *tb = qobject_cast<QTabBar *>(w)) {
        const QString texto = TextoDeTag(tag);
        for (int i = 0; i + 1 < tb->count(); ++i)
            tb->setTabText(i, texto);
    }
}

} // namespace

namespace Globals {

void CargarTextosFormulario(QWidget *ventana)
{
    const long base = Base();
    const QString tag = Tag(ventana);
    if (!tag.isEmpty())
        ventana->setWindowTitle(TextoDeTag(tag));

    for (QAction *accion : ventana->findChildren<QAction *>()) {
        // An action whose Tag is not a positive number reads as 0 or less and is skipped with no
        // lookup error, unlike a widget's Tag.
        const long codigo = accion->property("Tag").toString().toLong();
        if (codigo > 0)
            accion->setText(LoadResString(base + codigo));
    }
    // findChildren reaches every descendant, so controls nested in group boxes and tabs are
    // localised too.
    for (QWidget *w : ventana->findChildren<QWidget *>())
        LocalizarControl(w);
}

void CentrarFormulario(QWidget *ventana)
{
    // A window not yet on a screen uses the primary one; with no screen at all the window stays
    // where it is.
    const QScreen *pantalla = ventana->screen() ? ventana->screen() : QApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect r = pantalla->availableGeometry();
    const QSize s = ventana->frameGeometry().size();
    // A window larger than the screen keeps its title bar and its left side on it.
    ventana->move(r.left() + std::max(0, (r.width() - s.width()) / 2), r.top() + std::max(0, (r.height() - s.height()) / 2));
}

void LimpiarFormulario(QWidget *ventana)
{
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The line edit inside a date box or a combo box is not an input of its own.
            if (qobject_cast<QAbstractSpinBox *>(e->parentWidget()) || qobject_cast<QComboBox *>(e->parentWidget()))
                continue;
            e->clear();
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            t->clear();
        } else if (auto *d = qobject_cast<QDateEdit *>(w)) {
            // A date box goes back to today rather than being emptied.
            d->setDate(Reloj::Hoy());
        } else if (auto *o = qobject_cast<QRadioButton *>(w)) {
            // An auto-exclusive radio button refuses to be unchecked, so exclusivity is lifted for
            // this call and then restored.
            const bool exclusivo = o->autoExclusive();
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(exclusivo);
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            c->setCheckState(Qt::Unchecked);
        }
    }
}

bool CargarTraduccionesQt()
{
    // Once a load succeeds the translator is kept, so later calls return true at once. A failed
    // load leaves it null, so a later call tries again.
    static QTranslator *traductor = nullptr;
    if (traductor)
        return true;
    // Installed first, so Qt's catalogue below is asked first.
    Dlg::InstalarTextosDialogoFichero();
    // Owned by the application object, so it lives as long as the application does.
    auto *t = new QTranslator(qApp);
    // "qt_es" gathers the catalogues of every Qt module.
    if (!t->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traductor = t;
    return true;
}

void TeclaFormulario(int tecla, QWidget *ventana)
{
    // Any key counts as activity, Esc or not; without a window the activity is only recorded.
    g.gblnActividad = true;
    if (tecla == Qt::Key_Escape && ventana)
        ventana->close();
}

} // namespace Globals

namespace Tools {

void MostrarAyuda(QWidget *control)
{
    if (!control)
        return;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the event at once, so the control's own F1 handling has run when this
    // returns.
    QCoreApplication::sendEvent(control, &f1);
}

} // namespace Tools
