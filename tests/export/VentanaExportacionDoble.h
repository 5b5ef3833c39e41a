#pragma once
// Stand-in for the export window: the controls the export run writes by name (the two
// path boxes, the incidents box, the progress bar) and the character filter's three
// hidden controls, with their design-time captions.
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "platform/CodePage.h"

#include <QComboBox>
#include <QFile>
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
    // Writes a character-filter file (code page 1252) at ruta and loads it into the window.
    bool Filtro(const QString &ruta, const QString &contenido)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(CodePage::A1252(contenido));
        f.close();
        Globals::g.gstrFicheroFiltroCaracteres = ruta;
        return Tools::blnCargarFiltroCaracteres(this);
    }
    // The incidents box as lines (the box keeps line ends as LF).
    QStringList Lineas() const
    {
        QStringList l = incidencias->toPlainText().split(u'\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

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
