-- History of generated payment files: one row per archived copy (Descripcion holds the
-- copy's full path, FechaGeneracion the day it was recorded, 'yyyy-mm-dd'), linked to
-- every remittance the file holds. Links are removed before the entry they point at.
CREATE TABLE IF NOT EXISTS Historicos (
    IdHistorico     INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaGeneracion TEXT,
    Descripcion     TEXT
);

CREATE TABLE IF NOT EXISTS Remesas_Historico (
    IdRemesa    INTEGER NOT NULL,
    IdHistorico INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS IX_Remesas_Historico_Remesa ON Remesas_Historico (IdRemesa);
CREATE INDEX IF NOT EXISTS IX_Remesas_Historico_Historico ON Remesas_Historico (IdHistorico);
