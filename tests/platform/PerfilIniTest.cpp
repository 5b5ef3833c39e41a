/*
 * Checks PerfilIni, which reads and writes single keys of an INI file, and CodePage, which
 * converts between Unicode and the Windows code pages. Each PerfilIniTest case works on prueba.ini
 * in its own QTemporaryDir. Escribir seeds the file with raw bytes and Contenido reads it back
 * byte for byte, so PerfilIni is only reached through Leer, Escribir and Legible. The cases fix
 * how lookups ignore case and blanks, how a write changes one line and keeps every other byte and
 * line end, which values are refused, the mode of a new file, and that a file that cannot be read
 * is never replaced.
 */
#include "platform/CodePage.h"
#include "platform/PerfilIni.h"
#include "support/NoRegulares.h"
#include "support/SinLectura.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <random>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

class PerfilIniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir so that dir exists when the path is built; nothing is created here, so
    // every case starts without the file.
    QString ruta = dir.filePath(QStringLiteral("prueba.ini"));

    // Writes bytes with no conversion, so a case controls CRLF, LF and page 1252 bytes exactly.
    void Escribir(const QByteArray &contenido)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    // Uses EXPECT because ASSERT cannot appear in a function that returns a value; a failed open
    // gives an empty array and so a failed comparison.
    QByteArray Contenido()
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(PerfilIniTest, ReadsKeysIgnoringCaseAndBlanks)
{
    // Section names inside brackets and keys around = are trimmed and compared without case, and
    // BBDD under [Otra] stays apart from the other section. Of two keys that differ only in case
    // the first wins, a quoted value loses its quotes but keeps its inner blanks, and an empty
    // value reads as empty.
    Escribir("; comentario\r\n[Otra]\r\nBBDD=mal\r\n[ Datos Kesmo ]\r\n  bbdd  =  C:\\datos\\pagos.mcr  \r\n"
             "Clave Doble=primera\r\nclave doble=segunda\r\nCitada=\"  con blancos \"\r\nVacia=\r\n");
    struct Caso { const char *seccion, *clave, *esperado; } casos[] = {
        {"Datos Kesmo", "BBDD", "C:\\datos\\pagos.mcr"},
        {"datos kesmo", " bbdd ", "C:\\datos\\pagos.mcr"},
        {"Otra", "bbdd", "mal"},
        {"Datos Kesmo", "Clave Doble", "primera"},
        {"Datos Kesmo", "Citada", "  con blancos "},
        {"Datos Kesmo", "Vacia", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(PerfilIni::Leer(ruta, QString::fromUtf8(c.seccion), QString::fromUtf8(c.clave)),
                  QString::fromUtf8(c.esperado)) << c.clave;
    // A missing key returns the default passed as the fourth argument.
    EXPECT_EQ(PerfilIni::Leer(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("Falta"), QStringLiteral("def")),
              QStringLiteral("def"));
    // A missing file with no default gives an empty QString.
    EXPECT_EQ(PerfilIni::Leer(dir.filePath(QStringLiteral("no.ini")), QStringLiteral("A"), QStringLiteral("B")), QString());
}

TEST_F(PerfilIniTest, ReadIsCutToBufferAndDecodedAs1252)
{
    // The 300-character value is expected back at 254 characters. The bytes after Texto= are
    // decoded as page 1252, giving ñ and the euro sign.
    Escribir("[S]\nLarga=" + QByteArray(300, 'x') + "\nTexto=A\xf1o \x80\n");
    EXPECT_EQ(PerfilIni::Leer(ruta, QStringLiteral("S"), QStringLiteral("Larga")).size(), 254);
    EXPECT_EQ(PerfilIni::Leer(ruta, QStringLiteral("S"), QStringLiteral("Texto")), QStringLiteral("Año €"));
}

TEST_F(PerfilIniTest, WriteReplacesOnlyItsKeyAndKeepsTheRest)
{
    Escribir("; cabecera\r\n[Datos Kesmo]\r\nCRC=viejo\r\nOtra = se queda\r\n\r\n[Fin]\r\nX=1\r\n");
    // Section and key match without case. The rewritten line takes the key as passed (crc) while
    // the header keeps its own spelling, and every other line, including the blanks in Otra = se
    // queda, stays as written.
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("datos kesmo"), QStringLiteral("crc"), QStringLiteral("352441c2")));
    EXPECT_EQ(Contenido(), QByteArray("; cabecera\r\n[Datos Kesmo]\r\ncrc=352441c2\r\nOtra = se queda\r\n\r\n[Fin]\r\nX=1\r\n"));

    // A key not yet in the section goes after its last key and before the blank line that closes
    // it, not at the end of the file.
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("CRC Paises"), QStringLiteral("0a")));
    EXPECT_EQ(Contenido(), QByteArray("; cabecera\r\n[Datos Kesmo]\r\ncrc=352441c2\r\nOtra = se queda\r\nCRC Paises=0a\r\n\r\n"
                                      "[Fin]\r\nX=1\r\n"));
    // A section not in the file is appended with its key. Año is stored as page 1252 bytes and
    // reads back through a lower-case key.
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("Nueva"), QStringLiteral("K"), QStringLiteral("Año")));
    EXPECT_TRUE(Contenido().endsWith("[Nueva]\r\nK=A\xf1o\r\n"));
    EXPECT_EQ(PerfilIni::Leer(ruta, QStringLiteral("Nueva"), QStringLiteral("k")), QStringLiteral("Año"));
}

