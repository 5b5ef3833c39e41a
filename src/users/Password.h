#pragma once
// Passwords: the application's own character substitution (its own inverse), and the
// salted slow hash under which the substituted text is stored.
#include <QString>
#include <QVariant>

namespace Tools {
QString strTransformarPassword(const QVariant &valor);
QString strTransformarPasswordSinError(const QVariant &valor);
} // namespace Tools

namespace Password {
// The stored form of a typed password: hash of its trimmed, substituted text. An empty
// password has no stored form (empty result).
QString strHash(const QString &tecleada);
// True when the typed password matches the stored hash; an empty hash matches nothing.
bool blnVerificar(const QString &hash, const QString &tecleada);
// Tests trade the hash's cost for speed; the application never calls this.
void FijarCosteMinimo(bool minimo);
} // namespace Password
