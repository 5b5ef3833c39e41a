/*
 * A QTableWidget grid addressed by 1-based column and row numbers, where column 0 or row 0 stands
 * for a header and -1, in some calls, for all. Each column has a Columna record in mColumnas, kept
 * the same length as the columns, holding its type, decimals, thousands separator, lock and width
 * requests. Cells are CeldaSpread items built from that record by NuevaCelda. Text written to a
 * cell passes through EscribirCelda, which formats numbers and, through NotarAncho and
 * AjustarColumna, widens data-fitted columns. Carga builds whole rows off the grid and adds them
 * with one setRowCount; the mRecargando counter keeps SelChange and LeaveRow quiet while rows are
 * reshaped. Every cursor move, by key, mouse or SetActiveCell, first goes through PuedeSalirA,
 * whose LeaveCell signal can cancel it.
 */
#include "platform/vaSpread.h"

#include "platform/vaSpreadDelegado.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Twips per pixel and per point, as every window's design measures.
constexpr double kTwipsPixel = 15.0;
// 20 twips per point against 15 per pixel, so a height of 12 points is 12 * 20 / 15 = 16 pixels.
constexpr double kTwipsPunto = 20.0;

} // namespace

vaSpread::vaSpread(QWidget *parent) : QTableWidget(parent)
{
    // The table clones this prototype whenever it must create an item itself, so those cells are
    // CeldaSpread too.
    setItemPrototype(new CeldaSpread);
    mDelegado = new vaSpreadDelegado(this);
    setItemDelegate(mDelegado);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    QHeaderView *cabecera = horizontalHeader();
    cabecera->setHighlightSections(false);
    cabecera->setSectionsClickable(true);
    verticalHeader()->setHighlightSections(false);
    // A header click sorts (through the window); it never selects the column.
    disconnect(cabecera, SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(cabecera, SIGNAL(sectionEntered(int)), this, nullptr);

    // Signals carry 1-based numbers with 0 for the header: a click on the third column's caption
    // emits Click(3, 0), and a click on the second row's header emits Click(0, 2).
    connect(cabecera, &QHeaderView::sectionClicked, this, [this](int c) { Q_EMIT Click(c + 1, 0); });
    connect(cabecera, &QHeaderView::sectionDoubleClicked, this, [this](int c) { Q_EMIT DblClick(c + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int r) { Q_EMIT Click(0, r + 1); });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int r) { Q_EMIT DblClick(0, r + 1); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Q_EMIT Click(i.column() + 1, i.row() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Q_EMIT DblClick(i.column() + 1, i.row() + 1); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &vaSpread::SeleccionCambiada);
    // The marked rows are worked out once per change of the selection or of the rows.
    const auto invalidar = [this] { mMarcadasValidas = false; };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, invalidar);
    connect(model(), &QAbstractItemModel::layoutChanged, this, invalidar);
    connect(model(), &QAbstractItemModel::rowsInserted, this, invalidar);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, invalidar);
    connect(model(), &QAbstractItemModel::columnsInserted, this, invalidar);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, invalidar);
    connect(model(), &QAbstractItemModel::modelReset, this, invalidar);
    // A changed caption can change the header's size hint, so the columns that fit their caption
    // are measured again.
    connect(model(), &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int primera, int ultima) {
        if (o == Qt::Horizontal)
            for (int c = primera; c <= ultima; ++c)
                AjustarColumna(c);
    });

    // The grid starts in extended selection, which selects whole rows and allows no editing.
    SetOperationMode(ModoOperacion::SeleccionExtendida);
}

