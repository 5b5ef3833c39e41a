/*
 * Runs the SQL for beneficiaries and their accounts through the shared connection gConexion(),
 * passing every value as a statement parameter. Text values go through Citado. Identifiers given
 * as text go through IdConsulta for queries and IdSentencia for statements; both re-raise a
 * conversion failure under the source name of the connection call. Readers return a row list, a
 * single scalar, or an optional list that is nullopt when the given key is empty. Writers choose
 * UPDATE or INSERT by first looking for the row. The import writers overwrite only the columns the
 * file fills, and the inserts that must give a new row its code run the insert, UltimoId and
 * UpdateCifBeneficiario inside one Transaccion.
 */
#include "beneficiaries/CBeneficiariosDB.h"

#include "core/ErrorApp.h"
#include "core/NumeroLocale.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"

using ValoresSQL::Campo;
using ValoresSQL::Citado;
using ValoresSQL::EsNulo;

namespace {

// An id that is not a number would have made the statement malformed: it fails as the
// connection would have failed it, under the connection's source.
qint64 IdConsulta(const QVariant &v)
{
    try {
        return ValoresSQL::Id(v);
    } catch (const ErrorApp &e) {
        // The number and description are kept exactly as ValoresSQL::Id raised them; only the
        // source changes.
        throw ErrorApp(e.numero, e.descripcion, QStringLiteral("CConexion.openrecordset"));
    }
}

qint64 IdSentencia(const QVariant &v)
{
    try {
        return ValoresSQL::Id(v);
    } catch (const ErrorApp &e) {
        throw ErrorApp(e.numero, e.descripcion, QStringLiteral("CConexion.Execute"));
    }
}

// Null reads as empty text; any other value is cut of its blanks by RecortarEspacios.
QString Recortado(const QVariant &v) { return EsNulo(v) ? QString() : NumeroLocale::RecortarEspacios(v.toString()); }

// Null, or nothing but blanks.
bool EnBlanco(const QVariant &v) { return Recortado(v).isEmpty(); }

// Null stays NULL; anything else is stored as quoted.
QVariant CitadoONulo(const QVariant &v) { return EsNulo(v) ? QVariant() : QVariant(Citado(v)); }

// A blank account text, BIC or direct-credit code is stored as one blank.
QVariant CitadoOBlanco(const QVariant &v) { return EnBlanco(v) ? QStringLiteral(" ") : Citado(v); }

// Null reads as empty text. Used for scalar results and for values bound as plain text.
QString Texto(const QVariant &v) { return EsNulo(v) ? QString() : v.toString(); }

// The leading number of an IdCuenta text, as the account writer reads it: "" and text
// without digits are 0, a new account.
qint64 ValorNumerico(const QVariant &v)
{
    // Worked cases: " 12abc" gives 12, "-7" gives -7, and "+" and "abc" give 0. Only ASCII digits
    // count, so any other digit ends the number.
    const QString t = Recortado(v);
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negativo = t[i++] == u'-';
    qint64 n = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
        n = n * 10 + (t[i].unicode() - u'0');
    return negativo ? -n : n;
}

// Shared by both cheque counts, which bind the two product types as the second and third
// parameters. Orders in state 3 or 0 are left out.
const QString kFromCheques = QStringLiteral(
    "SELECT count(*) AS NumReg FROM Remesas AS R INNER JOIN Ordenes AS O ON R.IdRemesa = O.IdRemesa"
    " WHERE O.IdBeneficiario = ? AND R.IdTipoProducto IN (?, ?) AND O.Estado <> 3 AND O.Estado <> 0");

} // namespace

// ---------------------------------------------------------------- queries and deletes

qint16 CBeneficiariosDB::DeleteBeneficiario(const QString &idBeneficiario)
{
    // The identifier text is converted to a number before the statement runs. The answer is 1
    // whether or not any row matched.
    gConexion().Execute(QStringLiteral("DELETE FROM Beneficiarios WHERE IdBeneficiario = ?"), false,
                        {IdSentencia(idBeneficiario)});
    return 1;
}

QList<Coleccion> CBeneficiariosDB::rsGetBeneficiariosLista()
{
    // The aliases are the keys the callers read: codbeneficiario, CifBeneficiario, strnombre and
    // strPlaza.
    return gConexion().Consultar(
        QStringLiteral("SELECT B.IdBeneficiario AS codbeneficiario, B.CifBeneficiario AS CifBeneficiario,"
                       " B.Nombre AS strnombre, B.Plaza AS strPlaza FROM Beneficiarios AS B ORDER BY B.IdBeneficiario"));
}

