-- Import runs whose error file takes its name only once the run is stored: each writes
-- its key here in its own transaction, so that after a stop the next start can tell
-- whether the run was stored (the file then takes its name) or not (it goes).
CREATE TABLE IF NOT EXISTS ErroresPendientes (
    Clave TEXT PRIMARY KEY
);
