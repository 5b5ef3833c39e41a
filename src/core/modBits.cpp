/*
 * Out-of-range shift counts get a defined result instead of being left to the language; the
 * bitwise helpers are plain operators. Both hex overloads share one range check and one formatting
 * path, and the double overload truncates toward zero first.
 */
#include "core/modBits.h"

#include <cmath>

namespace modBits {

quint32 curDesplazarIzquierda(quint32 valor, qint16 n)
{
    if (n <= 0)
        return valor;
    // C++ leaves a shift by the type's width or more undefined, so counts of 32 or more give 0
    // explicitly: 1 shifted by 31 is 0x80000000, and shifted by 32 it is 0.
    return n >= 32 ? 0 : valor << n;
}

quint32 curDesplazarDerecha(quint32 valor, qint16 n)
{
    if (n <= 0)
        return valor;
    return n >= 32 ? 0 : valor >> n;
}

quint32 curAndBits(quint32 a, quint32 b) { return a & b; }
quint32 curOrBits(quint32 a, quint32 b) { return a | b; }
quint32 curXorBits(quint32 a, quint32 b) { return a ^ b; }

QString strHex32(qint64 valor)
{
    if (valor < 0 || valor > qint64(0xFFFFFFFF))
        return QStringLiteral("#OVERFLOW#");
    // Pads to eight digits: 255 becomes "000000FF".
    return QStringLiteral("%1").arg(quint32(valor), 8, 16, QChar(u'0')).toUpper();
}

QString strHex32(double valor)
{
    const double entero = std::trunc(valor);
    if (!(entero >= 0.0 && entero < 4294967296.0)) // NaN fails too
        return QStringLiteral("#OVERFLOW#");
    return strHex32(qint64(entero));
}

} // namespace modBits
