/*
 * Cleans what users put into editable text boxes through one application-wide event filter. Filtro
 * sees key presses, input-method commits, context menus, drops and mouse releases, finds the box
 * each is for with Caja, and then lets the event through, swallows it, or sends a cleaned copy in
 * its place through EnSuLugar. Tecleado and Pegado hold the text rules the filter applies, and
 * other code reuses them. The UnaLinea and FiltroPropio dynamic properties on a box change how the
 * filter treats it. Instalar takes effect only once a QCoreApplication exists, and gFiltro records
 * that it did.
 */
#include "core/EntradaTexto.h"

#include "core/FiltrosTeclado.h"
#include "platform/CodePage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace EntradaTexto {
namespace {

// Dynamic property names, written by UnaLinea and FiltroPropio and read back with property(); a
// box that never had one set reads false through toBool.
const char *const kUnaLinea = "EntradaUnaLinea";
const char *const kFiltroPropio = "EntradaFiltroPropio";

// The editable text box an event aimed at o is for: o itself, or the box whose viewport
// o is (mouse, drop and context-menu events of a box of several lines go there).
QWidget *Caja(QObject *o)
{
    // A read-only box gives nullptr, so the filter leaves every event aimed at it untouched.
    if (auto *l = qobject_cast<QLineEdit *>(o))
        return l->isReadOnly() ? nullptr : l;
    if (auto *t = qobject_cast<QTextEdit *>(o))
        return t->isReadOnly() ? nullptr : t;
    if (auto *p = qobject_cast<QPlainTextEdit *>(o))
        return p->isReadOnly() ? nullptr : p;
    // Not a box itself: only a viewport whose parent is a multi-line box counts, and the recursive
    // call still applies the parent's read-only check.
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !w->parentWidget())
        return nullptr;
    QWidget *padre = w->parentWidget();
    if (auto *t = qobject_cast<QTextEdit *>(padre); t && t->viewport() == w)
        return Caja(t);
    if (auto *p = qobject_cast<QPlainTextEdit *>(padre); p && p->viewport() == w)
        return Caja(p);
    return nullptr;
}

// A QLineEdit is one line by its type; a multi-line box counts only when it is marked with
// UnaLinea.
bool DeUnaLinea(const QWidget *caja) { return qobject_cast<const QLineEdit *>(caja) || EsUnaLinea(caja); }

// Inserts at the cursor, replacing any selection as insert and insertPlainText do, so the result
// matches the box's own Paste except that the text is first cleaned by Pegado.
void Pegar(QWidget *caja, const QString &texto)
{
    const QString limpio = Pegado(texto, DeUnaLinea(caja));
    if (auto *l = qobject_cast<QLineEdit *>(caja))
        l->insert(limpio);
    else if (auto *t = qobject_cast<QTextEdit *>(caja))
        t->insertPlainText(limpio);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(caja))
        p->insertPlainText(limpio);
}

// The caller owns the returned menu; nullptr for any widget that is not one of the three box
// types.
QMenu *MenuEstandar(QWidget *caja)
{
    if (auto *l = qobject_cast<QLineEdit *>(caja))
        return l->createStandardContextMenu();
    if (auto *t = qobject_cast<QTextEdit *>(caja))
        return t->createStandardContextMenu();
    if (auto *p = qobject_cast<QPlainTextEdit *>(caja))
        return p->createStandardContextMenu();
    return nullptr;
}

class Filtro : public QObject {
public:
    // The first switch rejects uninteresting event types cheaply, before Caja's casts run on every
    // event of the application; returning false lets those events continue normally.
    bool eventFilter(QObject *objeto, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        QWidget *caja = Caja(objeto);
        if (!caja)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            return Tecla(objeto, caja, static_cast<QKeyEvent *>(e));
        case QEvent::InputMethod:
            return Composicion(objeto, caja, static_cast<QInputMethodEvent *>(e));
        case QEvent::ContextMenu:
            // For a box marked FiltroPropio, the context menu, drops and middle-click paste are
            // left to the box; key presses and composition still pass through here, and Tecla
            // skips only the Paste shortcut for such boxes.
            return caja->property(kFiltroPropio).toBool() ? false
                                                           : Menu(caja, static_cast<QContextMenuEvent *>(e));
        case QEvent::Drop:
            return caja->property(kFiltroPropio).toBool() ? false
                                                           : Soltar(objeto, caja, static_cast<QDropEvent *>(e));
        case QEvent::MouseButtonRelease:
            return caja->property(kFiltroPropio).toBool() ? false
                                                           : Seleccion(objeto, caja, static_cast<QMouseEvent *>(e));
        default:
            return false;
        }
    }