std::optional<QList<Coleccion>> CBeneficiariosDB::rsGetBeneficiarios(const Coleccion &colbeneficiario)
{
    const QVariant cif = Campo(colbeneficiario, QStringLiteral("CifBeneficiario"));
    // A missing, Null or empty code returns nullopt without querying. A code made only of blanks
    // is still queried.
    if (EsNulo(cif) || cif.toString().isEmpty())
        return std::nullopt;
    return gConexion().Consultar(
        QStringLiteral("SELECT B.IdBeneficiario AS CodBeneficiario, B.Provincia AS Provincia,"
                       " B.CifBeneficiario AS CifBeneficiario, B.Nombre AS strnombre, B.Plaza AS strPlaza,"
                       " B.CodPostal AS CP, B.Telefono AS Tlf, B.Email AS strEmail, B.Localidad AS strLocalidad,"
                       " B.Identificacion AS strIdentificacion, B.Pais AS strPais"
                       " FROM Beneficiarios B WHERE B.CifBeneficiario = ? ORDER BY B.IdBeneficiario"),
        {Citado(cif)});
}

bool CBeneficiariosDB::blnExisteBeneficiario(const QVariant &strBeneficiario)
{
    // Any row with that code gives a non-Null scalar and so true; no row gives Null and false.
    return !EsNulo(gConexion().Escalar(
        QStringLiteral("SELECT IdBeneficiario FROM Beneficiarios WHERE CifBeneficiario = ?"), {Citado(strBeneficiario)}));
}

bool CBeneficiariosDB::blnExisteBeneficiarioPorNombreyDiryPais(const QString &strNombre, const QString &strDir,
                                                                qint64 &lndIdBenef, const QString &strPais)
{
    // lndIdBenef keeps -1 when nothing matches. Otherwise it receives the id read from the ordered
    // result.
    lndIdBenef = -1;
    const QVariant id = gConexion().Escalar(
        QStringLiteral("SELECT IdBeneficiario FROM Beneficiarios WHERE Nombre = ? AND Plaza = ? AND Pais = ?"
                       " ORDER BY IdBeneficiario"),
        {Citado(strNombre), Citado(strDir), Citado(strPais)});
    if (EsNulo(id))
        return false;
    lndIdBenef = id.toLongLong();
    return true;
}

QString CBeneficiariosDB::strGetProvincia(const QString &strCodProvincia)
{
    // An unknown province code reads as empty text.
    return Texto(gConexion().Escalar(QStringLiteral("SELECT Provincia FROM Provincias WHERE IdProvincia = ?"),
                                     {Citado(strCodProvincia)}));
}

bool CBeneficiariosDB::blnTieneOrdenesBen(const QString &strBeneficiario)
{
    return !EsNulo(gConexion().Escalar(QStringLiteral("SELECT IdOrden FROM Ordenes WHERE IdBeneficiario = ?"),
                                       {IdConsulta(strBeneficiario)}));
}

std::optional<QList<Coleccion>> CBeneficiariosDB::rsGetCuentasBeneficiario(const QString &strCodBeneficiario)
{
    // Only an empty string returns nullopt. The "0" that ObtieneIdBeneficiario gives for an
    // unknown key is still queried.
    if (strCodBeneficiario.isEmpty())
        return std::nullopt;
    return gConexion().Consultar(
        QStringLiteral("SELECT CB.IdCuenta AS CodCuentaBeneficiario, CB.Cuenta AS CuentaBeneficiario,"
                       " CB.Pais AS PaisCuentaBeneficiario FROM Cuentas_Beneficiario CB"
                       " WHERE CB.IdBeneficiario = ? ORDER BY CB.IdCuenta"),
        {IdConsulta(strCodBeneficiario)});
}

QList<Coleccion> CBeneficiariosDB::rsGetDatosCuenta(const Coleccion &colCuenta)
{
    // The IdCuenta comes from the record's Cuenta key, converted from text by IdConsulta, so a
    // text that is not a number raises.
    return gConexion().Consultar(
        QStringLiteral("SELECT CB.IdCuenta AS CodCuentaBeneficiario, CB.Cuenta AS CuentaBeneficiario,"
                       " CB.Swift AS DirSwift, CB.AbonoDirecto AS AbonoDirecto, CB.Pais AS PaisCuentaBeneficiario,"
                       " CB.IdBeneficiario AS CodBeneficiario FROM Cuentas_Beneficiario CB WHERE CB.IdCuenta = ?"),
        {IdConsulta(Campo(colCuenta, QStringLiteral("Cuenta")))});
}

