#pragma once
// The only SQL over the remittance table Remesas, the export's pre-checks and amount
// re-checks of a remittance's orders, and the remittance side of the file history
// (Remesas_Historico). Result sets come back as records keyed by the statement's field
// names; amounts are integer cents, dates the stored 'yyyy-mm-dd' text. An instance holds
// no state. Errors are raised again under each member's own source text.
#include "core/Coleccion.h"
#include "remittances/StrCRemesas.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class CRemesasDB {
public:
    // IdRemesa, Descripcion, FEmision, IdTipoProducto of the product word and kind word's
    // type, by Descripcion.
    QList<Coleccion> GetRemesasTipo(const QString &strTipo, const QString &strSubTipo);
    // The remittance grid: IdRemesa, Descripcion, FEmision, SumaImporte (every order, Null
    // without orders), NumOrdenes; by Descripcion.
    QList<Coleccion> GetRemesasSpr(const QString &strTipo, const QString &strSubTipo = {});
    // strDescripcion, fecFEmision, strTipoProducto, strReferencia12, strReferencia16; no
    // row when there is no such remittance.
    QList<Coleccion> GetRemesa(qint64 IdRemesa);
    // Stores a remittance from the remittance window: its description trimmed with "|" as
    // "/". Returns the IdRemesa written (the new one after an insert).
    qint64 UpdateRemesa(const StrCRemesas &colRemesa);

    // Pre-export check of one national / cross-border or special remittance; shows the
    // remittance's message or question (" Exportación") and answers whether it may go.
    bool Comprobar_Remesa_Nac_Export(const QString &strIdRemesa, const QString &strEntidadOrdenante);
    bool Comprobar_Remesa_Export(const QString &strIdRemesa);

    // The product code, "" when there is no such remittance.
    QString GetProductoRemesa(qint64 lngremesa);
    // The row only; the cascade is CRemesasCtrl::DeleteRemesa.
    void DeleteRemesa(qint64 IdRemesa);
    // Sets FEmision; an empty text or one that is no date (user's order or 'yyyy-mm-dd')
    // changes nothing.
    void UpdateFechaRemesa(const QString &strFecha, qint64 lngCodRemesa);
    // The stored FEmision as it is (Null included), and setting it back to such a value.
    QVariant GetFEmision(qint64 lngCodRemesa);
    void RestaurarFEmision(qint64 lngCodRemesa, const QVariant &valor);
    // Stores an imported remittance with its description as passed; returns its IdRemesa.
    qint64 UpdateRemesaImportacion(const StrCRemesas &colRemesa);

    // History links: IdRemesa, IdHistorico of a remittance; the number of remittances an
    // entry is linked to; one link (IdHistorico not 0) or all of the remittance; the entry.
    QList<Coleccion> GetRemesaHist(qint64 IdRemesa);
    long GetRemesasHist(qint64 IdHistorico);
    bool DeleteRemesasHist(qint64 IdRemesa, qint64 IdHistorico = 0);
    bool DeleteHist(qint64 IdHistorico);

    // The IdRemesa whose trimmed description equals the trimmed text without regard to
    // case (with "|" as "/" or as passed), of that product code when given, the newest
    // with blnUltima, else the oldest; 0 when none.
    qint64 lngBuscarDescripcion(const QString &strDescripcion, const QString &strTipo, bool blnUltima);
    // SumaImporteActivos, NumOrdenesActivas / SumaImporte, NumOrdenes; no row when the
    // remittance has no (active) order.
    QList<Coleccion> rsGetActivos(qint64 lngremesa);
    QList<Coleccion> rsGetTotales(qint64 lngremesa);
    // Both in one pass over the remittance's orders: SumaImporte, NumOrdenes,
    // SumaImporteActivos, NumOrdenesActivas (counts 0 and sums Null when there are none).
    Coleccion rsGetTotalesYActivos(qint64 lngremesa);
    // A new description, trimmed with "|" as "/".
    void SaveDescRemesa(const QString &strDesc, qint64 lngremesa);

    // Code of the remittance's stored orders after an amount change: 1 passes; 2 missing
    // remittance or an amount or group at or below 0; 3 above the cross-border limit;
    // 4 at or below it (special); 5 a cheque or promissory-note group at or below 0;
    // 6 above the payroll limit. Shows nothing.
    int Comprobar_Remesa_Update_Importe(const QString &strIdRemesa);
    // Whether replacing one active order's amount (cents) keeps its beneficiary group
    // (IdBeneficiario, name and, when strFechaVto is given in the user's date form, due
    // date) above 0; without active orders in the group, whether the new amount is >= 0.
    bool Comprobar_Update_Importe_Mant(qint64 lngImporteAnt, qint64 lngImporte, const QString &strIdRemesa,
                                       const QString &strCodBen, const QString &strNbBen,
                                       const QString &strFechaVto);
};
