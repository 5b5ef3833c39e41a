#pragma once
// Typed access to a window's controls by name, the way the controllers fill and read
// the windows they are given. A name the window lacks, or a control that has no such
// property, fails like a late-bound call to a member the object does not have (error
// 438); the list operations fail like the list controls do (380 for a bad ListIndex,
// 381 for an item that is not there, 383 for a text a drop-down list does not hold).
//
// Controls by kind:
// - Texto/FijarTexto: text box, label, button, check box, option button, frame caption,
//   multi-line box, date box (its text), drop-down. On an editable drop-down the text
//   is the edit text; on a drop-down list (not editable) and on a list box, FijarTexto
//   selects the item with that text (exact, else ignoring case) and "" selects none.
// - Marcado/Marcar: check boxes and option buttons.
// - AddItem, RemoveItem, Clear, ListCount, List, ListIndex, ItemData: drop-downs and
//   list boxes, items counted from 0, -1 = no item.
// - Fecha/FijarFecha: date boxes.
#include <QDate>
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

    QString Texto(const QString &nombre) const;
    void FijarTexto(const QString &nombre, const QString &texto) const;
    // The text becomes the old text followed by texto. A multi-line box takes it at its
    // end without rewriting what it holds, so a box of many lines grows in linear time.
    void AnadirTexto(const QString &nombre, const QString &texto) const;
    bool Marcado(const QString &nombre) const;
    void Marcar(const QString &nombre, bool marcado) const;
    QDate Fecha(const QString &nombre) const;
    void FijarFecha(const QString &nombre, const QDate &fecha) const;

    // Lists. AddItem appends (or inserts at `indice`) and returns the new item's index.
    int AddItem(const QString &nombre, const QString &texto, int indice = -1) const;
    void RemoveItem(const QString &nombre, int indice) const;
    void Clear(const QString &nombre) const;
    int ListCount(const QString &nombre) const;
    QString List(const QString &nombre, int indice) const;
    int ListIndex(const QString &nombre) const;
    void FijarListIndex(const QString &nombre, int indice) const;
    // The number (or any value) kept with an item; an invalid QVariant when none was set.
    QVariant ItemData(const QString &nombre, int indice) const;
    void FijarItemData(const QString &nombre, int indice, const QVariant &dato) const;

    // Shown within the window (its own Visible, whether or not the window is on screen).
    bool Visible(const QString &nombre) const;
    void FijarVisible(const QString &nombre, bool visible) const;
    bool Habilitado(const QString &nombre) const;
    void Habilitar(const QString &nombre, bool habilitado) const;
    void Foco(const QString &nombre) const;
    // The control's "Tag" property.
    QString Tag(const QString &nombre) const;
    void FijarTag(const QString &nombre, const QString &tag) const;
    // A public member of the window: a property of the window object. FijarMiembro only
    // writes a member the window has.
    QVariant Miembro(const char *nombre) const;
    void FijarMiembro(const char *nombre, const QVariant &valor) const;

private:
    [[noreturn]] void NoAdmite(const QString &nombre) const;
    QWidget *mVentana;
};