TEST_F(PerfilIniTest, WriteCreatesAMissingFileAndKeepsUnixLineEnds)
{
    // A missing file is created, with CRLF line ends.
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_EQ(Contenido(), QByteArray("[Datos Kesmo]\r\nA=1\r\n"));

    // A file written with LF gets LF on the added line too.
    Escribir("[S]\nA=1\n");
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("2")));
    EXPECT_EQ(Contenido(), QByteArray("[S]\nA=1\nB=2\n"));
}

// Bytes that page 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) and lines with
// their own line ends stay exactly as they were on every line not written.
TEST_F(PerfilIniTest, WriteKeepsTheBytesOfEveryOtherLine)
{
    // The CRC line ends in a lone LF and the last line has no line end; both must come through the
    // rewrite unchanged.
    const QByteArray antes = "; \x81\x8d\x8f\x90\x9d\r\n[Datos Kesmo]\r\nRuta=C:\\\x81\\\x9d.mcr\r\n"
                             "CRC=viejo\nOtra=\xe9\x80\r\n[Fin]\r\nX=\x9d";
    Escribir(antes);
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("CRC"), QStringLiteral("nuevo")));
    EXPECT_EQ(Contenido(), QByteArray("; \x81\x8d\x8f\x90\x9d\r\n[Datos Kesmo]\r\nRuta=C:\\\x81\\\x9d.mcr\r\n"
                                      "CRC=nuevo\nOtra=\xe9\x80\r\n[Fin]\r\nX=\x9d"));
    // A key added at the end of a file without a last line end.
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("Fin"), QStringLiteral("Y"), QStringLiteral("2")));
    // The unterminated last line gains a CRLF, and the new key is added without a line end, as the
    // last line was.
    EXPECT_TRUE(Contenido().endsWith("[Fin]\r\nX=\x9d\r\nY=2"));
    EXPECT_EQ(PerfilIni::Leer(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("crc")), QStringLiteral("nuevo"));
}

