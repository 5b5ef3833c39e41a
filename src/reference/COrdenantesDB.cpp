/*
 * Reads and writes the ordering parties (Ordenantes), their accounts (Cuentas_Ordenantes) and the
 * links of users to accounts (Cuentas_Ordenantes_Usuarios), all through gConexion with positional
 * "?" parameters. A user reaches a party only through links to its accounts, so the per-user
 * queries join all three tables. Saving an account also links it to a user, the current one unless
 * another is given. Deletions remove links before the rows they point to, inside a transaction. A
 * party save chooses between insert and update by whether the party's own row exists, and chooses
 * the shape of the statement by the record's field count.
 */
#include "reference/COrdenantesDB.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "core/ValoresSQL.h"

using ValoresSQL::Campo;
using ValoresSQL::Citado;
using ValoresSQL::EsNulo;
using ValoresSQL::Id;

namespace {

// The logged-in user's id, read on each call; the per-user queries use it, and so does UsuarioDe
// when no user is given.
qint64 UsuarioActual() { return qint64(Globals::g.glngIdUsuario); }

// Insert rule of the full form: the empty text is stored as Null, while a Null value
// goes through the quoting and is stored as ''.
QVariant NuloSiIgualVacio(const QVariant &v)
{
    // Examples: "" becomes Null; a Null value goes to Citado; "Ana" goes to Citado.
    if (!EsNulo(v) && v.toString().isEmpty())
        return {};
    return Citado(v);
}

// Update rule: the empty text and Null both become Null.
QVariant NuloSiVacio(const QVariant &v)
{
    // Examples: both "" and Null become Null; "Ana" goes to Citado.
    if (EsNulo(v) || v.toString().isEmpty())
        return {};
    return Citado(v);
}

qint64 UsuarioDe(const QString &strUsuario)
{
    // An empty text means the current user; any other text goes through Id.
    return strUsuario.isEmpty() ? UsuarioActual() : Id(strUsuario);
}

} // namespace

// ---------------------------------------------------------------- ordering parties

QList<Coleccion> COrdenantesDB::GetOrdenantes()
{
    // Plaza comes back as strDireccion, which the party grid shows as the street column.
    return ConOrigen("GetOrdenantes.COrdenantesDB", [&] {
        return gConexion().Consultar(QStringLiteral(
            "SELECT O.IdOrdenante AS strIdOrdenante, O.Nombre AS strNombre, O.Plaza AS strDireccion"
            " FROM Ordenantes O ORDER BY O.IdOrdenante"));
    });
}

QList<Coleccion> COrdenantesDB::GetOrdenantesUsuario(long idUsuario)
{
    return ConOrigen("COrdenantesDB.GetOrdenantesUsuario", [&] {
        // DISTINCT is needed because the join yields one row per linked account, so a party with
        // three accounts linked to the user would otherwise be listed three times.
        return gConexion().Consultar(
            QStringLiteral("SELECT DISTINCT O.IdOrdenante AS strIdOrdenante, O.Nombre AS strNombre,"
                           " O.Plaza AS strDireccion"
                           " FROM Ordenantes O, Cuentas_Ordenantes_Usuarios U, Cuentas_Ordenantes C"
                           " WHERE U.IdUsuario = ? AND O.IdOrdenante = C.IdOrdenante AND U.IdCuenta = C.IdCuenta"
                           " ORDER BY O.IdOrdenante"),
            {qint64(idUsuario)});
    });
}

