#pragma once
// A record travelling between layers: values in insertion order, keyed by field name
// (looked up without regard to case). Null (an invalid QVariant) and the empty text stay
// distinct; Count() tells the shape of a record.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Coleccion {
public:
    Coleccion() = default;
    Coleccion(std::initializer_list<QPair<QString, QVariant>> items);

    // Adds a field; an existing key is replaced in place (keeps its position).
    void Add(const QString &clave, const QVariant &valor);
    bool Exists(const QString &clave) const;
    // The value of a field; a missing key gives Null.
    QVariant Item(const QString &clave) const;
    // The field's value in place; nullptr for a missing key.
    const QVariant *Buscar(const QString &clave) const;
    QVariant operator[](const QString &clave) const { return Item(clave); }
    QString Texto(const QString &clave) const { return Item(clave).toString(); }
    bool Remove(const QString &clave);
    int Count() const { return int(mItems.size()); }
    void Clear() { mItems.clear(); }
    const QString &Clave(int i) const { return mItems.at(i).first; }
    const QVariant &Valor(int i) const { return mItems.at(i).second; }

    bool operator==(const Coleccion &o) const = default;

private:
    int Indice(const QString &clave) const;
    QList<QPair<QString, QVariant>> mItems;
};
