#pragma once
// The eight product types of a remittance ("1" to "8") and the product and kind words
// under which the tree shows them. Words compare exactly (case and accents).
#include <QString>

namespace Tools {
// Product word and kind text to code; "" when they name no type. "NACIONALES" must be
// the whole kind text, "TRANSFRONTERIZOS" and "ESPECIALES" may stand anywhere in it.
QString strTipoProducto(const QString &producto, const QString &ambito);
// Code to kind word ("NACIONALES", "TRANSFRONTERIZOS", "ESPECIALES"); "" for no code.
QString strAmbitoTipoProducto(const QString &codigo);
// Code to description ("Transferencias nacionales"); "" for no code.
QString strDescripcionTipoProducto(const QString &codigo);
} // namespace Tools
