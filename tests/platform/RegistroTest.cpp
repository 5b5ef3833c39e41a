/*
 * Checks Registro, a key and value store kept in a JSON file under a folder set with FijarCarpeta,
 * the ClassRegistry calls that reach it, and Shell::AbrirURL. The fixture records the current
 * folder when it is built, moves the store to a temporary folder in SetUp and restores it in
 * TearDown, so no case touches the real store. The cases cover keys and names that ignore case,
 * refused blank keys, text cut at NUL, stores that cannot be parsed, file and folder modes, and
 * which addresses are opened.
 */
#include "core/ClassRegistry.h"
#include "platform/Registro.h"
#include "platform/Shell.h"
#include "support/Dobles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

class RegistroTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Initialised when the fixture is built, before SetUp moves the store, so it holds the folder
    // to put back.
    QString anterior = Registro::Carpeta();
    void SetUp() override { Registro::FijarCarpeta(dir.path()); }
    void TearDown() override { Registro::FijarCarpeta(anterior); }
};

TEST_F(RegistroTest, ValuesPersistAndIgnoreCaseOfKeysAndNames)
{
    const ClassRegistry reg;
    // Through ClassRegistry a missing value reads as an empty string, not as an invalid QVariant.
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Usuario")), QVariant(QString()));
    // The value reads back without the blanks around pepe.
    ASSERT_TRUE(reg.CreateKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kesmo"), QStringLiteral("Usuario"),
                                   QStringLiteral("  pepe  ")));
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\KESMO"), QStringLiteral("usuario")).toString(),
              QStringLiteral("pepe"));
    EXPECT_TRUE(reg.ExistKey(HKEY_LOCAL_MACHINE, kClaveKesmo));
    // Another root is another key.
    EXPECT_FALSE(reg.ExistKey(HKEY_CURRENT_USER, kClaveKesmo));

    // RutaCompleta joins the root and the key into the path Registro uses. An int reads back as
    // qint32.
    ASSERT_TRUE(Registro::Escribir(ClassRegistry::RutaCompleta(HKEY_LOCAL_MACHINE, kClaveKesmo),
                                   QStringLiteral("Numero"), QVariant(int(42))));
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Numero")), QVariant(qint32(42)));

    // DeleteSubKey removes the value named by its third argument, matched without case. On a key
    // that does not exist it returns false.
    EXPECT_TRUE(reg.DeleteSubKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("USUARIO")));
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Usuario")).toString(), QString());
    EXPECT_FALSE(reg.DeleteSubKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Nada"), QStringLiteral("X")));
}

