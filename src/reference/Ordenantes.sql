-- The company's ordering parties, their accounts and which user may use which account.
CREATE TABLE IF NOT EXISTS Ordenantes (
    IdOrdenante            TEXT PRIMARY KEY COLLATE NOCASE_ES,
    TipoPersona            TEXT,
    Nombre                 TEXT COLLATE NOCASE_ES,
    Plaza                  TEXT COLLATE NOCASE_ES,
    Numero                 TEXT,
    Localidad              TEXT COLLATE NOCASE_ES,
    NombreRepresentante    TEXT COLLATE NOCASE_ES,
    DomicilioRepresentante TEXT COLLATE NOCASE_ES,
    Importada              INTEGER NOT NULL DEFAULT 0,
    Sufijo                 TEXT
);

CREATE TABLE IF NOT EXISTS Cuentas_Ordenantes (
    IdCuenta    INTEGER PRIMARY KEY AUTOINCREMENT,
    IdOrdenante TEXT COLLATE NOCASE_ES,
    Cuenta      TEXT,
    AliasCuenta TEXT COLLATE NOCASE_ES,
    DescCuenta  TEXT COLLATE NOCASE_ES
);
CREATE INDEX IF NOT EXISTS IX_Cuentas_Ordenantes_IdOrdenante ON Cuentas_Ordenantes (IdOrdenante);

CREATE TABLE IF NOT EXISTS Cuentas_Ordenantes_Usuarios (
    IdUsuario INTEGER NOT NULL,
    IdCuenta  INTEGER NOT NULL,
    PRIMARY KEY (IdUsuario, IdCuenta)
);
CREATE INDEX IF NOT EXISTS IX_COU_IdCuenta ON Cuentas_Ordenantes_Usuarios (IdCuenta);
