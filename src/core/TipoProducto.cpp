/*
 * Maps the eight remittance product codes to their product and kind words through one fixed table,
 * searched linearly both ways.
 */
#include "core/TipoProducto.h"

#include <array>

namespace Tools {
namespace {

struct TipoProducto {
    const char16_t *codigo;
    const char16_t *producto;
    const char16_t *ambito;
};

constexpr std::array<TipoProducto, 8> kTipos{{
    {u"1", u"Transferencias", u"NACIONALES"},
    {u"2", u"Transferencias", u"TRANSFRONTERIZOS"},
    {u"3", u"Transferencias", u"ESPECIALES"},
    {u"4", u"Nóminas", u"NACIONALES"},
    {u"5", u"Cheques", u"NACIONALES"},
    {u"6", u"Cheques", u"TRANSFRONTERIZOS"},
    {u"7", u"Cheques", u"ESPECIALES"},
    {u"8", u"Pagarés", u"NACIONALES"},
}};

const TipoProducto *Buscar(const QString &codigo)
{
    for (const TipoProducto &t : kTipos)
        if (codigo == QStringView(t.codigo))
            return &t;
    return nullptr;
}

} // namespace

QString strTipoProducto(const QString &producto, const QString &ambito)
{
    // The kind is decided first, in this order: a kind text holding both
    // TRANSFRONTERIZOS and ESPECIALES counts as TRANSFRONTERIZOS.
    QStringView elegido;
    // For example, "Cheques" with "OTROS ESPECIALES" gives "7". "Nóminas" with "TRANSFRONTERIZOS"
    // gives "", since only its NACIONALES row exists.
    if (ambito == u"NACIONALES")
        elegido = u"NACIONALES";
    else if (ambito.contains(u"TRANSFRONTERIZOS"))
        elegido = u"TRANSFRONTERIZOS";
    else if (ambito.contains(u"ESPECIALES"))
        elegido = u"ESPECIALES";
    else
        return {};
    for (const TipoProducto &t : kTipos)
        if (elegido == QStringView(t.ambito) && producto == QStringView(t.producto))
            return QString::fromUtf16(t.codigo);
    return {};
}

QString strAmbitoTipoProducto(const QString &codigo)
{
    const TipoProducto *t = Buscar(codigo);
    return t ? QString::fromUtf16(t->ambito) : QString();
}

QString strDescripcionTipoProducto(const QString &codigo)
{
    const TipoProducto *t = Buscar(codigo);
    if (!t)
        return {};
    // Only the kind is lowercased: code 6 gives "Cheques transfronterizos".
    return QString::fromUtf16(t->producto) + u' ' + QString::fromUtf16(t->ambito).toLower();
}

} // namespace Tools
