/*
 * Reads and writes the Ordenes table through the shared connection gConexion(), joining
 * beneficiaries and accounts for listings and exports. Every COrdenesDB method defined here runs
 * its work inside ConOrigen under its own name. Values from the entry window (UpdateOrden) and
 * from importers (UpdateOrdenImport) go through separate converters in the anonymous namespace
 * before being bound as parameters: amounts become integer cents and dates ISO text. The
 * beneficiary-group rule rests on TotalesGrupos and MarcarGrupo. MarcarGrupo sets states in a
 * transaction and, unless the caller keeps its own log run, writes an import-log line per touched
 * order; ComprobarGrupoImp nests that transaction inside its own.
 */
#include "orders/COrdenesDB.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/NumeroLocale.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"
#include "orders/FechasOrden.h"
#include "platform/Reloj.h"
#include "reports/CLogDb.h"

#include <QDate>
#include <QRegularExpression>

using ValoresSQL::Campo;
using ValoresSQL::Citado;
using ValoresSQL::EsNulo;
using ValoresSQL::Id;

namespace {

// Turns Null into an empty string so callers can test blanks with isEmpty; any other value is its
// plain toString text, untrimmed.
QString TextoDe(const QVariant &v) { return EsNulo(v) ? QString() : v.toString(); }

// The export rows of one remittance (GetOrdenesBenefRemesaExport and its cursor).
QString SqlOrdenesExport()
{
    // Both joins are LEFT, so an order whose beneficiary or account row is missing still comes
    // out, with Nulls in those columns. Sorting by IdBeneficiario first keeps each beneficiary's
    // orders together.
    return QStringLiteral("SELECT O.Importe AS importe, B.CifBeneficiario AS strCifBenef, C.Cuenta AS strCuenta,"
                          " C.IdCuenta AS strIdCuenta, C.Pais AS strIso, O.Gastos AS strGastos,"
                          " C.AbonoDirecto AS strAbonoDirecto, O.FechaVto AS strFVto, B.Nombre AS strNBBenef,"
                          " B.Plaza AS strDirBenef, B.CodPostal AS strCPBenef, B.Localidad AS strPlazaBenef,"
                          " O.FechaTalon AS strFechaTalon, O.Observaciones AS strObservaciones,"
                          " O.Referencia12 AS strRef12, O.Referencia16 AS strRef16, B.Telefono AS strTlf,"
                          " B.Email AS strEmail, C.Swift AS strSwift, B.Pais AS strPais, O.IdOrden AS codOrden,"
                          " O.IdRemesa AS Remesa, O.IdBeneficiario AS intIdBenef, O.Estado AS Estado,"
                          " B.Provincia AS strProvincia, O.CodigoEstadistico AS strCodEstad,"
                          " B.TipoPersona AS strTipoPersona, O.ConceptoPagoExterior AS strConceptoPagoExterior,"
                          " B.Identificacion AS strIdentificador, O.IndicadorEstado AS strIndicadorEstado,"
                          " O.PaisMercancia AS strPaisMercancia"
                          " FROM (Ordenes O LEFT JOIN Beneficiarios B ON O.IdBeneficiario = B.IdBeneficiario)"
                          " LEFT JOIN Cuentas_Beneficiario C ON O.IdCuenta = C.IdCuenta"
                          " WHERE O.IdRemesa = ? ORDER BY O.IdBeneficiario, B.Nombre, O.IdOrden");
}

// An optional id of the order record: "" is none.
QVariant IdOpcional(const QVariant &v)
{
    // The test is on the untrimmed text, so only Null or a truly empty value yields Null; any
    // other text, blanks included, goes to Id.
    if (TextoDe(v).isEmpty())
        return {};
    return Id(v);
}

// A date of the order record ("mm-dd-yyyy"), stored as "yyyy-mm-dd"; "" is none.
QVariant FechaRegistro(const QVariant &v)
{
    const QString t = TextoDe(v);
    if (t.isEmpty())
        return {};
    const QDate d = FechasOrden::DeRegistro(t);
    // An unreadable date raises error 3075 with the text in the message. Since UpdateOrden
    // converts every key first, this happens before any statement runs.
    if (!d.isValid())
        throw ErrorApp(3075, QStringLiteral("Error de sintaxis en la fecha en la expresión de consulta '#%1#'.").arg(t));
    return FechasOrden::ISO(d);
}

// A text of the order record: "" (untrimmed) is Null; anything else is stored as its
// quoted literal would have stored it, so a value of blanks becomes ''.
QVariant TextoRegistro(const QVariant &v)
{
    if (TextoDe(v).isEmpty())
        return {};
    return Citado(v);
}

// Always throws error 3421 naming the key; being noreturn lets the value-returning converters
// below end on it without a return.
[[noreturn]] void ErrorConversion(const QString &clave)
{
    throw ErrorApp(3421, QStringLiteral("Error de conversión de tipo de datos (%1).").arg(clave));
}

// An amount written with "." as the decimal point and no grouping, in cents.
qint64 CentimosDeTextoSQL(const QString &texto, const QString &clave)
{
    // Optional blanks around an optional minus, digits and an optional fraction of at least one
    // digit: "-0.50" and " 7 " match, while "1,5", "+5", ".5" and "" do not. Static, so it is
    // compiled once.
    static const QRegularExpression forma(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*$"));
    qint64 c = 0;
    // Leer with the C locale only sees text that passed the pattern; a failed read and a value
    // ACentimos rejects both end in the conversion error.
    const auto d = forma.match(texto).hasMatch() ? NumeroLocale::Leer(texto, QLocale::c()) : std::nullopt;
    if (!d || !NumeroLocale::ACentimos(*d, c))
        ErrorConversion(clave);
    return c;
}

// Empty when the remittance has no row, which the group checks turn into false. The product type
// comes back trimmed, so EsPagare compares exact text.
std::optional<QString> ProductoRemesa(qint64 idRemesa)
{
    const QList<Coleccion> f =
        gConexion().Consultar(QStringLiteral("SELECT IdTipoProducto FROM Remesas WHERE IdRemesa = ?"), {idRemesa});
    if (f.isEmpty())
        return std::nullopt;
    return f.first().Texto(QStringLiteral("IdTipoProducto")).trimmed();
}

bool EsPagare(const QString &producto) { return producto == QLatin1String("8"); }

// The active total of every group of the remittance, by beneficiary (and due date for
// promissory notes); orders without a beneficiary row take no part.
QList<Coleccion> TotalesGrupos(qint64 idRemesa, const QString &producto)
{
    const bool pagare = EsPagare(producto);
    // With promissory notes both placeholders add FechaVto, giving one row per beneficiary and due
    // date; otherwise both are empty and there is one row per beneficiary. A beneficiary whose
    // orders are all inactive gives no row, because the WHERE drops them before grouping.
    const QString sql =
        QStringLiteral("SELECT O.IdBeneficiario AS IdBeneficiario%1, SUM(O.Importe) AS Total"
                       " FROM Ordenes O INNER JOIN Beneficiarios B ON O.IdBeneficiario = B.IdBeneficiario"
                       " WHERE O.IdRemesa = ? AND O.Estado = 1"
                       " GROUP BY O.IdBeneficiario%2 ORDER BY O.IdBeneficiario%2")
            .arg(pagare ? QStringLiteral(", O.FechaVto AS FechaVto") : QString(),
                 pagare ? QStringLiteral(", O.FechaVto") : QString());
    return gConexion().Consultar(sql, {idRemesa});
}

// Which due dates a group marking touches.
struct FiltroVto {
    // Todas adds no date condition, SinFecha matches only Null due dates, and Fecha matches iso
    // exactly. SinFecha is built only by ComprobarGrupoImp.
    enum Tipo { Todas, SinFecha, Fecha } tipo = Todas;
    QString iso;
};

FiltroVto FiltroDeTexto(const QString &texto)
{
    // A blank text means no date filter at all, not the Null-date group; a text DeTexto cannot
    // read raises error 3075.
    if (texto.trimmed().isEmpty())
        return {};
    const QDate d = FechasOrden::DeTexto(texto);
    if (!d.isValid())
        throw ErrorApp(3075, QStringLiteral("Error de sintaxis en la fecha en la expresión de consulta '#%1#'.").arg(texto));
    return {FiltroVto::Fecha, FechasOrden::ISO(d)};
}

void MarcarGrupo(int estado, qint64 idRemesa, qint64 idBenef, int intOrdenLog, const FiltroVto &filtro)
{
    // The transaction covers the update and every log insert, and Confirmar is reached only after
    // all of them.
    Transaccion t(gConexion());
    QString donde = QStringLiteral(" WHERE IdRemesa = ? AND IdBeneficiario = ?");
    QVariantList p{idRemesa, idBenef};
    // While a first imported order is set, only orders from that id on are touched; for example,
    // 5000 limits the update to IdOrden >= 5000.
    if (const qint64 primera = Globals::g.glngPrimeraOrdenImportada; primera != 0) {
        donde += QStringLiteral(" AND IdOrden >= ?");
        p << primera;
    }
    if (filtro.tipo == FiltroVto::SinFecha) {
        donde += QStringLiteral(" AND FechaVto IS NULL");
    } else if (filtro.tipo == FiltroVto::Fecha) {
        donde += QStringLiteral(" AND FechaVto = ?");
        p << filtro.iso;
    }

    // The state is bound first to match the placeholder order, then the WHERE values; 0 is stored
    // as 3. The WHERE has no Estado condition, so inactive orders of the group are marked too.
    gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Estado = ?") + donde, false,
                        QVariantList{qint64(estado == 0 ? 3 : estado)} + p);

    // A caller with a log run of its own records the incident there.
    if (intOrdenLog == 0) {
        const QDate hoy = Reloj::Hoy();
        CLogDb log;
        const int run = log.GetUltimoOrden(hoy);
        // Uses the same WHERE and parameters as the update; with no Estado condition, it finds
        // exactly the orders just marked.
        const QList<Coleccion> ordenes =
            gConexion().Consultar(QStringLiteral("SELECT IdOrden FROM Ordenes") + donde + QStringLiteral(" ORDER BY IdOrden"), p);
        for (const Coleccion &o : ordenes) {
            // The position is asked for again before each insert rather than once per run.
            const long posicion = log.GetUltimaPosicion(hoy, run);
            gConexion().Execute(
                QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, IdRemesa, IdOrden, Descripcion)"
                               " VALUES (?, ?, ?, ?, ?, ?)"),
                false,
                {FechasOrden::ISO(hoy), qint64(run), qint64(posicion), idRemesa, o.Item(QStringLiteral("IdOrden")),
                 QStringLiteral("Importe del Grupo < 0")});
        }
    }
    t.Confirmar();
}

