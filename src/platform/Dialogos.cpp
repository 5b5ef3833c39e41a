/*
 * Implements IDialogos with Qt's message, input and file dialogs, and provides the free functions
 * the program calls. Each free function fills in defaults and passes the request to the installed
 * implementation, which is this one unless Instalar has replaced it. ElegirFichero resolves the
 * start folder before asking and records the chosen file's folder afterwards. The overwrite
 * question is built from resource texts, and FiltroQt turns pipe-separated filters into Qt's form.
 */
#include "platform/Dialogos.h"

#include "core/Textos.h"
#include "platform/DialogoFichero.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace Dlg {
namespace {

const QString kTituloAplicacion = QStringLiteral("Lirvane");

class DialogosQt : public IDialogos {
public:
    Respuesta MsgBox(QWidget *padre, const QString &texto, Botones botones, Icono icono,
                     const QString &titulo) override
    {
        // With no parent given, the active window owns the box, so it opens over it.
        QMessageBox box(padre ? padre : QApplication::activeWindow());
        box.setText(texto);
        box.setWindowTitle(titulo);
        switch (icono) {
        case Icono::Critico: box.setIcon(QMessageBox::Critical); break;
        case Icono::Pregunta: box.setIcon(QMessageBox::Question); break;
        case Icono::Exclamacion: box.setIcon(QMessageBox::Warning); break;
        case Icono::Informacion: box.setIcon(QMessageBox::Information); break;
        case Icono::Ninguno: break;
        }
        // Buttons are added in this order, and an index into creados maps back to lista's answer.
        struct Boton { const char *texto; Respuesta r; QMessageBox::ButtonRole rol; };
        QList<Boton> lista;
        switch (botones) {
        case Botones::Aceptar: lista = {{"Aceptar", Respuesta::Aceptar, QMessageBox::AcceptRole}}; break;
        case Botones::AceptarCancelar:
            lista = {{"Aceptar", Respuesta::Aceptar, QMessageBox::AcceptRole},
                     {"Cancelar", Respuesta::Cancelar, QMessageBox::RejectRole}};
            break;
        case Botones::AbortarReintentarIgnorar:
            lista = {{"Anular", Respuesta::Abortar, QMessageBox::RejectRole},
                     {"Reintentar", Respuesta::Reintentar, QMessageBox::AcceptRole},
                     {"Omitir", Respuesta::Ignorar, QMessageBox::AcceptRole}};
            break;
        case Botones::SiNoCancelar:
            lista = {{"Sí", Respuesta::Si, QMessageBox::YesRole},
                     {"No", Respuesta::No, QMessageBox::NoRole},
                     {"Cancelar", Respuesta::Cancelar, QMessageBox::RejectRole}};
            break;
        case Botones::SiNo:
        // SiNoPorDefectoNo has the value 260, not 4. Its buttons are the same, and only the
        // default chosen below differs (the last button, No).
        case Botones::SiNoPorDefectoNo:
            lista = {{"Sí", Respuesta::Si, QMessageBox::YesRole}, {"No", Respuesta::No, QMessageBox::NoRole}};
            break;
        case Botones::ReintentarCancelar:
            lista = {{"Reintentar", Respuesta::Reintentar, QMessageBox::AcceptRole},
                     {"Cancelar", Respuesta::Cancelar, QMessageBox::RejectRole}};
            break;
        }
        QList<QPushButton *> creados;
        for (const auto &b : lista)
            creados << box.addButton(QString::fromUtf8(b.texto), b.rol);
        box.setDefaultButton(botones == Botones::SiNoPorDefectoNo ? creados.last() : creados.first());
        box.exec();
        for (int i = 0; i < creados.size(); ++i)
            if (box.clickedButton() == creados[i])
                return lista[i].r;
        // Closed with Esc or the close box: the cancelling answer where there is one.
        for (const auto &b : lista)
            if (b.r == Respuesta::Cancelar || b.r == Respuesta::No)
                return b.r;
        // Reached only by a set with neither Cancelar nor No. For example,
        // AbortarReintentarIgnorar returns Abortar.
        return lista.first().r;
    }

