// Amount changes under the remittance's amount rules: the amount edited in the grid and
// the mass change of the marked orders. Both run in one transaction that the rule check
// reads inside, and undo it when the remittance would break its rules.
#include "orders/COrdenesCtrl.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "orders/COrdenesDB.h"
#include "orders/ValorMasivo.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "remittances/CRemesasDB.h"

#include <optional>

namespace {

constexpr int kImposible = 99; // an amount the payment file cannot hold
const QString kNoSeRealizaran = QStringLiteral("Los cambios no se realizarán porque se generarían ");
const QString kCR = QStringLiteral("\r");

// A configured limit, a "."-decimal text, as "#,##0.00" in the user's locale.
QString Limite(const QString &valor, const char *clave)
{
    try {
        return Importe::ATexto(Importe::DeLimiteINI(valor, clave));
    } catch (const ErrorApp &) {
        return valor.trimmed(); // shown as written; the checks themselves refuse it
    }
}

QString LimiteTransfronterizo() { return Limite(Globals::g.gstrValorMaximoTransfronterizo, "Valor Maximo Transfronterizo"); }
QString LimiteNomina() { return Limite(Globals::g.gstrValorMaximoNomina, "Valor Maximo Nomina"); }

QString Linea(const char *primera, const QString &segunda)
{
    return kNoSeRealizaran + QString::fromUtf8(primera) + kCR + segunda;
}

// The texts of the grid's amount edit ("Pagos " and "Nóminas " keep their blanks).
QString MensajeImporte(int codigo)
{
    const QString superior = QStringLiteral("con importe superior a ");
    switch (codigo) {
    case 3:
        return Linea("Pagos Transfronterizos", superior + LimiteTransfronterizo() + QStringLiteral(" €."));
    case 4:
        return Linea("Pagos Especiales",
                     QStringLiteral("con importe inferior o igual a ") + LimiteTransfronterizo() + QStringLiteral(" €."));
    case 5:
        return Linea("Pagos ", QStringLiteral("con importe igual a 0 €."));
    case 6:
        return Linea("Pagos de Nóminas ", superior + LimiteNomina() + QStringLiteral(" €."));
    default:
        return kNoSeRealizaran + QStringLiteral("Pagos con importe inferior o igual a 0 €.");
    }
}

// The texts of the mass change.
QString MensajeMasivo(int codigo)
{
    switch (codigo) {
    case 0:
    case 2:
        return Linea("Pagos", QStringLiteral("con importe inferior o igual a 0 €."));
    case 3:
    case 4:
    case 6:
        return MensajeImporte(codigo);
    case 5:
        return Linea("grupos", QStringLiteral("con importe inferior o igual a 0 €."));
    default:
        return kNoSeRealizaran + QStringLiteral("Pagos con importes imposibles de exportar.");
    }
}

void Avisar(const QString &texto)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(10780));
}

// The order id of a grid row, from its column 7.
qint64 IdOrdenDeFila(vaSpread *grid, int fila)
{
    qint64 id = 0;
    if (grid->GetNumero(7, fila, id))
        return id;
    bool ok = false;
    id = grid->GetText(7, fila).trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorApp(13, QStringLiteral("No coinciden los tipos"), QStringLiteral("COrdenesCtrl.UpdateCampoOrden"));
    return id;
}

} // namespace

int COrdenesCtrl::Comprobar_cambios(qint64 lngremesa)
{
    return ConOrigen("COrdenesCtrl.Comprobar_cambios",
                     [&] { return CRemesasDB().Comprobar_Remesa_Update_Importe(QString::number(lngremesa)); });
}

bool COrdenesCtrl::SaveImporteOrdenes(qint64 centimos, qint64 lngOrden, qint64 lngremesa)
{
    return ConOrigen("COrdenesCtrl.SaveImporteOrdenes", [&] {
        std::optional<Transaccion> t(std::in_place, gConexion());
        const bool escrito = COrdenesDB().SaveImporteOrdenes(centimos, lngOrden);
        const int codigo = Comprobar_cambios(lngremesa);
        if (codigo == 1) {
            t->Confirmar();
        } else {
            t.reset(); // undone before the user is told
            Avisar(MensajeImporte(codigo));
        }
        return escrito;
    });
}

bool COrdenesCtrl::UpdateCampoOrden(int intCampo, const QString &strValor, vaSpread *sprSpread, qint64 lngremesa)
{
    sprSpread->SetCol(7);
    // Remarks too run in one transaction: an order that stops the loop undoes them all.
    std::optional<Transaccion> t(std::in_place, gConexion());
    COrdenesDB db;
    bool parada = false;
    for (int fila = 1; fila <= sprSpread->MaxRows() && !parada; ++fila) {
        sprSpread->SetRow(fila);
        if (!sprSpread->SelModeSelected())
            continue;
        const qint64 id = IdOrdenDeFila(sprSpread, fila);
        bool escrito = true;
        switch (intCampo) {
        case ValorMasivo::kImportes: escrito = db.UpdateImporteOrden(strValor, id); break;
        case ValorMasivo::kFechas: db.UpdateFechaOrden(strValor, id); break;
        case ValorMasivo::kObservaciones: db.UpdateObservacionesOrden(strValor, id); break;
        default: break;
        }
        parada = !escrito || !db.ComprobarOverflowImporte(id);
    }

    int codigo = 1;
    if (parada)
        codigo = kImposible;
    else if (intCampo == ValorMasivo::kImportes || intCampo == ValorMasivo::kFechas)
        codigo = Comprobar_cambios(lngremesa);
    if (codigo == 1) {
        t->Confirmar();
    } else {
        t.reset();
        Avisar(MensajeMasivo(codigo));
    }
    return false;
}