// An imported value as stored: Null stays Null.
QVariant ValorImport(const Coleccion &r, const char *clave) { return Campo(r, QString::fromLatin1(clave)); }

// Null or blanks give Null. Otherwise the trimmed text must be a whole number: " 42 " stores 42,
// while "4.2" or "4a" raise the conversion error naming the key.
QVariant IdImport(const Coleccion &r, const char *clave)
{
    const QVariant v = ValorImport(r, clave);
    if (EsNulo(v) || v.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        ErrorConversion(QString::fromLatin1(clave));
    return n;
}

// A QDate converts directly. Text that is blank or the empty input mask "__/__/____" stores Null,
// and text DeTexto cannot read raises conversion error 3421, not the 3075 of the entry window.
QVariant FechaImport(const Coleccion &r, const char *clave)
{
    const QVariant v = ValorImport(r, clave);
    if (EsNulo(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return FechasOrden::ISO(v.toDate());
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || t == QLatin1String("__/__/____"))
        return {};
    const QDate d = FechasOrden::DeTexto(t);
    if (!d.isValid())
        ErrorConversion(QString::fromLatin1(clave));
    return FechasOrden::ISO(d);
}

qint64 ImporteImport(const Coleccion &r)
{
    const QVariant v = ValorImport(r, "Importe");
    if (EsNulo(v))
        throw ErrorApp(3314, QStringLiteral("La orden importada no tiene importe: el campo Ordenes.Importe no puede contener un valor Null."));
    // Integer types are taken as cents already (1250 stays 1250), and text as decimal euros
    // through CentimosDeTextoSQL. ULongLong, Double and every other type fall to the conversion
    // error.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::QString:
        return CentimosDeTextoSQL(v.toString(), QStringLiteral("Importe"));
    default:
        // A binary fraction cannot say which cents it means.
        ErrorConversion(QStringLiteral("Importe"));
    }
}

} // namespace

