#pragma once
// The shared template fixtures of tests/seqimport/plantillas (also used by the template
// editor's tests) and small helpers to write files of bytes into a test's folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace Fixturas {

// Path of a fixture of tests/seqimport/plantillas ("ejemplo.sec", "ejemplo.opc").
inline QString Ruta(const char *nombre)
{
    // The test sources' folder as the build knows it (a cached build may give __FILE__
    // relative to another folder).
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/seqimport/plantillas/") + QString::fromLatin1(nombre);
}

inline QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes to carpeta/nombre and gives the path.
inline QString Escribir(const QString &carpeta, const QString &nombre, const QByteArray &datos)
{
    const QString ruta = QDir(carpeta).filePath(nombre);
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(datos);
    return ruta;
}

} // namespace Fixturas
