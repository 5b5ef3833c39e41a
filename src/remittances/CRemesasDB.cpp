/*
 * Implements remittance storage and checks over the shared connection gConexion(), with each
 * member running its statements inside ConOrigen under a label. Helpers in the anonymous namespace
 * read a remittance's description and product code, sum active orders per beneficiary group, count
 * orders against a limit from the global settings, and build the dialog texts. The export checks
 * read the remittance first and return false when it is absent, then show a message or a yes/no
 * question. The amount re-check shows nothing and returns a numeric code. Dates pass through
 * FechasRemesas and are written as ISO text, and an unreadable required date throws ErrorApp 13.
 */
#include "remittances/CRemesasDB.h"

#include "core/ErrorApp.h"
#include "core/Importe.h"
#include "core/Globals.h"
#include "core/NumeroLocale.h"
#include "core/TipoProducto.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"
#include "orders/COrdenesDB.h"
#include "platform/Dialogos.h"
#include "remittances/FechasRemesas.h"

#include <optional>

using ValoresSQL::Campo;
using ValoresSQL::Citado;
using ValoresSQL::EsNulo;
using ValoresSQL::Id;

namespace {

// Title passed to every dialog raised through Aviso and Continuar.
const QString kTituloExportacion = QStringLiteral(" Exportación");
// CR LF break placed between the sentences of the dialog texts.
const QString kSalto = QStringLiteral("\r\n");

// A date the statement needs, read as the caller wrote it: a text that is no date would
// have made the statement malformed.
QString FechaObligatoria(const QVariant &valor, const QDate &f)
{
    // An invalid QDate, from an empty, Null or unparsable value, aborts with ErrorApp 13 before
    // any statement runs. The message quotes the raw text, or nothing when the value is Null.
    // Example: "31-02-2024" read day first becomes QDate(2024, 2, 31), which is invalid, so it
    // throws.
    if (!f.isValid())
        throw ErrorApp(13, QStringLiteral("No coinciden los tipos: '%1' no es una fecha.")
                               .arg(EsNulo(valor) ? QString() : valor.toString()));
    // Every date accepted here is written as 'yyyy-MM-dd' text.
    return FechasRemesas::ISO(f);
}

// Values EsNulo reports become an empty string instead of whatever toString would give them.
QString TextoPlano(const QVariant &v) { return EsNulo(v) ? QStringLiteral("") : v.toString(); }

// Neither limit is kept here: each call reads the global setting again, which is why
// Comprobar_Remesa_Update_Importe reads each at most once per call.
qint64 LimiteTransfronterizo()
{
    return Importe::DeLimiteINI(Globals::g.gstrValorMaximoTransfronterizo, "Valor Maximo Transfronterizo");
}
qint64 LimiteNomina() { return Importe::DeLimiteINI(Globals::g.gstrValorMaximoNomina, "Valor Maximo Nomina"); }

// existe stays false in the default value LeerRemesa returns for a missing id, so callers test it
// before using the texts.
struct DatosRemesa {
    bool existe = false;
    QString descripcion;
    QString tipo;
};

// Null columns become "", so a remittance without a product code has tipo "" and matches none of
// the type branches of the checks.
DatosRemesa LeerRemesa(qint64 id)
{
    const QList<Coleccion> filas = gConexion().Consultar(
        QStringLiteral("SELECT Descripcion, IdTipoProducto FROM Remesas WHERE IdRemesa = ?"), {id});
    if (filas.isEmpty())
        return {};
    return {true, TextoPlano(filas.first().Item(QStringLiteral("Descripcion"))),
            TextoPlano(filas.first().Item(QStringLiteral("IdTipoProducto")))};
}

// One row per beneficiary group of the remittance's active orders (also per due date for
// promissory notes).
QList<Coleccion> SumasGrupos(qint64 id, bool porVencimiento)
{
    // Only orders with Estado = 1 are summed, grouped by IdBeneficiario and Nombre. A group gets a
    // row only when it has an active order, so an empty list means no active order at all.
    QString sql = QStringLiteral("SELECT sum(O.Importe) AS sumTotal FROM Ordenes O, Beneficiarios B"
                                 " WHERE O.IdBeneficiario = B.IdBeneficiario AND O.IdRemesa = ? AND O.Estado = 1"
                                 " GROUP BY O.IdBeneficiario, B.Nombre");
    // Each due date then forms its own group. Two notes to one beneficiary due on different dates
    // give two rows.
    if (porVencimiento)
        sql += QStringLiteral(", O.FechaVto");
    return gConexion().Consultar(sql, {id});
}

// comparacion is spliced into the SQL text while the limit is bound as a parameter; the callers
// pass ">" or "<=". Every order counts regardless of state, and count(Importe) skips Null amounts.
long ContarImportes(qint64 id, const char *comparacion, qint64 limite)
{
    return long(gConexion()
                    .Escalar(QStringLiteral("SELECT count(Importe) AS cuenta FROM Ordenes WHERE IdRemesa = ? AND Importe ")
                                 + QString::fromLatin1(comparacion) + QStringLiteral(" ?"),
                             {id, limite})
                    .toLongLong());
}

void Aviso(const QString &texto)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kTituloExportacion);
}

