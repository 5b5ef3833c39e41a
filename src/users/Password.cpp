/*
 * Hashes and verifies passwords with libsodium's crypto_pwhash string format. Before hashing,
 * every character of the trimmed text is swapped through a fixed pair table by
 * Tools::strTransformarPassword, so the stored hashes are hashes of the transformed text, and
 * blnVerificar transforms the same way before comparing. FijarCosteMinimo sets the flag that picks
 * the cost for every later strHash call.
 */
#include "users/Password.h"

#include "core/ErrorApp.h"

#include <sodium.h>

#include <QHash>

namespace {

// 46 pairs of code-page-1252 characters, each standing for the other: every digit, every
// unaccented letter, the apostrophe and most punctuation; never the space or "|".
const QString kPares = QStringLiteral(
    "_QWu7NL\u00AA;HUT(fyD#26eKg0VCvRInx1b$J'X5MZaGtwomq]P\u00A1&-ES?zkO3:{d)*@%4}<s!\u00BAlhjAi+>Br\u00BF[=Y,c8F./9p");

const QHash<QChar, QChar> &Tabla()
{
    // The table is built once, on the first call, as a function-local static.
    static const QHash<QChar, QChar> t = [] {
        QHash<QChar, QChar> h;
        // Each pair is inserted in both directions; a trailing unpaired character would be skipped
        // by the i + 1 bound.
        for (qsizetype i = 0; i + 1 < kPares.size(); i += 2) {
            h.insert(kPares[i], kPares[i + 1]);
            h.insert(kPares[i + 1], kPares[i]);
        }
        return h;
    }();
    return t;
}

// Hashes made with either cost still verify later, because libsodium writes its parameters into
// the hash string.
bool gCosteMinimo = false;

bool IniciarSodium()
{
    // sodium_init runs only once, and its result is cached, including a failure, which is not
    // retried.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

} // namespace

namespace Tools {

QString strTransformarPassword(const QVariant &valor)
{
    if (valor.isNull())
        throw ErrorApp(94, QStringLiteral("Uso no válido de Null"), QStringLiteral("Tools.strTransformarPassword"));
    const QString texto = valor.toString();
    QString r;
    r.reserve(texto.size());
    const auto &t = Tabla();
    // A character that appears in no pair is kept as it is.
    for (const QChar c : texto)
        r += t.value(c, c);
    return r;
}

QString strTransformarPasswordSinError(const QVariant &valor)
{
    try {
        // A Null value makes the inner call throw, and this variant returns the empty text
        // instead.
        return strTransformarPassword(valor);
    } catch (...) {
        return {};
    }
}

} // namespace Tools

namespace Password {

QString strHash(const QString &tecleada)
{
    const QString t = tecleada.trimmed();
    // A blank password gives the empty text, which the data class stores as Null.
    if (t.isEmpty())
        return {};
    if (!IniciarSodium())
        throw ErrorApp(-1, QStringLiteral("No se pudo iniciar la biblioteca criptográfica."), QStringLiteral("Password.strHash"));
    const QByteArray claro = Tools::strTransformarPassword(t).toUtf8();
    char salida[crypto_pwhash_STRBYTES];
    // The minimum limits apply only while FijarCosteMinimo(true) is in effect; otherwise the
    // interactive limits are used.
    const auto ops = gCosteMinimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = gCosteMinimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(salida, claro.constData(), quint64(claro.size()), ops, mem) != 0)
        throw ErrorApp(7, QStringLiteral("Memoria insuficiente"), QStringLiteral("Password.strHash"));
    // libsodium writes a zero-terminated ASCII string into the buffer of crypto_pwhash_STRBYTES
    // bytes, so reading it as Latin-1 is exact.
    return QString::fromLatin1(salida);
}

bool blnVerificar(const QString &hash, const QString &tecleada)
{
    // An empty stored hash never matches, so a user with no password cannot log on.
    if (hash.isEmpty() || !IniciarSodium())
        return false;
    const QByteArray h = hash.toLatin1();
    // The typed text is trimmed exactly as strHash trims it, so " abc " verifies against the hash
    // of "abc".
    const QByteArray claro = Tools::strTransformarPassword(tecleada.trimmed()).toUtf8();
    return crypto_pwhash_str_verify(h.constData(), claro.constData(), quint64(claro.size())) == 0;
}

// The flag affects only hashes created after the call.
void FijarCosteMinimo(bool minimo) { gCosteMinimo = minimo; }

} // namespace Password