vaSpread::~vaSpread()
{
    // The table's own destruction still changes its model and selection: their handlers
    // here must not run on a grid already half destroyed.
    disconnect(model(), nullptr, this, nullptr);
    if (selectionModel())
        disconnect(selectionModel(), nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------- size

void vaSpread::SetMaxRows(int filas)
{
    // A negative count is taken as 0.
    filas = qMax(0, filas);
    const int antes = rowCount();
    if (filas == antes)
        return;
    // Any open edit is committed before rows it might be on go away.
    CerrarEdicion();
    // Raised so that the row change and the cursor set below emit no SelChange or LeaveRow.
    ++mRecargando;
    setRowCount(filas);
    // An emptied grid forgets the widths its data asked for, so the next load fits from scratch;
    // only columns that had grown are fitted again.
    if (filas == 0) {
        for (int c = 0; c < mColumnas.size(); ++c) {
            if (mColumnas[c].anchoDatos > 0) {
                mColumnas[c].anchoDatos = 0;
                AjustarColumna(c);
            }
        }
    }
    // New rows get cells of each column's type and lock; rows that are cut go with their items.
    for (int r = antes; r < filas; ++r) {
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, NuevaCelda(c));
    }
    // A filled grid always has a cursor, as the windows read the active row at once.
    if (filas > 0 && columnCount() > 0 && !currentIndex().isValid())
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    --mRecargando;
}

void vaSpread::SetMaxCols(int columnas)
{
    columnas = qMax(0, columnas);
    const int antes = columnCount();
    if (columnas == antes)
        return;
    CerrarEdicion();
    ++mRecargando;
    setColumnCount(columnas);
    // A new column gets a default Columna, so index c in mColumnas keeps matching column c.
    mColumnas.resize(columnas);
    for (int c = antes; c < columnas; ++c) {
        // An empty caption item, so SetText(col, 0) and the caption alignment in AjustarColumna
        // find one.
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        for (int r = 0; r < rowCount(); ++r)
            setItem(r, c, NuevaCelda(c));
    }
    if (rowCount() > 0 && columnas > 0 && !currentIndex().isValid())
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    --mRecargando;
}

int vaSpread::AgregarFila()
{
    // The new row becomes mRow: with 5 rows this returns 6.
    SetMaxRows(MaxRows() + 1);
    mRow = MaxRows();
    return mRow;
}

void vaSpread::Carga::NuevaFila()
{
    // Appends one cell per column; pending cells lie row after row and are not in the grid yet.
    for (int c = 0; c < mGrid->columnCount(); ++c)
        mCeldas.append(mGrid->NuevaCelda(c));
}

CeldaSpread *vaSpread::Carga::Celda(int col) const
{
    const int columnas = mGrid->columnCount();
    // Only the last pending row is addressed: with 3 columns and 6 pending cells, column 2 is
    // index 6 - 3 + 2 - 1 = 4. Before the first NuevaFila, or for an out-of-range column, null.
    if (col < 1 || col > columnas || mCeldas.size() < columnas)
        return nullptr;
    return mCeldas.at(mCeldas.size() - columnas + col - 1);
}

void vaSpread::Carga::SetText(int col, const QString &texto)
{
    // Same formatting and width tracking as a write into the grid.
    if (CeldaSpread *celda = Celda(col))
        mGrid->EscribirCelda(col - 1, celda, texto);
}

void vaSpread::Carga::SetNumero(int col, qint64 unidades)
{
    CeldaSpread *celda = Celda(col);
    // Only a Numero column takes a number; any other column ignores it.
    if (!celda || celda->tipo() != TipoCelda::Numero)
        return;
    const Columna &c = mGrid->mColumnas.at(col - 1);
    celda->FijarNumero(unidades, FormatearNumero(unidades, c.decimales, c.miles));
    mGrid->NotarAncho(col - 1, celda);
}

void vaSpread::Carga::SetImagen(int col, int indice, const QIcon &icono)
{
    if (CeldaSpread *celda = Celda(col))
        celda->FijarImagen(indice, icono);
}

void vaSpread::Carga::Terminar()
{
    const int columnas = mGrid->columnCount();
    // Cells never handed to the grid are deleted here, as nothing else owns them.
    if (mCeldas.isEmpty() || columnas == 0) {
        qDeleteAll(mCeldas);
        mCeldas.clear();
        return;
    }
    const int antes = mGrid->rowCount();
    // Whole rows only: the pending count divided by the column count.
    const int filas = int(mCeldas.size() / columnas);
    mGrid->CerrarEdicion();
    ++mGrid->mRecargando;
    // All pending rows are added with a single resize, then filled.
    mGrid->setRowCount(antes + filas);
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < columnas; ++c)
            mGrid->setItem(antes + r, c, mCeldas.at(qsizetype(r) * columnas + c));
    mCeldas.clear();
    // A grid that had no cursor gets one on its first cell.
    if (!mGrid->currentIndex().isValid())
        mGrid->selectionModel()->setCurrentIndex(mGrid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    --mGrid->mRecargando;
    // mRow is left on the last row, as after AgregarFila.
    mGrid->mRow = mGrid->rowCount();
}

// ---------------------------------------------------------------------------- cells

bool vaSpread::EsCelda(int col, int row) const
{
    // Column 0 and row 0 are headers, never cells.
    return col >= 1 && col <= columnCount() && row >= 1 && row <= rowCount();
}

CeldaSpread *vaSpread::Celda(int col, int row) const
{
    // Null for a position out of range or an item that is not a CeldaSpread.
    return EsCelda(col, row) ? dynamic_cast<CeldaSpread *>(QTableWidget::item(row - 1, col - 1)) : nullptr;
}

// Takes a 0-based column; cells of a locked column are made without the editable flag.
CeldaSpread *vaSpread::NuevaCelda(int c) const
{
    const Columna &col = mColumnas.at(c);
    auto *celda = new CeldaSpread(col.tipo);
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!col.bloqueada)
        f |= Qt::ItemIsEditable;
    celda->setFlags(f);
    return celda;
}

QModelIndex vaSpread::Indice(int col, int row) const
{
    // An invalid index for any position outside the cells.
    return EsCelda(col, row) ? model()->index(row - 1, col - 1) : QModelIndex();
}

QString vaSpread::GetText(int col, int row) const
{
    // Row 0 reads the caption; a column out of range gives an empty string.
    if (row == 0) {
        const QTableWidgetItem *h = col >= 1 && col <= columnCount() ? horizontalHeaderItem(col - 1) : nullptr;
        return h ? h->text() : QString();
    }
    // While this cell is being edited, the editor's text not yet committed is what is returned.
    if (QLineEdit *e = mDelegado->Editor(); e && mDelegado->IndiceEditado() == Indice(col, row))
        return e->text();
    const CeldaSpread *celda = Celda(col, row);
    return celda ? celda->text() : QString();
}