// An empty or blank key could never be read back: it is refused, and the store stays as
// it was. An empty value name is a name like any other and reads back.
TEST_F(RegistroTest, EmptyKeyIsRefusedAndEmptyValueNameReadsBack)
{
    ASSERT_TRUE(Registro::Escribir(QStringLiteral("SOFTWARE\\Kesmo"), QStringLiteral("Usuario"), QStringLiteral("pepe")));
    QFile f(Registro::Fichero());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    // For empty, blank and tab-only keys, writes and key creation fail and reads give an invalid
    // QVariant. The file bytes must still equal antes.
    for (const char *clave : {"", "   ", "\t"}) {
        EXPECT_FALSE(Registro::Escribir(QString::fromLatin1(clave), QStringLiteral("X"), QStringLiteral("v"))) << clave;
        EXPECT_FALSE(Registro::CrearClave(QString::fromLatin1(clave))) << clave;
        EXPECT_FALSE(Registro::Leer(QString::fromLatin1(clave), QStringLiteral("X")).isValid()) << clave;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();

    // A null value name is stored, reads back under the key in other case, and is deleted without
    // touching Usuario.
    ASSERT_TRUE(Registro::Escribir(QStringLiteral("SOFTWARE\\Kesmo"), QString(), QStringLiteral("por defecto")));
    EXPECT_EQ(Registro::Leer(QStringLiteral("software\\kesmo"), QString()), QVariant(QStringLiteral("por defecto")));
    EXPECT_TRUE(Registro::BorrarValor(QStringLiteral("SOFTWARE\\Kesmo"), QString()));
    EXPECT_FALSE(Registro::Leer(QStringLiteral("SOFTWARE\\Kesmo"), QString()).isValid());
    EXPECT_EQ(Registro::Leer(QStringLiteral("SOFTWARE\\Kesmo"), QStringLiteral("Usuario")), QVariant(QStringLiteral("pepe")));
}

TEST_F(RegistroTest, TextValuesAreCutAtTheirFirstNul)
{
    const ClassRegistry reg;
    // Everything from the NUL on is dropped.
    Registro::Escribir(ClassRegistry::RutaCompleta(HKEY_LOCAL_MACHINE, kClaveKesmo), QStringLiteral("Cola"),
                       QString(QStringLiteral("abc") + QChar(0) + QStringLiteral("basura")));
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Cola")).toString(), QStringLiteral("abc"));
}

// A store that cannot be read is never taken for an empty one: nothing reads from it and
// nothing is written over it.
TEST_F(RegistroTest, UnreadableStoreIsReportedAndNeverOverwritten)
{
    const QString clave = ClassRegistry::RutaCompleta(HKEY_LOCAL_MACHINE, kClaveKesmo);
    // Each case fails to parse as the expected shape: a trailing comma, an unclosed object, an
    // empty file, a top-level array, and a key holding a string instead of an object of values.
    struct Caso { const char *nombre; QByteArray contenido; } casos[] = {
        {"coma de mas", "{\"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Kesmo\": {\"PathINI\": \"/d/L.ini\", \"ClaveBD\": \"k\",}}"},
        {"sin cerrar", "{\"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Kesmo\": {\"PathINI\": \"/d/L.ini\""},
        {"vacio", ""},
        {"no es objeto", "[1, 2]"},
        {"clave sin valores", "{\"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Kesmo\": \"texto\"}"},
    };
    for (const auto &c : casos) {
        QFile f(Registro::Fichero());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contenido);
        f.close();
        QString motivo;
        // Legible reports false with a reason naming the store file. Every read and write then
        // fails, and the bytes are compared afterwards to show nothing rewrote them.
        EXPECT_FALSE(Registro::Legible(&motivo)) << c.nombre;
        EXPECT_TRUE(motivo.contains(Registro::Fichero())) << c.nombre;
        EXPECT_FALSE(Registro::Leer(clave, QStringLiteral("PathINI")).isValid()) << c.nombre;
        EXPECT_FALSE(Registro::Escribir(clave, QStringLiteral("Usuario"), QStringLiteral("pepe"))) << c.nombre;
        EXPECT_FALSE(Registro::CrearClave(QStringLiteral("Otra"))) << c.nombre;
        EXPECT_FALSE(Registro::BorrarValor(clave, QStringLiteral("PathINI"))) << c.nombre;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.contenido) << c.nombre;
    }
    QFile::remove(Registro::Fichero());
    EXPECT_TRUE(Registro::Legible()); // a missing store is an empty one
}

TEST_F(RegistroTest, StoreAndItsFolderAreTheOwnersOnly)
{
    // A nested folder that does not exist yet; the first write creates it.
    Registro::FijarCarpeta(dir.filePath(QStringLiteral("config/lirvane")));
    ASSERT_TRUE(Registro::Escribir(QStringLiteral("SOFTWARE\\Kesmo"), QStringLiteral("Usuario"), QStringLiteral("pepe")));
    const auto modo = [](const QString &ruta) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
        return st.st_mode & 0777;
    };
    EXPECT_EQ(modo(Registro::Fichero()), 0600u);
    EXPECT_EQ(modo(Registro::Carpeta()), 0700u);
    // The intermediate config folder is also created with mode 0700.
    EXPECT_EQ(modo(dir.filePath(QStringLiteral("config"))), 0700u);
    // Only the store file remains, so the write left no temporary file behind.
    EXPECT_EQ(QDir(Registro::Carpeta()).entryList(QDir::Files), QStringList{QStringLiteral("registro.json")});
}

TEST(ShellTest, OnlyWebAddressesAreOpened)
{
    // The list of recorded addresses is cleared so that earlier tests do not count here.
    auto &shell = Dobles::ShellDoble();
    shell.urls.clear();
    struct Caso { const char *url; bool abre; } casos[] = {
        {"https://banco.example/envio?x=1&ruta=C%3A", true},
        {"http://banco.example", true},
        {"HTTPS://banco.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"C:\\Windows\\system32\\msinfo32.exe", false},
        {"", false},
        {"http://", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Shell::AbrirURL(QString::fromUtf8(c.url)), c.abre) << c.url;
    // One recorded address for each accepted case, so no refused address reaches the shell.
    EXPECT_EQ(shell.urls.size(), 3);
}

} // namespace
