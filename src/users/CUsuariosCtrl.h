#pragma once
// The rules about users: the logon check, the user's state and role, the lists of the
// logon and administration windows, filling and reading the user dialog, and the
// permission string. It reaches the windows it serves by control name:
// - user dialog: txtUsuario, txtPassword, txtConfirmar, txtDescripcion (QLineEdit),
//   chkActivo, chkTransferencias, chkNominas, chkCheques, chkPagares (QCheckBox),
//   FraProductos (QGroupBox) and the property mlngUsuario;
// - administration window: the grid sprUsuarios and, on its window, ilsImagenes.
// Each method uses a CUsuariosDB for its call; the class holds no state.
#include "core/Coleccion.h"

#include <QList>
#include <QString>

class QComboBox;
class QWidget;
class vaSpread;

class CUsuariosCtrl {
public:
    // Code and password as typed (the logon window trims the password). On true,
    // Globals::g.glngIdUsuario holds the user's id.
    bool blnLogonCtrl(const QString &strUsuario, const QString &strContrasena);
    QList<Coleccion> GetUsuarios();
    // The user's account links and the user.
    bool EliminarUsuario(long idUsuario);
    QList<Coleccion> GetUsuario(long idUsuario);
    // Fills the administration grid, sorted by code.
    void loadSpreadUsuarios(vaSpread *Myspread);
    // The user's permission string; "" when no user has the id.
    QString getPermisos(long idUsuario);
    // Fills the user dialog from a stored user; the password boxes stay empty.
    void CargarFormulario(QWidget *Myform, long idUsuario);
    // The id of the user with that code; 0 when none.
    long getIdUsuario(const QString &strCodigo);
    // Checks and saves the user dialog; false after a check's message.
    bool UpdateUsuario(QWidget *Myform);
    // The user exists and is active.
    bool blnActivo(long idUsuario);
    // The built-in administrator: his permission string begins with "11".
    bool blnAdministrador(long idUsuario);
    // Every user's code, in the order of their descriptions; entry 0 selected.
    void CargarCombo(QComboBox *Mycombo);
    bool CambiaEstado(long idUsuario, bool blnEstado);
    // The user's description; "" when the user does not exist or has none.
    QString strGetNombre(long idUsuario);
    bool ExisteUsuario(const QString &strCodigo);
    // Users whose permission string begins with "1".
    long Count_Admin();
    // strUsuario is the user's IdUsuario written as digits; stores the whole string.
    bool UpdatePermisosCtrl(const QString &strUsuario, const QString &strPermisos);
};

namespace Globals {
// The logged-on user (glngIdUsuario) may handle the product type "1" to "8"; read from
// the database at every call. The empty text and unknown types are refused.
bool blnPermisoTipoProducto(const QString &strTipoProducto);
} // namespace Globals