    bool InputBox(QWidget *padre, const QString &texto, const QString &titulo,
                  const QString &porDefecto, QString &respuesta) override
    {
        bool ok = false;
        const QString r = QInputDialog::getText(padre, titulo, texto, QLineEdit::Normal, porDefecto, &ok);
        // On cancel, respuesta is left empty rather than holding the text typed.
        respuesta = ok ? r : QString();
        return ok;
    }

    QString ElegirFichero(QWidget *padre, const PeticionFichero &p) override
    {
        // The owner may go while the dialog is open (inactivity close), taking the dialog.
        const QPointer<QFileDialog> dialogo = CrearDialogoFichero(padre, p).release();
        const bool aceptado = dialogo->exec() == QDialog::Accepted;
        if (!dialogo)
            return {};
        const QString ruta = aceptado ? dialogo->selectedFiles().value(0) : QString();
        // Deleted here; otherwise it would live on as a child of padre.
        delete dialogo;
        return ruta;
    }
};

DialogosQt gReal;
IDialogos *gActual = &gReal;

} // namespace

// Passing nullptr goes back to the Qt dialogs, so Actual never holds a null pointer.
void Instalar(IDialogos *impl) { gActual = impl ? impl : &gReal; }
IDialogos &Actual() { return *gActual; }

Respuesta MsgBox(const QString &texto, Botones botones, Icono icono, const QString &titulo, QWidget *padre)
{
    return gActual->MsgBox(padre, texto, botones, icono, titulo.isEmpty() ? kTituloAplicacion : titulo);
}

bool InputBox(const QString &texto, const QString &titulo, const QString &porDefecto, QString &respuesta,
              QWidget *padre)
{
    return gActual->InputBox(padre, texto, titulo.isEmpty() ? kTituloAplicacion : titulo, porDefecto, respuesta);
}

QString ElegirFichero(const PeticionFichero &peticion, QWidget *padre)
{
    // A copy is used, so the caller's request keeps its named folder while the implementation sees
    // the folder really used.
    PeticionFichero p = peticion;
    p.carpetaInicial = CarpetaInicial(peticion);
    const QString ruta = gActual->ElegirFichero(padre, p);
    // A cancel returns an empty path and leaves the remembered folder as it was.
    if (!ruta.isEmpty())
        RecordarCarpeta(p.clase, ruta);
    return ruta;
}

QString TextoSobrescritura(const QString &ruta, FormaSobrescritura forma)
{
    const bool exportacion = forma == FormaSobrescritura::Exportacion;
    // For Exportacion this gives text 11082, the path, text 11083, "\n", then text 11084.
    // Documento adds a space after the path and uses "\r\n".
    return LoadResString(11082) + ruta + (exportacion ? QString() : QStringLiteral(" ")) + LoadResString(11083) +
           (exportacion ? QStringLiteral("\n") : QStringLiteral("\r\n")) + LoadResString(11084);
}

bool ConfirmarSobrescritura(const QString &ruta, FormaSobrescritura forma, QWidget *padre)
{
    return MsgBox(TextoSobrescritura(ruta, forma), Botones::SiNo, Icono::Pregunta, LoadResString(11085), padre) ==
           Respuesta::Si;
}

QString FiltroQt(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList salida;
    // Reads description and pattern in pairs, and drops a trailing description with no pattern.
    // For example, "Documentos PDF (*.pdf)|*.pdf;*.PDF" gives "Documentos PDF (*.pdf *.PDF)".
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString patrones = partes[i + 1];
        patrones.replace(u';', u' ');
        QString desc = partes[i];
        // The description often repeats the pattern in brackets already.
        if (desc.contains(u'('))
            desc = desc.left(desc.indexOf(u'(')).trimmed();
        salida << QStringLiteral("%1 (%2)").arg(desc, patrones);
    }
    // An empty filter gives no pairs and so an empty text, which means no name filters.
    return salida.join(QStringLiteral(";;"));
}

} // namespace Dlg
