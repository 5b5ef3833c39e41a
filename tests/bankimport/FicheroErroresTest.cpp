// The import error file: its name beside the imported file and its bytes.
#include "bankimport/FicheroErrores.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(FicheroErrores, NameBesideTheImportedFile)
{
    const struct {
        const char *importado;
        const char *errores;
    } casos[] = {
        {"/d/in/lote.txt", "/d/in/lote.err"},
        {"/d/in/abcd", "/d/in/aerr"},
        {"/d/in/remesa01", "/d/in/remeserr"},
        {"/d/in/lote.err", "/d/in/lote.err.err"},
        {"/d/in/LOTE.ERR", "/d/in/LOTE.err.err"},
        {"/d/in/xerr", "/d/in/xerr.err"},
        {"/d/in/ab", "/d/in/err"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FicheroErrores::Ruta(QString::fromUtf8(c.importado)), QString::fromUtf8(c.errores)) << c.importado;
}

TEST(FicheroErrores, WrittenInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("lote.err"));
    ASSERT_TRUE(FicheroErrores::Escribir(ruta, QStringLiteral("** COMENZANDO LA IMPORTACIÓN **\n\nlínea 1\r\nfin")));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\nl\xednea 1\r\nfin\r\n"));
    f.close();
    // A second run replaces it.
    ASSERT_TRUE(FicheroErrores::Escribir(ruta, QStringLiteral("otra")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("otra\r\n"));
}

TEST(FicheroErrores, UnwritableFolderWritesNothing)
{
    QTemporaryDir dir;
    EXPECT_FALSE(FicheroErrores::Escribir(dir.filePath(QStringLiteral("no/existe/lote.err")), QStringLiteral("x")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/existe/lote.err"))));
}

} // namespace
