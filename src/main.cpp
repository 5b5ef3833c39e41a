/*
 * Names the application, registers every subsystem, then hands control to Globals::Main.
 */
#include "core/Arranque.h"
#include "mainwindow/Subsistemas.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lirvane"));
    Subsistemas::RegistrarTodos();
    return Globals::Main(app);
}