// ---------------------------------------------------------------- the order table

namespace {

QString SqlOrdenesRemesa()
{
    // The left joins keep orders without a beneficiary or account, with Nulls. This full column
    // set serves the list version, while the cursor uses SqlOrdenesRejilla.
    return QStringLiteral("SELECT O.IdOrden AS CodOrden, O.IdRemesa AS Remesa, O.FechaVto AS Fecha, O.Importe AS importe,"
                          " O.Gastos AS gastos, O.Observaciones AS observaciones, O.Estado AS estado,"
                          " O.FechaTalon AS FechaTalon, O.Referencia16 AS Ref16, O.Referencia12 AS Ref12,"
                          " O.IndicadorEstado AS IndEstado, O.CodigoEstadistico AS CodEst, O.PaisMercancia AS Pais,"
                          " B.Nombre AS Beneficiario, B.IdBeneficiario AS IdBenef, B.Plaza AS Direccion,"
                          " C.Cuenta AS Cuenta"
                          " FROM (Ordenes O LEFT JOIN Beneficiarios B ON O.IdBeneficiario = B.IdBeneficiario)"
                          " LEFT JOIN Cuentas_Beneficiario C ON O.IdCuenta = C.IdCuenta"
                          " WHERE O.IdRemesa = ? ORDER BY O.IdOrden");
}

// The same rows with only what the order grid shows: every column more is carried
// through the sort by IdOrden of a remittance of tens of thousands of orders.
QString SqlOrdenesRejilla()
{
    return QStringLiteral("SELECT O.IdOrden AS CodOrden, O.FechaVto AS Fecha, O.Importe AS importe, O.Estado AS estado,"
                          " B.Nombre AS Beneficiario, B.Plaza AS Direccion, C.Cuenta AS Cuenta"
                          " FROM (Ordenes O LEFT JOIN Beneficiarios B ON O.IdBeneficiario = B.IdBeneficiario)"
                          " LEFT JOIN Cuentas_Beneficiario C ON O.IdCuenta = C.IdCuenta"
                          " WHERE O.IdRemesa = ? ORDER BY O.IdOrden");
}

} // namespace