void vaSpread::SetText(int col, int row, const QString &texto)
{
    if (row == 0) {
        if (col < 1 || col > columnCount())
            return;
        // Row 0 sets the caption, creating the header item when there is none.
        if (QTableWidgetItem *h = horizontalHeaderItem(col - 1))
            h->setText(texto);
        else
            setHorizontalHeaderItem(col - 1, new QTableWidgetItem(texto));
        return;
    }
    // Text for the cell under edit goes into the editor, so the edit carries it when it is
    // committed.
    if (QLineEdit *e = mDelegado->Editor(); e && mDelegado->IndiceEditado() == Indice(col, row)) {
        e->setText(texto);
        return;
    }
    if (CeldaSpread *celda = Celda(col, row))
        EscribirCelda(col - 1, celda, texto);
}

void vaSpread::EscribirCelda(int c, CeldaSpread *celda, const QString &texto)
{
    const Columna &col = mColumnas.at(c);
    switch (col.tipo) {
    // A Numero column keeps only text that LeerNumero reads with the column's decimals; any other
    // text empties the cell.
    case TipoCelda::Numero: {
        qint64 u = 0;
        if (LeerNumero(texto, col.decimales, u))
            celda->FijarNumero(u, FormatearNumero(u, col.decimales, col.miles));
        else
            celda->Vaciar();
        break;
    }
    case TipoCelda::Imagen:
        celda->Vaciar(); // a picture cell shows no text
        break;
    default:
        celda->FijarTexto(texto);
        break;
    }
    // Every write, whatever the type, is measured for data-fitted columns.
    NotarAncho(c, celda);
}

void vaSpread::NotarAncho(int c, const CeldaSpread *celda)
{
    Columna &col = mColumnas[c];
    // The data width only grows; cells that later get shorter do not narrow the column until
    // SetAjusteDatos or an emptied grid resets it.
    if (!col.ajusteDatos || !celda)
        return;
    const int ancho = AnchoParaTexto(celda->text());
    if (ancho > col.anchoDatos) {
        col.anchoDatos = ancho;
        AjustarColumna(c);
    }
}

int vaSpread::AnchoParaTexto(const QString &texto) const
{
    // The delegate's text margin on each side, and the grid line. The text is laid out in
    // fractions of a pixel: a width rounded down is elided by its last fraction.
    const int margen = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // For a margin metric of 2, each side gets 3, and text 40.3 pixels wide gives 41 + 6 + 1 = 48
    // pixels.
    return qCeil(QFontMetricsF(font()).horizontalAdvance(texto)) + 2 * margen + 1;
}

int vaSpread::AnchoRestante(std::initializer_list<int> otras) const
{
    // The room inside the frame, less one scroll bar's width, less each listed column; a hidden
    // column takes 0 and twips / 15 turns twips back into pixels.
    int resto = width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (const int c : otras)
        resto -= ColWidthTwips(c) / 15;
    return resto;
}

QString vaSpread::Value() const
{
    qint64 u = 0;
    // A number is given in the C locale, at the column's decimals and without thousands separator,
    // so it reads back the same whatever the user's locale; an empty numeric cell gives an empty
    // string.
    if (TipoColumna(mCol) == TipoCelda::Numero && mRow > 0)
        return GetNumero(mCol, mRow, u) ? FormatearNumero(u, Decimales(mCol), false, QLocale::c()) : QString();
    return Text();
}

void vaSpread::SetValue(const QString &valor)
{
    qint64 u = 0;
    if (TipoColumna(mCol) == TipoCelda::Numero && mRow > 0) {
        // Read in the C locale, like Value; text that does not read as a number empties the cell.
        if (LeerNumero(valor, Decimales(mCol), u, QLocale::c()))
            SetNumero(mCol, mRow, u);
        else
            SetText(QString());
        return;
    }
    SetText(valor);
}

bool vaSpread::GetNumero(int col, int row, qint64 &unidades) const
{
    // False with 0 for a missing cell, a non-numeric column or an empty number.
    unidades = 0;
    const CeldaSpread *celda = Celda(col, row);
    if (!celda || celda->tipo() != TipoCelda::Numero || !celda->TieneNumero())
        return false;
    unidades = celda->Unidades();
    return true;
}

void vaSpread::SetNumero(int col, int row, qint64 unidades)
{
    CeldaSpread *celda = Celda(col, row);
    if (!celda || celda->tipo() != TipoCelda::Numero)
        return;
    const Columna &c = mColumnas.at(col - 1);
    celda->FijarNumero(unidades, FormatearNumero(unidades, c.decimales, c.miles));
    NotarAncho(col - 1, celda);
}

void vaSpread::SetNotaCelda(int col, int row, const QString &nota)
{
    CeldaSpread *celda = Celda(col, row);
    if (!celda)
        return;
    // The note is the cell's tool tip; a noted cell is drawn in italics with the disabled text
    // colour.
    celda->setToolTip(nota);
    QFont f = font();
    f.setItalic(!nota.isEmpty());
    celda->setFont(f);
    // Without a note the foreground role is removed, so the palette's text colour applies again.
    if (nota.isEmpty())
        celda->setData(Qt::ForegroundRole, QVariant());
    else
        celda->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
}

