/*
 * Keeps one application-wide event filter in a file-level pointer. Poner creates and installs it
 * the first time, and later calls only swap the callback. Quitar uninstalls and deletes it, and
 * Puesto reports whether it exists.
 */
#include "platform/FiltroActividad.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
FiltroActividad *gFiltro = nullptr;
}

void FiltroActividad::Poner(std::function<void()> alActividad)
{
    // With no application object, nothing is installed and the callback is dropped.
    if (!QCoreApplication::instance())
        return;
    if (!gFiltro) {
        gFiltro = new FiltroActividad;
        QCoreApplication::instance()->installEventFilter(gFiltro);
    }
    gFiltro->mAlActividad = std::move(alActividad);
}

void FiltroActividad::Quitar()
{
    if (!gFiltro)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(gFiltro);
    delete gFiltro;
    gFiltro = nullptr;
}

bool FiltroActividad::Puesto() { return gFiltro != nullptr; }

bool FiltroActividad::eventFilter(QObject *obj, QEvent *ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        if (mAlActividad)
            mAlActividad();
        break;
    default:
        break;
    }
    // The event is always passed on. The filter only observes and never swallows a mouse event.
    return QObject::eventFilter(obj, ev);
}