// Any answer other than Si gives false, so the export stops.
bool Continuar(const QString &texto)
{
    return Dlg::MsgBox(texto, Dlg::Botones::SiNo, Dlg::Icono::Pregunta, kTituloExportacion) == Dlg::Respuesta::Si;
}

QString SinDocumentos(const QString &desc)
{
    return QStringLiteral("La remesa : ") + desc + QStringLiteral(" no se puede exportar. ") + kSalto +
           QStringLiteral("No tiene ningún documento asociado. ") + kSalto + QStringLiteral("Exportación cancelada. ");
}

QString GrupoNoPositivo(const QString &desc)
{
    return QStringLiteral("La remesa : ") + desc + QStringLiteral(" no se puede exportar. ") + kSalto +
           QStringLiteral("La suma del importe de al menos, uno de sus grupos detalles es menor o igual a 0. ") +
           kSalto + QStringLiteral("Exportación cancelada. ");
}

// motivo begins with its own space and follows the description directly.
QString PreguntaLimite(const QString &desc, const QString &motivo)
{
    return QStringLiteral("La remesa : ") + desc + motivo + kSalto + QStringLiteral(" ¿Desea continuar con el proceso? ");
}

} // namespace

// ---------------------------------------------------------------- remittances

QList<Coleccion> CRemesasDB::GetRemesasTipo(const QString &strTipo, const QString &strSubTipo)
{
    // The product code from Tools::strTipoProducto is bound as it comes. Equal descriptions are
    // ordered by IdRemesa.
    return ConOrigen("  GetRemesasCheque  ", [&] {
        return gConexion().Consultar(
            QStringLiteral("SELECT R.IdRemesa AS IdRemesa, R.Descripcion AS Descripcion, R.FEmision AS FEmision,"
                           " R.IdTipoProducto AS IdTipoProducto FROM Remesas R WHERE R.IdTipoProducto = ?"
                           " ORDER BY R.Descripcion, R.IdRemesa"),
            {Tools::strTipoProducto(strTipo, strSubTipo)});
    });
}

QList<Coleccion> CRemesasDB::GetRemesasSpr(const QString &strTipo, const QString &strSubTipo)
{
    return ConOrigen("  CRemesasDB.GetRemesas  ", [&] {
        // The LEFT JOIN keeps remittances without orders in the grid, with NumOrdenes 0.
        return gConexion().Consultar(
            QStringLiteral("SELECT R.IdRemesa AS IdRemesa, R.Descripcion AS Descripcion, R.FEmision AS FEmision,"
                           " sum(O.Importe) AS SumaImporte, count(O.IdOrden) AS NumOrdenes"
                           " FROM Remesas R LEFT JOIN Ordenes O ON R.IdRemesa = O.IdRemesa"
                           " WHERE R.IdTipoProducto = ?"
                           " GROUP BY R.IdRemesa, R.Descripcion, R.FEmision ORDER BY R.Descripcion, R.IdRemesa"),
            {Citado(Tools::strTipoProducto(strTipo, strSubTipo))});
    });
}

