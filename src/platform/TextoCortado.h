#pragma once
// Lists and trees whose texts may be cut at the edge of their cell: a text that does not
// fit shows whole as the cell's tooltip. A cell with a tooltip of its own keeps it.
#include <QStyledItemDelegate>

class DelegadoTextoCortado : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // True when the text of an option made for its cell is wider than the room the style
    // gives it there, that is when it is drawn cut.
    static bool Cortado(const QStyleOptionViewItem &opcion, const QWidget *vista);

    bool helpEvent(QHelpEvent *evento, QAbstractItemView *vista, const QStyleOptionViewItem &opcion,
                   const QModelIndex &indice) override;
};