private:
    // Sends the event in place of the one it stands for, which goes no further.
    static bool EnSuLugar(QObject *objeto, QEvent *original, QEvent *otro)
    {
        // sendEvent delivers synchronously, so by the time it returns the box has already handled
        // the cleaned copy.
        QCoreApplication::sendEvent(objeto, otro);
        // The replacement has already gone wherever it had to (to the parents too).
        original->accept();
        return true;
    }

    static bool Tecla(QObject *objeto, QWidget *caja, QKeyEvent *k)
    {
        // The Paste shortcut is done here rather than by the box, so clipboard text goes through
        // Pegado; a FiltroPropio box keeps its own paste.
        if (k->matches(QKeySequence::Paste) && !caja->property(kFiltroPropio).toBool()) {
            Pegar(caja, QGuiApplication::clipboard()->text());
            k->accept();
            return true;
        }
        // Only boxes marked UnaLinea: a QLineEdit gets Enter as usual. Returning true keeps the
        // key out of the box, while the ignored event can still travel on to the parent widgets.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && EsUnaLinea(caja)) {
            // No line break in a one-line field; the window may still act on the key.
            k->ignore();
            return true;
        }
        const QString texto = k->text();
        const QString limpio = Tecleado(texto);
        // Unchanged text, which includes keys that carry no text such as the arrows, lets the
        // event through untouched.
        if (limpio == texto)
            return false;
        // Every character was refused: the key is swallowed and, being accepted, does not reach
        // the window either.
        if (limpio.isEmpty()) {
            k->accept();
            return true;
        }
        // The copy keeps type, key, modifiers and the repeat flag; only the text changes, and the
        // count becomes its new length. Example: a key with text "aŁ" becomes "a" with count 1.
        QKeyEvent otra(k->type(), k->key(), k->modifiers(), limpio, k->isAutoRepeat(), ushort(limpio.size()));
        return EnSuLugar(objeto, k, &otra);
    }

    static bool Composicion(QObject *objeto, QWidget *caja, QInputMethodEvent *im)
    {
        const QString texto = im->commitString();
        // Composed text into a one-line field also loses line breaks and control characters; a
        // multi-line box gets only the 1252 rule.
        const QString limpio = DeUnaLinea(caja) ? Pegado(texto, true) : Tecleado(texto);
        if (limpio == texto)
            return false;
        // Pre-edit text and attributes are copied so a composition in progress is not disturbed;
        // only the committed text is replaced, at the same replacement range.
        QInputMethodEvent otra(im->preeditString(), im->attributes());
        otra.setCommitString(limpio, im->replacementStart(), im->replacementLength());
        return EnSuLugar(objeto, im, &otra);
    }

    // The box's own menu, with its Paste filtered.
    static bool Menu(QWidget *caja, QContextMenuEvent *c)
    {
        QMenu *menu = MenuEstandar(caja);
        if (!menu)
            return false;
        // The menu may outlive the box; the QPointer turns a deleted box into a skipped paste.
        QPointer<QWidget> destino = caja;
        for (QAction *a : menu->actions()) {
            if (!FiltrosTeclado::EsAccionEstandar(a, QKeySequence::Paste))
                continue;
            // The standard connection is removed so the box's own unfiltered paste never runs;
            // Pegar is connected in its place, with caja as context so the connection ends with
            // the box.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, caja, [destino] {
                if (destino)
                    Pegar(destino, QGuiApplication::clipboard()->text());
            });
        }
        // popup returns at once, so the menu deletes itself on close instead of being deleted
        // here.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(c->globalPos());
        c->accept();
        return true;
    }

    // The middle button pastes the selection where the systems have one.
    static bool Seleccion(QObject *objeto, QWidget *caja, QMouseEvent *m)
    {
        QClipboard *portapapeles = QGuiApplication::clipboard();
        // Only the middle button, and only where the clipboard has a selection; any other release
        // continues normally.
        if (m->button() != Qt::MiddleButton || !portapapeles->supportsSelection())
            return false;
        const QPoint p = m->position().toPoint();
        // The cursor first moves to the clicked point so the selection goes in there; in a
        // multi-line box only a click on the viewport has coordinates that cursorForPosition can
        // use.
        if (auto *l = qobject_cast<QLineEdit *>(caja)) {
            l->deselect();
            l->setCursorPosition(l->cursorPositionAt(p));
        } else if (auto *t = qobject_cast<QTextEdit *>(caja); t && objeto == t->viewport()) {
            t->setTextCursor(t->cursorForPosition(p));
        } else if (auto *pt = qobject_cast<QPlainTextEdit *>(caja); pt && objeto == pt->viewport()) {
            pt->setTextCursor(pt->cursorForPosition(p));
        } else {
            return false;
        }
        Pegar(caja, portapapeles->text(QClipboard::Selection));
        m->accept();
        return true;
    }

    static bool Soltar(QObject *objeto, QWidget *caja, QDropEvent *d)
    {
        const QMimeData *datos = d->mimeData();
        if (!datos || !datos->hasText())
            return false;
        const QString texto = datos->text();
        const QString limpio = Pegado(texto, DeUnaLinea(caja));
        // With HTML present the drop is replaced even when its text is already clean, since the
        // copy carries plain text only and rich content never reaches the box.
        if (limpio == texto && !datos->hasHtml())
            return false;
        // The stack-held data lives through the synchronous send of the copy that points to it.
        QMimeData filtrados;
        filtrados.setText(limpio);
        QDropEvent otra(d->position(), d->possibleActions(), &filtrados, d->buttons(), d->modifiers(), d->type());
        otra.setDropAction(d->dropAction());
        EnSuLugar(objeto, d, &otra);
        // The box's answer to the copy is passed back on the original event, so the drag source
        // learns which action was taken.
        d->setDropAction(otra.dropAction());
        d->setAccepted(otra.isAccepted());
        return true;
    }
};

