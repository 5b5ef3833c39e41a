/*
 * Installs, as the default VFS, a copy of the existing default with only xDelete replaced, so
 * deletes that ask for a folder sync can be made to fail. All state lives in file-level globals,
 * so one instance at a time. Fallar arms a number of failures, and the counters record syncs asked
 * for and failed.
 */
#include "support/CarpetaSinVolcado.h"

#include <sqlcipher/sqlite3.h>

namespace {

sqlite3_vfs gEnvoltura;
sqlite3_vfs *gBase = nullptr;
int gPendientes = 0;
CarpetaSinVolcado::Fichero gFichero = CarpetaSinVolcado::Fichero::Borrado;
int gFallidos = 0;
int gPedidos = 0;

int Borrar(sqlite3_vfs *, const char *ruta, int volcarCarpeta)
{
    // Bit 1 is SQLite's request to sync the folder after deleting; plain deletes pass through
    // without being counted.
    if (!(volcarCarpeta & 1))
        return gBase->xDelete(gBase, ruta, volcarCarpeta);
    ++gPedidos;
    if (gPendientes == 0)
        return gBase->xDelete(gBase, ruta, volcarCarpeta);
    // A negative count is never decremented, so every later folder sync fails.
    if (gPendientes > 0)
        --gPendientes;
    ++gFallidos;
    if (gFichero == CarpetaSinVolcado::Fichero::Borrado)
        if (const int rc = gBase->xDelete(gBase, ruta, 0); rc != SQLITE_OK)
            return rc;
    return SQLITE_IOERR_DIR_FSYNC;
}

} // namespace

CarpetaSinVolcado::CarpetaSinVolcado()
{
    gBase = sqlite3_vfs_find(nullptr);
    gEnvoltura = *gBase;
    gEnvoltura.zName = "lirvane-carpeta-sin-volcado";
    gEnvoltura.pNext = nullptr;
    gEnvoltura.xDelete = Borrar;
    gPendientes = gFallidos = gPedidos = 0;
    sqlite3_vfs_register(&gEnvoltura, 1);
}

CarpetaSinVolcado::~CarpetaSinVolcado()
{
    sqlite3_vfs_unregister(&gEnvoltura);
    // Unregistering the wrapper and registering the saved base with makeDflt 1 make the base the
    // default again.
    sqlite3_vfs_register(gBase, 1);
    gPendientes = 0;
}

void CarpetaSinVolcado::Fallar(int veces, Fichero fichero)
{
    gPendientes = veces;
    gFichero = fichero;
}

int CarpetaSinVolcado::Fallidos() const { return gFallidos; }

int CarpetaSinVolcado::Pedidos() const { return gPedidos; }
