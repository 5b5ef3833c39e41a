#include "bankimport/FicheroErrores.h"

#include "platform/CodePage.h"
#include "platform/Ficheros.h"

#include <QFileInfo>

namespace FicheroErrores {

QString Ruta(const QString &rutaImportado)
{
    const QFileInfo info(rutaImportado);
    const QString nombre = info.fileName();
    // The name loses its last three characters even without an extension; the folder
    // is never touched, so the error file stays beside the data.
    const QString base = rutaImportado.left(rutaImportado.size() - nombre.size());
    QString ruta = base + nombre.left(qMax<qsizetype>(0, nombre.size() - 3)) + QStringLiteral("err");
    if (ruta.compare(rutaImportado, Qt::CaseInsensitive) == 0)
        ruta += QStringLiteral(".err");
    return ruta;
}

bool Escribir(const QString &ruta, const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    t += QStringLiteral("\r\n");
    return Ficheros::EscribirAtomico(ruta, CodePage::A1252(t));
}

} // namespace FicheroErrores
