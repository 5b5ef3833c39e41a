/*
 * Keeps the eleven rows as a fixed table and answers, for a row number, its data and whether it is
 * a kind row, offered or switched on, by testing its position lists against the permission string;
 * strPermisosConImagenes then writes the grid's pictures back on Aceptar.
 */
#include "mainwindow/FilasConfigArbol.h"

#include "users/Permisos.h"

#include <QtGlobal>

namespace FilasConfigArbol {
namespace {

// A kind row's lists gather its products' lists: NACIONALES tests grants 3, 7, 11 and 15, so it is
// offered whenever any of its four products is.
const Fila kDatos[kFilas] = {
    {"NACIONALES", 'N', {3, 7, 11, 15}, {4, 8, 12, 16}, 0},
    {"Transferencias", 'n', {3}, {4}, 4},
    {"Nóminas", 'n', {7}, {8}, 8},
    {"Cheques", 'n', {11}, {12}, 12},
    {"Pagarés", 'n', {15}, {16}, 16},
    {"TRANSFRONTERIZOS", 'T', {3, 11}, {5, 13}, 0},
    {"Transferencias", 't', {3}, {5}, 5},
    {"Cheques", 't', {11}, {13}, 13},
    {"ESPECIALES", 'E', {3, 11}, {6, 14}, 0},
    {"Transferencias", 'e', {3}, {6}, 6},
    {"Cheques", 'e', {11}, {14}, 14},
};

bool Alguna(const std::array<int, 4> &posiciones, const QString &strPermisos)
{
    for (const int p : posiciones)
        if (p > 0 && Permisos::blnPosicion(strPermisos, p))
            return true;
    return false;
}

} // namespace

// Row numbers outside 1..11 are clamped: 0 reads row 1, and 12 reads row 11.
const Fila &Datos(int fila) { return kDatos[qBound(1, fila, kFilas) - 1]; }

bool EsAmbito(int fila) { return Datos(fila).posicion == 0; }

bool Visible(int fila, const QString &strPermisos) { return Alguna(Datos(fila).concedida, strPermisos); }

bool Activa(int fila, const QString &strPermisos) { return Alguna(Datos(fila).activa, strPermisos); }

QString strPermisosConImagenes(const QString &strPermisos, const std::array<int, kFilas> &imagenes)
{
    QString s = strPermisos;
    for (int fila = 1; fila <= kFilas; ++fila) {
        const int imagen = imagenes[size_t(fila - 1)];
        const int posicion = Datos(fila).posicion;
        if (posicion == 0 || imagen == 0)
            continue;
        if (s.size() < 16)
            s += QString(16 - s.size(), u'0');
        s[posicion - 1] = imagen == kEncendida ? u'1' : u'0';
    }
    return s;
}

} // namespace FilasConfigArbol
