#pragma once
// Single-instance windows: the first reference creates a window, later references get
// the same one until it is unloaded. Unloading by code marks the window so that its
// close handling can tell it from the user's close box.
#include <QPointer>
#include <QWidget>

class QDialog;

namespace Ventanas {

QWidget *Buscar(const char *nombre);
void Registrar(const char *nombre, QWidget *ventana);
// Closes and destroys the window of that class name when it is loaded.
void Descargar(const char *nombre);
// A dialog whose every closing unloads it, so that its next showing starts afresh.
void DescargarAlTerminar(QDialog *dialogo);
// True while the window's closing was started by code, not by the user.
bool CierrePorCodigo(const QWidget *ventana);
void MarcarCierrePorCodigo(QWidget *ventana);

template <class T>
T *Obtener()
{
    auto *w = qobject_cast<T *>(Buscar(T::staticMetaObject.className()));
    if (!w) {
        w = new T;
        Registrar(T::staticMetaObject.className(), w);
    }
    return w;
}

template <class T>
bool Cargada()
{
    return Buscar(T::staticMetaObject.className()) != nullptr;
}

template <class T>
void Descargar()
{
    Descargar(T::staticMetaObject.className());
}

} // namespace Ventanas
