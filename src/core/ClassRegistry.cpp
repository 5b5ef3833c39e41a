/*
 * Adapts the registry-style wrapper the rest of the code calls onto the settings store in
 * platform/Registro. Each method first turns its root and key into one full path through
 * RutaCompleta, then reads, writes or deletes at that path.
 */
#include "core/ClassRegistry.h"

#include "platform/Registro.h"

QString ClassRegistry::RutaCompleta(long raiz, const QString &clave)
{
    // Any root other than HKEY_CURRENT_USER gets the local-machine prefix, not only
    // HKEY_LOCAL_MACHINE. Forward slashes in the key become backslashes, so "SOFTWARE/Kesmo" under
    // the current user gives "HKEY_CURRENT_USER\SOFTWARE\Kesmo".
    const QString prefijo = raiz == HKEY_CURRENT_USER ? QStringLiteral("HKEY_CURRENT_USER\\")
                                                      : QStringLiteral("HKEY_LOCAL_MACHINE\\");
    return prefijo + QString(clave).replace(u'/', u'\\');
}

bool ClassRegistry::ExistKey(long raiz, const QString &clave) const
{
    return Registro::ExisteClave(RutaCompleta(raiz, clave));
}

QVariant ClassRegistry::QueryKey(long raiz, const QString &clave, const QString &nombre) const
{
    const QVariant v = Registro::Leer(RutaCompleta(raiz, clave), nombre);
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        const qsizetype nul = s.indexOf(QChar(0));
        return nul >= 0 ? s.left(nul) : s;
    }
    // Any valid value that is not text goes through toInt and comes back as a signed 32-bit
    // number, or 0 when it does not convert.
    return QVariant(qint32(v.toInt()));
}

bool ClassRegistry::CreateKeyValue(long raiz, const QString &clave, const QString &nombre, const QVariant &valor) const
{
    return Registro::Escribir(RutaCompleta(raiz, clave), nombre, valor.toString().trimmed());
}

bool ClassRegistry::CreateKey(long raiz, const QString &clave) const
{
    return Registro::CrearClave(RutaCompleta(raiz, clave));
}

bool ClassRegistry::DeleteKey(long raiz, const QString &clave, const QString &subclave) const
{
    // Both deletions return false without touching the store when the parent key is missing.
    if (!ExistKey(raiz, clave))
        return false;
    return Registro::BorrarClave(RutaCompleta(raiz, clave) + u'\\' + subclave);
}

bool ClassRegistry::DeleteSubKey(long raiz, const QString &clave, const QString &nombre) const
{
    if (!ExistKey(raiz, clave))
        return false;
    return Registro::BorrarValor(RutaCompleta(raiz, clave), nombre);
}
