// CRemesasCtrl: what fills the windows that show remittances, by control name: the main
// window's remittance grid and totals, the export's and report's pick list, and the
// remittance window.
#include "remittances/CRemesasCtrl.h"

#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/Importe.h"
#include "core/RelojArena.h"
#include "core/TextoSQL.h"
#include "core/Textos.h"
#include "core/TipoProducto.h"
#include "mainwindow/frmKesmo.h"
#include "platform/Dialogos.h"
#include "platform/Reloj.h"
#include "platform/vaSpread.h"
#include "remittances/CHistoricosCtrl.h"
#include "remittances/CRelaciones.h"
#include "remittances/CRemesasDB.h"
#include "remittances/FechasRemesas.h"
#include "remittances/NombresRemesas.h"

#include <QLocale>

using namespace NombresRemesas;

namespace {

using Tipo = vaSpread::TipoCelda;

// Amounts come back as integer cents; a missing sum is no amount at all.
qint64 Centimos(const QVariant &v) { return v.isNull() ? 0 : v.toLongLong(); }

// The leading whole number of a label's text, as the totals read their counts back.
qint64 Valor(const QString &texto)
{
    // Example: "  -12 orders" gives "-12" and so -12. A text without leading digits, such as "abc"
    // or "+", gives 0.
    const QString t = texto.trimmed();
    int fin = 0;
    if (fin < t.size() && (t[fin] == u'-' || t[fin] == u'+'))
        ++fin;
    while (fin < t.size() && t[fin].isDigit())
        ++fin;
    return t.left(fin).toLongLong();
}

void TipoColumna(vaSpread *grid, int col, Tipo tipo, int decimales = 2, bool miles = true)
{
    // The column is reset only when its type or its number of decimals differs.
    if (grid->TipoColumna(col) != tipo || grid->Decimales(col) != decimales)
        grid->SetTipoColumna(col, tipo, decimales, miles);
}

QIcon Imagen(int indice)
{
    const QList<QIcon> &lista = frmKesmo::ilsMoreIcons();
    return indice >= 1 && indice <= lista.size() ? lista.at(indice - 1) : QIcon();
}

} // namespace

long CRemesasCtrl::LoadSprRemesas(vaSpread *listaRemesas, const QString &strTipo, const QString &strSubTipo)
{
    // The busy cursor stays for the whole fill and is released when reloj goes out of scope.
    RelojArena reloj;
    return ConOrigen(" CRemesasCtrl.LoadListaRemesas ", [&] {
        // The rows are read before the grid is cleared, so a failed query leaves the old rows.
        const QList<Coleccion> filas = CRemesasDB().GetRemesasSpr(strTipo, strSubTipo);
        CHistoricosCtrl historicos;
        listaRemesas->SetMaxRows(0);
        // The cells' own settings: the mark, the date, the amount and the key.
        TipoColumna(listaRemesas, 1, Tipo::Imagen);
        TipoColumna(listaRemesas, 3, Tipo::Fecha);
        TipoColumna(listaRemesas, 4, Tipo::Numero, 2, true);
        TipoColumna(listaRemesas, 6, Tipo::Numero, 0, false);
        for (const Coleccion &r : filas) {
            const qint64 id = r.Item(QStringLiteral("IdRemesa")).toLongLong();
            const int fila = listaRemesas->AgregarFila();
            // This runs one history query per remittance; picture 1 marks history and picture 2
            // marks none.
            const int imagen = historicos.TieneHistoricos(id) ? 1 : 2;
            listaRemesas->SetImagen(1, fila, imagen, Imagen(imagen));
            listaRemesas->SetText(2, fila, Globals::strQuitarEscape(r.Texto(QStringLiteral("Descripcion"))));
            listaRemesas->SetText(3, fila, FechasRemesas::Mostrar(r.Item(QStringLiteral("FEmision"))));
            // The amount goes in as integer cents, and a Null sum shows as 0.
            listaRemesas->SetNumero(4, fila, Centimos(r.Item(QStringLiteral("SumaImporte"))));
            listaRemesas->SetNumero(6, fila, id);
            listaRemesas->SetText(5, fila, QString::number(r.Item(QStringLiteral("NumOrdenes")).toLongLong()));
        }
        // The first row is selected only when there is at least one.
        if (listaRemesas->MaxRows() > 0) {
            listaRemesas->SetRow(1);
            listaRemesas->SetSelModeSelected(true);
        }
        return 0L;
    });
}

