#pragma once
// The numbered Spanish texts, compiled into the binary.
#include <QList>
#include <QString>

// The text of an id; an id without a text raises ErrorApp 326.
QString LoadResString(long id);
bool ExisteTexto(long id);
QList<long> IdsTextos();

namespace Globals {
// Text of a 4-digit code in the current language (code 603 -> id 10603 for language 1).
QString Texto(int codigo);
} // namespace Globals
