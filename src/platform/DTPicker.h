#pragma once
// The date picker: a date box with a drop-down calendar, shown in the user's short-date
// order. Besides the date's change it reports the keys pressed in it, the way windows
// that track unsaved changes need them: every key as it goes down, and the keys that
// type (characters, Backspace, Enter) once more as typed keys.
#include <QDateEdit>

class DTPicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DTPicker(QWidget *padre = nullptr);

    // The display format of a short-date setting that writes months as "m"
    // ("dd/mm/yyyy" shows as "dd/MM/yyyy": months, not minutes).
    static QString FormatoPresentacion(const QString &formatoFecha);
    void FijarFormato(const QString &formatoFecha);

Q_SIGNALS:
    // The date changed, by the user or by code.
    void Change();
    // A key went down in the picker (Qt key code), before the picker acts on it.
    void KeyDown(int tecla);
    // A typing key: its character code, 8 for Backspace, 13 for Enter.
    void KeyPress(int caracter);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};
