#pragma once
// The controls and members of the ordering-party window (frmMantenimientoOrdenantes)
// that the controller COrdenantesCtrl fills and reads by name: written once, for the
// window and for the controller.
namespace NombresOrdenantes {
inline constexpr char txtIdOrdenante[] = "txtIdOrdenante";
inline constexpr char TxtSufijo[] = "TxtSufijo";
inline constexpr char txtNombre[] = "txtNombre";
inline constexpr char txtPlaza[] = "txtPlaza";
inline constexpr char txtNumero[] = "txtNumero";
inline constexpr char txtLocalidad[] = "txtLocalidad";
inline constexpr char txtRepresentante[] = "txtRepresentante";
inline constexpr char txtDomicilio[] = "txtDomicilio";
inline constexpr char ChkImportado[] = "ChkImportado";
inline constexpr char FraContrato[] = "FraContrato";
inline constexpr char txtEntidad[] = "txtEntidad";
inline constexpr char txtOficina[] = "txtOficina";
inline constexpr char txtDC[] = "txtDC";
inline constexpr char txtCuenta[] = "txtCuenta";
inline constexpr char txtalias[] = "txtalias";
inline constexpr char txtDescCta[] = "txtDescCta";
inline constexpr char sprCuenta[] = "sprCuenta";
inline constexpr char cmdAltaOrdenante[] = "cmdAltaOrdenante";
// Window members read as properties.
inline constexpr char mblnHayCambioOrdenante[] = "mblnHayCambioOrdenante";
inline constexpr char mblnHayCambioCuenta[] = "mblnHayCambioCuenta";
} // namespace NombresOrdenantes
