#pragma once
// Typed access to a window's controls by name, the way the controllers fill and read
// the windows they are given. A name the window lacks fails like a late-bound call to a
// member the object does not have (error 438).
#include <QString>
#include <QVariant>

class QWidget;

class Controles {
public:
    explicit Controles(QWidget *ventana);

    QWidget *Ventana() const { return mVentana; }
    QWidget *Control(const QString &nombre) const;
    template <class T>
    T *Como(const QString &nombre) const
    {
        T *c = qobject_cast<T *>(Control(nombre));
        if (!c)
            NoAdmite(nombre);
        return c;
    }

    // Text of a text box, label, button, combo box or frame.
    QString Texto(const QString &nombre) const;
    void FijarTexto(const QString &nombre, const QString &texto) const;
    // Check boxes and option buttons.
    bool Marcado(const QString &nombre) const;
    void Marcar(const QString &nombre, bool marcado) const;
    // Shown within the window (its own Visible, whether or not the window is on screen).
    bool Visible(const QString &nombre) const;
    void Foco(const QString &nombre) const;
    // The control's "Tag" property.
    QString Tag(const QString &nombre) const;
    // A public member of the window (a property of the window object).
    QVariant Miembro(const char *nombre) const;

private:
    [[noreturn]] void NoAdmite(const QString &nombre) const;
    QWidget *mVentana;
};