QList<Coleccion> CRemesasDB::GetRemesa(qint64 IdRemesa)
{
    return ConOrigen("  CRemesasDB.GetRemesa  ", [&] {
        return gConexion().Consultar(
            QStringLiteral("SELECT Descripcion AS strDescripcion, FEmision AS fecFEmision,"
                           " IdTipoProducto AS strTipoProducto, Referencia12 AS strReferencia12,"
                           " Referencia16 AS strReferencia16 FROM Remesas WHERE IdRemesa = ?"),
            {IdRemesa});
    });
}

qint64 CRemesasDB::UpdateRemesa(const StrCRemesas &colRemesa)
{
    return ConOrigen("  CRemesasDB.UpdateRemesa  ", [&] {
        auto campo = [&](const char *clave) { return Campo(colRemesa, QString::fromLatin1(clave)); };
        // An id of 0 selects the INSERT branch below.
        const qint64 id = Id(campo("IdRemesa"));
        // The window's date is written month first ("mm-dd-yyyy").
        const QVariant fecha = campo("FEmision");
        // The parameter order fits both statements, and the UPDATE appends the id last for its
        // WHERE. The date goes through FechaObligatoria, so an unreadable one throws before
        // anything is written. Example: "03-15-2024" read month first is stored as "2024-03-15".
        QVariantList p{Citado(campo("Descripcion")), FechaObligatoria(fecha, FechasRemesas::Leer(fecha, true)),
                       Citado(campo("TipoProducto")), Citado(campo("Referencia12")), Citado(campo("Referencia16"))};
        if (id != 0) {
            p << id;
            gConexion().Execute(QStringLiteral("UPDATE Remesas SET Descripcion = ?, FEmision = ?, IdTipoProducto = ?,"
                                               " Referencia12 = ?, Referencia16 = ? WHERE IdRemesa = ?"),
                                false, p);
            return id;
        }
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto, Referencia12,"
                                           " Referencia16) VALUES (?, ?, ?, ?, ?)"),
                            false, p);
        // The key the connection reports for the INSERT just run becomes the new remittance's id.
        return gConexion().UltimoId();
    });
}

QString CRemesasDB::GetProductoRemesa(qint64 lngremesa)
{
    return ConOrigen("  GetProductoRemesa  ", [&] {
        // A missing remittance gives a Null scalar, returned as "".
        return TextoPlano(gConexion().Escalar(
            QStringLiteral("SELECT R.IdTipoProducto AS Tipo FROM Remesas R WHERE R.IdRemesa = ?"), {lngremesa}));
    });
}

void CRemesasDB::DeleteRemesa(qint64 IdRemesa)
{
    ConOrigen("CRemesasDB.DeleteRemesa", [&] {
        // Only the Remesas row is removed by this statement; orders and history links are not
        // touched.
        gConexion().Execute(QStringLiteral("DELETE FROM Remesas WHERE IdRemesa = ?"), false, {IdRemesa});
    });
}

void CRemesasDB::UpdateFechaRemesa(const QString &strFecha, qint64 lngCodRemesa)
{
    ConOrigen("  CRemesasDB.UpdateRemesa  ", [&] {
        // The text is read in the order of the user's date format, and 'yyyy-mm-dd' is accepted as
        // well.
        const QDate f = FechasRemesas::LeerUsuario(strFecha);
        // Unlike UpdateRemesa, an unparsable date returns silently and nothing is written.
        if (!f.isValid())
            return;
        gConexion().Execute(QStringLiteral("UPDATE Remesas SET FEmision = ? WHERE IdRemesa = ?"), false,
                            {FechasRemesas::ISO(f), lngCodRemesa});
    });
}

QVariant CRemesasDB::GetFEmision(qint64 lngCodRemesa)
{
    return ConOrigen("  CRemesasDB.GetFEmision  ", [&] {
        // The value is returned unconverted, so that RestaurarFEmision can write back exactly what
        // was stored.
        return gConexion().Escalar(QStringLiteral("SELECT FEmision FROM Remesas WHERE IdRemesa = ?"), {lngCodRemesa});
    });
}