QString vaSpread::NotaCelda(int col, int row) const
{
    const CeldaSpread *celda = Celda(col, row);
    return celda ? celda->toolTip() : QString();
}

int vaSpread::GetImagen(int col, int row) const
{
    const CeldaSpread *celda = Celda(col, row);
    // 0 for a position that is not a cell.
    return celda ? celda->Imagen() : 0;
}

void vaSpread::SetImagen(int col, int row, int indice, const QIcon &icono)
{
    if (CeldaSpread *celda = Celda(col, row))
        celda->FijarImagen(indice, icono);
}

// ---------------------------------------------------------------------------- columns and rows

void vaSpread::SetTipoColumna(int col, TipoCelda tipo, int decimales, bool separadorMiles)
{
    if (col < 1 || col > columnCount())
        return;
    Columna &c = mColumnas[col - 1];
    c.tipo = tipo;
    // Decimals are kept between 0 and 15.
    c.decimales = qBound(0, decimales, 15);
    c.miles = separadorMiles;
    // Existing cells take the new type and are rewritten from their shown text, so text that does
    // not read as a number in a new Numero column is emptied, and a new Imagen column empties them
    // all.
    for (int r = 1; r <= rowCount(); ++r) {
        if (CeldaSpread *celda = Celda(col, r)) {
            const QString texto = celda->text();
            celda->FijarTipo(tipo);
            EscribirCelda(col - 1, celda, texto);
        }
    }
}

vaSpread::TipoCelda vaSpread::TipoColumna(int col) const
{
    // Out of range the column counts as text with no decimals, as in Decimales below.
    return col >= 1 && col <= mColumnas.size() ? mColumnas.at(col - 1).tipo : TipoCelda::Texto;
}

int vaSpread::Decimales(int col) const
{
    return col >= 1 && col <= mColumnas.size() ? mColumnas.at(col - 1).decimales : 0;
}

void vaSpread::SetLongitudMaxima(int col, int caracteres)
{
    if (col >= 1 && col <= mColumnas.size())
        mColumnas[col - 1].longitudMaxima = qMax(0, caracteres);
}

void vaSpread::SetColHidden(int col, bool oculta)
{
    // Column 0 is the row header.
    if (col == 0)
        verticalHeader()->setHidden(oculta);
    else if (col >= 1 && col <= columnCount()) {
        setColumnHidden(col - 1, oculta);
        // AjustarColumna skips hidden columns, so a shown column is fitted now.
        if (!oculta)
            AjustarColumna(col - 1);
    }
}

void vaSpread::SetAjusteCabecera(int col, bool ajustar)
{
    if (col < 1 || col > columnCount())
        return;
    mColumnas[col - 1].ajusteCabecera = ajustar;
    AjustarColumna(col - 1);
}

bool vaSpread::AjusteCabecera(int col) const
{
    return col >= 1 && col <= columnCount() && mColumnas.at(col - 1).ajusteCabecera;
}

void vaSpread::SetAjusteDatos(int col, bool ajustar)
{
    if (col < 1 || col > columnCount())
        return;
    Columna &c = mColumnas[col - 1];
    c.ajusteDatos = ajustar;
    // The data width is measured again from every row, so switching fitting on again can narrow a
    // column.
    c.anchoDatos = 0;
    for (int r = 1; ajustar && r <= rowCount(); ++r)
        NotarAncho(col - 1, Celda(col, r));
    AjustarColumna(col - 1);
}

bool vaSpread::AjusteDatos(int col) const
{
    return col >= 1 && col <= columnCount() && mColumnas.at(col - 1).ajusteDatos;
}

void vaSpread::AjustarColumna(int c)
{
    // Takes a 0-based column. The width is the largest of the width asked for, the caption's hint
    // when fitting the caption, and the data's width when fitting data: asked 60, caption 80 and
    // data 120 give 120 with the caption at the left.
    if (c < 0 || c >= mColumnas.size() || isColumnHidden(c))
        return;
    Columna &columna = mColumnas[c];
    // Before any width is asked for, the current width counts as the request.
    if (columna.anchoPedido < 0)
        columna.anchoPedido = columnWidth(c);
    if (columna.ajusteCabecera && !horizontalHeader()->isHidden())
        columna.anchoCabecera = qMax(columna.anchoCabecera, horizontalHeader()->sectionSizeHint(c));
    int ancho = columna.ajusteCabecera ? qMax(columna.anchoPedido, columna.anchoCabecera) : columna.anchoPedido;
    // A column hidden by a width of 0 stays hidden.
    if (columna.ajusteDatos && columna.anchoPedido > 0) {
        const bool ensanchada = columna.anchoDatos > ancho;
        ancho = qMax(ancho, columna.anchoDatos);
        // The caption of a column widened by its data stays in view at its left.
        if (QTableWidgetItem *h = horizontalHeaderItem(c)) {
            if (ensanchada)
                h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            else
                h->setData(Qt::TextAlignmentRole, QVariant());
        }
    }
    if (ancho != columnWidth(c))
        setColumnWidth(c, ancho);
}

