/*
 * CargaAnchos picks the order grid's row by product word, and Ajustar scales one grid's row to its
 * real width.
 */
#include "mainwindow/AnchosColumnas.h"

#include "users/Permisos.h"

#include <QtGlobal>

namespace AnchosColumnas {

Tabla CargaAnchos(const QString &strProducto)
{
    // Column 7 of the remittance grid is never set.
    static const Fila kRemesas = {820, 240, 4635, 0, 3360, 0, 0, 0};
    static const Fila kOrdenes = {820, 240, 2155, 1970, 2000, 1500, 0, 0};
    static const Fila kTransferencias = {820, 240, 2945, 0, 2705, 2000, 0, 0};
    static const Fila kCheques = {820, 240, 2945, 2705, 0, 2000, 0, 0};
    static const Fila kPagares = {820, 240, 2625, 2425, 0, 2125, 1385, 0};

    Tabla t;
    t.grid[0] = kRemesas;
    if (strProducto == Permisos::kCheques)
        t.grid[1] = kCheques;
    else if (strProducto == Permisos::kPagares)
        t.grid[1] = kPagares;
    else if (strProducto == Permisos::kNominas || strProducto == Permisos::kTransferencias)
        t.grid[1] = kTransferencias;
    else
        t.grid[1] = kOrdenes;
    return t;
}

QList<std::pair<int, int>> Ajustar(const Tabla &tabla, int indice, int ancho)
{
    const Fila &fila = tabla.grid[size_t(indice)];
    const int diseno = kAnchoDiseno[indice];
    const int ultima = indice == 0 ? 4 : 6;
    const int recorte[2] = {indice == 0 ? 4 : 2, indice == 0 ? 2 : 5};

    QList<std::pair<int, int>> anchos;
    // The sum starts with column 0's unscaled table value, 820, before any fitted column is added.
    qint64 suma = fila[0];
    for (int j = 2; j <= ultima; ++j) {
        const int w = fila[size_t(j)];
        if (w == 0) {
            anchos.append({j, 0});
            continue;
        }
        // Rounds to the nearest twip: 4635 in a 8025-wide design at ancho 4012 gives (18595620 +
        // 4012) / 8025 = 2317.
        const int ajustado = int((qint64(w) * ancho + diseno / 2) / diseno);
        anchos.append({j, ajustado});
        suma += ajustado;
        // A hidden last column skips this check through the continue above. The excess is halved
        // with integer division and then taken from each of the two columns.
        if (j == ultima && suma > ancho) {
            const int exceso = int((suma - ancho) / 2);
            for (auto &[columna, valor] : anchos)
                if (columna == recorte[0] || columna == recorte[1])
                    valor = qMax(0, valor - exceso);
        }
    }
    return anchos;
}

} // namespace AnchosColumnas
