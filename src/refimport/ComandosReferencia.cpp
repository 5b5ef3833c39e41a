/*
 * Runs one reference import on demand. A file chooser is preset with the import folder and default
 * name, then EjecucionReferencia::EjecutarOrden runs with that file's progress and closing texts
 * and an error callback that shows a message. The menu path takes its texts from DeMenu and pauses
 * TemporizadorInactividad while the import runs. The logon path fixes the users-file texts and
 * uses the logon window's timer. Nothing runs when the chooser returns an empty path.
 */
#include "refimport/ComandosReferencia.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "mainwindow/TemporizadorInactividad.h"
#include "platform/Dialogos.h"

namespace ComandosReferencia {

using EjecucionReferencia::Fichero;

namespace {

// Pairs separated by '|': a label, then its pattern.
const QString kFiltro = QStringLiteral("Todos los Archivos (*.*)|*.*|Archivos INI (*.ini)|*.ini");

struct Comando {
    QString titulo;  // of the file chooser
    QString defecto; // file name
    QString rotulo;
    QString cierre;
    QString error;
};

// Favoritos breaks out of the switch, and so does any other value, both reaching the favourites
// texts below.
Comando DeMenu(Fichero f)
{
    switch (f) {
    case Fichero::Usuarios:
        return {LoadResString(10773), Globals::g.gstrFicheroUsuarios,
                QStringLiteral("Importando Usuarios y Cuentas Ordenante ..."),
                QStringLiteral("Importación de Usuarios y Cuentas Ordenante finalizada"),
                QStringLiteral("Error en la importación de Usuarios.")};
    case Fichero::Paises:
        return {QStringLiteral("Selección de ficheros para importar Países"), QStringLiteral("Paises.ini"),
                QStringLiteral("Importando Paises..."), QStringLiteral("Importación de Países Finalizada"),
                QStringLiteral("Error en la importación de Paises.")};
    case Fichero::OficinasQX:
        return {QStringLiteral("Selección de ficheros para importar Oficinas Morlanca"), QStringLiteral("Oficinas-QX.ini"),
                QStringLiteral("Importando Oficinas QX..."), QStringLiteral("Importación de Oficinas QX Finalizada"),
                QStringLiteral("Error en la importación de Oficinas Morlanca.")};
    case Fichero::Favoritos:
        break;
    }
    return {QStringLiteral("Selección de ficheros para importar Favoritos"), QStringLiteral("Favoritos.ini"),
            QStringLiteral("Importando Favoritos ..."), QStringLiteral("Importación de Favoritos Finalizada"),
            QStringLiteral("Error en la importación de Favoritos.")};
}

// For example, without the window the Paises message becomes "Error en la importación de
// Paises.\nAviso: " followed by the error's description.
QString ConAviso(const QString &mensaje, const ErrorApp &error, bool conVentana)
{
    // Without its window the "Aviso: " line has nowhere else to go.
    return conVentana ? mensaje : mensaje + QStringLiteral("\nAviso: ") + error.descripcion;
}

} // namespace

QString strSeleccionarFichero(QWidget *principal, const QString &titulo, const QString &defecto)
{
    Dlg::PeticionFichero p;
    p.titulo = titulo;
    p.filtro = kFiltro;
    p.carpetaInicial = Globals::g.gstrRutaFicherosImportacion;
    p.nombreInicial = defecto;
    p.clase = Dlg::ClaseFichero::Referencia;
    return Dlg::ElegirFichero(p, principal);
}

void ImportarDesdeMenu(Fichero fichero, QWidget *principal)
{
    const Comando c = DeMenu(fichero);
    const QString ruta = strSeleccionarFichero(principal, c.titulo, c.defecto);
    if (ruta.isEmpty())
        return;
    // The error callback's second argument says whether the progress window was available;
    // ConAviso uses it to decide whether to append the description.
    EjecucionReferencia::EjecutarOrden(fichero, ruta, c.rotulo, c.cierre,
                                       {&TemporizadorInactividad::Parar, &TemporizadorInactividad::Reanudar},
                                       [&](const ErrorApp &error, bool conVentana) {
                                           Dlg::MsgBox(ConAviso(c.error, error, conVentana), Dlg::Botones::Aceptar,
                                                       Dlg::Icono::Informacion, {}, principal);
                                       });
}

// Uses the same chooser settings as strSeleccionarFichero, but over the logon window and always
// for the users file.
void ImportarUsuariosLogon(QWidget *logon, QTimer *temporizador)
{
    Dlg::PeticionFichero p;
    p.titulo = LoadResString(10773);
    p.filtro = kFiltro;
    p.carpetaInicial = Globals::g.gstrRutaFicherosImportacion;
    p.nombreInicial = Globals::g.gstrFicheroUsuarios;
    p.clase = Dlg::ClaseFichero::Referencia;
    const QString ruta = Dlg::ElegirFichero(p, logon);
    if (ruta.isEmpty())
        return;
    // Here the error message always carries the error's number and description, whatever the
    // window state.
    EjecucionReferencia::EjecutarOrden(
        Fichero::Usuarios, ruta, QStringLiteral("Importando Usuarios y Cuentas Ordenante ..."),
        QStringLiteral("Importación de Usuarios y Cuentas Ordenante finalizada"), EjecucionReferencia::DeLogon(temporizador),
        [&](const ErrorApp &error, bool) {
            // The message carries the description itself.
            Dlg::MsgBox(LoadResString(10772) + QString::number(error.numero) + u' ' + error.descripcion,
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, LoadResString(10771), logon);
        });
}

} // namespace ComandosReferencia