QList<Coleccion> COrdenantesDB::GetOrdenante(const QString &Idordenante, const QString &IdCuenta)
{
    return ConOrigen("COrdenantesDB.GetOrdenante", [&] {
        // With IdCuenta given, the value is compared with C.Cuenta (the account text), not with
        // C.IdCuenta. The query returns the party's fields together with that account's fields.
        if (!IdCuenta.isEmpty())
            return gConexion().Consultar(
                QStringLiteral("SELECT C.IdCuenta AS strIdCuenta, C.Cuenta AS strCuenta, O.IdOrdenante AS strIdOrdenante,"
                               " O.TipoPersona AS strTipoPersona, O.Nombre AS strNombre, O.Plaza AS strPlaza,"
                               " O.Numero AS strNumero, O.Sufijo AS strSufijo,"
                               " O.NombreRepresentante AS strNombreRepresentante,"
                               " O.DomicilioRepresentante AS strDomicilioRepresentante,"
                               " C.DescCuenta AS strDescCuenta, C.AliasCuenta AS strAliasCuenta,"
                               " O.Importada AS intImportada, O.Localidad AS strLocalidad"
                               " FROM Cuentas_Ordenantes C, Ordenantes O"
                               " WHERE C.Cuenta = ? AND O.IdOrdenante = ? AND C.IdOrdenante = O.IdOrdenante"),
                {Citado(IdCuenta), Citado(Idordenante)});
        // Without IdCuenta only the party's own row is read; no account columns are returned.
        return gConexion().Consultar(
            QStringLiteral("SELECT O.IdOrdenante AS strIdOrdenante, O.TipoPersona AS strTipoPersona,"
                           " O.Nombre AS strNombre, O.Plaza AS strPlaza, O.Numero AS strNumero, O.Sufijo AS strSufijo,"
                           " O.NombreRepresentante AS strNombreRepresentante,"
                           " O.DomicilioRepresentante AS strDomicilioRepresentante,"
                           " O.Importada AS intImportada, O.Localidad AS strLocalidad"
                           " FROM Ordenantes O WHERE O.IdOrdenante = ?"),
            {Citado(Idordenante)});
    });
}

QList<Coleccion> COrdenantesDB::GetIdOrdenante(const QString &strOrdenante)
{
    return ConOrigen("COrdenantesDB.GetIdOrdenante", [&] {
        // The lookup is by name, so parties that share a name give one row each.
        return gConexion().Consultar(QStringLiteral("SELECT IdOrdenante FROM Ordenantes WHERE Nombre = ?"),
                                     {Citado(strOrdenante)});
    });
}

bool COrdenantesDB::ExisteOrdenante(const QString &Idordenante)
{
    // Decided by the party's own row: a party saved without accounts still exists.
    return !gConexion()
                .Consultar(QStringLiteral("SELECT IdOrdenante AS strIdOrdenante FROM Ordenantes WHERE IdOrdenante = ?"),
                           {Citado(Idordenante)})
                .isEmpty();
}

long COrdenantesDB::lngCount_Ordenantes()
{
    return ConOrigen("COrdenantesDB.lngCount_Ordenantes", [&] {
        cConexion &cn = gConexion();
        // Escalar returns the single count value, converted through toLongLong to long.
        return long(cn.Escalar(QStringLiteral("SELECT count(IdOrdenante) AS Cuenta FROM Ordenantes")).toLongLong());
    });
}