bool CBeneficiariosDB::blnExisteCuenta(const QString &strCuenta)
{
    return !EsNulo(gConexion().Escalar(QStringLiteral("SELECT IdCuenta FROM Cuentas_Beneficiario WHERE Cuenta = ?"),
                                       {Citado(strCuenta)}));
}

bool CBeneficiariosDB::blnExisteCuentaBeneficiario(const QString &strCuenta, const QString &strBeneficiario)
{
    // The second argument is a key, turned into the identifier here; an unknown key queries with
    // "0".
    const QString id = ObtieneIdBeneficiario(strBeneficiario);
    return !EsNulo(gConexion().Escalar(
        QStringLiteral("SELECT IdCuenta FROM Cuentas_Beneficiario WHERE Cuenta = ? AND IdBeneficiario = ?"),
        {Citado(strCuenta), IdConsulta(id)}));
}

qint64 CBeneficiariosDB::ObtieneIdCuenta(const QString &idBeneficiario, const QString &strCuenta)
{
    // The last row read when the text is repeated: rows come by key.
    const QVariant id = gConexion().Escalar(
        QStringLiteral("SELECT IdCuenta FROM Cuentas_Beneficiario WHERE IdBeneficiario = ? AND Cuenta = ?"
                       " ORDER BY IdCuenta DESC"),
        {IdConsulta(idBeneficiario), Citado(strCuenta)});
    return EsNulo(id) ? 0 : id.toLongLong();
}

QString CBeneficiariosDB::ObtieneIdBeneficiario(const QString &strCifBeneficiario)
{
    const QVariant id = gConexion().Escalar(
        QStringLiteral("SELECT IdBeneficiario FROM Beneficiarios WHERE CifBeneficiario = ? ORDER BY IdBeneficiario"),
        {Citado(strCifBeneficiario)});
    // An unknown key answers "0", never an empty string, and callers pass that "0" on as an
    // identifier.
    return EsNulo(id) ? QStringLiteral("0") : QString::number(id.toLongLong());
}

bool CBeneficiariosDB::blnTieneOrdenesCuenta(const QString &strCuenta)
{
    // True as soon as any order uses that account.
    return !EsNulo(gConexion().Escalar(QStringLiteral("SELECT IdOrden FROM Ordenes WHERE IdCuenta = ?"),
                                       {IdConsulta(strCuenta)}));
}

qint16 CBeneficiariosDB::DeleteCuenta(const QString &strCuenta)
{
    gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Beneficiario WHERE IdCuenta = ?"), false,
                        {IdSentencia(strCuenta)});
    return 1;
}

qint16 CBeneficiariosDB::DeleteOrdenesCuenta(const QString &strCuenta)
{
    gConexion().Execute(QStringLiteral("DELETE FROM Ordenes WHERE IdCuenta = ?"), false, {IdSentencia(strCuenta)});
    return 1;
}

qint16 CBeneficiariosDB::DeleteLogOrdenesCuenta(const QString &strCuenta)
{
    // The log lines are found through the account's orders, so this must run before
    // DeleteOrdenesCuenta. Once those orders are gone, the subquery finds nothing.
    gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones WHERE IdOrden IN"
                                       " (SELECT IdOrden FROM Ordenes WHERE IdCuenta = ?)"),
                        false, {IdSentencia(strCuenta)});
    return 1;
}

QList<Coleccion> CBeneficiariosDB::rsGetCifBeneficiario(const QString &strCodBeneficiario)
{
    return gConexion().Consultar(
        QStringLiteral("SELECT B.CifBeneficiario AS CifBeneficiario FROM Beneficiarios B WHERE B.IdBeneficiario = ?"),
        {IdConsulta(strCodBeneficiario)});
}

QList<Coleccion> CBeneficiariosDB::rsGetChequesPagaresBeneficiario(const QString &stridBeneficiario)
{
    // Product types 5 and 8 are bound as text into the shared count.
    return gConexion().Consultar(kFromCheques,
                                 {IdConsulta(stridBeneficiario), QStringLiteral("5"), QStringLiteral("8")});
}

