#pragma once
// The reference-file imports run on demand: the four items of the main window's menu
// Herramientas › Importación de Ficheros and the logon window's button "&Importar
// Usuarios". Each asks for the file, runs its importer in the progress window and shows
// the finished window until the user closes it.
#include "refimport/EjecucionReferencia.h"

#include <QString>

class QTimer;
class QWidget;

namespace ComandosReferencia {

// The click of a menu item, over the main window.
void ImportarDesdeMenu(EjecucionReferencia::Fichero fichero, QWidget *principal);
// The file chooser of the menu items, preset with the import folder and the default
// file name; the chosen path, or an empty text when the user cancelled.
QString strSeleccionarFichero(QWidget *principal, const QString &titulo, const QString &defecto);
// The logon window's button, with the logon window's inactivity timer.
void ImportarUsuariosLogon(QWidget *logon, QTimer *temporizador);

} // namespace ComandosReferencia
