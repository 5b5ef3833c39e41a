#pragma once
// A report's layout: its sections in page order, each holding its controls at design
// places in twips from the section's top left corner. The layouts of the three reports
// build one of these; the engine (Informe) lays it out over the rows of its query.
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace Informes {

enum class TipoControl { Etiqueta, Campo, Linea, Rectangulo, Imagen };

// What a field shows instead of a column or a text set by code.
enum class Resumen {
    Ninguno,
    NumeroPagina,  // the page it stands on, counted over the whole report
    TotalPaginas,  // the report's number of pages
    Cuenta         // the non-empty values of its column since its group last began
};

struct Caja {
    int izq = 0, arriba = 0, ancho = 0, alto = 0;
};

struct Letra {
    double puntos = 8;
    bool negrita = false;
};

struct ControlInforme {
    QString nombre;
    TipoControl tipo = TipoControl::Etiqueta;
    Caja caja;
    // A label's caption; a field's text, written by code or taken from its column.
    QString texto;
    QString columna;
    // "#,##0.00": a column of cents printed as an amount in the user's locale.
    QString formato;
    Resumen resumen = Resumen::Ninguno;
    // A count restarts where this group header prints.
    QString grupoCuenta;
    Qt::Alignment alineacion = Qt::AlignLeft;
    Letra letra;
    QColor fondo;
    QImage imagen;
    bool visible = true;
    // A text wider than its box wraps and the box grows to hold it; without it the box
    // keeps its height and prints the lines that fit.
    bool crece = true;
};

enum class TipoSeccion { CabeceraInforme, CabeceraPagina, CabeceraGrupo, Detalle, PieGrupo, PiePagina, PieInforme };

struct SeccionInforme {
    QString nombre;
    TipoSeccion tipo = TipoSeccion::Detalle;
    int alto = 0;
    // A group header: the column on whose change a new group starts.
    QString ruptura;
    // A group footer: its group header's name, and whether a new page follows it.
    QString grupo;
    bool saltoDespues = false;
    bool visible = true;
    QList<ControlInforme> controles;

    // Adds a control and returns it for the rest of its settings.
    ControlInforme &Etiqueta(const QString &nombre, const QString &texto, Caja caja, Letra letra = {},
                             Qt::Alignment alineacion = Qt::AlignLeft);
    ControlInforme &Campo(const QString &nombre, const QString &columna, Caja caja, Letra letra = {},
                          Qt::Alignment alineacion = Qt::AlignLeft);
    // A line from (x1, y1) to (x2, y2).
    ControlInforme &Linea(const QString &nombre, int x1, int y1, int x2, int y2);
    ControlInforme &Rectangulo(const QString &nombre, Caja caja, const QColor &relleno);
    ControlInforme &Imagen(const QString &nombre, Caja caja, const QImage &imagen);
};

class DisenoInforme {
public:
    QString nombre;
    // All four margins, in twips.
    int margen = 500;
    bool apaisado = true;
    QList<SeccionInforme> secciones;

    SeccionInforme &Agregar(TipoSeccion tipo, const QString &nombre, int alto);
    // By name; a name the layout lacks raises ErrorApp 438, as a missing member would.
    SeccionInforme &Seccion(const QString &nombre);
    ControlInforme &Control(const QString &nombre);
    // The section of a type, nullptr when the layout has none.
    SeccionInforme *DeTipo(TipoSeccion tipo);
    QList<SeccionInforme *> CabecerasGrupo();
};

// The picture of every page header: the program's name on its band, as the logon shows it.
QImage ImagenLirvane();

} // namespace Informes
