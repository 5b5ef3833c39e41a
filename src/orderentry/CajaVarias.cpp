/*
 * Limits what the user can add to the box by counting the characters that still fit in place of
 * the current selection. A keystroke is refused when its text would overflow, Enter never types,
 * and a paste is cleaned by EntradaTexto and then cut to that count.
 */
#include "orderentry/CajaVarias.h"

#include "core/EntradaTexto.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <limits>

CajaVarias::CajaVarias(QWidget *padre) : QTextEdit(padre)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // The remarks and the concept go whole into one record of the payment file: the text
    // wraps on screen but holds no line break.
    EntradaTexto::UnaLinea(this);
    EntradaTexto::FiltroPropio(this);
}

int CajaVarias::Cabe() const
{
    // A maximum of zero or less means no limit; the largest int lets every keystroke and paste
    // through.
    if (mMaximo <= 0)
        return std::numeric_limits<int>::max();
    const QTextCursor c = textCursor();
    const int seleccion = int(c.selectionEnd() - c.selectionStart());
    // The selected text is replaced, so it counts as room: with a maximum of 72, 70 characters and
    // 3 selected, 5 still fit.
    return mMaximo - int(toPlainText().size()) + seleccion;
}

void CajaVarias::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Ignored, so Enter goes on to the parent widget instead of breaking the line.
        e->ignore();
        return;
    }
    const QString texto = e->text();
    // Only printable text typed without Ctrl or Meta is counted, so arrows, deletions and
    // shortcuts still work at the limit.
    const bool escribe =
        !texto.isEmpty() && texto[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (escribe && int(texto.size()) > Cabe()) {
        // Accepting without passing on swallows the key, so nothing is typed.
        e->accept();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void CajaVarias::insertFromMimeData(const QMimeData *origen)
{
    if (!origen || !origen->hasText())
        return;
    const int cabe = Cabe();
    if (cabe <= 0)
        return;
    // The cut comes after the cleaning, so it counts the characters actually inserted.
    insertPlainText(EntradaTexto::Pegado(origen->text(), true).left(cabe));
}