QList<Coleccion> COrdenesDB::GetOrdenesRemesa(qint64 IdRemesa)
{
    // Loads every row of the remittance into the list at once.
    return ConOrigen("COrdenesDB.GetOrdenesRemesa", [&] { return gConexion().Consultar(SqlOrdenesRemesa(), {IdRemesa}); });
}

Recordset COrdenesDB::rsGetOrdenesRemesa(qint64 IdRemesa)
{
    // Shares the origin name of GetOrdenesRemesa; the cursor is opened on the shared connection
    // and handed back open.
    return ConOrigen("COrdenesDB.GetOrdenesRemesa", [&] {
        Recordset rs;
        gConexion().openrecordset(rs, SqlOrdenesRejilla(), {IdRemesa});
        return rs;
    });
}

bool COrdenesDB::UpdateOrden(const Coleccion &colOrden)
{
    return ConOrigen("COrdenesDB.UpdateOrden", [&] {
        auto campo = [&](const char *clave) { return Campo(colOrden, QString::fromLatin1(clave)); };
        // Every key is read before any statement runs.
        const QString idOrden = TextoDe(campo("IdOrden"));
        // Built in the column order of both statements: FechaOrden fills FechaTalon, IndEstado
        // fills IndicadorEstado and PaisCodEstadistico fills PaisMercancia. Importe cannot be
        // empty: "" fails the decimal pattern and raises the conversion error, as "1,5" does.
        const QVariantList valores{
            Id(campo("IdRemesa")),
            IdOpcional(campo("IdBeneficiario")),
            IdOpcional(campo("IdCuenta")),
            FechaRegistro(campo("FechaOrden")),
            FechaRegistro(campo("FechaVto")),
            CentimosDeTextoSQL(TextoDe(campo("Importe")), QStringLiteral("Importe")),
            TextoRegistro(campo("Referencia12")),
            TextoRegistro(campo("Referencia16")),
            TextoRegistro(campo("Gastos")),
            TextoRegistro(campo("IndEstado")),
            TextoRegistro(campo("CodEstadistico")),
            TextoRegistro(campo("PaisCodEstadistico")),
            TextoRegistro(campo("ConceptoPagoExterior")),
            TextoRegistro(campo("Observaciones")),
            Id(campo("Estado")),
        };
        if (idOrden == QLatin1String("0")) {
            gConexion().Execute(
                QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, FechaTalon, FechaVto, Importe,"
                               " Referencia12, Referencia16, Gastos, IndicadorEstado, CodigoEstadistico, PaisMercancia,"
                               " ConceptoPagoExterior, Observaciones, Estado)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                false, valores);
        } else {
            // The order id is appended last to bind the WHERE placeholder after the fifteen SET
            // values.
            gConexion().Execute(
                QStringLiteral("UPDATE Ordenes SET IdRemesa = ?, IdBeneficiario = ?, IdCuenta = ?, FechaTalon = ?,"
                               " FechaVto = ?, Importe = ?, Referencia12 = ?, Referencia16 = ?, Gastos = ?,"
                               " IndicadorEstado = ?, CodigoEstadistico = ?, PaisMercancia = ?,"
                               " ConceptoPagoExterior = ?, Observaciones = ?, Estado = ? WHERE IdOrden = ?"),
                false, valores + QVariantList{Id(idOrden)});
        }
        return true;
    });
}

void COrdenesDB::DeleteOrden(qint64 IdOrden)
{
    ConOrigen("COrdenesDB.DeleteOrden", [&] {
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes WHERE IdOrden = ?"), false, {IdOrden});
    });
}

bool COrdenesDB::DeleteOrdenesRemesa(qint64 IdRemesa)
{
    return ConOrigen("COrdenesDB.DeleteOrdenesRemesa", [&] {
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes WHERE IdRemesa = ?"), false, {IdRemesa});
        return true;
    });
}

bool COrdenesDB::UpdateEstadoOrden(int IntEstado, qint64 lngCodOrden)
{
    return ConOrigen("COrdenesDB.UpdateEstadoOrden", [&] {
        // State 0 is stored as 3, the same substitution MarcarGrupo and the import make.
        gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Estado = ? WHERE IdOrden = ?"), false,
                            {qint64(IntEstado == 0 ? 3 : IntEstado), lngCodOrden});
        return true;
    });
}

