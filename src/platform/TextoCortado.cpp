/*
 * For a tooltip event on a cell without a tooltip of its own, the delegate fills a copy of the
 * option for that cell. When Cortado finds the text wider than the style's text area less a margin
 * on each side, the full text shows over the cell. Every other event, and every text that fits,
 * goes to QStyledItemDelegate.
 */
#include "platform/TextoCortado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>

bool DelegadoTextoCortado::Cortado(const QStyleOptionViewItem &opcion, const QWidget *vista)
{
    if (opcion.text.isEmpty())
        return false;
    const QStyle *estilo = vista ? vista->style() : QApplication::style();
    const QRect texto = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opcion, vista);
    // The style's margin on each side of an item's text.
    const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    // The text is laid out in fractions of a pixel.
    return QFontMetricsF(opcion.font).horizontalAdvance(opcion.text) > texto.width() - 2 * margen;
}

bool DelegadoTextoCortado::helpEvent(QHelpEvent *evento, QAbstractItemView *vista, const QStyleOptionViewItem &opcion,
                                      const QModelIndex &indice)
{
    if (evento && vista && evento->type() == QEvent::ToolTip && indice.isValid() &&
        indice.data(Qt::ToolTipRole).toString().isEmpty()) {
        QStyleOptionViewItem celda = opcion;
        // The option the view passes holds no cell data; initStyleOption adds the text and font
        // the width depends on.
        initStyleOption(&celda, indice);
        if (Cortado(celda, vista)) {
            // Passing the cell's rectangle hides the tooltip once the pointer leaves that cell.
            QToolTip::showText(evento->globalPos(), celda.text, vista->viewport(), vista->visualRect(indice));
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(evento, vista, opcion, indice);
}
