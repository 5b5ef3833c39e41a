/*
 * Places laid-out section blocks on a list of pages. It keeps a running vertical position, a flag
 * for whether the current page holds anything yet, and a pending break asked for by a group
 * footer. Colocar holds group headers back and hands them to Poner together with the next block.
 * Poner decides whether to break the page, and PonerEn moves the items onto the page. NuevaPagina
 * and CerrarPagina add the page header and footer, and Terminar must come last.
 */
#include "reports/Paginacion.h"

namespace Informes {

Paginacion::Paginacion(QSize papel, int margen, Secciones secciones)
    : mPapel(papel), mMargen(margen), mSecciones(std::move(secciones)), mAltoPie(mSecciones.altoPie)
{
}

void Paginacion::CabeceraInforme(Bloque bloque) { mCabeceraInforme = std::move(bloque); }

void Paginacion::Colocar(Bloque bloque)
{
    if (bloque.omitida)
        return;
    // A group header never stands alone at a page's foot: it waits for what follows it.
    if (bloque.seccion && bloque.seccion->tipo == TipoSeccion::CabeceraGrupo) {
        // Nested headers pile up here in order and are placed with the next section, so their
        // heights count together in the fit test.
        mRetenidos.append(std::move(bloque));
        return;
    }
    QList<Bloque> juntos = std::move(mRetenidos);
    mRetenidos.clear();
    juntos.append(std::move(bloque));
    Poner(std::move(juntos));
}

QList<PaginaInforme> Paginacion::Terminar()
{
    if (!mRetenidos.isEmpty()) {
        QList<Bloque> resto = std::move(mRetenidos);
        mRetenidos.clear();
        Poner(std::move(resto));
    }
    if (mPaginas.isEmpty())
        NuevaPagina();
    CerrarPagina();
    const QString total = QString::number(mPaginas.size());
    for (const auto &[pagina, elemento] : mTotales)
        mPaginas[pagina].elementos[elemento].texto = total;
    return mPaginas;
}

// The lowest y a block may reach: paper height 1100, margin 50 and footer room 80 give 970.
int Paginacion::Limite() const { return mPapel.height() - mMargen - mAltoPie; }

void Paginacion::Poner(QList<Bloque> bloques)
{
    int total = 0;
    for (const Bloque &b : bloques)
        total += b.alto;
    // With mY at 900, a block of 100 reaches 1000 > 970 and opens a page. A page holding nothing
    // yet is never left, and zero-height blocks never force a break.
    if (mPaginas.isEmpty()) {
        NuevaPagina();
    } else if (total > 0 && (mSalto || (mConContenido && mY + total > Limite()))) {
        // A section taller than a whole page still goes on a page of its own.
        NuevaPagina();
    }
    // A pending break from a group footer is used up only by a block that has height.
    if (total > 0)
        mSalto = false;
    for (Bloque &b : bloques) {
        PonerEn(b, mY);
        mY += b.alto;
        if (b.alto > 0)
            mConContenido = true;
        if (b.seccion && b.seccion->tipo == TipoSeccion::PieGrupo && b.salto)
            mSalto = true;
    }
}

void Paginacion::PonerEn(Bloque &bloque, int y)
{
    PaginaInforme &pagina = mPaginas.last();
    const int primero = int(pagina.elementos.size());
    for (ElementoInforme &e : bloque.elementos) {
        // Items come relative to the section's corner, so the margin shifts them right and y
        // shifts them down.
        e.rect.translate(mMargen, y);
        pagina.elementos.append(std::move(e));
    }
    for (const auto &[indice, resumen] : bloque.marcas) {
        // The page number is known now: it is the count of pages so far, which is 1-based.
        if (resumen == Resumen::NumeroPagina)
            pagina.elementos[primero + indice].texto = QString::number(mPaginas.size());
        else
            mTotales.append({int(mPaginas.size()) - 1, primero + indice});
    }
    if (bloque.seccion && mSecciones.impresa)
        mSecciones.impresa(*bloque.seccion);
}

void Paginacion::NuevaPagina()
{
    if (!mPaginas.isEmpty())
        CerrarPagina();
    mPaginas.append(PaginaInforme{});
    mY = mMargen;
    mConContenido = false;
    // The report header is consumed by the first page only, so later pages start with the page
    // header.
    if (mCabeceraInforme) {
        Bloque b = std::move(*mCabeceraInforme);
        mCabeceraInforme.reset();
        if (!b.omitida) {
            PonerEn(b, mY);
            mY += b.alto;
        }
    }
    if (mSecciones.cabeceraPagina) {
        Bloque b = mSecciones.cabeceraPagina();
        if (!b.omitida) {
            PonerEn(b, mY);
            mY += b.alto;
        }
    }
}

void Paginacion::CerrarPagina()
{
    if (!mSecciones.piePagina)
        return;
    Bloque b = mSecciones.piePagina();
    // The footer is placed by its own height above the bottom margin, whatever mY has reached.
    if (!b.omitida)
        PonerEn(b, mPapel.height() - mMargen - b.alto);
}

} // namespace Informes
