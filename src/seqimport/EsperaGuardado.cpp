#include "seqimport/EsperaGuardado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>

#include <pthread.h>

namespace {

// A forked child shares its parent's event loop (its wake-up descriptors, its display):
// serving events there would take the parent's.
bool gHijo = false;
[[maybe_unused]] const int gAlBifurcar = ::pthread_atfork(nullptr, nullptr, [] { gHijo = true; });

// How often the events are served while the wait goes on.
constexpr unsigned long kIntervaloMs = 5;

} // namespace

EsperaGuardado::EsperaGuardado(QString ruta, std::chrono::milliseconds limite) : mRuta(std::move(ruta)), mLimite(limite)
{
}

EsperaGuardado::~EsperaGuardado()
{
    delete mDialogo.data();
    if (mCursor)
        QApplication::restoreOverrideCursor();
}

QString EsperaGuardado::Texto(const QString &ruta)
{
    return QStringLiteral("Esperando a que termine de guardarse la plantilla %1 en otro proceso…").arg(ruta);
}

bool EsperaGuardado::ConVentanas() const
{
    const auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    return app && !gHijo && QThread::currentThread() == app->thread();
}

void EsperaGuardado::Mostrar()
{
    mMostrado = true;
    QWidget *padre = QApplication::activeModalWidget();
    if (!padre)
        padre = QApplication::activeWindow();
    auto *d = new QProgressDialog(Texto(mRuta), QStringLiteral("Cancelar"), 0, 0, padre);
    d->setObjectName(QStringLiteral("dlgEsperaGuardado"));
    d->setWindowTitle(QStringLiteral("Lirvane"));
    d->setWindowModality(Qt::ApplicationModal);
    d->setAutoClose(false);
    d->setAutoReset(false);
    d->setMinimumDuration(0);
    mDialogo = d;
    // The import's hourglass would say that nothing may be clicked.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    mCursor = true;
    d->show();
}

EsperaGuardado::Resultado EsperaGuardado::Esperar(std::chrono::milliseconds duracion)
{
    if (mCancelada)
        return Resultado::Cancelada;
    if (mEsperado >= mLimite.count())
        return Resultado::Agotada;
    QElapsedTimer paso;
    paso.start();
    if (!ConVentanas()) {
        QThread::msleep(static_cast<unsigned long>(duracion.count()));
        mEsperado += paso.elapsed();
        return Resultado::Sigue;
    }
    do {
        if (!mMostrado && mEsperado + paso.elapsed() >= kRetrasoDialogo.count())
            Mostrar();
        // Until the dialog shows, input stays queued; then its modality keeps it from
        // the other windows.
        QCoreApplication::processEvents(mMostrado ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        // A dialog gone with its window is a wait nobody looks at any more.
        if (mMostrado && (!mDialogo || mDialogo->wasCanceled())) {
            mCancelada = true;
            return Resultado::Cancelada;
        }
        QThread::msleep(kIntervaloMs);
    } while (!paso.hasExpired(duracion.count()));
    mEsperado += paso.elapsed();
    return Resultado::Sigue;
}
