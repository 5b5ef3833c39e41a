// CRC-32 of texts and files as the reference-file import keeps it, and the unsigned
// 32-bit operations behind it.
#include "core/ErrorApp.h"
#include "core/modBits.h"
#include "core/modCRC.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Fixture that builds the CRC table before each test and frees it afterwards, because
// curCalcularCRC32 throws on any non-empty text while no table is in place.
class CRC : public ::testing::Test {
protected:
    void SetUp() override { modCRC::InicializarTablaCRC(); }
    void TearDown() override { modCRC::LiberarTablaCRC(); }
};

TEST_F(CRC, OfTexts)
{
    // Each case pairs a text with its expected CRC. The empty text gives 0, and a non-ASCII
    // character counts as its one 1252 byte, so "é" hashes one byte (E9) rather than its two UTF-8
    // bytes.
    const struct {
        QString texto;
        quint32 crc;
    } casos[] = {
        {QString(), 0},
        {QStringLiteral("123456789"), 0xCBF43926},
        {QStringLiteral("abc"), 0x352441C2},
        {QStringLiteral("The quick brown fox jumps over the lazy dog"), 0x414FA339},
        {QStringLiteral("é"), 0x0BD4B551},        // one 1252 byte, E9
        {QStringLiteral("Año €"), 0xA6DCDCB9},    // Ñ F1, € 80
    };
    for (const auto &c : casos)
        EXPECT_EQ(modCRC::curCalcularCRC32(c.texto), c.crc) << c.texto.toStdString();
    // strHex32 pads to eight digits, so the empty text's CRC of 0 prints as "00000000", not "0".
    EXPECT_EQ(modBits::strHex32(modCRC::curCalcularCRC32(QString())), QStringLiteral("00000000"));
    // strHex32 writes upper-case digits (the Hex32 test shows "12345ABC"), so the result is
    // lowered to compare with the lower-case form strCRCFichero gives.
    EXPECT_EQ(modBits::strHex32(modCRC::curCalcularCRC32(QStringLiteral("abc"))).toLower(), QStringLiteral("352441c2"));
}

// Uses no fixture and frees the table first. A non-empty text then raises ErrorApp number 9, while
// the empty text still returns 0 without a table. Initialising and then releasing leaves no table
// again, so the last call throws too.
TEST(CRCSinTabla, FailsOutsideInitAndRelease)
{
    modCRC::LiberarTablaCRC();
    try {
        modCRC::curCalcularCRC32(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 9);
    }
    EXPECT_EQ(modCRC::curCalcularCRC32(QString()), 0u);
    modCRC::InicializarTablaCRC();
    modCRC::LiberarTablaCRC();
    EXPECT_THROW(modCRC::curCalcularCRC32(QStringLiteral("abc")), ErrorApp);
}

TEST(CRCFichero, OfTheFilesBytes)
{
    QTemporaryDir dir;
    // Writes the bytes to a file in the temporary folder and returns its path; QFile closes when f
    // leaves the lambda, so the content is on disk before strCRCFichero reads it.
    const auto escribir = [&](const char *nombre, const QByteArray &bytes) {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    };
    // With a period of 251, byte 50000 holds 50000 % 251 = 51, so successive 50000-byte spans
    // start at different values and do not repeat one another.
    QByteArray largo(200000, '\0'); // four blocks of 50000, every byte value
    for (int i = 0; i < largo.size(); ++i)
        largo[i] = char(i % 251);

    // The file holding "123456789" gives the same CRC as that text did, in eight lower-case hex
    // digits.
    EXPECT_EQ(modCRC::strCRCFichero(escribir("a.ini", "123456789")), QStringLiteral("cbf43926"));
    // An empty file gives "00000000", matching the empty text's 0.
    EXPECT_EQ(modCRC::strCRCFichero(escribir("vacio.ini", QByteArray())), QStringLiteral("00000000"));
    EXPECT_EQ(modCRC::strCRCFichero(escribir("largo.ini", largo)), QStringLiteral("a745c145"));
    // Bytes 1252 leaves undefined still count as themselves.
    EXPECT_EQ(modCRC::strCRCFichero(escribir("raro.ini", QByteArray("\x81\x8d\x00\xff", 4))), QStringLiteral("b04e691c"));
    // A missing file raises ErrorApp number 53 instead of returning a value.
    try {
        modCRC::strCRCFichero(dir.filePath(QStringLiteral("no.ini")));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 53);
    }
}

