/*
 * Keeps the store as one JSON object in Fichero(), each key holding an object of named values that
 * are strings or integers. Every call loads the whole file through Cargar and every change writes
 * it all back through Guardar, so nothing is cached and a folder set by FijarCarpeta takes effect
 * at once. When Cargar rejects the file, reads answer nothing and changes fail before anything is
 * written. Lookups go through Normalizar, while new names keep the caller's spelling.
 */
#include "platform/Registro.h"

#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <optional>

namespace Registro {
namespace {

QString gCarpeta;

// Keys are kept with the spelling of their first write; lookups ignore case and the
// direction of the separators.
QString Normalizar(const QString &s) { return QString(s).replace(u'/', u'\\').trimmed().toLower(); }

// The whole store; nothing when the file exists but is not a store (it must then stay
// as it is). A missing file is an empty store.
std::optional<QJsonObject> Cargar(QString *motivo = nullptr)
{
    const QString fichero = Fichero();
    const auto fallo = [&](const QString &porque) -> std::optional<QJsonObject> {
        if (motivo)
            *motivo = QStringLiteral("El fichero de configuración %1 no se puede leer: %2.").arg(fichero, porque);
        return std::nullopt;
    };
    const QFileInfo info(fichero);
    // A dangling link does not exist but is a link: it goes on to the failure below instead of
    // reading as an empty store, so no write goes through it.
    if (!info.exists() && !info.isSymLink())
        return QJsonObject();
    QFile f(fichero);
    // isFile follows links, so a link to a regular file is read, while a folder or device is
    // refused.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return fallo(QStringLiteral("no se puede abrir"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return fallo(QStringLiteral("%1 (posición %2)").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        return fallo(QStringLiteral("no contiene claves"));
    const QJsonObject raiz = doc.object();
    // Every key must hold an object of values; a key holding anything else makes the whole file
    // unreadable.
    for (auto it = raiz.begin(); it != raiz.end(); ++it)
        if (!it.value().isObject())
            return fallo(QStringLiteral("la clave \"%1\" no contiene valores").arg(it.key()));
    return raiz;
}

bool Guardar(const QJsonObject &raiz)
{
    if (!Ficheros::CrearCarpetaPrivada(Carpeta()))
        return false;
    return Ficheros::EscribirAtomico(Fichero(), QJsonDocument(raiz).toJson(QJsonDocument::Indented));
}

// The stored spelling of a name; an empty value name is a name like any other.
std::optional<QString> BuscarNombre(const QJsonObject &obj, const QString &nombre)
{
    const QString n = Normalizar(nombre);
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (Normalizar(it.key()) == n)
            return it.key();
    return std::nullopt;
}

// A key is a path of the store: an empty (or blank) one names nothing that could be read.
bool ClaveValida(const QString &clave) { return !Normalizar(clave).isEmpty(); }

} // namespace

void FijarCarpeta(const QString &carpeta) { gCarpeta = carpeta; }

QString Carpeta()
{
    if (!gCarpeta.isEmpty())
        return gCarpeta;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/lirvane");
}

QString Fichero() { return QDir(Carpeta()).filePath(QStringLiteral("registro.json")); }

bool Legible(QString *motivo) { return Cargar(motivo).has_value(); }

bool ExisteClave(const QString &clave)
{
    const auto raiz = Cargar();
    return raiz && BuscarNombre(*raiz, clave).has_value();
}

QVariant Leer(const QString &clave, const QString &nombre)
{
    const auto raiz = Cargar();
    if (!raiz)
        return {};
    const auto k = BuscarNombre(*raiz, clave);
    if (!k)
        return {};
    const QJsonObject valores = raiz->value(*k).toObject();
    const auto v = BuscarNombre(valores, nombre);
    if (!v)
        return {};
    const QJsonValue val = valores.value(*v);
    // JSON numbers come back as doubles; toInteger gives 0 for a fractional one, and the result is
    // narrowed to 32 bits.
    if (val.isDouble())
        return QVariant(qint32(val.toInteger()));
    if (val.isString())
        return val.toString();
    // Booleans, nulls, arrays and objects read as missing.
    return {};
}

bool Escribir(const QString &clave, const QString &nombre, const QVariant &valor)
{
    if (!ClaveValida(clave))
        return false;
    auto raiz = Cargar();
    if (!raiz)
        return false;
    // An existing key keeps its stored spelling; a new one is trimmed and its slashes turned into
    // backslashes, with its case kept, so "Software/Kesmo" is stored as "Software\Kesmo".
    const QString k = BuscarNombre(*raiz, clave).value_or(QString(clave).replace(u'/', u'\\').trimmed());
    QJsonObject valores = raiz->value(k).toObject();
    // A new value name is stored exactly as given, yet later matches through Normalizar, so "A/B"
    // and " a\b " name the same value.
    const QString v = BuscarNombre(valores, nombre).value_or(nombre);
    // Integer types keep their low 32 bits, so an unsigned 4294967295 is stored as -1; any other
    // type, bool or double included, is stored as text, so true becomes "true".
    if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::UInt || valor.typeId() == QMetaType::LongLong)
        valores.insert(v, qint64(qint32(valor.toLongLong())));
    else
        valores.insert(v, valor.toString());
    // The values object is a copy taken from the root, so it must be put back before saving.
    raiz->insert(k, valores);
    return Guardar(*raiz);
}

bool CrearClave(const QString &clave)
{
    if (!ClaveValida(clave))
        return false;
    auto raiz = Cargar();
    if (!raiz)
        return false;
    // A key that already exists in any spelling is success without a write.
    if (BuscarNombre(*raiz, clave))
        return true;
    raiz->insert(QString(clave).replace(u'/', u'\\').trimmed(), QJsonObject());
    return Guardar(*raiz);
}

bool BorrarValor(const QString &clave, const QString &nombre)
{
    auto raiz = Cargar();
    if (!raiz)
        return false;
    const auto k = BuscarNombre(*raiz, clave);
    // A missing key or value is a failure and leaves the file as it was.
    if (!k)
        return false;
    QJsonObject valores = raiz->value(*k).toObject();
    const auto v = BuscarNombre(valores, nombre);
    if (!v)
        return false;
    valores.remove(*v);
    raiz->insert(*k, valores);
    return Guardar(*raiz);
}

bool BorrarClave(const QString &clave)
{
    auto raiz = Cargar();
    if (!raiz)
        return false;
    const auto k = BuscarNombre(*raiz, clave);
    if (!k)
        return false;
    raiz->remove(*k);
    return Guardar(*raiz);
}

} // namespace Registro
