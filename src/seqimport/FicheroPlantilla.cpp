#include "seqimport/FicheroPlantilla.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "platform/CodePage.h"
#include "platform/Diario.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>

namespace FicheroPlantilla {
namespace {

const QString kSec = QStringLiteral(".sec");
// The records of template saves in progress.
const QString kTipoGuardado = QStringLiteral("plantilla");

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

// The bytes written whole, synced and closed under a temporary name in the folder, with
// the permissions of the regular file at permisos when there is one (a new file for
// people otherwise). 0 or the error number.
int Preparar(Ficheros::Temporal &t, const QString &carpeta, const QString &permisos, const QByteArray &datos)
{
    int e = t.Crear(carpeta, Ficheros::Para::Personas);
    if (e == 0) {
        t.CopiarPermisos(permisos);
        e = t.Escribir(datos);
    }
    if (e == 0)
        e = t.Cerrar();
    return e;
}

// Puts a replaced file back: its old bytes under its name again, or the new file removed
// when there was none. puesto says whether the old content stands under the name.
int Reponer(const Anterior &a, bool &puesto)
{
    puesto = false;
    if (!a.existia) {
        errno = 0;
        if (std::remove(QFile::encodeName(a.ruta).constData()) == 0 || errno == ENOENT) {
            puesto = true;
            return 0;
        }
        return errno != 0 ? errno : EIO;
    }
    Ficheros::Temporal t;
    if (const int e = Preparar(t, QFileInfo(a.ruta).absolutePath(), a.ruta, a.datos))
        return e;
    // A failed sync of the folder comes back with the old content under its name.
    const int e = t.Renombrar(a.ruta);
    puesto = t.Ruta().isEmpty();
    return e;
}

// The files that took their new names before the one that failed, in the order they
// took them (the backup, the options; the template is always the last), get their old
// content back, and the error names the file that failed and every file that could not
// be put back. Options that cannot go back beside the old template are named as no
// longer matching it.
[[noreturn]] void Deshacer(const QString &fallido, int error, const QList<const Anterior *> &dados,
                           const Anterior &sec, const Anterior &opc)
{
    QString texto = TextoNoEscrito(fallido, Ficheros::DescripcionError(error));
    bool opcNueva = false;
    for (qsizetype i = dados.size() - 1; i >= 0; --i) {
        const Anterior &a = *dados.at(i);
        bool puesto = false;
        if (const int e = Reponer(a, puesto))
            texto += u' ' + QStringLiteral("Tampoco se pudo reponer el fichero %1: %2.")
                                .arg(a.ruta, Ficheros::DescripcionError(e));
        if (&a == &opc)
            opcNueva = !puesto;
    }
    if (opcNueva)
        texto += u' ' + QStringLiteral("Las opciones %1 ya no corresponden a la plantilla %2.").arg(opc.ruta, sec.ruta);
    throw ErrorApp(75, texto, QStringLiteral("frmCrearPlantilla.CrearFichero"));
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

namespace {

std::chrono::milliseconds gEspera = kEsperaGuardado;

// Whether a save's record concerns this template: it names one of propios (the template,
// its options or its backup, as the kernel resolves them).
bool DeLaPlantilla(const Diario::Registro &r, const QStringList &propios)
{
    for (const Diario::Nombre &n : r.nombres)
        if (propios.contains(n.destino))
            return true;
    return false;
}

} // namespace

void FijarEsperaGuardado(std::chrono::milliseconds espera) { gEspera = espera; }

void TerminarGuardados(const QString &ruta)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    const QStringList propios{Diario::Canonica(ruta), Diario::Canonica(RutaOpciones(ruta)),
                              Diario::Canonica(RutaCopia(ruta))};
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        bool enCurso = false;
        QList<Diario::Ilegible> ilegibles;
        const QList<Diario::Registro> registros = Diario::Registros(carpeta, &ilegibles);
        // A record that cannot be followed may be a save of this very template.
        if (!ilegibles.isEmpty())
            throw ErrorApp(75,
                           QStringLiteral("La plantilla %1 no se puede usar: en su carpeta queda el registro %2 de un "
                                          "guardado a medio hacer, de la cuenta %3, que no se puede leer. Que esa "
                                          "cuenta abra la plantilla para terminarlo, o borre ese registro.")
                               .arg(ruta, ilegibles.first().ruta, ilegibles.first().propietario),
                           QStringLiteral("frmCrearPlantilla"));
        for (const Diario::Registro &r : registros) {
            if (r.datos.value(QStringLiteral("tipo")) != kTipoGuardado || !DeLaPlantilla(r, propios))
                continue;
            if (r.estado == Escritor::Estado::Vivo) {
                enCurso = true;
                continue;
            }
            if (r.estado == Escritor::Estado::Desconocido &&
                !Diario::Preguntar(r, QStringLiteral("El guardado de la plantilla %1").arg(ruta)))
                throw ErrorApp(75,
                               QStringLiteral("La plantilla %1 quedó a medio guardar en %2. No se usará hasta que se "
                                              "termine ese guardado.")
                                   .arg(ruta, Diario::TextoEscritor(r)),
                               QStringLiteral("frmCrearPlantilla"));
            if (const Diario::Fin fin = Diario::Terminar(r); fin.error != 0) {
                const int e = fin.error;
                // The files this template is, not what the record's text says of them.
                throw ErrorApp(75,
                               QStringLiteral("La plantilla %1 y sus opciones %2 quedaron a medio guardar y no se pudo "
                                              "terminar de guardarlas: %3. No se usarán hasta que se pueda.")
                                   .arg(ruta, RutaOpciones(ruta),
                                        e == EINVAL ? QStringLiteral("uno de sus ficheros temporales no es un "
                                                                     "fichero normal")
                                        : e == EPERM ? QStringLiteral("sus ficheros temporales son de otra cuenta")
                                                     : Ficheros::DescripcionError(e)),
                               QStringLiteral("frmCrearPlantilla"));
            }
        }
        if (!enCurso)
            return;
        // Another process is saving it: its pair is read once that save has ended.
        if (reloj.hasExpired(gEspera.count()))
            throw ErrorApp(75,
                           QStringLiteral("La plantilla %1 se está guardando en otro proceso y no terminó a tiempo. "
                                          "No se ha usado; inténtelo de nuevo en unos momentos.")
                               .arg(ruta),
                           QStringLiteral("frmCrearPlantilla"));
        QThread::msleep(20);
    }
}

void Guardar(const QString &ruta, const QByteArray &plantilla, const QByteArray &opciones)
{
    ComprobarDestinos(ruta);
    const QString carpeta = QFileInfo(ruta).absolutePath();
    // A save that a stop left half done in this folder is finished first: its files are
    // the ones this save must read and replace.
    TerminarGuardados(ruta);
    // Left by killed saves: this program's own temporary files, and those of the writer of
    // earlier versions.
    Ficheros::BorrarTemporalesPropios(carpeta);
    Ficheros::BorrarTemporalesDe(ruta);
    // Everything that may have to go back is read before anything is written.
    const Anterior opc = Antes(RutaOpciones(ruta));
    const Anterior sec = Antes(ruta);
    const Anterior bak = sec.existia ? Antes(RutaCopia(ruta)) : Anterior{};

    // Every new byte is on the disk under a temporary name before any name changes, so
    // that a full disk stops the save with the three files as they were.
    Ficheros::Temporal nuevasOpciones, copia, nuevaPlantilla;
    if (const int e = Preparar(nuevasOpciones, carpeta, opc.ruta, opciones))
        NoEscrito(opc.ruta, Ficheros::DescripcionError(e));
    // A new backup holds the old template's bytes and so takes its permissions.
    if (sec.existia)
        if (const int e = Preparar(copia, carpeta, bak.existia ? bak.ruta : sec.ruta, sec.datos))
            NoEscrito(bak.ruta, Ficheros::DescripcionError(e));
    if (const int e = Preparar(nuevaPlantilla, carpeta, sec.ruta, plantilla))
        NoEscrito(sec.ruta, Ficheros::DescripcionError(e));

    // The backup takes its name before the new template does; the options and the
    // template then take theirs one right after the other. A record of the three names,
    // synced first, lets the next use of the template finish a save that a stop cut
    // between them. The folder is synced once, after the last rename.
    struct Nombre {
        Ficheros::Temporal *temporal;
        const Anterior *anterior;
    };
    QList<Nombre> nombres;
    if (sec.existia)
        nombres.append({&copia, &bak});
    nombres.append({&nuevasOpciones, &opc});
    nombres.append({&nuevaPlantilla, &sec});
    QList<Diario::Nombre> anotados;
    for (const Nombre &n : std::as_const(nombres))
        anotados.append({n.temporal->Ruta(), n.anterior->ruta, true});
    Diario::Anotacion anotacion;
    if (const int e = anotacion.Escribir(carpeta, anotados,
                                         {{QStringLiteral("tipo"), kTipoGuardado}, {QStringLiteral("plantilla"), ruta}}))
        NoEscrito(sec.ruta, Ficheros::DescripcionError(e));
    QList<const Anterior *> dados;
    for (const Nombre &n : std::as_const(nombres)) {
        // Without a sync of its own, a rename that fails has changed nothing.
        if (const int e = n.temporal->Renombrar(n.anterior->ruta, Ficheros::Carpeta::SinVolcar)) {
            // This save puts the old files back itself: nothing is to finish it later.
            anotacion.Borrar();
            Deshacer(n.anterior->ruta, e, dados, sec, opc);
        }
        dados << n.anterior;
    }
    // The new files stand whole and together. Putting the old ones back could not be made
    // any safer, as it needs the very sync that failed, and an undo that fails half way
    // would part the options from their template: they stay, and the error says so. The
    // record goes only after the sync, so that a power loss before it still finds it;
    // whatever the sync says, nothing is left to finish then.
    const int sinVolcar = Ficheros::VolcarCarpeta(carpeta);
    anotacion.Borrar();
    if (const int e = sinVolcar)
        throw ErrorApp(75,
                       Ficheros::TextoSinVolcar(carpeta, e,
                                                QStringLiteral("La plantilla %1 y sus opciones %2 quedan con su "
                                                               "contenido nuevo")
                                                    .arg(sec.ruta, opc.ruta)),
                       QStringLiteral("frmCrearPlantilla.CrearFichero"));
}

} // namespace FicheroPlantilla
