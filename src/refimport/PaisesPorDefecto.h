#pragma once
// The countries file that a new installation ships in its import folder, so that its
// first start-up offers a countries table: made at build time from the ISO 3166 list
// and its Spanish names. No public list gives the customs codes that the bank's formats
// use, so its codes are blank until the bank's own countries file is imported.
#include <QByteArray>
#include <QString>

namespace PaisesPorDefecto {

QByteArray Datos();
// The file as earlier versions shipped it, with the ISO numeric code where the customs
// code goes: another numbering, kept only to recognise it.
QByteArray DatosAnteriores();
// The bytes are our countries file, as this version or an earlier one shipped it.
bool EsElEnviado(const QByteArray &datos);
// The same for the file at that path; false when it cannot be read.
bool EsElEnviado(const QString &ruta);

// Writes it as "Paises.ini" into the import folder named by the main INI file, unless a
// countries file (of any letter case) is there or one was ever imported (its CRC is
// kept): the bank's countries are never replaced or shadowed. informe says what was
// done; a file that cannot be written is said there and stops nothing.
void Instalar(const QString &ini, QString &informe);

// A database whose countries were last imported from the earlier file (crcPaises, the
// CRC-32 kept for the countries file, is that file's) holds its ISO numeric codes as
// customs codes, where they find the wrong country: each country that still holds the
// code the earlier file gave it gets a blank code. Any other database is left as it is:
// nothing tells the earlier file's codes from the ones a bank's file gave. The number of
// countries mended.
long QuitarCodigosAnteriores(const QString &crcPaises);

} // namespace PaisesPorDefecto
