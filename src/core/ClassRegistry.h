#pragma once
// Access to the application's settings store in the shape of the registry wrapper the
// rest of the code calls: root key, key path, value name.
#include <QString>
#include <QVariant>

constexpr long HKEY_CURRENT_USER = long(0x80000001L);
constexpr long HKEY_LOCAL_MACHINE = long(0x80000002L);

// The key under which every value of the application lives.
inline const QString kClaveKesmo = QStringLiteral("SOFTWARE\\Kesmo");

class ClassRegistry {
public:
    bool ExistKey(long raiz, const QString &clave) const;
    // A text value (cut before its first NUL), a number value as a number, or "" when
    // the key or the value is missing.
    QVariant QueryKey(long raiz, const QString &clave, const QString &nombre) const;
    // Stores the value trimmed of blanks, as text.
    bool CreateKeyValue(long raiz, const QString &clave, const QString &nombre, const QVariant &valor) const;
    bool CreateKey(long raiz, const QString &clave) const;
    bool DeleteKey(long raiz, const QString &clave, const QString &subclave) const;
    bool DeleteSubKey(long raiz, const QString &clave, const QString &nombre) const;

    static QString RutaCompleta(long raiz, const QString &clave);
};
