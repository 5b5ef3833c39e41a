-- Payment orders. Amounts are integer cents; dates are 'yyyy-mm-dd'.
-- Estado: 1 active, 2 deactivated, 3 erroneous.
CREATE TABLE IF NOT EXISTS Ordenes (
    IdOrden              INTEGER PRIMARY KEY AUTOINCREMENT,
    IdRemesa             INTEGER NOT NULL,
    IdBeneficiario       INTEGER,
    IdCuenta             INTEGER,
    FechaTalon           TEXT,
    FechaVto             TEXT,
    Importe              INTEGER NOT NULL,
    Referencia12         TEXT,
    Referencia16         TEXT,
    Gastos               TEXT,
    IndicadorEstado      TEXT,
    CodigoEstadistico    TEXT,
    PaisMercancia        TEXT,
    ConceptoPagoExterior TEXT,
    Observaciones        TEXT,
    Estado               INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS IX_Ordenes_Remesa ON Ordenes (IdRemesa, IdBeneficiario);
CREATE INDEX IF NOT EXISTS IX_Ordenes_Beneficiario ON Ordenes (IdBeneficiario);
CREATE INDEX IF NOT EXISTS IX_Ordenes_Cuenta ON Ordenes (IdCuenta);
