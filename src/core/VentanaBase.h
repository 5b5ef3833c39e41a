#pragma once
// Small helpers every window of the application uses when it is built.
#include <QWidget>

#include <functional>

namespace VentanaBase {

// Window size from design twips (15 twips = 1 pixel).
constexpr int Px(int twips) { return twips / 15; }

// Names the window and stores its text code, sets a fixed size in twips.
void Preparar(QWidget *ventana, const char *nombre, const char *tag, int anchoTwips, int altoTwips);

// A child control with its name and optional text code, placed at a design position.
template <class W>
W *Control(QWidget *padre, const char *nombre, const char *tag = nullptr)
{
    auto *w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    if (tag)
        w->setProperty("Tag", QString::fromLatin1(tag));
    return w;
}
template <class W>
W *Control(QWidget *padre, const char *nombre, const char *tag, int x, int y, int ancho, int alto)
{
    auto *w = Control<W>(padre, nombre, tag);
    w->setGeometry(Px(x), Px(y), Px(ancho), Px(alto));
    return w;
}

// Key preview: the handler sees every key pressed anywhere in the window before the
// control with the focus; returning true swallows the key.
void VistaPreviaTeclas(QWidget *ventana, std::function<bool(QKeyEvent *)> manejador);

} // namespace VentanaBase
