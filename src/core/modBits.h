#pragma once
// Unsigned 32-bit shifts and bitwise operations, and the eight-digit hexadecimal form
// under which file checksums are kept.
#include <QString>
#include <QtGlobal>

#include <concepts>
#include <limits>

namespace modBits {

// Shifted left modulo 2^32; a count of 0 or less leaves the value.
quint32 curDesplazarIzquierda(quint32 valor, qint16 n);
// Shifted right; a count of 0 or less leaves the value.
quint32 curDesplazarDerecha(quint32 valor, qint16 n);
quint32 curAndBits(quint32 a, quint32 b);
quint32 curOrBits(quint32 a, quint32 b);
quint32 curXorBits(quint32 a, quint32 b);

// Eight upper-case hex digits of the whole part (fraction dropped); "#OVERFLOW#" below 0
// or from 2^32 on.
QString strHex32(double valor);
QString strHex32(qint64 valor);
// Any other integer type (int, quint32, unsigned long long...).
template <std::integral T>
QString strHex32(T valor)
{
    if constexpr (std::is_unsigned_v<T>) {
        if (quint64(valor) > quint64(std::numeric_limits<quint32>::max()))
            return strHex32(qint64(-1));
    }
    return strHex32(qint64(valor));
}

} // namespace modBits
