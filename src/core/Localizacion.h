#pragma once
// Window services every window calls: localisation from the numbered texts (each
// control's code is its "Tag" property; a menu entry's code is the "Tag" of its
// QAction), Qt's own Spanish texts, centring, clearing inputs, the shared key-down rule
// and help.
class QWidget;

namespace Globals {
void CargarTextosFormulario(QWidget *ventana);
void CentrarFormulario(QWidget *ventana);
void LimpiarFormulario(QWidget *ventana);
// Marks user activity; Esc closes the window through its own close rule.
void TeclaFormulario(int tecla, QWidget *ventana);
// Qt's own Spanish texts for its standard dialogs (file chooser, input box, the
// context menus of the boxes), installed once; false when they cannot be found.
bool CargarTraduccionesQt();
} // namespace Globals

namespace Tools {
// Asks the control for its help as if F1 had been pressed on it.
void MostrarAyuda(QWidget *control);
} // namespace Tools
