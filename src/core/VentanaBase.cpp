#include "core/VentanaBase.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>

namespace VentanaBase {
namespace {

class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QWidget *ventana, std::function<bool(QKeyEvent *)> m) : QObject(ventana), mManejador(std::move(m))
    {
        Vigilar(ventana);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::ChildAdded) {
            if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(ev)->child()))
                Vigilar(w);
        } else if (ev->type() == QEvent::KeyPress) {
            // A key that a control ignored travels up to its parents as the same event:
            // the handler sees it once, at the control that received it first.
            auto *w = static_cast<QWidget *>(obj);
            const bool propagado = ev == mEvento && mReceptor && w->isAncestorOf(mReceptor);
            mEvento = ev;
            mReceptor = w;
            if (!propagado)
                return mManejador(static_cast<QKeyEvent *>(ev));
        }
        return false;
    }

private:
    void Vigilar(QWidget *w)
    {
        w->installEventFilter(this);
        for (QWidget *hijo : w->findChildren<QWidget *>())
            hijo->installEventFilter(this);
    }
    std::function<bool(QKeyEvent *)> mManejador;
    const QEvent *mEvento = nullptr;
    QPointer<QWidget> mReceptor;
};

} // namespace

void Preparar(QWidget *ventana, const char *nombre, const char *tag, int anchoTwips, int altoTwips)
{
    ventana->setObjectName(QString::fromLatin1(nombre));
    if (tag)
        ventana->setProperty("Tag", QString::fromLatin1(tag));
    if (anchoTwips > 0 && altoTwips > 0)
        ventana->setFixedSize(Px(anchoTwips), Px(altoTwips));
}

void VistaPreviaTeclas(QWidget *ventana, std::function<bool(QKeyEvent *)> manejador)
{
    new FiltroTeclas(ventana, std::move(manejador));
}

} // namespace VentanaBase
