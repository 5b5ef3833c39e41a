// The importers' line reader: line ends, the last line, bytes no reader may stumble on,
// and the byte-position field cut.
#include "core/LectorLineas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

QList<QByteArray> LeerFichero(const QByteArray &datos, qint64 *leidos = nullptr)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("datos.txt"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
    f.close();
    LectorLineas lector(ruta);
    EXPECT_TRUE(lector.Abierto());
    QList<QByteArray> lineas;
    QByteArray l;
    while (lector.Siguiente(l))
        lineas.append(l);
    if (leidos)
        *leidos = lector.BytesLeidos();
    EXPECT_EQ(lector.Progreso(), 1000);
    return lineas;
}

TEST(LectorLineas, LineEndsAndLastLine)
{
    const struct {
        const char *nombre;
        QByteArray datos;
        QList<QByteArray> lineas;
    } casos[] = {
        {"CR LF", QByteArray("a\r\nb\r\n"), {"a", "b"}},
        {"LF only", QByteArray("a\nb\n"), {"a", "b"}},
        {"CR only", QByteArray("a\rb\r"), {"a", "b"}},
        {"last line without an end", QByteArray("a\r\nb"), {"a", "b"}},
        {"empty file", QByteArray(), {}},
        {"blank lines kept", QByteArray("a\r\n\r\n\nb"), {"a", "", "", "b"}},
        {"LF CR is two ends", QByteArray("a\n\rb"), {"a", "", "b"}},
        {"NUL, SUB and FF are data", QByteArray("x\0\x1a\xffy\r\n", 7), {QByteArray("x\0\x1a\xffy", 5)}},
        {"a lone CR at the very end", QByteArray("a\r"), {"a"}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(LeerFichero(c.datos), c.lineas) << c.nombre;
        EXPECT_EQ(LectorLineasTexto::Lineas(c.datos), c.lineas) << c.nombre;
        EXPECT_EQ(LectorLineasTexto::LineasEn(c.datos), c.lineas) << c.nombre;
        QList<QByteArray> recorridas;
        LectorLineasTexto::Recorrido recorrido(c.datos);
        for (QByteArray l; recorrido.Siguiente(l);)
            recorridas.append(l);
        EXPECT_EQ(recorridas, c.lineas) << c.nombre;
    }
}

// Lines taken one at a time: each refers to the bytes, and the last one tells whether it
// had an end of its own.
TEST(LectorLineas, LinesOneAtATimeSayWhetherTheLastHadAnEnd)
{
    const struct {
        const char *nombre;
        QByteArray datos;
        qsizetype segunda; // where the second line starts
        bool sinFin;       // after the last line
    } casos[] = {
        {"LF at the end", QByteArray("uno\ndos\n"), 4, false},
        {"CR LF at the end", QByteArray("uno\r\ndos\r\n"), 5, false},
        {"a lone CR at the end", QByteArray("uno\rdos\r"), 4, false},
        {"no end", QByteArray("uno\ndos"), 4, true},
    };
    for (const auto &c : casos) {
        LectorLineasTexto::Recorrido recorrido(c.datos);
        QByteArray l;
        ASSERT_TRUE(recorrido.Siguiente(l)) << c.nombre;
        EXPECT_EQ(l, QByteArray("uno")) << c.nombre;
        EXPECT_EQ(l.constData(), c.datos.constData()) << c.nombre;
        EXPECT_FALSE(recorrido.SinFin()) << c.nombre;
        ASSERT_TRUE(recorrido.Siguiente(l)) << c.nombre;
        EXPECT_EQ(l, QByteArray("dos")) << c.nombre;
        EXPECT_EQ(l.constData(), c.datos.constData() + c.segunda) << c.nombre;
        EXPECT_EQ(recorrido.SinFin(), c.sinFin) << c.nombre;
        EXPECT_FALSE(recorrido.Siguiente(l)) << c.nombre;
    }
}

// The lines without a copy are the bytes read themselves, nothing of their own.
TEST(LectorLineas, LinesInMemoryReferToTheBytesRead)
{
    const QByteArray datos("uno\r\ndos\nres");
    const QList<QByteArray> lineas = LectorLineasTexto::LineasEn(datos);
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0].constData(), datos.constData());
    EXPECT_EQ(lineas[1].constData(), datos.constData() + 5);
    EXPECT_EQ(lineas[2].constData(), datos.constData() + 9);
    EXPECT_EQ(lineas[2], QByteArray("res"));
}

