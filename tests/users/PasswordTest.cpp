// The password substitution (its own inverse) and the salted hash stored in its place.
#include "core/ErrorApp.h"
#include "platform/CodePage.h"
#include "users/Password.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

namespace {

// Every character of code page 1252 from the space on.
QString Todos1252()
{
    // Decodes every byte from 0x20 to 0xFF through code page 1252. Only results that are a single
    // character other than "?" are kept, so bytes that decode to "?" are dropped.
    QString t;
    for (int b = 0x20; b <= 0xFF; ++b) {
        const QString c = CodePage::De1252(QByteArray(1, char(b)));
        if (c.size() == 1 && c != QStringLiteral("?"))
            t += c;
    }
    // Added once at the end, so "?" appears exactly once even though every decoded "?" was skipped
    // above.
    t += QStringLiteral("?");
    return t;
}

TEST(TransformarPassword, VacioDaVacio)
{
    EXPECT_EQ(Tools::strTransformarPassword(QString()), QString());
    EXPECT_EQ(Tools::strTransformarPassword(QStringLiteral("")), QString());
}

TEST(TransformarPassword, DosVecesDevuelveElTexto)
{
    // Applying the substitution twice must return the original text, keep its length, and change
    // it on the first pass.
    const QString todos = Todos1252();
    const QString una = Tools::strTransformarPassword(todos);
    EXPECT_EQ(una.size(), todos.size());
    EXPECT_NE(una, todos);
    EXPECT_EQ(Tools::strTransformarPassword(una), todos);
}

TEST(TransformarPassword, TablaDe46ParejasConDigitosLetrasYApostrofe)
{
    const QString todos = Todos1252();
    QSet<QChar> cambiados;
    for (const QChar c : todos) {
        const QString t = Tools::strTransformarPassword(QString(c));
        ASSERT_EQ(t.size(), 1);
        if (t[0] != c) {
            cambiados.insert(c);
            // The substitute is itself a character of the page.
            EXPECT_TRUE(todos.contains(t[0])) << "substitute of U+" << std::hex << int(c.unicode());
        }
    }
    // 92 changed characters are the test's 46 pairs. The digits, both letter cases and the
    // apostrophe account for 63 of them; the remaining 29 are other characters of the page.
    EXPECT_EQ(cambiados.size(), 92);
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(cambiados.contains(QChar::fromLatin1(c))) << c;
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_TRUE(cambiados.contains(QChar::fromLatin1(c))) << c;
        EXPECT_TRUE(cambiados.contains(QChar::fromLatin1(char(c + 32)))) << char(c + 32);
    }
    EXPECT_TRUE(cambiados.contains(u'\''));
}

TEST(TransformarPassword, EspacioYBarraNiCambianNiSalen)
{
    // Space and '|' map to themselves, and the loop below checks that no other character maps onto
    // either of them.
    const QString blancos = QStringLiteral(" | |  ||");
    EXPECT_EQ(Tools::strTransformarPassword(blancos), blancos);
    // No other character becomes a space or "|", so a trimmed password stays trimmed
    // and the SQL quoting never alters it.
    for (const QChar c : Todos1252()) {
        // Skips the two fixed characters, whose mapping the first check already covered.
        if (c == u' ' || c == u'|')
            continue;
        const QChar t = Tools::strTransformarPassword(QString(c))[0];
        EXPECT_NE(t, u' ');
        EXPECT_NE(t, u'|');
    }
}

// A twenty-character password keeps its twenty characters: the substitution never expands or drops
// any.
TEST(TransformarPassword, VeinteCaracteresDanVeinte)
{
    const QString p = QStringLiteral("Abcdefghij0123456789");
    EXPECT_EQ(Tools::strTransformarPassword(p).size(), 20);
}

TEST(TransformarPassword, NullEsErrorSalvoEnLaVersionSinError)
{
    // A null QVariant makes strTransformarPassword throw, while strTransformarPasswordSinError
    // returns an empty string. For ordinary text the two give the same result.
    EXPECT_THROW(Tools::strTransformarPassword(QVariant()), ErrorApp);
    EXPECT_EQ(Tools::strTransformarPasswordSinError(QVariant()), QString());
    EXPECT_EQ(Tools::strTransformarPasswordSinError(QStringLiteral("abc")),
              Tools::strTransformarPassword(QStringLiteral("abc")));
}

// ---------------------------------------------------------------------------
// The stored hash
// ---------------------------------------------------------------------------

class HashPassword : public ::testing::Test {
protected:
    // Every hash in this suite is made and checked with the minimum-cost switch on; TearDown turns
    // it off again.
    void SetUp() override { Password::FijarCosteMinimo(true); }
    void TearDown() override { Password::FijarCosteMinimo(false); }
};

// The hash does not contain the plain text. Verification rejects a case change, a one-character
// prefix and an empty input.
TEST_F(HashPassword, VerificaLaMismaYRechazaOtra)
{
    const QString h = Password::strHash(QStringLiteral("Gestionarista"));
    ASSERT_FALSE(h.isEmpty());
    EXPECT_FALSE(h.contains(QStringLiteral("Gestionarista")));
    EXPECT_TRUE(Password::blnVerificar(h, QStringLiteral("Gestionarista")));
    EXPECT_FALSE(Password::blnVerificar(h, QStringLiteral("gestionarista")));
    EXPECT_FALSE(Password::blnVerificar(h, QStringLiteral("Gestionarist")));
    EXPECT_FALSE(Password::blnVerificar(h, QString()));
}

// Surrounding blanks are trimmed both when hashing and when verifying, so a leading blank on input
// still matches.
TEST_F(HashPassword, LaContrasenaSeRecorta)
{
    const QString h = Password::strHash(QStringLiteral("  clave'1  "));
    EXPECT_TRUE(Password::blnVerificar(h, QStringLiteral("clave'1")));
    EXPECT_TRUE(Password::blnVerificar(h, QStringLiteral(" clave'1")));
}

TEST_F(HashPassword, DosHashesDeLaMismaDifieren)
{
    const QString a = Password::strHash(QStringLiteral("clave"));
    const QString b = Password::strHash(QStringLiteral("clave"));
    // Two hashes of the same text differ, so each hash carries its own salt, yet each still
    // verifies.
    EXPECT_NE(a, b);
    EXPECT_TRUE(Password::blnVerificar(a, QStringLiteral("clave")));
    EXPECT_TRUE(Password::blnVerificar(b, QStringLiteral("clave")));
}

// An empty or blank password yields an empty hash. An empty hash, or text that is not a hash,
// never verifies.
TEST_F(HashPassword, SinContrasenaNoHayHashNiCoincide)
{
    EXPECT_EQ(Password::strHash(QString()), QString());
    EXPECT_EQ(Password::strHash(QStringLiteral("   ")), QString());
    EXPECT_FALSE(Password::blnVerificar(QString(), QString()));
    EXPECT_FALSE(Password::blnVerificar(QString(), QStringLiteral("x")));
    EXPECT_FALSE(Password::blnVerificar(QStringLiteral("no es un hash"), QStringLiteral("x")));
}

// Characters outside ASCII are hashed distinctly: replacing 'ñ' with 'n' must fail.
TEST_F(HashPassword, CaracteresFueraDeAscii)
{
    const QString p = QStringLiteral("Año€ñ");
    const QString h = Password::strHash(p);
    EXPECT_TRUE(Password::blnVerificar(h, p));
    EXPECT_FALSE(Password::blnVerificar(h, QStringLiteral("Ano€ñ")));
}

} // namespace
