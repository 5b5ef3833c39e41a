#pragma once
// The controls that the remittance controller CRemesasCtrl fills and reads by name:
// written once, for the windows and for the controller.
namespace NombresRemesas {
// The remittance window (FrmMantenimientoRemesas).
inline constexpr char TxtDescRemesa[] = "TxtDescRemesa";
inline constexpr char fraUnApunte[] = "fraUnApunte";
inline constexpr char txtReferencia12[] = "txtReferencia12";
inline constexpr char txtReferencia16[] = "txtReferencia16";
inline constexpr char lblIdRemesa[] = "lblIdRemesa";
inline constexpr char lblIdOperacion[] = "lblIdOperacion";
inline constexpr char dtpFEmision[] = "dtpFEmision";
// The totals of the selected remittance (the main window's fraTotales).
inline constexpr char lblNumOrdenes[] = "lblNumOrdenes";
inline constexpr char lblImporteTotal[] = "lblImporteTotal";
inline constexpr char lblTotalAct[] = "lblTotalAct";
inline constexpr char lblimporteTotalActivadas[] = "lblimporteTotalActivadas";
inline constexpr char lblTotalDesac[] = "lblTotalDesac";
} // namespace NombresRemesas
