// The import error file: its name beside the imported file and its bytes, whole or
// written as a run goes.
#include "bankimport/FicheroErrores.h"

#include "platform/Ficheros.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace {

// The error file an earlier run left.
void Anterior(const QString &ruta)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior\r\n");
}

// No failure forced once the case ends, whatever its end.
struct SinAveria {
    ~SinAveria() { Ficheros::FijarAveria({}); }
};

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

// The text given in pieces, as a run appends them to its box, reads as the box gives it
// back: each piece's line ends made CR LF, no-break blanks made blanks, page 1252.
TEST(FicheroErrores, TheStreamWritesEachPieceAsTheBoxTakesIt)
{
    const struct {
        const char *caso;
        QStringList piezas;
        QByteArray bytes;
    } casos[] = {
        {"CR LF within a piece", {QStringLiteral("a\r\nb")}, QByteArray("a\r\nb\r\n")},
        {"CR ending a piece, LF starting the next", {QStringLiteral("a\r"), QStringLiteral("\nb")},
         QByteArray("a\r\n\r\nb\r\n")},
        {"a lone CR and a lone LF", {QStringLiteral("a\rb\nc")}, QByteArray("a\r\nb\r\nc\r\n")},
        {"a no-break blank", {QStringLiteral("a\u00a0b")}, QByteArray("a b\r\n")},
        {"a character beyond the basic plane", {QStringLiteral("a\U0001F600b")}, QByteArray("a?b\r\n")},
        {"page 1252", {QStringLiteral("Nº 5 €, Ω")}, QByteArray("N\xba 5 \x80, ?\r\n")},
    };
    for (const auto &c : casos) {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("lote.err"));
        FicheroErrores::Flujo f;
        f.Abrir(ruta);
        for (const QString &p : c.piezas)
            f.Escribir(p);
        ASSERT_TRUE(f.Terminar()) << c.caso;
        QFile leido(ruta);
        ASSERT_TRUE(leido.open(QIODevice::ReadOnly)) << c.caso;
        EXPECT_EQ(leido.readAll(), c.bytes) << c.caso;
    }
}

// A long run's text is on the disk while the run goes, under a temporary name, not held
// in memory; the file takes its name at the end, whole.
TEST(FicheroErrores, TheStreamIsOnTheDiskBeforeTheFileTakesItsName)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("lote.err"));
    FicheroErrores::Flujo f;
    f.Abrir(ruta);
    const QString linea = QStringLiteral("Error en Linea Nº : 1 Error en la línea\r\n");
    for (int i = 0; i < 10000; ++i)
        f.Escribir(linea);
    const QFileInfoList temporales = QDir(dir.path()).entryInfoList({QStringLiteral(".~lirvane-*.tmp")},
                                                                    QDir::Files | QDir::Hidden);
    ASSERT_EQ(temporales.size(), 1);
    EXPECT_GE(temporales.first().size(), 300000);
    EXPECT_FALSE(QFileInfo::exists(ruta));
    ASSERT_TRUE(f.Terminar());
    EXPECT_EQ(QFileInfo(ruta).size(), 410002);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lote.err")});
}

// A disk that fills half way, or a name that became a link during the run: the earlier
// file stays as it was, the link's target is not touched, no temporary file is left,
// and the reason is given.
TEST(FicheroErrores, AStreamThatCannotEndLeavesTheEarlierFileAlone)
{
    const struct {
        const char *caso;
        bool enlace;
        const char *motivo;
    } casos[] = {{"the disk fills at the second block", false, "el disco está lleno"},
                 {"the name became a link", true, "es un enlace simbólico"}};
    for (const auto &c : casos) {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("lote.err"));
        const QString objetivo = dir.filePath(QStringLiteral("objetivo.txt"));
        Anterior(c.enlace ? objetivo : ruta);
        // Removed whatever the case's end.
        const SinAveria sinAveria;
        int bloques = 0;
        if (!c.enlace)
            Ficheros::FijarAveria([&bloques](Ficheros::Paso p) {
                return p == Ficheros::Paso::Escribir && ++bloques == 2 ? ENOSPC : 0;
            });
        FicheroErrores::Flujo f;
        f.Abrir(ruta);
        for (int i = 0; i < 10000; ++i)
            f.Escribir(QStringLiteral("Error en Linea Nº : 1 Error en la línea\r\n"));
        if (c.enlace) {
            ASSERT_TRUE(QFile::link(objetivo, ruta)) << c.caso;
        }
        QString motivo;
        EXPECT_FALSE(f.Terminar(&motivo)) << c.caso;
        EXPECT_EQ(motivo, QString::fromUtf8(c.motivo)) << c.caso;
        QFile despues(c.enlace ? objetivo : ruta);
        ASSERT_TRUE(despues.open(QIODevice::ReadOnly)) << c.caso;
        EXPECT_EQ(despues.readAll(), QByteArray("anterior\r\n")) << c.caso;
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden).isEmpty())
            << c.caso;
    }
}

// The folder's sync fails once the file has replaced the earlier one: the file stands
// whole and the run says so, with the folder and the reason, instead of "not written".
TEST(FicheroErrores, AFailedSyncOfTheFolderKeepsTheNewFileAndSaysSo)
{
    const struct {
        const char *caso;
        int error;
        const char *motivo;
    } casos[] = {
        {"a disk error", EIO, "error de entrada/salida del disco"},
        {"a full disk", ENOSPC, "el disco está lleno"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("lote.err"));
        Anterior(ruta);
        const SinAveria sinAveria;
        Ficheros::FijarAveria([&c](Ficheros::Paso p) { return p == Ficheros::Paso::VolcarCarpeta ? c.error : 0; });
        FicheroErrores::Flujo f;
        f.Abrir(ruta);
        f.Escribir(QStringLiteral("nueva"));
        QString motivo, aviso = QStringLiteral("de antes");
        EXPECT_TRUE(f.Terminar(&motivo, &aviso));
        EXPECT_EQ(motivo, QString());
        EXPECT_EQ(aviso, QStringLiteral("No se pudo volcar al disco la carpeta %1: %2. El fichero de errores %3 queda "
                                        "con su contenido nuevo, pero un corte de luz podría perderlo.")
                             .arg(dir.path(), QString::fromUtf8(c.motivo), ruta));
        QFile despues(ruta);
        ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
        EXPECT_EQ(despues.readAll(), QByteArray("nueva\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lote.err")});

        // Synced: nothing to say.
        Ficheros::FijarAveria({});
        EXPECT_TRUE(FicheroErrores::Escribir(ruta, QStringLiteral("otra"), &motivo, &aviso));
        EXPECT_EQ(aviso, QString());
    }
}

} // namespace
