/*
 * Finds the texts that a window's or a grid's controls are too small to show, and lists them as
 * readable lines for test messages. TextosCortados walks the window's visible children and hands
 * grids to Rejilla for their headers. For labels, buttons and group boxes it computes the size the
 * caption needs and compares it with the widget. DatosCortados measures every grid cell with font
 * metrics, and ColumnasFueraDeVista compares column ends with the viewport width. PistaDe raises a
 * tooltip with a help event and reads its text.
 */
#include "support/TextosEnteros.h"

#include "platform/vaSpread.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolTip>
#include <QtMath>

namespace {

// The text as drawn: "&" marks a key and is not shown, "&&" shows one "&".
QString Mostrado(const QString &texto)
{
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // An '&' followed by another character is dropped and that character kept: "&Aceptar"
        // gives "Aceptar" and "&&" gives "&". A trailing '&' is kept, since nothing follows it.
        if (texto[i] == u'&' && i + 1 < texto.size())
            ++i;
        r += texto[i];
    }
    return r;
}

QString Linea(const QWidget *w, const QString &texto, int necesita, int tiene)
{
    return QStringLiteral("%1: %2 (needs %3 px, has %4)").arg(w->objectName(), texto).arg(necesita).arg(tiene);
}

void Rejilla(const vaSpread *grid, QStringList &cortados)
{
    const QHeaderView *h = grid->horizontalHeader();
    if (h->isHidden())
        return;
    // Grid columns count from 1 while header sections count from 0, hence c - 1; row 0 holds the
    // header text.
    for (int c = 1; c <= grid->MaxCols(); ++c) {
        // A column whose AjusteCabecera is false is not judged.
        if (grid->ColHidden(c) || !grid->AjusteCabecera(c))
            continue;
        const int necesita = h->sectionSizeHint(c - 1), tiene = h->sectionSize(c - 1);
        if (necesita > tiene)
            cortados << Linea(grid, grid->GetText(c, 0), necesita, tiene);
    }
}

} // namespace

QStringList DatosCortados(const vaSpread *grid)
{
    QStringList cortados;
    // A cell's text is inset by the focus-frame margin plus one on each side, so needs =
    // ceil(advance) + 2 × margen + 1. An advance of 80.3 with a pixel metric of 2 (margen 3) gives
    // 81 + 6 + 1 = 88 px.
    const int margen = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // Texts are laid out in fractions of a pixel: the last fraction elides too.
    const QFontMetricsF fm(grid->font());
    for (int c = 1; c <= grid->MaxCols(); ++c) {
        // Image columns hold no text to measure.
        if (grid->ColHidden(c) || grid->TipoColumna(c) == vaSpread::TipoCelda::Imagen)
            continue;
        const int tiene = grid->horizontalHeader()->sectionSize(c - 1);
        for (int r = 1; r <= grid->MaxRows(); ++r) {
            const QString texto = grid->GetText(c, r);
            const int necesita = qCeil(fm.horizontalAdvance(texto)) + 2 * margen + 1;
            if (necesita > tiene)
                cortados << QStringLiteral("%1 row %2 col %3: %4 (needs %5 px, has %6)")
                                .arg(grid->objectName())
                                .arg(r)
                                .arg(c)
                                .arg(texto)
                                .arg(necesita)
                                .arg(tiene);
        }
    }
    return cortados;
}

QStringList TextosCortados(QWidget *ventana)
{
    QStringList cortados;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        // Hidden controls are skipped, and so are controls inside another top-level window
        // parented to this one.
        if (!w->isVisibleTo(ventana) || w->window() != ventana)
            continue;
        if (auto *grid = qobject_cast<vaSpread *>(w)) {
            Rejilla(grid, cortados);
            continue;
        }
        QString texto;
        QSize necesita;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            // A word-wrapping label reflows its text instead of cutting it, and a pixmap label
            // shows no text.
            if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
                continue;
            texto = l->text();
            necesita = l->sizeHint();
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            if (b->text().isEmpty())
                continue;
            texto = b->text();
            // The text and a little room on each side; the style's minimum button width
            // does not matter for the text.
            const QFontMetrics fm = b->fontMetrics();
            necesita = QSize(fm.horizontalAdvance(Mostrado(texto)) + 8, fm.height() + 4);
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            if (b->text().isEmpty())
                continue;
            texto = b->text();
            // The box and its text side by side; the height the text needs.
            necesita = QSize(b->sizeHint().width(), b->fontMetrics().height());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (g->title().isEmpty())
                continue;
            texto = g->title();
            QStyleOptionGroupBox opcion;
            opcion.initFrom(g);
            opcion.text = g->title();
            opcion.subControls = QStyle::SC_GroupBoxLabel;
            const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, g);
            // The label rectangle is placed within the group box, so its right edge plus one is
            // the width the box must have for the title to end inside it.
            necesita = QSize(r.right() + 1, r.height());
        } else {
            continue;
        }
        // A text counts as cut when it lacks either width or height; the line reports the widths
        // and then appends the heights.
        if (necesita.width() > w->width() || necesita.height() > w->height())
            cortados << Linea(w, texto, necesita.width(), w->width()) +
                            QStringLiteral(" height %1/%2").arg(necesita.height()).arg(w->height());
    }
    return cortados;
}

QStringList ColumnasFueraDeVista(const vaSpread *grid)
{
    QStringList fuera;
    const QHeaderView *h = grid->horizontalHeader();
    const int vista = grid->viewport()->width();
    for (int c = 1; c <= grid->MaxCols(); ++c) {
        if (grid->ColHidden(c))
            continue;
        // sectionPosition does not depend on the scroll offset, so this asks whether the column
        // ends inside the view with the grid scrolled fully left.
        const int fin = h->sectionPosition(c - 1) + h->sectionSize(c - 1);
        if (fin > vista)
            fuera << QStringLiteral("%1 col %2: %3 (ends at %4 px, view %5)")
                         .arg(grid->objectName())
                         .arg(c)
                         .arg(grid->GetText(c, 0))
                         .arg(fin)
                         .arg(vista);
    }
    return fuera;
}

namespace {
// At once: QToolTip::hideText lets the tip fade out, visible for a while yet.
void OcultarPista()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel"))
            w->hide();
}
} // namespace

QString PistaDe(QAbstractItemView *vista, const QModelIndex &indice)
{
    // Any tip left from before is removed first, so that isVisible below reports only the tip this
    // event raises.
    OcultarPista();
    // The item is scrolled into view first so that its rectangle, and the point at its centre,
    // lies inside the viewport.
    vista->scrollTo(indice);
    const QPoint punto = vista->visualRect(indice).center();
    QHelpEvent evento(QEvent::ToolTip, punto, vista->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(vista->viewport(), &evento);
    const QString texto = QToolTip::isVisible() ? QToolTip::text() : QString();
    // The tip is hidden again so that the next call, or the next test, starts with none shown.
    OcultarPista();
    return texto;
}
