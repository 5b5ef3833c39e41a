#pragma once
// The remittance record that travels between the remittance window, the importers and
// the remittance store: a Coleccion with these keys.
//   "IdRemesa"      0 for a new remittance, else the IdRemesa to rewrite (number or text)
//   "Descripcion"   the description, plain: the window's store trims it and turns "|"
//                   into "/", the importers' store keeps it as passed
//   "IdDivisa"      "001" where the builder adds it; never stored
//   "TipoProducto"  the product code "1" to "8"
//   "FEmision"      a date value or a date text: "mm-dd-yyyy" or 'yyyy-mm-dd' from the
//                   window, the user's short-date form or 'yyyy-mm-dd' from the importers
//   "Referencia12"  text, empty when the product has none
//   "Referencia16"  text, empty when the product has none
#include "core/Coleccion.h"

using StrCRemesas = Coleccion;
