#include "seqimport/FicheroPlantilla.h"

#include "core/ErrorApp.h"
#include "platform/CodePage.h"
#include "platform/Ficheros.h"

#include <QFile>
#include <QFileInfo>

namespace FicheroPlantilla {
namespace {

const QString kSec = QStringLiteral(".sec");

[[noreturn]] void Malformada()
{
    throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida."),
                   QStringLiteral("frmCrearPlantilla.CargaPlantilla"));
}

[[noreturn]] void SinAcceso()
{
    throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo"),
                   QStringLiteral("frmCrearPlantilla.CrearFichero"));
}

// Only the final ".sec" is the template's own: a folder or a name that holds it earlier
// keeps it.
QString ConSufijo(const QString &plantilla, const char *sufijo)
{
    const QString base = plantilla.endsWith(kSec, Qt::CaseInsensitive) ? plantilla.chopped(kSec.size()) : plantilla;
    return base + QString::fromLatin1(sufijo);
}

} // namespace

QString NombreElegido(const QString &ruta) { return ruta.endsWith(kSec, Qt::CaseInsensitive) ? ruta : ruta + kSec; }

QString RutaOpciones(const QString &plantilla) { return ConSufijo(plantilla, ".opc"); }

QString RutaCopia(const QString &plantilla) { return ConSufijo(plantilla, ".bak"); }

QString GetTipoLinea(QString &strLinea)
{
    const qsizetype barra = strLinea.indexOf(u'/');
    if (barra < 0)
        return {};
    const qsizetype fin = strLinea.indexOf(u'\\');
    if (fin < barra)
        Malformada();
    const QString rol = strLinea.mid(barra + 1, fin - barra - 1);
    strLinea = strLinea.left(barra) + strLinea.mid(fin + 1);
    return rol;
}

EntradaLinea LeerEntradaLinea(const QString &linea)
{
    if (!linea.contains(u'/'))
        Malformada();
    EntradaLinea e;
    e.clave = linea;
    const QString rol = GetTipoLinea(e.clave);
    const qsizetype igual = e.clave.indexOf(u'=');
    const qsizetype menor = rol.indexOf(u'<');
    const qsizetype mayor = rol.indexOf(u'>');
    const qsizetype parentesis = rol.indexOf(u'(');
    if (igual < 0 || menor < 0 || mayor < menor || parentesis < mayor)
        Malformada();
    e.descripcion = e.clave.left(igual);
    e.fila = {e.descripcion, rol.left(menor), rol.mid(menor + 1, mayor - menor - 1),
              rol.mid(mayor + 1, parentesis - mayor - 1), rol.mid(parentesis + 1)};
    return e;
}

QByteArray Contenido(const QList<LineaEscrita> &lineas)
{
    QStringList texto{QStringLiteral("[LINEAS]")};
    for (const LineaEscrita &l : lineas)
        texto << l.clave + u'/' + l.parteRol + u'\\';
    texto << QStringLiteral("[CAMPOS]");
    QString anterior;
    for (const LineaEscrita &l : lineas) {
        const QString descripcion = l.clave.left(l.clave.indexOf(u'=') < 0 ? l.clave.size() : l.clave.indexOf(u'='));
        if (descripcion != anterior || descripcion.isEmpty())
            texto << u'[' + descripcion + u']';
        anterior = descripcion;
        texto << l.campos;
    }
    QByteArray bytes;
    for (const QString &t : std::as_const(texto))
        bytes += CodePage::A1252(t) + "\r\n";
    return bytes;
}

void Guardar(const QString &ruta, const QByteArray &plantilla, const QByteArray &opciones)
{
    const QFileInfo destino(ruta);
    if (destino.exists() && !destino.isFile())
        SinAcceso();
    const QString temporal = Ficheros::RutaTemporal(ruta);
    if (!Ficheros::EscribirAtomico(temporal, plantilla)) {
        QFile::remove(temporal);
        SinAcceso();
    }
    const QString copia = RutaCopia(ruta);
    const bool existia = destino.exists();
    const bool ok = Ficheros::EscribirAtomico(RutaOpciones(ruta), opciones) &&
                    (!existia || ((!QFileInfo::exists(copia) || QFile::remove(copia)) && QFile::rename(ruta, copia)));
    if (!ok) {
        QFile::remove(temporal);
        SinAcceso();
    }
    if (!QFile::rename(temporal, ruta)) {
        // The template keeps its name: the backup goes back.
        if (existia)
            QFile::rename(copia, ruta);
        QFile::remove(temporal);
        SinAcceso();
    }
}

} // namespace FicheroPlantilla