QList<Coleccion> COrdenesDB::GetOrden(qint64 IdOrden)
{
    return ConOrigen("COrdenesDB.GetOrden", [&] {
        // Reads Ordenes alone, so there are no beneficiary or account fields, and its aliases
        // (CodBeneficiario, PaisIndEstado) differ from those of SqlOrdenesRemesa.
        return gConexion().Consultar(
            QStringLiteral("SELECT IdOrden AS CodOrden, IdRemesa AS Remesa, IdBeneficiario AS CodBeneficiario,"
                           " Referencia16, FechaVto, Importe AS importe, Referencia12, Gastos AS gastos,"
                           " Observaciones AS observaciones, Estado AS estado, FechaTalon,"
                           " IndicadorEstado AS IndEstado, CodigoEstadistico AS CodEstadistico,"
                           " PaisMercancia AS PaisIndEstado, ConceptoPagoExterior, IdCuenta"
                           " FROM Ordenes WHERE IdOrden = ?"),
            {IdOrden});
    });
}

bool COrdenesDB::ComprobarOverflowImporte(qint64 lngCodOrden)
{
    return ConOrigen("COrdenesDB.ComprobarOverflowImporte", [&] {
        const QVariant v =
            gConexion().Escalar(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdOrden = ?"), {lngCodOrden});
        // A Null amount passes the check.
        if (EsNulo(v))
            return true;
        const qint64 c = v.toLongLong();
        // The whole part taken downwards: -0,50 is -1.
        const qint64 entera = c / 100 - ((c % 100 != 0 && c < 0) ? 1 : 0);
        // The length counts the minus sign: 9999999999 (10 characters) passes, while -1000000000
        // (11) fails.
        return QString::number(entera).size() <= 10;
    });
}

bool COrdenesDB::SaveImporteOrdenes(qint64 centimos, qint64 lngOrden)
{
    return ConOrigen("COrdenesDB.SaveImporteOrdenes", [&] {
        // Zero is refused before any statement, so the stored amount stays as it was.
        if (centimos == 0)
            return false;
        gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = ? WHERE IdOrden = ?"), false,
                            {centimos, lngOrden});
        return true;
    });
}

