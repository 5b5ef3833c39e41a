#pragma once
// What the stand-ins of the engines' windows share: loading a character-filter file into
// a window's hidden carriers, and reading an incidents box back as lines.
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringList>

// Writes a character-filter file (code page 1252) at ruta and loads it into the window.
inline bool CargarFiltroVentana(QWidget *ventana, const QString &ruta, const QString &contenido)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(CodePage::A1252(contenido));
    f.close();
    Globals::g.gstrFicheroFiltroCaracteres = ruta;
    return Tools::blnCargarFiltroCaracteres(ventana);
}

// The box's text as lines (the box keeps line ends as LF), without the empty one after
// the last line end.
inline QStringList LineasCaja(const QPlainTextEdit *caja)
{
    QStringList l = caja->toPlainText().split(u'\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}