QList<Coleccion> CBeneficiariosDB::rsGetCtasOADaNoBeneficiario(const QString &stridBeneficiario,
                                                               const QString &strIdCuenta)
{
    // Counts the beneficiary's accounts whose AbonoDirecto is '2'. When an IdCuenta is given, that
    // account is left out of the count.
    const QString sql = QStringLiteral("SELECT count(*) AS NumReg FROM Cuentas_Beneficiario AS CB"
                                       " WHERE CB.AbonoDirecto = '2' AND CB.IdBeneficiario = ?");
    if (strIdCuenta.isEmpty())
        return gConexion().Consultar(sql, {IdConsulta(stridBeneficiario)});
    return gConexion().Consultar(sql + QStringLiteral(" AND CB.IdCuenta <> ?"),
                                 {IdConsulta(stridBeneficiario), IdConsulta(strIdCuenta)});
}

bool CBeneficiariosDB::blnDeleteCuentas(const QString &stridBeneficiario)
{
    gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Beneficiario WHERE IdBeneficiario = ?"), false,
                        {IdSentencia(stridBeneficiario)});
    // True once the statement has run; a failure raises instead.
    return true;
}

bool CBeneficiariosDB::blnDeleteOrdenes(const QString &stridBeneficiario)
{
    gConexion().Execute(QStringLiteral("DELETE FROM Ordenes WHERE IdBeneficiario = ?"), false,
                        {IdSentencia(stridBeneficiario)});
    return true;
}

QList<Coleccion> CBeneficiariosDB::rsGetChequesTransEspBeneficiario(const QString &stridBeneficiario)
{
    // Product types 6 and 7 are bound as text into the same count.
    return gConexion().Consultar(kFromCheques,
                                 {IdConsulta(stridBeneficiario), QStringLiteral("6"), QStringLiteral("7")});
}

QString CBeneficiariosDB::ObtienePaisBeneficiario(const QString &stridBeneficiario)
{
    return Texto(gConexion().Escalar(QStringLiteral("SELECT Pais FROM Beneficiarios WHERE IdBeneficiario = ?"),
                                     {IdConsulta(stridBeneficiario)}));
}

// ---------------------------------------------------------------- writers

bool CBeneficiariosDB::UpdateBeneficiario(const Coleccion &ColBenef, bool blnImport)
{
    // blnImport decides how blanks act on an existing row. With false, every column is rewritten;
    // with true, a column the record has blank is left alone. A new row gets every column either
    // way.
    const QVariant cif = Campo(ColBenef, QStringLiteral("CifBeneficiario"));
    const QVariant nombre = Campo(ColBenef, QStringLiteral("Nombre"));
    const QVariant plaza = Campo(ColBenef, QStringLiteral("Plaza"));
    const QVariant provincia = Campo(ColBenef, QStringLiteral("Provincia"));
    // An emptied province box clears the province.
    const QVariant valorProvincia = EnBlanco(provincia) ? QVariant() : QVariant(Citado(provincia));
    // Column and record key of the other optional values, in the statement's order.
    const QList<QPair<QString, QString>> opcionales{{QStringLiteral("CodPostal"), QStringLiteral("CP")},
                                                    {QStringLiteral("Localidad"), QStringLiteral("Localidad")},
                                                    {QStringLiteral("Telefono"), QStringLiteral("Telefono")},
                                                    {QStringLiteral("Email"), QStringLiteral("Email")},
                                                    {QStringLiteral("Identificacion"), QStringLiteral("Identificacion")},
                                                    {QStringLiteral("Pais"), QStringLiteral("Pais")}};
    QList<QVariant> valores;
    for (const auto &o : opcionales)
        valores << Campo(ColBenef, o.second);

    if (blnExisteBeneficiario(cif)) {
        QString sql = QStringLiteral("UPDATE Beneficiarios SET Nombre = ?, Plaza = ?");
        QVariantList p{Citado(nombre), Citado(plaza)};
        // From the window the province is always written, a blank one as NULL. From an import, a
        // blank province keeps the stored value.
        if (!blnImport || !EnBlanco(provincia)) {
            sql += QStringLiteral(", Provincia = ?");
            p << valorProvincia;
        }
        for (int i = 0; i < opcionales.size(); ++i) {
            // Worked case: an import with a blank Email and Pais "FR" appends ", Pais = ?" but no
            // Email clause.
            if (blnImport && EnBlanco(valores[i]))
                continue;
            sql += QStringLiteral(", %1 = ?").arg(opcionales[i].first);
            // Null writes NULL; any other value, blank text included, is written through Citado.
            p << CitadoONulo(valores[i]);
        }
        sql += QStringLiteral(" WHERE CifBeneficiario = ?");
        p << Citado(cif);
        gConexion().Execute(sql, false, p);
    } else {
        // The order of the record keys above: CodPostal, Localidad, Telefono, Email,
        // Identificacion, Pais. TipoPersona stays Null.
        QVariantList p{Citado(cif), valorProvincia, Citado(nombre), Citado(plaza)};
        // The values follow the order of the opcionales list, which matches the INSERT's columns
        // after Plaza.
        for (const QVariant &v : valores)
            p << CitadoONulo(v);
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Provincia, Nombre, Plaza,"
                                           " CodPostal, Localidad, Telefono, Email, Identificacion, Pais)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            false, p);
    }
    return true;
}

