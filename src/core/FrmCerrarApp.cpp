#include "core/FrmCerrarApp.h"

#include "core/Globals.h"
#include "core/Localizacion.h"
#include "platform/Temporizadores.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

FrmCerrarApp::FrmCerrarApp(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmCerrarApp"));
    setWindowTitle(QStringLiteral("Lirvane"));
    setFixedSize(4680 / 15, 1590 / 15);

    auto *marco = new QGroupBox(this);
    auto *fila = new QHBoxLayout(marco);
    mLabel1 = new QLabel(QStringLiteral("La aplicación se cerrará en "), marco);
    mLabel1->setObjectName(QStringLiteral("Label1"));
    mLabel3 = new QLabel(QStringLiteral("00:30"), marco);
    mLabel3->setObjectName(QStringLiteral("Label3"));
    mLabel3->setAlignment(Qt::AlignCenter);
    mLabel2 = new QLabel(QStringLiteral("segundos."), marco);
    mLabel2->setObjectName(QStringLiteral("Label2"));
    fila->addWidget(mLabel1);
    fila->addWidget(mLabel3);
    fila->addWidget(mLabel2);
    fila->addStretch();

    mCmdCancelar = new QPushButton(QStringLiteral("   &Cancelar"), this);
    mCmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    mCmdCancelar->setAutoDefault(false);
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(mCmdCancelar);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addLayout(abajo);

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
        const int resto = mLabel3->text().right(2).toInt() - 1;
        mLabel3->setText(QStringLiteral("00:%1").arg(resto, 2, 10, QChar(u'0')));
        Q_EMIT TiempoCambiado(mLabel3->text());
    } else {
        mTmrFin->stop();
        Globals::g.glngContadorInactividad = -1;
        accept();
    }
}

void FrmCerrarApp::Cancelar()
{
    Globals::g.glngContadorInactividad = 0;
    Globals::g.gblnActividad = false;
    mTmrFin->stop();
    reject();
}

void FrmCerrarApp::keyPressEvent(QKeyEvent *e)
{
    // Esc closes without touching the counter.
    Globals::TeclaFormulario(e->key(), this);
}
