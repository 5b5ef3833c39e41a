#pragma once
// Conversions between the application's texts and the Windows code pages of the files
// it exchanges: 1252 (bank files, INI files, reference files, templates) and the OEM
// page 850 (the character filter). Characters a page cannot hold become "?".
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace CodePage {
QByteArray A1252(const QString &texto);
// The 1252 bytes of a text only when the page holds every character of it; nothing
// otherwise (nothing is ever written as "?" through this one).
std::optional<QByteArray> A1252Exacto(const QString &texto);
// The characters of the text that page 1252 cannot hold, each once, in order.
QString FueraDe1252(const QString &texto);
QString De1252(QByteArrayView bytes);
// The page 1252 byte of every UTF-16 code unit, '?' for one the page lacks (a surrogate
// always), taken from the converter once.
const std::array<unsigned char, 0x10000> &Tabla1252();
// Whether page 1252 holds the character.
bool En1252(QChar c);
// The text without the characters page 1252 cannot hold (a character beyond the basic
// plane goes whole, both halves).
QString Solo1252(const QString &texto);
QByteArray A850(const QString &texto);
QString De850(const QByteArray &bytes);
// The single 850 byte of a character (like the system's ANSI-to-OEM conversion of one
// character), or '?' when it has none.
unsigned char CodigoOEM(QChar c);
QChar DeCodigoOEM(unsigned char codigo);
} // namespace CodePage
