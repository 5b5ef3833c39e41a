#pragma once
// Stand-in for the export window: the controls the export run writes by name (the two
// path boxes, the incidents box, the progress bar) and the character filter's three
// hidden controls, with their design-time captions.
#include "support/FiltroVentana.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

class VentanaExportacionDoble : public QWidget {
public:
    VentanaExportacionDoble()
    {
        setObjectName(QStringLiteral("FrmExportacion"));
        rutaExport = Nuevo<QLineEdit>("TxtRutaExport");
        rutaHist = Nuevo<QLineEdit>("TxtRutaHist");
        incidencias = Nuevo<QPlainTextEdit>("txtIncidencias");
        progreso = Nuevo<QProgressBar>("ProgressBar1");
        progreso->setRange(0, 1000);
        Nuevo<QComboBox>("cboCaracteres");
        Nuevo<QLabel>("lblConversion")->setText(QStringLiteral("con Conversion"));
        Nuevo<QLabel>("lblInvalidos")->setText(QStringLiteral("Invalidos"));
        QObject::connect(progreso, &QProgressBar::valueChanged, this, [this](int v) { valores << v; });
    }
    // Writes a character-filter file at ruta and loads it into the window.
    bool Filtro(const QString &ruta, const QString &contenido) { return CargarFiltroVentana(this, ruta, contenido); }
    // The incidents box as lines.
    QStringList Lineas() const { return LineasCaja(incidencias); }

    QLineEdit *rutaExport;
    QLineEdit *rutaHist;
    QPlainTextEdit *incidencias;
    QProgressBar *progreso;
    QList<int> valores; // every value the progress bar took

private:
    template <class T>
    T *Nuevo(const char *nombre)
    {
        auto *c = new T(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    }
};