void CRemesasDB::RestaurarFEmision(qint64 lngCodRemesa, const QVariant &valor)
{
    ConOrigen("  CRemesasDB.RestaurarFEmision  ", [&] {
        // valor is bound without any date parsing.
        gConexion().Execute(QStringLiteral("UPDATE Remesas SET FEmision = ? WHERE IdRemesa = ?"), false,
                            {valor, lngCodRemesa});
    });
}

qint64 CRemesasDB::UpdateRemesaImportacion(const StrCRemesas &colRemesa)
{
    return ConOrigen("  CRemesasDB.UpdateRemesaImportacion  ", [&] {
        auto campo = [&](const char *clave) { return Campo(colRemesa, QString::fromLatin1(clave)); };
        const qint64 id = Id(campo("IdRemesa"));
        // The importers' description is stored exactly as they pass it.
        const QString desc = TextoPlano(campo("Descripcion"));
        const QVariant valorFecha = campo("FEmision");
        // The import's date follows the user's date order through LeerUsuario, while the window's
        // is always read month first. Either way an invalid date throws ErrorApp 13.
        const QString fecha = FechaObligatoria(valorFecha, FechasRemesas::LeerUsuario(valorFecha));
        if (id != 0) {
            gConexion().Execute(QStringLiteral("UPDATE Remesas SET Descripcion = ?, FEmision = ?, IdTipoProducto = ?,"
                                               " Referencia12 = ?, Referencia16 = ? WHERE IdRemesa = ?"),
                                false,
                                {desc, fecha, Citado(campo("TipoProducto")), Citado(campo("Referencia12")),
                                 Citado(campo("Referencia16")), id});
            return id;
        }
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto, Referencia12,"
                                           " Referencia16) VALUES (?, ?, ?, ?, ?)"),
                            false, {desc, fecha, campo("TipoProducto"), campo("Referencia12"), campo("Referencia16")});
        return gConexion().UltimoId();
    });
}

// ---------------------------------------------------------------- history links

QList<Coleccion> CRemesasDB::GetRemesaHist(qint64 IdRemesa)
{
    return ConOrigen("  CRemesasDB.GetRemesaHist  ", [&] {
        // Links come back in row id order.
        return gConexion().Consultar(QStringLiteral("SELECT RH.IdRemesa AS IdRemesa, RH.IdHistorico AS IdHistorico"
                                                    " FROM Remesas_Historico RH WHERE RH.IdRemesa = ?"
                                                    " ORDER BY RH.rowid"),
                                     {IdRemesa});
    });
}

long CRemesasDB::GetRemesasHist(qint64 IdHistorico)
{
    return ConOrigen("CRemesasDB.GetRemesasHist", [&] {
        // 0 when no remittance is linked to the entry.
        return long(gConexion()
                        .Escalar(QStringLiteral("SELECT count(IdRemesa) AS IdsRemesa FROM Remesas_Historico"
                                                " WHERE IdHistorico = ?"),
                                 {IdHistorico})
                        .toLongLong());
    });
}

bool CRemesasDB::DeleteRemesasHist(qint64 IdRemesa, qint64 IdHistorico)
{
    return ConOrigen("  CRemesasDB.DeleteRemesasHist  ", [&] {
        // The default IdHistorico of 0 widens the delete to every link of the remittance. The
        // result is whatever Execute returns.
        if (IdHistorico != 0)
            return gConexion().Execute(
                QStringLiteral("DELETE FROM Remesas_Historico WHERE IdRemesa = ? AND IdHistorico = ?"), false,
                {IdRemesa, IdHistorico});
        return gConexion().Execute(QStringLiteral("DELETE FROM Remesas_Historico WHERE IdRemesa = ?"), false,
                                   {IdRemesa});
    });
}

bool CRemesasDB::DeleteHist(qint64 IdHistorico)
{
    return ConOrigen("  CRemesasDB.DeleteHist  ", [&] {
        // Deletes the history entry itself, not its rows in Remesas_Historico.
        return gConexion().Execute(QStringLiteral("DELETE FROM Historicos WHERE IdHistorico = ?"), false,
                                   {IdHistorico});
    });
}

