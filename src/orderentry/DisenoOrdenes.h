#pragma once
// The one design of the order entry window, every control any screen kind needs, as
// data: kind, container, place and size in twips, text code or caption, maximum length
// and look. The rows are in design order, which is also the tab order of every control
// a screen kind does not place itself.
#include <span>

namespace DisenoOrdenes {

enum class Tipo {
    Panel,        // borderless frame
    Pestanas,     // tab strip with one tab, drawn behind the controls
    Marco,        // frame with a caption
    Etiqueta,
    Caja,         // one-line text box
    CajaVarias,   // text box of several lines
    Boton,
    BotonImagen,  // picture button
    Opcion,       // option button
    Fecha,        // date picker
    Rejilla,      // grid
};

enum Marca : unsigned {
    Oculto = 1u << 0,
    Negrita = 1u << 1,
    Centrado = 1u << 2,
    Subrayado = 1u << 3,
    Borde = 1u << 4,
    Derecha = 1u << 5,
    Resaltado = 1u << 6,    // the system's highlight colour
};

struct Control {
    const char *nombre;
    Tipo tipo;
    const char *padre;       // nullptr: the window
    int x, y, ancho, alto;   // twips; all 0 for the hidden carriers
    const char *tag;         // text code, or nullptr
    const char *texto;       // caption, text or tooltip of a picture button, or nullptr
    int longitud;            // maximum length of a box (0: none)
    unsigned marcas;
};

std::span<const Control> Controles();

} // namespace DisenoOrdenes