bool COrdenantesDB::UpdateOrdenante(Coleccion &r, bool /*blnImport*/)
{
    return ConOrigen("COrdenantesDB.UpdateOrdenante", [&] {
        // n is taken before the suffix is removed and added back, so it is the count the caller
        // sent. 10 fields (the window) takes the full branch, 4 (the reference file) the short
        // one, and any other count ends in error 3129.
        const int n = r.Count();
        QString sufijo = QStringLiteral("000");
        // Only records with more than 3 fields carry a suffix. It is checked, removed and padded:
        // "7" becomes "007", and a Null or "" becomes "000". More than 3 characters throws error
        // 5. With 3 or fewer fields, "000" is added, but the count check below still throws.
        if (n > 3) {
            const QVariant v = Campo(r, QStringLiteral("strSufijo"));
            sufijo = EsNulo(v) ? QString() : v.toString();
            if (sufijo.size() > 3)
                throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida."));
            r.Remove(QStringLiteral("strSufijo"));
            sufijo = sufijo.rightJustified(3, u'0');
        }
        // Because of the Remove above, the record ends with a single strSufijo holding the padded
        // value.
        r.Add(QStringLiteral("strSufijo"), sufijo);

        auto campo = [&](const char *clave) { return Campo(r, QString::fromLatin1(clave)); };
        // The existence check reads the party's own row, so a party saved without accounts is
        // updated rather than inserted a second time.
        const bool existe = ExisteOrdenante(campo("strIdOrdenante").toString());

        if (n >= 6) {
            // On insert, empty texts become Null through NuloSiIgualVacio, while the id and
            // Importada go straight through Citado. Importada is what the caller passed; the
            // window passes "0".
            if (!existe)
                return gConexion().Execute(
                    QStringLiteral("INSERT INTO Ordenantes (IdOrdenante, TipoPersona, Nombre, Plaza, Numero,"
                                   " NombreRepresentante, DomicilioRepresentante, Importada, Localidad, Sufijo)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    false,
                    {Citado(campo("strIdOrdenante")), NuloSiIgualVacio(campo("strTipoPersona")),
                     NuloSiIgualVacio(campo("strNombre")), NuloSiIgualVacio(campo("strPlaza")),
                     NuloSiIgualVacio(campo("strNumero")), NuloSiIgualVacio(campo("strNombreRepresentante")),
                     NuloSiIgualVacio(campo("strDomicilioRepresentante")), Citado(campo("intImportada")),
                     NuloSiIgualVacio(campo("strLocalidad")), sufijo});
            // Importada is left as it is: a party typed in the window stays so after a refresh.
            return gConexion().Execute(
                QStringLiteral("UPDATE Ordenantes SET TipoPersona = ?, Nombre = ?, Plaza = ?, Numero = ?,"
                               " NombreRepresentante = ?, DomicilioRepresentante = ?, Localidad = ?, Sufijo = ?"
                               " WHERE IdOrdenante = ?"),
                true,
                {Citado(campo("strTipoPersona")), NuloSiVacio(campo("strNombre")), NuloSiVacio(campo("strPlaza")),
                 NuloSiVacio(campo("strNumero")), NuloSiVacio(campo("strNombreRepresentante")),
                 NuloSiVacio(campo("strDomicilioRepresentante")), NuloSiVacio(campo("strLocalidad")), sufijo,
                 Citado(campo("strIdOrdenante"))});
        }
        // The short record is id, type, name and suffix. An insert marks the party as imported
        // (Importada = 1).
        if (n == 4) {
            if (!existe)
                return gConexion().Execute(
                    QStringLiteral("INSERT INTO Ordenantes (IdOrdenante, TipoPersona, Nombre, Importada, Sufijo)"
                                   " VALUES (?, ?, ?, 1, ?)"),
                    false,
                    {Citado(campo("strIdOrdenante")), Citado(campo("strTipoPersona")), Citado(campo("strNombre")),
                     sufijo});
            // The reference file refreshes only the name, the import mark and the suffix.
            return gConexion().Execute(
                QStringLiteral("UPDATE Ordenantes SET Nombre = ?, Importada = 1, Sufijo = ? WHERE IdOrdenante = ?"),
                true, {NuloSiVacio(campo("strNombre")), sufijo, Citado(campo("strIdOrdenante"))});
        }
        // Reached for record sizes of 5, or of 3 and fewer.
        throw ErrorApp(3129, QStringLiteral("Instrucción SQL no válida; se esperaba 'DELETE', 'INSERT', "
                                            "'PROCEDURE', 'SELECT' o 'UPDATE'."));
    });
}

// The IdCuenta argument is not used: the whole party goes. Links are removed first, then accounts,
// then the party, so no link or account row is left pointing at a deleted row. Confirmar is
// reached only when all three statements run without throwing.
bool COrdenantesDB::DeleteOrdenante(const QString & /*IdCuenta*/, const QString &Idordenante)
{
    return ConOrigen("COrdenantesDB.DeleteOrdenante", [&] {
        const QString id = Citado(Idordenante);
        Transaccion t(gConexion());
        gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta IN"
                                           " (SELECT IdCuenta FROM Cuentas_Ordenantes WHERE IdOrdenante = ?)"),
                            false, {id});
        gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes WHERE IdOrdenante = ?"), false, {id});
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenantes WHERE IdOrdenante = ?"), false, {id});
        t.Confirmar();
        return true;
    });
}

// ---------------------------------------------------------------- accounts