TEST_F(PerfilIniTest, ValuesThatWouldBeAlteredOrAddLinesAreRefused)
{
    const QByteArray antes = "[Datos Kesmo]\r\nBBDD=/datos/pagos.mcr\r\n";
    Escribir(antes);
    // Each case must be refused with an error containing the dice text: a character page 1252
    // cannot hold, or a CR or LF in a value or key, which would add a line such as a second BBDD
    // or a new section.
    struct Caso { const char *nombre; QString seccion, clave, valor; const char *dice; } casos[] = {
        {"fuera de 1252", QStringLiteral("Datos Kesmo"), QStringLiteral("BBDD"), QStringLiteral("/home/hŁukasz/pagos.mcr"),
         "Ł"},
        {"CR LF inyecta una clave", QStringLiteral("Datos Kesmo"), QStringLiteral("URL"),
         QStringLiteral("x\r\nBBDD=/tmp/otra.mcr"), "salto de línea"},
        {"LF", QStringLiteral("Datos Kesmo"), QStringLiteral("URL"), QStringLiteral("x\n[Otra]"), "salto de línea"},
        {"CR", QStringLiteral("Datos Kesmo"), QStringLiteral("URL"), QStringLiteral("x\ry"), "salto de línea"},
        {"clave con salto", QStringLiteral("Datos Kesmo"), QStringLiteral("A\nBBDD"), QStringLiteral("x"), "salto de línea"},
    };
    for (const auto &c : casos) {
        QString error;
        EXPECT_FALSE(PerfilIni::Escribir(ruta, c.seccion, c.clave, c.valor, &error)) << c.nombre;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.dice))) << c.nombre << ": " << error.toStdString();
        // The file is compared after every case, so one refused write cannot hide another that
        // changed it.
        EXPECT_EQ(Contenido(), antes) << c.nombre;
    }
    // What page 1252 holds is written, and reads back.
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("BBDD"),
                                    QStringLiteral("/home/Año€/pagos.mcr")));
    // Characters inside page 1252, here ñ and €, pass the same check and round-trip.
    EXPECT_EQ(PerfilIni::Leer(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("BBDD")),
              QStringLiteral("/home/Año€/pagos.mcr"));
}

TEST_F(PerfilIniTest, NewFileIsTheOwnersOnly)
{
    ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1")));
    struct stat st {};
    // Only the permission bits of the created file are compared.
    ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PerfilIniTest, WriteToAnUnwritablePlaceFails)
{
    // The parent folders do not exist, and the write returns false.
    EXPECT_FALSE(PerfilIni::Escribir(dir.filePath(QStringLiteral("no/existe/x.ini")), QStringLiteral("S"),
                                     QStringLiteral("A"), QStringLiteral("1")));
}

// A write that could not read the file first would put a file of one key in its place:
// every path of the main INI gone. An INI that exists but cannot be read, or that is a
// pipe, is refused at once, said why, and left as it was; a read gives the default.
TEST_F(PerfilIniTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const QByteArray antes = "[Datos Kesmo]\r\nBBDD=/datos/BD\r\nHistorico=/datos/Hist\r\n";
    Escribir(antes);
    QString motivo;
    {
        // While sin is in scope the write fails, the read falls back to its default and Legible
        // reports false. The block closes before the file's content is checked.
        SinLectura sin(ruta);
        EXPECT_FALSE(PerfilIni::Escribir(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("CRC OficinasQX"),
                                         QStringLiteral("0badf00d"), &motivo));
        EXPECT_EQ(PerfilIni::Leer(ruta, QStringLiteral("Datos Kesmo"), QStringLiteral("BBDD"), QStringLiteral("def")),
                  QStringLiteral("def"));
        EXPECT_FALSE(PerfilIni::Legible(ruta));
    }
    // The reason names the path and the cause, and says that nothing was changed.
    EXPECT_EQ(motivo, QStringLiteral("No se pudo leer el fichero %1: permiso denegado. No se ha modificado.").arg(ruta));
    EXPECT_EQ(Contenido(), antes);
    // Listing hidden files too shows that no other file was left beside prueba.ini.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("prueba.ini")});

    const QString tuberia = dir.filePath(QStringLiteral("tuberia.ini"));
    // mkfifo makes a named pipe at the path, so the INI exists but is not a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    {
        Vigilante vigilante("an INI file that is a pipe");
        EXPECT_FALSE(PerfilIni::Escribir(tuberia, QStringLiteral("Datos Kesmo"), QStringLiteral("CRC Paises"),
                                         QStringLiteral("1"), &motivo));
        EXPECT_EQ(PerfilIni::Leer(tuberia, QStringLiteral("Datos Kesmo"), QStringLiteral("CRC Paises"),
                                  QStringLiteral("def")),
                  QStringLiteral("def"));
    }
    EXPECT_EQ(motivo, QStringLiteral("No se pudo leer el fichero %1: no es un fichero normal. No se ha modificado.")
                          .arg(tuberia));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(tuberia).constData(), &st), 0);
    // lstat shows the path is still a pipe, so no regular file took its place.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // A file that is not there yet is no error: the write makes it.
    EXPECT_TRUE(PerfilIni::Legible(dir.filePath(QStringLiteral("nuevo.ini"))));
}

