/*
 * Finds the main window's inactivity timer by object name, then stops or restarts it, zeroing the
 * shared inactivity count either way.
 */
#include "mainwindow/TemporizadorInactividad.h"

#include "core/Globals.h"
#include "core/Ventanas.h"

#include <QTimer>
#include <QWidget>

namespace {

QTimer *Temporizador()
{
    QWidget *principal = Ventanas::Buscar("frmKesmo");
    return principal ? principal->findChild<QTimer *>(QStringLiteral("TmrInactividad"), Qt::FindDirectChildrenOnly)
                     : nullptr;
}

} // namespace

namespace TemporizadorInactividad {

void Parar()
{
    if (QTimer *t = Temporizador())
        t->stop();
    Globals::g.glngContadorInactividad = 0;
}

void Reanudar()
{
    Globals::g.glngContadorInactividad = 0;
    // A limit of zero or less means no inactivity exit, so the timer stays stopped.
    if (Globals::g.glngMinutosInactividad <= 0)
        return;
    if (QTimer *t = Temporizador())
        t->start();
}

} // namespace TemporizadorInactividad
