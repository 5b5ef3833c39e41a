#include "core/Arranque.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lirvane"));
    return Globals::Main(app);
}