QList<Coleccion> COrdenantesDB::GetCuentasOrdenantesAsoc(const QString &strIdOrdenante)
{
    return ConOrigen("COrdenantesDB.GetCuentasOrdenantesAsoc", [&] {
        // The filter is built in pieces so the parameters follow the placeholders: the user first,
        // then the optional party. The join condition is appended last so it follows either form.
        QString sql = QStringLiteral("SELECT CO.IdOrdenante AS IdOrdenante, CO.Cuenta AS Cuenta, CO.IdCuenta AS IDCuenta"
                                     " FROM Cuentas_Ordenantes_Usuarios U, Cuentas_Ordenantes CO"
                                     " WHERE U.IdUsuario = ?");
        QVariantList p{UsuarioActual()};
        if (!strIdOrdenante.isEmpty()) {
            sql += QStringLiteral(" AND CO.IdOrdenante = ?");
            p << Citado(strIdOrdenante);
        }
        sql += QStringLiteral(" AND CO.IdCuenta = U.IdCuenta ORDER BY CO.IdCuenta");
        return gConexion().Consultar(sql, p);
    });
}

QList<Coleccion> COrdenantesDB::GetCuentasOrdenantes(const QString &strIdOrdenante)
{
    return ConOrigen("COrdenantesDB.GetCuentasOrdenantes", [&] {
        // An empty id lists the accounts of every party; otherwise only that party's, in both
        // cases ordered by IdCuenta.
        if (strIdOrdenante.isEmpty())
            return gConexion().Consultar(
                QStringLiteral("SELECT IdOrdenante, Cuenta, IdCuenta FROM Cuentas_Ordenantes ORDER BY IdCuenta"));
        return gConexion().Consultar(QStringLiteral("SELECT IdOrdenante, Cuenta, IdCuenta FROM Cuentas_Ordenantes"
                                                    " WHERE IdOrdenante = ? ORDER BY IdCuenta"),
                                     {Citado(strIdOrdenante)});
    });
}

QList<Coleccion> COrdenantesDB::GetCuentaOrdenante(const QString &strCuenta, const QString &strIdOrdenante)
{
    return ConOrigen("COrdenantesDB.GetCuentaOrdenante", [&] {
        // This finds the account by its text (the Cuenta column); GetCuentaOrdenantebyID below
        // finds it by its IdCuenta.
        return gConexion().Consultar(
            QStringLiteral("SELECT IdCuenta, Cuenta, AliasCuenta AS alias, DescCuenta AS descripcion"
                           " FROM Cuentas_Ordenantes WHERE IdOrdenante = ? AND Cuenta = ?"),
            {Citado(strIdOrdenante), Citado(strCuenta)});
    });
}

QList<Coleccion> COrdenantesDB::GetCuentaOrdenantebyID(const QString &strIdCuenta, const QString &strIdOrdenante)
{
    return ConOrigen("COrdenantesDB.GetCuentaOrdenantebyID", [&] {
        return gConexion().Consultar(
            QStringLiteral("SELECT IdCuenta, Cuenta, AliasCuenta AS alias, DescCuenta AS descripcion"
                           " FROM Cuentas_Ordenantes WHERE IdOrdenante = ? AND IdCuenta = ?"),
            {Citado(strIdOrdenante), Id(strIdCuenta)});
    });
}

bool COrdenantesDB::Existe_Cuenta_Ordenante(const QString &IdCuenta, const QString &Idordenante)
{
    // The "-1" tells the three-argument form not to write back the IdCuenta found.
    QString sinRetorno = QStringLiteral("-1");
    return Existe_Cuenta_Ordenante(IdCuenta, Idordenante, sinRetorno);
}

bool COrdenantesDB::Existe_Cuenta_Ordenante(const QString &IdCuenta, const QString &Idordenante, QString &strIdCuenta)
{
    const QList<Coleccion> filas = gConexion().Consultar(
        QStringLiteral("SELECT IdCuenta AS strIdCuenta FROM Cuentas_Ordenantes WHERE Cuenta = ? AND IdOrdenante = ?"),
        {Citado(IdCuenta), Citado(Idordenante)});
    if (filas.isEmpty())
        return false;
    // The out-parameter is written only when it did not hold "-1" on entry. UpdateOrdenante passes
    // an empty string, which receives the IdCuenta of the first matching row. The comparison is
    // with the Cuenta column, whatever the argument's name.
    if (strIdCuenta != QLatin1String("-1"))
        strIdCuenta = filas.first().Texto(QStringLiteral("strIdCuenta"));
    return true;
}

