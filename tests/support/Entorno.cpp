#include "support/Entorno.h"

#include "support/Dobles.h"

#include "platform/InstanciaUnica.h"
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
    // A Lirvane running on the same account holds the real lock.
    InstanciaUnica::FijarCarpeta(gDir->filePath(QStringLiteral("instancia")));
    Dobles::Instalar();
}

void EntornoPruebas::TearDown()
{
    Dobles::Quitar();
    InstanciaUnica::FijarCarpeta(QString());
    Registro::FijarCarpeta(QString());
    delete gDir;
    gDir = nullptr;
}
