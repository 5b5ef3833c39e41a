-- The bank's own offices: filled by the offices reference file.
CREATE TABLE IF NOT EXISTS OficinasQX (
    ClaveOficina TEXT PRIMARY KEY,
    Provincia    TEXT COLLATE NOCASE_ES,
    Plaza        TEXT COLLATE NOCASE_ES,
    Domicilio    TEXT COLLATE NOCASE_ES
);
