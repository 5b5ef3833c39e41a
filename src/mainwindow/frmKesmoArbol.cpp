// The main window's tree: its image list, drawn once (the pictures the tree and the grids
// show), a click on a node, the expansion state that survives a rebuild of the tree, and
// the activation that follows every modal window.
#include "mainwindow/frmKesmo.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Ventanas.h"
#include "mainwindow/FrmConfigArbol.h"
#include "mainwindow/NodosArbol.h"
#include "platform/Dialogos.h"
#include "platform/Proceso.h"
#include "platform/vaSpread.h"
#include "remittances/CRemesasCtrl.h"
#include "users/Permisos.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QTreeWidget>

using namespace NodosArbol;

namespace {

// A sheet of paper with a folded corner; a filled one carries lines of text.
QIcon Hoja(const QColor &borde, const QColor &fondo, bool conLineas)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QPolygonF hoja({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}});
    pintor.setPen(borde);
    pintor.setBrush(fondo);
    pintor.drawPolygon(hoja);
    pintor.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
    if (conLineas)
        for (const qreal y : {7.5, 9.5, 11.5})
            pintor.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    return QIcon(p);
}

// An order's state: a round lamp with its sign.
QIcon Estado(const QColor &color, QChar signo)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(color.darker(150));
    pintor.setBrush(color);
    pintor.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    pintor.setPen(QPen(Qt::white, 2));
    if (signo == u'+') {
        pintor.drawPolyline(QPolygonF({{4.5, 8.0}, {7.0, 10.5}, {11.5, 5.5}}));
    } else if (signo == u'-') {
        pintor.drawLine(QPointF(4.5, 8.0), QPointF(11.5, 8.0));
    } else {
        pintor.drawLine(QPointF(5.0, 5.0), QPointF(11.0, 11.0));
        pintor.drawLine(QPointF(11.0, 5.0), QPointF(5.0, 11.0));
    }
    return QIcon(p);
}

// A kind: a folder; a product: a stack of sheets.
QIcon Carpeta(const QColor &color)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(color.darker(160));
    pintor.setBrush(color);
    pintor.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {8.0, 5.0}, {14.5, 5.0}, {14.5, 13.5}, {1.5, 13.5}}));
    pintor.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
    return QIcon(p);
}

QIcon Pila(const QColor &borde, const QColor &fondo)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(borde);
    pintor.setBrush(fondo);
    for (const qreal d : {4.0, 2.0, 0.0})
        pintor.drawRect(QRectF(2.5 + d, 5.5 - d, 9, 9));
    return QIcon(p);
}

// The eleven kind and product keys whose expansion is kept.
const char *const kClavesExpansion[] = {"N", "T", "E", "NT", "NN", "NC", "NP", "TT", "TC", "ET", "EC"};

bool ClaveExpansion(const QTreeWidgetItem *nodo)
{
    const Nivel nivel = NivelDe(nodo);
    if (nivel != Nivel::Ambito && nivel != Nivel::Producto)
        return false;
    const QString clave = Clave(nodo);
    for (const char *c : kClavesExpansion)
        if (clave == QLatin1String(c))
            return clave.size() == (nivel == Nivel::Ambito ? 1 : 2);
    return false;
}

} // namespace

const QList<QIcon> &frmKesmo::ilsMoreIcons()
{
    static const QList<QIcon> imagenes = {
        Hoja(QColor(30, 80, 160), QColor(220, 232, 250), true), // 1: has file history
        Hoja(QColor(190, 190, 190), Qt::transparent, false),    // 2: has none
        QIcon(), QIcon(), QIcon(), QIcon(),
        Estado(QColor(40, 160, 60), u'+'),                      // 7: active order
        Estado(QColor(150, 150, 150), u'-'),                    // 8: deactivated
        Estado(QColor(200, 50, 40), u'x'),                      // 9: erroneous
        Hoja(QColor(90, 90, 90), QColor(255, 252, 225), true),  // 10: remittance node
        Carpeta(QColor(240, 200, 90)),                          // 11: kind node
        Pila(QColor(40, 90, 150), QColor(200, 220, 245)),       // 12: product node
    };
    return imagenes;
}

QIcon frmKesmo::Imagen(int indice)
{
    const QList<QIcon> &lista = ilsMoreIcons();
    return indice >= 1 && indice <= lista.size() ? lista.at(indice - 1) : QIcon();
}

