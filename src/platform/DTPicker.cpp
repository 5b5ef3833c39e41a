/*
 * A date box with a popup calendar that re-emits every date change as Change and reports keys in
 * two forms before the box itself handles them.
 */
#include "platform/DTPicker.h"

#include <QKeyEvent>

DTPicker::DTPicker(QWidget *padre) : QDateEdit(padre)
{
    setCalendarPopup(true);
    connect(this, &QDateEdit::dateChanged, this, &DTPicker::Change);
}

QString DTPicker::FormatoPresentacion(const QString &formatoFecha)
{
    QString formato = formatoFecha;
    // Changes every lowercase 'm' in place, so "dd/mm/yyyy" becomes "dd/MM/yyyy".
    return formato.replace(u'm', u'M');
}

void DTPicker::FijarFormato(const QString &formatoFecha) { setDisplayFormat(FormatoPresentacion(formatoFecha)); }

// The picker holds the focus for its inner line edit, so every key comes here first.
void DTPicker::keyPressEvent(QKeyEvent *evento)
{
    Q_EMIT KeyDown(evento->key());
    // Shift is ignored. Alt still lets a printable character through, while Ctrl or Meta blocks
    // it.
    const auto mods = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString texto = evento->text();
    if (!mods && evento->key() == Qt::Key_Backspace)
        Q_EMIT KeyPress(8);
    else if (!mods && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter))
        Q_EMIT KeyPress(13);
    else if (!texto.isEmpty() && texto[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::MetaModifier)))
        Q_EMIT KeyPress(texto[0].unicode());
    // Called last, so listeners see the key before the box acts on it.
    QDateEdit::keyPressEvent(evento);
}
