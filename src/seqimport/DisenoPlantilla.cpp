#include "seqimport/DisenoPlantilla.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace DisenoPlantilla {
namespace {

// A round mark: green for a field tied to one column, amber for a long column holding an
// odd number of fields.
QIcon Marca(const QColor &color)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(color.darker(160));
    pintor.setBrush(color);
    pintor.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(p);
}

} // namespace

QIcon IconoNodo(int imagen)
{
    static const QIcon iconos[] = {
        QApplication::style()->standardIcon(QStyle::SP_DirIcon),
        QApplication::style()->standardIcon(QStyle::SP_FileIcon),
        Marca(QColor(40, 170, 60)),
        Marca(QColor(230, 150, 20)),
    };
    switch (imagen) {
    case 1: return iconos[0];
    case 2: return iconos[1];
    case 3: return iconos[2];
    case 5: return iconos[3];
    default: return {};
    }
}

} // namespace DisenoPlantilla
