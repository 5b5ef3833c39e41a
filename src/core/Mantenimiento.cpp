#include "core/Mantenimiento.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace Tools {
namespace {

constexpr long kErrorEnUso = kErrorBDEnUso;
constexpr long kErrorDiscoLleno = 3026;

struct RelojArena {
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { Quitar(); }
    void Quitar()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

QString T(long id) { return LoadResString(id); }

// Replaces destino with origen in one step (the old file stays whole until then), then
// syncs the folder, so that the new name outlives a power loss as the database's does.
void Reemplazar(const QString &origen, const QString &destino, const char *fuente)
{
    if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0)
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(destino),
                       QString::fromLatin1(fuente));
    const QString carpeta = QFileInfo(destino).absolutePath();
    if (const int e = Ficheros::VolcarCarpeta(carpeta))
        throw ErrorApp(75,
                       Ficheros::TextoSinVolcar(carpeta, e, QStringLiteral("El fichero %1 queda escrito").arg(destino)),
                       QString::fromLatin1(fuente));
}

// Syncs a whole file's bytes to the disk.
bool Volcar(const QString &ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// A full copy under a temporary name in the destination's folder, on the disk before it
// is renamed over it.
void CopiarSeguro(const QString &origen, const QString &destino, const char *fuente)
{
    const QString temporal = Ficheros::RutaTemporal(destino);
    if (!QFile::copy(origen, temporal) || !Ficheros::HacerPrivado(temporal) || !Volcar(temporal)) {
        QFile::remove(temporal);
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(destino),
                       QString::fromLatin1(fuente));
    }
    Reemplazar(temporal, destino, fuente);
}

void ErrorConexion(bool alCerrar, const QString &titulo)
{
    Dlg::MsgBox(T(10677) + u'\n' + T(alCerrar ? 10678 : 10679), Dlg::Botones::Aceptar, Dlg::Icono::Critico, titulo);
}

bool Reabrir(const QString &titulo)
{
    try {
        gConexion().openConnection(Globals::g.gstrRutaBD);
        return true;
    } catch (const ErrorApp &) {
        ErrorConexion(false, titulo);
        return false;
    }
}

// The shared handler of the menu compaction and the backup.
void ManejarError(const ErrorApp &e, bool copia, const QString &tituloConexion)
{
    if (e.numero == kErrorEnUso) {
        Dlg::MsgBox(TextoBDEnUso(), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, T(10675));
    } else if (e.numero == kErrorDiscoLleno) {
        const QString motivo = copia ? QStringLiteral("realizar la copia de seguridad ")
                                     : QStringLiteral("Compactar la Base de datos ");
        Dlg::MsgBox(QStringLiteral("No dispone de suficiente espacio en Disco para ") + motivo +
                        QStringLiteral("\nLibere espacio y vuelva a intentarlo."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Ninguno);
    } else {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, T(10675));
    }
    Reabrir(tituloConexion);
}

} // namespace

