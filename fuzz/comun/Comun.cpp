/*
 * Sets up a Qt application on the offscreen platform once per process, installs dialogs that
 * accept every message box and decline every input or file choice, and keeps one temporary folder
 * that holds the settings store and every file the targets write. Iniciar must run first: Carpeta,
 * Fichero and the settings folder all read gCarpeta, which is null until then. VentanaImportacion
 * builds a window with no parent, whose controls the import code finds by object name.
 */
#include "comun/Comun.h"

#include "platform/Dialogos.h"
#include "platform/Registro.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class DialogosMudos : public Dlg::IDialogos {
public:
    // Answers Aceptar whatever buttons are offered, so no run ever waits on a person.
    Dlg::Respuesta MsgBox(QWidget *, const QString &, Dlg::Botones, Dlg::Icono, const QString &) override
    {
        return Dlg::Respuesta::Aceptar;
    }
    bool InputBox(QWidget *, const QString &, const QString &, const QString &, QString &) override { return false; }
    QString ElegirFichero(QWidget *, const Dlg::PeticionFichero &) override { return {}; }
};

// Created in Iniciar and never deleted, so the folder and its files last until the process ends.
QTemporaryDir *gCarpeta = nullptr;

} // namespace

namespace Fuzz {

void Iniciar(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static so the application outlives this call; QApplication keeps referring to argc and argv.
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
    // A file that cannot be written stops the process rather than leaving the target to read an
    // old file.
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

QWidget *VentanaImportacion(std::initializer_list<const char *> contadores)
{
    auto *ventana = new QWidget;
    const auto nuevo = [ventana](QWidget *c, const char *nombre) {
        c->setParent(ventana);
        c->setObjectName(QString::fromLatin1(nombre));
    };
    nuevo(new QPlainTextEdit, "txtIncidencias");
    auto *barra = new QProgressBar;
    barra->setRange(0, 1000);
    nuevo(barra, "prbProgreso");
    for (const char *n : contadores)
        nuevo(new QLabel, n);
    nuevo(new QComboBox, "cboCaracteres");
    nuevo(new QLabel(QStringLiteral("con Conversion")), "lblConversion");
    nuevo(new QLabel(QStringLiteral("Invalidos")), "lblInvalidos");
    return ventana;
}

} // namespace Fuzz
