#include "core/Coleccion.h"

Coleccion::Coleccion(std::initializer_list<QPair<QString, QVariant>> items)
{
    for (const auto &it : items)
        Add(it.first, it.second);
}

int Coleccion::Indice(const QString &clave) const
{
    // Case folding maps one character to one, so only keys of the same length can match.
    for (int i = 0; i < mItems.size(); ++i)
        if (mItems[i].first.size() == clave.size() && mItems[i].first.compare(clave, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Coleccion::Add(const QString &clave, const QVariant &valor)
{
    const int i = Indice(clave);
    if (i >= 0)
        mItems[i].second = valor;
    else
        mItems.append({clave, valor});
}

bool Coleccion::Exists(const QString &clave) const { return Indice(clave) >= 0; }

QVariant Coleccion::Item(const QString &clave) const
{
    const int i = Indice(clave);
    return i >= 0 ? mItems[i].second : QVariant();
}

bool Coleccion::Remove(const QString &clave)
{
    const int i = Indice(clave);
    if (i < 0)
        return false;
    mItems.removeAt(i);
    return true;
}
