#include "core/frmAbout.h"

#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "platform/Dialogos.h"
#include "platform/Red.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using VentanaBase::Control;

frmAbout::frmAbout(QWidget *padre) : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    VentanaBase::Preparar(this, "frmAbout", "0669", 5700, 3000);
    auto *marco = Control<QFrame>(this, "Frame1", nullptr, 150, 150, 1500, 1500);
    marco->setFrameShape(QFrame::Box);
    auto *imagen = Control<QLabel>(marco, "picIcon", nullptr, 60, 60, 1380, 1380);
    imagen->setPixmap(windowIcon().pixmap(64, 64));
    imagen->setScaledContents(true);

    auto *titulo = Control<QLabel>(this, "lblTitle", "0645", 1800, 300, 3700, 450);
    QFont f = titulo->font();
    f.setPointSize(12);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    auto *version = Control<QLabel>(this, "lblVersion", "1141", 1800, 900, 3700, 300);
    version->setAlignment(Qt::AlignCenter);

    auto *sistema = Control<QPushButton>(this, "cmdSysInfo", "0668", 4100, 1950, 1400, 400);
    auto *cerrar = Control<QPushButton>(this, "cmdCerrar", "0065", 4100, 2450, 1400, 400);
    for (auto *b : {sistema, cerrar})
        b->setAutoDefault(false);
    connect(sistema, &QPushButton::clicked, this, [] { Tools::MostrarInfoSistema(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::close);

    Globals::CargarTextosFormulario(this);
}

void Tools::MostrarInfoSistema()
{
    Dlg::MsgBox(QStringLiteral("La información del sistema no está disponible en este momento"));
}

bool Globals::blnConexionInternet() { return Red::HayConexion(); }
