#include "platform/DialogoFichero.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace Dlg {
namespace {

QString gDocumentos;
QHash<int, QString> gUltimas; // last folder by kind of file

// A relative path would be taken from the working folder, which is no folder of the user.
bool EsCarpeta(const QString &ruta)
{
    return !ruta.isEmpty() && QDir::isAbsolutePath(ruta) && QFileInfo(ruta).isDir();
}

// Qt's file list writes sizes and dates in the system's formats, which are the C
// locale's when the program runs without regional settings (it then works in Spanish).
// The list shows them in the program's formats instead.
class FormatosDelPrograma : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &indice, int rol) const override
    {
        const auto *modelo = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (rol == Qt::DisplayRole && modelo) {
            const QModelIndex origen = mapToSource(indice);
            if (indice.column() == kTamano && !modelo->isDir(origen))
                return QLocale().formattedDataSize(modelo->size(origen));
            if (indice.column() == kFecha)
                return QLocale().toString(modelo->lastModified(origen), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(indice, rol);
    }

private:
    // The file list's columns: name, size, type, date modified.
    static constexpr int kTamano = 1;
    static constexpr int kFecha = 3;
};

// The file types that Qt 6 names in a context of its own ("QAbstractFileIconProvider",
// formerly "QFileIconProvider"), which the Spanish catalogue shipped with Qt 6.4 has not
// got: the file list's "Type" of a folder read "Folder".
class TextosDialogoFichero : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        static const struct {
            const char *ingles;
            const char *espanol;
        } kTextos[] = {
            {"Folder", "Carpeta"},          {"Drive", "Unidad"},        {"File", "Fichero"},
            {"Shortcut", "Acceso directo"}, {"Unknown", "Desconocido"},
        };
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        for (const auto &t : kTextos)
            if (qstrcmp(texto, t.ingles) == 0)
                return QString::fromUtf8(t.espanol);
        return {};
    }
};

} // namespace

QString CarpetaInicial(const PeticionFichero &peticion)
{
    const QString &nombrada = peticion.carpetaInicial;
    if (EsCarpeta(nombrada))
        return nombrada;
    if (QDir::isAbsolutePath(nombrada)) {
        const QString contenedora = QFileInfo(nombrada).absolutePath();
        if (EsCarpeta(contenedora))
            return contenedora;
    }
    const QString ultima = gUltimas.value(int(peticion.clase));
    if (peticion.clase != ClaseFichero::Otra && EsCarpeta(ultima))
        return ultima;
    return CarpetaDocumentos();
}

void RecordarCarpeta(ClaseFichero clase, const QString &ruta)
{
    if (clase == ClaseFichero::Otra || !QDir::isAbsolutePath(ruta))
        return;
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (EsCarpeta(carpeta))
        gUltimas.insert(int(clase), carpeta);
}

void OlvidarCarpetas() { gUltimas.clear(); }

QString CarpetaDocumentos()
{
    if (!gDocumentos.isEmpty())
        return gDocumentos;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return EsCarpeta(documentos) ? documentos : QDir::homePath();
}

void FijarCarpetaDocumentos(const QString &carpeta) { gDocumentos = carpeta; }

std::unique_ptr<QFileDialog> CrearDialogoFichero(QWidget *padre, const PeticionFichero &peticion)
{
    auto dialogo = std::make_unique<QFileDialog>(padre, peticion.titulo);
    dialogo->setOption(QFileDialog::DontUseNativeDialog);
    dialogo->setOption(QFileDialog::DontConfirmOverwrite, !peticion.confirmarSobrescritura);
    dialogo->setAcceptMode(peticion.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo->setFileMode(peticion.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo->setProxyModel(new FormatosDelPrograma(dialogo.get()));
    const QString filtros = FiltroQt(peticion.filtro);
    if (!filtros.isEmpty())
        dialogo->setNameFilters(filtros.split(QStringLiteral(";;")));
    dialogo->setDirectory(peticion.carpetaInicial);
    if (!peticion.nombreInicial.isEmpty())
        dialogo->selectFile(peticion.nombreInicial);
    return dialogo;
}

void InstalarTextosDialogoFichero()
{
    static TextosDialogoFichero *textos = nullptr;
    if (textos)
        return;
    textos = new TextosDialogoFichero(QCoreApplication::instance());
    QCoreApplication::installTranslator(textos);
}

} // namespace Dlg
