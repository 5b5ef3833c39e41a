#pragma once
// The Spanish bank entities (Bancos) that the template database carries; read only by
// the pick list of banks.
#include "core/Coleccion.h"

#include <QList>

class CBancosDB {
public:
    // CodBanco, DescBanco; by entity code.
    QList<Coleccion> GetBancosExistentes();
};