// ---------------------------------------------------------------- look-ups and totals

qint64 CRemesasDB::lngBuscarDescripcion(const QString &strDescripcion, const QString &strTipo, bool blnUltima)
{
    return ConOrigen("  CRemesasDB.GetRemesas  ", [&] {
        // A window's description was stored with "|" as "/", an import's as passed: look
        // for both forms.
        QString sql = QStringLiteral("SELECT R.IdRemesa AS IdRemesa FROM Remesas R"
                                     " WHERE (trim(R.Descripcion) COLLATE NOCASE_ES = ?"
                                     " OR trim(R.Descripcion) COLLATE NOCASE_ES = ?)");
        QVariantList p{Citado(strDescripcion), NumeroLocale::RecortarEspacios(strDescripcion)};
        // An empty strTipo searches every product code.
        if (!strTipo.isEmpty()) {
            sql += QStringLiteral(" AND R.IdTipoProducto = ?");
            p << strTipo;
        }
        // The highest or lowest matching id wins. Example: "Enero" stored as ids 4 and 9 gives 9
        // with blnUltima and 4 without it.
        sql += blnUltima ? QStringLiteral(" ORDER BY R.IdRemesa DESC LIMIT 1")
                         : QStringLiteral(" ORDER BY R.IdRemesa LIMIT 1");
        // No match yields a Null scalar, which toLongLong turns into 0.
        return gConexion().Escalar(sql, p).toLongLong();
    });
}

QList<Coleccion> CRemesasDB::rsGetActivos(qint64 lngremesa)
{
    return ConOrigen("  CRemesasDB.rsGetActivos  ", [&] {
        // The filter on O columns turns the LEFT JOIN into an inner match, so a remittance without
        // active orders yields no row instead of zeros.
        return gConexion().Consultar(
            QStringLiteral("SELECT sum(O.Importe) AS SumaImporteActivos, count(O.IdOrden) AS NumOrdenesActivas"
                           " FROM Remesas R LEFT JOIN Ordenes O ON R.IdRemesa = O.IdRemesa"
                           " WHERE O.Estado = 1 AND O.IdRemesa = ? GROUP BY R.IdRemesa"),
            {lngremesa});
    });
}

QList<Coleccion> CRemesasDB::rsGetTotales(qint64 lngremesa)
{
    return ConOrigen("  CRemesasDB.rsGetTotales  ", [&] {
        return gConexion().Consultar(
            QStringLiteral("SELECT sum(O.Importe) AS SumaImporte, count(O.IdOrden) AS NumOrdenes"
                           " FROM Remesas R LEFT JOIN Ordenes O ON R.IdRemesa = O.IdRemesa"
                           " WHERE O.IdRemesa = ? GROUP BY R.IdRemesa"),
            {lngremesa});
    });
}

Coleccion CRemesasDB::rsGetTotalesYActivos(qint64 lngremesa)
{
    return ConOrigen("  CRemesasDB.rsGetTotalesYActivos  ", [&] {
        // With no GROUP BY the aggregate always returns exactly one row, so first() has a row to
        // take. EXISTS makes a missing remittance look like one without orders. CASE without ELSE
        // gives Null for inactive orders, which sum and count skip. Example: an active order of
        // 100 and an inactive one of 50 give 150, 2, 100, 1.
        return gConexion()
            .Consultar(QStringLiteral("SELECT sum(Importe) AS SumaImporte, count(IdOrden) AS NumOrdenes,"
                                      " sum(CASE WHEN Estado = 1 THEN Importe END) AS SumaImporteActivos,"
                                      " count(CASE WHEN Estado = 1 THEN IdOrden END) AS NumOrdenesActivas"
                                      " FROM Ordenes WHERE IdRemesa = ?"
                                      " AND EXISTS (SELECT 1 FROM Remesas WHERE IdRemesa = ?)"),
                       {lngremesa, lngremesa})
            .first();
    });
}

