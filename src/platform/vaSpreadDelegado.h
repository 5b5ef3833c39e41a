#pragma once
// The in-cell editor of vaSpread: a line edit that reports its keys and double clicks as
// the grid's own events, shows a number cell without grouping and writes back through
// the grid's typed cells. A cell whose text is cut shows it whole as its tooltip.
#include "platform/TextoCortado.h"

#include <QPersistentModelIndex>
#include <QPointer>

class QLineEdit;
class vaSpread;

class vaSpreadDelegado : public DelegadoTextoCortado {
    Q_OBJECT
public:
    explicit vaSpreadDelegado(vaSpread *rejilla);

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &opcion,
                          const QModelIndex &indice) const override;
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &indice) const override;

    // The open editor and its cell (0-based), or nullptr / an invalid index.
    QLineEdit *Editor() const;
    QModelIndex IndiceEditado() const { return mIndice; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override;

private:
    vaSpread *mRejilla;
    mutable QPointer<QLineEdit> mEditor;
    mutable QPersistentModelIndex mIndice;
};
