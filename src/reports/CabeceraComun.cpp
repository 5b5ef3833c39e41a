/*
 * Adds the shared header items to a section at fixed twip places, taking from FormaCabecera only
 * the few widths, names and alignments that differ between layouts. lblDate is created with no
 * text, to be written by code. fldPagX and fldPagY name no column; their resumen makes the engine
 * print the page number and the page count.
 */
#include "reports/CabeceraComun.h"

#include "core/Textos.h"

namespace Informes {

void CabeceraComun(SeccionInforme &s, const FormaCabecera &f)
{
    s.Imagen(QStringLiteral("Image1"), {283, 142, f.anchoImagen, 1275}, ImagenLirvane());
    s.Etiqueta(f.titulo, QStringLiteral("Informe"), f.cajaTitulo, {14.5, true}, Qt::AlignHCenter).fondo =
        QColor(192, 192, 192);
    s.Etiqueta(QStringLiteral("lblFecha"), LoadResString(10662), {13606, 283, 709, 283});
    s.Etiqueta(QStringLiteral("lblDate"), QString(), {14315, 283, f.anchoFecha, 283}, {}, Qt::AlignRight);
    s.Etiqueta(QStringLiteral("lblPagina"), LoadResString(10663), {13606, 567, 709, 283});
    s.Campo(QStringLiteral("fldPagX"), QString(), {14457, 567, 283, 283}, {}, f.numeros).resumen =
        Resumen::NumeroPagina;
    s.Etiqueta(f.de, LoadResString(10819), {14740, 567, 284, 283}, {}, f.numeros);
    s.Campo(QStringLiteral("fldPagY"), QString(), {15024, 567, f.anchoTotal, 283}, {}, f.numeros).resumen =
        Resumen::TotalPaginas;
}

} // namespace Informes
