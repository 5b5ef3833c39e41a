#pragma once
// Watches, through the event loop, for the dialog of a wait for a template's save in
// another process, and presses its Cancelar as soon as it shows, noting what it said.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class CancelarEspera {
public:
    CancelarEspera()
    {
        mBusca.setInterval(10);
        QObject::connect(&mBusca, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QProgressDialog *>(w);
                if (!d || !d->isVisible())
                    continue;
                mBusca.stop();
                texto = d->labelText();
                modal = d->windowModality() == Qt::ApplicationModal;
                QTest::mouseClick(d->findChild<QPushButton *>(), Qt::LeftButton);
                return;
            }
        });
        mBusca.start();
    }
    // Whether such a dialog is still shown.
    static bool Abierto()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                return true;
        return false;
    }

    QString texto; // empty while none showed
    bool modal = false;

private:
    QTimer mBusca;
};
