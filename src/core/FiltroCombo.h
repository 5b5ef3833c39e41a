#pragma once
// Puts the incremental search (Globals::AutoCompletarCombo) on a combo box whose value
// is chosen from its list: each character typed selects the first item that begins with
// the text typed so far and highlights the item's untyped rest. No other key edits the
// text: Backspace, Delete, the arrows, paste, cut and undo do nothing in the box, so
// the text is always an item of the list or what code put there. Tab moves the focus;
// Enter and Esc go on to the window; Alt+arrows still open the list.
//
// The combo is made editable (the highlighted rest needs a text part), adds no item on
// Enter and has no completer of its own.
#include <QObject>

class QComboBox;
class QEvent;

class FiltroCombo : public QObject {
    Q_OBJECT
public:
    // Owned by the combo box.
    explicit FiltroCombo(QComboBox *cbo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool Tecla(QEvent *evento);

    QComboBox *mCbo;
};

namespace FiltrosTeclado {
FiltroCombo *Instalar(QComboBox *cbo);
} // namespace FiltrosTeclado
