/*
 * Holds the folder of the working options copy, set by FijarCarpeta, and builds the path of
 * "tmp.opc" inside it.
 */
#include "seqimport/OpcionesTrabajo.h"

#include "core/Instalacion.h"

#include <QDir>

namespace OpcionesTrabajo {
namespace {
QString gCarpeta;
}

QString Carpeta() { return gCarpeta.isEmpty() ? Instalacion::CarpetaDatosPorDefecto() : gCarpeta; }

void FijarCarpeta(const QString &carpeta) { gCarpeta = carpeta; }

QString Ruta() { return QDir(Carpeta()).filePath(QStringLiteral("tmp.opc")); }

} // namespace OpcionesTrabajo
