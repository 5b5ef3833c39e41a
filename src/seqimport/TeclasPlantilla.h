#pragma once
// The key preview of the template windows: every key marks user activity, Esc closes the
// window through its own closing rule, and the space bar never presses a button (only a
// click or the button's access key does).
class QWidget;

namespace TeclasPlantilla {
void VistaPrevia(QWidget *ventana);
} // namespace TeclasPlantilla
