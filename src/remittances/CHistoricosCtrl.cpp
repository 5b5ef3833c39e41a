/*
 * Keeps the history of a remittance's exported files: it fills the history grid, answers whether a
 * remittance has any entry, and removes a remittance's link to an entry. Removing an entry takes
 * two steps. QuitarEnlace runs inside the caller's transaction and returns the archived path only
 * when the entry lost its last link. BorrarArchivos then deletes that file after the commit, and
 * only when no entry still names it, the file exists and it lies in the history folder. Because
 * BorrarArchivos does nothing while a transaction is open, it must be called after Confirmar.
 */
#include "remittances/CHistoricosCtrl.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "platform/ArchivosHistorico.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "remittances/CHistoricosDB.h"
#include "remittances/CRemesasDB.h"
#include "remittances/FechasRemesas.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Label for errors raised while reading the history.
const char *const kOrigenLista = "CHistoricosCtrl.LoadSpreadHistorico";
// Label for errors raised while deleting; it is the same text CRemesasCtrl::DeleteRemesa uses, so
// errors from both paths report under one origin.
const char *const kOrigenBorrado = " CRemesasCtrl.DeleteRemesa ";

// Parses a filter date as the user typed it; an unreadable one raises ErrorApp 13 quoting the
// text.
QDate FechaFiltro(const QString &texto)
{
    const QDate f = FechasRemesas::LeerUsuario(texto);
    if (!f.isValid())
        throw ErrorApp(13, QStringLiteral("No coinciden los tipos: '%1' no es una fecha.").arg(texto));
    return f;
}

// Another entry may still name the same copy (one overwritten by a later export).
bool OtraEntradaLaNombra(const QString &ruta)
{
    // Matches the exact path text. It runs after the caller's commit, so the entry just removed no
    // longer counts, while any other entry with the same path keeps the copy.
    return gConexion()
               .Escalar(QStringLiteral("SELECT count(*) FROM Historicos WHERE Descripcion = ?"), {ruta})
               .toLongLong() > 0;
}

} // namespace

int CHistoricosCtrl::LoadSpreadHistorico(vaSpread *sprHistorico, qint64 IdRemesa, const QString &strFechaDesde,
                                         const QString &strFechaHasta)
{
    return ConOrigen(kOrigenLista, [&] {
        // The filter applies only when both dates are given; with just one of them every entry is
        // listed.
        const bool filtro = !strFechaDesde.isEmpty() && !strFechaHasta.isEmpty();
        QDate desde, hasta;
        if (filtro) {
            // The dates are parsed before the grid is cleared, so a bad date raises and the grid
            // keeps its old rows.
            desde = FechaFiltro(strFechaDesde);
            hasta = FechaFiltro(strFechaHasta);
        }
        // The rows are read before SetMaxRows(0) for the same reason: a failed query leaves the
        // grid as it was.
        const QList<Coleccion> filas = CHistoricosDB().GetHistoricosRemesa(IdRemesa);
        sprHistorico->SetMaxRows(0);
        for (const Coleccion &f : filas) {
            const QVariant generada = f.Item(QStringLiteral("strFechaGeneracion"));
            if (filtro) {
                // While filtering, an entry whose stored date cannot be read is hidden. Both ends
                // are included: with a range of 1 to 31 March, an entry of 31 March shows and one
                // of 1 April is skipped.
                const QDate d = FechasRemesas::Leer(generada, false);
                if (!d.isValid() || d < desde || d > hasta)
                    continue;
            }
            const int fila = sprHistorico->AgregarFila();
            const QString ruta = f.Texto(QStringLiteral("strDescripcion"));
            sprHistorico->SetText(1, fila, ruta);
            // An entry can outlive its file (deleted by hand, or an export stopped between
            // recording it and naming the file): the list says so.
            if (!QFileInfo::exists(ruta.trimmed()))
                sprHistorico->SetNotaCelda(1, fila, QStringLiteral("El fichero no existe."));
            sprHistorico->SetText(2, fila, FechasRemesas::Mostrar(generada));
            sprHistorico->SetText(3, fila, f.Texto(QStringLiteral("lngIdHistorico")));
        }
        // The fill always answers 0; failures come out as exceptions from ConOrigen.
        return 0;
    });
}

bool CHistoricosCtrl::DeleteHistoricoRemesa(qint64 lngIdHist, qint64 IdRemesa)
{
    const QString ruta = ConOrigen(kOrigenBorrado, [&] {
        // The unlink and the possible entry removal commit together; if QuitarEnlace raises,
        // Confirmar is never reached.
        Transaccion t(gConexion());
        const QString r = QuitarEnlace(lngIdHist, IdRemesa);
        t.Confirmar();
        return r;
    });
    // This runs after the lambda has committed. An empty path means the entry still has other
    // links or stored no path, so there is no file to consider.
    if (!ruta.isEmpty())
        BorrarArchivos({ruta});
    // This always answers true; errors propagate from ConOrigen instead.
    return true;
}

bool CHistoricosCtrl::TieneHistoricos(qint64 IdRemesa)
{
    return ConOrigen(kOrigenLista, [&] { return CHistoricosDB().blnTieneHistoricos(IdRemesa); });
}

QString CHistoricosCtrl::QuitarEnlace(qint64 lngIdHist, qint64 IdRemesa)
{
    return ConOrigen(kOrigenBorrado, [&] {
        CRemesasDB db;
        // The link goes first, so the count below no longer includes it.
        db.DeleteRemesasHist(IdRemesa, lngIdHist);
        // Counted after this link went: an entry is never left without a link, nor removed
        // while another remittance still holds it.
        if (db.GetRemesasHist(lngIdHist) > 0)
            return QString();
        // The path is read before DeleteHist, because once the row is gone it can no longer be
        // read.
        const QString ruta = CHistoricosDB().GetArchivoHistorico(lngIdHist);
        db.DeleteHist(lngIdHist);
        return ruta;
    });
}

void CHistoricosCtrl::BorrarArchivos(const QStringList &rutas)
{
    // While a transaction is open nothing is touched, because a rollback would restore rows that
    // still name these files.
    if (rutas.isEmpty() || gConexion().EnTransaccion())
        return;
    QStringList fallidos;
    QSet<QString> vistas;
    for (const QString &ruta : rutas) {
        // The same path can arrive twice, for example when a remittance lost two entries that name
        // one copy; it is examined once and named at most once in the message.
        if (ruta.isEmpty() || vistas.contains(ruta))
            continue;
        vistas.insert(ruta);
        try {
            // Files are skipped when still named, already missing (which is not an error) or
            // outside gstrRutaHistorico.
            if (OtraEntradaLaNombra(ruta) || !ArchivosHistorico::Existe(ruta) ||
                !ArchivosHistorico::DentroDe(ruta, Globals::g.gstrRutaHistorico))
                continue;
        } catch (const ErrorApp &) {
            continue; // unsure whether it is still named: the copy stays
        }
        // The real path is deleted, but the failure message lists the path as it was stored.
        if (!ArchivosHistorico::Borrar(ArchivosHistorico::RutaReal(ruta)))
            fallidos << ruta;
    }
    // All failures are reported together in a single message.
    if (!fallidos.isEmpty())
        Dlg::MsgBox(QStringLiteral("No se ha podido eliminar del histórico el archivo:") + QStringLiteral("\r\n") +
                        fallidos.join(QStringLiteral("\r\n")),
                    Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, Globals::Texto(1202));
}