void CRemesasDB::SaveDescRemesa(const QString &strDesc, qint64 lngremesa)
{
    ConOrigen("  CRemesasDB.SaveDescRemesa  ", [&] {
        gConexion().Execute(QStringLiteral("UPDATE Remesas SET Descripcion = ? WHERE IdRemesa = ?"), false,
                            {Citado(strDesc), lngremesa});
    });
}

// ---------------------------------------------------------------- checks

bool CRemesasDB::Comprobar_Remesa_Nac_Export(const QString &strIdRemesa, const QString & /*strEntidadOrdenante*/)
{
    return ConOrigen("  CRemesasDB.Comprobar_Remesa_Nac_Export  ", [&] {
        const qint64 id = Id(strIdRemesa);
        const DatosRemesa r = LeerRemesa(id);
        if (!r.existe)
            return false;
        // Product "8" groups by due date as well.
        const QList<Coleccion> grupos = SumasGrupos(id, r.tipo == u"8");
        // No active order means no group rows, and the export is refused as having no documents.
        if (grupos.isEmpty()) {
            Aviso(SinDocumentos(r.descripcion));
            return false;
        }
        for (const Coleccion &g : grupos) {
            const QVariant suma = g.Item(QStringLiteral("sumTotal"));
            // A Null or non-positive group sum stops the export. Example: orders of 100 and -100
            // to one beneficiary sum to 0 and are refused.
            if (EsNulo(suma) || suma.toLongLong() <= 0) {
                Aviso(GrupoNoPositivo(r.descripcion));
                return false;
            }
        }
        // Every order counts here, whatever its state; an amount at the limit passes.
        if (r.tipo == u"4" && ContarImportes(id, ">", LimiteNomina()) > 0 &&
            !Continuar(PreguntaLimite(r.descripcion,
                                      QStringLiteral(" Tiene pagos con importe superior al permitido para nóminas."))))
            return false;
        return true;
    });
}

bool CRemesasDB::Comprobar_Remesa_Export(const QString &strIdRemesa)
{
    return ConOrigen("  CRemesasDB.Comprobar_Remesa_Export  ", [&] {
        const qint64 id = Id(strIdRemesa);
        const DatosRemesa r = LeerRemesa(id);
        if (!r.existe)
            return false;
        // Fewer than one order, as counted by COrdenesDB::CountOrdenes_remesa, cancels the export
        // with the no-documents message.
        if (COrdenesDB().CountOrdenes_remesa(QString::number(id), true) < 1) {
            Aviso(SinDocumentos(r.descripcion));
            return false;
        }
        // Types 2 and 6 ask when any order is above the cross-border limit, types 3 and 7 when any
        // order is at or below it, and other types pass without a limit check. Example: with a
        // limit of 50000, an order of exactly 50000 raises the question for type 3 but not for
        // type 2.
        if (r.tipo == u"2" || r.tipo == u"6") {
            if (ContarImportes(id, ">", LimiteTransfronterizo()) > 0 &&
                !Continuar(PreguntaLimite(
                    r.descripcion,
                    QStringLiteral(" Tiene pagos con importe superior al permitido para pagos Transfronterizos."))))
                return false;
        } else if (r.tipo == u"3" || r.tipo == u"7") {
            if (ContarImportes(id, "<=", LimiteTransfronterizo()) > 0 &&
                !Continuar(PreguntaLimite(
                    r.descripcion,
                    QStringLiteral(" Tiene pagos con importe inferior o igual al permitido para pagos Especiales."))))
                return false;
        }
        return true;
    });
}

