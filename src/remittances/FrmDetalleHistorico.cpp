/*
 * Builds the payment viewer: a read-only path box, a four-column payment grid, a remittance tree
 * and an ordering-party frame, all placed in twips. The constructor lays out the controls, wires
 * the accept button and the tree's clicks, then runs Cargar at once, so the grid is empty and the
 * dialog centred before the preview fills it. Clicking a tree node does not reload anything: every
 * grid row stays loaded and only its visibility changes, by comparing the row's hidden column 4
 * with the node's text.
 */
#include "remittances/FrmDetalleHistorico.h"

#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/RelojArena.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/vaSpread.h"
#include "remittances/PrincipalRemesas.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace VentanaBase;

namespace {

// A remittance of the file: a small bundle of papers.
QIcon Remesa()
{
    // Two offset rectangles on a transparent 16×16 pixmap: d = 0 paints the darker back sheet at
    // (2,5), then d = 3 paints the lighter front sheet at (5,2) over it.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setPen(QColor(30, 80, 160));
    for (const int d : {0, 3}) {
        pintor.setBrush(d ? QColor(220, 232, 250) : QColor(190, 210, 240));
        pintor.drawRect(2 + d, 5 - d, 10, 9);
    }
    return QIcon(p);
}

// A value of the ordering party: right-aligned, in blue.
QLabel *Valor(QWidget *padre, const char *nombre, Twips pos)
{
    // Created with empty text. Only the WindowText role of the palette changes, so the label keeps
    // its other colours.
    QLabel *l = Etiqueta(padre, nombre, {}, pos, Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

} // namespace

FrmDetalleHistorico::FrmDetalleHistorico(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmDetalleHistorico", "0685", 9570, 6750);
    setModal(true);
    // The only picture the tree's nodes may take.
    imlImagenes = {Remesa()};

    LblExtracto = Etiqueta(this, "LblExtracto", Codigo("0687"), {120, 150, 2055, 315});
    txtArchivo = Caja(this, "txtArchivo", {2175, 150, 5895, 315});
    txtArchivo->setReadOnly(true);
    CmdAceptar = Boton(this, "CmdAceptar", Codigo("0001"), {8205, 105, 1245, 405});

    // Four data columns: path key, name, amount and the remittance text that the node click
    // matches.
    sprOrdenes = Rejilla(this, "sprOrdenes", {120, 630, 9330, 3900}, 4);
    const char *const cabeceras[] = {"0073", "0686", "0590", "Remesa"};
    const int anchos[] = {2100, 4800, 1950, 0};
    // Column c takes entry c - 1 of both arrays, so headers and widths line up by position; column
    // 4 gets width 0 and is hidden as well.
    for (int c = 1; c <= 4; ++c) {
        sprOrdenes->SetText(c, 0, QString::fromLatin1(cabeceras[c - 1]));
        sprOrdenes->SetColWidthTwips(c, anchos[c - 1]);
    }
    sprOrdenes->SetColHidden(0, true);
    sprOrdenes->SetColHidden(4, true);
    // Column 3 holds the amount as a number with two decimals.
    sprOrdenes->SetTipoColumna(3, vaSpread::TipoCelda::Numero, 2, true);
    // -1 for both column and row locks every cell, so the grid is read-only.
    sprOrdenes->SetLock(-1, -1, true);
    sprOrdenes->SetOperationMode(vaSpread::ModoOperacion::SeleccionSimple);

    trwRemesas = Control<QTreeWidget>(this, "trwRemesas", nullptr, {120, 4650, 4455, 1980});
    trwRemesas->setHeaderHidden(true);

    FraOrdeante = Marco(this, "FraOrdeante", {}, {4695, 4590, 4755, 2040});
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    Etiqueta(FraOrdeante, "lblIdOrdenante", Codigo("0813"), {150, 300, 1920, 315}, izquierda);
    LblOrdenante = Valor(FraOrdeante, "LblOrdenante", {2070, 300, 2580, 315});
    Etiqueta(FraOrdeante, "LblcccO", Codigo("0814"), {150, 855, 1920, 315}, izquierda);
    LblcccOrdenante = Valor(FraOrdeante, "LblcccOrdenante", {2070, 855, 2580, 315});
    Etiqueta(FraOrdeante, "LblCFGeneracion", Codigo("0684"), {150, 1410, 1920, 315}, izquierda);
    LblFechaGeneracion = Valor(FraOrdeante, "LblFechaGeneracion", {2070, 1410, 2580, 315});

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmDetalleHistorico::close);
    // The clicked item is passed on; the column the signal also gives is dropped.
    connect(trwRemesas, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *nodo) { trwRemesas_NodeClick(nodo); });

    // Loaded at the first reference: the preview fills it before it is shown.
    Cargar();
    Ventanas::DescargarAlTerminar(this);
}

// The inactivity timer and counter are reset only when a limit is set (minutes > 0); with 0
// minutes they are left as they are. Then the texts are loaded, the dialog is centred, the grid is
// emptied and it takes the dialog's own highlight colours for its selection.
void FrmDetalleHistorico::Cargar()
{
    // Reading a file is no long operation: the inactivity close runs again.
    const auto &g = Globals::g;
    if (g.glngMinutosInactividad > 0) {
        // With no timer only the counter is reset.
        if (QTimer *t = PrincipalRemesas::Actual().TmrInactividad())
            t->start();
        // Written through Globals::g because g is a const reference.
        Globals::g.glngContadorInactividad = 0;
    }
    Globals::CargarTextosFormulario(this);
    Globals::CentrarFormulario(this);
    sprOrdenes->SetMaxRows(0);
    const QPalette p = palette();
    sprOrdenes->SetColoresSeleccion(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
}

void FrmDetalleHistorico::FijarArchivo(const QString &ruta) { txtArchivo->setText(ruta); }

// Redraw is off while rows are hidden one by one and on again afterwards, so the grid repaints
// once.
void FrmDetalleHistorico::trwRemesas_NodeClick(QTreeWidgetItem *Node)
{
    // A null node leaves the grid and the tree's selection as they are.
    if (!Node)
        return;
    RelojArena reloj;
    sprOrdenes->SetReDraw(false);
    trwRemesas->setCurrentItem(Node);
    // With node text "R2", a row whose column 4 holds "R2" stays visible; rows with "R1" or "r2"
    // are hidden.
    const QString remesa = Node->text(0);
    // Rows run from 1 to MaxRows, so an empty grid hides nothing.
    for (int fila = 1; fila <= sprOrdenes->MaxRows(); ++fila)
        sprOrdenes->SetRowHidden(fila, sprOrdenes->GetText(4, fila) != remesa);
    sprOrdenes->SetReDraw(true);
}

void FrmDetalleHistorico::keyPressEvent(QKeyEvent *e)
{
    // Every key goes to the shared form handler.
    Globals::TeclaFormulario(e->key(), this);
}
