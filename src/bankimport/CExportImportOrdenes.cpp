// Imported orders: the record built from the order buffer and its insert, with the
// run's order counters and the first order of the run.
#include "export/CExportImport.h"

#include "core/Globals.h"
#include "orders/COrdenesDB.h"
#include "orders/FechasOrden.h"

Coleccion CExportImport::ConstruirColOrden()
{
    const TipoOrden &o = tOrden;
    const TablaFiltro &f = Filtro();
    // A text of blanks is no empty text: it is stored empty, not Null.
    const auto texto = [&f](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(f.Aplicar(s.trimmed())); };
    const auto fecha = [](const QDate &d) { return d.isNull() ? QVariant() : QVariant(FechasOrden::ISO(d)); };
    const auto id = [](qint64 n) { return n == 0 ? QVariant() : QVariant(QString::number(n)); };
    return Coleccion{
        {QStringLiteral("CodOrden"), QStringLiteral("0")},
        {QStringLiteral("CodRemesa"), o.lngIdRemesa},
        {QStringLiteral("IdBenef"), id(o.lngIdBeneficiario)},
        {QStringLiteral("Fecha"), fecha(o.datFechaVto)},
        // The cents read, exactly.
        {QStringLiteral("Importe"), o.curImporte},
        {QStringLiteral("MotivoPago"), o.strConcepto},
        {QStringLiteral("Gastos"), o.strGastos},
        {QStringLiteral("Observaciones"), texto(o.strObservaciones)},
        {QStringLiteral("FechaTalon"), fecha(o.datFechaTalon)},
        {QStringLiteral("Estado"), int(o.intEstado)},
        {QStringLiteral("Referencia12"), texto(o.strReferencia12)},
        {QStringLiteral("Referencia16"), texto(o.strReferencia16)},
        {QStringLiteral("IndicadorEstado"), texto(o.strIndicadorEstado)},
        {QStringLiteral("CodigoEstadistico"), texto(o.strCodigoEstadistico)},
        {QStringLiteral("PaisMercancia"), texto(o.strPaisMercancia)},
        {QStringLiteral("ConceptoPagoExterior"), texto(o.strConceptoPagoExterior)},
        {QStringLiteral("IdCuenta"), o.lngIdCuenta == 0 ? QVariant() : QVariant(f.Aplicar(QString::number(o.lngIdCuenta)))},
    };
}

qint64 CExportImport::GrabarOrden(const QString &strTipoProducto)
{
    // The checks read the order's product in the remittance buffer.
    tRemesa.strTipoProducto = strTipoProducto;
    if (!ComprobarTypeOrden()) {
        ++mImp.mlngOrdenesErroneas;
        return 0;
    }
    const Coleccion registro = ConstruirColOrden();
    const qint64 id = COrdenesDB().UpdateOrdenImport(registro);
    if (id <= 0) {
        ++mImp.mlngOrdenesErroneas;
        return id;
    }
    // The group rule at the end of the run marks only this run's orders.
    if (Globals::g.glngPrimeraOrdenImportada == 0)
        Globals::g.glngPrimeraOrdenImportada = id;
    ++mImp.mlngOrdenesImp;
    // Stored erroneous: counted in both.
    if (tOrden.intEstado == 0)
        ++mImp.mlngOrdenesErroneas;
    return id;
}
