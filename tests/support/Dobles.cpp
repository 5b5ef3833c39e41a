/*
 * Implements the test doubles behind the platform seams. Each double is a function-local static,
 * so every test shares one instance of each kind. Instalar plugs them into the platform, Quitar
 * unplugs them, and Reiniciar clears the scripts and records between tests. Dialogs answer from
 * queues filled by the test and record everything shown. File deletion uses the real file system
 * but refuses the paths listed in imborrables.
 */
#include "support/Dobles.h"

#include "platform/DialogoFichero.h"
#include "platform/Proceso.h"
#include "platform/Red.h"
#include "platform/Reloj.h"
#include "platform/Temporizadores.h"

#include <QFile>
#include <QFileInfo>

namespace Dobles {

namespace {
// The answer a test gets when it queued none: the first button of the set, except that
// SiNoPorDefectoNo gives No.
Dlg::Respuesta PorDefecto(Dlg::Botones b)
{
    switch (b) {
    case Dlg::Botones::Aceptar:
    case Dlg::Botones::AceptarCancelar: return Dlg::Respuesta::Aceptar;
    case Dlg::Botones::AbortarReintentarIgnorar: return Dlg::Respuesta::Abortar;
    case Dlg::Botones::SiNoCancelar:
    case Dlg::Botones::SiNo: return Dlg::Respuesta::Si;
    case Dlg::Botones::ReintentarCancelar: return Dlg::Respuesta::Reintentar;
    case Dlg::Botones::SiNoPorDefectoNo: return Dlg::Respuesta::No;
    }
    // Reached only for a value outside the listed cases, which then gets Aceptar.
    return Dlg::Respuesta::Aceptar;
}
} // namespace

Dlg::Respuesta DialogosPrueba::MsgBox(QWidget *, const QString &texto, Dlg::Botones botones, Dlg::Icono icono,
                                      const QString &titulo)
{
    // A queued answer always wins over the default. The dialog is recorded before alMostrar runs,
    // so the callback sees it as mostrados.last().
    const Dlg::Respuesta r = respuestas.isEmpty() ? PorDefecto(botones) : respuestas.dequeue();
    mostrados.append({texto, titulo, botones, icono, r});
    if (alMostrar)
        alMostrar(mostrados.last());
    return r;
}

bool DialogosPrueba::InputBox(QWidget *, const QString &texto, const QString &titulo, const QString &porDefecto,
                              QString &respuesta)
{
    // Input boxes are recorded as Aceptar/Cancelar with no icon and an Aceptar answer, even when
    // the answer given is Cancel.
    mostrados.append({texto, titulo, Dlg::Botones::AceptarCancelar, Dlg::Icono::Ninguno, Dlg::Respuesta::Aceptar});
    const QString r = entradas.isEmpty() ? porDefecto : entradas.dequeue();
    // Only a null text means Cancel. A queued "" returns true with an empty answer, and with
    // nothing queued a null porDefecto also cancels.
    respuesta = r.isNull() ? QString() : r;
    return !r.isNull();
}

QString DialogosPrueba::ElegirFichero(QWidget *, const Dlg::PeticionFichero &peticion)
{
    peticionesFichero.append(peticion);
    // With nothing queued the chooser returns an empty path, which callers read as Cancel.
    return ficheros.isEmpty() ? QString() : ficheros.dequeue();
}

void DialogosPrueba::Limpiar()
{
    respuestas.clear();
    entradas.clear();
    ficheros.clear();
    mostrados.clear();
    peticionesFichero.clear();
    alMostrar = nullptr;
}

bool ArchivosPrueba::Existe(const QString &ruta)
{
    return QFileInfo(ArchivosHistorico::Normalizar(ruta)).isFile();
}

bool ArchivosPrueba::Borrar(const QString &ruta)
{
    const QString real = ArchivosHistorico::RutaReal(ruta);
    // A listed path blocks a delete if its text matches exactly or if both resolve to the same
    // real path, so another spelling of a protected file is also refused; an empty real path skips
    // the second test.
    for (const QString &r : imborrables)
        if (r == ruta || (!real.isEmpty() && ArchivosHistorico::RutaReal(r) == real))
            return false;
    // A path is recorded in borrados only after the file was really removed.
    if (!QFile::remove(ArchivosHistorico::Normalizar(ruta)))
        return false;
    borrados << ruta;
    return true;
}

ArchivosPrueba &Archivos()
{
    static ArchivosPrueba a;
    return a;
}

DialogosPrueba &Dialogos()
{
    static DialogosPrueba d;
    return d;
}

VistaPreviaPrueba &VistaPreviaDoble()
{
    static VistaPreviaPrueba v;
    return v;
}

ShellPrueba &ShellDoble()
{
    static ShellPrueba s;
    return s;
}

void Instalar()
{
    // Tests never end the test program: the request is only recorded.
    Proceso::FijarManejador([] {});
    Dlg::Instalar(&Dialogos());
    Shell::Instalar(&ShellDoble());
    VistaPrevia::Instalar(&VistaPreviaDoble());
    ArchivosHistorico::Instalar(&Archivos());
    Red::Fijar(1);
}

void Quitar()
{
    Dlg::Instalar(nullptr);
    Shell::Instalar(nullptr);
    VistaPrevia::Instalar(nullptr);
    ArchivosHistorico::Instalar(nullptr);
    Red::Fijar(-1);
}

void Reiniciar()
{
    Dialogos().Limpiar();
    Dlg::OlvidarCarpetas();
    ShellDoble().urls.clear();
    ShellDoble().ayudas.clear();
    VistaPreviaDoble().mostrados.clear();
    VistaPreviaDoble().alMostrar = nullptr;
    Archivos().imborrables.clear();
    Archivos().borrados.clear();
    // Reiniciar restores the same settings Instalar makes, plus the clock and the timer scale, so
    // each test starts with the same platform state.
    Reloj::Fijar({});
    Red::Fijar(1);
    Temporizadores::FijarEscala(1.0);
}

} // namespace Dobles