std::optional<qint64> COrdenesDB::GetImporteOrdenes(qint64 lngOrden)
{
    return ConOrigen("COrdenesDB.GetImporteOrdenes", [&]() -> std::optional<qint64> {
        const QList<Coleccion> f =
            gConexion().Consultar(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdOrden = ?"), {lngOrden});
        // A missing order and a Null amount both give no value, so callers cannot tell them apart.
        if (f.isEmpty() || EsNulo(f.first().Item(QStringLiteral("Importe"))))
            return std::nullopt;
        return f.first().Item(QStringLiteral("Importe")).toLongLong();
    });
}

QList<Coleccion> COrdenesDB::GetOrdenesBenefRemesaExport(qint64 IdRemesa)
{
    return ConOrigen("COrdenesDB.GetOrdenesBenefRemesaExport", [&] {
        QList<Coleccion> filas = gConexion().Consultar(SqlOrdenesExport(), {IdRemesa});
        for (Coleccion &f : filas)
            f.Add(QStringLiteral("importe"), Importe::ASQL(f.Item(QStringLiteral("importe")).toLongLong()));
        return filas;
    });
}

Recordset COrdenesDB::rsGetOrdenesBenefRemesaExport(qint64 IdRemesa)
{
    // Shares the origin name of the list version.
    return ConOrigen("COrdenesDB.GetOrdenesBenefRemesaExport", [&] {
        Recordset rs;
        gConexion().openrecordset(rs, SqlOrdenesExport(), {IdRemesa});
        return rs;
    });
}

long COrdenesDB::CountOrdenes_remesa(const QString &strIdRemesa, bool blnActivas)
{
    return ConOrigen("COrdenesDB.CountOrdenes_remesa", [&] {
        const qint64 id = ValoresSQL::Id(strIdRemesa);
        // State 1 is the only one counted with blnActivas; count(IdOrden) gives 0 for a remittance
        // without orders.
        const QString sql = blnActivas ? QStringLiteral("SELECT count(IdOrden) FROM Ordenes WHERE IdRemesa = ? AND Estado = 1")
                                       : QStringLiteral("SELECT count(IdOrden) FROM Ordenes WHERE IdRemesa = ?");
        return long(gConexion().Escalar(sql, {id}).toLongLong());
    });
}

// ---------------------------------------------------------------- imported orders

qint64 COrdenesDB::UpdateOrdenImport(const Coleccion &strCOrden)
{
    return ConOrigen("COrdenesDB.UpdateOrdenImport", [&] {
        // These two values are read and discarded; neither is stored.
        ValorImport(strCOrden, "CodOrden");
        ValorImport(strCOrden, "MotivoPago");
        const QVariant estado = ValorImport(strCOrden, "Estado");
        QVariant estadoGuardado;
        if (!EsNulo(estado)) {
            bool ok = false;
            // Estado must be a trimmed whole number: "0" and " 0 " are stored as 3, a Null Estado
            // stays Null, and text such as "x" raises the conversion error.
            const qint64 n = estado.toString().trimmed().toLongLong(&ok);
            if (!ok)
                ErrorConversion(QStringLiteral("Estado"));
            estadoGuardado = estado.toString().trimmed() == QLatin1String("0") ? 3 : n;
        }
        // In the INSERT column order: CodRemesa fills IdRemesa, IdBenef fills IdBeneficiario and
        // Fecha fills FechaVto. Texts are bound as read, without trimming.
        const QVariantList valores{
            IdImport(strCOrden, "CodRemesa"),
            IdImport(strCOrden, "IdBenef"),
            IdImport(strCOrden, "IdCuenta"),
            FechaImport(strCOrden, "FechaTalon"),
            FechaImport(strCOrden, "Fecha"),
            ImporteImport(strCOrden),
            ValorImport(strCOrden, "Referencia12"),
            ValorImport(strCOrden, "Referencia16"),
            ValorImport(strCOrden, "Gastos"),
            ValorImport(strCOrden, "IndicadorEstado"),
            ValorImport(strCOrden, "CodigoEstadistico"),
            ValorImport(strCOrden, "PaisMercancia"),
            ValorImport(strCOrden, "ConceptoPagoExterior"),
            ValorImport(strCOrden, "Observaciones"),
            estadoGuardado,
        };
        gConexion().Execute(
            QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, FechaTalon, FechaVto, Importe,"
                           " Referencia12, Referencia16, Gastos, IndicadorEstado, CodigoEstadistico, PaisMercancia,"
                           " ConceptoPagoExterior, Observaciones, Estado)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            false, valores);
        // The new id is read straight after the insert, on the same shared connection.
        return gConexion().UltimoId();
    });
}

bool COrdenesDB::blnComprobarCambioPais(const QString &strCIFBenef)
{
    return ConOrigen("COrdenesDB.blnComprobarCambioPais", [&] {
        // When several beneficiaries share the CIF, only the first returned row is considered.
        const QList<Coleccion> b = gConexion().Consultar(
            QStringLiteral("SELECT IdBeneficiario, CodPostal FROM Beneficiarios WHERE CifBeneficiario = ?"),
            {Citado(strCIFBenef)});
        // An unknown CIF does not block the change.
        if (b.isEmpty())
            return true;
        const QString cp = b.first().Texto(QStringLiteral("CodPostal")).trimmed();
        // A trimmed postal code of exactly five digits, such as 28001, allows the change without
        // looking at orders.
        if (cp.size() == 5 && Tools::blnSoloDigitos(cp))
            return true;
        // Counts orders of that beneficiary in any state but 3 and 0, in remittances of product
        // type 6 or 7; any such order blocks the change.
        const qint64 vivas =
            gConexion()
                .Escalar(QStringLiteral("SELECT count(O.IdOrden) FROM Ordenes O INNER JOIN Remesas R ON O.IdRemesa = R.IdRemesa"
                                        " WHERE O.IdBeneficiario = ? AND O.Estado <> 3 AND O.Estado <> 0"
                                        " AND R.IdTipoProducto IN ('6', '7')"),
                        {b.first().Item(QStringLiteral("IdBeneficiario"))})
                .toLongLong();
        return vivas == 0;
    });
}

// ---------------------------------------------------------------- the group rule

bool COrdenesDB::ComprobarGrupoImp(int intOrdenLog, const QString &strIdRemesa)
{
    return ConOrigen("COrdenesDB.ComprobarGrupoImp", [&] {
        const qint64 idRemesa = Id(strIdRemesa);
        const auto producto = ProductoRemesa(idRemesa);
        // A remittance without a row returns false before any transaction is opened.
        if (!producto)
            return false;
        // For each broken group, MarcarGrupo opens its own Transaccion inside this one; this
        // Confirmar comes after all of them.
        Transaccion t(gConexion());
        // Totals are taken before any marking: marking one group changes no other's.
        const QList<Coleccion> grupos = TotalesGrupos(idRemesa, *producto);
        bool correcto = true;
        for (const Coleccion &g : grupos) {
            // Only a strictly positive total is kept. Active orders of 500 and -800 cents total
            // -300, and a total of exactly 0 is marked too.
            if (g.Item(QStringLiteral("Total")).toLongLong() > 0)
                continue;
            correcto = false;
            FiltroVto filtro;
            // Outside promissory notes the filter stays Todas, so every order of the beneficiary
            // in the remittance is marked, inactive ones included.
            if (EsPagare(*producto)) {
                const QVariant vto = g.Item(QStringLiteral("FechaVto"));
                // A group of notes without due date marks only its own orders.
                filtro = EsNulo(vto) ? FiltroVto{FiltroVto::SinFecha, {}} : FiltroVto{FiltroVto::Fecha, vto.toString()};
            }
            MarcarGrupo(3, idRemesa, g.Item(QStringLiteral("IdBeneficiario")).toLongLong(), intOrdenLog, filtro);
        }
        t.Confirmar();
        return correcto;
    });
}

int COrdenesDB::UpdateEstadoGrupo(int IntEstado, const QString &strIdRemesa, const QString &strCodBenef,
                                  int intOrdenLog, const QString &strFechaVto)
{
    return ConOrigen("COrdenesDB.UpdateEstadoGrupo", [&] {
        // Both ids are converted and the date parsed before MarcarGrupo opens its transaction, so
        // a bad date raises 3075 with nothing written.
        MarcarGrupo(IntEstado, Id(strIdRemesa), Id(strCodBenef), intOrdenLog, FiltroDeTexto(strFechaVto));
        return 0;
    });
}

bool COrdenesDB::comprobar_Importe_Grupo(qint64 lngremesa, qint64 lngCodOrden, qint64 centimos, int Estado,
                                         const QString &strFvto)
{
    return ConOrigen("COrdenesDB.comprobar_Importe_Grupo", [&] {
        const auto producto = ProductoRemesa(lngremesa);
        if (!producto)
            return false;
        // Parsed first, so a bad date fails before any read; a blank date adds no date condition.
        const FiltroVto filtro = FiltroDeTexto(strFvto);
        // Only an order whose beneficiary has a Beneficiarios row gets a group; otherwise the list
        // stays empty and the order is judged alone.
        const QVariant benef = gConexion().Escalar(
            QStringLiteral("SELECT O.IdBeneficiario FROM Ordenes O"
                           " INNER JOIN Beneficiarios B ON O.IdBeneficiario = B.IdBeneficiario WHERE O.IdOrden = ?"),
            {lngCodOrden});

        QList<Coleccion> grupos;
        if (!EsNulo(benef)) {
            // Sums the other active orders of the same beneficiary, leaving the order itself out
            // so its stored amount and state do not count.
            QString sql = QStringLiteral("SELECT SUM(Importe) AS S, COUNT(Importe) AS N FROM Ordenes"
                                         " WHERE IdRemesa = ? AND IdBeneficiario = ? AND IdOrden <> ? AND Estado = 1");
            QVariantList p{lngremesa, benef, lngCodOrden};
            if (filtro.tipo == FiltroVto::Fecha) {
                sql += QStringLiteral(" AND FechaVto = ?");
                p << filtro.iso;
            }
            // For promissory notes without a date, each due date of the beneficiary forms its own
            // row, and every one must stay above 0. With GROUP BY, no matching order yields no row
            // rather than a Null sum.
            sql += EsPagare(*producto) ? QStringLiteral(" GROUP BY FechaVto") : QStringLiteral(" GROUP BY IdBeneficiario");
            grupos = gConexion().Consultar(sql, p);
        }

        const bool activar = Estado == 1;
        if (grupos.isEmpty())
            return activar ? centimos > 0 : true;
        for (const Coleccion &g : grupos) {
            // Activating -400 cents against others totalling 300 gives -100 and fails;
            // deactivating with those others at 300 passes.
            const qint64 s = g.Item(QStringLiteral("S")).toLongLong();
            // Grouped rows always count at least one order, so a total of 0 fails too.
            if ((activar ? centimos + s : s) <= 0)
                return false;
        }
        return true;
    });
}

bool COrdenesDB::ComprobarGrupoErr(const QString &strIdRemesa)
{
    return ConOrigen("COrdenesDB.ComprobarGrupoErr", [&] {
        const qint64 idRemesa = Id(strIdRemesa);
        const auto producto = ProductoRemesa(idRemesa);
        if (!producto)
            return false;
        // Uses the same totals as ComprobarGrupoImp but marks nothing and returns at the first
        // group at or below 0.
        for (const Coleccion &g : TotalesGrupos(idRemesa, *producto))
            if (g.Item(QStringLiteral("Total")).toLongLong() <= 0)
                return false;
        return true;
    });
}

QString COrdenesDB::GetBenefOrden(qint64 IdOrden)
{
    return ConOrigen("COrdenesDB.GetBenefOrden", [&] {
        // A Null IdBeneficiario and a missing order both come back as an empty string.
        return TextoDe(gConexion().Escalar(QStringLiteral("SELECT IdBeneficiario FROM Ordenes WHERE IdOrden = ?"), {IdOrden}));
    });
}
