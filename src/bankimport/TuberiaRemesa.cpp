/*
 * Checks, builds and stores one imported remittance for the importers, reading and writing
 * everything through the PoliticaImportacion they pass in. Comprobar fills a blank description
 * from the window's name and reports a missing process date. Registro builds the record from the
 * policy's remittance buffer, adding the run's number as a suffix and passing the name through the
 * policy's text filter, and asks through EleccionRemesa when a remittance of that name and product
 * already exists. Guardar calls Registro, stores the record and sends the notice. The answer
 * travels from Registro to Guardar in the policy's OpcionRemesa, which Guardar clears only after a
 * store that returns a non-zero id.
 */
#include "bankimport/TuberiaRemesa.h"

#include "bankimport/EleccionRemesa.h"
#include "bankimport/PoliticaImportacion.h"
#include "core/TipoProducto.h"
#include "export/TablaFiltro.h"
#include "platform/Reloj.h"
#include "remittances/CRemesasCtrl.h"
#include "remittances/CRemesasDB.h"
#include "remittances/FechasRemesas.h"

namespace TuberiaRemesa {
namespace {
// The answers EleccionRemesa::Preguntar can give: overwrite the existing remittance, add orders to
// it, or create a new one. Registro turns any other answer into kAgregar.
const QString kSobreescribir = QStringLiteral("1");
const QString kAgregar = QStringLiteral("2");
const QString kNueva = QStringLiteral("3");
} // namespace

bool Comprobar(PoliticaImportacion &p)
{
    TipoRemesa &r = p.BuferRemesa();
    // Only a blank description is replaced, and only when the window has a name. Otherwise the
    // blank stays, and the record's name is just the suffix.
    if (r.strDescripcion.trimmed().isEmpty()) {
        const QString nombre = p.NombreRemesaVentana();
        if (!nombre.isEmpty())
            r.strDescripcion = nombre;
    }
    // Reported or not, it is no failure: the record dates it today.
    if (r.datFEmision.isNull())
        p.SinFechaEmision();
    return true;
}

Coleccion Registro(PoliticaImportacion &p)
{
    const TipoRemesa &r = p.BuferRemesa();
    const qint64 numero = p.NumRemesa();
    // A run number of 0 or below adds no suffix. A number of 2 turns "Pagos" into "Pagos2" before
    // the text filter runs.
    const QString sufijo = numero > 0 ? QString::number(numero) : QString();
    const QString nombre = p.FiltroTextos().Aplicar((r.strDescripcion + sufijo).trimmed());
    const QString tipo = p.TipoProductoRemesa();

    // The search uses the filtered name, the same text that is stored. Id 0 means no remittance of
    // that name and product exists, and then no question is asked.
    qint64 id = CRemesasCtrl().lngBuscarDescripcion(nombre, tipo);
    QString &opcion = p.OpcionRemesa();
    if (id != 0) {
        const QString respuesta = EleccionRemesa::Preguntar(nombre);
        // Closing the window without a choice adds the orders, as "2" does: call it so,
        // so that the notice tells what happened.
        opcion = respuesta == kSobreescribir || respuesta == kNueva ? respuesta : kAgregar;
        // On overwrite the id is kept, so the store rewrites that same row. On new the id becomes
        // 0, so a fresh row is made. On add the id stays, and the orders join the existing
        // remittance.
        if (opcion == kSobreescribir)
            // The row stays and is rewritten; its archived files wait for the commit.
            CRemesasCtrl().DeleteRemesa(id, true, &p.ArchivosPendientes());
        else if (opcion == kNueva)
            id = 0;
    }

    // A missing process date is stored as today's date, in the remittances' display format.
    const QDate fecha = r.datFEmision.isNull() ? Reloj::Hoy() : r.datFEmision;
    Coleccion registro{{QStringLiteral("IdRemesa"), id}, {QStringLiteral("Descripcion"), nombre}};
    // IdDivisa enters the record only when the policy says remittances carry a currency.
    if (p.RemesaConDivisa())
        registro.Add(QStringLiteral("IdDivisa"), r.strIdDivisa);
    registro.Add(QStringLiteral("FEmision"), FechasRemesas::Mostrar(fecha));
    registro.Add(QStringLiteral("TipoProducto"), tipo);
    registro.Add(QStringLiteral("Referencia12"), r.strReferencia12);
    registro.Add(QStringLiteral("Referencia16"), r.strReferencia16);
    return registro;
}

qint64 Guardar(PoliticaImportacion &p)
{
    const Coleccion registro = Registro(p);
    // A 0 id means nothing was stored: OpcionRemesa keeps its answer and no notice is sent.
    const qint64 id = CRemesasDB().UpdateRemesaImportacion(registro);
    if (id == 0)
        return 0;
    QString &opcion = p.OpcionRemesa();
    // When no remittance of that name existed, Registro left OpcionRemesa untouched, and an empty
    // answer gives the "created" notice.
    const QString prefijo = opcion == kSobreescribir ? QStringLiteral("Se ha sobreescrito la remesa ")
                          : opcion == kAgregar       ? QStringLiteral("Se van a añadir ordenes a la remesa ")
                                                     : QStringLiteral("Se ha creado la remesa ");
    p.AvisoRemesa(prefijo + registro.Texto(QStringLiteral("Descripcion")) + QStringLiteral(" del tipo ") +
                  Tools::strDescripcionTipoProducto(p.TipoProductoRemesa()));
    // Cleared so that the next remittance of the run starts without an answer.
    opcion.clear();
    return id;
}

} // namespace TuberiaRemesa
