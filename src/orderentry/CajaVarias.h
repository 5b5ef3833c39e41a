#pragma once
// A text box of several lines with a maximum length, as the remarks and the concept of a
// payment abroad are entered: the text wraps, Tab moves on to the next control, and
// typing or pasting never makes the text longer than its maximum (a paste is cut to
// what still fits). It takes no line break: Enter types nothing, and a line break pasted
// becomes a blank (EntradaTexto). Text written by code is taken whole.
#include <QTextEdit>

class CajaVarias : public QTextEdit {
    Q_OBJECT
public:
    explicit CajaVarias(QWidget *padre = nullptr);

    int maxLength() const { return mMaximo; }
    void setMaxLength(int maximo) { mMaximo = maximo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *origen) override;

private:
    // Characters that may still be typed in place of the selection.
    int Cabe() const;

    int mMaximo = 0;
};
