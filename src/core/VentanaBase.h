#pragma once
// What every window of the application is built with: its name and size, its controls at
// their design positions (twips, 15 to the pixel), its load at the first showing, the key
// preview, the error box and the closing rule of the two top windows. (Unloading a dialog
// when it closes is Ventanas::DescargarAlTerminar.)
//
// Controls made here carry their control name as objectName and their text code as the
// dynamic property "Tag"; Globals::CargarTextosFormulario gives them their texts when the
// window loads. A design position is relative to the control's container.
#include "platform/Dialogos.h"

#include <QWidget>

#include <exception>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class vaSpread;

namespace VentanaBase {

// Window size from design twips (15 twips = 1 pixel).
constexpr int Px(int twips) { return twips / 15; }

// A design position and size in twips, relative to the container.
struct Twips {
    int x = 0, y = 0, ancho = 0, alto = 0;
};

// What a control shows: a text code ("0001", shown as numbered text 10001 once the
// window loads), a fixed design text (UTF-8), or nothing.
struct Rotulo {
    const char *tag = nullptr;
    const char *texto = nullptr;
};
inline Rotulo Codigo(const char *tag) { return {tag, nullptr}; }
inline Rotulo Fijo(const char *texto) { return {nullptr, texto}; }

// Names the window and stores its text code; a fixed size in twips when both are given.
void Preparar(QWidget *ventana, const char *nombre, const char *tag, int anchoTwips, int altoTwips);

// A window larger than some screens: its controls go on the sheet returned, of the design
// size in twips, in a scroll area that fills the window. AjustarAPantalla then sizes the
// window for its screen.
QWidget *Hoja(QWidget *ventana, int anchoTwips, int altoTwips);
// Fixes the size of a window made with Hoja for the free area of its screen, as
// TamanoEnPantalla says, before it shows: a screen too small for the design shows part of
// the sheet, and the scroll bars (and the focus moving) reach every control.
void AjustarAPantalla(QWidget *ventana);
// The size of a window designed at diseno on a screen whose free area is libre, its frame
// (title bar and borders) taking marco more: the design size where it fits, otherwise the
// largest that fits.
QSize TamanoEnPantalla(QSize diseno, QSize libre, QSize marco);

// Any control: its name and optional text code, and a design position when given.
template <class W>
W *Control(QWidget *padre, const char *nombre, const char *tag = nullptr)
{
    auto *w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    if (tag)
        w->setProperty("Tag", QString::fromLatin1(tag));
    return w;
}
void Colocar(QWidget *control, Twips pos);
template <class W>
W *Control(QWidget *padre, const char *nombre, const char *tag, Twips pos)
{
    W *w = Control<W>(padre, nombre, tag);
    Colocar(w, pos);
    return w;
}
template <class W>
W *Control(QWidget *padre, const char *nombre, const char *tag, int x, int y, int ancho, int alto)
{
    return Control<W>(padre, nombre, tag, Twips{x, y, ancho, alto});
}

// The usual controls. Buttons are never the default button and never become one by
// getting the focus: Enter does what each window says. A password box masks with "*".
QPushButton *Boton(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos);
QLabel *Etiqueta(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos,
                 Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
QLineEdit *Caja(QWidget *padre, const char *nombre, Twips pos, int longitudMaxima = 0);
QLineEdit *CajaClave(QWidget *padre, const char *nombre, Twips pos, int longitudMaxima = 0);
// The usual heights of a one-line box and of the caption that stands above it.
inline constexpr int kAltoCaja = 315;
inline constexpr int kAltoEtiqueta = 240;
// A box of the usual height, and a field caption standing above its box.
QLineEdit *CajaCampo(QWidget *padre, const char *nombre, int longitudMaxima, int x, int y, int ancho);
QLabel *TituloCampo(QWidget *padre, const char *nombre, Rotulo rotulo, int x, int y, int ancho);
QCheckBox *Casilla(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos);
QRadioButton *Opcion(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos);
// A drop-down list: only its items can be chosen unless it is editable.
QComboBox *Combo(QWidget *padre, const char *nombre, Twips pos, bool editable = false);
// A frame with a caption, and a frame without one (a picture box, a panel of controls).
QGroupBox *Marco(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos);
QFrame *Panel(QWidget *padre, const char *nombre, Twips pos);
// A horizontal line across the given width.
QFrame *Linea(QWidget *padre, const char *nombre, Twips pos);
// A list grid of that many columns and no rows yet; its columns are never narrower than
// their header texts.
vaSpread *Rejilla(QWidget *padre, const char *nombre, Twips pos, int columnas);

// Makes a password box show "*" for each character typed, as the design's boxes do.
void MascaraAsterisco(QLineEdit *caja);

// Key preview: the handler sees each key typed into the window's own controls (the window
// included) once, before the control that gets it; returning true swallows the key.
// Keys of any other window never reach it, even of a window that belongs to this one: a
// message box, a dialog, an open drop-down list or menu gets its keys first and alone.
void VistaPreviaTeclas(QWidget *ventana, std::function<bool(QKeyEvent *)> manejador);
// The common key preview (Globals::TeclaFormulario): every key marks activity, and Esc
// closes the window through its own close rule and goes no further.
void VistaPreviaTeclas(QWidget *ventana);

// The window's load: runs once, when the window is first shown (the opener has set what
// the load reads by then), before the window paints.
void CargarAlMostrar(QWidget *ventana, std::function<void()> carga);

// How a window words an error its handler trapped. The text is the numbered leading text
// (when there is one) and a line break, then the error's detail; the title is the
// numbered text `titulo` when there is one, otherwise what `tituloDe` says.
struct FormaError {
    enum class Detalle { Descripcion, NumeroYDescripcion, OrigenYDescripcion };
    enum class TituloDe { Origen, Ventana, Aplicacion };
    long cabecera = 0;
    Detalle detalle = Detalle::Descripcion;
    Dlg::Icono icono = Dlg::Icono::Exclamacion;
    long titulo = 0;
    TituloDe tituloDe = TituloDe::Origen;
};
// Shows the error in a message box over the window, in the form given; by default its
// description, the exclamation icon and the error's source as title. Errors other than
// ErrorApp show their text as description, number -1 and no source.
void MostrarError(QWidget *ventana, const std::exception &e, const FormaError &forma = {});

// The closing rule of the logon and main windows. A close started by code, or once the
// application is leaving (saliendo, or the process end already requested), goes without
// a question; the user's close (close box, Esc) asks text 10676 "¿Desea salir de la
// Aplicación?" under the numbered title and goes only on Sí.
enum class Cierre { SinPregunta, Confirmado, Rechazado };
Cierre ReglaCierre(QWidget *ventana, bool saliendo, long titulo);
// The question alone, for an exit command: true on Sí.
bool ConfirmarSalida(QWidget *ventana, long titulo);

} // namespace VentanaBase
