#pragma once
// The read-only preview of a bank file into the payment viewer (FrmDetalleHistorico,
// filled by control name): one tree node per operation group and product type in
// trwRemesas, one row per payment in sprOrdenes, the ordering party in LblOrdenante,
// LblcccOrdenante and LblFechaGeneracion. It stores nothing, asks no permission, checks
// no length, order or total, and uses the engine's buffers as scratch space.
#include <QString>
#include <QtGlobal>

#include <array>

class CExportImport;
class LectorLineas;
class QByteArray;
class QWidget;

class PreviaFichero {
public:
    PreviaFichero(CExportImport &motor, QWidget *frm);

    // Reads the open file from its current line to its end; the payment still in hand
    // at the end is shown too.
    void LeerImportacionPreview(LectorLineas &fichero);

    // The key of the group's node of product type strTipoRem ("1" to "8"), made when the
    // group has none yet: "RTN1", "RNN1", ... numbered per type through the whole file.
    // "" for any other type.
    QString add_Remesa_trw(const QString &strTipoRem);
    // The ordering party, its account and the file's date into the three labels.
    void Rellena_ordenante_preview();
    // The payment in hand as a new last row of the grid, under node strRemesaAct.
    void add_Orden_spr(const QString &strRemesaAct);

    // The last node number made per product type (index 0 is type "1").
    const std::array<qint64, 8> &tNodoTipo() const { return mNodoTipo; }

private:
    void Linea(const QByteArray &linea);
    void Detalle(int dato, const QByteArray &linea);
    // Shows the payment in hand (and the ordering party once after its 001 record), then
    // empties the buffers.
    void MostrarPago();

    CExportImport &m;
    QWidget *mFrm;
    // Per product type: the current operation group has its node already.
    std::array<bool, 8> mRemesaTipo{};
    std::array<qint64, 8> mNodoTipo{};
    // The data numbers read for the payment in hand, one bit each.
    quint64 mDatosOrden = 0;
};
