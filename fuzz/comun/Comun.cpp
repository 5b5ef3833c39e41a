#include "comun/Comun.h"

#include "platform/Dialogos.h"
#include "platform/Registro.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class DialogosMudos : public Dlg::IDialogos {
public:
    Dlg::Respuesta MsgBox(QWidget *, const QString &, Dlg::Botones, Dlg::Icono, const QString &) override
    {
        return Dlg::Respuesta::Aceptar;
    }
    bool InputBox(QWidget *, const QString &, const QString &, const QString &, QString &) override { return false; }
    QString ElegirFichero(QWidget *, const Dlg::PeticionFichero &) override { return {}; }
};

QTemporaryDir *gCarpeta = nullptr;

} // namespace

namespace Fuzz {

void Iniciar(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    QStandardPaths::setTestModeEnabled(true);
    gCarpeta = new QTemporaryDir;
    static DialogosMudos dialogos;
    Dlg::Instalar(&dialogos);
    Registro::FijarCarpeta(gCarpeta->filePath(QStringLiteral("registro")));
}

QString Carpeta() { return gCarpeta->path(); }

QString Fichero(const char *nombre, const QByteArray &datos)
{
    const QString ruta = QDir(Carpeta()).filePath(QString::fromLatin1(nombre));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(datos);
    return ruta;
}

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace Fuzz
