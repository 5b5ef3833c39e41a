// The main window's two grids: their column design, the column widths by product and
// their fitting to the grid's width, the view label and the totals.
#include "mainwindow/frmKesmo.h"

#include "core/ErrorApp.h"
#include "core/Textos.h"
#include "mainwindow/NodosArbol.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "remittances/CRemesasCtrl.h"

#include <QLabel>
#include <QLocale>
#include <QTreeWidget>

namespace {

struct Columna {
    const char *cabecera;    // a number is the code of a numbered text, localised at load
    vaSpread::TipoCelda tipo;
    int decimales;
    int longitud;            // longest text typed (0 = no limit)
    bool oculta;             // hidden from the start
    bool miles = true;       // number cells: grouped thousands (not the hidden keys)
};

// Remittances: picture, description, issue date, amount, number of orders, IdRemesa.
const Columna kRemesas[] = {
    {"", vaSpread::TipoCelda::Imagen, 0, 0, false},
    {"0042", vaSpread::TipoCelda::Texto, 0, 50, false},
    {"0600", vaSpread::TipoCelda::Fecha, 0, 0, false},
    {"0590", vaSpread::TipoCelda::Numero, 2, 0, false},
    {"", vaSpread::TipoCelda::Texto, 0, 0, true},
    {"0030", vaSpread::TipoCelda::Numero, 0, 0, true, false},
};

// Orders: state picture, beneficiary, address, account, amount, due date, IdOrden.
const Columna kOrdenes[] = {
    {"", vaSpread::TipoCelda::Imagen, 0, 0, false},
    {"0016", vaSpread::TipoCelda::Texto, 0, 0, false},
    {"0017", vaSpread::TipoCelda::Texto, 0, 60, false},
    {"Cuenta", vaSpread::TipoCelda::Texto, 0, 60, false},
    {"0590", vaSpread::TipoCelda::Numero, 2, 0, false},
    {"0609", vaSpread::TipoCelda::Fecha, 0, 0, false},
    {"", vaSpread::TipoCelda::Numero, 0, 0, true, false},
};

template <size_t N>
void Disenar(vaSpread *grid, const Columna (&columnas)[N], int anchoImagen, int editable)
{
    grid->SetMaxCols(int(N));
    grid->SetMaxRows(0);
    grid->SetColHidden(0, true);
    for (int c = 1; c <= int(N); ++c) {
        const Columna &col = columnas[c - 1];
        grid->SetText(c, 0, QString::fromLatin1(col.cabecera));
        grid->SetTipoColumna(c, col.tipo, col.decimales, col.miles);
        grid->SetLongitudMaxima(c, col.longitud);
        grid->SetColHidden(c, col.oculta);
    }
    // The picture column is narrower than any header; it has none.
    grid->SetColWidthTwips(1, anchoImagen);
    grid->SetAjusteCabecera(1, false);
    // Rows are written only by the loaders; one column can be edited in place.
    grid->SetLock(-1, -1, true);
    grid->SetLock(editable, -1, false);
}

} // namespace

void frmKesmo::DisenarRejillas()
{
    Disenar(mGrid[0], kRemesas, 240, 2);
    Disenar(mGrid[1], kOrdenes, 225, 5);
}

QString frmKesmo::SetlblMemo(const QString &strAux) const
{
    return Globals::Texto(strAux.toInt());
}

namespace {

// Redrawing stays off while a grid is filled, and comes back whatever happens.
class SinRedibujar {
public:
    explicit SinRedibujar(vaSpread *grid) : mGrid(grid) { mGrid->SetReDraw(false); }
    ~SinRedibujar() { mGrid->SetReDraw(true); }
    SinRedibujar(const SinRedibujar &) = delete;
    SinRedibujar &operator=(const SinRedibujar &) = delete;

private:
    vaSpread *mGrid;
};

QString Descripcion(const std::exception &e)
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    return app ? app->descripcion : QString::fromLocal8Bit(e.what());
}

} // namespace

void frmKesmo::MarcarFila(vaSpread *grid, int fila)
{
    if (grid->MaxRows() == 0 || fila < 1 || fila > grid->MaxRows())
        return;
    grid->SetSelection(-1, fila, -1, fila);
    grid->SetActiveCell(qMax(1, grid->ActiveCol()), fila);
    grid->ShowCell(1, fila);
}

