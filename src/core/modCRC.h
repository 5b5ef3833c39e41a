#pragma once
// CRC-32 (zlib's: polynomial 04C11DB7 reflected, initial and final FFFFFFFF) of a text's
// 1252 bytes, through a table its user builds and releases around the computation;
// the reference-file import tells a new file from one already imported by it.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace modCRC {

void InicializarTablaCRC();
// 0 for the empty text. ErrorApp 9 when the table is not built (before
// InicializarTablaCRC or after LiberarTablaCRC).
quint32 curCalcularCRC32(const QString &texto);
void LiberarTablaCRC();
// The lowest n bits of the value in reverse order (n up to 32).
quint32 curReflejarBits(quint32 valor, quint8 n);

// The CRC-32 of a file's bytes as the configuration file keeps it: eight lower-case hex
// digits. Independent of the table above. ErrorApp 53 when there is no such file, 75
// when it cannot be read.
QString strCRCFichero(const QString &ruta);
// The same over bytes already read, such as those an import took from the file.
QString strCRCDatos(const QByteArray &datos);

} // namespace modCRC