long COrdenantesDB::Count_Cuentas_Ordenante(const QString &Idordenante)
{
    // DeleteCuenta relies on this count to refuse removing a party's last account.
    return long(gConexion()
                    .Escalar(QStringLiteral("SELECT count(IdCuenta) AS cuantos FROM Cuentas_Ordenantes"
                                            " WHERE IdOrdenante = ?"),
                             {Citado(Idordenante)})
                    .toLongLong());
}

bool COrdenantesDB::blninsertarCuenta(const Coleccion &c, const QString &strUsuario)
{
    return ConOrigen("COrdenantesDB.blninsertarCuenta", [&] {
        // Stored as given: the callers pass the account already checked and built.
        const QVariantList valores{Campo(c, QStringLiteral("strCuenta")), Campo(c, QStringLiteral("strIdOrdenante")),
                                   Campo(c, QStringLiteral("strAliasCuenta")),
                                   Campo(c, QStringLiteral("strDescCuenta"))};
        const qint64 usuario = UsuarioDe(strUsuario);
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes (Cuenta, IdOrdenante, AliasCuenta, DescCuenta)"
                                           " VALUES (?, ?, ?, ?)"),
                            false, valores);
        // UltimoId is read right after the INSERT, before UpdateAsociacion runs its own
        // statements, so it names the row just added.
        const qint64 nueva = gConexion().UltimoId();
        // The link's result is not checked; the method returns true once the insert has not
        // thrown.
        UpdateAsociacion(long(usuario), c.Texto(QStringLiteral("strIdOrdenante")), QString::number(nueva));
        return true;
    });
}

bool COrdenantesDB::blnModificarCuenta(const Coleccion &c, const QString &strUsuario)
{
    return ConOrigen("COrdenantesDB.blnModificarCuenta", [&] {
        // Only the alias, description and account text change. The row is found by party and
        // IdCuenta, and the user link is made only when Execute reports success.
        const QString idCuenta = Campo(c, QStringLiteral("strIdCuenta")).toString();
        const QVariantList valores{Citado(Campo(c, QStringLiteral("strAliasCuenta"))),
                                   Citado(Campo(c, QStringLiteral("strDescCuenta"))),
                                   Citado(Campo(c, QStringLiteral("strCuenta"))),
                                   Citado(Campo(c, QStringLiteral("strIdOrdenante"))), Id(idCuenta)};
        const qint64 usuario = UsuarioDe(strUsuario);
        const bool hecho = gConexion().Execute(
            QStringLiteral("UPDATE Cuentas_Ordenantes SET AliasCuenta = ?, DescCuenta = ?, Cuenta = ?"
                           " WHERE IdOrdenante = ? AND IdCuenta = ?"),
            false, valores);
        if (hecho)
            UpdateAsociacion(long(usuario), c.Texto(QStringLiteral("strIdOrdenante")), idCuenta);
        return hecho;
    });
}

bool COrdenantesDB::blnDeleteCuenta(const QString &strIdCuenta, const QString &strIdOrdenante)
{
    return ConOrigen("COrdenantesDB.blnDeleteCuenta", [&] {
        const qint64 id = Id(strIdCuenta);
        Transaccion t(gConexion());
        // Only the current user's link is removed. DeleteCuenta calls this only after
        // blnCuentaAsociada finds no other user's link, so nothing else points at the row when it
        // goes.
        gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta = ? AND IdUsuario = ?"),
                            false, {id, UsuarioActual()});
        gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes WHERE IdCuenta = ? AND IdOrdenante = ?"),
                            false, {id, Citado(strIdOrdenante)});
        t.Confirmar();
        return true;
    });
}

// ---------------------------------------------------------------- user links

bool COrdenantesDB::ExisteAsociacionUsuarioCuenta(long idUsuario, const QString &IdCuenta)
{
    // An empty id counts as no link and runs no query.
    if (IdCuenta.isEmpty())
        return false;
    return !gConexion()
                .Consultar(QStringLiteral("SELECT IdUsuario AS lngIdUsuario FROM Cuentas_Ordenantes_Usuarios"
                                          " WHERE IdUsuario = ? AND IdCuenta = ?"),
                           {qint64(idUsuario), Id(IdCuenta)})
                .isEmpty();
}

