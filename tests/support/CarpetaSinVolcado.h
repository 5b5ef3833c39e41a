#pragma once
// A folder whose sync fails under the database engine. The default VFS is wrapped: a file
// the engine deletes with a sync of its folder (the journal, once a commit is past its
// commit point) is deleted, and then the sync fails as on a failing device
// (SQLITE_IOERR_DIR_FSYNC). Only connections opened while it stands use it; close them
// before it goes.
class CarpetaSinVolcado {
public:
    // What a failing sync leaves: the file deleted, as the engine does, or the file still
    // there (a journal the next reader plays back).
    enum class Fichero { Borrado, Dejado };

    CarpetaSinVolcado();
    ~CarpetaSinVolcado();
    CarpetaSinVolcado(const CarpetaSinVolcado &) = delete;
    CarpetaSinVolcado &operator=(const CarpetaSinVolcado &) = delete;

    // The next veces folder syncs fail (-1: every one from now on).
    void Fallar(int veces, Fichero fichero = Fichero::Borrado);
    // The folder syncs that failed, and those asked for, since it was made.
    int Fallidos() const;
    int Pedidos() const;
};
