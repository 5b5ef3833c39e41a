#pragma once
// The list grid of every window. Rows and columns are 1-based: row 0 is the column
// header row and column 0 the row header column. Code reads and writes cells through the
// current cell (SetRow/SetCol, then Text/SetText) or by coordinates (GetText/SetText),
// apart from the active cell that the user sees and moves. Every event reports 1-based
// coordinates.
//
// Use only the members declared here: QTableWidget's own row and column members are
// 0-based, so the ones a window could confuse with these are hidden.
//
// Signals with reference arguments (LeaveCell's cancel, KeyDown's and KeyPress's key)
// must be connected directly (the default for a receiver on the same thread).
#include "platform/CeldaSpread.h"

#include <QIcon>
#include <QList>
#include <QLocale>
#include <QTableWidget>

#include <initializer_list>

class QLineEdit;
class vaSpreadDelegado;

class vaSpread : public QTableWidget {
    Q_OBJECT
public:
    using TipoCelda = CeldaSpread::Tipo;
    // The numbers of the original operation modes.
    enum class ModoOperacion {
        Normal = 0,             // cell cursor, block selection, unlocked cells editable
        SoloLectura = 1,        // cell cursor, nothing editable
        SeleccionSimple = 3,    // one whole row selected at a time
        SeleccionMultiple = 4,  // each click toggles a row's mark
        SeleccionExtendida = 5  // click, Ctrl+click and Shift+click mark rows (the default)
    };
    enum class Orden { Ascendente, Descendente };

    explicit vaSpread(QWidget *parent = nullptr);
    ~vaSpread() override;

    // --- Size. Rows added are empty, unmarked and take their column's type and lock.
    int MaxRows() const { return rowCount(); }
    void SetMaxRows(int filas);
    int MaxCols() const { return columnCount(); }
    void SetMaxCols(int columnas);
    // Adds one row at the end, makes it the current Row and returns its number.
    int AgregarFila();
    // Rows added at the end by a load of thousands: each row's cells are written off the
    // grid and the rows join it all at once when the load ends (Terminar, or the object
    // going), rather than one insertion per row and a notice per cell. Cells are written
    // as SetText, SetNumero and SetImagen write them; the last row becomes the current Row.
    class Carga {
    public:
        explicit Carga(vaSpread *grid) : mGrid(grid) {}
        ~Carga() { Terminar(); }
        Carga(const Carga &) = delete;
        Carga &operator=(const Carga &) = delete;
        void NuevaFila();
        void SetText(int col, const QString &texto);
        void SetNumero(int col, qint64 unidades);
        void SetImagen(int col, int indice, const QIcon &icono = {});
        void Terminar();

    private:
        CeldaSpread *Celda(int col) const;
        vaSpread *mGrid;
        QList<CeldaSpread *> mCeldas; // row after row, MaxCols each
    };

    // --- Current cell of the code (not the user's cursor).
    int Row() const { return mRow; }
    void SetRow(int fila) { mRow = fila; }
    int Col() const { return mCol; }
    void SetCol(int columna) { mCol = columna; }
    QString Text() const { return GetText(mCol, mRow); }
    void SetText(const QString &texto) { SetText(mCol, mRow, texto); }
    // Number cells: the value with "." and no grouping ("1234.50"); other cells: the text.
    QString Value() const;
    void SetValue(const QString &valor);

    // --- Cells. Row 0 is the header row; column 0 reads "" and ignores writes.
    // The text as shown: a number cell "1.234,50" (its column's decimals and grouping in
    // the user's locale), a picture cell "". The text being typed while the cell is edited.
    QString GetText(int col, int row) const;
    // A number cell reads the text under the user's locale (grouping ignored, rounded to
    // its decimals, halves away from zero); a text that is no number leaves it empty.
    // Writing the cell being edited changes the text being typed.
    void SetText(int col, int row, const QString &texto);
    // Number cells as integers in units of their last decimal (cents with 2 decimals).
    // GetNumero is false for an empty cell and for cells of other types.
    bool GetNumero(int col, int row, qint64 &unidades) const;
    void SetNumero(int col, int row, qint64 unidades);
    // A note on a cell: the cell shows apart (greyed, in italics) and the note is its tip;
    // an empty note takes it away. Notes go with their rows when sorted.
    void SetNotaCelda(int col, int row, const QString &nota);
    QString NotaCelda(int col, int row) const;
    // Picture cells: the picture's number in its image list (0 = none) and its icon.
    int GetImagen(int col, int row) const;
    void SetImagen(int col, int row, int indice, const QIcon &icono = {});

