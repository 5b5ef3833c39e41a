#pragma once
// The character filter of the bank files: a table read from the file named by the setting
// gstrFicheroFiltroCaracteres that replaces each character, by its OEM (code page 850)
// code, with another character or a space. Each exporting or importing window holds its
// own table in three invisible controls, found by name:
//   QComboBox "cboCaracteres"  one item per conversion, text "'165'", item data (Qt::UserRole)
//                              the code-page-1252 code of the replacement;
//   QLabel "lblConversion"     "con Conversion /165/.../": the codes converted;
//   QLabel "lblInvalidos"      "Invalidos /166/.../": the codes that become spaces.
// The table lives as long as the window.
#include <QString>

class QWidget;

namespace Tools {

// Loads the filter file into the window's controls. True only when a file with its
// "FILTRO CARACTERES" header line and at least one entry was read; false, with the
// controls untouched, when no file is configured or none is at the path, and false for
// a file without the header or without entries (nothing would be filtered). ErrorApp
// when the file exists but cannot be read.
bool blnCargarFiltroCaracteres(QWidget *ventana);

// Filters the text through the window's table, in place, and returns it. Each character
// becomes exactly one character, so the length never changes. While no filter file is
// at the configured path (tested at every call) the text passes unchanged.
QString strFiltrarCaracteres(QString &texto, QWidget *ventana);

} // namespace Tools
