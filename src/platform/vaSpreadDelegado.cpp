/*
 * Builds and drives the line edit that edits a vaSpread cell, translating between the view's
 * 0-based model indexes and the grid's 1-based cells. createEditor picks the editor by the
 * column's type and remembers the editor and its index. setEditorData and setModelData read and
 * write through the grid's typed cells. destroyEditor forgets the editor only when it is the
 * remembered one. The event filter turns the editor's keys and double clicks into the grid's own
 * signals, so a window sees one stream of events whether or not a cell is being edited.
 */
#include "platform/vaSpreadDelegado.h"

#include "platform/vaSpread.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

vaSpreadDelegado::vaSpreadDelegado(vaSpread *rejilla) : DelegadoTextoCortado(rejilla), mRejilla(rejilla) {}

QWidget *vaSpreadDelegado::createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &indice) const
{
    // mColumnas is indexed by the 0-based model column, so there is no +1 here, unlike the Celda
    // calls below.
    const vaSpread::Columna &col = mRejilla->mColumnas.at(indice.column());
    // Picture cells get no editor: returning nullptr keeps them from being edited even when they
    // are unlocked.
    if (col.tipo == vaSpread::TipoCelda::Imagen)
        return nullptr;
    auto *editor = new QLineEdit(padre);
    editor->setFrame(false);
    // Number cells are right-aligned like their display. Only text cells take the column's maximum
    // length, and 0 there means no limit.
    if (col.tipo == vaSpread::TipoCelda::Numero)
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (col.tipo == vaSpread::TipoCelda::Texto && col.longitudMaxima > 0)
        editor->setMaxLength(col.longitudMaxima);
    // Remembered so that Editor() and the event filter can tell this editor apart. The index is
    // persistent, so it follows the cell if rows move while the editor is open.
    mEditor = editor;
    mIndice = indice;
    return editor;
}

void vaSpreadDelegado::setEditorData(QWidget *editor, const QModelIndex &indice) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    // The model index is 0-based and the grid's cells are 1-based, hence +1 on both.
    const CeldaSpread *celda = mRejilla->Celda(indice.column() + 1, indice.row() + 1);
    // A cell outside the data rows and columns, or an editor that is no line edit, leaves the
    // editor as it was created.
    if (!e || !celda)
        return;
    // A number is typed without grouping, as it is read back.
    if (celda->tipo() == vaSpread::TipoCelda::Numero)
        e->setText(celda->TieneNumero()
                       ? vaSpread::FormatearNumero(celda->Unidades(), mRejilla->Decimales(indice.column() + 1), false)
                       : QString());
    else
        e->setText(celda->text());
}

void vaSpreadDelegado::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &indice) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    // The typed text goes through the grid's EscribirCelda with the 0-based column rather than
    // into the model argument. A number cell is therefore typed as "1234,50" and stored as 123450
    // units with 2 decimals.
    if (CeldaSpread *celda = mRejilla->Celda(indice.column() + 1, indice.row() + 1); e && celda)
        mRejilla->EscribirCelda(indice.column(), celda, e->text());
}

void vaSpreadDelegado::destroyEditor(QWidget *editor, const QModelIndex &indice) const
{
    // Another editor may already be remembered when an older one is destroyed. Clearing only on a
    // match keeps the open one known.
    if (editor == mEditor) {
        mEditor = nullptr;
        mIndice = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, indice);
}

QLineEdit *vaSpreadDelegado::Editor() const
{
    // QPointer yields nullptr once the line edit is deleted, so a stale editor is never returned.
    return mEditor.data();
}

bool vaSpreadDelegado::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == mEditor.data()) {
        auto *editor = mEditor.data();
        switch (event->type()) {
        case QEvent::KeyPress:
            // While the grid passes on a key it already reported, mReenviando stops it from being
            // reported twice. A key a handler swallowed never reaches the line edit.
            if (!mRejilla->mReenviando && mRejilla->TeclaTragada(static_cast<QKeyEvent *>(event), editor))
                return true;
            break;
        case QEvent::KeyRelease: {
            const auto *k = static_cast<QKeyEvent *>(event);
            // The keypad modifier is stripped, so a keypad key reports the same modifiers as its
            // main-keyboard twin.
            Q_EMIT mRejilla->KeyUp(k->key(), k->modifiers() & ~Qt::KeypadModifier);
            break;
        }
        case QEvent::MouseButtonDblClick: {
            // The editor lies over its cell: a double click on it is one on the cell.
            const QModelIndex i = mIndice;
            Q_EMIT mRejilla->DblClick(i.column() + 1, i.row() + 1);
            return true;
        }
        case QEvent::FocusOut:
            // Focus passing from the editor to the grid itself is noted, so the grid can tell it
            // apart from focus coming from elsewhere.
            if (QApplication::focusWidget() == mRejilla)
                mRejilla->mFocoDesdeEditor = true;
            break;
        default:
            break;
        }
    }
    // The base filter still runs for every editor and keeps its own handling of Tab, Escape and
    // focus loss.
    return QStyledItemDelegate::eventFilter(objeto, event);
}

void vaSpreadDelegado::initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const
{
    DelegadoTextoCortado::initStyleOption(opcion, indice);
    // A picture cell centres its icon in the cell instead of placing it beside the text.
    if (mRejilla->TipoColumna(indice.column() + 1) == vaSpread::TipoCelda::Imagen) {
        opcion->decorationPosition = QStyleOptionViewItem::Top;
        opcion->decorationAlignment = Qt::AlignCenter;
    }
}
