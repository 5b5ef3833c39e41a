#include "seqimport/FicheroPlantilla.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "platform/CodePage.h"
#include "platform/Ficheros.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace FicheroPlantilla {
namespace {

const QString kSec = QStringLiteral(".sec");

[[noreturn]] void Malformada()
{
    throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida."),
                   QStringLiteral("frmCrearPlantilla.CargaPlantilla"));
}

[[noreturn]] void NoEscrito(const QString &ruta, const QString &motivo)
{
    throw ErrorApp(75, TextoNoEscrito(ruta, motivo), QStringLiteral("frmCrearPlantilla.CrearFichero"));
}

[[noreturn]] void NoLeido(const QString &ruta, const QString &motivo)
{
    throw ErrorApp(75, QStringLiteral("No se pudo leer el fichero %1: %2.").arg(ruta, motivo),
                   QStringLiteral("frmCrearPlantilla"));
}

// error: the system's error number of the failed opening, when it set one.
[[noreturn]] void NoAbierto(const QString &ruta, int error)
{
    if (!QFileInfo::exists(ruta))
        throw ErrorApp(53, QStringLiteral("No se encontró el archivo %1").arg(ruta),
                       QStringLiteral("frmCrearPlantilla"));
    if (!QFileInfo(ruta).isFile())
        NoLeido(ruta, QStringLiteral("no es un fichero normal"));
    NoLeido(ruta, Ficheros::DescripcionError(error != 0 ? error : EIO));
}

// A file as it stood before the save, put back when a later step fails.
struct Anterior {
    QString ruta;
    bool existia = false;
    QByteArray datos;
};

Anterior Antes(const QString &ruta)
{
    Anterior a{ruta, QFileInfo::exists(ruta), {}};
    if (a.existia)
        a.datos = LeerEntero(ruta);
    return a;
}

// The last one replaced goes back first. A file that was not there goes again.
void Reponer(const QList<Anterior> &hechos)
{
    for (qsizetype i = hechos.size() - 1; i >= 0; --i) {
        const Anterior &a = hechos.at(i);
        if (a.existia)
            Ficheros::EscribirAtomico(a.ruta, a.datos);
        else
            QFile::remove(a.ruta);
    }
}

void Escribir(const QString &ruta, const QByteArray &datos, const QList<Anterior> &hechos)
{
    int error = 0;
    if (Ficheros::EscribirAtomico(ruta, datos, &error))
        return;
    Reponer(hechos);
    NoEscrito(ruta, Ficheros::DescripcionError(error));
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

void ErrorDeLinea(long numero, const QString &motivo, int numLinea, const QString &ruta, const QString &linea)
{
    // A garbage file may hold one endless line of any bytes.
    constexpr qsizetype kMostrados = 80;
    QString mostrada = linea.left(kMostrados);
    for (QChar &c : mostrada)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    if (linea.size() > kMostrados)
        mostrada += QStringLiteral("…");
    throw ErrorApp(numero,
                   QStringLiteral("La línea %1 de la plantilla %2 %3: %4").arg(numLinea).arg(ruta, motivo, mostrada),
                   QStringLiteral("frmCrearPlantilla.CargaPlantilla"));
}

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

QString TextoNoEscrito(const QString &ruta, const QString &motivo)
{
    return QStringLiteral("No se pudo escribir el fichero %1: %2.").arg(ruta, motivo);
}

QString EscribirOpciones(const QString &ruta, const QByteArray &datos)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QFileInfo::exists(carpeta) && !Ficheros::CrearCarpetaPrivada(carpeta))
        return TextoNoEscrito(ruta, QStringLiteral("no se pudo crear su carpeta"));
    int error = 0;
    return Ficheros::EscribirAtomico(ruta, datos, &error) ? QString()
                                                          : TextoNoEscrito(ruta, Ficheros::DescripcionError(error));
}

void Abrir(LectorLineas &lector, const QString &ruta)
{
    errno = 0;
    if (!lector.Abrir(ruta))
        NoAbierto(ruta, errno);
}

QByteArray LeerEntero(const QString &ruta)
{
    QByteArray datos;
    // A failed read names the file and EIO as a failed opening would.
    if (int error = 0; !Ficheros::LeerRegular(ruta, datos, &error))
        NoAbierto(ruta, error);
    return datos;
}

void ComprobarDestinos(const QString &ruta)
{
    QStringList destinos{ruta, RutaOpciones(ruta)};
    // The backup is written only over an existing template.
    if (QFileInfo::exists(ruta))
        destinos << RutaCopia(ruta);
    for (const QString &r : std::as_const(destinos))
        if (const QString motivo = Tools::strMotivoDestinoProhibido(r); !motivo.isEmpty())
            NoEscrito(r, motivo);
}

void Guardar(const QString &ruta, const QByteArray &plantilla, const QByteArray &opciones)
{
    ComprobarDestinos(ruta);
    // Left by the writer of earlier versions when it was stopped halfway.
    Ficheros::BorrarTemporalesDe(ruta);
    // Everything that may have to go back is read before anything is written.
    const Anterior opc = Antes(RutaOpciones(ruta));
    const Anterior sec = Antes(ruta);
    const Anterior bak = sec.existia ? Antes(RutaCopia(ruta)) : Anterior{};
    Escribir(opc.ruta, opciones, {});
    if (sec.existia) {
        // A copy: the old template keeps its name until the new one is renamed over it.
        Escribir(bak.ruta, sec.datos, {opc});
        Escribir(ruta, plantilla, {opc, bak});
    } else {
        Escribir(ruta, plantilla, {opc});
    }
}

} // namespace FicheroPlantilla
