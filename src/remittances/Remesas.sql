-- Remittances: named batches of payment orders of one product type ("1" to "8").
-- FEmision is the process date as 'yyyy-mm-dd'.
CREATE TABLE IF NOT EXISTS Remesas (
    IdRemesa       INTEGER PRIMARY KEY AUTOINCREMENT,
    Descripcion    TEXT COLLATE NOCASE_ES,
    FEmision       TEXT,
    IdTipoProducto TEXT,
    Referencia12   TEXT,
    Referencia16   TEXT,
    IdDivisa       TEXT DEFAULT '001'
);
CREATE INDEX IF NOT EXISTS IX_Remesas_Tipo ON Remesas (IdTipoProducto, Descripcion);
