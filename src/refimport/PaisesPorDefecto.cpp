#include "refimport/PaisesPorDefecto.h"

#include "core/Configuracion.h"
#include "platform/Ficheros.h"
#include "platform/PerfilIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PaisesPorDefecto {

QByteArray Datos()
{
    QFile f(QStringLiteral(":/refimport/Paises.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Instalar(const QString &ini, QString &informe)
{
    if (!PerfilIni::Leer(ini, Tools::kSeccionINI, QStringLiteral("CRC Paises")).trimmed().isEmpty())
        return;
    const QString carpeta = PerfilIni::Leer(ini, Tools::kSeccionINI, QStringLiteral("Ficheros Importacion")).trimmed();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return;
    const QString nombre = QStringLiteral("Paises.ini");
    if (!Tools::strBuscarFichero(carpeta, nombre).isEmpty())
        return;
    const QString ruta = QDir(carpeta).filePath(nombre);
    const QByteArray datos = Datos();
    if (datos.isEmpty() || !Ficheros::EscribirAtomico(ruta, datos)) {
        informe += QStringLiteral("No se pudo escribir %1\n").arg(ruta);
        return;
    }
    informe += QStringLiteral("Creado %1\n").arg(ruta);
}

} // namespace PaisesPorDefecto
