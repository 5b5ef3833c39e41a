/*
 * Ruta gives the folder Fijar last set, or the executable's folder while that is empty.
 */
#include "platform/CarpetaAplicacion.h"

#include <QCoreApplication>

namespace {
QString gCarpeta;
}

QString CarpetaAplicacion::Ruta()
{
    return gCarpeta.isEmpty() ? QCoreApplication::applicationDirPath() : gCarpeta;
}

void CarpetaAplicacion::Fijar(const QString &carpeta) { gCarpeta = carpeta; }
