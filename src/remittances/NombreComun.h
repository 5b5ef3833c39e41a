#pragma once
// A common remittance name, the width by which the lists and trees of remittances show
// names whole: two months of payments to suppliers are told apart.
namespace NombresRemesas {
inline constexpr char kNombreComun[] = "Proveedores diciembre 2025";
} // namespace NombresRemesas
