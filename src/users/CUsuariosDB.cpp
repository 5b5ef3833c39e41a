/*
 * Builds and runs every statement on the Usuarios table through the shared gConexion, binding
 * values to ? placeholders in the order they are listed. UpdateUsuario chooses between insert and
 * update by whether the code exists, and between the import and full forms by the record's size;
 * typed passwords go through Password::strHash before being stored, and blnLogonDB checks them
 * with Password::blnVerificar. Codes and names pass through Valor before binding, except in
 * getIdUsuario. DeleteUsuario removes the account links and the user inside one Transaccion.
 */
#include "users/CUsuariosDB.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/TextoSQL.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"
#include "users/Password.h"

namespace {

// The permission string of every user the reference-file import creates.
const QString kPermisosImportacion = QStringLiteral("0011110000111111");

// The shared column list; each query puts its own id column in front with its own alias,
// lngIdUsuario in GetUsuario and intIdUsuario in GetUsuarios.
const QString kCampos = QStringLiteral(
    "CodUsuario AS strCodUsuario, Pasword AS strPassword, Nombre AS strNombre,"
    " Permisos AS strPermisos, Activo AS strActivo FROM Usuarios");

// A code or name as the quoted SQL text would have stored it.
QString Valor(const QVariant &v) { return Globals::strValorSQL(v); }

// An empty name is stored as Null, a blank one as the empty text.
QVariant NombreInsertado(const Coleccion &c)
{
    const QString nombre = c.Texto(QStringLiteral("strNombre"));
    // Only a non-empty name goes through Valor; the empty name is bound as a Null QVariant.
    return nombre.isEmpty() ? QVariant() : QVariant(Valor(nombre));
}

} // namespace

bool CUsuariosDB::UpdateUsuario(const Coleccion &Mycol)
{
    return ConOrigen("CusuarioDB.UpdateUsuario", [&] {
        cConexion &cn = gConexion();
        const QString codigo = Valor(Mycol.Item(QStringLiteral("strCodUsuario")));
        // Any record of exactly two items is taken as an import, whatever its keys.
        const bool importacion = Mycol.Count() == 2;

        if (!ExisteUsuario(codigo)) {
            if (importacion) {
                // An imported user is active, has the import permissions and no password.
                return cn.Execute(QStringLiteral("INSERT INTO Usuarios ( CodUsuario, Pasword, Nombre, Permisos, Activo )"
                                                 " VALUES( ?, Null, ?, ?, -1) "),
                                  false, {codigo, NombreInsertado(Mycol), kPermisosImportacion});
            }
            const QString hash = Password::strHash(Mycol.Texto(QStringLiteral("strPassword")));
            // An empty or blank password gives an empty hash, which is stored as Null; blnLogonDB
            // refuses such a user. Activo is -1 for "True" and 0 for anything else.
            return cn.Execute(QStringLiteral("INSERT INTO Usuarios( CodUsuario, Pasword, Nombre, Permisos, Activo )"
                                             " VALUES( ?, ?, ?, ?, ?) "),
                              false,
                              {codigo, hash.isEmpty() ? QVariant() : QVariant(hash), NombreInsertado(Mycol),
                               Mycol.Texto(QStringLiteral("strPermisos")),
                               Mycol.Texto(QStringLiteral("strActivo")) == u"True" ? -1 : 0});
        }

        // The update binds the name through Valor directly, not through NombreInsertado, so an
        // empty name is never turned into Null here.
        const QString nombre = Valor(Mycol.Item(QStringLiteral("strNombre")));
        if (importacion) {
            // The import renames a known user and leaves the rest as it is.
            return cn.Execute(QStringLiteral("UPDATE Usuarios SET  Nombre = ? WHERE CodUsuario = ?"), false,
                              {nombre, codigo});
        }

        // The statement is built in pieces, and each ? is followed by an append to valores in the
        // same order, so the bindings stay lined up.
        QString sql = QStringLiteral("UPDATE Usuarios SET  CodUsuario = ?, ");
        QVariantList valores{codigo};
        // An empty password box keeps the stored password.
        const QString hash = Password::strHash(Mycol.Texto(QStringLiteral("strPassword")));
        // With a blank password box the hash is empty, the Pasword clause is left out, and the
        // stored hash stays.
        if (!hash.isEmpty()) {
            sql += QStringLiteral(" Pasword = ?, ");
            valores << hash;
        }
        sql += QStringLiteral(" Nombre = ?, ");
        valores << nombre;
        // The administrator is recognised from the stored permissions of this code, not from the
        // record, and for him the permissions in the record are never bound.
        if (getPermisos(codigo).startsWith(QStringLiteral("11"))) {
            // The built-in administrator keeps his permissions and is always active.
            sql += QStringLiteral(" Activo= -1");
        } else {
            sql += QStringLiteral(" Permisos = ?, Activo= ?");
            valores << Mycol.Texto(QStringLiteral("strPermisos"))
                    << (Mycol.Texto(QStringLiteral("strActivo")) == u"True" ? -1 : 0);
        }
        // The SET and the WHERE use the same code, so this update never renames a user.
        sql += QStringLiteral(" WHERE CodUsuario = ?");
        valores << codigo;
        return cn.Execute(sql, false, valores);
    });
}

