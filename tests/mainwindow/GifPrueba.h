#pragma once
// A small animated GIF written for the banner tests: two frames of stripes in four
// colours. The picture data is stored without compression (a clear code before every
// two pixels keeps the codes three bits wide), which every GIF reader accepts.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace GifPrueba {

inline QByteArray Imagen(int ancho, int alto)
{
    QByteArray g("GIF89a");
    const auto palabra = [&g](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    palabra(ancho);
    palabra(alto);
    g.append(char(0xF1)).append('\0').append('\0'); // 4 colours, 8 bits each
    const unsigned char colores[] = {0x20, 0x40, 0x90, 0xE0, 0xB0, 0x30, 0xF0, 0xF0, 0xF0, 0x30, 0x90, 0x50};
    g.append(reinterpret_cast<const char *>(colores), sizeof colores);
    g.append("\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01\x00\x00\x00", 19); // loop for ever
    for (int cuadro = 0; cuadro < 2; ++cuadro) {
        g.append("\x21\xF9\x04\x00\x32\x00\x00\x00", 8); // half a second each
        g.append('\x2C');
        palabra(0);
        palabra(0);
        palabra(ancho);
        palabra(alto);
        g.append('\0').append('\x02');
        QByteArray datos;
        quint32 acumulado = 0;
        int bits = 0;
        const auto codigo = [&](int c) {
            acumulado |= quint32(c) << bits;
            for (bits += 3; bits >= 8; bits -= 8, acumulado >>= 8)
                datos.append(char(acumulado & 0xFF));
        };
        int n = 0;
        for (int y = 0; y < alto; ++y)
            for (int x = 0; x < ancho; ++x, ++n) {
                if (n % 2 == 0)
                    codigo(4); // clear
                codigo(((x + y) / 4 + cuadro) % 4);
            }
        codigo(5); // end of information
        if (bits > 0)
            datos.append(char(acumulado & 0xFF));
        for (qsizetype i = 0; i < datos.size(); i += 255) {
            const QByteArray bloque = datos.mid(i, 255);
            g.append(char(bloque.size())).append(bloque);
        }
        g.append('\0');
    }
    g.append('\x3B');
    return g;
}

inline bool Escribir(const QString &ruta, int ancho = 40, int alto = 40)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(Imagen(ancho, alto)) > 0;
}

} // namespace GifPrueba
