#include "platform/DialogoFichero.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>

namespace Dlg {
namespace {

QString gDocumentos;
QHash<int, QString> gUltimas; // last folder by kind of file

// A relative path would be taken from the working folder, which is no folder of the user.
bool EsCarpeta(const QString &ruta)
{
    return !ruta.isEmpty() && QDir::isAbsolutePath(ruta) && QFileInfo(ruta).isDir();
}

// The list the dialog shows over Qt's file system model.
// - Qt writes sizes and dates in the system's formats, which are the C locale's when the
//   program runs without regional settings (it then works in Spanish): the list shows
//   them in the program's formats instead.
// - Qt lists a hidden folder that lies on the way to a folder it was asked for (the
//   working folders live under the hidden data folder): no hidden file or folder is
//   listed, but the one the dialog is in, or holding it.
class VistaDelPrograma : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setSourceModel(QAbstractItemModel *origen) override
    {
        QSortFilterProxyModel::setSourceModel(origen);
        if (auto *modelo = qobject_cast<QFileSystemModel *>(origen)) {
            mCarpeta = modelo->rootPath();
            // Before the dialog looks for its folder in this list.
            connect(modelo, &QFileSystemModel::rootPathChanged, this, [this](const QString &carpeta) {
                mCarpeta = carpeta;
                invalidateRowsFilter();
            });
        }
    }

    QVariant data(const QModelIndex &indice, int rol) const override
    {
        const auto *modelo = Modelo();
        if (rol == Qt::DisplayRole && modelo) {
            const QModelIndex origen = mapToSource(indice);
            if (indice.column() == kTamano && !modelo->isDir(origen))
                return QLocale().formattedDataSize(modelo->size(origen));
            if (indice.column() == kFecha)
                return QLocale().toString(modelo->lastModified(origen), QLocale::ShortFormat);
        }
        return QSortFilterProxyModel::data(indice, rol);
    }

    // Qt's own order (folders first, sizes as numbers) rather than the texts shown.
    void sort(int columna, Qt::SortOrder orden) override
    {
        if (sourceModel())
            sourceModel()->sort(columna, orden);
    }

protected:
    bool filterAcceptsRow(int fila, const QModelIndex &padre) const override
    {
        const auto *modelo = Modelo();
        if (!modelo)
            return true;
        const QModelIndex origen = modelo->index(fila, 0, padre);
        if (!modelo->fileName(origen).startsWith(u'.') && !modelo->fileInfo(origen).isHidden())
            return true;
        const QString ruta = modelo->filePath(origen);
        return mCarpeta == ruta || mCarpeta.startsWith(ruta.endsWith(u'/') ? ruta : ruta + u'/');
    }

private:
    const QFileSystemModel *Modelo() const { return qobject_cast<const QFileSystemModel *>(sourceModel()); }

    // The file list's columns: name, size, type, date modified.
    static constexpr int kTamano = 1;
    static constexpr int kFecha = 3;
    QString mCarpeta; // the folder the dialog shows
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

// "pdf" of a filter "Documentos PDF (*.pdf)|*.pdf|...": its first pattern's extension.
QString ExtensionDelFiltro(const QString &filtro)
{
    const QString patron = filtro.section(u'|', 1, 1).section(u';', 0, 0).trimmed();
    if (!patron.startsWith(QStringLiteral("*.")) || patron.indexOf(u'*', 1) >= 0 || patron.contains(u'?'))
        return {};
    return patron.mid(2);
}

// Qt sizes the file list's columns for English texts ("128.88 GB", "mp3Folder"), so the
// Spanish sizes and types were cut. The size, type and date take the width of what they
// show, the name the rest; the dialog opens wide enough for the name to keep Qt's first
// width (26 wide letters) beside the usual texts: sizes, the types of the program's
// files, dates.
void AjustarColumnas(QFileDialog &dialogo)
{
    auto *vista = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *pila = dialogo.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    if (!vista || !pila)
        return;
    QHeaderView *cabecera = vista->header();
    const QFontMetrics fm(vista->font());
    const int margen = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
    const auto ancho = [&](int columna, const QStringList &textos) {
        int a = cabecera->sectionSizeHint(columna);
        for (const QString &t : textos)
            a = qMax(a, fm.horizontalAdvance(t) + margen);
        return a;
    };
    const QLocale local;
    const QMimeDatabase tipos;
    // Not the width it had last time: that was the rest of a dialog's width.
    int deseado = QFontMetrics(dialogo.font()).horizontalAdvance(QString(26, u'w'));
    // The widest size it writes ("1.000,00 MiB").
    deseado += ancho(1, {local.formattedDataSize(Q_INT64_C(1000) * 1024 * 1024 - 1)});
    deseado += ancho(2, {QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
                         tipos.mimeTypeForName(QStringLiteral("text/plain")).comment(),
                         tipos.mimeTypeForName(QStringLiteral("application/pdf")).comment()});
    deseado += ancho(3, {local.toString(QDateTime(QDate(2024, 12, 28), QTime(23, 59)), QLocale::ShortFormat)});
    deseado += 2 * vista->frameWidth() + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);

    cabecera->setStretchLastSection(false);
    cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < cabecera->count(); ++c)
        cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);

    // The list's minimum width, for as long as the dialog takes its size from it. The
    // dialog is not shown yet: each widget up the way is told that its size changed.
    const auto minimo = [&](int ancho) {
        pila->setMinimumWidth(ancho);
        for (QWidget *w = pila; w && w != &dialogo; w = w->parentWidget())
            w->updateGeometry();
    };
    const int antes = pila->minimumWidth();
    minimo(deseado);
    QSize tamano = dialogo.size().expandedTo(dialogo.minimumSizeHint());
    minimo(antes);
    if (const QScreen *pantalla = dialogo.screen())
        tamano = tamano.boundedTo(pantalla->availableGeometry().size());
    dialogo.resize(tamano);
}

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
    dialogo->setProxyModel(new VistaDelPrograma(dialogo.get()));
    const QString filtros = FiltroQt(peticion.filtro);
    if (!filtros.isEmpty())
        dialogo->setNameFilters(filtros.split(QStringLiteral(";;")));
    if (peticion.guardar && peticion.anadirExtension)
        dialogo->setDefaultSuffix(ExtensionDelFiltro(peticion.filtro));
    AjustarColumnas(*dialogo);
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
