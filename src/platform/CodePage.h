#pragma once
// Conversions between the application's texts and the Windows code pages of the files
// it exchanges: 1252 (bank files, INI files, reference files, templates) and the OEM
// page 850 (the character filter). Characters a page cannot hold become "?".
#include <QByteArray>
#include <QString>

namespace CodePage {
QByteArray A1252(const QString &texto);
QString De1252(const QByteArray &bytes);
QByteArray A850(const QString &texto);
QString De850(const QByteArray &bytes);
// The single 850 byte of a character (like the system's ANSI-to-OEM conversion of one
// character), or '?' when it has none.
unsigned char CodigoOEM(QChar c);
QChar DeCodigoOEM(unsigned char codigo);
} // namespace CodePage
