#pragma once
// How the report windows tell what failed. A report: text 10728 "Error de Impresión.", a
// line break, "Nº: ", the number, ". " and the description (the beneficiaries window
// adds ". " and the error's source). A step of the window itself: the number, a blank
// and the description. Both with the critical icon and the window's caption as title.
#include "core/VentanaBase.h"

#include <exception>

class QWidget;

namespace ErroresInforme {

void Mostrar(QWidget *ventana, const std::exception &e, bool conOrigen);

inline const VentanaBase::FormaError kErrorVentana{.detalle = VentanaBase::FormaError::Detalle::NumeroYDescripcion,
                                                   .icono = Dlg::Icono::Critico,
                                                   .tituloDe = VentanaBase::FormaError::TituloDe::Ventana};

// The load of a report window: centred on the screen and localised from its Tags; a
// failure is told as kErrorVentana says. False after a failure.
bool CargarVentana(QWidget *ventana);

} // namespace ErroresInforme