int CRemesasDB::Comprobar_Remesa_Update_Importe(const QString &strIdRemesa)
{
    return ConOrigen("  CRemesasDB.Comprobar_Remesa_Update_Importe  ", [&] {
        const qint64 id = Id(strIdRemesa);
        const DatosRemesa r = LeerRemesa(id);
        if (!r.existe)
            return 2;
        // "" or a non-numeric code gives 0, which matches no case below, so every row passes and
        // the result is 1.
        const int tipo = r.tipo.trimmed().toInt();

        QList<Coleccion> filas;
        // Types 5 to 8 take active orders per beneficiary group, with type 8 also split by due
        // date. Other types take one row per order in any state, since GROUP BY IdOrden makes
        // sumTotal each order's own amount.
        if (tipo >= 5 && tipo <= 8)
            filas = SumasGrupos(id, tipo == 8);
        else // one row per order, every state
            filas = gConexion().Consultar(QStringLiteral("SELECT sum(Importe) AS sumTotal FROM Ordenes"
                                                         " WHERE IdRemesa = ? GROUP BY IdOrden"),
                                          {id});

        // A limit is read only when a row must be measured against it.
        std::optional<qint64> transfronterizo, nomina;
        // No limit is read for types 1, 5 and 8, nor when there are no rows.
        auto maxTrans = [&] {
            if (!transfronterizo)
                transfronterizo = LimiteTransfronterizo();
            return *transfronterizo;
        };
        auto maxNomina = [&] {
            if (!nomina)
                nomina = LimiteNomina();
            return *nomina;
        };

        // Rows are checked in query order and the first failing row decides the code. Example: for
        // type 2 with rows of 0 and then one above the limit, the result is 2, not 3.
        for (const Coleccion &f : filas) {
            const QVariant v = f.Item(QStringLiteral("sumTotal"));
            // Null sums, from Null amounts, are skipped rather than failing.
            if (EsNulo(v))
                continue;
            const qint64 suma = v.toLongLong();
            switch (tipo) {
            case 1:
                if (suma <= 0) return 2;
                break;
            case 2:
            case 6:
                if (suma <= 0) return 2;
                if (suma > maxTrans()) return 3;
                break;
            case 3:
            case 7:
                if (suma <= 0) return 2;
                if (suma <= maxTrans()) return 4;
                break;
            case 4:
                if (suma <= 0) return 2;
                if (suma > maxNomina()) return 6;
                break;
            case 5:
            case 8:
                // Cheque and promissory-note groups report 5 where other types report 2.
                if (suma <= 0) return 5;
                break;
            default: break;
            }
        }
        return 1;
    });
}

bool CRemesasDB::Comprobar_Update_Importe_Mant(qint64 lngImporteAnt, qint64 lngImporte, const QString &strIdRemesa,
                                               const QString &strCodBen, const QString &strNbBen,
                                               const QString &strFechaVto)
{
    return ConOrigen("  CRemesasDB.Comprobar_Remesa_Update_Importe  ", [&] {
        // The name is compared as stored: trimmed, with any "|" it holds.
        QString sql = QStringLiteral("SELECT sum(O.Importe) - ? + ? AS sumTotal FROM Ordenes O, Beneficiarios B"
                                     " WHERE O.IdBeneficiario = B.IdBeneficiario AND O.IdRemesa = ?"
                                     " AND B.IdBeneficiario = ? AND B.Nombre = ?");
        QVariantList p{lngImporteAnt, lngImporte, Id(strIdRemesa), Id(strCodBen),
                       NumeroLocale::RecortarEspacios(strNbBen)};
        // A blank or whitespace-only due date means the group is not split by due date.
        const bool conVencimiento = !strFechaVto.trimmed().isEmpty();
        if (conVencimiento) {
            sql += QStringLiteral(" AND O.FechaVto = ?");
            // An unreadable due date throws ErrorApp 13 before the query runs.
            p << FechaObligatoria(strFechaVto, FechasRemesas::LeerUsuario(strFechaVto));
        }
        // FechaVto is added to the GROUP BY when it was filtered, so the query gives at most one
        // row per group.
        sql += QStringLiteral(" AND O.Estado = 1 GROUP BY O.IdBeneficiario, B.Nombre");
        if (conVencimiento)
            sql += QStringLiteral(", O.FechaVto");
        const QList<Coleccion> filas = gConexion().Consultar(sql, p);
        if (filas.isEmpty())
            return lngImporte >= 0;
        const QVariant v = filas.first().Item(QStringLiteral("sumTotal"));
        // A Null sum counts as failing.
        return !EsNulo(v) && v.toLongLong() > 0;
    });
}
