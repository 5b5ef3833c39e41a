/*
 * Draws a laid-out report on any paged device by working in twips. Pintar scales the painter from
 * the device's logical DPI to 1440 per inch and hands each chosen page to PintarPagina, which
 * paints the items in list order, so later items cover earlier ones. Letra sizes fonts in twips so
 * that measuring matches drawing. EscribirPDF renders at 1440 dpi into memory before a single
 * atomic write.
 */
#include "platform/PaginasInforme.h"

#include "platform/Ficheros.h"

#include <QBuffer>
#include <QHash>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace PaginasInforme {

QFont Letra(const QString &familia, double puntos, bool negrita)
{
    QFont f(familia);
    // The pixel size is in twips, so 8 points gives 160. The floor of 1 keeps a zero or negative
    // size usable.
    f.setPixelSize(qMax(1, qRound(puntos * kTwipsPunto)));
    f.setBold(negrita);
    // Outlines without hinting scale linearly, so widths measured in twips hold on the
    // screen, the printer and the PDF alike.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

QSize Papel(const InformeMaquetado &informe)
{
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // A4 is 210 by 297 mm. 210 / 25.4 × 1440 rounds to 11906 twips, and 297 to 16838.
    const QSize vertical(qRound(mm.width() / 25.4 * kTwipsPulgada), qRound(mm.height() / 25.4 * kTwipsPulgada));
    return informe.orientacion == QPageLayout::Landscape ? vertical.transposed() : vertical;
}

QPageLayout Diseno(const InformeMaquetado &informe)
{
    return QPageLayout(QPageSize(QPageSize::A4), informe.orientacion, QMarginsF(0, 0, 0, 0));
}

void PintarPagina(QPainter &p, const PaginaInforme &pagina)
{
    // Fonts repeat on every line of a page: made once each.
    QHash<QString, QFont> letras;
    // A 15-twip pen, three quarters of a point, for every line item.
    const QPen trazo(Qt::black, 15);
    for (const ElementoInforme &e : pagina.elementos) {
        switch (e.tipo) {
        case ElementoInforme::Tipo::Rectangulo:
            p.fillRect(e.rect, e.fondo.isValid() ? e.fondo : QColor(Qt::black));
            break;
        case ElementoInforme::Tipo::Linea:
            p.setPen(trazo);
            p.drawLine(e.rect.topLeft(), e.rect.topLeft() + QPoint(e.rect.width(), e.rect.height()));
            break;
        case ElementoInforme::Tipo::Imagen:
            if (!e.imagen.isNull()) {
                // The whole picture, its proportions kept, from the box's top left corner.
                const QSizeF tam = QSizeF(e.imagen.size()).scaled(QSizeF(e.rect.size()), Qt::KeepAspectRatio);
                p.drawImage(QRectF(QPointF(e.rect.topLeft()), tam), e.imagen);
            }
            break;
        case ElementoInforme::Tipo::Texto: {
            if (e.fondo.isValid())
                p.fillRect(e.rect, e.fondo);
            const QString clave = QStringLiteral("%1|%2|%3").arg(e.fuente).arg(e.puntos).arg(e.negrita);
            auto it = letras.find(clave);
            if (it == letras.end())
                it = letras.insert(clave, Letra(e.fuente, e.puntos, e.negrita));
            p.setFont(*it);
            p.setPen(Qt::black);
            // AlignTop is added to the item's own alignment. TextDontClip lets text run past its
            // box instead of being cut.
            p.drawText(QRectF(e.rect), int(e.alineacion | Qt::AlignTop) | Qt::TextDontClip, e.texto);
            break;
        }
        }
    }
}

void Pintar(QPagedPaintDevice &dispositivo, const InformeMaquetado &informe, int desde, int hasta)
{
    const int ultima = int(informe.paginas.size());
    // desde and hasta of 0 or less mean the first and last pages. A hasta beyond the end is cut
    // back, so pages 3 to 99 of a 5-page report draw 3 to 5.
    const int primera = desde > 0 ? desde : 1;
    const int fin = hasta > 0 ? qMin(hasta, ultima) : ultima;
    QPainter p(&dispositivo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double sx = dispositivo.logicalDpiX() / kTwipsPulgada;
    const double sy = dispositivo.logicalDpiY() / kTwipsPulgada;
    for (int i = primera; i <= fin; ++i) {
        // The device starts on its first page, so a new page is asked for only from the second on.
        if (i > primera)
            dispositivo.newPage();
        // save and restore keep the scale from compounding across pages.
        p.save();
        p.scale(sx, sy);
        PintarPagina(p, informe.paginas[i - 1]);
        p.restore();
    }
}

bool EscribirPDF(const InformeMaquetado &informe, const QString &ruta, int *error)
{
    // Laid out in memory, then written whole: a full disk never leaves half a PDF.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so it is gone before the buffer's bytes are handed
        // on.
        QPdfWriter pdf(&bytes);
        pdf.setPageLayout(Diseno(informe));
        pdf.setResolution(int(kTwipsPulgada));
        pdf.setTitle(informe.titulo);
        pdf.setCreator(QStringLiteral("Lirvane"));
        Pintar(pdf, informe);
    }
    // A report is for people: its permissions follow the umask.
    return Ficheros::EscribirAtomico(ruta, bytes.data(), error, Ficheros::Para::Personas);
}

} // namespace PaginasInforme
