#pragma once
// The template database "inicio.mcr": every subsystem's tables and seed rows, gathered
// from the .sql files kept beside its code, in one encrypted file.
#include <QString>
#include <QStringList>

namespace PlantillaBD {

// The table scripts in the order they run (subsystem by subsystem).
QStringList Scripts();
// Writes a new template at ruta (replacing one that is there) encrypted with clave.
// Raises ErrorApp on failure; a half-written file never takes the place of ruta.
void Construir(const QString &ruta, const QString &clave);
// Gives the built-in administrator, while he has no password yet, the hash of the initial
// password, through the working connection.
void FijarPasswordAdministrador(const QString &password);

} // namespace PlantillaBD
