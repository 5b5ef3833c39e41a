#include "seqimport/FicheroPlantilla.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "platform/Cambio.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"
#include "seqimport/EsperaGuardado.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <sys/stat.h>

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

// The save's record could not be claimed, or its put-back could not go on (error): the
// save stays whole as its record says, and its next use finishes it, with the new
// content or, once the record names the old one, with that.
[[noreturn]] void NoReclamado(const QString &ruta, int error)
{
    throw ErrorApp(75,
                   QStringLiteral("No se pudo terminar ahora el guardado de la plantilla %1: %2. El guardado queda "
                                  "pendiente y se terminará en el próximo uso de la plantilla.")
                       .arg(ruta, Ficheros::DescripcionError(error)),
                   QStringLiteral("frmCrearPlantilla.CrearFichero"));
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

// The files that took their new names before the one that failed (the backup, the
// options; the template is always the last) get their old content back, through the
// change itself, and the error names the file that failed and every file that could not
// be put back. A put-back that cannot go on leaves the save to its next use, which the
// error says; options that still could not go back beside the old template (no record
// of the old bytes could be written) are named as no longer matching it. ErrorApp 75
// always; none when another process claimed the save first (false: it is that one's).
struct Dado {
    int fichero;
    const Anterior *anterior;
};

bool Deshacer(Cambio &cambio, const QString &fallido, int error, const QList<Dado> &dados, const Anterior &sec,
              const Anterior &opc)
{
    QList<std::optional<QByteArray>> antes;
    for (const Dado &d : dados) {
        antes.resize(std::max<qsizetype>(antes.size(), d.fichero + 1));
        if (d.anterior->existia)
            antes[d.fichero] = d.anterior->datos;
    }
    QMap<int, int> fallidos;
    QSet<int> puestos;
    if (const int e = cambio.Reponer(antes, fallidos, puestos)) {
        if (e == ENOENT)
            return false;
        NoReclamado(sec.ruta, e);
    }
    QString texto = TextoNoEscrito(fallido, Ficheros::DescripcionError(error));
    bool opcNueva = false;
    for (qsizetype i = dados.size() - 1; i >= 0; --i) {
        const Dado &d = dados.at(i);
        if (fallidos.contains(d.fichero))
            texto += u' ' + QStringLiteral("Tampoco se pudo reponer el fichero %1: %2.")
                                .arg(d.anterior->ruta, Ficheros::DescripcionError(fallidos.value(d.fichero)));
        if (d.anterior == &opc)
            opcNueva = !puestos.contains(d.fichero);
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
std::function<void(const QString &)> gTrasLeer;

// The step of a wait for another process's save.
constexpr std::chrono::milliseconds kPaso{20};

// The names by which a save's record concerns this template: the template, its options
// and its backup, as the kernel resolves them.
QStringList Propios(const QString &ruta)
{
    return {Diario::Canonica(ruta), Diario::Canonica(RutaOpciones(ruta)), Diario::Canonica(RutaCopia(ruta))};
}

// Whether a save's record concerns this template: it names one of propios.
bool DeLaPlantilla(const Diario::Registro &r, const QStringList &propios)
{
    for (const Diario::Nombre &n : r.nombres)
        if (propios.contains(n.destino))
            return true;
    return false;
}

// What the records of the folder say of the saves of a template.
enum class Guardados {
    Ninguno, // no record of one
    EnCurso, // one whose writer is at work
    Otro,    // one a stop left, not finished by this look
};

// One look at the records of the saves of the template, but the record propia (a save's
// own). With terminar, those a stop left are finished here (another computer's only when
// the user says that computer has stopped), so that only saves at work remain. ErrorApp 75 naming the
// template for a record that cannot be read, and for one that cannot be finished.
Guardados Mirar(const QString &ruta, const QStringList &propios, const QString &propia, bool terminar)
{
    QList<Diario::Ilegible> ilegibles;
    const QList<Diario::Registro> registros = Diario::Registros(QFileInfo(ruta).absolutePath(), &ilegibles);
    // A record that cannot be followed may be a save of this very template.
    if (!ilegibles.isEmpty())
        throw ErrorApp(75,
                       QStringLiteral("La plantilla %1 no se puede usar: en su carpeta queda el registro %2 de un "
                                      "guardado a medio hacer de la cuenta %3, que esta cuenta no puede leer. Entre "
                                      "en el programa con la cuenta %3 y use la plantilla: ese guardado se terminará "
                                      "y la plantilla se podrá usar de nuevo desde aquí.")
                           .arg(ruta, ilegibles.first().ruta, ilegibles.first().propietario),
                       QStringLiteral("frmCrearPlantilla"));
    Guardados hay = Guardados::Ninguno;
    for (const Diario::Registro &r : registros) {
        if (r.ruta == propia || r.datos.value(QStringLiteral("tipo")) != kTipoGuardado || !DeLaPlantilla(r, propios))
            continue;
        if (r.estado == Escritor::Estado::Vivo) {
            hay = Guardados::EnCurso;
            continue;
        }
        if (!terminar) {
            if (hay == Guardados::Ninguno)
                hay = Guardados::Otro;
            continue;
        }
        if (r.estado == Escritor::Estado::Desconocido &&
            !Diario::Preguntar(r, QStringLiteral("El guardado de la plantilla %1").arg(ruta)))
            throw ErrorApp(75,
                           QStringLiteral("La plantilla %1 quedó a medio guardar en %2. No se usará hasta que se "
                                          "termine ese guardado.")
                               .arg(ruta, Diario::TextoEscritor(r)),
                           QStringLiteral("frmCrearPlantilla"));
        const Diario::Fin fin = Cambio::Finalizar(r);
        if (fin.ajeno) {
            // Another process claimed it first and finishes it: waited for as one at work.
            hay = Guardados::EnCurso;
            continue;
        }
        if (fin.error != 0)
            // The files this template is, not what the record's text says of them.
            throw ErrorApp(75,
                           QStringLiteral("La plantilla %1 y sus opciones %2 quedaron a medio guardar y no se pudo "
                                          "terminar de guardarlas: %3. No se usarán hasta que se pueda.")
                               .arg(ruta, RutaOpciones(ruta), Diario::TextoFin(r, fin)),
                           QStringLiteral("frmCrearPlantilla"));
    }
    return hay;
}

// Who waits for another process's save: the message of a wait given up says what was
// not done.
enum class Quien { Uso, Guardado };

// A step of the wait for another process's save; ErrorApp 75 once it may not go on.
void Esperar(const QString &ruta, EsperaGuardado &espera, std::chrono::milliseconds duracion, Quien quien)
{
    QString motivo;
    switch (espera.Esperar(duracion)) {
    case EsperaGuardado::Resultado::Sigue:
        return;
    case EsperaGuardado::Resultado::Agotada:
        motivo = QStringLiteral("no terminó a tiempo");
        break;
    case EsperaGuardado::Resultado::Cancelada:
        motivo = QStringLiteral("se dejó de esperar");
        break;
    }
    throw ErrorApp(75,
                   QStringLiteral("La plantilla %1 se está guardando en otro proceso y %2. %3; inténtelo de nuevo "
                                  "en unos momentos.")
                       .arg(ruta, motivo,
                            quien == Quien::Uso ? QStringLiteral("No se ha usado")
                                                : QStringLiteral("No se han guardado sus cambios")),
                   QStringLiteral("frmCrearPlantilla"));
}

// Finishes the saves of the template that a stop left, and waits while one is at work.
void Terminar(const QString &ruta, const QStringList &propios, EsperaGuardado &espera, Quien quien)
{
    // Another process is saving it: its pair is read once that save has ended.
    while (Mirar(ruta, propios, {}, true) != Guardados::Ninguno)
        Esperar(ruta, espera, kPaso, quien);
}

// What tells a file from the one that replaces it (a rename gives another inode) or from
// itself written over.
struct Identidad {
    bool hay = false;
    dev_t dispositivo = 0;
    ino_t inodo = 0;
    mode_t modo = 0;
    off_t tamano = 0;
    timespec modificado{};
    bool operator==(const Identidad &o) const
    {
        return hay == o.hay && dispositivo == o.dispositivo && inodo == o.inodo && modo == o.modo &&
               tamano == o.tamano && modificado.tv_sec == o.modificado.tv_sec &&
               modificado.tv_nsec == o.modificado.tv_nsec;
    }
};

Identidad IdentidadDe(const QString &ruta)
{
    struct stat st {};
    if (ruta.isEmpty() || ::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_mode, st.st_size, st.st_mtim};
}

Leido Leer(const QString &ruta)
{
    Leido l;
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.exists())
        return l;
    if (!info.isFile()) {
        l.estado = Leido::Estado::NoRegular;
        return l;
    }
    int error = 0;
    if (!Ficheros::LeerRegular(ruta, l.datos, &error)) {
        l.datos.clear();
        l.estado = error == 0 ? Leido::Estado::NoRegular : Leido::Estado::Fallido;
        l.error = error;
        return l;
    }
    l.estado = Leido::Estado::Leido;
    return l;
}

} // namespace

void FijarEsperaGuardado(std::chrono::milliseconds espera) { gEspera = espera; }

void FijarTrasLeer(std::function<void(const QString &)> trasLeer) { gTrasLeer = std::move(trasLeer); }

void TerminarGuardados(const QString &ruta)
{
    EsperaGuardado espera(ruta, gEspera);
    Terminar(ruta, Propios(ruta), espera, Quien::Uso);
}

QByteArray Exigir(const Leido &leido, const QString &ruta)
{
    switch (leido.estado) {
    case Leido::Estado::Leido:
        break;
    case Leido::Estado::NoExiste:
        throw ErrorApp(53, QStringLiteral("No se encontró el archivo %1").arg(ruta), QStringLiteral("frmCrearPlantilla"));
    case Leido::Estado::NoRegular:
        NoLeido(ruta, QStringLiteral("no es un fichero normal"));
    case Leido::Estado::Fallido:
        NoLeido(ruta, Ficheros::DescripcionError(leido.error != 0 ? leido.error : EIO));
    }
    return leido.datos;
}

Par LeerPar(const QString &ruta) { return LeerPar(ruta, RutaOpciones(ruta)); }

Par LeerPar(const QString &ruta, const QString &opciones)
{
    const QStringList propios = Propios(ruta);
    EsperaGuardado espera(ruta, gEspera);
    for (;;) {
        Terminar(ruta, propios, espera, Quien::Uso);
        const Identidad plantillaAntes = IdentidadDe(ruta);
        const Identidad opcionesAntes = IdentidadDe(opciones);
        Par par;
        par.plantilla = Leer(ruta);
        if (gTrasLeer)
            gTrasLeer(ruta);
        par.opciones = Leer(opciones);
        if (gTrasLeer)
            gTrasLeer(opciones);
        // A save whose record came after the look above may have renamed one file before
        // the reads and the other after them: its record is still there. One that ended
        // meanwhile renamed a file while it was read.
        if (Mirar(ruta, propios, {}, false) == Guardados::Ninguno && IdentidadDe(ruta) == plantillaAntes &&
            IdentidadDe(opciones) == opcionesAntes)
            return par;
        Esperar(ruta, espera, kPaso, Quien::Uso);
    }
}

namespace {

// The save's record was claimed by another process, which finishes it: its files are
// that process's (the change let them go), and the user is told so.
bool Ajeno(const QString &ruta)
{
    Dlg::MsgBox(QStringLiteral("Mientras se guardaba la plantilla %1, otro equipo o proceso se hizo cargo del guardado "
                               "(en aquel equipo se respondió que este había dejado de trabajar) y es aquel quien lo "
                               "termina: la plantilla y sus opciones quedan con el contenido guardado aquí.")
                    .arg(ruta),
                Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QStringLiteral("Plantilla"));
    return true;
}

// One try of a save; false, with nothing renamed and its record gone, when another save of
// the template wrote its record meanwhile.
bool Intentar(const QString &ruta, const QStringList &propios, EsperaGuardado &espera, const QByteArray &plantilla,
              const QByteArray &opciones)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    // A save that a stop left half done in this folder is finished first, and one at work
    // waited for: their files are the ones this save must read and replace.
    Terminar(ruta, propios, espera, Quien::Guardado);
    // Left by killed saves: this program's own temporary files, and those of the writer of
    // earlier versions.
    Ficheros::BorrarTemporalesPropios(carpeta);
    Ficheros::BorrarTemporalesDe(ruta);
    // Everything that may have to go back is read before anything is written, and is
    // known to be what stood when the record was written (see below).
    const QList<Identidad> leidas{IdentidadDe(RutaOpciones(ruta)), IdentidadDe(ruta), IdentidadDe(RutaCopia(ruta))};
    const Anterior opc = Antes(RutaOpciones(ruta));
    const Anterior sec = Antes(ruta);
    const Anterior bak = sec.existia ? Antes(RutaCopia(ruta)) : Anterior{};

    // Every new byte is on the disk under a temporary name before any name changes, so
    // that a full disk stops the save with the three files as they were. Each replaces
    // what holds its name, and a new one takes the permissions of the file at permisos.
    Cambio cambio;
    QList<Dado> nombres;
    const auto preparar = [&](const Anterior &a, const QString &permisos, const QByteArray &datos) {
        const int i = int(nombres.size());
        int e = cambio.Anadir(a.ruta, Cambio::Regla::Reemplazar, Ficheros::Para::Personas, permisos);
        if (e == 0)
            e = cambio.Escribir(i, datos);
        if (e == 0)
            e = cambio.Cerrar();
        if (e != 0)
            NoEscrito(a.ruta, Ficheros::DescripcionError(e));
        nombres.append({i, &a});
    };
    preparar(opc, opc.ruta, opciones);
    // A new backup holds the old template's bytes and so takes its permissions.
    if (sec.existia)
        preparar(bak, bak.existia ? bak.ruta : sec.ruta, sec.datos);
    preparar(sec, sec.ruta, plantilla);

    // The backup takes its name before the new template does; the options and the
    // template then take theirs one right after the other. A record of the three names,
    // synced first, lets the next use of the template finish a save that a stop cut
    // between them. The folder is synced once, after the last rename.
    if (sec.existia)
        nombres.swapItemsAt(0, 1);
    if (const int e = cambio.Anotar(carpeta, {{QStringLiteral("tipo"), kTipoGuardado}, {QStringLiteral("plantilla"), ruta}}))
        NoEscrito(sec.ruta, Ficheros::DescripcionError(e));
    // Another save of this template that looked before this record stood may be at its
    // renames: the two would part the options from their template. Whichever record came
    // second finds the first (each looks only after its own stands); this one gives way
    // while it has renamed nothing, and its temporary files go with it.
    // A save that ended between the reads above and this record would have its bytes put
    // back by an undo of this one: this one gives way too, and reads again.
    const QList<Identidad> ahora{IdentidadDe(opc.ruta), IdentidadDe(sec.ruta), IdentidadDe(RutaCopia(ruta))};
    if (Mirar(ruta, propios, cambio.Registros().constLast(), false) != Guardados::Ninguno || ahora != leidas) {
        if (const int e = cambio.Deshacer())
            return e == ENOENT ? Ajeno(ruta) : (NoReclamado(sec.ruta, e), true);
        return false;
    }
    // Claimed before the first name: another computer whose user answered that this one
    // had stopped finishes it, and this save then renames nothing.
    if (const int e = cambio.Reclamar()) {
        if (e == ENOENT)
            return Ajeno(ruta);
        NoReclamado(sec.ruta, e);
    }
    QList<Dado> dados;
    for (const Dado &n : std::as_const(nombres)) {
        // Without a sync of its own, a rename that fails has changed nothing. The change
        // puts back what the earlier names replaced, once it holds its record still:
        // another process that claimed it meanwhile finishes it instead.
        if (const int e = cambio.Dar(n.fichero, Ficheros::Carpeta::SinVolcar))
            return !Deshacer(cambio, n.anterior->ruta, e, dados, sec, opc) && Ajeno(ruta);
        dados << n;
    }
    // The new files stand whole and together. Putting the old ones back could not be made
    // any safer, as it needs the very sync that failed, and an undo that fails half way
    // would part the options from their template: they stay, and the error says so. The
    // record goes only after the sync, so that a power loss before it still finds it;
    // whatever the sync says, nothing is left to finish then.
    const int sinVolcar = Ficheros::VolcarCarpeta(carpeta);
    cambio.Terminar();
    if (const int e = sinVolcar)
        throw ErrorApp(75,
                       Ficheros::TextoSinVolcar(carpeta, e,
                                                QStringLiteral("La plantilla %1 y sus opciones %2 quedan con su "
                                                               "contenido nuevo")
                                                    .arg(sec.ruta, opc.ruta)),
                       QStringLiteral("frmCrearPlantilla.CrearFichero"));
    return true;
}

} // namespace

void Guardar(const QString &ruta, const QByteArray &plantilla, const QByteArray &opciones)
{
    ComprobarDestinos(ruta);
    const QStringList propios = Propios(ruta);
    EsperaGuardado espera(ruta, gEspera);
    // Two saves that gave way to each other start again after pauses of their own length.
    while (!Intentar(ruta, propios, espera, plantilla, opciones))
        Esperar(ruta, espera, std::chrono::milliseconds(QRandomGenerator::global()->bounded(10, 60)),
                Quien::Guardado);
}

} // namespace FicheroPlantilla
