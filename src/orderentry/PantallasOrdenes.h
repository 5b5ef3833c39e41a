#pragma once
// The order entry window's screen kinds as data: which product type opens which screen,
// and the steps that turn the window's one design into the screen of a kind (what is
// hidden, moved, shortened, captioned, preset, and the tab order). Positions are design
// twips relative to the control's container; each step gives the final value.
#include <QList>
#include <QString>

namespace PantallasOrdenes {

// The window's own name stands for the window in a step (its client height).
inline constexpr const char *kVentana = "FrmMantenimientoOrdenes";
// Client area of the design.
inline constexpr int kAnchoVentana = 11055;
inline constexpr int kAltoVentana = 8325;

struct Producto {
    int tipoProducto;      // mintTipoPantalla, 1 to 8
    const char *pestana;   // caption of the first tab of TabStrip1
    int pantalla;          // mintPantalla, 1 to 7
    const char *transNom;  // mstrTransNom
};
// nullptr for a product type outside 1 to 8.
const Producto *DeTipoProducto(int tipoProducto);

enum class Accion {
    Ocultar,
    Mostrar,
    Izquierda,
    Arriba,
    Alto,
    Ancho,
    Texto,          // caption or text (writing a box raises its change handler)
    Longitud,       // maximum length of a box
    Seleccionar,    // an option button on
    SinTabulador,   // not reached with Tab
    Desbloquear,    // a box that takes typing
    Habilitar,
    AnchoColumna,   // column `columna` of a grid, in the grid's column-width units
};

struct Paso {
    const char *control;
    Accion accion;
    double valor = 0;
    const char *texto = nullptr;
    int columna = 0;
};

// The layout of a screen kind, in the order it is applied; nothing for a kind outside 1
// to 7. transNom tells a national transfer ("T") from payroll ("N") on kind 1.
QList<Paso> Pasos(int pantalla, const QString &transNom);

// Tab positions of the kind, from 0 upward; every control not listed follows them in
// its design order.
QList<const char *> OrdenTabulacion(int pantalla);

} // namespace PantallasOrdenes