bool vaSpread::ColHidden(int col) const
{
    if (col == 0)
        return verticalHeader()->isHidden();
    return col >= 1 && col <= columnCount() && isColumnHidden(col - 1);
}

int vaSpread::Pixeles(double unidades) const
{
    // Units are average character widths: 10 units at 7 pixels each are 70 pixels.
    return qRound(unidades * fontMetrics().averageCharWidth());
}

void vaSpread::SetColWidth(int col, double unidades)
{
    // 70 pixels are stored as 70 * 15 = 1050 twips.
    SetColWidthTwips(col, qRound(Pixeles(unidades) * kTwipsPixel));
}

double vaSpread::ColWidth(int col) const
{
    // The inverse of SetColWidth; the divisor is at least 1.
    return ColWidthTwips(col) / kTwipsPixel / qMax(1, fontMetrics().averageCharWidth());
}

void vaSpread::SetColWidthTwips(int col, int twips)
{
    // 900 twips are 60 pixels; a width that rounds to 0 or less hides the column, or the row
    // header for column 0.
    const int px = qRound(twips / kTwipsPixel);
    if (col < 0 || col > columnCount())
        return;
    SetColHidden(col, px <= 0);
    if (px <= 0)
        return;
    if (col == 0) {
        verticalHeader()->setFixedWidth(px);
    } else {
        // A new request replaces the old one, and the caption fit starts again from 0.
        mColumnas[col - 1].anchoPedido = px;
        mColumnas[col - 1].anchoCabecera = 0;
        AjustarColumna(col - 1);
    }
}

int vaSpread::ColWidthTwips(int col) const
{
    // A hidden column, or one out of range, measures 0 twips.
    if (col < 0 || col > columnCount() || ColHidden(col))
        return 0;
    const int px = col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
    return qRound(px * kTwipsPixel);
}

void vaSpread::SetRowHidden(int row, bool oculta)
{
    if (row == 0) {
        // Row 0 is the caption row; caption fitting only measures a shown caption row, so every
        // column is fitted again.
        horizontalHeader()->setHidden(oculta);
        for (int c = 0; c < columnCount(); ++c)
            AjustarColumna(c);
    } else if (row >= 1 && row <= rowCount()) {
        setRowHidden(row - 1, oculta);
    }
}

bool vaSpread::RowHidden(int row) const
{
    if (row == 0)
        return horizontalHeader()->isHidden();
    return row >= 1 && row <= rowCount() && isRowHidden(row - 1);
}

void vaSpread::SetRowHeight(int row, double puntos)
{
    // Points to pixels: 12 points are 16 pixels; a negative height is taken as 0.
    const int px = qMax(0, qRound(puntos * kTwipsPunto / kTwipsPixel));
    if (row == 0) {
        horizontalHeader()->setFixedHeight(px);
    } else if (row == -1) {
        verticalHeader()->setDefaultSectionSize(px);
        for (int r = 0; r < rowCount(); ++r)
            setRowHeight(r, px);
    } else if (row >= 1 && row <= rowCount()) {
        setRowHeight(row - 1, px);
    }
}

double vaSpread::RowHeight(int row) const
{
    int px = 0;
    if (row == 0) {
        const QHeaderView *h = horizontalHeader();
        // A caption row of fixed height reports that height, any other its size hint; 16 pixels
        // are reported as 12 points.
        px = h->minimumHeight() == h->maximumHeight() ? h->maximumHeight() : h->sizeHint().height();
    } else if (row >= 1 && row <= rowCount()) {
        px = rowHeight(row - 1);
    }
    return px * kTwipsPixel / kTwipsPunto;
}

void vaSpread::SetLock(int col, int row, bool bloqueada)
{
    // -1 means every column or every row; row 0 and positions out of range are ignored.
    if (row == 0 || (col != -1 && (col < 1 || col > columnCount())) || (row != -1 && (row < 1 || row > rowCount())))
        return;
    const int c1 = col == -1 ? 1 : col, c2 = col == -1 ? columnCount() : col;
    const int r1 = row == -1 ? 1 : row, r2 = row == -1 ? rowCount() : row;
    for (int c = c1; c <= c2; ++c) {
        // Only a whole-column lock is stored in Columna, so rows added later are made locked too;
        // a lock on single cells only changes their flags.
        if (row == -1)
            mColumnas[c - 1].bloqueada = bloqueada;
        for (int r = r1; r <= r2; ++r) {
            if (CeldaSpread *celda = Celda(c, r))
                celda->setFlags(bloqueada ? celda->flags() & ~Qt::ItemIsEditable : celda->flags() | Qt::ItemIsEditable);
        }
    }
}

bool vaSpread::Lock(int col, int row) const
{
    const CeldaSpread *celda = Celda(col, row);
    // False for a position that is not a cell.
    return celda && !(celda->flags() & Qt::ItemIsEditable);
}

// ---------------------------------------------------------------------------- cursor

