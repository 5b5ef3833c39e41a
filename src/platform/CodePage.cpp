/*
 * Converts between Qt strings and the Windows code pages 1252 and 850 through iconv, always by way
 * of UTF-8. Convertir is the single conversion routine, and every other function calls it. For
 * page 1252, the byte-to-character table and the UTF-16-unit-to-byte table are each built once in
 * function statics. Tabla1252 is built from De1252 and A1252, so it needs both. A character that a
 * page cannot hold becomes '?', and A1252Exacto reports that loss instead of writing it.
 */
#include "platform/CodePage.h"

#include <QList>

#include <iconv.h>

#include <array>
#include <cerrno>

namespace {

// Converts UTF-8 to or from a single-byte page; an unconvertible sequence gives '?'.
QByteArray Convertir(const char *a, const char *de, const QByteArray &entrada, bool *perdido = nullptr)
{
    // Cleared first, so the caller sees false unless some sequence fails below.
    if (perdido)
        *perdido = false;
    // iconv_open takes the target first. If the converter cannot be opened, the result is empty,
    // and any non-empty input counts as lost.
    iconv_t cd = iconv_open(a, de);
    if (cd == iconv_t(-1)) {
        if (perdido)
            *perdido = !entrada.isEmpty();
        return {};
    }
    QByteArray salida;
    salida.reserve(entrada.size() * 2 + 4);
    char *in = const_cast<char *>(entrada.constData());
    size_t inLeft = size_t(entrada.size());
    // Converts through a 4096-byte buffer. Each call's output is appended before its error is
    // checked, so text converted before a stop is kept.
    std::array<char, 4096> buf{};
    while (inLeft > 0) {
        char *out = buf.data();
        size_t outLeft = buf.size();
        const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        salida.append(buf.data(), qsizetype(buf.size() - outLeft));
        if (r == size_t(-1)) {
            // E2BIG only means the buffer filled up, so the loop goes on with a fresh buffer from
            // where iconv stopped.
            if (errno == E2BIG)
                continue;
            // Invalid or unmappable: skip one whole UTF-8 character (or one byte) and mark it.
            salida.append('?');
            if (perdido)
                *perdido = true;
            // From UTF-8, the whole character is skipped by its lead byte, so one '?' stands for
            // it. For example, "€" is E2 82 AC, and 0xE2 ≥ 0xE0 skips 3. From a single-byte page,
            // one byte is skipped.
            size_t salto = 1;
            const unsigned char c0 = static_cast<unsigned char>(*in);
            if (qstrcmp(de, "UTF-8") == 0) {
                if (c0 >= 0xF0) salto = 4;
                else if (c0 >= 0xE0) salto = 3;
                else if (c0 >= 0xC0) salto = 2;
            }
            // Kept within what is left, so a sequence cut short at the end of the input never
            // moves past it.
            salto = std::min(salto, inLeft);
            in += salto;
            inLeft -= salto;
        }
    }
    iconv_close(cd);
    return salida;
}

} // namespace

namespace CodePage {

QByteArray A1252(const QString &t) { return Convertir("CP1252", "UTF-8", t.toUtf8()); }
std::optional<QByteArray> A1252Exacto(const QString &t)
{
    bool perdido = false;
    QByteArray b = Convertir("CP1252", "UTF-8", t.toUtf8(), &perdido);
    if (perdido)
        return std::nullopt;
    return b;
}

QString FueraDe1252(const QString &t)
{
    QString fuera;
    if (A1252Exacto(t))
        return fuera;
    // Checks code points, so a character beyond the basic plane is tested whole. For example,
    // "a😀b😀" gives "😀" once.
    for (const char32_t c : t.toUcs4()) {
        const QString letra = QString::fromUcs4(&c, 1);
        if (!A1252Exacto(letra) && !fuera.contains(letra))
            fuera += letra;
    }
    return fuera;
}

QString De1252(QByteArrayView b)
{
    // A single-byte page converts byte by byte: its 256 characters are asked of iconv once,
    // and the readers decode every field of large files through this table.
    static const std::array<char16_t, 256> tabla = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            // A byte iconv cannot map comes back as "?", and any result that is not exactly one
            // UTF-16 unit also becomes '?'.
            const QString c = QString::fromUtf8(Convertir("UTF-8", "CP1252", QByteArray(1, char(i))));
            t[size_t(i)] = c.size() == 1 ? c[0].unicode() : u'?';
        }
        return t;
    }();
    // Every unit is written below, so the string has exactly one unit per byte.
    QString s(b.size(), Qt::Uninitialized);
    QChar *d = s.data();
    for (const char c : b)
        *d++ = QChar(tabla[static_cast<unsigned char>(c)]);
    return s;
}

const std::array<unsigned char, 0x10000> &Tabla1252()
{
    static const std::array<unsigned char, 0x10000> tabla = [] {
        std::array<unsigned char, 0x10000> t;
        t.fill('?');
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            const QString c = De1252(byte);
            // Only bytes that round-trip are stored. An unmapped byte decodes to '?', which
            // encodes back to 0x3F rather than to itself, so it never overwrites an entry.
            if (c.size() == 1 && A1252(c) == byte)
                t[c[0].unicode()] = static_cast<unsigned char>(b);
        }
        return t;
    }();
    return tabla;
}

// '?' marks a missing entry in the table, so the character '?' itself is answered before the
// lookup.
bool En1252(QChar c) { return c == u'?' || Tabla1252()[c.unicode()] != '?'; }

// Works per UTF-16 unit. Both surrogates are absent from the table, so a character beyond the
// basic plane drops whole.
QString Solo1252(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (En1252(c))
            r += c;
    return r;
}

QByteArray A850(const QString &t) { return Convertir("CP850", "UTF-8", t.toUtf8()); }
QString De850(const QByteArray &b) { return QString::fromUtf8(Convertir("UTF-8", "CP850", b)); }

unsigned char CodigoOEM(QChar c)
{
    const QByteArray b = A850(QString(c));
    // An unmappable character already comes back as '?'. The other check covers a conversion
    // giving no byte or several.
    return b.size() == 1 ? static_cast<unsigned char>(b[0]) : '?';
}

QChar DeCodigoOEM(unsigned char codigo)
{
    const QString s = De850(QByteArray(1, char(codigo)));
    return s.isEmpty() ? QChar(u'?') : s[0];
}

} // namespace CodePage
