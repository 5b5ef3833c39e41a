/*
 * Builds the About dialog: a boxed frame with the program's picture, a bold title and a version
 * line whose texts come from codes, and two buttons at the right. The system-information button
 * only shows a message that the information is unavailable, and the other button closes the
 * dialog. Also defines Globals::blnConexionInternet, which only asks Red::HayConexion.
 */
#include "core/frmAbout.h"

#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "platform/Dialogos.h"
#include "platform/Red.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

using namespace VentanaBase;

frmAbout::frmAbout(QWidget *padre) : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    VentanaBase::Preparar(this, "frmAbout", "0669", 5700, 3000);
    auto *marco = Panel(this, "Frame1", {150, 150, 1500, 1500});
    marco->setFrameShape(QFrame::Box);
    auto *imagen = Etiqueta(marco, "picIcon", {}, {60, 60, 1380, 1380});
    // The program's picture, whole: stretched to the square box it would be distorted.
    const QPixmap logo(QStringLiteral(":/resources/lirvane.png"));
    // The pixmap is scaled to the label's size once, here, so it does not follow any later resize
    // of the label.
    imagen->setPixmap(logo.scaled(imagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imagen->setAlignment(Qt::AlignCenter);

    auto *titulo = Etiqueta(this, "lblTitle", Codigo("0645"), {1800, 300, 3700, 450}, Qt::AlignCenter);
    QFont f = titulo->font();
    f.setPointSize(12);
    f.setBold(true);
    titulo->setFont(f);
    Etiqueta(this, "lblVersion", Codigo("1141"), {1800, 900, 3700, 300}, Qt::AlignCenter);

    auto *sistema = Boton(this, "cmdSysInfo", Codigo("0668"), {4100, 1950, 1400, 400});
    auto *cerrar = Boton(this, "cmdCerrar", Codigo("0065"), {4100, 2450, 1400, 400});
    connect(sistema, &QPushButton::clicked, this, [] { Tools::MostrarInfoSistema(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::close);

    // This runs after every widget exists, so that each named widget can get its text.
    Globals::CargarTextosFormulario(this);
}

void Tools::MostrarInfoSistema()
{
    Dlg::MsgBox(QStringLiteral("La información del sistema no está disponible en este momento"));
}

// The logon window calls this before it opens the import address in the browser.
bool Globals::blnConexionInternet() { return Red::HayConexion(); }
