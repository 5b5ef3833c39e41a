-- Import log: incident lines grouped into runs (Orden) per day (FechaImportacion,
-- 'yyyy-mm-dd'), numbered from 0 within a run (Posicion). IdRemesa and IdOrden are
-- soft links, removed by the deletions before their parent rows.
CREATE TABLE IF NOT EXISTS LogImportaciones (
    FechaImportacion TEXT,
    Orden            INTEGER,
    Posicion         INTEGER,
    IdRemesa         INTEGER,
    IdOrden          INTEGER,
    Descripcion      TEXT
);
CREATE INDEX IF NOT EXISTS IX_LogImportaciones_Run ON LogImportaciones (FechaImportacion, Orden, Posicion);
CREATE INDEX IF NOT EXISTS IX_LogImportaciones_Orden ON LogImportaciones (IdOrden);
CREATE INDEX IF NOT EXISTS IX_LogImportaciones_Remesa ON LogImportaciones (IdRemesa);
