#include "platform/VistaPrevia.h"

#include "core/Configuracion.h"
#include "core/Textos.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

namespace VistaPrevia {
namespace {

class VistaPreviaQt : public IVistaPrevia {
public:
    void Mostrar(QWidget *padre, const InformeMaquetado &informe) override
    {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setPageLayout(PaginasInforme::Diseno(informe));
        impresora.setFullPage(true);
        impresora.setDocName(informe.titulo);
        QPrintPreviewDialog dlg(&impresora, padre ? padre : QApplication::activeWindow());
        dlg.setObjectName(QStringLiteral("VistaPrevia"));
        dlg.setWindowTitle(informe.titulo);
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&informe](QPrinter *p) {
            // A print dialog may have narrowed the pages to a range.
            PaginasInforme::Pintar(*p, informe, p->fromPage(), p->toPage());
        });
        if (auto *barra = dlg.findChild<QToolBar *>()) {
            barra->addSeparator();
            QAction *pdf = barra->addAction(dlg.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                            QStringLiteral("Guardar como PDF"));
            pdf->setObjectName(QStringLiteral("GuardarPDF"));
            pdf->setToolTip(QStringLiteral("Guardar como PDF"));
            QObject::connect(pdf, &QAction::triggered, &dlg, [&informe, &dlg] { GuardarPDF(informe, &dlg); });
        }
        if (const QScreen *pantalla = dlg.screen())
            dlg.resize(pantalla->availableGeometry().size() * 0.85);
        // The hourglass of the window that asked for the report is not the preview's.
        int relojes = 0;
        for (; QApplication::overrideCursor() && relojes < 16; ++relojes)
            QApplication::restoreOverrideCursor();
        dlg.exec();
        for (int i = 0; i < relojes; ++i)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
};

VistaPreviaQt gReal;
IVistaPrevia *gActual = &gReal;

} // namespace

void Instalar(IVistaPrevia *impl) { gActual = impl ? impl : &gReal; }
IVistaPrevia &Actual() { return *gActual; }

void Mostrar(const InformeMaquetado &informe, QWidget *padre) { gActual->Mostrar(padre, informe); }

QString NombrePDF(const QString &elegida)
{
    if (!QFileInfo(elegida).suffix().isEmpty())
        return elegida;
    // The dots that end a name ("Informe.") are the extension's own, not one more.
    QString ruta = elegida;
    while (ruta.endsWith(u'.'))
        ruta.chop(1);
    return ruta + QStringLiteral(".pdf");
}

bool GuardarPDF(const InformeMaquetado &informe, QWidget *padre)
{
    Dlg::PeticionFichero peticion;
    peticion.guardar = true;
    peticion.titulo = QStringLiteral("Guardar como PDF");
    peticion.filtro = QStringLiteral("Documentos PDF (*.pdf)|*.pdf");
    peticion.nombreInicial = QStringLiteral("Informe.pdf");
    peticion.clase = Dlg::ClaseFichero::Pdf;
    // Nothing else asks before a report replaces a file; the dialog adds ".pdf" itself, so
    // it asks about the name written.
    peticion.confirmarSobrescritura = true;
    peticion.anadirExtension = true;
    const QString elegida = Dlg::ElegirFichero(peticion, padre);
    if (elegida.isEmpty())
        return false;
    const QString ruta = NombrePDF(elegida);
    // A name that the dialog did not complete ("Informe.") was not asked about.
    const QFileInfo destino(ruta);
    if (ruta != elegida && (destino.exists() || destino.isSymLink()) &&
        !Dlg::ConfirmarSobrescritura(QDir::toNativeSeparators(ruta), Dlg::FormaSobrescritura::Documento, padre))
        return false;
    // The chosen name may be a link or one of the program's own files: never written.
    QString motivo = Tools::strMotivoDestinoProhibido(ruta);
    int error = 0;
    if (motivo.isEmpty()) {
        if (PaginasInforme::EscribirPDF(informe, ruta, &error))
            return true;
        motivo = Ficheros::DescripcionError(error);
    }
    Dlg::MsgBox(QStringLiteral("No se ha podido guardar el fichero PDF:\n%1\n(%2)")
                    .arg(QDir::toNativeSeparators(ruta), motivo),
                Dlg::Botones::Aceptar, Dlg::Icono::Critico, informe.titulo, padre);
    return false;
}

} // namespace VistaPrevia
