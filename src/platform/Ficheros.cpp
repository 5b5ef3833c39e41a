#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

namespace Ficheros {
namespace {
const QString kSufijo = QStringLiteral(".tmp-");
constexpr auto kPropietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

QString RutaTemporal(const QString &ruta)
{
    for (;;) {
        const QString candidato =
            ruta + kSufijo + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
}

bool EsTemporalDe(const QString &ruta, const QString &candidato)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{8}$"));
    const QString prefijo = ruta + kSufijo;
    return candidato.startsWith(prefijo) && hex.match(candidato.mid(prefijo.size())).hasMatch();
}

void BorrarTemporalesDe(const QString &ruta)
{
    const QFileInfo info(ruta);
    const QDir carpeta = info.absoluteDir();
    const QStringList nombres =
        carpeta.entryList({info.fileName() + kSufijo + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : nombres)
        if (EsTemporalDe(info.fileName(), n))
            QFile::remove(carpeta.filePath(n));
}

bool EscribirAtomico(const QString &ruta, const QByteArray &datos)
{
    const bool nuevo = !QFileInfo::exists(ruta);
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The temporary file takes the final permissions before it holds anything.
    if (nuevo && !f.setPermissions(kPropietario))
        return false;
    if (f.write(datos) != datos.size())
        return false;
    return f.commit();
}

bool CrearCarpetaPrivada(const QString &ruta)
{
    const QString absoluta = QDir(ruta).absolutePath();
    QStringList nuevas;
    for (QString c = absoluta; !c.isEmpty() && !QFileInfo::exists(c);) {
        nuevas << c;
        const QString padre = QFileInfo(c).path();
        if (padre == c)
            break;
        c = padre;
    }
    if (!QDir().mkpath(absoluta))
        return false;
    bool ok = true;
    for (const QString &c : std::as_const(nuevas))
        ok = QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) && ok;
    return ok;
}

bool HacerPrivado(const QString &fichero) { return QFile::setPermissions(fichero, kPropietario); }

} // namespace Ficheros
