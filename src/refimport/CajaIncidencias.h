#pragma once
// The incidents box of the reference imports: a read-only multi-line box that the
// importers and their callers only append to, and that reads back exactly what was
// appended (CR LF line ends included), as the start-up check and the tests read it.
#include <QPlainTextEdit>
#include <QString>

class QWidget;

class CajaIncidencias : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CajaIncidencias(QWidget *padre = nullptr);

    // Appends at the end and shows the end.
    void Anadir(const QString &texto);
    const QString &Texto() const { return mTexto; }

    // The box named "txtIncidencias" of a window (the progress window or a stand-in);
    // ErrorApp 438 when it has none.
    static CajaIncidencias *De(QWidget *ventana);

private:
    QString mTexto;
};
