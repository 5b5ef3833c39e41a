#pragma once
// Places the laid-out sections of a report on pages: the report header before the first
// page header, a page header at the top of every page and the page footer at its foot, a
// new page when a section does not fit or after a group footer that asks for one, and a
// group header kept on the page of the section that follows it. Page numbers are written
// as the sections are placed, page counts once the last page is known.
#include "platform/PaginasInforme.h"
#include "reports/DisenoInforme.h"

#include <QList>
#include <QPair>
#include <QSize>

#include <functional>
#include <optional>

namespace Informes {

// One section laid out once: its items relative to the section's top left corner, its
// height after growing, and which items show the page number or the page count.
struct Bloque {
    SeccionInforme *seccion = nullptr;
    bool omitida = false;
    int alto = 0;
    bool salto = false;
    QList<ElementoInforme> elementos;
    QList<QPair<int, Resumen>> marcas;
};

class Paginacion {
public:
    struct Secciones {
        // The page header and footer of a new page, laid out when needed; either may be
        // missing (an empty function).
        std::function<Bloque()> cabeceraPagina;
        std::function<Bloque()> piePagina;
        // The room kept for the page footer at the foot of every page.
        int altoPie = 0;
        // Once a section stands on its page.
        std::function<void(SeccionInforme &)> impresa;
    };
    Paginacion(QSize papel, int margen, Secciones secciones);

    // Stands first on the first page, above its page header.
    void CabeceraInforme(Bloque bloque);
    void Colocar(Bloque bloque);
    // The pages, the last one closed and every page count filled in.
    QList<PaginaInforme> Terminar();

private:
    void Poner(QList<Bloque> bloques);
    void PonerEn(Bloque &bloque, int y);
    void NuevaPagina();
    void CerrarPagina();
    int Limite() const;

    QSize mPapel;
    int mMargen;
    Secciones mSecciones;
    std::optional<Bloque> mCabeceraInforme;
    int mAltoPie;
    QList<PaginaInforme> mPaginas;
    // Items showing the page count, filled in at the end: page index, item index.
    QList<QPair<int, int>> mTotales;
    QList<Bloque> mRetenidos;
    int mY = 0;
    bool mConContenido = false;
    bool mSalto = false;
};

} // namespace Informes
