#pragma once
// The application's settings store, standing in for the system registry: keys such as
// "SOFTWARE\Kesmo" holding named values (texts or 32-bit numbers). Key and value names
// ignore case. It lives in one file of the user's configuration folder; tests point it
// at a temporary folder.
//
// A store file that exists but cannot be read (not JSON, not an object of keys) is never
// written over: every write then fails, and the start-up stops naming the file. Writes
// go to a temporary file renamed into place; the file and its folder are their owner's
// only.
#include <QString>
#include <QVariant>

namespace Registro {

void FijarCarpeta(const QString &carpeta); // empty: the default folder
QString Carpeta();
QString Fichero();

// True when the store can be read: it is missing (an empty store) or a well-formed one.
// Otherwise motivo says why, naming the file.
bool Legible(QString *motivo = nullptr);

bool ExisteClave(const QString &clave);
// The value, or an invalid QVariant when the key or the value is missing (or the store
// cannot be read).
QVariant Leer(const QString &clave, const QString &nombre);
// Stores a text (QString) or a number (int) value, creating the key; false when the
// store cannot be read or written, or the key is empty or blank (nothing could read it).
bool Escribir(const QString &clave, const QString &nombre, const QVariant &valor);
bool CrearClave(const QString &clave);
bool BorrarValor(const QString &clave, const QString &nombre);
bool BorrarClave(const QString &clave);

} // namespace Registro