namespace {

void EscribirTotales(QWidget *frmAux, const QList<Coleccion> &filas)
{
    const Controles c(frmAux);
    // With no row the labels show a count of 0 and a zero amount.
    if (filas.isEmpty()) {
        c.FijarTexto(lblNumOrdenes, QStringLiteral("0"));
        c.FijarTexto(lblImporteTotal, Importe::ATexto(0));
        return;
    }
    const Coleccion &f = filas.first();
    c.FijarTexto(lblNumOrdenes, QString::number(f.Item(QStringLiteral("NumOrdenes")).toLongLong()));
    c.FijarTexto(lblImporteTotal, Importe::ATexto(Centimos(f.Item(QStringLiteral("SumaImporte")))));
}

void EscribirActivos(QWidget *frmAux, const QList<Coleccion> &filas)
{
    const Controles c(frmAux);
    // Empty count labels are set to "0" so they show a value; Valor reads an empty text as 0
    // anyway.
    const QString total = lblNumOrdenes, activos = lblTotalAct;
    for (const QString &etiqueta : {total, activos})
        if (c.Texto(etiqueta).isEmpty())
            c.FijarTexto(etiqueta, QStringLiteral("0"));
    if (filas.isEmpty()) {
        c.FijarTexto(activos, QStringLiteral("0"));
        c.FijarTexto(lblimporteTotalActivadas, Importe::ATexto(0));
    } else {
        const Coleccion &f = filas.first();
        c.FijarTexto(activos, QString::number(f.Item(QStringLiteral("NumOrdenesActivas")).toLongLong()));
        c.FijarTexto(lblimporteTotalActivadas, Importe::ATexto(Centimos(f.Item(QStringLiteral("SumaImporteActivos")))));
    }
    // Disabled orders are the total label minus the active label, for example "10" and "7" give
    // "3". The total is read back from lblNumOrdenes, so it must already be filled.
    c.FijarTexto(lblTotalDesac, QString::number(Valor(c.Texto(total)) - Valor(c.Texto(activos))));
}

} // namespace

void CRemesasCtrl::GetTotalesRemesa(QWidget *frmAux, qint64 lngremesa)
{
    ConOrigen("CRemesasCtrl.GetTotalesRemesa",
              [&] { EscribirTotales(frmAux, CRemesasDB().rsGetTotales(lngremesa)); });
}

void CRemesasCtrl::GetActivos(QWidget *frmAux, qint64 lngremesa)
{
    ConOrigen("CRemesasCtrl.GetActivos", [&] { EscribirActivos(frmAux, CRemesasDB().rsGetActivos(lngremesa)); });
}

void CRemesasCtrl::GetTotalesYActivos(QWidget *frmAux, qint64 lngremesa)
{
    // This uses GetTotalesRemesa's label, so its errors report under that name.
    ConOrigen("CRemesasCtrl.GetTotalesRemesa", [&] {
        // One row holds both counts; siHay reshapes it into the empty or one-row list that the two
        // separate queries would return.
        const Coleccion f = CRemesasDB().rsGetTotalesYActivos(lngremesa);
        // No order, or no active one, is what the two queries give as no row.
        const auto siHay = [&f](const char *cuenta) {
            return f.Item(QString::fromLatin1(cuenta)).toLongLong() > 0 ? QList<Coleccion>{f} : QList<Coleccion>{};
        };
        // Totals are written before actives, because EscribirActivos reads lblNumOrdenes back.
        EscribirTotales(frmAux, siHay("NumOrdenes"));
        EscribirActivos(frmAux, siHay("NumOrdenesActivas"));
    });
}

void CRemesasCtrl::SaveDescRemesa(const QString &strDesc, qint64 lngremesa)
{
    ConOrigen("SaveDescRemesa", [&] { CRemesasDB().SaveDescRemesa(strDesc, lngremesa); });
}

qint64 CRemesasCtrl::lngBuscarDescripcion(const QString &strDescripcion, const QString &strTipo)
{
    return ConOrigen(" CRemesasCtrl.lngBuscarDescripcion ",
                     [&] { return CRemesasDB().lngBuscarDescripcion(strDescripcion, strTipo, false); });
}