QList<Coleccion> CUsuariosDB::GetUsuario(long idUsuario)
{
    return ConOrigen("CUsuarioDB.GetUsuario", [&] {
        // The id is bound as a 64-bit integer, and a missing id gives an empty list.
        return gConexion().Consultar(QStringLiteral("SELECT IdUsuario AS lngIdUsuario, ") + kCampos
                                         + QStringLiteral(" WHERE IdUsuario = ?"),
                                     {qint64(idUsuario)});
    });
}

QList<Coleccion> CUsuariosDB::GetUsuarios()
{
    return ConOrigen("CUsuarioDB.GetUsuarios", [&] {
        return gConexion().Consultar(QStringLiteral("SELECT IdUsuario AS intIdUsuario, ") + kCampos
                                     + QStringLiteral(" ORDER BY Nombre"));
    });
}

bool CUsuariosDB::DeleteUsuario(long idUsuario)
{
    // Links and user go together: a user is never left half deleted.
    cConexion &cn = gConexion();
    Transaccion t(cn);
    // The links are deleted first, then the user row, and only then is the transaction confirmed.
    cn.Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios WHERE IdUsuario = ?"), false,
               {qint64(idUsuario)});
    cn.Execute(QStringLiteral("DELETE FROM Usuarios WHERE IdUsuario = ?"), false, {qint64(idUsuario)});
    t.Confirmar();
    return true;
}

bool CUsuariosDB::blnLogonDB(const QString &strNombre, const QString &strPassword)
{
    return ConOrigen("UsuariosDB.blnLogonDB", [&] {
        if (strPassword.trimmed().isEmpty())
            return false; // a user without a password cannot log on, and no hash matches ""
        const QList<Coleccion> filas = gConexion().Consultar(
            QStringLiteral("SELECT IdUsuario AS intIdusuario, Pasword AS strPassword FROM Usuarios"
                           " WHERE  CodUsuario = ?"),
            {Valor(strNombre)});
        // If several rows share the code, the first whose hash verifies wins, and only that one
        // sets the global id.
        for (const Coleccion &f : filas) {
            if (Password::blnVerificar(f.Texto(QStringLiteral("strPassword")), strPassword)) {
                // The alias intIdusuario must be read with exactly this spelling, the one the
                // SELECT above gives it.
                Globals::g.glngIdUsuario = long(f.Item(QStringLiteral("intIdusuario")).toLongLong());
                return true;
            }
        }
        return false;
    });
}

long CUsuariosDB::getIdUsuario(const QString &strCodigo)
{
    // The code is bound as given, without Valor; a null result becomes 0 through toLongLong.
    const QVariant id = gConexion().Escalar(
        QStringLiteral("SELECT IdUsuario AS lngIdusuario FROM Usuarios WHERE  CodUsuario = ?"), {strCodigo});
    return long(id.toLongLong());
}

bool CUsuariosDB::CambiaEstado(long lngUsuario, bool blnEstado)
{
    // The same -1 and 0 encoding as the inserts.
    return gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Activo = ? WHERE IdUsuario = ?"), false,
                               {blnEstado ? -1 : 0, qint64(lngUsuario)});
}

bool CUsuariosDB::ExisteUsuario(const QString &strUsuario)
{
    return ConOrigen("CUsuariosDB.ExisteUsuario", [&] {
        return !gConexion()
                    .Consultar(QStringLiteral("SELECT CodUsuario AS strCodUsuario FROM USUARIOS WHERE CodUsuario = ?"),
                               {Valor(strUsuario)})
                    .isEmpty();
    });
}

QString CUsuariosDB::getPermisos(const QString &strCodUsuario)
{
    const QList<Coleccion> filas = gConexion().Consultar(
        QStringLiteral("SELECT Permisos AS strPermisos FROM Usuarios WHERE CodUsuario = ?"), {Valor(strCodUsuario)});
    if (filas.isEmpty())
        return {};
    const QVariant permisos = filas.first().Item(QStringLiteral("strPermisos"));
    // A row with Null permissions throws error 94, while a code with no row returns the empty
    // text.
    if (permisos.isNull())
        throw ErrorApp(94, QStringLiteral("Uso no válido de Null"), QStringLiteral("CUsuariosDB.getPermisos"));
    return permisos.toString();
}

QList<Coleccion> CUsuariosDB::Count_Admin()
{
    return ConOrigen("CUsuariosDB.Count_Admin", [&] {
        // The test is on the first character alone, so a string starting with "11" is counted too.
        return gConexion().Consultar(QStringLiteral("SELECT count(IdUsuario) AS cuenta FROM Usuarios"
                                                    " WHERE substr(Permisos, 1, 1) = '1'"));
    });
}

bool CUsuariosDB::UpdatePermisosDB(const QString &strCodUsuario, const QString &strPermisos)
{
    return ConOrigen("CUsuarioDB.UpdatePermisos", [&] {
        // True only when the user's row was there to change.
        return gConexion().Execute(QStringLiteral("UPDATE Usuarios SET  Permisos = ? WHERE idUsuario = ?"), true,
                                   {strPermisos, ValoresSQL::Id(strCodUsuario, QStringLiteral("idUsuario ="))});
    });
}

long CUsuariosDB::lngCount_Usuarios()
{
    return ConOrigen("CUsuariosDB.lngCount_Usuarios", [&] {
        // The count of every user, whatever their state or permissions.
        return long(gConexion().Escalar(QStringLiteral("SELECT count(idUsuario) AS Cuenta FROM Usuarios")).toLongLong());
    });
}
