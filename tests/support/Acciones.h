#pragma once
// What a user does to a window in a test: clicks on a grid's cells and headers, and
// dealing with a window that the code under test shows (usually modally, from inside its
// exec()).
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QFileDialog;
class QTimer;
class vaSpread;

// The window's control of that name (of a control array, the one whose "Index" property
// is indice); a missing one fails the test and gives null.
template <class T>
T *Hijo(const QWidget *ventana, const char *nombre, int indice = -1)
{
    const QString n = QString::fromLatin1(nombre);
    if (indice < 0) {
        T *c = ventana->findChild<T *>(n);
        EXPECT_NE(c, nullptr) << "no control " << nombre;
        return c;
    }
    for (T *c : ventana->findChildren<T *>(n))
        if (c->property("Index").toInt() == indice)
            return c;
    ADD_FAILURE() << "no control " << nombre << "(" << indice << ")";
    return nullptr;
}

// The middle of a cell (1-based, as the grid counts) and of a column's header, in the
// coordinates of the grid's viewport and of the header's viewport.
QPoint CentroCelda(vaSpread *grid, int col, int row);
QPoint CentroCabecera(vaSpread *grid, int col);
// Clicks as the mouse gives them; the cell is scrolled into view first.
void ClicCelda(vaSpread *grid, int col, int row, Qt::KeyboardModifiers modificadores = {});
void DobleClicCelda(vaSpread *grid, int col, int row);
void ClicCabecera(vaSpread *grid, int col);
void DobleClicCabecera(vaSpread *grid, int col);
// A double click as the window system delivers it: press, release, double click, release.
void DobleClic(QWidget *w, QPoint p);
// A key pressed while the keyboard is in that window: it goes to the window's focus
// widget, or to the window itself when none has the focus.
void PulsarTecla(QWidget *ventana, Qt::Key tecla);

// While it lives, message boxes, input boxes and file choosers are the real ones (so a
// test can press keys in them), not the scripted doubles.
class DialogosReales {
public:
    DialogosReales();
    ~DialogosReales();
    DialogosReales(const DialogosReales &) = delete;
    DialogosReales &operator=(const DialogosReales &) = delete;
};

// While it lives, each real message box shown is answered with its button of that role
// (YesRole, NoRole...) and its text recorded; `antes` runs first, while the box is open
// (to see, say, what a file holds while the question is asked).
class RespuestasReales {
public:
    explicit RespuestasReales(QMessageBox::ButtonRole rol, std::function<void()> antes = {});
    ~RespuestasReales();
    RespuestasReales(const RespuestasReales &) = delete;
    RespuestasReales &operator=(const RespuestasReales &) = delete;

    QStringList textos;

private:
    std::unique_ptr<QTimer> mReloj;
};

// In a real file dialog, a name typed in its name box as the user types it (the box has
// the focus, so a file the dialog had selected is no longer chosen) and its Abrir or
// Guardar button pressed.
void EscribirYAceptar(QFileDialog *dialogo, const QString &nombre);

// Waits, while the test goes on, for a window to be shown: a window whose objectName is
// `ventana`, or of that class (e.g. "QMessageBox"). Each time one appears, `accion` runs
// on it (up to `veces` times; later ones are only counted). A window still open after its
// action is closed as code closes it, so a failing action never leaves the test hanging;
// Dejar leaves it open instead (a window that ends by itself, such as a countdown).
// If none has appeared by the time the wait ends (goes out of scope), the test fails and
// says which window it was waiting for.
class EsperaVentana {
public:
    enum class Tras { Cerrar, Dejar };
    EsperaVentana(QString ventana, std::function<void(QWidget *)> accion, int veces = 1, Tras tras = Tras::Cerrar);
    ~EsperaVentana();
    EsperaVentana(const EsperaVentana &) = delete;
    EsperaVentana &operator=(const EsperaVentana &) = delete;

    // How many times such a window appeared.
    int Vistas() const { return mVistas; }

private:
    class Filtro;
    void Mirar();
    void Aparecida(QWidget *w);
    static void Cerrar(QWidget *w);

    QString mVentana;
    std::function<void(QWidget *)> mAccion;
    int mVeces;
    Tras mTras;
    int mVistas = 0;
    QList<QPointer<QWidget>> mAbiertas; // appeared and still shown
    std::unique_ptr<QTimer> mReloj;
    std::unique_ptr<Filtro> mFiltro;
};