void CompactarFichero(const QString &origen, const QString &destino, const QString &clave)
{
    if (QFileInfo::exists(destino))
        throw ErrorApp(3204, QStringLiteral("La base de datos '%1' ya existe.").arg(destino), QStringLiteral("Tools.CompactarFichero"));
    if (!QFileInfo(origen).isFile())
        throw ErrorApp(3024, QStringLiteral("No se encontró el archivo '%1'.").arg(origen), QStringLiteral("Tools.CompactarFichero"));
    // Opened with the right to create, which the attached copy inherits.
    sqlite3 *db = cConexion::AbrirBD(origen, clave, true, "Tools.CompactarFichero");
    try {
        // An empty or foreign file compacted would become an empty database over the real one.
        PlantillaBD::ComprobarTablas(db, origen, "Tools.CompactarFichero");
    } catch (...) {
        cConexion::CerrarBD(db);
        throw;
    }
    try {
        // The copy is private from its first byte: it holds every payment of the database.
        const int fd = ::open(QFile::encodeName(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(destino),
                           QStringLiteral("Tools.CompactarFichero"));
        ::close(fd);
        QString ruta = destino;
        ruta.replace(u'\'', QStringLiteral("''"));
        QString k = clave;
        k.replace(u'\'', QStringLiteral("''"));
        // The copy is written as durably as the working database: it takes that one's place.
        cConexion::EjecutarScript(db,
                                  QStringLiteral("ATTACH DATABASE '%1' AS compactada KEY '%2'; "
                                                 "PRAGMA compactada.synchronous = %3;")
                                      .arg(ruta, k, cConexion::Sincronia(destino)),
                                  "Tools.CompactarFichero");
        // sqlcipher_export copies rows, not the header's user_version: without it the copy
        // reads as schema 0, is upgraded again at every start (deleted seed rows come back)
        // and a newer database stops being refused.
        const qint64 version = cConexion::EnteroBD(db, "PRAGMA main.user_version", "Tools.CompactarFichero");
        cConexion::EjecutarScript(db,
                                  QStringLiteral("SELECT sqlcipher_export('compactada'); PRAGMA compactada.user_version = %1;"
                                                 " DETACH DATABASE compactada;")
                                      .arg(version),
                                  "Tools.CompactarFichero");
    } catch (...) {
        cConexion::CerrarBD(db);
        QFile::remove(destino);
        throw;
    }
    cConexion::CerrarBD(db);
    Ficheros::HacerPrivado(destino);
}

QString strRutaTemporalSalida(const QString &rutaBD) { return Ficheros::RutaTemporal(rutaBD); }

void PrepararBDInicial()
{
    try {
        const QString ruta = Globals::g.gstrRutaBD;
        const QString mcr = strRutaMcr(ruta);
        const QString carpeta = strCarpetaDe(ruta);
        if (!QFileInfo(ruta).isFile() && !QFileInfo(mcr).isFile()) {
            const QString plantilla = strBuscarFichero(carpeta, QStringLiteral("inicio.mcr"));
            if (plantilla.isEmpty())
                throw ErrorApp(53, QStringLiteral("No se encontró el archivo"), QStringLiteral("Tools.PrepararBDInicial"));
            // The administrator's password goes in before the file takes the database's
            // name, so a half-placed database never exists under that name.
            const QString preparada = Ficheros::RutaTemporal(mcr);
            if (!QFile::copy(plantilla, preparada) || !Ficheros::HacerPrivado(preparada))
                throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo"), QStringLiteral("Tools.PrepararBDInicial"));
            try {
                gConexion().openConnection(preparada);
                PlantillaBD::FijarPasswordAdministrador(strPasswordAdministradorInicial());
                gConexion().closeConnection();
            } catch (...) {
                gConexion().closeConnection();
                QFile::remove(preparada);
                throw;
            }
            Reemplazar(preparada, mcr, "Tools.PrepararBDInicial");
        }
        const QString sobrante = strBuscarFichero(carpeta, QStringLiteral("inicio.mcr"));
        if (!sobrante.isEmpty())
            QFile::remove(sobrante);
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion);
    }
}

void CompactarBD(const QString &modo)
{
    RelojArena arena;
    try {
        gConexion().closeConnection();
    } catch (const ErrorApp &) {
        arena.Quitar();
        ErrorConexion(true, QString());
        return;
    }
    const QString ruta = Globals::g.gstrRutaBD;
    // A name of its own beside the database: never the database, a backup or a user's file.
    const QString temporal = Ficheros::RutaTemporal(ruta);
    // Held until the database is back in place and reopened: no other process has it open
    // meanwhile, nor opens it.
    std::optional<BDExclusiva> sola;
    try {
        sola.emplace(ruta, "Tools.CompactarBD");
        Ficheros::BorrarTemporalesDe(ruta);
        CompactarFichero(ruta, temporal, Globals::g.gstrPasswordBD);
        Reemplazar(temporal, ruta, "Tools.CompactarBD");
    } catch (const ErrorApp &e) {
        QFile::remove(temporal);
        sola.reset();
        arena.Quitar();
        ManejarError(e, false, QString());
        return;
    }
    try {
        gConexion().openConnection(ruta);
    } catch (const ErrorApp &) {
        sola.reset();
        arena.Quitar();
        ErrorConexion(false, QString());
        return;
    }
    sola.reset();
    arena.Quitar();
    Dlg::MsgBox(T(modo.isEmpty() ? 10682 : 10683), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, T(10675));
}

