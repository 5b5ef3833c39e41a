#pragma once
// The only SQL over the users table (Usuarios). Result sets come back as records keyed
// by the statement's field names. An instance holds no state.
//
// The user record (Mycol) comes in two shapes, told apart by its number of items:
// - import form (exactly 2): strCodUsuario, strNombre;
// - full form (any other count): IdUsuario, strCodUsuario, strPassword (the password as
//   typed; empty for "no new password"), strNombre, strPermisos, strActivo ("True" for
//   an active user).
// Passwords are stored only as the hash of Password::strHash; the stored form never
// leaves this class except under the field strPassword of the result sets.
#include "core/Coleccion.h"

#include <QList>
#include <QString>

class CUsuariosDB {
public:
    // Inserts the user, or updates the one with the record's code.
    bool UpdateUsuario(const Coleccion &Mycol);
    // lngIdUsuario, strCodUsuario, strPassword, strNombre, strPermisos, strActivo.
    QList<Coleccion> GetUsuario(long idUsuario);
    // intIdUsuario, strCodUsuario, strPassword, strNombre, strPermisos, strActivo; by Nombre.
    QList<Coleccion> GetUsuarios();
    // The user's account links, then the user, together.
    bool DeleteUsuario(long idUsuario);
    // Code without regard to case, password exactly; sets glngIdUsuario when accepted.
    bool blnLogonDB(const QString &strNombre, const QString &strPassword);
    // The id of the user with exactly that code (untrimmed); 0 when none.
    long getIdUsuario(const QString &strCodigo);
    bool CambiaEstado(long lngUsuario, bool blnEstado);
    bool ExisteUsuario(const QString &strUsuario);
    // The user's permission string; "" when no user has the code.
    QString getPermisos(const QString &strCodUsuario);
    // One record with the field cuenta: users whose string begins with "1".
    QList<Coleccion> Count_Admin();
    // strCodUsuario holds the user's IdUsuario written as digits; true when the row was
    // there to change.
    bool UpdatePermisosDB(const QString &strCodUsuario, const QString &strPermisos);
    long lngCount_Usuarios();
};