void frmKesmo::ConectarArbol()
{
    for (const char *c : kClavesExpansion)
        mExpansion.insert(QString::fromLatin1(c), false);
    // A click on a node, or Enter on the node the keys moved to (eventFilter); a
    // selection made by code is no click.
    connect(mTvwDatos, &QTreeWidget::itemClicked, this, &frmKesmo::ClicNodo);
    mTvwDatos->installEventFilter(this);
    mTvwDatos->viewport()->installEventFilter(this);
}

bool frmKesmo::FiltroArbol(QObject *objeto, QEvent *e)
{
    const bool raton = objeto == mTvwDatos->viewport()
                       && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick);
    const bool tecla = objeto == mTvwDatos && e->type() == QEvent::KeyPress;
    if (!raton && !tecla)
        return false;
    // A grid edit is stored before the selection can move (the reload after an amount
    // commit reads the selected node); a refused commit keeps the tree where it was.
    if (!ConfirmarEdicionPendiente()) {
        e->accept();
        return true;
    }
    if (raton)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    QTreeWidgetItem *antes = mTvwDatos->currentItem();
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && antes) {
        ClicNodo(antes);
        return true;
    }
    // The tree handles the key here so that a node reached with the keys (arrows, pages,
    // a typed letter) acts as clicked, like a node reached with the mouse. A key the tree
    // ignores stays ignored and goes on to the window.
    static_cast<QObject *>(mTvwDatos)->event(e);
    QTreeWidgetItem *despues = mTvwDatos->currentItem();
    if (!despues || despues == antes)
        return true;
    ClicNodo(despues);
    // A kind's click shows its first product and selects it; the keys keep the cursor on
    // the kind, or Up could never pass above its first product.
    if (NivelDe(despues) == Nivel::Ambito && mTvwDatos->currentItem() != despues)
        SeleccionarNodo(despues);
    return true;
}

void frmKesmo::ClicNodo(QTreeWidgetItem *nodo)
{
    try {
        tvwDatos_NodeClick(nodo);
    } catch (const std::exception &e) {
        Avisar(e);
    }
}

void frmKesmo::Avisar(const std::exception &e)
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    Dlg::MsgBox(app ? app->descripcion : QString::fromLocal8Bit(e.what()), Dlg::Botones::Aceptar,
                Dlg::Icono::Informacion, QString(), this);
}

void frmKesmo::SeleccionarNodo(QTreeWidgetItem *nodo)
{
    mTvwDatos->setCurrentItem(nodo);
}

QTreeWidgetItem *frmKesmo::NodoActual() const
{
    if (QTreeWidgetItem *nodo = mTvwDatos->currentItem())
        return nodo;
    return NodoDeIndice(mTvwDatos, mlngNodeSeleccionado);
}

void frmKesmo::FijarImagenEstado(int imagen)
{
    mPanel2->setProperty("Picture", imagen);
    mPanel2Imagen->setPixmap(Imagen(imagen).pixmap(16, 16));
}

int frmKesmo::intGet_Nivel_Nodo(const QTreeWidgetItem *Node) const
{
    return int(NivelDe(Node));
}

QString frmKesmo::GetTipoNodoSeleccionado(const QString &strnode) const
{
    for (const QString *p : {&Permisos::kTransferencias, &Permisos::kNominas, &Permisos::kCheques, &Permisos::kPagares})
        if (strnode == *p)
            return strnode;
    return {};
}

void frmKesmo::getLngnodeSelected(const QString &strKey)
{
    if (const QTreeWidgetItem *nodo = NodoDeClave(mTvwDatos, strKey))
        mlngNodeSeleccionado = IndiceDe(mTvwDatos, nodo);
}

void frmKesmo::tvwDatos_NodeClick(QTreeWidgetItem *Node)
{
    if (!Node)
        return;
    const Nivel nivel = NivelDe(Node);
    mGrid[0]->show();
    mGrid[1]->hide();
    switch (nivel) {
    case Nivel::Ninguno:
        return;
    case Nivel::Ambito:
        // A kind passes the click to its first product; without one nothing more happens.
        if (Node->childCount() > 0)
            tvwDatos_NodeClick(Node->child(0));
        return;
    case Nivel::Producto: {
        const QString clave = Clave(Node);
        const QString producto = ProductoDeClave(clave);
        if (!producto.isEmpty())
            Carga_Spr_remesas(producto, AmbitoDeClave(clave));
        mLblRemSel->setText(mLblMemo->text());
        mLblMoneda->clear();
        FijarImagenEstado(kImagenAmbito);
        vaSpread *remesas = mGrid[0];
        if (remesas->MaxRows() > 0) {
            remesas->SetRow(1);
            remesas->SetCol(6);
            qint64 id = 0;
            remesas->GetNumero(6, 1, id);
            mlngIdRemesaSel = id;
            RellenaTotalesRemesa();
        }
        break;
    }
    case Nivel::Remesa:
        mlngIdRemesaSel = IdRemesaDeClave(Clave(Node));
        mlngNodeSeleccionado = IndiceDe(mTvwDatos, Node);
        // The order grid reads the selected node.
        SeleccionarNodo(Node);
        Carga_Spr_ordenes();
        mLblRemSel->setText(Node->text(0));
        FijarImagenEstado(kImagenRemesa);
        mGrid[0]->hide();
        mGrid[1]->show();
        break;
    }
    mPanel2->setText(Node->text(0));
    mlngNodeSeleccionado = IndiceDe(mTvwDatos, Node);
    SeleccionarNodo(Node);
    AjustaColumnas();
}

