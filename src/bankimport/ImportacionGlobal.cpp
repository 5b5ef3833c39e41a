/*
 * Checks a path before an import or a preview, and runs the preview. ProbarFichero sorts a path
 * into Abierto, NoExiste or Rechazada. AbrirFichero turns that into a yes or no and shows a
 * message only for Rechazada. Importacion_global, in preview mode, fills the viewer either through
 * the installed LectorPrevia or through the engine's preview reader, then opens the viewer on its
 * first remittance node.
 */
#include "bankimport/ImportacionGlobal.h"

#include "core/Textos.h"
#include "export/CExportImport.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"

#include <QFile>
#include <QMetaObject>
#include <QTreeWidget>

#include <cerrno>
#include <sys/stat.h>

namespace ImportacionGlobal {
namespace {

// A function-local static, so one reader serves the whole process. While it is empty, the engine
// reads the preview.
LectorPrevia &Lector()
{
    static LectorPrevia lector;
    return lector;
}

} // namespace

bool AbrirFichero(const QString &strFichero, QWidget *frm)
{
    switch (ProbarFichero(strFichero)) {
    case Apertura::Abierto:
        return true;
    case Apertura::NoExiste:
        return false;
    case Apertura::Rechazada:
        break;
    }
    // Only Rechazada reaches this message. NoExiste returns false without one.
    Dlg::MsgBox(QStringLiteral("Ruta de archivo Histórico incorrecta."), Dlg::Botones::Aceptar,
                Dlg::Icono::Informacion, LoadResString(10561), frm);
    return false;
}

void InstalarLectorPrevia(LectorPrevia lector) { Lector() = std::move(lector); }

Apertura ProbarFichero(const QString &strFichero)
{
    // An empty path or one with an embedded NUL is refused before stat, since the C path handed to
    // stat would end at the NUL.
    if (strFichero.isEmpty() || strFichero.contains(QChar(u'\0')))
        return Apertura::Rechazada;
    struct stat datos {};
    const QByteArray ruta = QFile::encodeName(strFichero);
    // A missing file, or a path component that is not a directory, counts as NoExiste. Any other
    // failure, such as EACCES, counts as Rechazada.
    if (::stat(ruta.constData(), &datos) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Apertura::NoExiste : Apertura::Rechazada;
    // A directory counts as not existing rather than refused.
    if (S_ISDIR(datos.st_mode))
        return Apertura::NoExiste;
    // A device would read forever and a pipe would block the open itself: only regular
    // files are opened, and without waiting.
    QFile f;
    if (!S_ISREG(datos.st_mode) || !Ficheros::AbrirRegular(f, strFichero))
        return Apertura::Rechazada;
    return Apertura::Abierto;
}

bool Importacion_global(const QString &strFichero, const QString &strRemesa, QWidget *frm, bool blnPreview,
                        bool blnPrevBenef)
{
    // The import run is the engine's (CExportImport::Importacion_global).
    if (!blnPreview)
        return false;
    // For a refused path the user sees two messages in turn: AbrirFichero's, then this one.
    if (!AbrirFichero(strFichero, frm)) {
        Dlg::MsgBox(LoadResString(11261) + u'\n' + LoadResString(11262), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, LoadResString(10561), frm);
        return false;
    }
    if (Lector())
        Lector()(strFichero, strRemesa, frm, blnPrevBenef);
    else
        CExportImport(frm).LeerImportacionPreview(strFichero, strRemesa, blnPrevBenef);

    // The window opens on the first remittance's payments.
    auto *arbol = frm ? frm->findChild<QTreeWidget *>(QStringLiteral("trwRemesas")) : nullptr;
    // The slot is called by name. On a window without trwRemesas_NodeClick, invokeMethod returns
    // false and nothing happens.
    if (arbol && arbol->topLevelItemCount() > 0)
        QMetaObject::invokeMethod(frm, "trwRemesas_NodeClick", Qt::DirectConnection,
                                  Q_ARG(QTreeWidgetItem *, arbol->topLevelItem(0)));
    // True even when the viewer has no tree or the tree is empty.
    return true;
}

} // namespace ImportacionGlobal

