-- Users of the application. Codes compare without regard to case; the stored password
-- is a salted hash and compares exactly.
CREATE TABLE Usuarios (
    IdUsuario  INTEGER PRIMARY KEY AUTOINCREMENT,
    CodUsuario TEXT COLLATE NOCASE_ES,
    Pasword    TEXT,
    Nombre     TEXT COLLATE NOCASE_ES,
    Permisos   TEXT,
    Activo     INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_Usuarios_CodUsuario ON Usuarios (CodUsuario);

-- The built-in administrator; its password is set when the template is placed.
INSERT INTO Usuarios (CodUsuario, Pasword, Nombre, Permisos, Activo)
VALUES ('admin', NULL, 'Administrador', '1100000000000000', -1);
