#pragma once
// Reader and writer of INI files with the system's private-profile semantics: section
// and key names ignore case and surrounding blanks, values are trimmed (and lose one
// pair of enclosing quotes), the first of duplicate keys wins, a read returns at most
// tamanoBuffer - 1 characters, and a write keeps every other line of the file byte for
// byte. Files are Windows-1252 text.
#include <QString>

namespace PerfilIni {

// A file that cannot be read, or that is not a regular file, reads as porDefecto; it is
// never opened in a way that could block.
QString Leer(const QString &fichero, const QString &seccion, const QString &clave,
             const QString &porDefecto = {}, int tamanoBuffer = 255);
// Creates the file or section when missing; false when the file cannot be written, when
// it exists but cannot be read or is not a regular file (nothing is written then), and
// false without touching the file when the section, key or value holds a line break
// (it would add lines of its own) or a character that page 1252 cannot hold (it would
// be stored as "?"). error, when given, then says why.
bool Escribir(const QString &fichero, const QString &seccion, const QString &clave, const QString &valor,
              QString *error = nullptr);

// False, with the reason in Spanish in *motivo, when the file exists but cannot be read or
// is not a regular file: what Leer would then give is no value of the file's.
bool Legible(const QString &fichero, QString *motivo = nullptr);

} // namespace PerfilIni