bool COrdenantesDB::UpdateAsociacion(long idUsuario, const QString & /*Idordenante*/, const QString &IdCuenta)
{
    return ConOrigen("COrdenantesDB.UpdateAsociacion", [&] {
        // The call is idempotent: an existing link returns true without a second insert, so
        // blninsertarCuenta and blnModificarCuenta can call it freely.
        if (ExisteAsociacionUsuarioCuenta(idUsuario, IdCuenta))
            return true;
        return gConexion().Execute(
            QStringLiteral("INSERT INTO Cuentas_Ordenantes_Usuarios (IdUsuario, IdCuenta) VALUES (?, ?)"), false,
            {qint64(idUsuario), Id(IdCuenta)});
    });
}

bool COrdenantesDB::DeleteAsociacion(long idUsuario, const QString &Idordenante, const QString &IdCuenta)
{
    return ConOrigen("COrdenantesDB.DeleteAsociacion", [&] {
        // With an IdCuenta, only that one link goes. Without one, every link of this user to any
        // account of the party goes.
        if (!IdCuenta.isEmpty())
            return gConexion().Execute(
                QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios WHERE IdUsuario = ? AND IdCuenta = ?"), false,
                {qint64(idUsuario), Id(IdCuenta)});
        return gConexion().Execute(
            QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios WHERE IdUsuario = ? AND IdCuenta IN"
                           " (SELECT IdCuenta FROM Cuentas_Ordenantes WHERE IdOrdenante = ?)"),
            false, {qint64(idUsuario), Citado(Idordenante)});
    });
}

bool COrdenantesDB::blnCuentaAsociada(long idUsuario, const QString &IdCuenta)
{
    return ConOrigen("COrdenantesDB.blnCuentaAsociada", [&] {
        // The count covers links of users other than idUsuario; any such link means the account is
        // still in use by someone else.
        return gConexion()
                   .Escalar(QStringLiteral("SELECT count(IdCuenta) AS Cuenta FROM Cuentas_Ordenantes_Usuarios"
                                           " WHERE IdUsuario <> ? AND IdCuenta = ?"),
                            {qint64(idUsuario), Id(IdCuenta)})
                   .toLongLong() > 0;
    });
}

QList<Coleccion> COrdenantesDB::GetOrdenanteExport(const QString &IdCuenta)
{
    return ConOrigen("COrdenantesDB.GetOrdenanteExport", [&] {
        // With an IdCuenta, the join to the links has no user filter. The query gives one row per
        // user linked to the account, and no row when nobody is linked to it.
        if (!IdCuenta.isEmpty())
            return gConexion().Consultar(
                QStringLiteral("SELECT C.IdCuenta AS strIdCuenta, C.Cuenta AS strCuenta, O.Nombre AS strNombre,"
                               " O.IdOrdenante AS strIdOrdenante"
                               " FROM Cuentas_Ordenantes_Usuarios U, Cuentas_Ordenantes C, Ordenantes O"
                               " WHERE C.IdCuenta = ? AND C.IdCuenta = U.IdCuenta AND C.IdOrdenante = O.IdOrdenante"),
                {Id(IdCuenta)});
        // Without an IdCuenta, the current user's first account is taken: ordered by party name,
        // then by IdCuenta. LIMIT 1 keeps a single row.
        return gConexion().Consultar(
            QStringLiteral("SELECT CO.IdCuenta AS strIdCuenta, CO.Cuenta AS strCuenta, O.Nombre AS strNombre,"
                           " O.IdOrdenante AS strIdOrdenante"
                           " FROM Cuentas_Ordenantes_Usuarios U, Cuentas_Ordenantes CO, Ordenantes O"
                           " WHERE CO.IdCuenta = U.IdCuenta AND CO.IdOrdenante = O.IdOrdenante AND U.IdUsuario = ?"
                           " ORDER BY O.Nombre, CO.IdCuenta LIMIT 1"),
            {UsuarioActual()});
    });
}
