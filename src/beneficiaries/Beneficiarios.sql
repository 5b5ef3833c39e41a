-- Beneficiaries (the people and firms the company pays) and their accounts. Codes,
-- names, addresses, countries and account texts compare without regard to case.
CREATE TABLE IF NOT EXISTS Beneficiarios (
    IdBeneficiario  INTEGER PRIMARY KEY AUTOINCREMENT,
    CifBeneficiario TEXT COLLATE NOCASE_ES,
    Nombre          TEXT COLLATE NOCASE_ES,
    Plaza           TEXT COLLATE NOCASE_ES,
    CodPostal       TEXT,
    Provincia       TEXT COLLATE NOCASE_ES,
    Localidad       TEXT COLLATE NOCASE_ES,
    Telefono        TEXT,
    Email           TEXT,
    Identificacion  TEXT,
    Pais            TEXT COLLATE NOCASE_ES,
    TipoPersona     TEXT
);
CREATE INDEX IF NOT EXISTS IX_Beneficiarios_Cif ON Beneficiarios (CifBeneficiario);

CREATE TABLE IF NOT EXISTS Cuentas_Beneficiario (
    IdCuenta       INTEGER PRIMARY KEY AUTOINCREMENT,
    IdBeneficiario INTEGER,
    Cuenta         TEXT COLLATE NOCASE_ES,
    Swift          TEXT,
    AbonoDirecto   TEXT,
    Pais           TEXT COLLATE NOCASE_ES
);
CREATE INDEX IF NOT EXISTS IX_Cuentas_Beneficiario_Benef ON Cuentas_Beneficiario (IdBeneficiario);

-- Spanish provinces by the first two digits of a postal code; read only.
CREATE TABLE IF NOT EXISTS Provincias (
    IdProvincia TEXT PRIMARY KEY COLLATE NOCASE_ES,
    Provincia   TEXT
);
INSERT OR IGNORE INTO Provincias (IdProvincia, Provincia) VALUES
    ('01', 'Álava'),
    ('02', 'Albacete'),
    ('03', 'Alicante'),
    ('04', 'Almería'),
    ('05', 'Ávila'),
    ('06', 'Badajoz'),
    ('07', 'Baleares'),
    ('08', 'Barcelona'),
    ('09', 'Burgos'),
    ('10', 'Cáceres'),
    ('11', 'Cádiz'),
    ('12', 'Castellón'),
    ('13', 'Ciudad Real'),
    ('14', 'Córdoba'),
    ('15', 'La Coruña'),
    ('16', 'Cuenca'),
    ('17', 'Gerona'),
    ('18', 'Granada'),
    ('19', 'Guadalajara'),
    ('20', 'Guipúzcoa'),
    ('21', 'Huelva'),
    ('22', 'Huesca'),
    ('23', 'Jaén'),
    ('24', 'León'),
    ('25', 'Lérida'),
    ('26', 'La Rioja'),
    ('27', 'Lugo'),
    ('28', 'Madrid'),
    ('29', 'Málaga'),
    ('30', 'Murcia'),
    ('31', 'Navarra'),
    ('32', 'Orense'),
    ('33', 'Asturias'),
    ('34', 'Palencia'),
    ('35', 'Las Palmas'),
    ('36', 'Pontevedra'),
    ('37', 'Salamanca'),
    ('38', 'Santa Cruz de Tenerife'),
    ('39', 'Cantabria'),
    ('40', 'Segovia'),
    ('41', 'Sevilla'),
    ('42', 'Soria'),
    ('43', 'Tarragona'),
    ('44', 'Teruel'),
    ('45', 'Toledo'),
    ('46', 'Valencia'),
    ('47', 'Valladolid'),
    ('48', 'Vizcaya'),
    ('49', 'Zamora'),
    ('50', 'Zaragoza'),
    ('51', 'Ceuta'),
    ('52', 'Melilla');