TEST(LectorLineas, CrLfSplitAcrossTheReadBlock)
{
    // The CR is the last byte of the first 64 KiB block, its LF the first of the next.
    QByteArray datos(65535, 'x');
    datos += "\r\ny\r\n";
    qint64 leidos = 0;
    const QList<QByteArray> lineas = LeerFichero(datos, &leidos);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].size(), 65535);
    EXPECT_EQ(lineas[1], QByteArray("y"));
    EXPECT_EQ(leidos, 65540);
}

// Lines many blocks long, with their ends falling at and around the block edges: the
// search for a line end resumes where it stopped and still sees a CR LF split in two.
TEST(LectorLineas, LinesLongerThanManyBlocks)
{
    const qsizetype bloque = 65536;
    QByteArray datos(3 * bloque - 1, 'a');
    datos += "\r\n";
    datos += QByteArray(5 * bloque + 7, 'b');
    datos += '\r';
    datos += QByteArray(2 * bloque, 'c');
    const QList<QByteArray> lineas = LeerFichero(datos);
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QByteArray(3 * bloque - 1, 'a'));
    EXPECT_EQ(lineas[1], QByteArray(5 * bloque + 7, 'b'));
    EXPECT_EQ(lineas[2], QByteArray(2 * bloque, 'c'));
}

// A device, a pipe or a folder would read forever or block: the reader opens none of
// them, nor a link to one, and says it could not open the file.
TEST(LectorLineas, OnlyRegularFilesAreOpened)
{
    QTemporaryDir dir;
    const QString cero = dir.filePath(QStringLiteral("cero.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), cero));
    const QString tuberia = dir.filePath(QStringLiteral("tuberia.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    for (const QString &ruta : {QStringLiteral("/dev/zero"), cero, tuberia, dir.path()}) {
        LectorLineas lector;
        EXPECT_FALSE(lector.Abrir(ruta)) << ruta.toStdString();
        EXPECT_FALSE(lector.Abierto()) << ruta.toStdString();
        QByteArray l;
        EXPECT_FALSE(lector.Siguiente(l)) << ruta.toStdString();
    }
}

TEST(LectorLineas, MissingFileAndProgress)
{
    QTemporaryDir dir;
    LectorLineas lector;
    EXPECT_FALSE(lector.Abrir(dir.filePath(QStringLiteral("no-existe.txt"))));
    QByteArray l;
    EXPECT_FALSE(lector.Siguiente(l));

    const QString ruta = dir.filePath(QStringLiteral("d.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc\r\ndefgh\r\n"); // 12 bytes
    f.close();
    ASSERT_TRUE(lector.Abrir(ruta));
    EXPECT_EQ(lector.Progreso(), 0);
    ASSERT_TRUE(lector.Siguiente(l));
    EXPECT_EQ(lector.BytesLeidos(), 5);
    EXPECT_EQ(lector.Progreso(), 416);
}

TEST(LectorLineas, FieldCutByBytePosition)
{
    const QByteArray linea("06561234\xd1" "ABC  ");
    const struct {
        qsizetype pos, largo;
        QByteArray corte;
    } casos[] = {
        {1, 2, "06"},      {3, 2, "56"},      {9, 1, "\xd1"},   {12, 10, "C  "},
        {15, 3, ""},       {0, 3, ""},        {-4, 3, ""},      {5, 0, ""},
        {5, -1, ""},       {14, 1, " "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LectorLineasTexto::Corte(linea, c.pos, c.largo), c.corte) << c.pos << "," << c.largo;
    // Ñ is one byte in the file and one character once decoded.
    EXPECT_EQ(LectorLineasTexto::Campo(linea, 9, 4), QStringLiteral("ÑABC"));
    EXPECT_EQ(LectorLineasTexto::CampoRecortado(linea, 10, 20), QStringLiteral("ABC"));
    // Only blanks are trimmed: a tab is data.
    EXPECT_EQ(LectorLineasTexto::CampoRecortado(QByteArray(" \tA \t "), 1, 10), QStringLiteral("\tA \t"));
}

} // namespace
