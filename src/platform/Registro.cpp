#include "platform/Registro.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace Registro {
namespace {

QString gCarpeta;

// Keys are kept with the spelling of their first write; lookups ignore case and the
// direction of the separators.
QString Normalizar(const QString &s) { return QString(s).replace(u'/', u'\\').trimmed().toLower(); }

QJsonObject Cargar()
{
    QFile f(Fichero());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool Guardar(const QJsonObject &raiz)
{
    QDir().mkpath(Carpeta());
    QSaveFile f(Fichero());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
    return f.commit();
}

QString BuscarNombre(const QJsonObject &obj, const QString &nombre)
{
    const QString n = Normalizar(nombre);
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (Normalizar(it.key()) == n)
            return it.key();
    return {};
}

} // namespace

void FijarCarpeta(const QString &carpeta) { gCarpeta = carpeta; }

QString Carpeta()
{
    if (!gCarpeta.isEmpty())
        return gCarpeta;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/lirvane");
}

QString Fichero() { return QDir(Carpeta()).filePath(QStringLiteral("registro.json")); }

bool ExisteClave(const QString &clave) { return !BuscarNombre(Cargar(), clave).isEmpty(); }

QVariant Leer(const QString &clave, const QString &nombre)
{
    const QJsonObject raiz = Cargar();
    const QString k = BuscarNombre(raiz, clave);
    if (k.isEmpty())
        return {};
    const QJsonObject valores = raiz.value(k).toObject();
    const QString v = BuscarNombre(valores, nombre);
    if (v.isEmpty())
        return {};
    const QJsonValue val = valores.value(v);
    if (val.isDouble())
        return QVariant(qint32(val.toInteger()));
    if (val.isString())
        return val.toString();
    return {};
}

bool Escribir(const QString &clave, const QString &nombre, const QVariant &valor)
{
    QJsonObject raiz = Cargar();
    QString k = BuscarNombre(raiz, clave);
    if (k.isEmpty())
        k = QString(clave).replace(u'/', u'\\').trimmed();
    QJsonObject valores = raiz.value(k).toObject();
    QString v = BuscarNombre(valores, nombre);
    if (v.isEmpty())
        v = nombre;
    if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::UInt || valor.typeId() == QMetaType::LongLong)
        valores.insert(v, qint64(qint32(valor.toLongLong())));
    else
        valores.insert(v, valor.toString());
    raiz.insert(k, valores);
    return Guardar(raiz);
}

bool CrearClave(const QString &clave)
{
    QJsonObject raiz = Cargar();
    if (!BuscarNombre(raiz, clave).isEmpty())
        return true;
    raiz.insert(QString(clave).replace(u'/', u'\\').trimmed(), QJsonObject());
    return Guardar(raiz);
}

bool BorrarValor(const QString &clave, const QString &nombre)
{
    QJsonObject raiz = Cargar();
    const QString k = BuscarNombre(raiz, clave);
    if (k.isEmpty())
        return false;
    QJsonObject valores = raiz.value(k).toObject();
    const QString v = BuscarNombre(valores, nombre);
    if (v.isEmpty())
        return false;
    valores.remove(v);
    raiz.insert(k, valores);
    return Guardar(raiz);
}

bool BorrarClave(const QString &clave)
{
    QJsonObject raiz = Cargar();
    const QString k = BuscarNombre(raiz, clave);
    if (k.isEmpty())
        return false;
    raiz.remove(k);
    return Guardar(raiz);
}

} // namespace Registro
