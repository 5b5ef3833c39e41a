/*
 * Connects the import-log viewer's lists and grid to CLogDb. Each method builds a fresh CLogDb,
 * asks it for days, a day's runs or a run's lines, and writes the answer into the widget it was
 * given. The calls go in this order: the day list is loaded first, which also empties the run
 * list; runs are then added for a chosen day; lines are loaded for a day and run. Lists are filled
 * through Anadir, so filling one never reports a choice and the viewer's handlers do not run.
 */
#include "reports/CLogCtrl.h"

#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/TipoProducto.h"
#include "platform/vaSpread.h"
#include "remittances/FechasRemesas.h"
#include "reports/CLogDb.h"

#include <QComboBox>

namespace {

// Adds entries at the end of a list as code does: the selection stays as it was (none
// in an empty list) and no choice is reported.
void Anadir(QComboBox *lista, const QStringList &textos)
{
    // Blocked signals keep addItems and the index restore from firing currentIndexChanged, which
    // the viewer uses to load runs or lines.
    const QSignalBlocker bloqueo(lista);
    // Qt selects the first entry when items are added to an empty list. Restoring the saved index
    // undoes that: an empty list gives -1, addItems would make it 0, and setCurrentIndex(-1) puts
    // it back.
    const int elegida = lista->currentIndex();
    lista->addItems(textos);
    lista->setCurrentIndex(elegida);
}

} // namespace

int CLogCtrl::LoadComboFechaImp(QComboBox *ComboFechas)
{
    return ConOrigen("CLogCtrl.LoadComboFechaImp", [&] {
        const QList<QDate> dias = CLogDb().GetDistintImportacionesFecha();
        {
            // Clearing under the blocker reports no change of selection.
            const QSignalBlocker bloqueo(ComboFechas);
            ComboFechas->clear();
        }
        // Runs of the day shown before would otherwise stay listed beside the new days.
        Controles(ComboFechas->window()).Clear(QStringLiteral("cboOrden"));
        QStringList textos;
        for (const QDate &dia : dias)
            textos << FechasRemesas::Mostrar(dia);
        // Nothing ends up selected, so no day's runs load until the user picks one.
        Anadir(ComboFechas, textos);
        return 0;
    });
}

int CLogCtrl::LoadComboOrdenImp(QComboBox *ComboOrden, const QDate &strFecha)
{
    return ConOrigen("CLogCtrl.LoadComboOrdenImp", [&] {
        QStringList textos;
        // Run numbers are written as plain decimals; the viewer reads the chosen one back as a
        // whole number.
        for (const int run : CLogDb().GetDistintImportacionesOrden(strFecha))
            textos << QString::number(run);
        Anadir(ComboOrden, textos);
        return 0;
    });
}

int CLogCtrl::LoadLineasImp(vaSpread *SprLog, const QDate &strFecha, int intOrden)
{
    return ConOrigen("CLogCtrl.LoadLineasImp", [&] {
        // Emptying the grid first keeps rows of the previous run from staying under the new ones
        // that AgregarFila appends.
        SprLog->SetMaxRows(0);
        const QList<Coleccion> lineas = CLogDb().GetLog(strFecha, intOrden);
        for (const Coleccion &l : lineas) {
            const int fila = SprLog->AgregarFila();
            SprLog->SetText(1, fila, l.Texto(QStringLiteral("strDescripcionRem")));
            const QVariant tipo = l.Item(QStringLiteral("IdTipoProducto"));
            // A line with no remittance has a Null product, so the cell stays empty instead of
            // looking up a description.
            SprLog->SetText(2, fila, tipo.isNull() ? QString() : Tools::strDescripcionTipoProducto(tipo.toString()));
            SprLog->SetText(4, fila, l.Texto(QStringLiteral("strNombreBen")));
            SprLog->SetText(5, fila, FechasRemesas::Mostrar(l.Item(QStringLiteral("strFechaTalon"))));
            // The amount stays whole cents; column 6 shows it with two decimals.
            SprLog->SetNumero(6, fila, l.Item(QStringLiteral("dblImporteOrd")).toLongLong());
            SprLog->SetText(7, fila, l.Texto(QStringLiteral("strDescripcionLog")));
        }
        return 0;
    });
}

bool CLogCtrl::DeleteLog(const QDate &strFecha, int lngOrden)
{
    // Returns CLogDb's own result unchanged.
    return ConOrigen("CLogCtrl.DeleteLog", [&] { return CLogDb().DeleteLog(strFecha, lngOrden); });
}
