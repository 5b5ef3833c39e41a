-- Countries: filled by the countries reference file.
CREATE TABLE IF NOT EXISTS Paises (
    PaisSwf     TEXT PRIMARY KEY COLLATE NOCASE_ES,
    Descripcion TEXT COLLATE NOCASE_ES,
    PaisDGA     TEXT,
    UE          INTEGER NOT NULL DEFAULT 0
);
