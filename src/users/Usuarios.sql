-- Users of the application. Codes compare without regard to case; the stored password
-- is a salted hash and compares exactly.
CREATE TABLE IF NOT EXISTS Usuarios (
    IdUsuario  INTEGER PRIMARY KEY AUTOINCREMENT,
    CodUsuario TEXT COLLATE NOCASE_ES,
    Pasword    TEXT,
    Nombre     TEXT COLLATE NOCASE_ES,
    Permisos   TEXT,
    Activo     INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS IX_Usuarios_CodUsuario ON Usuarios (CodUsuario);

-- The built-in administrator; its password is set when the template is placed. He is
-- row 1 with the code 'admin': either one already there (renamed or not) keeps an
-- upgrade from adding a second administrator.
INSERT OR IGNORE INTO Usuarios (IdUsuario, CodUsuario, Pasword, Nombre, Permisos, Activo)
VALUES (1, 'admin', NULL, 'Administrador', '1100000000000000', -1);