// Parented to the application instance, so it goes away with it; non-null means the filter is
// installed.
Filtro *gFiltro = nullptr;

// CR, LF, vertical tab, form feed and the Unicode line and paragraph separators all count as line
// breaks.
bool EsSalto(QChar c) { return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x2028) || c == QChar(0x2029); }

} // namespace

void Instalar()
{
    // Later calls do nothing; a call before the application exists leaves gFiltro null, so a later
    // call still installs.
    if (gFiltro || !QCoreApplication::instance())
        return;
    gFiltro = new Filtro;
    gFiltro->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gFiltro);
}

QString Tecleado(const QString &texto) { return CodePage::Solo1252(texto); }

// Example, one line: "12\r\n34\tx" gives "12 34 x": the CR LF run becomes one blank and the tab,
// being below 0x20, becomes another. A run like "\n\n" also gives a single blank.
QString Pegado(const QString &texto, bool unaLinea)
{
    const QString en1252 = CodePage::Solo1252(texto);
    if (!unaLinea)
        return en1252;
    QString r;
    r.reserve(en1252.size());
    for (qsizetype i = 0; i < en1252.size(); ++i) {
        const QChar c = en1252[i];
        if (EsSalto(c)) {
            // One blank for a line break, whatever its form (CR LF, LF, CR).
            while (i + 1 < en1252.size() && EsSalto(en1252[i + 1]))
                ++i;
            r += u' ';
        } else {
            // Other control characters (below 0x20, and DEL) become one blank each, without
            // collapsing runs.
            r += c.unicode() < 0x20 || c.unicode() == 0x7F ? QChar(u' ') : c;
        }
    }
    return r;
}

void UnaLinea(QWidget *caja) { caja->setProperty(kUnaLinea, true); }

bool EsUnaLinea(const QWidget *caja) { return caja && caja->property(kUnaLinea).toBool(); }

void FiltroPropio(QWidget *caja) { caja->setProperty(kFiltroPropio, true); }

} // namespace EntradaTexto
