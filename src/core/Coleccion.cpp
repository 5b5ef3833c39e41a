#include "core/Coleccion.h"

namespace {

// Two keys of the same length without regard to case. Field names are plain ASCII: their
// letters are folded here; a key with any other character is left to QString, whose
// folding a few other characters share ("K" and the Kelvin sign).
bool MismaClave(const QString &a, const QString &b)
{
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    for (qsizetype i = 0, n = a.size(); i < n; ++i) {
        const char16_t c = x[i].unicode();
        const char16_t d = y[i].unicode();
        if (c == d)
            continue;
        if (c >= 0x80 || d >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t minuscula = c | 0x20;
        if (minuscula != (d | 0x20) || minuscula < u'a' || minuscula > u'z')
            return false;
    }
    return true;
}

} // namespace

Coleccion::Coleccion(std::initializer_list<QPair<QString, QVariant>> items)
{
    mItems.reserve(qsizetype(items.size()));
    for (const auto &it : items)
        Add(it.first, it.second);
}

int Coleccion::Indice(const QString &clave) const
{
    // Case folding maps one character to one, so only keys of the same length can match.
    for (int i = 0; i < mItems.size(); ++i)
        if (mItems[i].first.size() == clave.size() && MismaClave(mItems[i].first, clave))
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

const QVariant *Coleccion::Buscar(const QString &clave) const
{
    const int i = Indice(clave);
    return i >= 0 ? &mItems[i].second : nullptr;
}

bool Coleccion::Remove(const QString &clave)
{
    const int i = Indice(clave);
    if (i < 0)
        return false;
    mItems.removeAt(i);
    return true;
}