    // --- Column design.
    // Number cells show "#,##0.00" with the given decimals (and grouping when asked);
    // date cells show their text and sort by the date in gstrFormatoFecha order.
    void SetTipoColumna(int col, TipoCelda tipo, int decimales = 2, bool separadorMiles = true);
    TipoCelda TipoColumna(int col) const;
    int Decimales(int col) const;
    // Longest text typed into a text cell of the column (0 = no limit).
    void SetLongitudMaxima(int col, int caracteres);
    // Column 0 is the row header column.
    void SetColHidden(int col, bool oculta);
    bool ColHidden(int col) const;
    // Widths in character units of the grid's font; 0 hides the column, more shows it.
    void SetColWidth(int col, double unidades);
    double ColWidth(int col) const;
    // Widths in twips (15 twips = 1 pixel); 0 hides the column, more shows it.
    void SetColWidthTwips(int col, int twips);
    int ColWidthTwips(int col) const;
    // A column is never narrower than the text of its header, so a header is always read
    // whole: a width asked for is widened when the header needs it, and the column widens
    // when its header text grows (a sort mark comes). It does not narrow again when the
    // text shrinks (the mark moves to another column) until its width is set anew, so
    // the data it showed stays in view. A column whose header is meant to be cut (a narrow
    // picture column) can keep its width.
    void SetAjusteCabecera(int col, bool ajustar);
    bool AjusteCabecera(int col) const;
    // The column width, in pixels, in which a cell of this grid shows the text whole:
    // the text, the cell's margins and the grid line.
    int AnchoParaTexto(const QString &texto) const;
    // The width, in pixels, that the given columns leave of the grid inside its frame, room
    // for a vertical scroll bar kept: what a column that fills the rest may take.
    int AnchoRestante(std::initializer_list<int> otras) const;
    // A column of data that must be read whole (a path, a name, an address, an amount):
    // it widens to the widest text written into it, and the grid scrolls sideways when
    // it no longer fits. Emptying the grid (SetMaxRows(0)) lets it go back to its width.
    void SetAjusteDatos(int col, bool ajustar);
    bool AjusteDatos(int col) const;
    void SetRowHidden(int row, bool oculta);
    bool RowHidden(int row) const;
    // Heights in points (20 twips); row 0 is the header row.
    void SetRowHeight(int row, double puntos);
    double RowHeight(int row) const;

    // --- Locks: a locked cell is never edited. col -1 = every column; row -1 = every row,
    // and then also the rows added later. Writes by code ignore locks.
    void SetLock(int col, int row, bool bloqueada);
    bool Lock(int col, int row) const;

    // --- The user's cursor: 0 when the grid has no rows; on row 1, column 1 once rows are
    // added to an empty grid (as the windows read the active row right after a load).
    int ActiveRow() const;
    int ActiveCol() const;
    // Moves the cursor (LeaveCell is raised first and may cancel it); marks no row.
    void SetActiveCell(int col, int row);
    // Scrolls so that the cell is in view.
    void ShowCell(int col, int row);

    // --- Operation mode and row selection marks.
    ModoOperacion OperationMode() const { return mModo; }
    void SetOperationMode(ModoOperacion modo);
    // The mark of the current Row / of a row. Marks stay with their rows' data when sorted
    // and go with their rows. One call per row is slow for thousands of rows: mark a block
    // with SetSelection.
    bool SelModeSelected() const { return SelModeSelected(mRow); }
    void SetSelModeSelected(bool marcada) { SetSelModeSelected(mRow, marcada); }
    bool SelModeSelected(int row) const;
    void SetSelModeSelected(int row, bool marcada);
    int SelModeSelCount() const;
    // The first marked row after filaAnterior (pass 0 to start), -1 when there is none.
    int GetMultiSelItem(int filaAnterior) const;
    // Every marked row, ascending.
    QList<int> FilasMarcadas() const;
    // Replaces the selection by a block (-1 = every column / every row). In the row modes
    // the block's rows are marked.
    void SetSelection(int col, int row, int col2, int row2);
    void ClearSelection();

    // --- In-cell editing (Normal mode only).
    bool EditMode() const;
    // True opens the editor on the active cell when it is not locked; false ends the edit
    // keeping what was typed.
    void SetEditMode(bool editar);
    QLineEdit *Editor() const;

    // --- Sorting: rows 1 to MaxRows by one key column, stable; the header row stays, the
    // cursor, marks and hidden rows go with their rows.
    int SortKey() const { return mClave; }
    void SetSortKey(int col) { mClave = col; }
    Orden SortKeyOrder() const { return mOrden; }
    void SetSortKeyOrder(Orden orden) { mOrden = orden; }
    // Sorts by the key and its order; nothing without a valid key.
    void Ordenar();

    // --- Look.
    void SetReDraw(bool redibujar) { setUpdatesEnabled(redibujar); }
    void SetColoresSeleccion(const QColor &fondo, const QColor &texto);
    void SetColores(const QColor &fondo, const QColor &texto);

