#pragma once
// Screenshots for a person to look at: when LIRVANE_CAPTURAS names a folder, a window is
// saved there as <nombre>.png. Without it nothing is written.
#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace Capturas {

inline void Guardar(QWidget *ventana, const char *nombre)
{
    const QString carpeta = qEnvironmentVariable("LIRVANE_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    QCoreApplication::processEvents();
    ventana->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

} // namespace Capturas
