#pragma once
// The 16-position permission string of a user ("0"/"1" each, counted from 1):
//   1 administrator, 2 built-in administrator (with 1),
//   3 Transferencias granted, 4-6 its kinds NACIONALES, TRANSFRONTERIZOS, ESPECIALES,
//   7 Nóminas granted, 8 its kind NACIONALES, 9-10 set with the grant, never tested,
//   11 Cheques granted, 12-14 its three kinds, 15 Pagarés granted, 16 its kind NACIONALES.
// A product type may be handled when its grant and its kind position both hold "1"; a
// position beyond the end of a short string does not hold "1". Everything here works on
// the string alone: the users controller reads and stores it.
#include <QString>

#include <optional>

namespace Permisos {

inline const QString kTransferencias = QStringLiteral("Transferencias");
inline const QString kNominas = QStringLiteral("Nóminas");
inline const QString kCheques = QStringLiteral("Cheques");
inline const QString kPagares = QStringLiteral("Pagarés");
inline const QString kNacionales = QStringLiteral("NACIONALES");
inline const QString kTransfronterizos = QStringLiteral("TRANSFRONTERIZOS");
inline const QString kEspeciales = QStringLiteral("ESPECIALES");

// New users of the reference-file import, and the user dialog's initial ticks.
inline const QString kPermisosImportacion = QStringLiteral("0011110000111111");
// What the user dialog's controller passes for the built-in administrator.
inline const QString kPermisosAdministrador = QStringLiteral("1100000000000000");

// Grant position of a product word (3, 7, 11, 15); 0 for any other word.
int PosicionProducto(const QString &strProducto);
// Kind position of a product and a kind word, matched as the permission test does
// ("NACIONALES" exactly, the other two contained); 0 when the product has no such kind.
int PosicionAmbito(const QString &strProducto, const QString &strAmbito);
// True when position (from 1) holds "1".
bool blnPosicion(const QString &strPermisos, int posicion);

struct ProductoAmbito {
    QString producto;
    QString ambito;
};
// A product type "1" to "8" as product and kind words; nothing for any other text.
std::optional<ProductoAmbito> ProductoDeTipo(const QString &strTipoProducto);

// The test behind Globals::blnPermisoTipoProducto, on the string already read: the grant
// and the kind of the type. The empty text and any type other than "1" to "8" are refused.
bool blnPermisoTipo(const QString &strPermisos, const QString &strTipoProducto);

// The products ticked in the user dialog.
struct Productos {
    bool transferencias = false;
    bool nominas = false;
    bool cheques = false;
    bool pagares = false;
};

// A new user: "00", then "1111"/"0000" for Transferencias, Nóminas and Cheques, then
// "11"/"00" for Pagarés.
QString strPermisosNuevoUsuario(const Productos &p);

// An existing user: a ticked product whose grant is "0" gets "1" in its whole group
// (grant and kinds; Nóminas also 9 and 10); a ticked product already granted keeps its
// kinds; an unticked product loses its grant only, its kinds stay for a later grant.
// A short string is first filled with "0" to 16 positions. The built-in administrator's
// string (beginning "11") is returned unchanged.
QString strPermisosUsuarioExistente(const QString &strPermisos, const Productos &p);

// The tree personalisation: shows or hides one kind of a product (positions 4, 5, 6, 8,
// 12, 13, 14, 16); every other position stays as it was. An unknown product or kind
// leaves the string unchanged. A short string is first filled with "0" to 16 positions.
QString strFijarAmbito(const QString &strPermisos, const QString &strProducto,
                       const QString &strAmbito, bool blnMostrar);

} // namespace Permisos

namespace Tools {
// blnSoloProducto true tests the product's grant (strAmbito ignored), false its kind.
// Words are compared with case; any other product word, or a kind the product does not
// have, gives false.
bool blnTienePermiso(const QString &strPermisos, const QString &strProducto,
                     const QString &strAmbito, bool blnSoloProducto);
} // namespace Tools
