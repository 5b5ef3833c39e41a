#include "support/Entorno.h"

#include "support/Dobles.h"

#include "platform/Registro.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
QTemporaryDir *gDir = nullptr;
}

void EntornoPruebas::SetUp()
{
    QStandardPaths::setTestModeEnabled(true);
    gDir = new QTemporaryDir;
    Registro::FijarCarpeta(gDir->filePath(QStringLiteral("registro")));
    Dobles::Instalar();
}

void EntornoPruebas::TearDown()
{
    Dobles::Quitar();
    delete gDir;
    gDir = nullptr;
}
