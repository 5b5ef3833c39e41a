#pragma once
// A record of a change written by hand in the program's own format, with this process as
// its writer: for what no writer of the program would name (links, another account's
// files, hand-made leftovers). Written by this process, it is judged a stopped writer's.
#include "platform/Cambio.h"

#include <QMap>
#include <QString>

namespace Anotar {

// Whether a file name is of the records' (and marks') pattern.
bool EsRegistro(const QString &nombre);

// Writes it into carpeta under a free name of the records' pattern: its path, empty when
// it could not be written.
QString Registro(const QString &carpeta, const QList<Diario::Nombre> &nombres,
                 const QMap<QString, QString> &datos = {});

} // namespace Anotar
