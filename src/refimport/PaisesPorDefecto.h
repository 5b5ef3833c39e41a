#pragma once
// The countries file that a new installation ships in its import folder, so that its
// first start-up offers a countries table: made at build time from the ISO 3166 list
// and its Spanish names, with the ISO numeric code standing in for the customs code
// until the bank's own file is imported.
#include <QByteArray>
#include <QString>

namespace PaisesPorDefecto {

QByteArray Datos();
// Writes it as "Paises.ini" into the import folder unless a countries file (of any
// letter case) is there; informe says what was done.
bool Instalar(const QString &carpetaImportacion, QString &informe);

} // namespace PaisesPorDefecto
