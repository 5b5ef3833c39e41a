#pragma once
// A report laid out into pages, as the report engine leaves it and as the preview, the
// printer and the PDF file show it: per page, each printed item with the name of the
// layout control it comes from, its text (already broken into lines), its place in
// twips from the paper's top left corner, its type and alignment. One painter draws it
// on any paged device.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QString>

class QPagedPaintDevice;
class QPainter;

struct ElementoInforme {
    enum class Tipo { Texto, Linea, Rectangulo, Imagen };
    Tipo tipo = Tipo::Texto;
    QString control;
    QString seccion;
    // Lines separated by "\n"; drawn as they stand, never wrapped again.
    QString texto;
    // Twips. A line runs from the top left corner to topLeft + (width, height).
    QRect rect;
    QString fuente = QStringLiteral("Arial");
    double puntos = 8;
    bool negrita = false;
    Qt::Alignment alineacion = Qt::AlignLeft;
    // A filled rectangle's colour, a text's background; invalid: none.
    QColor fondo;
    QImage imagen;
};

struct PaginaInforme {
    QList<ElementoInforme> elementos;
};

struct InformeMaquetado {
    QString titulo;
    QPageLayout::Orientation orientacion = QPageLayout::Landscape;
    int margen = 500;
    QList<PaginaInforme> paginas;
};

namespace PaginasInforme {

// Twips in an inch and in a point.
inline constexpr double kTwipsPulgada = 1440.0;
inline constexpr double kTwipsPunto = 20.0;

// The font of a text item, sized in twips (the unit of the page model), so measuring and
// drawing agree on every device.
QFont Letra(const QString &familia, double puntos, bool negrita);
// The paper (A4) in twips, in the report's orientation.
QSize Papel(const InformeMaquetado &informe);
// A4 in the report's orientation, without margins: items carry their own places.
QPageLayout Diseno(const InformeMaquetado &informe);

// Draws one page on a painter whose unit is the twip and whose origin is the paper's
// top left corner.
void PintarPagina(QPainter &p, const PaginaInforme &pagina);
// Draws pages desde to hasta (1-based, 0 for all) on a device set up with Diseno, one
// device page each.
void Pintar(QPagedPaintDevice &dispositivo, const InformeMaquetado &informe, int desde = 0, int hasta = 0);
// Writes the whole report as a PDF file, replacing it only once complete; false when the
// file could not be written, with the system's error number in *error.
bool EscribirPDF(const InformeMaquetado &informe, const QString &ruta, int *error = nullptr);

} // namespace PaginasInforme
