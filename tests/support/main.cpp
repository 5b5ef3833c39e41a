// Test entry point: one QApplication (offscreen) for every test executable.
#include "support/Entorno.h"

#include "core/EntradaTexto.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // As at the program's start-up: every text box takes only what code page 1252 holds.
    EntradaTexto::Instalar();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EntornoPruebas);
    return RUN_ALL_TESTS();
}
