#include "refimport/PaisesPorDefecto.h"

#include "core/Configuracion.h"
#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>

namespace PaisesPorDefecto {

QByteArray Datos()
{
    QFile f(QStringLiteral(":/refimport/Paises.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Instalar(const QString &carpetaImportacion, QString &informe)
{
    const QString nombre = QStringLiteral("Paises.ini");
    // A countries file that is there (the bank's, perhaps) is never replaced or shadowed.
    if (const QString hay = Tools::strBuscarFichero(carpetaImportacion, nombre); !hay.isEmpty()) {
        informe += QStringLiteral("Se conserva %1\n").arg(hay);
        return true;
    }
    const QString ruta = QDir(carpetaImportacion).filePath(nombre);
    const QByteArray datos = Datos();
    if (datos.isEmpty() || !Ficheros::EscribirAtomico(ruta, datos)) {
        informe += QStringLiteral("No se pudo escribir %1\n").arg(ruta);
        return false;
    }
    informe += QStringLiteral("Creado %1\n").arg(ruta);
    return true;
}

} // namespace PaisesPorDefecto
