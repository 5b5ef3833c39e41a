/*
 * Implements the countdown shown before the application closes itself. The constructor lays out
 * the labels and starts a timer that calls Tick on each interval. The first tick only centres and
 * raises the dialog; later ticks count the "00:ss" label down from its own text. The thirtieth
 * tick sets glngContadorInactividad to -1 and accepts. Cancel resets the counter and rejects, so
 * the caller can tell timeout from cancel by the dialog's result.
 */
#include "core/FrmCerrarApp.h"

#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "platform/Temporizadores.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace VentanaBase;

FrmCerrarApp::FrmCerrarApp(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    VentanaBase::Preparar(this, "FrmCerrarApp", nullptr, 4680, 1590);
    setWindowTitle(QStringLiteral("Lirvane"));

    // One line in a frame: the text, the time left, the unit.
    auto *marco = Marco(this, "Frame1", {}, {120, 60, 4440, 780});
    mLabel1 = Etiqueta(marco, "Label1", Fijo("La aplicación se cerrará en "), {120, 240, 2520, 300});
    mLabel3 = Etiqueta(marco, "Label3", Fijo("00:30"), {2640, 240, 600, 300}, Qt::AlignCenter);
    mLabel2 = Etiqueta(marco, "Label2", Fijo("segundos."), {3300, 240, 1020, 300});
    mCmdCancelar = Boton(this, "cmdCancelar", Fijo("   &Cancelar"), {3120, 990, 1440, 420});

    mTmrFin = new QTimer(this);
    mTmrFin->setObjectName(QStringLiteral("TmrFin"));
    mTmrFin->setInterval(Temporizadores::Intervalo(1000));
    connect(mTmrFin, &QTimer::timeout, this, &FrmCerrarApp::Tick);
    connect(mCmdCancelar, &QPushButton::clicked, this, &FrmCerrarApp::Cancelar);
    mTmrFin->start();
}

QString FrmCerrarApp::TiempoMostrado() const { return mLabel3->text(); }

void FrmCerrarApp::Tick()
{
    ++mintSegundos;
    if (mintSegundos == 1) {
        Globals::CentrarFormulario(this);
        raise();
        activateWindow();
    } else if (mintSegundos < 30) {
        // Counts down from the label's own last two digits. Example: "00:30" gives 29 and is shown
        // as "00:29".
        const int resto = mLabel3->text().right(2).toInt() - 1;
        mLabel3->setText(QStringLiteral("00:%1").arg(resto, 2, 10, QChar(u'0')));
        Q_EMIT TiempoCambiado(mLabel3->text());
    } else {
        mTmrFin->stop();
        // -1 marks the close as an inactivity timeout; FrmConfiguracion::closeEvent checks this
        // value and does not ask its question.
        Globals::g.glngContadorInactividad = -1;
        accept();
    }
}

void FrmCerrarApp::Cancelar()
{
    // Zeroing the counter starts the inactivity wait over.
    Globals::g.glngContadorInactividad = 0;
    Globals::g.gblnActividad = false;
    mTmrFin->stop();
    reject();
}

// Keys go only to Globals::TeclaFormulario; QDialog's own key handling is never called.
void FrmCerrarApp::keyPressEvent(QKeyEvent *e)
{
    // Esc closes without touching the counter.
    Globals::TeclaFormulario(e->key(), this);
}
