#include "support/DiscoAveriado.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

namespace {

sqlite3_vfs gEnvoltura;
sqlite3_vfs *gBase = nullptr;
sqlite3_io_methods gMetodos;
const sqlite3_io_methods *gMetodosBase = nullptr;
QByteArray gNombre;
int gResultado = SQLITE_OK;
int gFallidas = 0;

// A full disk: a write that would make the file grow fails; one over bytes the file already
// has goes through, so that the engine can undo what it began.
int Escribir(sqlite3_file *f, const void *datos, int n, sqlite3_int64 desde)
{
    sqlite3_int64 tamano = 0;
    if ((gResultado & 0xff) == SQLITE_IOERR ||
        (gMetodosBase->xFileSize(f, &tamano) == SQLITE_OK && desde + n <= tamano))
        return gMetodosBase->xWrite(f, datos, n, desde);
    ++gFallidas;
    return gResultado;
}

// A failing device: the sync of what was written fails.
int Volcar(sqlite3_file *f, int banderas)
{
    if ((gResultado & 0xff) != SQLITE_IOERR)
        return gMetodosBase->xSync(f, banderas);
    ++gFallidas;
    return gResultado;
}

int Abrir(sqlite3_vfs *, const char *ruta, sqlite3_file *f, int banderas, int *salida)
{
    const int rc = gBase->xOpen(gBase, ruta, f, banderas, salida);
    if (rc != SQLITE_OK || !ruta || !f->pMethods || !std::strstr(ruta, gNombre.constData()))
        return rc;
    // The base's methods, with the writes failing; the rest of the file is the base's.
    if (gMetodosBase != f->pMethods) {
        gMetodosBase = f->pMethods;
        gMetodos = *f->pMethods;
        gMetodos.xWrite = Escribir;
        gMetodos.xSync = Volcar;
    }
    f->pMethods = &gMetodos;
    return rc;
}

} // namespace

DiscoAveriado::DiscoAveriado(const QByteArray &nombre, int resultado)
{
    gBase = sqlite3_vfs_find(nullptr);
    gEnvoltura = *gBase;
    gEnvoltura.zName = "lirvane-disco-averiado";
    gEnvoltura.pNext = nullptr;
    gEnvoltura.xOpen = Abrir;
    gNombre = nombre;
    gResultado = resultado;
    gFallidas = 0;
    gMetodosBase = nullptr;
    sqlite3_vfs_register(&gEnvoltura, 1);
}

DiscoAveriado::~DiscoAveriado()
{
    sqlite3_vfs_unregister(&gEnvoltura);
    sqlite3_vfs_register(gBase, 1);
}

int DiscoAveriado::Fallidas() const { return gFallidas; }
