/*
 * Implements the incidents box. It is read-only with the vertical scroll bar always shown, and
 * each append goes both to the document's end and to mTexto, which Texto returns unchanged.
 */
#include "refimport/CajaIncidencias.h"

#include "core/Controles.h"

#include <QScrollBar>
#include <QTextCursor>

CajaIncidencias::CajaIncidencias(QWidget *padre) : QPlainTextEdit(padre)
{
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CajaIncidencias::Anadir(const QString &texto)
{
    mTexto += texto;
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertText(texto);
    // Scrolling to the maximum after inserting keeps the newest text in view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

CajaIncidencias *CajaIncidencias::De(QWidget *ventana)
{
    return Controles(ventana).Como<CajaIncidencias>(QStringLiteral("txtIncidencias"));
}