qint16 CBeneficiariosDB::UpdateCuenta(const Coleccion &ColCta)
{
    // IdCuenta 0 (empty, not numeric, or "0") inserts a new account. Any other leading number
    // updates that row: "15" and "15x" both update IdCuenta 15.
    const qint64 id = ValorNumerico(Campo(ColCta, QStringLiteral("IdCuenta")));
    const QVariant cuenta = CitadoOBlanco(Campo(ColCta, QStringLiteral("Cuenta")));
    const QVariant swift = CitadoOBlanco(Campo(ColCta, QStringLiteral("DirSwift")));
    const QVariant abono = Campo(ColCta, QStringLiteral("AbonoDirecto"));
    // A blank direct-credit code is stored as one blank; any other value is stored as plain text,
    // not through Citado.
    const QVariant valorAbono = EnBlanco(abono) ? QStringLiteral(" ") : abono.toString();
    const QVariant pais = Campo(ColCta, QStringLiteral("Pais"));
    if (id != 0) {
        gConexion().Execute(QStringLiteral("UPDATE Cuentas_Beneficiario SET Cuenta = ?, Swift = ?, Pais = ?,"
                                           " AbonoDirecto = ? WHERE IdCuenta = ?"),
                            false, {cuenta, swift, Citado(pais), valorAbono, id});
    } else {
        // The new account's beneficiary comes from the record's CodBeneficiario, converted to a
        // number. Its country is bound as plain text, so Null becomes empty text.
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (Cuenta, IdBeneficiario, Swift,"
                                           " AbonoDirecto, Pais) VALUES (?, ?, ?, ?, ?)"),
                            false,
                            {cuenta, IdSentencia(Campo(ColCta, QStringLiteral("CodBeneficiario"))), swift, valorAbono,
                             Texto(pais)});
    }
    return -1;
}