    // --- Number texts, exact: an integer in units of the last of `decimales` decimals.
    static QString FormatearNumero(qint64 unidades, int decimales, bool separadorMiles,
                                   const QLocale &locale = QLocale())
    {
        return CeldaSpread::Formatear(unidades, decimales, separadorMiles, locale);
    }
    // Sign, digits with the locale's grouping (ignored) and decimal separator; rounded to
    // `decimales`, halves away from zero. False for anything else or an overflow.
    static bool LeerNumero(const QString &texto, int decimales, qint64 &unidades,
                           const QLocale &locale = QLocale())
    {
        return CeldaSpread::Leer(texto, decimales, unidades, locale);
    }

Q_SIGNALS:
    void Click(int col, int row);
    void DblClick(int col, int row);
    // Before the cursor moves by mouse, keyboard or SetActiveCell; the edit in progress is
    // already in the cell. cancel = true keeps the cursor (and the edit) where it was.
    void LeaveCell(int col, int row, int newCol, int newRow, bool &cancel);
    // After the cursor moved to another row.
    void LeaveRow(int row, int newRow);
    // Normal and read-only modes: the selected block changed (a whole row selected by its
    // header reports columns 1 to MaxCols).
    void SelChange(int col, int row, int col2, int row2, int curCol, int curRow);
    // Qt key codes, in the grid and in its editor; setting tecla (or caracter) to 0
    // swallows the key. KeyPress carries the character code of keys that type one
    // (Enter 13, Backspace 8 included) and may change it.
    void KeyDown(int &tecla, Qt::KeyboardModifiers modificadores);
    void KeyPress(int &caracter);
    void KeyUp(int tecla, Qt::KeyboardModifiers modificadores);
    // The focus came into the grid from elsewhere (not back from its own editor).
    void GotFocus();
    // The user closed the cell editor with Enter: what was typed is in the cell, the
    // cursor stays on it and the grid keeps its operation mode.
    void EdicionAceptada(int col, int row);

protected:
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyboardSearch(const QString &) override {}
    void currentChanged(const QModelIndex &actual, const QModelIndex &anterior) override;

protected Q_SLOTS:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class vaSpreadDelegado;

    // 0-based members of QTableWidget that a window must not mix with the ones above.
    using QTableWidget::item;
    using QTableWidget::setItem;
    using QTableWidget::takeItem;
    using QTableWidget::setRowCount;
    using QTableWidget::setColumnCount;
    using QTableWidget::currentRow;
    using QTableWidget::currentColumn;
    using QTableWidget::setCurrentCell;
    using QTableWidget::setRowHidden;
    using QTableWidget::setColumnHidden;
    using QTableWidget::isRowHidden;
    using QTableWidget::isColumnHidden;
    using QTableWidget::setColumnWidth;
    using QTableWidget::columnWidth;
    using QTableWidget::setRowHeight;
    using QTableWidget::rowHeight;
    using QTableWidget::selectRow;
    using QTableWidget::selectColumn;
    using QTableWidget::sortItems;
    using QTableWidget::editItem;

    struct Columna {
        TipoCelda tipo = TipoCelda::Texto;
        int decimales = 2;
        bool miles = true;
        bool bloqueada = false;
        int longitudMaxima = 0;
        int anchoPedido = -1;       // pixels asked for; -1 none yet
        int anchoCabecera = 0;      // the widest header text shown since then
        bool ajusteCabecera = true;
        bool ajusteDatos = false;
        int anchoDatos = 0;         // the widest data text written since the grid was emptied
    };

    // Gives the column (0-based) the width asked for, or its header's or its data's width
    // if larger.
    void AjustarColumna(int c);
    // A data column that fits its texts notes the cell's text (0-based column).
    void NotarAncho(int c, const CeldaSpread *celda);
    bool EsCelda(int col, int row) const;
    // The cell (1-based), nullptr outside the data rows and columns.
    CeldaSpread *Celda(int col, int row) const;
    CeldaSpread *NuevaCelda(int c) const; // c 0-based
    void EscribirCelda(int c, CeldaSpread *celda, const QString &texto);
    QModelIndex Indice(int col, int row) const;
    int Pixeles(double unidades) const;
    bool FilasEnteras() const;
    // The marked rows, ascending (1-based), cached until the selection or the rows change.
    const QList<int> &Marcadas() const;
    // LeaveCell from the active cell to `destino`; false when the handler cancelled.
    bool PuedeSalirA(const QModelIndex &destino);
    void ConfirmarEdicion();
    void CerrarEdicion();
    // KeyDown and KeyPress of a key on its way to `destino` (the grid or its editor); true
    // when a handler swallowed it or it was sent on with another character.
    bool TeclaTragada(QKeyEvent *event, QWidget *destino);
    void SeleccionCambiada();

    QList<Columna> mColumnas;
    vaSpreadDelegado *mDelegado = nullptr;
    ModoOperacion mModo = ModoOperacion::SeleccionExtendida;
    int mRow = 0;
    int mCol = 0;
    int mClave = 0;
    Orden mOrden = Orden::Ascendente;
    int mRecargando = 0;            // rows added, removed or sorted by code
    bool mSaliendo = false;         // inside a LeaveCell handler
    bool mReenviando = false;       // a key already reported is being passed on
    bool mCerrandoPorCodigo = false;
    bool mPulsacionCancelada = false;
    bool mFocoDesdeEditor = false;
    QPersistentModelIndex mEdicionCerrada; // the edit a click just ended, to resume it
    mutable QList<int> mMarcadas;
    mutable bool mMarcadasValidas = false;
};
