/*
 * Opens the help file at the F1 key through one application-wide event filter: Instalar records
 * the file on every call but creates the filter only once, and only when an application object
 * exists.
 */
#include "core/AyudaF1.h"

#include "platform/Shell.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace AyudaF1 {
namespace {

QString gFichero;

class Filtro : public QObject {
protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(ev)->key() != Qt::Key_F1)
            return false;
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w)
            return false;
        int tema = 0;
        // Walks up from the widget that got the key to the first nonzero HelpContextID; if none
        // has one, topic 0 is opened.
        for (QWidget *p = w; p && tema == 0; p = p->parentWidget())
            tema = p->property("HelpContextID").toInt();
        Shell::AbrirAyuda(gFichero, tema);
        return true;
    }
};

} // namespace

void Instalar(const QString &ficheroAyuda)
{
    static Filtro *filtro = nullptr;
    gFichero = ficheroAyuda;
    if (!filtro && QCoreApplication::instance()) {
        filtro = new Filtro;
        QCoreApplication::instance()->installEventFilter(filtro);
    }
}

QString Fichero() { return gFichero; }

} // namespace AyudaF1
