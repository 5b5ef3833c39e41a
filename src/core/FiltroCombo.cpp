/*
 * Turns a combo box into a pick-only field with incremental search. The constructor makes the box
 * editable and installs this object as the event filter of both the combo and its line edit.
 * eventFilter sends key presses to Tecla, which passes each typed character to
 * Globals::AutoCompletarCombo and swallows the key. It cuts the context menu down to copy and
 * select-all, and it swallows middle-button releases and committed input-method text, so nothing
 * reaches the text except through the search.
 */
#include "core/FiltroCombo.h"

#include "core/FiltrosTeclado.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

// The combo is the QObject parent, so the filter is deleted with the combo.
FiltroCombo::FiltroCombo(QComboBox *cbo) : QObject(cbo), mCbo(cbo)
{
    cbo->setEditable(true);
    cbo->setInsertPolicy(QComboBox::NoInsert);
    cbo->setCompleter(nullptr);
    // Dropping text onto the field would edit it without going through the search.
    cbo->lineEdit()->setAcceptDrops(false);
    // Keys and menus can reach either the combo or its line edit, so the filter is installed on
    // both.
    cbo->installEventFilter(this);
    cbo->lineEdit()->installEventFilter(this);
}

bool FiltroCombo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Events of any other object pass through untouched.
    if (objeto != mCbo && objeto != mCbo->lineEdit())
        return false;
    switch (evento->type()) {
    case QEvent::KeyPress:
        return Tecla(evento);
    case QEvent::ContextMenu: {
        // Copy and select-all only: nothing may be typed or pasted into the text.
        auto *cm = static_cast<QContextMenuEvent *>(evento);
        QMenu *menu = mCbo->lineEdit()->createStandardContextMenu();
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && !FiltrosTeclado::EsAccionEstandar(a, QKeySequence::Copy)
                && !FiltrosTeclado::EsAccionEstandar(a, QKeySequence::SelectAll))
                a->setEnabled(false);
        // exec runs a nested event loop; if the menu is destroyed meanwhile the guard becomes
        // null, and deleting null does nothing.
        QPointer<QMenu> guardia(menu);
        menu->exec(cm->globalPos());
        delete guardia;
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The middle button would paste the selection.
        return static_cast<QMouseEvent *>(evento)->button() == Qt::MiddleButton;
    case QEvent::InputMethod:
        // Composed input-method text is dropped instead of typed; events with an empty commit
        // string, such as preedit updates, pass.
        return !static_cast<QInputMethodEvent *>(evento)->commitString().isEmpty();
    default:
        return false;
    }
}

bool FiltroCombo::Tecla(QEvent *evento)
{
    auto *k = static_cast<QKeyEvent *>(evento);
    // Returning false lets the default handling move the focus.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return false;
    if (FiltrosTeclado::EsCaracter(k)) {
        // The event text may hold more than one unit, so each one is searched in turn;
        // AutoCompletar ignores codes outside 32–127, ñ and Ñ, such as surrogate halves.
        for (const QChar c : k->text()) {
            int tecla = c.unicode();
            Globals::AutoCompletarCombo(mCbo, tecla);
        }
        // Returning true keeps the character out of the line edit, which only ever shows what the
        // search wrote.
        return true;
    }
    // Shortcuts that would change the text; the modifier test below must not let them through.
    const bool edita = k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)
        || k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)
        || k->matches(QKeySequence::Delete) || k->matches(QKeySequence::Backspace)
        || k->matches(QKeySequence::DeleteStartOfWord) || k->matches(QKeySequence::DeleteEndOfWord)
        || k->matches(QKeySequence::DeleteEndOfLine);
    const auto m = k->modifiers();
    // Non-editing shortcuts such as Ctrl+C, Ctrl+A or Alt+Down go on to the box's own handling.
    if ((m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0 && !edita)
        return false;
    // Consumed by the box; Enter and Esc, like any key, go on to the window.
    evento->ignore();
    return true;
}

namespace FiltrosTeclado {
// The caller does not delete the result; the combo owns it.
FiltroCombo *Instalar(QComboBox *cbo) { return new FiltroCombo(cbo); }
} // namespace FiltrosTeclado