void frmKesmo::CompExpand()
{
    for (QTreeWidgetItemIterator it(mTvwDatos); *it; ++it)
        if (ClaveExpansion(*it))
            mExpansion[Clave(*it)] = (*it)->isExpanded();
}

void frmKesmo::ActivarExpand()
{
    // A rebuilt tree is collapsed anyway.
    if (std::none_of(mExpansion.cbegin(), mExpansion.cend(), [](bool b) { return b; }))
        return;
    for (QTreeWidgetItemIterator it(mTvwDatos); *it; ++it)
        if (ClaveExpansion(*it))
            (*it)->setExpanded(mExpansion.value(Clave(*it)));
}

void frmKesmo::Form_Activate()
{
    ActivarExpand();
    if (mlngNodeSeleccionado > Cuenta(mTvwDatos))
        mlngNodeSeleccionado = 0;
    if (mlngNodeSeleccionado == 0)
        return;
    QTreeWidgetItem *nodo = NodoDeIndice(mTvwDatos, mlngNodeSeleccionado);
    const bool producto = NivelDe(nodo) == Nivel::Producto;
    mGrid[0]->setVisible(producto);
    mGrid[1]->setVisible(!producto);
    SeleccionarNodo(nodo);
    // The row a search has just found stays as it is, once: the reload a remittance
    // find asked to skip is this one, so the next reload happens.
    if (mblnBusqueda) {
        mblnBusqueda = false;
        Globals::g.gblnRemesaEncontrada = false;
        return;
    }
    RecargaGrid();
}

void frmKesmo::RecargaGrid()
{
    if (Globals::g.gblnRemesaEncontrada) {
        Globals::g.gblnRemesaEncontrada = false;
        return;
    }
    const QTreeWidgetItem *nodo = NodoDeIndice(mTvwDatos, mlngNodeSeleccionado);
    if (!nodo || !nodo->parent())
        return;
    if (NivelDe(nodo) == Nivel::Producto) {
        const QString producto = ProductoDeClave(Clave(nodo));
        if (!producto.isEmpty())
            Carga_Spr_remesas(producto, AmbitoDeClave(Clave(nodo)));
    } else {
        Carga_Spr_ordenes();
    }
}

bool frmKesmo::MostrarModal(const std::function<void()> &abrir)
{
    const QString clave = Clave(NodoDeIndice(mTvwDatos, mlngNodeSeleccionado));
    CompExpand();
    const QPointer<frmKesmo> yo(this);
    abrir();
    // The application may have closed meanwhile (inactivity, exit).
    if (!yo || mSaliendo || Proceso::Terminado())
        return false;
    getLngnodeSelected(clave);
    try {
        Form_Activate();
    } catch (const std::exception &e) {
        Avisar(e);
    }
    return true;
}

void frmKesmo::ConfigArbol()
{
    MostrarModal([] { Ventanas::Obtener<FrmConfigArbol>()->exec(); });
    if (!mblnCambiarPermisos)
        return;
    try {
        CRemesasCtrl().LoadArbolRemesas(mTvwDatos);
        mlngNodeSeleccionado = 0;
        mGrid[0]->SetMaxRows(0);
        mGrid[1]->SetMaxRows(0);
        // The emptied grids show no totals either.
        VaciaTotales();
        CargaDisponibles(ComandosDisponibles::NadaSeleccionado());
        if (Cuenta(mTvwDatos) > 0) {
            tvwDatos_NodeClick(NodoDeIndice(mTvwDatos, 1));
            CargaAnchosColumnas();
            if (mGrid[0]->MaxRows() > 0) {
                mGrid[0]->SetRow(1);
                RellenaTotalesRemesa();
            }
        }
    } catch (const std::exception &e) {
        Avisar(e);
    }
    mblnCambiarPermisos = false;
}
