-- Runs whose files take their names only once the run is stored (an export's payment
-- file and history copy, an import's error file): each writes its key here in its own
-- transaction, so that after a stop the next start can tell whether the run was stored
-- (its files then take their names) or not (they go). Carpeta: where the run's record
-- lies; Ficheros: a line per file, its name and the digest of its bytes.
CREATE TABLE IF NOT EXISTS CambiosPendientes (
    Clave TEXT PRIMARY KEY,
    Carpeta TEXT,
    Ficheros TEXT
);
-- The database's own identity, one row given at its first open (never in the template,
-- which many databases may come from): the records of runs beside it name their
-- database by it, so that they still find it once its folder is renamed or moved.
CREATE TABLE IF NOT EXISTS IdentidadBD (
    Id TEXT NOT NULL
);
-- The runs begun and not (yet) stored: each writer commits its key here in a transaction of
-- its own before it writes its record, and its run's commit moves the key into
-- CambiosPendientes. A database that holds either may settle the run; one that holds
-- neither (an earlier backup, an older copy put in its place) leaves it. Autor: the
-- writer's identity, so that the key of a writer gone before its record goes too.
-- Carpeta: where the run's record lies (beside the database it was written from), where
-- the intention's clean-up looks for it. Nombrados: -1 for a stored run's key handed back
-- once its files had their names (what is left of its end goes without a word), 0 for a
-- run not (or no longer) stored, NULL in rows of earlier versions.
CREATE TABLE IF NOT EXISTS IntencionesPendientes (
    Clave TEXT PRIMARY KEY,
    Autor TEXT,
    Carpeta TEXT,
    Nombrados INTEGER
);
