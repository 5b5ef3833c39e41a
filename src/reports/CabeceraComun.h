#pragma once
// The page header the orders and beneficiaries layouts share: the picture, the title on
// its silver band, and top right the printing date after "Fecha:" and, below it,
// "Página:", the page number, "de" and the page count. The two layouts place and align a
// few of its items their own way.
#include "reports/DisenoInforme.h"

namespace Informes {

struct FormaCabecera {
    QString titulo;          // the title label's name
    Caja cajaTitulo;
    int anchoImagen = 0;
    int anchoFecha = 0;      // lblDate
    int anchoTotal = 0;      // fldPagY
    QString de;              // the "de" label's name
    Qt::Alignment numeros;   // fldPagX, the "de" label and fldPagY
};

void CabeceraComun(SeccionInforme &cabecera, const FormaCabecera &forma);

} // namespace Informes
