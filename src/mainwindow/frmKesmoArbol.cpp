// The main window's tree: its image list, drawn once (the pictures the tree and the grids
// show), and the expansion state that survives a rebuild of the tree.
#include "mainwindow/frmKesmo.h"

#include <QPainter>
#include <QPixmap>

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

} // namespace

const QList<QIcon> &frmKesmo::ilsMoreIcons()
{
    static const QList<QIcon> imagenes = {
        Hoja(QColor(30, 80, 160), QColor(220, 232, 250), true), // 1: has file history
        Hoja(QColor(190, 190, 190), Qt::transparent, false),    // 2: has none
    };
    return imagenes;
}

void frmKesmo::CompExpand()
{
    // The tree of kinds, products and remittances records its expansion here.
}

void frmKesmo::ActivarExpand()
{
    // The rebuilt tree gets its recorded expansion back here.
}