bool RenombrarCopiaSeguridad()
{
    const QString copia = Globals::g.gstrRutaCopiaBD;
    const QString mcr = strRutaMcr(copia);
    if (mcr == copia)
        return true; // no .mcr name of its own: the copy keeps its configured name
    try {
        Reemplazar(copia, mcr, "Tools.RenombrarCopiaSeguridad");
        return true;
    } catch (const ErrorApp &e) {
        if (e.numero != kErrorEnUso)
            Dlg::MsgBox(e.descripcion);
        return false;
    }
}

void CopiaSeguridadBD()
{
    const QString titulo = T(10824);
    RelojArena arena;
    try {
        gConexion().closeConnection();
    } catch (const ErrorApp &) {
        arena.Quitar();
        ErrorConexion(true, titulo);
        return;
    }
    const QString ruta = Globals::g.gstrRutaBD;
    const QString copia = Globals::g.gstrRutaCopiaBD;
    if (QFileInfo::exists(copia) || QFileInfo::exists(strRutaMcr(copia))) {
        arena.Quitar();
        const auto r = Dlg::MsgBox(T(10821) + copia + T(10822) + QStringLiteral("\n\n") + T(10823), Dlg::Botones::SiNo,
                                   Dlg::Icono::Ninguno, titulo);
        if (r != Dlg::Respuesta::Si) {
            Reabrir(titulo);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The new copy is written beside the old one and only then takes its name.
    const QString temporal = Ficheros::RutaTemporal(copia);
    // Held until the working database is back in place and reopened (see CompactarBD).
    std::optional<BDExclusiva> sola;
    try {
        sola.emplace(ruta, "Tools.CopiaSeguridadBD");
        // What an interrupted backup left under a temporary name of the copy.
        Ficheros::BorrarTemporalesDe(copia);
        CompactarFichero(ruta, temporal, Globals::g.gstrPasswordBD);
        Reemplazar(temporal, copia, "Tools.CopiaSeguridadBD");
        CopiarSeguro(copia, ruta, "Tools.CopiaSeguridadBD");
    } catch (const ErrorApp &e) {
        QFile::remove(temporal);
        sola.reset();
        arena.Quitar();
        ManejarError(e, true, titulo);
        return;
    }
    const bool renombrada = RenombrarCopiaSeguridad();
    try {
        gConexion().openConnection(ruta);
    } catch (const ErrorApp &) {
        sola.reset();
        arena.Quitar();
        ErrorConexion(false, titulo);
        return;
    }
    sola.reset();
    arena.Quitar();
    // A step that failed has shown its error: it is never followed by the success message.
    if (renombrada)
        Dlg::MsgBox(T(10825), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, titulo);
}

void CompactarAlSalir()
{
    const QString ruta = Globals::g.gstrRutaBD;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return;
    Globals::g.gstrRutaBDTemporal = strRutaTemporalSalida(ruta);
    const QString temporal = Globals::g.gstrRutaBDTemporal;
    const QString mcr = strRutaMcr(ruta);
    try {
        // Another process with the database open keeps it as it is (and is not told).
        BDExclusiva sola(ruta, "Tools.CompactarAlSalir");
        // Leftovers of an interrupted exit, compaction or backup carry the name of the
        // database or of its copy and our own suffix: only those are removed, and only
        // while no other process can be making them.
        Ficheros::BorrarTemporalesDe(ruta);
        if (!Globals::g.gstrRutaCopiaBD.trimmed().isEmpty())
            Ficheros::BorrarTemporalesDe(Globals::g.gstrRutaCopiaBD);
        CompactarFichero(ruta, temporal, Globals::g.gstrPasswordBD);
        Reemplazar(temporal, mcr, "Tools.CompactarAlSalir");
        if (mcr != ruta)
            QFile::remove(ruta);
    } catch (const ErrorApp &e) {
        QFile::remove(temporal);
        if (e.numero == kErrorDiscoLleno)
            Dlg::MsgBox(QStringLiteral("No dispone de suficiente espacio en Disco para Compactar la Base de datos \n"
                                       "Libere espacio y proceda a su compactación desde el menú de la pantalla principal."));
        else if (e.numero != kErrorEnUso)
            Dlg::MsgBox(e.descripcion);
    }
}

} // namespace Tools
