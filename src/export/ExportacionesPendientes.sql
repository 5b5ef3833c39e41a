-- Export runs whose files take their names only once the run is stored: each writes its
-- key here in its own transaction, so that after a stop the next start can tell whether
-- the run was stored (its files then take their names) or not (they go).
CREATE TABLE IF NOT EXISTS ExportacionesPendientes (
    Clave TEXT PRIMARY KEY
);
