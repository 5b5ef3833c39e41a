#pragma once
// The page cache of an import run. A run touches orders, beneficiaries, accounts and
// their indexes in one transaction; with the connection's usual page cache the engine
// would write pages out long before the commit, syncing the journal first each time, and
// read them back. For the run the cache holds some 64 MB, and afterwards what it held
// before. Only the memory changes: the run's pages still reach the file at the commit,
// through the journal, so a kill at any moment leaves the database as before the run.
#include <QVariant>

class CachePaginas {
public:
    CachePaginas();
    ~CachePaginas();
    CachePaginas(const CachePaginas &) = delete;
    CachePaginas &operator=(const CachePaginas &) = delete;

private:
    const QVariant mAntes;
};