qint64 CBeneficiariosDB::UpdateBeneficiarioImport(const Coleccion &ColBenef)
{
    const QVariant cif = Campo(ColBenef, QStringLiteral("CifBeneficiario"));
    // Column and record key of the values an import completes, in the statement's order.
    const QList<QPair<QString, QString>> campos{{QStringLiteral("Provincia"), QStringLiteral("Provincia")},
                                                {QStringLiteral("CodPostal"), QStringLiteral("CP")},
                                                {QStringLiteral("Localidad"), QStringLiteral("Localidad")},
                                                {QStringLiteral("Telefono"), QStringLiteral("Telefono")},
                                                {QStringLiteral("Email"), QStringLiteral("Email")},
                                                {QStringLiteral("Identificacion"), QStringLiteral("Identificacion")},
                                                {QStringLiteral("Pais"), QStringLiteral("Pais")}};
    const QVariant nombre = Campo(ColBenef, QStringLiteral("Nombre"));
    const QVariant plaza = Campo(ColBenef, QStringLiteral("Plaza"));

    if (blnExisteBeneficiario(cif)) {
        // What the file leaves empty keeps what is stored.
        QString sql = QStringLiteral("UPDATE Beneficiarios SET Nombre = ");
        QVariantList p;
        // A blank name keeps the column (SET Nombre = Nombre), so the statement always has at
        // least one assignment. Blank name and plaza with only Email filled give "SET Nombre =
        // Nombre, Email = ?".
        if (EnBlanco(nombre)) {
            sql += QStringLiteral("Nombre");
        } else {
            sql += u'?';
            p << Citado(nombre);
        }
        if (!EnBlanco(plaza)) {
            sql += QStringLiteral(", Plaza = ?");
            p << Citado(plaza);
        }
        for (const auto &c : campos) {
            const QVariant v = Campo(ColBenef, c.second);
            if (EnBlanco(v))
                continue;
            sql += QStringLiteral(", %1 = ?").arg(c.first);
            p << Citado(v);
        }
        sql += QStringLiteral(" WHERE CifBeneficiario = ?");
        p << Citado(cif);
        gConexion().Execute(sql, false, p);
        // The id of the updated row is read back through its code.
        return ObtieneIdBeneficiario(Texto(cif)).toLongLong();
    }

    // A new beneficiary. One without code takes its own id as code, in the same
    // transaction, so that no row is ever left without one.
    const auto recortadoONulo = [](const QVariant &v) { return EsNulo(v) ? QVariant() : QVariant(Recortado(v)); };
    const QVariant pais = Campo(ColBenef, QStringLiteral("Pais"));
    const QVariant tipo = Campo(ColBenef, QStringLiteral("TipoPersona"));
    // When Citado gives an empty string, the two-quote text is bound instead, and the row's code
    // is then replaced by its own id.
    const QString codigo = Citado(cif);
    // Confirmar runs only after the insert, UltimoId and the code update have all succeeded, so an
    // error raised before it skips the commit.
    Transaccion t(gConexion());
    gConexion().Execute(
        QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Provincia, Nombre, Plaza, CodPostal, Telefono,"
                       " Email, Localidad, Identificacion, Pais, TipoPersona) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        false,
        {codigo.isEmpty() ? QStringLiteral("''") : codigo, recortadoONulo(Campo(ColBenef, QStringLiteral("Provincia"))),
         recortadoONulo(nombre), recortadoONulo(plaza), recortadoONulo(Campo(ColBenef, QStringLiteral("CP"))),
         recortadoONulo(Campo(ColBenef, QStringLiteral("Telefono"))),
         recortadoONulo(Campo(ColBenef, QStringLiteral("Email"))),
         recortadoONulo(Campo(ColBenef, QStringLiteral("Localidad"))),
         recortadoONulo(Campo(ColBenef, QStringLiteral("Identificacion"))), EsNulo(pais) ? QVariant() : pais,
         EsNulo(tipo) ? QVariant() : tipo});
    // UltimoId is read straight after the insert on the same connection, before any other
    // statement.
    const qint64 id = gConexion().UltimoId();
    if (codigo.isEmpty())
        UpdateCifBeneficiario(id);
    t.Confirmar();
    return id;
}

qint64 CBeneficiariosDB::UpdateCuentaImport(const Coleccion &ColCta, qint64 lngIdBenef)
{
    // Without a beneficiary id nothing is written, and 0 comes back.
    if (lngIdBenef == 0)
        return 0;
    const QVariant cuenta = Campo(ColCta, QStringLiteral("Cuenta"));
    const QVariant swift = Campo(ColCta, QStringLiteral("Swift"));
    const QVariant iso = Campo(ColCta, QStringLiteral("Iso"));
    // The account is matched by beneficiary and exact account text. A stored match is updated and
    // its IdCuenta is returned; no match inserts.
    const qint64 id = ObtieneIdCuenta(QString::number(lngIdBenef), Texto(cuenta));
    if (id != 0) {
        // A stored account keeps its direct-credit code, and its BIC and country unless
        // the file brings them.
        QString sql = QStringLiteral("UPDATE Cuentas_Beneficiario SET Cuenta = ?");
        QVariantList p{CitadoOBlanco(cuenta)};
        if (!EnBlanco(swift)) {
            sql += QStringLiteral(", Swift = ?");
            p << Citado(swift);
        }
        if (!EnBlanco(iso)) {
            sql += QStringLiteral(", Pais = ?");
            p << Citado(iso);
        }
        sql += QStringLiteral(" WHERE IdCuenta = ?");
        p << id;
        gConexion().Execute(sql, false, p);
        return id;
    }
    // A new account without a direct-credit code gets "1". The BIC is stored cut of its blanks,
    // Null as NULL, and the country as given.
    const QVariant abono = Campo(ColCta, QStringLiteral("AbonoDirecto"));
    gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Swift, AbonoDirecto,"
                                       " Pais) VALUES (?, ?, ?, ?, ?)"),
                        false,
                        {lngIdBenef, CitadoOBlanco(cuenta), EsNulo(swift) ? QVariant() : QVariant(Recortado(swift)),
                         Texto(abono).isEmpty() ? QStringLiteral("1") : abono.toString(),
                         EsNulo(iso) ? QVariant() : iso});
    return gConexion().UltimoId();
}