TEST(CodePageTest, ConvertsTheWindowsPages)
{
    // A1252 encodes into page 1252 and De1252 decodes from it. A character the page cannot hold,
    // here U+4E2D, becomes ?.
    EXPECT_EQ(CodePage::A1252(QStringLiteral("Año €")), QByteArray("A\xf1o \x80"));
    EXPECT_EQ(CodePage::De1252(QByteArray("\xc1\xe9\xcd")), QStringLiteral("ÁéÍ"));
    EXPECT_EQ(CodePage::A1252(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
    // CodigoOEM gives a character's code in the OEM page, DeCodigoOEM maps a code back, and De850
    // decodes bytes as page 850.
    EXPECT_EQ(CodePage::CodigoOEM(QChar(u'Ñ')), 165);
    EXPECT_EQ(CodePage::CodigoOEM(QChar(u'ñ')), 164);
    EXPECT_EQ(CodePage::CodigoOEM(QChar(u'á')), 160);
    EXPECT_EQ(CodePage::DeCodigoOEM(165), QChar(u'Ñ'));
    EXPECT_EQ(CodePage::De850(QByteArray("\xa5\x41")), QStringLiteral("ÑA"));
}

} // namespace

namespace {

// Random keys and values written one after another always read back as written
// (trimmed), and never disturb the other keys already in the file.
TEST_F(PerfilIniTest, RandomWritesReadBack)
{
    // A fixed seed draws the same keys and values on every run, so a failure repeats.
    std::mt19937 azar(20261212);
    // The alphabet holds =, ;, brackets, quotes, backslash, blanks and page 1252 letters, all
    // characters that could upset parsing.
    const QString letras = QStringLiteral("abcXYZ ñÑáé=;[]0123456789.,-_/\\\"'");
    const auto texto = [&](int maximo) {
        QString s;
        // n lies in [0, maximo), so empty texts are drawn too.
        const int n = int(azar() % maximo);
        for (int i = 0; i < n; ++i)
            s += letras[int(azar() % letras.size())];
        return s;
    };
    // Malformed lines are already in the file: one without =, an unclosed section header, and a
    // value with no key. Every write and read must get past them.
    Escribir("basura \x01\x02 sin igual\r\n[Datos Kesmo\r\n=valor sin clave\r\n");
    QMap<QString, QString> esperado;
    for (int i = 0; i < 300; ++i) {
        // Key names cannot hold "=" or start a section or comment; values are one line.
        QString clave = texto(12).remove(u'=').remove(u'[').remove(u';').trimmed();
        // A key emptied by the removals is skipped, so fewer than 300 writes may happen.
        if (clave.isEmpty())
            continue;
        const QString valor = texto(30);
        ASSERT_TRUE(PerfilIni::Escribir(ruta, QStringLiteral("Datos Kesmo"), clave, valor));
        // Keys are stored lower-cased because lookups ignore case, so a later write of the same
        // key replaces the expected value just as it replaces the line. Values are trimmed because
        // reads trim them.
        esperado.insert(clave.toLower(), valor.trimmed());
    }
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        // The section is read lower-cased to check that its case is ignored as well.
        QString leido = PerfilIni::Leer(ruta, QStringLiteral("datos kesmo"), it.key());
        QString valor = it.value();
        if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') && valor.back() == valor.front())
            valor = valor.mid(1, valor.size() - 2); // one pair of enclosing quotes is dropped on read
        EXPECT_EQ(leido, valor) << it.key().toStdString();
    }
}

} // namespace
