#pragma once
// The rows of the tree personalisation: which kinds of each granted product the tree
// shows. Eleven rows, a kind row (code "N", "T", "E") followed by its product rows (the
// same letter in lower case). A row is offered when one of its grant positions is on and
// starts switched on when one of its kind positions is; only product rows are stored, in
// their own kind position. Rows and positions count from 1.
#include <QString>

#include <array>

namespace FilasConfigArbol {

inline constexpr int kFilas = 11;
// Pictures of the window's image list: a row switched on, switched off; 0 none.
inline constexpr int kEncendida = 1;
inline constexpr int kApagada = 2;

struct Fila {
    const char *texto;        // caption (UTF-8)
    char codigo;
    std::array<int, 4> concedida; // grant positions (0 = unused)
    std::array<int, 4> activa;    // kind positions (0 = unused)
    int posicion;             // position written on Aceptar; 0 for a kind row
};

const Fila &Datos(int fila);
bool EsAmbito(int fila);
// Offered to the user (shown) for that permission string.
bool Visible(int fila, const QString &strPermisos);
// Starts switched on.
bool Activa(int fila, const QString &strPermisos);

// The permission string with every product row's position set from its picture
// (kEncendida "1", kApagada "0", no picture: unchanged). Every other position stays; a
// short string is first filled with "0" to 16 positions when a position is written.
QString strPermisosConImagenes(const QString &strPermisos, const std::array<int, kFilas> &imagenes);

} // namespace FilasConfigArbol
