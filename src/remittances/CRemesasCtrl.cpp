/*
 * Checks the chosen remittances before an export, and deletes a remittance with everything that
 * hangs from it. Comprobar_Remesa_Export reads "~"-terminated key lists and runs the national
 * check on the national keys and the general check on the remaining ones. DeleteRemesa removes the
 * log lines, orders, history links, orphaned entries and optionally the row in one transaction. It
 * then hands the freed archive paths either to BorrarArchivos or back to the caller.
 */
#include "remittances/CRemesasCtrl.h"

#include "core/ErrorApp.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "orders/COrdenesDB.h"
#include "platform/Dialogos.h"
#include "remittances/CHistoricosCtrl.h"
#include "remittances/CRemesasDB.h"
#include "reports/CLogDb.h"

namespace {

// "12~15~" as its identifiers; a blank list has none.
QStringList Identificadores(const QString &lista)
{
    // Example: " 12~15~ " is trimmed to "12~15~", the trailing "~" is dropped to give "12~15", and
    // the split gives "12" and "15".
    QString t = lista.trimmed();
    if (t.isEmpty())
        return {};
    if (t.endsWith(u'~'))
        t.chop(1);
    QStringList ids = t.split(u'~');
    for (QString &id : ids)
        id = id.trimmed();
    return ids;
}

} // namespace

bool CRemesasCtrl::Comprobar_Remesa_Export(const QString &strRemesas, const QString &strEntidadOrdenante,
                                           QString strRemTotales)
{
    try {
        CRemesasDB db;
        bool resultado = false;
        const QStringList nacionales = Identificadores(strRemesas);
        const QStringList todas = Identificadores(strRemTotales);
        // With national keys present, each one gets the national check with the ordering entity,
        // and the other keys of the full list get only the general check.
        if (!nacionales.isEmpty()) {
            resultado = true;
            // Every remittance is examined, so the user sees each one that fails.
            for (const QString &id : nacionales)
                if (!db.Comprobar_Remesa_Nac_Export(id, strEntidadOrdenante))
                    resultado = false;
            for (const QString &id : todas)
                if (!nacionales.contains(id) && !db.Comprobar_Remesa_Export(id))
                    resultado = false;
        } else if (!todas.isEmpty()) {
            resultado = true;
            for (const QString &id : todas)
                if (!db.Comprobar_Remesa_Export(id))
                    resultado = false;
        }
        // This is false when both lists are empty.
        return resultado;
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(835));
        return false;
    }
}

void CRemesasCtrl::DeleteRemesa(qint64 IdRemesa, bool blnSobreescribir, QStringList *archivosPendientes)
{
    QStringList rutas;
    ConOrigen(" CRemesasCtrl.DeleteRemesa ", [&] {
        Transaccion t(gConexion());
        // Log lines and orders go first, all inside the same transaction as the history steps.
        CLogDb().DeleteLogRemesa(IdRemesa);
        COrdenesDB().DeleteOrdenesRemesa(IdRemesa);
        CRemesasDB db;
        CHistoricosCtrl historicos;
        // The links are read before any of them goes.
        QList<qint64> entradas;
        for (const Coleccion &enlace : db.GetRemesaHist(IdRemesa))
            entradas << enlace.Item(QStringLiteral("IdHistorico")).toLongLong();
        // Each unlink runs in this transaction; only entries that lost their last link contribute
        // a path.
        for (const qint64 id : entradas) {
            const QString ruta = historicos.QuitarEnlace(id, IdRemesa);
            if (!ruta.isEmpty())
                rutas << ruta;
        }
        // With blnSobreescribir the remittance row stays, while its logs, orders and links are
        // removed.
        if (!blnSobreescribir)
            db.DeleteRemesa(IdRemesa);
        t.Confirmar();
    });
    // This runs after the commit. A caller with its own open transaction must collect the paths,
    // because BorrarArchivos would do nothing while that transaction is open.
    if (archivosPendientes)
        *archivosPendientes << rutas;
    else
        CHistoricosCtrl().BorrarArchivos(rutas);
}
