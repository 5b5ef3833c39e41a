#pragma once
// The application's settings store, standing in for the system registry: keys such as
// "SOFTWARE\Kesmo" holding named values (texts or 32-bit numbers). Key and value names
// ignore case. It lives in one file of the user's configuration folder; tests point it
// at a temporary folder.
#include <QString>
#include <QVariant>

namespace Registro {

void FijarCarpeta(const QString &carpeta); // empty: the default folder
QString Carpeta();
QString Fichero();

bool ExisteClave(const QString &clave);
// The value, or an invalid QVariant when the key or the value is missing.
QVariant Leer(const QString &clave, const QString &nombre);
// Stores a text (QString) or a number (int) value, creating the key; false when the
// store cannot be written.
bool Escribir(const QString &clave, const QString &nombre, const QVariant &valor);
bool CrearClave(const QString &clave);
bool BorrarValor(const QString &clave, const QString &nombre);
bool BorrarClave(const QString &clave);

} // namespace Registro