void CRemesasCtrl::LoadSpreadRemesasOrdenesInf(QWidget * /*frmForm*/, vaSpread *sprSpread,
                                               const QStringList &strOperacion)
{
    ConOrigen(" CRemesasCtrl.LoadSpreadRemesasOrdenes ", [&] {
        // The codes are checked and the rows read before the grid is cleared, so a bad list leaves
        // the grid untouched.
        const QList<Coleccion> filas = CRelaciones().GetRemesaOpcion(strOperacion);
        sprSpread->SetMaxRows(0);
        TipoColumna(sprSpread, 3, Tipo::Numero, 2, true);
        for (const Coleccion &r : filas) {
            const int fila = sprSpread->AgregarFila();
            sprSpread->SetCol(1);
            // The kind word is derived from the product code.
            sprSpread->SetText(1, fila, Tools::strAmbitoTipoProducto(r.Texto(QStringLiteral("TipoProd"))));
            sprSpread->SetText(2, fila, Globals::strQuitarEscape(r.Texto(QStringLiteral("Descripcion"))));
            // Only the active orders count; none or a zero sum shows "0,00".
            sprSpread->SetNumero(3, fila, Centimos(r.Item(QStringLiteral("sumimporte"))));
            // The key text is trimmed before it goes into column 4.
            sprSpread->SetText(4, fila, r.Texto(QStringLiteral("IdRemesa")).trimmed());
        }
        // Once filled, each row is locked with column -1, which the header describes as every
        // cell.
        for (int fila = 1; fila <= sprSpread->MaxRows(); ++fila)
            sprSpread->SetLock(-1, fila, true);
    });
}

// ---------------------------------------------------------------- remittance window

bool CRemesasCtrl::GetRemesa(qint64 IdRemesa, QWidget *frm)
{
    return ConOrigen("CRemesasCtrl.GetRemesa", [&] {
        const QList<Coleccion> filas = CRemesasDB().GetRemesa(IdRemesa);
        // For an unknown remittance the user is told, the form is left untouched and the answer is
        // false.
        if (filas.isEmpty()) {
            Dlg::MsgBox(LoadResString(10049), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(10047),
                        frm);
            return false;
        }
        const Coleccion &r = filas.first();
        const Controles c(frm);
        c.FijarTexto(lblIdRemesa, QString::number(IdRemesa));
        c.FijarTexto(TxtDescRemesa, Globals::strQuitarEscape(r.Texto(QStringLiteral("strDescripcion"))));
        const QDate fecha = FechasRemesas::Leer(r.Item(QStringLiteral("fecFEmision")), false);
        // An issue date that is missing or unreadable shows as today.
        c.FijarFecha(dtpFEmision, fecha.isValid() ? fecha : Reloj::Hoy());
        c.FijarTexto(txtReferencia12, r.Texto(QStringLiteral("strReferencia12")));
        c.FijarTexto(txtReferencia16, r.Texto(QStringLiteral("strReferencia16")));
        return true;
    });
}

StrCRemesas CRemesasCtrl::ConstruirCol(QWidget *frm)
{
    return ConOrigen(" CRemesasCtrl.ContruirCol ", [&] {
        const Controles c(frm);
        // The current locale's decimal point is used to read the key from lblIdRemesa.
        const QString decimal = QLocale().decimalPoint();
        // When fraUnApunte is hidden, both references are stored as empty texts.
        const bool referencias = c.Visible(fraUnApunte);
        StrCRemesas col;
        col.Add(QStringLiteral("IdRemesa"),
                qint64(Tools::dblParteEntera(c.Texto(lblIdRemesa), decimal)));
        // Plain: the store binds it, trimmed and with "|" as "/".
        col.Add(QStringLiteral("Descripcion"), c.Texto(TxtDescRemesa).trimmed());
        col.Add(QStringLiteral("IdDivisa"), QStringLiteral("001"));
        col.Add(QStringLiteral("TipoProducto"), c.Texto(lblIdOperacion));
        // Every save dates the remittance on the day of the save.
        col.Add(QStringLiteral("FEmision"), Reloj::Hoy().toString(QStringLiteral("MM-dd-yyyy")));
        col.Add(QStringLiteral("Referencia16"), referencias ? c.Texto(txtReferencia16) : QString());
        col.Add(QStringLiteral("Referencia12"), referencias ? c.Texto(txtReferencia12) : QString());
        return col;
    });
}

qint64 CRemesasCtrl::UpdateRemesa(QWidget *frm)
{
    // The record is built from the window and stored in one step; the DB layer returns the key.
    return ConOrigen("CRemesasCtrl.UpdateRemesa", [&] { return CRemesasDB().UpdateRemesa(ConstruirCol(frm)); });
}