long CBeneficiariosDB::UpdateBeneficiariodeFavorito(const Coleccion &ColBenef, qint64 &lngIdBeneficiario)
{
    // The return value is -1 on every path, so callers read the beneficiary's id from
    // lngIdBeneficiario, which stays -1 until a row is found or inserted.
    lngIdBeneficiario = -1;
    // Favourites carry no code: name, address and country tell them apart, cut to what
    // the columns keep so that the next import finds them again.
    const QString nombre = Recortado(Campo(ColBenef, QStringLiteral("Nombre"))).left(36);
    const QString plaza = Recortado(Campo(ColBenef, QStringLiteral("Plaza"))).left(72);
    // The country is not cut to a length. Its record key here is PaisBeneficiario.
    const QString pais = Recortado(Campo(ColBenef, QStringLiteral("PaisBeneficiario")));
    const QString cp = Recortado(Campo(ColBenef, QStringLiteral("CodPostal")));
    const QString provincia = Recortado(Campo(ColBenef, QStringLiteral("Provincia")));
    const QString localidad = Recortado(Campo(ColBenef, QStringLiteral("Localidad"))).left(31);

    if (blnExisteBeneficiarioPorNombreyDiryPais(nombre, plaza, lngIdBeneficiario, pais)) {
        QString sql = QStringLiteral("UPDATE Beneficiarios SET Nombre = ?");
        QVariantList p{Citado(nombre)};
        const QList<QPair<QString, QString>> opcionales{{QStringLiteral("Plaza"), plaza},
                                                        {QStringLiteral("CodPostal"), cp},
                                                        {QStringLiteral("Provincia"), provincia},
                                                        {QStringLiteral("Localidad"), localidad},
                                                        {QStringLiteral("Pais"), pais}};
        for (const auto &o : opcionales) {
            // An empty value keeps what is stored; only the name is always written.
            if (o.second.isEmpty())
                continue;
            sql += QStringLiteral(", %1 = ?").arg(o.first);
            p << Citado(o.second);
        }
        sql += QStringLiteral(" WHERE IdBeneficiario = ?");
        p << lngIdBeneficiario;
        gConexion().Execute(sql, false, p);
        return -1;
    }

    Transaccion t(gConexion());
    // A new row is inserted with TipoPersona 'O' and code '-1'. Inside the same transaction, the
    // code is then replaced by the row's id.
    gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (Nombre, TipoPersona, Plaza, CodPostal, Pais,"
                                       " Provincia, Localidad, CifBeneficiario) VALUES (?, 'O', ?, ?, ?, ?, ?, '-1')"),
                        false,
                        {Citado(nombre), Citado(plaza), Citado(cp), Citado(pais), Citado(provincia), Citado(localidad)});
    const qint64 id = gConexion().UltimoId();
    UpdateCifBeneficiario(id);
    t.Confirmar();
    lngIdBeneficiario = id;
    return -1;
}

bool CBeneficiariosDB::UpdateCifBeneficiario(qint64 lngIdBenef)
{
    // The code becomes the decimal id: the row with id 42 gets the code "42".
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET CifBeneficiario = ? WHERE IdBeneficiario = ?"), false,
                        {QString::number(lngIdBenef), lngIdBenef});
    return true;
}

QString CBeneficiariosDB::GetCIFBeneficiarioNombrePlaza(const QString &strNombreBeneficiario,
                                                        const QString &strPlazaBeneficiario)
{
    QString sql = QStringLiteral("SELECT CifBeneficiario FROM Beneficiarios WHERE Nombre = ?");
    QVariantList p{Citado(strNombreBeneficiario)};
    // An empty address searches by name only. The answer is the code read from the result ordered
    // by IdBeneficiario, or empty text when no row matches.
    if (!strPlazaBeneficiario.isEmpty()) {
        sql += QStringLiteral(" AND Plaza = ?");
        p << Citado(strPlazaBeneficiario);
    }
    sql += QStringLiteral(" ORDER BY IdBeneficiario");
    return Texto(gConexion().Escalar(sql, p));
}
