#pragma once
// The countries file that a new installation ships in its import folder, so that its
// first start-up offers a countries table: made at build time from the ISO 3166 list
// and its Spanish names, with the ISO numeric code standing in for the customs code
// until the bank's own file is imported.
#include <QByteArray>
#include <QString>

namespace PaisesPorDefecto {

QByteArray Datos();
// Writes it as "Paises.ini" into the import folder named by the main INI file, unless a
// countries file (of any letter case) is there or one was ever imported (its CRC is
// kept): the bank's countries are never replaced or shadowed. informe says what was
// done; a file that cannot be written is said there and stops nothing.
void Instalar(const QString &ini, QString &informe);

} // namespace PaisesPorDefecto
