#pragma once
// One reference-file import run in the progress window, as the start-up check, the
// tools menu and the logon window's button all run it, and the steps they share around
// it: the "Aviso: " line of a failed run and the finished window shown modally.
#include <QString>

#include <exception>
#include <functional>

class ErrorApp;
class frmImportando;
class QTimer;

namespace EjecucionReferencia {

enum class Fichero { Usuarios, Paises, OficinasQX, Favoritos };

// The caption in Label1 and, with two line ends, in the incidents box; the window shown
// (not modal) and painted; the file's importer over the path; then a line end, the
// closing line and two line ends. An error of the importer reaches the caller.
void Importar(frmImportando *ventana, Fichero fichero, const QString &ruta, const QString &rotulo,
              const QString &cierre);

// The window of a run or check that an error ended: a line end, "Aviso: ", the error's
// description and a line end, unless the importer's own lines already said what failed;
// then the finished state of a failed run.
void Interrumpir(frmImportando *ventana, const std::exception &e);
// Hidden first when shown, then shown modally in the state it is in, its animation
// stopped, until the user closes it, which unloads it.
void MostrarModal(frmImportando *ventana);

// Any error as the application's error (number -1 when it had none). A busy or failing
// database comes described in Spanish from the connection itself.
ErrorApp Error(const std::exception &e);

// The inactivity timer that a run stops with the count at 0, and starts again with the
// count at 0 when an inactivity limit is set.
struct Temporizador {
    std::function<void()> parar;
    std::function<void()> reanudar;
};
// The logon window's timer.
Temporizador DeLogon(QTimer *temporizador);

// A run on demand (a menu item, the logon window's button) over a chosen file: the
// timer stopped and the hourglass shown while it runs, the window finished and then
// shown modally. On an error the timer runs again, the "Aviso: " line is appended,
// mostrarError tells the user (conVentana false when the window itself failed to load)
// and the window is shown modally as it is.
void EjecutarOrden(Fichero fichero, const QString &ruta, const QString &rotulo, const QString &cierre,
                   const Temporizador &temporizador,
                   const std::function<void(const ErrorApp &error, bool conVentana)> &mostrarError);

} // namespace EjecucionReferencia
