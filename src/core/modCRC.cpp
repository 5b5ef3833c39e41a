/*
 * Computes reflected CRC-32 by the byte-at-a-time table method, with one accumulator loop serving
 * two tables. Each entry is built by reflecting the index, running eight polynomial steps from the
 * top bit and reflecting back. The text CRC uses the global table, which InicializarTablaCRC must
 * build before it and LiberarTablaCRC releases after. The data and file CRCs use a separate static
 * table built on first use, so they work in any order.
 */
#include "core/modCRC.h"

#include "core/ErrorApp.h"
#include "core/modBits.h"
#include "platform/CodePage.h"
#include "platform/Ficheros.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <vector>

namespace modCRC {
namespace {

constexpr quint32 kPolinomio = 0x04C11DB7;

// gcurTablaCRC: 256 entries while built, one entry once released.
std::vector<quint32> gcurTablaCRC(1, 0);

quint32 Entrada(quint32 i)
{
    // The reflected byte is placed in the top eight bits so the loop below can work from the high
    // bit. The final reflection turns the result into the entry for the low-bit-first loop in
    // Acumular.
    quint32 v = modBits::curDesplazarIzquierda(curReflejarBits(i, 8), 24);
    for (int k = 0; k < 8; ++k) {
        const bool alto = modBits::curAndBits(v, 0x80000000u) != 0;
        v = modBits::curDesplazarIzquierda(v, 1);
        if (alto)
            v = modBits::curXorBits(v, kPolinomio);
    }
    return curReflejarBits(v, 32);
}

quint32 Acumular(quint32 crc, const char *bytes, qsizetype n, const quint32 *tabla)
{
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 b = static_cast<unsigned char>(bytes[i]);
        // The running CRC's low byte, XORed with the input byte, picks the entry, and the other 24
        // bits shift down.
        crc = tabla[(crc & 0xFF) ^ b] ^ (crc >> 8);
    }
    return crc;
}

} // namespace

void InicializarTablaCRC()
{
    gcurTablaCRC.assign(256, 0);
    for (quint32 i = 0; i < 256; ++i)
        gcurTablaCRC[i] = Entrada(i);
}

void LiberarTablaCRC()
{
    gcurTablaCRC.assign(1, 0);
}

quint32 curReflejarBits(quint32 valor, quint8 n)
{
    quint32 r = 0;
    for (int i = 1; i <= n; ++i) {
        // The n - i < 32 test keeps the shift inside 32 bits. Example: valor 1 with n 8 sets only
        // bit 7, giving 0x80.
        if ((valor & 1u) && n - i < 32)
            r |= 1u << (n - i);
        valor >>= 1;
    }
    return r;
}

quint32 curCalcularCRC32(const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    if (gcurTablaCRC.size() != 256)
        throw ErrorApp(9, QStringLiteral("El subíndice está fuera del intervalo"),
                       QStringLiteral("modCRC.curCalcularCRC32"));
    const QByteArray bytes = CodePage::A1252(texto);
    // Starts from all ones and inverts at the end, so two texts of different lengths made only of
    // zero bytes still give different CRCs.
    return Acumular(0xFFFFFFFFu, bytes.constData(), bytes.size(), gcurTablaCRC.data()) ^ 0xFFFFFFFFu;
}

namespace {

// The table of the file CRCs, built once and never released.
const quint32 *TablaFija()
{
    static const std::array<quint32, 256> tabla = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i)
            t[i] = Entrada(i);
        return t;
    }();
    return tabla.data();
}

} // namespace

QString strCRCDatos(const QByteArray &datos)
{
    const quint32 crc = Acumular(0xFFFFFFFFu, datos.constData(), datos.size(), TablaFija());
    return modBits::strHex32(crc ^ 0xFFFFFFFFu).toLower();
}

QString strCRCFichero(const QString &ruta)
{
    const quint32 *tabla = TablaFija();
    const QString origen = QStringLiteral("modCRC.strCRCFichero");
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        throw ErrorApp(53, QStringLiteral("No se encontró el archivo"), origen);
    QFile f;
    if (!Ficheros::AbrirRegular(f, ruta))
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o al archivo"), origen);
    quint32 crc = 0xFFFFFFFFu;
    while (!f.atEnd()) {
        // Reads in blocks of 50000 bytes, so the file is never held whole; the running CRC carries
        // from one block to the next.
        const QByteArray bloque = f.read(50000);
        // An empty read before atEnd means either a read error, which is raised, or the end
        // reached early, which ends the loop.
        if (bloque.isEmpty()) {
            if (f.error() != QFileDevice::NoError)
                throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o al archivo"), origen);
            break;
        }
        crc = Acumular(crc, bloque.constData(), bloque.size(), tabla);
    }
    return modBits::strHex32(crc ^ 0xFFFFFFFFu).toLower();
}

} // namespace modCRC
