#pragma once
// What the template windows share: design positions given in pixels, the pictures of the
// nodes of both editor trees (1 a line or table, 2 a field or column without association,
// 3 and 5 an associated one), and the dialogs' refusal of texts that would split a key.
#include "core/VentanaBase.h"

#include <QIcon>

#include <initializer_list>

namespace DisenoPlantilla {

constexpr VentanaBase::Twips P(int x, int y, int ancho, int alto) { return {x * 15, y * 15, ancho * 15, alto * 15}; }

QIcon IconoNodo(int imagen);

// A description or value of the dialog's named boxes holding a character that splits keys
// and the template file (a field's description also "."): the message (information, "Importación Secuencial"), the focus on
// that box, and true; false when every box is clear.
bool RechazaSeparadores(QWidget *dialogo, std::initializer_list<const char *> cajas, bool descripcionCampo);

// Gives a control a name written with "ñ" ("txtTamaño"): the control makers take plain
// ASCII names.
template <class W>
W *Nombrar(W *control, const char *nombreUtf8)
{
    control->setObjectName(QString::fromUtf8(nombreUtf8));
    return control;
}

} // namespace DisenoPlantilla
