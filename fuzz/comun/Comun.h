#pragma once
// What every fuzz target shares: a Qt application without a screen, dialogs that answer
// at once and record nothing, a settings store and files in a private temporary folder,
// and a check that stops the run as a finding when a property fails.
#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <cstdio>
#include <initializer_list>

class QWidget;

namespace Fuzz {

void Iniciar(int *argc, char ***argv);
// The run's own temporary folder.
QString Carpeta();
// Writes bytes into a file of that folder and returns its path.
QString Fichero(const char *nombre, const QByteArray &datos);
QByteArray Leer(const QString &ruta);
// A stand-in for an import window, living to the end of the process: the incidents box
// "txtIncidencias", the progress bar "prbProgreso" (0 to 1000), the character filter's
// hidden controls, and one counter label of each name given.
QWidget *VentanaImportacion(std::initializer_list<const char *> contadores);

} // namespace Fuzz

// A property that must hold for every input; a failure aborts, which libFuzzer reports.
#define FUZZ_EXIGE(condicion)                                                                  \
    do {                                                                                       \
        if (!(condicion)) {                                                                    \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condicion, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
