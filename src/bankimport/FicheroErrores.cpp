#include "bankimport/FicheroErrores.h"

#include "core/Configuracion.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"

#include <QDir>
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

bool Escribir(const QString &ruta, const QString &texto, QString *motivo)
{
    // A link named like the error file may point at anything, the database included.
    QString porque = Tools::strMotivoDestinoProhibido(ruta);
    if (porque.isEmpty()) {
        QString t = texto;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        t += QStringLiteral("\r\n");
        int error = 0;
        if (Ficheros::EscribirAtomico(ruta, CodePage::A1252(t), &error, Ficheros::Para::Personas))
            return true;
        porque = Ficheros::DescripcionError(error);
    }
    if (motivo)
        *motivo = porque;
    return false;
}

bool EscribirAvisando(const QString &ruta, const QString &texto, QWidget *ventana, const QString &titulo)
{
    QString motivo;
    if (Escribir(ruta, texto, &motivo))
        return true;
    Dlg::MsgBox(QStringLiteral("No se ha podido escribir el fichero de errores:\n%1\n(%2)")
                    .arg(QDir::toNativeSeparators(ruta), motivo),
                Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, titulo, ventana);
    return false;
}

} // namespace FicheroErrores