void frmKesmo::Carga_Spr_remesas(const QString &strTipo, const QString &strSubTipo)
{
    vaSpread *grid = mGrid[0];
    {
        const SinRedibujar sinRedibujar(grid);
        CRemesasCtrl().LoadSprRemesas(grid, strTipo, strSubTipo);
        mLblMemo->setText(SetlblMemo(QStringLiteral("0116")));
        VaciaTotales();
        mlngIdRemesaSel = 0;
        // The history command follows the remittance of row 1.
        CargaDisponibles(grid->MaxRows() > 0 ? ComandosDisponibles::RemesasConFilas(grid->GetImagen(1, 1) == 1)
                                             : ComandosDisponibles::ListaVacia());
        grid->show();
        mGrid[1]->hide();
    }
    if (mlngRowSelRem > grid->MaxRows())
        mlngRowSelRem = 1;
    if (grid->MaxRows() == 0)
        return;
    // Only the remembered row is marked, and its remittance is the one totalled.
    const int fila = mlngRowSelRem >= 1 ? int(mlngRowSelRem) : 1;
    MarcarFila(grid, fila);
    grid->SetRow(fila);
    qint64 id = 0;
    grid->GetNumero(6, fila, id);
    mlngIdRemesaSel = id;
    RellenaTotalesRemesa();
}

void frmKesmo::RellenaTotalesRemesa()
{
    try {
        const vaSpread *grid = mGrid[0];
        findChild<QLabel *>(QStringLiteral("lblImporteTotal"))->setText(grid->GetText(4, grid->Row()));
        findChild<QLabel *>(QStringLiteral("lblNumOrdenes"))->setText(grid->GetText(5, grid->Row()));
        CRemesasCtrl().GetActivos(this, mlngIdRemesaSel);
    } catch (const std::exception &e) {
        Dlg::MsgBox(Descripcion(e), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QString(), this);
    }
}

void frmKesmo::RellenaTotales()
{
    try {
        CRemesasCtrl().GetTotalesYActivos(this, mlngIdRemesaSel);
    } catch (const std::exception &e) {
        const auto *app = dynamic_cast<const ErrorApp *>(&e);
        Dlg::MsgBox(Descripcion(e), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, app ? app->origen : QString(),
                    this);
    }
}

void frmKesmo::VaciaTotales()
{
    const QString cero = QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("00");
    findChild<QLabel *>(QStringLiteral("lblImporteTotal"))->setText(cero);
    findChild<QLabel *>(QStringLiteral("lblimporteTotalActivadas"))->setText(cero);
    for (const char *nombre : {"lblTotalAct", "lblTotalDesac", "lblNumOrdenes"})
        findChild<QLabel *>(QString::fromLatin1(nombre))->setText(QStringLiteral("0"));
}

void frmKesmo::CargaAnchosColumnas()
{
    QTreeWidgetItem *nodo = mTvwDatos->currentItem();
    if (nodo && !nodo->parent()) {
        // A kind: the node after it takes the selection.
        nodo = NodosArbol::NodoDeIndice(mTvwDatos, NodosArbol::IndiceDe(mTvwDatos, nodo) + 1);
        if (nodo) {
            const QSignalBlocker bloqueo(mTvwDatos);
            mTvwDatos->setCurrentItem(nodo);
        }
    }
    // The order grid's columns follow the product of the remittance selected; with a
    // product selected they keep their default.
    QString producto;
    if (nodo && NodosArbol::NivelDe(nodo) == NodosArbol::Nivel::Remesa)
        producto = NodosArbol::ProductoDeClave(NodosArbol::Clave(nodo));
    mstrAnchos = AnchosColumnas::CargaAnchos(producto);
}

void frmKesmo::AjustaColumnas()
{
    CargaAnchosColumnas();
    // Both grids lie on the same place; the hidden one takes the visible one's width.
    const int ancho = (mGrid[0]->isHidden() ? mGrid[1] : mGrid[0])->width() * 15;
    for (int i = 0; i < 2; ++i)
        for (const auto &[columna, twips] : AnchosColumnas::Ajustar(mstrAnchos, i, ancho))
            mGrid[i]->SetColWidthTwips(columna, twips);
}
