#pragma once
// Queries that join remittances with their orders for other windows' lists.
#include "core/Coleccion.h"

#include <QList>
#include <QStringList>

class CRelaciones {
public:
    // The remittances of the product codes ("1" to "8") with TipoProd, IdRemesa,
    // Descripcion and sumimporte (their active orders' amounts in cents, Null without
    // any), by product code as a number, then by description. An empty list or another
    // code raises ErrorApp 5 before anything is read.
    QList<Coleccion> GetRemesaOpcion(const QStringList &strOperacion);
};
