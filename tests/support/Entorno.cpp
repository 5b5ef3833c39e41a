#include "support/Entorno.h"

#include "support/Dobles.h"

#include "platform/DialogoFichero.h"
#include "platform/InstanciaUnica.h"
#include "platform/Registro.h"

#include <QDir>
#include <QSettings>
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
    // Qt's own settings (the file dialog's folders, history and columns) stay with the run.
    for (const QSettings::Format formato : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(formato, QSettings::UserScope, gDir->filePath(QStringLiteral("qt")));
    // File dialogs with nothing better start in the user's documents, never the real ones.
    QDir().mkpath(gDir->filePath(QStringLiteral("Documentos")));
    Dlg::FijarCarpetaDocumentos(gDir->filePath(QStringLiteral("Documentos")));
    Dobles::Instalar();
}

void EntornoPruebas::TearDown()
{
    Dobles::Quitar();
    Dlg::FijarCarpetaDocumentos(QString());
    InstanciaUnica::FijarCarpeta(QString());
    Registro::FijarCarpeta(QString());
    delete gDir;
    gDir = nullptr;
}
