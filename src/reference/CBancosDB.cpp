/*
 * Returns every bank's code and name, ordered by code, in one query.
 */
#include "reference/CBancosDB.h"

#include "core/cConexion.h"

QList<Coleccion> CBancosDB::GetBancosExistentes()
{
    return gConexion().Consultar(
        QStringLiteral("SELECT B.Codigo AS CodBanco, B.Nombre AS DescBanco FROM Bancos B ORDER BY B.Codigo"));
}
