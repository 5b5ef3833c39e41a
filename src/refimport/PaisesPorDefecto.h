#pragma once
// The countries file that a new installation ships in its import folder, so that its
// first start-up offers a countries table: made at build time from the ISO 3166 list
// and its Spanish names. No public list gives the customs codes that the bank's formats
// use, so its codes are blank until the bank's own countries file is imported.
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace PaisesPorDefecto {

QByteArray Datos();
// The file earlier versions shipped, with the ISO numeric code where the customs code
// goes (another numbering): its CRC-32 as the main INI file keeps it, and its length in
// bytes. Taken once from that version's own build; only these tell it apart now.
inline constexpr char kCRCAnterior[] = "f7256940";
inline constexpr qsizetype kLargoAnterior = 10707;
// The bytes are our countries file, as this version or an earlier one shipped it.
bool EsElEnviado(const QByteArray &datos);
// The same for the file at that path; false when it cannot be read.
bool EsElEnviado(const QString &ruta);

// Writes it as "Paises.ini" into the import folder named by the main INI file, unless a
// countries file (of any letter case) is there or one was ever imported (its CRC is
// kept): the bank's countries are never replaced or shadowed. informe says what was
// done; a file that cannot be written is said there and stops nothing.
void Instalar(const QString &ini, QString &informe);

// A step of the schema's upgrade, run once in its transaction on the database being
// opened. A database whose countries were last imported from the earlier file (the CRC
// kept under "CRC Paises" in the main INI file is kCRCAnterior) holds its ISO numeric
// codes as customs codes, where they find the wrong country: each country that still
// holds the code that file gave it gets a blank code. Any other database is left as it
// is: nothing tells the earlier file's codes from the ones a bank's file gave. ErrorApp
// when the main INI file is there but cannot be read (the upgrade is then undone).
void QuitarCodigosAnteriores(sqlite3 *db, const char *origen);

} // namespace PaisesPorDefecto
