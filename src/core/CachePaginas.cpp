/*
 * Saves cache_size, then sets it to -65536, which SQLite reads as KiB, so 64 MiB. The destructor
 * writes the saved value back and ignores any failure.
 */
#include "core/CachePaginas.h"

#include "core/cConexion.h"

CachePaginas::CachePaginas() : mAntes(gConexion().Escalar(QStringLiteral("PRAGMA cache_size")))
{
    gConexion().Execute(QStringLiteral("PRAGMA cache_size = -65536"));
}

CachePaginas::~CachePaginas()
{
    try {
        gConexion().Execute(QStringLiteral("PRAGMA cache_size = ") + QString::number(mAntes.toLongLong()));
    } catch (...) {
    }
}
