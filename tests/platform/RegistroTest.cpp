#include "core/ClassRegistry.h"
#include "platform/Registro.h"
#include "platform/Shell.h"
#include "support/Dobles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegistroTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString anterior = Registro::Carpeta();
    void SetUp() override { Registro::FijarCarpeta(dir.path()); }
    void TearDown() override { Registro::FijarCarpeta(anterior); }
};

TEST_F(RegistroTest, ValuesPersistAndIgnoreCaseOfKeysAndNames)
{
    const ClassRegistry reg;
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Usuario")), QVariant(QString()));
    ASSERT_TRUE(reg.CreateKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kesmo"), QStringLiteral("Usuario"),
                                   QStringLiteral("  pepe  ")));
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\KESMO"), QStringLiteral("usuario")).toString(),
              QStringLiteral("pepe"));
    EXPECT_TRUE(reg.ExistKey(HKEY_LOCAL_MACHINE, kClaveKesmo));
    // Another root is another key.
    EXPECT_FALSE(reg.ExistKey(HKEY_CURRENT_USER, kClaveKesmo));

    ASSERT_TRUE(Registro::Escribir(ClassRegistry::RutaCompleta(HKEY_LOCAL_MACHINE, kClaveKesmo),
                                   QStringLiteral("Numero"), QVariant(int(42))));
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Numero")), QVariant(qint32(42)));

    EXPECT_TRUE(reg.DeleteSubKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("USUARIO")));
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Usuario")).toString(), QString());
    EXPECT_FALSE(reg.DeleteSubKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Nada"), QStringLiteral("X")));
}

TEST_F(RegistroTest, TextValuesAreCutAtTheirFirstNul)
{
    const ClassRegistry reg;
    Registro::Escribir(ClassRegistry::RutaCompleta(HKEY_LOCAL_MACHINE, kClaveKesmo), QStringLiteral("Cola"),
                       QString(QStringLiteral("abc") + QChar(0) + QStringLiteral("basura")));
    EXPECT_EQ(reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Cola")).toString(), QStringLiteral("abc"));
}

TEST(ShellTest, OnlyWebAddressesAreOpened)
{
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
    EXPECT_EQ(shell.urls.size(), 3);
}

} // namespace
