// The main window's order grid and the commands on one order: deletion, state, amount.
#include "orders/COrdenesCtrl.h"

#include "core/ErrorApp.h"
#include "core/TextoSQL.h"
#include "core/Validaciones.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"
#include "mainwindow/frmKesmo.h"
#include "orders/COrdenesDB.h"
#include "platform/vaSpread.h"
#include "remittances/FechasRemesas.h"
#include "reports/CLogDb.h"

#include <QApplication>
#include <QCursor>

namespace {

// The hourglass for as long as it lives.
class RelojDeArena {
public:
    // The cursor is restored when the object is destroyed, so every return and every caught error
    // of LoadSprOrdenes gets it back.
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
    RelojDeArena(const RelojDeArena &) = delete;
    RelojDeArena &operator=(const RelojDeArena &) = delete;
};

int ImagenEstado(const QVariant &estado)
{
    // A Null state counts as 0. State 1 gives picture 7, state 2 gives picture 8, and every other
    // value gives picture 9.
    switch (ValoresSQL::EsNulo(estado) ? 0 : estado.toLongLong()) {
    case 1: return 7;
    case 2: return 8;
    default: return 9; // erroneous, a stored 0 included
    }
}

// Which of the optional columns the product shows.
void ColumnasDelProducto(vaSpread *grid, const QString &strTipo)
{
    // The words are compared exactly. "Cheques" shows column 3 and hides columns 4 and 6;
    // "Pagarés" shows columns 3 and 6 and hides 4; any other word shows column 4 and hides columns
    // 3 and 6.
    const bool talones = strTipo == u"Cheques" || strTipo == u"Pagarés";
    grid->SetColHidden(3, !talones);
    grid->SetColHidden(4, talones);
    grid->SetColHidden(6, strTipo != u"Pagarés");
}

void TiposDeColumna(vaSpread *grid)
{
    grid->SetTipoColumna(1, vaSpread::TipoCelda::Imagen);
    grid->SetTipoColumna(5, vaSpread::TipoCelda::Numero, 2, true);
    grid->SetTipoColumna(6, vaSpread::TipoCelda::Fecha);
    // Column 7 holds the whole-number IdOrden that IdOrdenDeFila reads back in the mass change.
    grid->SetTipoColumna(7, vaSpread::TipoCelda::Numero, 0, false);
}

} // namespace

long COrdenesCtrl::LoadSprOrdenes(vaSpread *ListaOrdenes, qint64 IdRemesa, const QString &strTipo)
{
    RelojDeArena reloj;
    try {
        // One pass over a cursor: a remittance may hold tens of thousands of orders.
        Recordset rs = COrdenesDB().rsGetOrdenesRemesa(IdRemesa);
        // The rows are cleared and the columns set up before the empty test, so an empty
        // remittance still gets its product's columns and is left with row 0 current.
        ListaOrdenes->SetMaxRows(0);
        TiposDeColumna(ListaOrdenes);
        ColumnasDelProducto(ListaOrdenes, strTipo);
        if (rs->Eof()) {
            ListaOrdenes->SetRow(0);
            return 0;
        }
        // A field is found by its name in any case; a name that matches no field gives -1.
        const auto campo = [&rs](const char *nombre) {
            for (int i = 0; i < rs->FieldCount(); ++i)
                if (rs->FieldName(i).compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        // The indices are looked up once, before the loop over the rows.
        const int estado = campo("estado"), beneficiario = campo("Beneficiario"), direccion = campo("Direccion"),
                  cuenta = campo("Cuenta"), importe = campo("importe"), fecha = campo("Fecha"),
                  codOrden = campo("CodOrden");
        vaSpread::Carga carga(ListaOrdenes);
        for (; !rs->Eof(); rs->MoveNext()) {
            carga.NuevaFila();
            // The picture's number in the main window's image list, and the picture.
            const int imagen = ImagenEstado(rs->Field(estado));
            carga.SetImagen(1, imagen, frmKesmo::Imagen(imagen));
            carga.SetText(2, Globals::strQuitarEscape(rs->Field(beneficiario).toString()));
            carga.SetText(3, Globals::strQuitarEscape(rs->Field(direccion).toString()));
            carga.SetText(4, Globals::FormatoIBAN(rs->Field(cuenta).toString()));
            const QVariant monto = rs->Field(importe);
            // A Null amount leaves an empty cell instead of 0.
            if (ValoresSQL::EsNulo(monto))
                carga.SetText(5, QString());
            else
                carga.SetNumero(5, monto.toLongLong());
            carga.SetText(6, FechasRemesas::Mostrar(rs->Field(fecha)));
            carga.SetNumero(7, rs->Field(codOrden).toLongLong());
        }
        carga.Terminar();
        ListaOrdenes->SetRow(1);
        ListaOrdenes->SetSelModeSelected(1, true);
        return 0;
    } catch (const ErrorApp &e) {
        // An ErrorApp gives its own number, and any other std::exception gives -1.
        return e.numero;
    } catch (const std::exception &) {
        return -1;
    }
}

void COrdenesCtrl::DeleteOrden(qint64 lngOrden)
{
    ConOrigen("COrdenesCtrl.DeleteOrden", [&] {
        Transaccion t(gConexion());
        // The log lines are deleted before the order, inside the transaction, so an error before
        // Confirmar leaves both.
        CLogDb().DeleteLogOrden(lngOrden);
        COrdenesDB().DeleteOrden(lngOrden);
        t.Confirmar();
    });
}

bool COrdenesCtrl::UpdateEstadoOrden(int IntEstado, qint64 lngCodOrden)
{
    try {
        // The affected-row count is read only when the database call answered true, and it refers
        // to that update, so the two calls must stay together.
        return COrdenesDB().UpdateEstadoOrden(IntEstado, lngCodOrden) && gConexion().FilasAfectadas() > 0;
    } catch (const ErrorApp &) {
        return false;
    }
}

qint64 COrdenesCtrl::GetImporteOrdenes(qint64 lngOrden)
{
    return ConOrigen("COrdenesCtrl.GetImporteOrdenes",
                     [&] { return COrdenesDB().GetImporteOrdenes(lngOrden).value_or(0); });
}
