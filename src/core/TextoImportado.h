#pragma once
// Texts as the importers take them from a file: a control character (C0, DEL, C1: a NUL,
// a tab, a stray line feed) is read as a blank, the way the payment file's writer puts
// one down, so that nothing stored from a file holds a character no record could carry.
// Fields are cut by byte position as LectorLineasTexto cuts them.
#include <QByteArray>
#include <QString>

namespace TextoImportado {

// Whether c is a control character: below 0x20, or 0x7F to 0x9F.
constexpr bool EsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The text with every control character turned into a blank.
QString SinControles(QString texto);

// LectorLineasTexto::Campo with control characters as blanks.
QString Campo(const QByteArray &linea, qsizetype pos, qsizetype largo);
// The same without its blanks at both ends (a control character at an end is a blank).
QString CampoRecortado(const QByteArray &linea, qsizetype pos, qsizetype largo);

} // namespace TextoImportado