// curReflejarBits reverses the lowest n bits and drops every bit above them, and n = 0 gives 0.
TEST(Bits, ReflejarBits)
{
    EXPECT_EQ(modCRC::curReflejarBits(0x01, 8), 0x80u);
    EXPECT_EQ(modCRC::curReflejarBits(0xF0, 8), 0x0Fu);
    EXPECT_EQ(modCRC::curReflejarBits(0x1FF, 8), 0xFFu); // only the lowest n bits
    // 0b110 has bits 1 and 2 set; over 3 bits they move to bits 1 and 0, giving 0b011.
    EXPECT_EQ(modCRC::curReflejarBits(0b110, 3), 0b011u);
    // The 32-bit case turns the CRC-32 polynomial 0x04C11DB7 into its reflected form 0xEDB88320.
    EXPECT_EQ(modCRC::curReflejarBits(0x04C11DB7, 32), 0xEDB88320u);
    EXPECT_EQ(modCRC::curReflejarBits(0xFFFF, 0), 0u);
}

// Shifts stay within unsigned 32 bits. Bits pushed past bit 31 are lost (0xC0000001 << 1 =
// 0x80000002), a count of 32 gives 0 rather than an undefined C++ shift, and a count of zero or
// below returns the value unchanged.
TEST(Bits, Desplazamientos)
{
    EXPECT_EQ(modBits::curDesplazarIzquierda(0x80000000u, 1), 0u);
    EXPECT_EQ(modBits::curDesplazarIzquierda(0xC0000001u, 1), 0x80000002u);
    EXPECT_EQ(modBits::curDesplazarIzquierda(1, 31), 0x80000000u);
    EXPECT_EQ(modBits::curDesplazarIzquierda(1, 32), 0u);
    EXPECT_EQ(modBits::curDesplazarIzquierda(5, 0), 5u);
    EXPECT_EQ(modBits::curDesplazarIzquierda(5, -3), 5u);
    EXPECT_EQ(modBits::curDesplazarDerecha(0x80000000u, 31), 1u);
    EXPECT_EQ(modBits::curDesplazarDerecha(0xFFFFFFFFu, 8), 0x00FFFFFFu);
    EXPECT_EQ(modBits::curDesplazarDerecha(0xFFFFFFFFu, 32), 0u);
    EXPECT_EQ(modBits::curDesplazarDerecha(5, -1), 5u);
}

// Values with bit 31 set must behave as unsigned 32-bit numbers, with no sign carried into XOR,
// AND or OR.
TEST(Bits, OperacionesConElBitAlto)
{
    EXPECT_EQ(modBits::curXorBits(0xFFFFFFFFu, 0), 0xFFFFFFFFu);
    EXPECT_EQ(modBits::curXorBits(0x80000001u, 0x80000001u), 0u);
    EXPECT_EQ(modBits::curXorBits(0x80000000u, 0x00000001u), 0x80000001u);
    EXPECT_EQ(modBits::curAndBits(0xFFFFFFFFu, 0x80000000u), 0x80000000u);
    EXPECT_EQ(modBits::curAndBits(0x80000000u, 0x7FFFFFFFu), 0u);
    EXPECT_EQ(modBits::curOrBits(0, 0x80000001u), 0x80000001u);
    EXPECT_EQ(modBits::curOrBits(0x80000000u, 0x80000000u), 0x80000000u);
}

TEST(Bits, Hex32)
{
    const QString kOverflow = QStringLiteral("#OVERFLOW#");
    EXPECT_EQ(modBits::strHex32(0), QStringLiteral("00000000"));
    EXPECT_EQ(modBits::strHex32(255), QStringLiteral("000000FF"));
    EXPECT_EQ(modBits::strHex32(0x12345ABCu), QStringLiteral("12345ABC"));
    EXPECT_EQ(modBits::strHex32(qint64(0xFFFFFFFF)), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(modBits::strHex32(-1), kOverflow);
    EXPECT_EQ(modBits::strHex32(qint64(1) << 32), kOverflow);
    EXPECT_EQ(modBits::strHex32(quint64(1) << 32), kOverflow);
    EXPECT_EQ(modBits::strHex32(255.9), QStringLiteral("000000FF"));
    EXPECT_EQ(modBits::strHex32(4294967295.5), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(modBits::strHex32(4294967296.0), kOverflow);
    EXPECT_EQ(modBits::strHex32(-1.0), kOverflow);
    EXPECT_EQ(modBits::strHex32(std::nan("")), kOverflow);
}

} // namespace
