#include "core/Arranque.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return Arranque::Main(app);
}