int vaSpread::ActiveRow() const
{
    // 0 when there is no cursor, as in ActiveCol.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

int vaSpread::ActiveCol() const
{
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}

void vaSpread::SetActiveCell(int col, int row)
{
    const QModelIndex destino = Indice(col, row);
    // Nothing moves when the target is not a cell, is already current, or a LeaveCell handler
    // cancels.
    if (!destino.isValid() || destino == currentIndex() || !PuedeSalirA(destino))
        return;
    // The LeaveCell handler may have reloaded the grid.
    const QModelIndex ahora = Indice(col, row);
    if (ahora.isValid())
        selectionModel()->setCurrentIndex(ahora, QItemSelectionModel::NoUpdate);
}

void vaSpread::ShowCell(int col, int row)
{
    if (row < 1 || row > rowCount() || columnCount() == 0)
        return;
    // A hidden column cannot be scrolled to; its row still can.
    int c = col;
    // The fallback is the first shown column, or the last column when every one is hidden.
    if (c < 1 || c > columnCount() || ColHidden(c)) {
        c = 1;
        while (c < columnCount() && ColHidden(c))
            ++c;
    }
    scrollTo(model()->index(row - 1, c - 1), QAbstractItemView::EnsureVisible);
}

bool vaSpread::PuedeSalirA(const QModelIndex &destino)
{
    const QModelIndex actual = currentIndex();
    // While LeaveCell is being handled, any move the handler asks for goes through without asking
    // again.
    if (mSaliendo || !actual.isValid() || !destino.isValid() || actual == destino)
        return true;
    // The edit is committed first, so the handler reads the cell's new text.
    ConfirmarEdicion();
    bool cancelar = false;
    mSaliendo = true;
    Q_EMIT LeaveCell(actual.column() + 1, actual.row() + 1, destino.column() + 1, destino.row() + 1, cancelar);
    mSaliendo = false;
    return !cancelar;
}

// ---------------------------------------------------------------------------- selection

bool vaSpread::FilasEnteras() const
{
    // Every mode other than Normal and SoloLectura selects whole rows.
    return mModo != ModoOperacion::Normal && mModo != ModoOperacion::SoloLectura;
}

void vaSpread::SetOperationMode(ModoOperacion modo)
{
    if (modo != ModoOperacion::Normal)
        CerrarEdicion();
    mModo = modo;
    setSelectionBehavior(FilasEnteras() ? SelectRows : SelectItems);
    switch (modo) {
    case ModoOperacion::Normal: setSelectionMode(ContiguousSelection); break;
    case ModoOperacion::SoloLectura:
    case ModoOperacion::SeleccionSimple: setSelectionMode(SingleSelection); break;
    case ModoOperacion::SeleccionMultiple: setSelectionMode(MultiSelection); break;
    case ModoOperacion::SeleccionExtendida: setSelectionMode(ExtendedSelection); break;
    }
    // Only Normal edits, by double click, the edit key or typing; SoloLectura selects one cell and
    // edits nothing.
    setEditTriggers(modo == ModoOperacion::Normal ? DoubleClicked | EditKeyPressed | AnyKeyPressed : NoEditTriggers);
}

bool vaSpread::SelModeSelected(int row) const
{
    const QList<int> &filas = Marcadas();
    // Binary search works because Marcadas lists rows in ascending order.
    return std::binary_search(filas.begin(), filas.end(), row);
}

void vaSpread::SetSelModeSelected(int row, bool marcada)
{
    if (row < 1 || row > rowCount() || columnCount() == 0)
        return;
    const QItemSelection fila(model()->index(row - 1, 0), model()->index(row - 1, columnCount() - 1));
    // In single selection, marking a row replaces the one marked before.
    const bool sola = selectionMode() == SingleSelection;
    selectionModel()->select(fila, !marcada ? QItemSelectionModel::Deselect
                                   : sola   ? QItemSelectionModel::ClearAndSelect
                                            : QItemSelectionModel::Select);
}

const QList<int> &vaSpread::Marcadas() const
{
    if (mMarcadasValidas)
        return mMarcadas;
    // A row is marked when the ranges selected in it cover every column.
    mMarcadas.clear();
    const int columnas = columnCount();
    std::vector<bool> entera(size_t(rowCount()), false);
    QHash<int, QList<QPair<int, int>>> partes;
    for (const QItemSelectionRange &rango : selectionModel()->selection()) {
        // Ranges that reach past the last row are cut at rowCount.
        for (int r = rango.top(); r <= rango.bottom() && r < rowCount(); ++r) {
            if (rango.left() == 0 && rango.right() == columnas - 1)
                entera[size_t(r)] = true;
            else
                partes[r] << qMakePair(rango.left(), rango.right());
        }
    }
    for (auto it = partes.begin(); it != partes.end(); ++it) {
        auto &tramos = it.value();
        std::sort(tramos.begin(), tramos.end());
        int cubierta = -1;
        for (const auto &[izquierda, derecha] : tramos) {
            if (izquierda > cubierta + 1)
                break;
            cubierta = qMax(cubierta, derecha);
        }
        if (cubierta >= columnas - 1)
            entera[size_t(it.key())] = true;
    }
    // Rows are listed ascending, in 1-based numbers.
    for (size_t r = 0; r < entera.size(); ++r) {
        if (entera[r])
            mMarcadas << int(r) + 1;
    }
    mMarcadasValidas = true;
    return mMarcadas;
}

int vaSpread::GetMultiSelItem(int filaAnterior) const
{
    const QList<int> &filas = Marcadas();
    // Start from 0 for the first marked row, pass each result back for the next; -1 after the
    // last.
    const auto it = std::upper_bound(filas.begin(), filas.end(), filaAnterior);
    return it == filas.end() ? -1 : *it;
}

QList<int> vaSpread::FilasMarcadas() const
{
    return Marcadas();
}

int vaSpread::SelModeSelCount() const
{
    return int(Marcadas().size());
}

void vaSpread::SetSelection(int col, int row, int col2, int row2)
{
    if (rowCount() == 0 || columnCount() == 0) {
        clearSelection();
        return;
    }
    const auto limites = [](int a, int b, int n) {
        // -1 means from the first or to the last, and reversed bounds are swapped before clamping:
        // rows (-1, 3) give 1 to 3.
        int x = a == -1 ? 1 : a, y = b == -1 ? n : b;
        if (x > y)
            std::swap(x, y);
        return std::pair{qBound(1, x, n), qBound(1, y, n)};
    };
    auto [r1, r2] = limites(row, row2, rowCount());
    auto [c1, c2] = limites(col, col2, columnCount());
    // In a mode that selects rows, the selection always spans every column.
    if (FilasEnteras()) {
        c1 = 1;
        c2 = columnCount();
    }
    selectionModel()->select(QItemSelection(model()->index(r1 - 1, c1 - 1), model()->index(r2 - 1, c2 - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

void vaSpread::ClearSelection()
{
    clearSelection();
}

void vaSpread::SeleccionCambiada()
{
    // Silent while rows are being reloaded and in modes that select whole rows.
    if (mRecargando || FilasEnteras())
        return;
    const QItemSelection seleccion = selectionModel()->selection();
    if (seleccion.isEmpty())
        return;
    // The signal gives the bounding box of every range, 1-based, then the cursor cell.
    int r1 = INT_MAX, r2 = -1, c1 = INT_MAX, c2 = -1;
    for (const QItemSelectionRange &rango : seleccion) {
        r1 = qMin(r1, rango.top());
        r2 = qMax(r2, rango.bottom());
        c1 = qMin(c1, rango.left());
        c2 = qMax(c2, rango.right());
    }
    Q_EMIT SelChange(c1 + 1, r1 + 1, c2 + 1, r2 + 1, ActiveCol(), ActiveRow());
}

// ---------------------------------------------------------------------------- editing and sorting

bool vaSpread::EditMode() const
{
    return mDelegado->Editor() != nullptr;
}

void vaSpread::SetEditMode(bool editar)
{
    if (!editar) {
        CerrarEdicion();
        return;
    }
    const QModelIndex actual = currentIndex();
    // An editor opens only in Normal mode, on a current, unlocked cell with no editor already
    // open.
    if (mModo == ModoOperacion::Normal && actual.isValid() && !EditMode()
        && !Lock(actual.column() + 1, actual.row() + 1))
        edit(actual);
}

QLineEdit *vaSpread::Editor() const
{
    return mDelegado->Editor();
}

void vaSpread::ConfirmarEdicion()
{
    // The text reaches the cell but the editor stays open.
    if (QLineEdit *e = mDelegado->Editor())
        commitData(e);
}

void vaSpread::CerrarEdicion()
{
    if (QLineEdit *e = mDelegado->Editor()) {
        commitData(e);
        // Marks the close as made by code, so closeEditor does not keep it for a click to resume.
        mCerrandoPorCodigo = true;
        closeEditor(e, QAbstractItemDelegate::NoHint);
        mCerrandoPorCodigo = false;
    }
}

void vaSpread::Ordenar()
{
    // Needs a key column in range and at least two rows.
    if (mClave < 1 || mClave > columnCount() || rowCount() < 2)
        return;
    CerrarEdicion();
    // Raised so that rows moving under the cursor emit no LeaveRow or SelChange.
    ++mRecargando;
    sortItems(mClave - 1, mOrden == Orden::Ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    --mRecargando;
}

// ---------------------------------------------------------------------------- look

void vaSpread::SetColoresSeleccion(const QColor &fondo, const QColor &texto)
{
    QPalette p = palette();
    // Set for the active and inactive groups alike, so the grid looks the same without the focus.
    for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(grupo, QPalette::Highlight, fondo);
        p.setColor(grupo, QPalette::HighlightedText, texto);
    }
    setPalette(p);
}

void vaSpread::SetColores(const QColor &fondo, const QColor &texto)
{
    QPalette p = palette();
    for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(grupo, QPalette::Base, fondo);
        p.setColor(grupo, QPalette::Text, texto);
    }
    setPalette(p);
}

// ---------------------------------------------------------------------------- events

QModelIndex vaSpread::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores)
{
    const QModelIndex destino = QTableWidget::moveCursor(accion, modificadores);
    if (!destino.isValid() || destino == currentIndex())
        return destino;
    const int fila = destino.row(), columna = destino.column();
    // A key move asks LeaveCell first; a cancelled move keeps the cursor where it is.
    if (!PuedeSalirA(destino))
        return currentIndex();
    // The handler may have reloaded the grid, so a target that is no longer on it keeps the
    // current cell.
    return fila < rowCount() && columna < columnCount() ? model()->index(fila, columna) : currentIndex();
}

void vaSpread::mousePressEvent(QMouseEvent *event)
{
    // Taken and cleared on every press, so only the edit ended by this click can be resumed.
    const QPersistentModelIndex editada = mEdicionCerrada;
    mEdicionCerrada = QPersistentModelIndex();
    const QModelIndex destino = indexAt(event->position().toPoint());
    if (destino.isValid() && !PuedeSalirA(destino)) {
        // The click ended an edit on its way in (focus left the editor): resume it.
        if (editada.isValid() && editada == currentIndex() && mModo == ModoOperacion::Normal)
            edit(editada);
        // The matching release is swallowed too, so the base class does not act on half a click.
        mPulsacionCancelada = true;
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void vaSpread::mouseReleaseEvent(QMouseEvent *event)
{
    if (mPulsacionCancelada) {
        mPulsacionCancelada = false;
        event->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

bool vaSpread::TeclaTragada(QKeyEvent *event, QWidget *destino)
{
    // A KeyDown handler that sets the key to 0 swallows it.
    int tecla = event->key();
    Q_EMIT KeyDown(tecla, event->modifiers() & ~Qt::KeypadModifier);
    if (tecla == 0) {
        event->accept();
        return true;
    }
    const QString texto = event->text();
    // Keys with no text, or text starting with character 127, are not reported as KeyPress.
    if (texto.isEmpty() || texto.at(0).unicode() == 127)
        return false;
    const int original = texto.at(0).unicode();
    int caracter = original;
    Q_EMIT KeyPress(caracter);
    if (caracter == 0) {
        event->accept();
        return true;
    }
    // A handler can change the character: the key is then sent again to the target with the new
    // text, flagged so it is not reported twice, and takes that event's accepted state.
    if (caracter == original)
        return false;
    QKeyEvent otra(QEvent::KeyPress, event->key(), event->modifiers(), QString(QChar(char16_t(caracter))),
                   event->isAutoRepeat(), event->count());
    mReenviando = true;
    QCoreApplication::sendEvent(destino, &otra);
    mReenviando = false;
    event->setAccepted(otra.isAccepted());
    return true;
}

void vaSpread::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the grid from its editor were reported there.
    if (state() == EditingState || mReenviando) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    if (TeclaTragada(event, this))
        return;
    // An edit opened by this key gets the key without reporting it again.
    mReenviando = true;
    QTableWidget::keyPressEvent(event);
    mReenviando = false;
}

void vaSpread::keyReleaseEvent(QKeyEvent *event)
{
    // KeyUp is only reported outside editing, with the keypad flag removed as in KeyDown.
    if (state() != EditingState)
        Q_EMIT KeyUp(event->key(), event->modifiers() & ~Qt::KeypadModifier);
    QTableWidget::keyReleaseEvent(event);
}

void vaSpread::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // Focus that comes back from a closing editor emits no GotFocus.
    if (mFocoDesdeEditor) {
        mFocoDesdeEditor = false;
        return;
    }
    Q_EMIT GotFocus();
}

void vaSpread::currentChanged(const QModelIndex &actual, const QModelIndex &anterior)
{
    QTableWidget::currentChanged(actual, anterior);
    // LeaveRow needs a row change between two valid cells and is silent while reloading.
    if (!mRecargando && actual.isValid() && anterior.isValid() && actual.row() != anterior.row())
        Q_EMIT LeaveRow(anterior.row() + 1, actual.row() + 1);
}

void vaSpread::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // An edit that a click ends (the editor loses the focus) resumes if that click's
    // LeaveCell is cancelled.
    if (hint == QAbstractItemDelegate::NoHint && !mCerrandoPorCodigo) {
        mEdicionCerrada = mDelegado->IndiceEditado();
        // Kept only until the event loop turns, so only the click now being handled can resume the
        // edit.
        QTimer::singleShot(0, this, [this] { mEdicionCerrada = QPersistentModelIndex(); });
    }
    // The grid takes the focus back from the editor it closes; the flag keeps GotFocus from firing
    // for it.
    const bool teniaFoco = editor && editor->hasFocus();
    if (teniaFoco)
        mFocoDesdeEditor = true;
    // Only Enter closes an editor with this hint (Tab moves on, Esc reverts).
    const QPersistentModelIndex aceptada =
        hint == QAbstractItemDelegate::SubmitModelCache ? QPersistentModelIndex(mDelegado->IndiceEditado()) : QPersistentModelIndex();
    QTableWidget::closeEditor(editor, hint);
    if (teniaFoco)
        mFocoDesdeEditor = false;
    // Emitted after the base class has committed the text and closed the editor, so handlers read
    // the accepted value.
    if (aceptada.isValid())
        Q_EMIT EdicionAceptada(aceptada.column() + 1, aceptada.row() + 1);
}
