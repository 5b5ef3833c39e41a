#pragma once
// The controls of the user dialog (frmMantUsuarios) that the users controller fills and
// reads by name: written once, for the dialog and for the controller.
namespace NombresMantUsuarios {
inline constexpr char txtUsuario[] = "txtUsuario";
inline constexpr char txtPassword[] = "txtPassword";
inline constexpr char txtConfirmar[] = "txtConfirmar";
inline constexpr char txtDescripcion[] = "txtDescripcion";
inline constexpr char chkActivo[] = "chkActivo";
inline constexpr char FraProductos[] = "FraProductos";
inline constexpr char chkTransferencias[] = "chkTransferencias";
inline constexpr char chkNominas[] = "chkNominas";
inline constexpr char chkCheques[] = "chkCheques";
inline constexpr char chkPagares[] = "chkPagares";
// The dialog's property with the id of the user being changed (0 for a new one).
inline constexpr char mlngUsuario[] = "mlngUsuario";
} // namespace NombresMantUsuarios
